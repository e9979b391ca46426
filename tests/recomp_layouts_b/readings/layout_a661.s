; Layout $83:A661: a low ball (height -32 or above) against the bands
; beyond both ends of the pitch, then against two staggered bands beyond
; each side. Each end has a deep band behind the goal mouth (x -208 ...
; -193 over y 248 ... 383; x 2288 ... 2303 over y 256 ... 399), open zones
; beside it and a shallow band elsewhere (x -128 ... -113 and 2192 ...
; 2207). On the low side the two bands (y -32 ... -25 and -64 ... -57) are
; solid in alternate stretches of x and rebound the ball whichever way it
; moves, as does everything beyond -88; on the high side the bands (y 660
; ... 671 and 696 ... 719) rebound only a ball moving outward. Every own
; return leaves the carry clear, the plain returns at $83:A795 and $83:A7ED
; after a compare that cleared it.
;
; The exits from $83:A820 belong to the shared layout blocks (another
; reading). The two bytes $83:A748-$83:A749 after the return at $83:A746
; are never reached.
.include "reading.inc"

x_exit = $A820                               ; shared x-rebound exit
y_exit = $A84A                               ; shared y-rebound exit

.segment "R83A661"
.org $83A661
.a16
.i16
a661_entry:     lda a:$0410                     ; $83:A661: height
                bpl a661_ends
                cmp #$FFE0                      ; $83:A666: -32
                bcs a661_ends
a661_high_ball: jmp .loword(a661_sides)         ; $83:A66B
a661_ends:      lda a:$042A                     ; $83:A66E: pitch x
                bpl a661_high_end
                ldy a:$042C                     ; $83:A673: pitch y
                bmi a661_shallow
                cpy #$00C0                      ; $83:A678: y 192
                bcc a661_shallow
                cpy #$01C0                      ; $83:A67D: y 448
                bcc a661_low_mouth
a661_shallow:   cmp #$FF90                      ; $83:A682: x -112
                bcs a661_sides
                cmp #$FF80                      ; $83:A687: x -128
                bcc a661_sides
                lda a:$0424                     ; $83:A68C: x velocity
                bpl a661_sides
a661_low_exit:  jmp x_exit                   ; $83:A691
a661_low_mouth: cpy #$00F8                      ; $83:A694: y 248
                bcc a661_low_open
                cpy #$0180                      ; $83:A699: y 384
                bcs a661_low_open
                cmp #$FF30                      ; $83:A69E: x -208
                bcc a661_sides
                cmp #$FF40                      ; $83:A6A3: x -192
                bcs a661_sides
                lda a:$0424                     ; $83:A6A8
                bpl a661_sides
a661_deep_exit: jmp x_exit                   ; $83:A6AD
a661_low_open:  clc                             ; $83:A6B0
                rts
a661_high_end:  ldy a:$0424                     ; $83:A6B2: moving away from the end
                bmi a661_sides
                ldy a:$042C                     ; $83:A6B7
                bmi a661_near
                cpy #$00C0                      ; $83:A6BC: y 192
                bcc a661_near
                cpy #$01C0                      ; $83:A6C1: y 448
                bcc a661_high_mouth
a661_near:      cmp #$0890                      ; $83:A6C6: x 2192
                bcc a661_sides
                cmp #$08A0                      ; $83:A6CB: x 2208
                bcs a661_sides
                lda a:$0424                     ; $83:A6D0
                bmi a661_sides
a661_near_exit: jmp x_exit                   ; $83:A6D5
a661_high_mouth: cpy #$0100                     ; $83:A6D8: y 256
                bcc a661_high_open
                cpy #$0190                      ; $83:A6DD: y 400
                bcs a661_high_open
                cmp #$08F0                      ; $83:A6E2: x 2288
                bcc a661_sides
                cmp #$0900                      ; $83:A6E7: x 2304
                bcs a661_sides
                lda a:$0424                     ; $83:A6EC
                bmi a661_sides
a661_far_exit:  jmp x_exit                   ; $83:A6F1
a661_high_open: clc                             ; $83:A6F4
                rts
a661_sides:     lda a:$0410                     ; $83:A6F6
                bpl a661_side_y
                cmp #$FFE0                      ; $83:A6FB
                bcc a661_clear
a661_side_y:    lda a:$042C                     ; $83:A700: pitch y
                bpl a661_high_side
                cmp #$FFA8                      ; $83:A705: y -88
                bcc a661_solid
                cmp #$FFE8                      ; $83:A70A: y -24
                bcs a661_clear
                cmp #$FFE0                      ; $83:A70F: y -32
                bcs a661_inner
                cmp #$FFC8                      ; $83:A714: y -56
                bcs a661_clear
                cmp #$FFC0                      ; $83:A719: y -64
                bcc a661_clear
                ldy a:$042A                     ; $83:A71E: the outer band's stretches
                bmi a661_clear
                cpy #$0098                      ; $83:A723: x 152
                bcc a661_solid
                cpy #$0228                      ; $83:A728: x 552
                bcc a661_clear
                cpy #$02B8                      ; $83:A72D: x 696
                bcc a661_solid
                cpy #$0448                      ; $83:A732: x 1096
                bcc a661_clear
                cpy #$04D8                      ; $83:A737: x 1240
                bcc a661_solid
                cpy #$0668                      ; $83:A73C: x 1640
                bcc a661_clear
                cpy #$06F8                      ; $83:A741: x 1784
                bcc a661_solid
