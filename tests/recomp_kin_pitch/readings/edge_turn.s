; A direction 0-7 turned at the pitch edges: $80:D16E reverses a direction
; marked in the table of the end line that bit 0 of `flags` names, within
; 128 units of it; $80:D197 replaces a direction of class 1 or 2 by 6 or 2
; within 56 units of the side line it runs into. The tables are data of
; bank $81 (DB:$9B22, DB:$9B2A, DB:$9B33). Read with 16-bit registers; the
; 8-bit readings stop at the first immediate's high byte.
.include "reading.inc"

.segment "R80D16E"
.org $80D16E
.a16
.i16
end_turn:       tay                             ; $80:D16E
                lda z:$6E
                lsr a
                bcs end_far                     ; bit 0: the line at the length
end_near:       lda z:$2A                       ; $80:D174
                cmp #$0080
                bpl end_keep
end_near_mark:  lda a:$9B22,y                   ; $80:D17B
                bpl end_keep
end_reverse:    tya                             ; $80:D180
                eor #$0004
                rtl
end_far:        lda a:$12A2                     ; $80:D185
                sec
                sbc #$0080
                cmp z:$2A
                bpl end_keep
end_far_mark:   lda a:$9B2A,y                   ; $80:D190
                bmi end_reverse
end_keep:       tya                             ; $80:D195
                rtl
side_turn:      tay                             ; $80:D197
                lda a:$9B33,y
                and #$00FF                      ; the class byte
                dec a
                beq side_class1
                dec a
                beq side_class2
side_keep:      tya                             ; $80:D1A4
                clc
                rtl
side_class1:    lda z:$2C                       ; $80:D1A7
                clc
                adc #$0038
                cmp a:$12A4
                bmi side_keep
                lda #$0006
                sec
                rtl
side_class2:    lda z:$2C                       ; $80:D1B7
                cmp #$0038
                bpl side_keep
                lda #$0002
                sec
                rtl
.assert end_turn = $80D16E, error
.assert end_near = $80D174, error
.assert end_near_mark = $80D17B, error
.assert end_reverse = $80D180, error
.assert end_far = $80D185, error
.assert end_far_mark = $80D190, error
.assert end_keep = $80D195, error
.assert side_turn = $80D197, error
.assert side_keep = $80D1A4, error
.assert side_class1 = $80D1A7, error
.assert side_class2 = $80D1B7, error
.assert * = $80D1C3, error                      ; the next entry

.segment "R80D16E_M1X1"
.org $80D16E
.a8
.i8
                tay
                lda z:$6E
                lsr a
                bcs end_far
                lda z:$2A
                cmp #$80
end8_near_end:  brk                             ; $80:D178: the interpreter goes on
.assert end8_near_end = $80D178, error

.segment "R80D185_M1X1"
.org $80D185
.a8
.i8
                lda a:$12A2
                sec
                sbc #$80
end8_far_end:   brk                             ; $80:D18B: the interpreter goes on
.assert end8_far_end = $80D18B, error

.segment "R80D197_M1X1"
.org $80D197
.a8
.i8
                tay
                lda a:$9B33,y
                and #$FF
side8_end:      brk                             ; $80:D19D: the interpreter goes on
.assert side8_end = $80D19D, error
