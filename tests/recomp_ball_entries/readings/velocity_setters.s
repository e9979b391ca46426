; The ball's ground-velocity setters $83:9003-$83:90E0: reverse, damp to
; three quarters, halve or quarter the x or y velocity, or turn the y
; velocity to the side its direction names. One block of code whose members
; branch into each other's tails. The layout of the two dead-zone halvings
; ($83:909E and $83:90CB: the non-negative test first, its own RTS) is
; fitted between the named tails; the bytes from $83:90E0 to the dispatcher
; $83:90E6 are no part of them.
.include "reading.inc"

.segment "R839003"
.org $839003
.a16
.i16
damp_x_signed:  lda a:$0424                     ; $83:9003
                bpl damp_x
                jsr .loword(negate_x)
                jsr .loword(damp_x)
                jmp .loword(negate_x)
rev_damp_x:     lda a:$0424                     ; $83:9011
                bpl rev_damp_pos
                jsr .loword(negate_x)
damp_x:         lsr a:$0424                     ; $83:9019: x (not negative) to 3/4
                ror a:$0422
                lda a:$0424
                sta z:$00
                lda a:$0422
                sta z:$02
                lsr a:$0424
                ror a:$0422
                clc
                adc a:$0422
damp_x_sum:     sta a:$0422                     ; $83:9033
                lda z:$00
                adc a:$0424
                sta a:$0424
                rts
rev_damp_pos:   jsr .loword(damp_x)             ; $83:903F
                jmp .loword(negate_x)
negate_x:       sec                             ; $83:9045
negate_x_lda:   lda #$0000
                sbc a:$0422
                sta a:$0422
                lda #$0000
                sbc a:$0424
                sta a:$0424
                rts
negate_y:       sec                             ; $83:9059
                lda #$0000
                sbc a:$0426
                sta a:$0426
                lda #$0000
                sbc a:$0428
                sta a:$0428
                rts
side_clear:     lda a:$0428                     ; $83:906D: bit 5 clear
                bpl quarter_neg
side_clear_rts: rts                             ; $83:9072
y_side:         lda a:$0452                     ; $83:9073
                and #$0020
                beq side_clear
                lda a:$0428
                bpl y_side_rts
                jsr .loword(negate_y)
quarter_y:      lsr a:$0428                     ; $83:9083
                ror a:$0426
half_y:         lsr a:$0428                     ; $83:9089
                ror a:$0426
y_side_rts:     rts                             ; $83:908F
quarter_neg:    lsr a:$0428                     ; $83:9090
                ror a:$0426
half_neg_y:     lsr a:$0428                     ; $83:9096
                ror a:$0426
                bra negate_y
half_y_out:     lda a:$0428                     ; $83:909E
                bmi half_y_minus
                cmp #$0002
                bcs half_y
                rts
half_y_minus:   cmp #$FFFE
                bcs y_side_rts
                jsr .loword(negate_y)
                bra half_neg_y
rev_half_x:     lda a:$0424                     ; $83:90B3
                bpl rev_half_pos
                jsr .loword(negate_x)
half_x:         lsr a:$0424                     ; $83:90BB
                ror a:$0422
half_x_rts:     rts                             ; $83:90C1
rev_half_pos:   lsr a:$0424                     ; $83:90C2
                ror a:$0422
                jmp .loword(negate_x)
half_x_out:     lda a:$0424                     ; $83:90CB
                bmi half_x_minus
                cmp #$0002
                bcs half_x
                rts
half_x_minus:   cmp #$FFFE
                bcs half_x_rts
                jsr .loword(negate_x)
                bra rev_half_pos
.assert damp_x_signed = $839003, error
.assert rev_damp_x = $839011, error
.assert damp_x = $839019, error
.assert damp_x_sum = $839033, error
.assert rev_damp_pos = $83903F, error
.assert negate_x = $839045, error
.assert negate_x_lda + 2 = $839048, error       ; where LDA #$0000 ends at 8 bits
.assert negate_y = $839059, error
.assert side_clear = $83906D, error
.assert side_clear_rts = $839072, error
.assert y_side = $839073, error
.assert quarter_y = $839083, error
.assert half_y = $839089, error
.assert y_side_rts = $83908F, error
.assert quarter_neg = $839090, error
.assert half_neg_y = $839096, error
.assert half_y_out = $83909E, error
.assert rev_half_x = $8390B3, error
.assert half_x = $8390BB, error
.assert half_x_rts = $8390C1, error
.assert rev_half_pos = $8390C2, error
.assert half_x_out = $8390CB, error
.assert * <= $8390E6, error                     ; the ball-state dispatcher

; $83:9045 with an 8-bit accumulator: SEC, LDA #$00, and the interpreter
; goes on at the high byte of the immediate.
.segment "R839045_M1X1"
.org $839045
.a8
.i8
                sec
                lda #$00
negate_x_m1_end: brk                            ; $83:9048
.assert negate_x_m1_end = $839048, error
