; The countdown launch entry handlers $83:9676, $83:9694, $83:96AF and
; $83:96E7 with their shared steps: the level $83:96D8 (the low four bits
; of $12DC, at most 9), the row copies $83:9702 and $83:9712 (the vertical
; velocity by Y = 2 x $0456, no row limit), the gravity and countdown
; $83:9686 (the level addend in $18 plus the row's word) and the closing
; sequence at $83:96F8 (launch follow-up, movement step, $1B90 cleared).
; Fitted between the named addresses: $83:9694 reaches $83:96F8 by BRA and
; $83:96AF by JMP; $83:9686 clears the carry before it loads $18; the level
; is limited by CMP #$0009 and BCC.
.include "reading.inc"

.segment "R839676"
.org $839676
.a16
.i16
count_b:        stz a:$1B90                     ; $83:9676
                jsr .loword(level)
                asl a
                tay
                lda a:$A293,y
                sta z:$18                       ; the level addend
count_b_row:    jsr .loword(row_b)              ; $83:9683
gravity_count:  lda a:$A27B,y                   ; $83:9686
                sta z:$58,x
                clc
                lda z:$18
                adc a:$A233,y
                sta z:$54,x
gravity_rtl:    rtl                             ; $83:9693
count_row:      lda a:$0456                     ; $83:9694: no row limit
                asl a
                tay
                lda a:$A2EF,y
                sta z:$36,x
                lda a:$A307,y
                sta z:$34,x
                lda a:$A31F,y
                sta z:$58,x
                lda a:$A2D7,y
                sta z:$54,x
count_row_bra:  bra closing                     ; $83:96AD
count_c:        jsr .loword(level)              ; $83:96AF
                asl a
                tay
                lda a:$A1BF,y
                sta z:$18
                lda a:$0456
                asl a
                tay
                lda a:$A203,y
                sta z:$36,x
                lda a:$A21B,y
                sta z:$34,x
                lda a:$A1EB,y
                sta z:$58,x
                clc
                lda z:$18
                adc a:$A1D3,y
                sta z:$54,x
count_c_jmp:    jmp .loword(closing)            ; $83:96D5
level:          lda a:$12DC                     ; $83:96D8
level_and:      and #$000F
                cmp #$0009
                bcc level_rts
                lda #$0009
level_rts:      rts                             ; $83:96E6
count_a:        jsr .loword(level)              ; $83:96E7
                asl a
                tay
                lda a:$A293,y
                sta z:$18
count_a_row:    jsr .loword(row_a)              ; $83:96F1
count_a_grav:   jsl gravity_count               ; $83:96F4
closing:        jsr $9EC4                       ; $83:96F8: launch follow-up
closing_move:   jsr $9B83                       ; $83:96FB: movement step
                stz a:$1B90
closing_rtl:    rtl                             ; $83:9701
row_a:          lda a:$0456                     ; $83:9702
                asl a
                tay
                lda a:$A24B,y
                sta z:$36,x
                lda a:$A263,y
                sta z:$34,x
row_a_rts:      rts                             ; $83:9711
row_b:          lda a:$0456                     ; $83:9712
                asl a
                tay
                lda a:$A2A7,y
                sta z:$36,x
                lda a:$A2BF,y
                sta z:$34,x
row_b_rts:      rts                             ; $83:9721
.assert count_b = $839676, error
.assert count_b_row = $839683, error
.assert gravity_count = $839686, error
.assert gravity_rtl = $839693, error
.assert count_row = $839694, error
.assert count_row_bra = $8396AD, error
.assert count_c = $8396AF, error
.assert count_c_jmp = $8396D5, error
.assert level = $8396D8, error
.assert level_and + 2 = $8396DD, error          ; where AND #$000F ends at 8 bits
.assert level_rts = $8396E6, error
.assert count_a = $8396E7, error
.assert count_a_row = $8396F1, error
.assert count_a_grav = $8396F4, error
.assert closing = $8396F8, error
.assert closing_move = $8396FB, error
.assert closing_rtl = $839701, error
.assert row_a = $839702, error
.assert row_a_rts = $839711, error
.assert row_b = $839712, error
.assert row_b_rts = $839721, error
.assert * = $839722, error                      ; the next entry handler

; $83:96D8 with an 8-bit accumulator: the byte $12DC, AND #$0F; the
; interpreter goes on at the immediate's high byte.
.segment "R8396D8_M1X1"
.org $8396D8
.a8
.i8
                lda a:$12DC
                and #$0F
level_m1_end:   brk                             ; $83:96DD
.assert level_m1_end = $8396DD, error
