; Layout $83:A4C9: a low ball (height -32 or above) against one band beyond
; each end (x -160 ... -145 and 2144 ... 2159, at any y), then against one
; band beyond each side. The low side's band lies deeper over the middle
; stretch x 768 ... 1055 (y -92 ... -81) than elsewhere (y -48 ... -33);
; the high side's band lies further out over x 680 ... 1167 (y 768 ...
; 783) than elsewhere (y 744 ... 759). Past a band the routine answers with
; the carry set and no rebound (the ball update then skips its own tests),
; except past the middle stretch of the high side.
;
; The exits from $83:A820 ($83:A820 x rebound, $83:A84A y rebound) belong
; to the shared layout blocks (another reading).
.include "reading.inc"

x_exit = $A820                               ; shared x-rebound exit
y_exit = $A84A                               ; shared y-rebound exit

.segment "R83A4C9"
.org $83A4C9
.a16
.i16
a4c9_entry:     lda a:$0410                     ; $83:A4C9: height
                bpl a4c9_ends
                cmp #$FFE0                      ; $83:A4CE: -32
                bcc a4c9_sides
a4c9_ends:      lda a:$042A                     ; $83:A4D3: pitch x
                bpl a4c9_high_end
                cmp #$FF70                      ; $83:A4D8: x -144
                bcs a4c9_sides
                cmp #$FF60                      ; $83:A4DD: x -160
                bcc a4c9_sides
                lda a:$0424                     ; $83:A4E2: x velocity
                bpl a4c9_sides
a4c9_low_exit:  jmp x_exit                   ; $83:A4E7
a4c9_high_end:  cmp #$0860                      ; $83:A4EA: x 2144
                bcc a4c9_sides
                cmp #$0870                      ; $83:A4EF: x 2160
                bcs a4c9_sides
                lda a:$0424                     ; $83:A4F4
                bmi a4c9_sides
a4c9_high_exit: jmp x_exit                   ; $83:A4F9
a4c9_sides:     lda a:$0410                     ; $83:A4FC
                bpl a4c9_side_y
                cmp #$FFE0                      ; $83:A501
                bcs a4c9_side_y
a4c9_clear:     clc                             ; $83:A506: no rebound
                rts
a4c9_beyond:    sec                             ; $83:A508: past a band
                rts
a4c9_side_y:    lda a:$042C                     ; $83:A50A: pitch y
                bpl a4c9_high_side
                ldy a:$042A                     ; $83:A50F
                cpy #$0300                      ; x 768 (a negative x counts as above)
                bcc a4c9_low_outer
                cpy #$0420                      ; $83:A517: x 1056
                bcc a4c9_low_middle
a4c9_low_outer: cmp #$FFD0                      ; $83:A51C: y -48
                bcc a4c9_beyond
                cmp #$FFE0                      ; $83:A521: y -32
                bcs a4c9_clear
a4c9_vy_neg:    ldy a:$0428                     ; $83:A526: y velocity
                bpl a4c9_clear
a4c9_low_exit_y: jmp y_exit                  ; $83:A52B
a4c9_low_middle: cmp #$FFA4                     ; $83:A52E: y -92
                bcc a4c9_beyond
                cmp #$FFB0                      ; $83:A533: y -80
                bcc a4c9_vy_neg
a4c9_middle_clear: clc                          ; $83:A538
                rts
a4c9_high_side: ldy a:$042A                     ; $83:A53A
                bmi a4c9_high_outer
                cpy #$02A8                      ; $83:A53F: x 680
                bcc a4c9_high_outer
                cpy #$0490                      ; $83:A544: x 1168
                bcc a4c9_high_middle
a4c9_high_outer: cmp #$02E8                     ; $83:A549: y 744
                bcc a4c9_clear
                cmp #$02F8                      ; $83:A54E: y 760
                bcs a4c9_beyond
a4c9_vy_pos:    ldy a:$0428                     ; $83:A553
                bmi a4c9_clear
a4c9_high_exit_y: jmp y_exit                 ; $83:A558
a4c9_high_middle: cmp #$0300                    ; $83:A55B: y 768
                bcc a4c9_clear
                cmp #$0310                      ; $83:A560: y 784
                bcc a4c9_vy_pos
a4c9_past_middle: clc                           ; $83:A565
                rts
.assert a4c9_entry = $83A4C9, error
.assert a4c9_ends = $83A4D3, error
.assert a4c9_low_exit = $83A4E7, error
.assert a4c9_high_end = $83A4EA, error
.assert a4c9_high_exit = $83A4F9, error
.assert a4c9_sides = $83A4FC, error
.assert a4c9_clear = $83A506, error
.assert a4c9_beyond = $83A508, error
.assert a4c9_side_y = $83A50A, error
.assert a4c9_low_outer = $83A51C, error
.assert a4c9_vy_neg = $83A526, error
.assert a4c9_low_exit_y = $83A52B, error
.assert a4c9_low_middle = $83A52E, error
.assert a4c9_middle_clear = $83A538, error
.assert a4c9_high_side = $83A53A, error
.assert a4c9_high_outer = $83A549, error
.assert a4c9_vy_pos = $83A553, error
.assert a4c9_high_exit_y = $83A558, error
.assert a4c9_high_middle = $83A55B, error
.assert a4c9_past_middle = $83A565, error
.assert * = $83A567, error                      ; the next layout
