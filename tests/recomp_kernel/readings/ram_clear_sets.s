; Screen RAM-clear sets $80:8738-$80:881B: fill blocks, the page loop of
; $80:87A1, which runs on into the sprite-buffer fill $80:8805.
.include "reading.inc"
.include "fill.inc"

.segment "R808738"
.org $808738
.a16
.i16
clear_state0:   jsl mode_words                  ; $80:8738
after_8757:     jsl loader_words                ; $80:873C
after_8785:     fill_block 1, $00, $11A0, 64, $0000 ; $80:8740
                rtl
mode_words:     fill_block 1, $00, $1E70, 48, $0000 ; $80:8757
                rtl
mode_area:      fill_block 1, $00, $19A0, 64, $0000 ; $80:876E
                rtl
loader_words:   jsl $80B459                     ; $80:8785
after_b459:     rtl
direct_page:    fill_block 1, $00, $0000, 320, $0000 ; $80:878A
                rtl
object_pages:   fill_block 1, $00, $0400, 2304, $0000 ; $80:87A1
page_phb:       page_clear "page", $0C00, $000F ; $80:87B7: pages $0C00-$1A00
match_blocks:   fill_block 1, $00, $1AA0, 480, $0000 ; $80:87D9
geometry:       fill_block 1, $00, $12A0, 96, $0000 ; $80:87EF
.assert * = $808805, error                      ; runs on into the sprite-buffer fill
.assert clear_state0 = $808738, error
.assert after_8757 = $80873C, error
.assert after_8785 = $808740, error
.assert mode_words = $808757, error
.assert mode_area = $80876E, error
.assert loader_words = $808785, error
.assert after_b459 = $808789, error
.assert direct_page = $80878A, error
.assert object_pages = $8087A1, error
.assert page_phb = $8087B7, error
.assert page_loop = $8087C2, error
.assert page_mvn = $8087CF, error
.assert match_blocks = $8087D9, error
.assert geometry = $8087EF, error
