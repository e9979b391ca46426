; Layout $83:A3BE, its end bands: a low ball (height -32 or above) beyond
; the low-x end meets a shallow band (x -96 ... -81) beside the goal and a
; deep one (x -192 ... -177) behind the goal mouth (y 224 ... 383), with
; openings at y 96 ... 127 and 480 ... 503 and beyond 608; beyond the
; high-x end a near band (2008 ... 2023) beside the goal and a deep band
; (2080 ... 2095) across it. Both left-end bands and the deep high-x band
; rebound a ball with vx < 0 through the vx test $83:A3FF; the near high-x
; band rebounds one with vx >= 0.
;
; The vx test $83:A3FF-$83:A406 and the side stage from $83:A43F (with the
; no-hit exit $83:A449 and the vy gates), which the layout $83:A299 goes on
; in as well, belong to the shared layout blocks (another reading), as do
; the exits from $83:A820.
.include "reading.inc"

x_exit = $A820                               ; shared x-rebound exit
vx_test   = $83A3FF                             ; shared: vx < 0 rebounds, else the sides
sides     = $83A43F                             ; shared: the side stage

.segment "R83A3BE"
.org $83A3BE
.a16
.i16
l3be_entry:     lda a:$0410                     ; $83:A3BE: height
                bpl l3be_ends
                cmp #$FFE0                      ; $83:A3C3: -32
                bcc sides
l3be_ends:      lda a:$042A                     ; $83:A3C8: pitch x
                bpl l3be_high_end
                ldy a:$042C                     ; $83:A3CD: pitch y
                bmi l3be_shallow
                cpy #$0260                      ; $83:A3D2: y 608
                bcs sides
                cpy #$01F8                      ; $83:A3D7: y 504
                bcs l3be_shallow
                cpy #$01E0                      ; $83:A3DC: y 480
                bcs sides
                cpy #$0180                      ; $83:A3E1: y 384
                bcs l3be_shallow
                cpy #$00E0                      ; $83:A3E6: y 224
                bcs l3be_deep
                cpy #$0080                      ; $83:A3EB: y 128
                bcs l3be_shallow
                cpy #$0060                      ; $83:A3F0: y 96
                bcs sides
l3be_shallow:   cmp #$FFB0                      ; $83:A3F5: x -80
                bcs sides
l3be_shallow_in: cmp #$FFA0                     ; $83:A3FA: x -96
l3be_in_band:   bcc sides                       ; $83:A3FD: on into the vx test
.assert * = vx_test, error
.assert l3be_entry = $83A3BE, error
.assert l3be_ends = $83A3C8, error
.assert l3be_shallow = $83A3F5, error
.assert l3be_shallow_in = $83A3FA, error
.assert l3be_in_band = $83A3FD, error

.segment "R83A407"
.org $83A407
.a16
.i16
l3be_deep:      cmp #$FF50                      ; $83:A407: x -176
                bcs sides
l3be_deep_in:   cmp #$FF40                      ; $83:A40C: x -192
                bra l3be_in_band
l3be_high_end:  ldy a:$042C                     ; $83:A411
                bmi sides
                cpy #$00A0                      ; $83:A416: y 160
                bcc l3be_near
                cpy #$0180                      ; $83:A41B: y 384
                bcs l3be_near
                cmp #$0820                      ; $83:A420: x 2080
                bcc sides
                cmp #$0830                      ; $83:A425: x 2096
                bcs sides
l3be_deep_vx:   jmp .loword(vx_test)            ; $83:A42A
l3be_near:      cmp #$07D8                      ; $83:A42D: x 2008
                bcc sides
                cmp #$07E8                      ; $83:A432: x 2024
                bcs sides
                lda a:$0424                     ; $83:A437: x velocity
                bmi sides
l3be_near_exit: jmp x_exit                   ; $83:A43C
.assert * = sides, error
.assert l3be_deep = $83A407, error
.assert l3be_deep_in = $83A40C, error
.assert l3be_high_end = $83A411, error
.assert l3be_deep_vx = $83A42A, error
.assert l3be_near = $83A42D, error
.assert l3be_near_exit = $83A43C, error
