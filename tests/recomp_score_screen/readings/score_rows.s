; The score screen's tile rows and numbers: the two fixed rows $8B:A5A8,
; the statistic row $8B:A5F7 of the text-list row $19A2, the number of
; three digit positions $8B:A656 and the digit glyph two tiles high
; $8B:A68F.
;
; Fitted: the statistic row reads its byte as TXA, CLC, ADC $18, TAX,
; LDA $0000,X, AND #$00FF and returns from its bound test through the
; fixed rows' RTS at $8B:A5F6; it ends before $8B:A656, and the bytes
; between stay out. The number tests the blank flag with LDY $1C.
.include "reading.inc"

.macro queue_word value
                lda #value
                jsl $808E17
.endmacro

.segment "R8BA5A8"
.org $8BA5A8
.a16
.i16
rows:           ldy #$5888                      ; $8B:A5A8: row 4, columns 8-11
rows_open:      jsl $808DE8                     ; $8B:A5AB
rows_first:     queue_word $21EA                ; $8B:A5AF
                queue_word $21EB                ; $8B:A5B6
                queue_word $21EC
                queue_word $21ED
                jsl $808E22
                ldy #$5894                      ; row 4, columns 20-23
                jsl $808DE8
                queue_word $21FA
                queue_word $21FB
                queue_word $21FC
                queue_word $21FD
                jsl $808E22
rows_rts:       rts                             ; $8B:A5F6
.assert rows = $8BA5A8, error
.assert rows_open = $8BA5AB, error
.assert rows_first = $8BA5AF, error
.assert rows_rts = $8BA5F6, error

stat_row:       lda a:$19A2                     ; $8B:A5F7
                cmp #$0007
                bcs rows_rts
                asl a
                tay
                lda a:$F1BF,y                   ; the statistic's page offset
                sta z:$18
                lda a:$F1CD,y                   ; the row's VRAM offset
                sta z:$1A
                ldx #$0D00                      ; left: home unless its bit 15
                lda a:$0DA4
                bpl stat_left
                ldx #$0E00
stat_left:      txa
                clc
                adc z:$18
                tax
                lda a:$0000,x
                and #$00FF
                jsl $858885
                sta z:$1E
                lda #$58A7
                jsr .loword(number)
                ldx #$0E00                      ; right: away unless its bit 15 is clear
                lda a:$0EA4
                bmi stat_right
                ldx #$0D00
stat_right:     txa
                clc
                adc z:$18
                tax
                lda a:$0000,x
                and #$00FF
                jsl $858885
                sta z:$1E
                lda #$58B5
                jsr .loword(number)
                rts
.assert stat_row = $8BA5F7, error
.assert * <= $8BA656, error

.segment "R8BA656"
.org $8BA656
.a16
.i16
number:         stz z:$1C                       ; $8B:A656
                clc
                adc z:$1A
                sta z:$10
                lda z:$1E                       ; thousands
                xba
                lsr a
                lsr a
                lsr a
                lsr a
                and #$000F
                bne number_thousands
                inc z:$1C
                lda #$000A                      ; blank
number_thousands:
                jsr .loword(glyph)
                lda z:$1E                       ; tens
                lsr a
                lsr a
                lsr a
                lsr a
                and #$000F
                bne number_tens
                ldy z:$1C
                beq number_tens
                lda #$000A
number_tens:    jsr .loword(glyph)
                lda z:$1E                       ; ones
                and #$000F
                jsr .loword(glyph)
                rts
.assert number = $8BA656, error
.assert * = $8BA68F, error

glyph:          pha                             ; $8B:A68F
                ldy z:$10
                jsl $808DE3                     ; a vertical run
                pla
                and #$000F
                asl a
                asl a
                tay
                lda a:$F285,y                   ; upper half
                jsl $808E17
                lda a:$F287,y                   ; lower half
                jsl $808E17
                jsl $808E22
                inc z:$10
                rts
.assert glyph = $8BA68F, error
.assert * = $8BA6B2, error

; ---- 8-bit readings ----

; With an 8-bit accumulator the first immediate after the queue call
; reads as LDA #$EA, then AND ($22,X), ORA [$8E],Y and BRA back to
; $8B:A560.
.segment "R8BA5AF_M1X0"
.org $8BA5AF
.a8
.i16
                lda #$EA
                and ($22,x)
                ora [$8E],y
rows_m1x0_bra:  bra $8BA560                     ; $8B:A5B5
.assert rows_m1x0_bra = $8BA5B5, error

.segment "R8BA5A8_M1X1"
.org $8BA5A8
.a8
.i8
                ldy #$88
                cli
                jsl $808DE8
                lda #$EA
                and ($22,x)
                ora [$8E],y
rows_m1x1_bra:  bra $8BA560                     ; $8B:A5B5
.assert rows_m1x1_bra = $8BA5B5, error

.segment "R8BA5F7_M1X1"
.org $8BA5F7
.a8
.i8
                lda a:$19A2
                cmp #$07
stat_m1_end:    brk                             ; $8B:A5FC
.assert stat_m1_end = $8BA5FC, error
