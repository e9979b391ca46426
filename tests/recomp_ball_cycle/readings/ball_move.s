; The ball move step: the full move $83:8726, the ground-plane move $83:89E3
; and the decelerations $83:8A1E and $83:8A43. The steps and the routines
; that follow each ($83:8737, $83:8A1E, $83:8A43, $83:8A65) fix the bytes:
; the page words go X-indexed through the direct page (X = $0400, D = 0),
; the state and bounce words absolute, the bounce flag's test is
; AND #$0001, whose 8-bit reading ends at $83:89F5, where the 8-bit
; reading of the move hands over.
.include "reading.inc"

.segment "R838726"
.org $838726
.a16
.i16
full_move:      jsr .loword(ground_move)        ; $83:8726
                clc
                lda z:$0E,x
                adc z:$34,x
                sta z:$0E,x
                lda z:$10,x
                adc z:$36,x
                sta z:$10,x
full_move_rtl:  rtl                             ; $83:8736
.assert full_move = $838726, error
.assert full_move_rtl = $838736, error
.assert * = $838737, error                      ; the ball root

.segment "R8389E3"
.org $8389E3
.a16
.i16
ground_move:    ldx #$0400                      ; $83:89E3
                lda a:$0430
                asl a
                tay
                lda a:$A7F3,y
                beq move_add
move_flag:      lda a:$046E                     ; $83:89F0
move_and:       and #$0001                      ; $83:89F3
                bne move_add
move_slow:      jsr .loword(slow_down)          ; $83:89F8
move_add:       clc                             ; $83:89FB
                lda z:$06,x
                adc z:$22,x
                sta z:$06,x
                lda z:$08,x
                adc z:$24,x
                sta z:$08,x
                sta a:$1BC8
                clc
                lda z:$0A,x
                adc z:$26,x
                sta z:$0A,x
                lda z:$0C,x
                adc z:$28,x
                sta z:$0C,x
                sta z:$12,x
                sta a:$1BCC
move_rts:       rts                             ; $83:8A1D
slow_down:      jsr .loword(slow_x)             ; $83:8A1E
                lda z:$28,x
                bpl slow_y_sub
slow_y_add:     clc                             ; $83:8A25
                lda z:$26,x
                adc z:$7A,x
                sta z:$26,x
                lda z:$28,x
                adc #$0000
                sta z:$28,x
slow_y_add_rts: rts                             ; $83:8A33
slow_y_sub:     sec                             ; $83:8A34
                lda z:$26,x
                sbc z:$7A,x
                sta z:$26,x
                lda z:$28,x
                sbc #$0000
                sta z:$28,x
slow_y_sub_rts: rts                             ; $83:8A42
slow_x:         lda z:$24,x                     ; $83:8A43
                bpl slow_x_sub
slow_x_add:     clc                             ; $83:8A47
                lda z:$22,x
                adc z:$78,x
                sta z:$22,x
                lda z:$24,x
                adc #$0000
                sta z:$24,x
slow_x_add_rts: rts                             ; $83:8A55
slow_x_sub:     sec                             ; $83:8A56
                lda z:$22,x
                sbc z:$78,x
                sta z:$22,x
                lda z:$24,x
                sbc #$0000
                sta z:$24,x
slow_x_sub_rts: rts                             ; $83:8A64
.assert ground_move = $8389E3, error
.assert move_flag = $8389F0, error
.assert move_and = $8389F3, error
.assert move_and + 2 = $8389F5, error           ; where AND #$01 ends at 8 bits
.assert move_slow = $8389F8, error
.assert move_add = $8389FB, error
.assert move_rts = $838A1D, error
.assert slow_down = $838A1E, error
.assert slow_y_add = $838A25, error
.assert slow_y_add_rts = $838A33, error
.assert slow_y_sub = $838A34, error
.assert slow_y_sub_rts = $838A42, error
.assert slow_x = $838A43, error
.assert slow_x_add = $838A47, error
.assert slow_x_add_rts = $838A55, error
.assert slow_x_sub = $838A56, error
.assert slow_x_sub_rts = $838A64, error
.assert * = $838A65, error

; With 8-bit index registers LDX #$0400 is LDX #$00, and its high byte
; starts TSB $AD; the 16-bit load's bytes follow as BMI +4 and ASL A.
.segment "R8389E3_M1X1"
.org $8389E3
.a8
.i8
                ldx #$00
                tsb z:$AD
                bmi *+6
                asl a
                tay
                lda a:$A7F3,y
                beq move_add
                lda a:$046E
                and #$01
move8_end:                                      ; $83:89F5: BRK, the interpreter goes on
.assert move8_end = $8389F5, error
