; Layout $83:A7EE: a low ball (height -32 or above) against one band beyond
; each end (x -168 ... -153 and 1944 ... 1959, at any y), then beyond the
; sides. On the low side a thin band (y -64 ... -57) rebounds a ball moving
; outward; from -96 to -65 the routine answers with the carry set and no
; rebound, and beyond -96 every ball rebounds without a sound. On the high
; side one band (y 616 ... 639) is cut into stretches that rebound a ball
; moving outward and stretches that answer with the carry set, which past
; the band holds everywhere.
;
; The routine runs on into the shared x-rebound exit ($83:A820) and the
; y-rebound exit ($83:A84A), which with the silent rebound $83:A874, the
; rebound return $83:A87D and the no-rebound return $83:A8BE lie in its
; bytes but belong to the shared layout blocks (another reading).
.include "reading.inc"

x_exit    = $83A820                          ; shared x-rebound exit
y_exit    = $83A84A                          ; shared y-rebound exit
silent_y     = $83A874                          ; shared: the y rebound without its sound
rebound_ret  = $83A87D                          ; shared: SEC, RTS
no_rebound   = $83A8BE                          ; shared: CLC, RTS

.segment "R83A7EE"
.org $83A7EE
.a16
.i16
a7ee_entry:     lda a:$0410                     ; $83:A7EE: height
                bpl a7ee_ends
                cmp #$FFE0                      ; $83:A7F3: -32
                bcc a7ee_sides
a7ee_ends:      lda a:$042A                     ; $83:A7F8: pitch x
                bpl a7ee_high_end
                cmp #$FF68                      ; $83:A7FD: x -152
                bcs a7ee_sides
                cmp #$FF58                      ; $83:A802: x -168
                bcc a7ee_sides
                lda a:$0424                     ; $83:A807: x velocity
                bpl a7ee_sides
a7ee_low_exit:  bmi x_exit                   ; $83:A80C: always taken
a7ee_high_end:  cmp #$0798                      ; $83:A80E: x 1944
                bcc a7ee_sides
                cmp #$07A8                      ; $83:A813: x 1960
                bcs a7ee_sides
                lda a:$0424                     ; $83:A818
                bmi a7ee_sides
a7ee_high_exit: lda a:$042C                     ; $83:A81D: on into the x-rebound exit
.assert * = x_exit, error
.assert a7ee_entry = $83A7EE, error
.assert a7ee_ends = $83A7F8, error
.assert a7ee_low_exit = $83A80C, error
.assert a7ee_high_end = $83A80E, error
.assert a7ee_high_exit = $83A81D, error

.segment "R83A824"
.org $83A824
.a16
.i16
a7ee_sides:     lda a:$0410                     ; $83:A824
                bpl a7ee_side_y
                cmp #$FFE0                      ; $83:A829
                bcs a7ee_side_y
a7ee_high_ball: jmp .loword(no_rebound)         ; $83:A82E
a7ee_side_y:    lda a:$042C                     ; $83:A831: pitch y
                bpl a7ee_high_side
                cmp #$FFA0                      ; $83:A836: y -96
                bcc silent_y
                cmp #$FFC0                      ; $83:A83B: y -64
                bcc rebound_ret
                cmp #$FFC8                      ; $83:A840: y -56
                bcs no_rebound
                lda a:$0428                     ; $83:A845: y velocity
                bpl no_rebound
.assert * = y_exit, error                    ; on into the y-rebound exit
.assert a7ee_sides = $83A824, error
.assert a7ee_high_ball = $83A82E, error
.assert a7ee_side_y = $83A831, error

.segment "R83A87F"
.org $83A87F
.a16
.i16
a7ee_high_side: cmp #$0268                      ; $83:A87F: y 616
                bcc no_rebound
                cmp #$0280                      ; $83:A884: y 640
                bcs rebound_ret
                lda a:$0428                     ; $83:A889
                bmi no_rebound
                lda a:$042A                     ; $83:A88E
                bpl a7ee_stretch
                cmp #$FFC0                      ; $83:A893: x -64
                bcs a7ee_solid
a7ee_stretch:   cmp #$0720                      ; $83:A898: x 1824 (a negative x counts as above)
                bcs rebound_ret
                cmp #$0260                      ; $83:A89D: x 608
                bcc a7ee_solid
                cmp #$04C0                      ; $83:A8A2: x 1216
                bcs a7ee_solid
                cmp #$0490                      ; $83:A8A7: x 1168
                bcs rebound_ret
                cmp #$03D0                      ; $83:A8AC: x 976
                bcs a7ee_solid
                cmp #$0350                      ; $83:A8B1: x 848
                bcs rebound_ret
                cmp #$0290                      ; $83:A8B6: x 656
                bcc rebound_ret
a7ee_solid:     jmp .loword(y_exit)          ; $83:A8BB
.assert * = no_rebound, error
.assert a7ee_high_side = $83A87F, error
.assert a7ee_stretch = $83A898, error
.assert a7ee_solid = $83A8BB, error
