; The results mode's score total and grades $8A:BA49 and the grade palette
; $8A:BB15.
.include "reading.inc"

.segment "R8ABA49"
.org $8ABA49
.a16
.i16
totals:         lda #$0015                      ; $8A:BA49
                tcd
                lda #$0000
                jsl $8AA927                     ; X = offset of the twelve bytes
                lda #$0000
                tcd
                stx a:$19C6
                stz a:$19C4
                lda #$000C
total_loop:     pha                             ; $8A:BA61
                lda f:$7ED88C,x                 ; ResultScores
                and #$00FF
                clc
                adc a:$19C4
                sta a:$19C4
                pla
                inx
                dec a
                bne total_loop
                lda a:$19C4
                cmp #$0047
                bcc points_below71
                lda #$0001
                bra points_store
points_below71: cmp #$0028                      ; $8A:BA82
                bcc points_below40
                lda #$0002
                bra points_store
points_below40: lda #$0003                      ; $8A:BA8C
points_store:   sta a:$19C2                     ; $8A:BA8F
                lda f:$7EE530                   ; the difficulty word
                inc a
                cmp #$0001
                beq difficulty_store
                lsr a
difficulty_store:
                sta a:$19C0                     ; $8A:BA9D
                rts
.assert totals = $8ABA49, error
.assert total_loop = $8ABA61, error
.assert points_store = $8ABA8F, error
.assert difficulty_store = $8ABA9D, error
.assert * <= $8ABAA3, error                     ; the screen preparation

.segment "R8ABB15"
.org $8ABB15
.a16
.i16
grade_palette:  lda a:$19C0                     ; $8A:BB15
                cmp #$0001
                bne grade_not1
                ldy #$9033
                bra grade_start
grade_not1:     cmp #$0002                      ; $8A:BB22
                bne grade_other
                lda a:$19C2
                cmp #$0003
                bne grade_2high
                ldy #$904F
                bra grade_start
grade_2high:    ldy #$906F                      ; $8A:BB34
                bra grade_start
grade_other:    ldy #$9019                      ; $8A:BB39
grade_start:    jsl $80A31D                     ; $8A:BB3C: start the palette script
                rts
.assert grade_palette = $8ABB15, error
.assert grade_start = $8ABB3C, error
.assert * <= $8ABB43, error                     ; the line tables
