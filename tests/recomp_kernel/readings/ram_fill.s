; RAM fill services: the sprite-buffer fill, the sprite-entry loop, the
; player-page loop and the fill-block routines of bank $80.
.include "reading.inc"
.include "fill.inc"

.segment "R808805"
.org $808805
.a16
.i16
sprite_buffer:  fill_block 1, $00, $01B0, 592, $F0F0 ; $80:8805
                rtl
sprite_entries: stz z:$E4                       ; $80:881C
                lda #$F0F0
                ldx #$0380
entry_loop:     sta z:$02,x                     ; $80:8824
                inx
                inx
                inx
                inx
                cpx #$03E0
                bcc entry_loop
                rtl
player_pages:   page_clear "player", $0500, $0016 ; $80:8830: pages $0500-$1A00
                rtl
direct_vars:    fill_block 1, $00, $0060, 160, $0000 ; $80:8853
                rtl
.assert sprite_buffer = $808805, error
.assert sprite_entries = $80881C, error
.assert entry_loop = $808824, error
.assert player_pages = $808830, error
.assert player_loop = $80883B, error
.assert player_mvn = $808848, error
.assert direct_vars = $808853, error
.assert * = $80886A, error

.segment "R8088C7"
.org $8088C7
.a16
.i16
bank7f_low:     fill_block 0, $7F, $D000, 4096, $0000 ; $80:88C7
                rtl
bank7f_high:    fill_block 0, $7F, $E000, 4096, $0000 ; $80:88DC
                rtl
object_pool:    fill_block 1, $81, $0400, 2208, $0000 ; $80:88F1
                fill_block 1, $81, $0D00, 160, $0000
                fill_block 1, $81, $0E00, 160, $0000
                fill_block 1, $81, $0F00, 160, $0000
                fill_block 1, $81, $1000, 160, $0000
                fill_block 1, $81, $1100, 160, $0000
                fill_block 1, $81, $1200, 416, $0000
                fill_block 1, $81, $1400, 512, $0000
                fill_block 1, $81, $1A00, 640, $0000
                rtl
display_list:   fill_block 1, $00, $1D40, 192, $0000 ; $80:89B8
                rtl
campaign_words: fill_block 1, $7E, $E000, 720, $0000 ; $80:89CF
                rtl
squad_area:     fill_block 1, $7E, $DC26, 216, $0000 ; $80:89E6
                rtl
password_area:  fill_block 1, $00, $1700, 60, $0000 ; $80:89FD
                rtl
spare_words:    fill_block 1, $7E, $D88C, 50, $0000 ; $80:8A14
                rtl
.assert bank7f_low = $8088C7, error
.assert bank7f_high = $8088DC, error
.assert object_pool = $8088F1, error
.assert display_list = $8089B8, error
.assert campaign_words = $8089CF, error
.assert squad_area = $8089E6, error
.assert password_area = $8089FD, error
.assert spare_words = $808A14, error
.assert * = $808A2B, error                      ; the fixed-colour setter follows

.segment "R80B42D"
.org $80B42D
.a16
.i16
reset_fill:     fill_block 1, $7E, $2000, 3072, $0000 ; $80:B42D
                fill_block 1, $00, $1D00, 56, $0000
loader_fill:    fill_block 1, $00, $0100, 56, $0000 ; $80:B459
                fill_block 1, $00, $1F00, 48, $0000
                rtl
.assert reset_fill = $80B42D, error
.assert loader_fill = $80B459, error
.assert * = $80B486, error

; ---- 8-bit readings of the routines without REP ------------------------------------
; $80:881C: STZ $E4 (one byte), LDA #$F0, then $F0 $A2 is a BEQ that is not
; taken, BRA over two INX, and so into the bytes of $80:8830: PHB, LDA #$00,
; ORA $85, up to the $00 at $8835.
.segment "R80881C_M1X1"
.org $80881C
.a8
.i8
                stz z:$E4
                lda #$F0
                beq $8087C4
                bra m1_inx
                sta z:$02,x                     ; skipped
                inx
m1_inx:         inx                             ; $80:8827
                inx
                inx
                cpx #$E0
                ora $90,s
                sbc z:$6B,x
                phb                             ; $80:8830
                lda #$00
                ora z:$85
m1_pages_end:   brk                             ; $80:8835
.assert m1_inx = $808827, error
.assert m1_pages_end = $808835, error
.segment "R8088C7_M1X1"
.org $8088C7
.a8
.i8
                phb
                lda #$00
m1_7f_low_end:  brk                             ; $80:88CA
.assert m1_7f_low_end = $8088CA, error
.segment "R8088DC_M1X1"
.org $8088DC
.a8
.i8
                phb
                lda #$00
m1_7f_high_end: brk                             ; $80:88DF
.assert m1_7f_high_end = $8088DF, error
