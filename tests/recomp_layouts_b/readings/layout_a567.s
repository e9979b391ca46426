; Layout $83:A567: a low ball (height -32 or above) against the bands
; beyond both ends of the pitch, then against the bands beyond both sides.
; Each end has a deep band behind the goal mouth (y 256 ... 399: x -160
; ... -145 and 1984 ... 1999), open zones on either side of it (y 192 ...
; 255 and 400 ... 447) and a shallow band elsewhere (x -64 ... -49 and
; 1904 ... 1919). The low side has one thin band (y -48 ... -41), with the
; carry set and no rebound past it; the high side one band (y 664 ... 687)
; cut into stretches that rebound and stretches that answer with the carry
; set, which past the band holds everywhere.
;
; The exits from $83:A820 (x rebound $83:A820, y rebound $83:A84A, the
; no-rebound return $83:A8BE) belong to the shared layout blocks (another
; reading).
.include "reading.inc"

x_exit = $A820                               ; shared x-rebound exit
y_exit = $A84A                               ; shared y-rebound exit
no_rebound = $A8BE                              ; shared: CLC, RTS

.segment "R83A567"
.org $83A567
.a16
.i16
a567_entry:     lda a:$0410                     ; $83:A567: height
                bpl a567_ends
                cmp #$FFE0                      ; $83:A56C: -32
                bcc a567_sides
a567_ends:      lda a:$042A                     ; $83:A571: pitch x
                bpl a567_high_end
                ldy a:$042C                     ; $83:A576: pitch y
                bmi a567_shallow
                cpy #$00C0                      ; $83:A57B: y 192
                bcc a567_shallow
                cpy #$01C0                      ; $83:A580: y 448
                bcs a567_shallow
a567_to_mouth:  jmp .loword(a567_low_mouth)     ; $83:A585
a567_shallow:   cmp #$FFD0                      ; $83:A588: x -48
                bcs a567_sides
a567_shallow_in: cmp #$FFC0                     ; $83:A58D: x -64
a567_in_band:   bcc a567_sides                  ; $83:A590
                lda a:$0424                     ; $83:A592: x velocity
                bpl a567_sides
a567_low_exit:  jmp x_exit                   ; $83:A597
a567_high_end:  ldy a:$0424                     ; $83:A59A: moving away from the end
                bmi a567_sides
                ldy a:$042C                     ; $83:A59F
                bmi a567_near
                cpy #$00C0                      ; $83:A5A4: y 192
                bcc a567_near
                cpy #$01C0                      ; $83:A5A9: y 448
                bcc a567_high_mouth
a567_near:      cmp #$0770                      ; $83:A5AE: x 1904
                bcc a567_sides
                cmp #$0780                      ; $83:A5B3: x 1920
                bcs a567_sides
                lda a:$0424                     ; $83:A5B8
                bmi a567_sides
a567_near_exit: jmp x_exit                   ; $83:A5BD
a567_sides:     lda a:$0410                     ; $83:A5C0
                bpl a567_side_y
                cmp #$FFE0                      ; $83:A5C5
                bcs a567_side_y
a567_high_ball: jmp no_rebound                  ; $83:A5CA
a567_side_y:    lda a:$042C                     ; $83:A5CD: pitch y
                bpl a567_high_side
                cmp #$FFD0                      ; $83:A5D2: y -48
                bcc a567_beyond
                cmp #$FFD8                      ; $83:A5D7: y -40
                bcs a567_clear
                lda a:$0428                     ; $83:A5DC: y velocity
                bpl a567_clear
a567_low_exit_y: jmp y_exit                  ; $83:A5E1
a567_high_side: cmp #$0298                      ; $83:A5E4: y 664
                bcc a567_clear
                cmp #$02B0                      ; $83:A5E9: y 688
                bcs a567_beyond
                lda a:$0428                     ; $83:A5EE
                bmi a567_clear
                lda a:$042A                     ; $83:A5F3
                bpl a567_stretch
                cmp #$FFC8                      ; $83:A5F8: x -56
                bcs a567_solid
a567_stretch:   cmp #$0770                      ; $83:A5FD: x 1904 (a negative x counts as above)
                bcs a567_beyond
                cmp #$01A0                      ; $83:A602: x 416
                bcc a567_solid
                cmp #$0560                      ; $83:A607: x 1376
                bcs a567_solid
                cmp #$0498                      ; $83:A60C: x 1176
                bcs a567_beyond
                cmp #$03D0                      ; $83:A611: x 976
                bcs a567_solid
                cmp #$0320                      ; $83:A616: x 800
                bcs a567_beyond
                cmp #$0250                      ; $83:A61B: x 592
                bcc a567_beyond
a567_solid:     jmp y_exit                   ; $83:A620
a567_clear:     clc                             ; $83:A623
                rts
a567_beyond:    sec                             ; $83:A625
                rts
a567_high_mouth: cpy #$0100                     ; $83:A627: y 256
                bcc a567_high_open
                cpy #$0190                      ; $83:A62C: y 400
                bcs a567_high_open
                cmp #$07C0                      ; $83:A631: x 1984
                bcc a567_sides
                cmp #$07D0                      ; $83:A636: x 2000
                bcs a567_sides
                lda a:$0424                     ; $83:A63B
                bmi a567_sides
a567_deep_exit: jmp x_exit                   ; $83:A640
a567_high_open: clc                             ; $83:A643
                rts
a567_low_mouth: cpy #$0100                      ; $83:A645: y 256
                bcc a567_low_open
                cpy #$0190                      ; $83:A64A: y 400
                bcs a567_low_open_far
                cmp #$FF70                      ; $83:A64F: x -144
                bcc a567_low_deep
a567_to_sides:  jmp .loword(a567_sides)         ; $83:A654
a567_low_deep:  cmp #$FF60                      ; $83:A657: x -160
                jmp .loword(a567_in_band)
a567_low_open:  clc                             ; $83:A65D
                rts
a567_low_open_far: clc                          ; $83:A65F
                rts
.assert a567_entry = $83A567, error
.assert a567_ends = $83A571, error
.assert a567_to_mouth = $83A585, error
.assert a567_shallow = $83A588, error
.assert a567_shallow_in = $83A58D, error
.assert a567_in_band = $83A590, error
.assert a567_low_exit = $83A597, error
.assert a567_high_end = $83A59A, error
.assert a567_near = $83A5AE, error
.assert a567_near_exit = $83A5BD, error
.assert a567_sides = $83A5C0, error
.assert a567_high_ball = $83A5CA, error
.assert a567_side_y = $83A5CD, error
.assert a567_low_exit_y = $83A5E1, error
.assert a567_high_side = $83A5E4, error
.assert a567_stretch = $83A5FD, error
.assert a567_solid = $83A620, error
.assert a567_clear = $83A623, error
.assert a567_beyond = $83A625, error
.assert a567_high_mouth = $83A627, error
.assert a567_deep_exit = $83A640, error
.assert a567_high_open = $83A643, error
.assert a567_low_mouth = $83A645, error
.assert a567_to_sides = $83A654, error
.assert a567_low_deep = $83A657, error
.assert a567_low_open = $83A65D, error
.assert a567_low_open_far = $83A65F, error
.assert * = $83A661, error                      ; the next layout