a661_clear:     clc                             ; $83:A746
                rts
.assert a661_entry = $83A661, error
.assert a661_high_ball = $83A66B, error
.assert a661_ends = $83A66E, error
.assert a661_shallow = $83A682, error
.assert a661_low_exit = $83A691, error
.assert a661_low_mouth = $83A694, error
.assert a661_deep_exit = $83A6AD, error
.assert a661_low_open = $83A6B0, error
.assert a661_high_end = $83A6B2, error
.assert a661_near = $83A6C6, error
.assert a661_near_exit = $83A6D5, error
.assert a661_high_mouth = $83A6D8, error
.assert a661_far_exit = $83A6F1, error
.assert a661_high_open = $83A6F4, error
.assert a661_sides = $83A6F6, error
.assert a661_side_y = $83A700, error
.assert a661_clear = $83A746, error
.assert * = $83A748, error                      ; two bytes never reached

.segment "R83A74A"
.org $83A74A
.a16
.i16
a661_inner:     ldy a:$042A                     ; $83:A74A: the inner band's stretches
                bmi a661_solid
                cpy #$0880                      ; $83:A74F: x 2176
                bcs a661_clear
                cpy #$00C0                      ; $83:A754: x 192
                bcc a661_clear
                cpy #$0228                      ; $83:A759: x 552
                bcc a661_solid
                cpy #$02D8                      ; $83:A75E: x 728
                bcc a661_clear
                cpy #$0450                      ; $83:A763: x 1104
                bcc a661_solid
                cpy #$04F8                      ; $83:A768: x 1272
                bcc a661_clear
                cpy #$0668                      ; $83:A76D: x 1640
                bcc a661_solid
                cpy #$0718                      ; $83:A772: x 1816
                bcc a661_clear
a661_solid:     jmp y_exit                   ; $83:A777
a661_high_clear: clc                            ; $83:A77A
                rts
a661_high_side: ldy a:$0428                     ; $83:A77C: y velocity
                bmi a661_high_clear
                cmp #$0294                      ; $83:A781: y 660
                bcc a661_high_clear
                cmp #$02A0                      ; $83:A786: y 672
                bcs a661_outer_high
                lda a:$042A                     ; $83:A78B: the inner band's stretches
                bpl a661_inner_x
                cmp #$FFA0                      ; $83:A790: x -96
                bcs a661_solid
a661_inner_rts: rts                             ; $83:A795
a661_inner_x:   cmp #$0128                      ; $83:A796: x 296
                bcc a661_solid
                cmp #$01E0                      ; $83:A79B: x 480
                bcc a661_pass
                cmp #$0358                      ; $83:A7A0: x 856
                bcc a661_solid
                cmp #$0420                      ; $83:A7A5: x 1056
                bcc a661_pass
                cmp #$0598                      ; $83:A7AA: x 1432
                bcc a661_solid
                cmp #$0660                      ; $83:A7AF: x 1632
                bcc a661_pass
                cmp #$07D8                      ; $83:A7B4: x 2008
                bcc a661_solid
a661_pass:      clc                             ; $83:A7B9
                rts
a661_outer_high: cmp #$02D0                     ; $83:A7BB: y 720
                bcs a661_pass
                cmp #$02B8                      ; $83:A7C0: y 696
                bcc a661_pass
                lda a:$042A                     ; $83:A7C5: the outer band's stretches
                bmi a661_pass
                cmp #$0138                      ; $83:A7CA: x 312
                bcc a661_pass
                cmp #$01C0                      ; $83:A7CF: x 448
                bcc a661_solid
                cmp #$0370                      ; $83:A7D4: x 880
                bcc a661_pass
                cmp #$0408                      ; $83:A7D9: x 1032
                bcc a661_solid
                cmp #$05B0                      ; $83:A7DE: x 1456
                bcc a661_pass
                cmp #$0640                      ; $83:A7E3: x 1600
                bcc a661_solid
                cmp #$0700                      ; $83:A7E8: x 1792
                bcs a661_solid
a661_outer_rts: rts                             ; $83:A7ED
.assert a661_inner = $83A74A, error
.assert a661_solid = $83A777, error
.assert a661_high_clear = $83A77A, error
.assert a661_high_side = $83A77C, error
.assert a661_inner_rts = $83A795, error
.assert a661_inner_x = $83A796, error
.assert a661_pass = $83A7B9, error
.assert a661_outer_high = $83A7BB, error
.assert a661_outer_rts = $83A7ED, error
.assert * = $83A7EE, error                      ; the next layout
