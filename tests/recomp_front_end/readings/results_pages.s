; The results screen's pages: the window screen's frame routine $8A:BCCD,
; the page slide $8A:BCD7 with its second half $8A:BCDF, the page sequence
; $8A:BCEA keyed on the frame count, the score reader $8A:BEB3 and the
; object pass $8A:C0D3 (the object code $8A:C111 it calls stays in the
; cartridge). The sequence's actions are placed in the free runs around
; the fixed texts and the score reader.
.include "reading.inc"

.macro page_when value, action
                cmp #value
                bne :+
                jmp .loword(action)
:
.endmacro

.macro text_at text, cell, size, routine
                ldy #text
                ldx #cell
                lda #size
                jsl routine
.endmacro

.segment "R8ABCCD"
.org $8ABCCD
.a16
.i16
window_frame:   jsr .loword(pages)              ; $8A:BCCD
                jsr .loword(slide)
                jsr $C0D3                       ; the object pass
                rts
slide:          lda a:$13E0                     ; $8A:BCD7: BG3 horizontal scroll
                bit #$00FF
                beq slide_rts
slide_start:    lda a:$13E0                     ; $8A:BCDF
                clc
                adc #$0008
                sta a:$13E0
slide_rts:      rts                             ; $8A:BCE9
pages:          lda a:$19A4                     ; $8A:BCEA
                page_when $0046, page1
                page_when $00D2, page2
                page_when $015E, page3
                page_when $01EA, page4
                page_when $0276, page5
                page_when $0302, page6
                page_when $038E, page7
                page_when $041A, page8
                page_when $04A6, page9
                page_when $0532, page10
                page_when $05BE, page11
                page_when $064A, page12
                page_when $06D4, total_title
                page_when $06D6, total
                page_when $0816, verdict
pages_none:     rts                             ; $8A:BD65
total:          ldx a:$19C4                     ; $8A:BD66
                ldy #$340D
                lda #$D983
                jsl $8594E4
                jsr .loword(slide_start)
                rts
.assert window_frame = $8ABCCD, error
.assert slide = $8ABCD7, error
.assert slide_start = $8ABCDF, error
.assert slide_rts = $8ABCE9, error
.assert pages = $8ABCEA, error
.assert pages_none = $8ABD65, error
.assert total = $8ABD66, error
.assert * <= $8ABD7A, error                     ; the fixed texts

.segment "R8ABDB0"
.org $8ABDB0
.a16
.i16
page1:          jsr .loword(score_reader)       ; $8A:BDB0
                ldx #1
                jmp .loword(layout_odd)
page2:          text_at $F928, $0227, $010F, $858BB4    ; $8A:BDB9: the headers
                text_at $F938, $028A, $0102, $858BB4
                text_at $F93A, $0292, $0104, $858BB4
                text_at $F93E, $0232, $0107, $858BB4
                jsr .loword(score_reader)
                ldx #2
                jmp .loword(layout_even)
page3:          jsr .loword(score_reader)
                ldx #3
                jmp .loword(layout_odd)
page4:          jsr .loword(score_reader)
                ldx #4
                jmp .loword(layout_even)
page5:          jsr .loword(score_reader)
                ldx #5
                jmp .loword(layout_odd)
page6:          jsr .loword(score_reader)
                ldx #6
                jmp .loword(layout_even)
page7:          jsr .loword(score_reader)
                ldx #7
                jmp .loword(layout_odd)
page8:          jsr .loword(score_reader)
                ldx #8
                jmp .loword(layout_even)
page9:          jsr .loword(score_reader)
                ldx #9
                jmp .loword(layout_odd)
page10:         jsr .loword(score_reader)
                ldx #10
                jmp .loword(layout_even)
page11:         jsr .loword(score_reader)
                ldx #11
                jmp .loword(layout_odd)
page12:         jsr .loword(score_reader)
                ldx #12
                jmp .loword(layout_even)
.macro page_layout number_at, score_at, mark_at
                pha                             ; the score byte
                ldy #number_at
                lda #$D983
                jsl $859495                     ; the page number
                pla
                tax
                pha
                ldy #score_at
                lda #$D983
                jsl $8594E4                     ; the score
                pla
                ldy #$FA15
                cmp #$0001
                beq :+
                ldy #$FA17
                cmp #$0002
                beq :+
                ldy #$FA19
                cmp #$0003
                beq :+
                ldy #$FA1B
:               ldx #mark_at
                lda #$0102
                jsl $858BB4                     ; the score's mark
                jsr .loword(slide_start)
                rts
.endmacro
layout_odd:     page_layout $3110, $340D, $068F ; $8A:BE50: the right screen
total_title:    text_at $F945, $0625, $0115, $858BB4    ; $8A:BE92
                text_at $F95A, $068A, $010C, $858BB4
                rts
.assert page1 = $8ABDB0, error
.assert page2 = $8ABDB9, error
.assert page3 = $8ABDF6, error
.assert layout_odd = $8ABE50, error
.assert total_title = $8ABE92, error
.assert * <= $8ABEB3, error                     ; the score reader

.segment "R8ABEB3"
.org $8ABEB3
.a16
.i16
score_reader:   ldx a:$19C6                     ; $8A:BEB3
                inc a:$19C6
                lda f:$7ED88C,x                 ; ResultScores
                and #$00FF
                rts
layout_even:    page_layout $1110, $140D, $028F ; $8A:BEC1: the left screen
verdict:        lda #$0001                      ; $8A:BF03
                sta a:$0000                     ; the form word
                ldy #$F966
                lda a:$19C0
                cmp #$0003
                bne verdict_text
                lda a:$19C2
                cmp #$0003
                bne verdict_text
                ldy #$F990
verdict_text:   ldx #$0226                      ; $8A:BF1F
                lda #$0215
                jsl $858BB7
                text_at $F9E9, $02C6, $0114, $858DF8
                text_at $F9FF, $0306, $0114, $858DF8
                jsr .loword(slide_start)
                rts
.assert score_reader = $8ABEB3, error
.assert layout_even = $8ABEC1, error
.assert verdict = $8ABF03, error
.assert verdict_text = $8ABF1F, error
.assert * <= $8ABFD7, error                     ; the timed object spawns

.segment "R8AC0D3"
.org $8AC0D3
.a16
.i16
object_pass:    lda #$0500                      ; $8A:C0D3
object_page:    tcd                             ; $8A:C0D6
                lda z:$5E                       ; the object kind
                beq object_next
                jsr $C111                       ; the object code (cartridge only)
object_next:    tdc                             ; $8A:C0DE
                clc
                adc #$0100
                cmp #$1A00
                bne object_page
                rts                             ; $8A:C0E8
.assert object_pass = $8AC0D3, error
.assert object_page = $8AC0D6, error
.assert object_next = $8AC0DE, error
.assert * <= $8AC0FD, error                     ; the spawn allocator
