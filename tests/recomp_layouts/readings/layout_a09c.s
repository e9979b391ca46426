; The layout routine $83:A09C: first walls across both ends of the pitch
; (x rebounds), then obstacles beyond the far side and a strip at the near
; side (y rebounds, through the vy < 0 gate $83:A48C). Its second entry
; $83:A0AE, the jump of the first group's y test, runs the second group
; alone. Reached from the layout dispatcher by its jump: the RTS of a
; shared exit or of its own no-rebound return $83:A166 returns to the ball
; update with the carry as the result.
.include "reading.inc"

.segment "R83A09C"
.org $83A09C
.a16
.i16
; ---- First group: x rebounds ----------------------------------------------------------
a09c:           lda a:$0410                     ; $83:A09C: height
                bpl x_low
                cmp #$FFE0                      ; $83:A0A1
                bcs x_low
high_jump:      jmp .loword(y_group)            ; $83:A0A6
x_low:          ldy a:$042C                     ; $83:A0A9: pitch y
                bpl x_y_pos
a0ae:           jmp .loword(y_group)            ; $83:A0AE: the second entry
x_y_pos:        lda a:$042A                     ; $83:A0B1: pitch x
                bpl x_pos
; The low end (x < 0), by pitch y.
                cpy #$0020                      ; $83:A0B6
                bcs y32
gap_0_jump:     jmp .loword(y_group)            ; $83:A0BB
y32:            cpy #$0080                      ; $83:A0BE
                bcc win_near
y128:           cpy #$00A0                      ; $83:A0C3
                bcs y160
gap_128_jump:   jmp .loword(y_group)            ; $83:A0C8
y160:           cpy #$0100                      ; $83:A0CB
                bcc win_near
y256:           cpy #$0120                      ; $83:A0D0
                bcc win_near
y288:           cpy #$01C0                      ; $83:A0D5
                bcc win_far
y448:           cpy #$01E0                      ; $83:A0DA
                bcc y_group
y480:           cpy #$0240                      ; $83:A0DF
                bcc win_near
y576:           cpy #$0260                      ; $83:A0E4
                bcc y_group
y608:           cpy #$02C0                      ; $83:A0E9
                bcs y_group
; The window -56 <= x < -40.
win_near:       cmp #$FFD8                      ; $83:A0EE
                bcs y_group
win_near_2:     cmp #$FFC8                      ; $83:A0F3
                bcc y_group
win_near_in:    bcs vx_neg                      ; $83:A0F8: always
; The window -160 <= x < -144.
win_far:        cmp #$FF70                      ; $83:A0FA
                bcs y_group
win_far_2:      cmp #$FF60                      ; $83:A0FF
                bcc y_group
vx_neg:         lda a:$0424                     ; $83:A104: vx
                bpl y_group
vx_neg_exit:    jmp .loword(x_exit)             ; $83:A109
; The high end (x >= 0), by pitch y.
x_pos:          cpy #$0030                      ; $83:A10C
                bcc y_group
p48:            cpy #$0080                      ; $83:A111
                bcc pwin_near
p128:           cpy #$00B0                      ; $83:A116
                bcc y_group
p176:           cpy #$0100                      ; $83:A11B
                bcc pwin_near
p256:           cpy #$0110                      ; $83:A120
                bcc y_group
p272:           cpy #$01A0                      ; $83:A125
                bcc pwin_far
p416:           cpy #$01F0                      ; $83:A12A
                bcc y_group
; Pitch y 496 or more: the compares go on with x.
p496:           cmp #$0240                      ; $83:A12F
                bcc pwin_near
p496_576:       cmp #$0270                      ; $83:A134
                bcc y_group
p496_624:       cmp #$02C0                      ; $83:A139
                bcs y_group
; The window 2232 <= x < 2248.
pwin_near:      cmp #$08B8                      ; $83:A13E
                bcc y_group
pwin_near_2:    cmp #$08C8                      ; $83:A143
                bcs y_group
vx_pos:         lda a:$0424                     ; $83:A148: vx
                bmi y_group
vx_pos_exit:    jmp .loword(x_exit)             ; $83:A14D
; The window 2320 <= x < 2336.
pwin_far:       cmp #$0910                      ; $83:A150
                bcc y_group
pwin_far_2:     cmp #$0920                      ; $83:A155
                bcs y_group
pwin_far_in:    bcc vx_pos                      ; $83:A15A: always

; ---- Second group: y rebounds -----------------------------------------------------------
y_group:        lda a:$0410                     ; $83:A15C: height
                bpl y_low
                cmp #$FFE0                      ; $83:A161
                bcs y_low
no_rebound:     clc                             ; $83:A166
                rts
y_low:          lda a:$042C                     ; $83:A168: pitch y
                bpl y_far
                cmp #$FFC0                      ; $83:A16D
                bcs y_near
beyond_jump:    jmp .loword(vy_neg_gate)        ; $83:A172
y_near:         ldy a:$042A                     ; $83:A175: pitch x
                bmi no_rebound
n112:           cpy #$0070                      ; $83:A17A
                bcc strip
n1024:          cpy #$0400                      ; $83:A17F
                bcc no_rebound
n1128:          cpy #$0468                      ; $83:A184
                bcc strip
n2048:          cpy #$0800                      ; $83:A189
                bcc no_rebound
n2152:          cpy #$0868                      ; $83:A18E
                bcs no_rebound
; The strip -40 <= y < -24.
strip:          cmp #$FFE8                      ; $83:A193
                bcs no_rebound
strip_2:        cmp #$FFD8                      ; $83:A198
                bcc no_rebound
strip_jump:     jmp .loword(vy_neg_gate)        ; $83:A19D
y_far:          ldy a:$042A                     ; $83:A1A0: pitch x
                bmi no_rebound
f2168:          cpy #$0878                      ; $83:A1A5
                bcs no_rebound
f720:           cmp #$02D0                      ; $83:A1AA
                bcc no_rebound
f736:           cmp #$02E0                      ; $83:A1AF
                bcs no_rebound
far_jump:       jmp .loword(vy_neg_gate)        ; $83:A1B4
.assert a09c = $83A09C, error
.assert high_jump = $83A0A6, error
.assert x_low = $83A0A9, error
.assert a0ae = $83A0AE, error
.assert x_y_pos = $83A0B1, error
.assert gap_0_jump = $83A0BB, error
.assert y32 = $83A0BE, error
.assert y128 = $83A0C3, error
.assert gap_128_jump = $83A0C8, error
.assert y160 = $83A0CB, error
.assert y256 = $83A0D0, error
.assert y288 = $83A0D5, error
.assert y448 = $83A0DA, error
.assert y480 = $83A0DF, error
.assert y576 = $83A0E4, error
.assert y608 = $83A0E9, error
.assert win_near = $83A0EE, error
.assert win_near_2 = $83A0F3, error
.assert win_near_in = $83A0F8, error
.assert win_far = $83A0FA, error
.assert win_far_2 = $83A0FF, error
.assert vx_neg = $83A104, error
.assert vx_neg_exit = $83A109, error
.assert x_pos = $83A10C, error
.assert p48 = $83A111, error
.assert p128 = $83A116, error
.assert p176 = $83A11B, error
.assert p256 = $83A120, error
.assert p272 = $83A125, error
.assert p416 = $83A12A, error
.assert p496 = $83A12F, error
.assert p496_576 = $83A134, error
.assert p496_624 = $83A139, error
.assert pwin_near = $83A13E, error
.assert pwin_near_2 = $83A143, error
.assert vx_pos = $83A148, error
.assert vx_pos_exit = $83A14D, error
.assert pwin_far = $83A150, error
.assert pwin_far_2 = $83A155, error
.assert pwin_far_in = $83A15A, error
.assert y_group = $83A15C, error
.assert no_rebound = $83A166, error
.assert y_low = $83A168, error
.assert beyond_jump = $83A172, error
.assert y_near = $83A175, error
.assert n112 = $83A17A, error
.assert n1024 = $83A17F, error
.assert n1128 = $83A184, error
.assert n2048 = $83A189, error
.assert n2152 = $83A18E, error
.assert strip = $83A193, error
.assert strip_2 = $83A198, error
.assert strip_jump = $83A19D, error
.assert y_far = $83A1A0, error
.assert f2168 = $83A1A5, error
.assert f720 = $83A1AA, error
.assert f736 = $83A1AF, error
.assert far_jump = $83A1B4, error
.assert * = $83A1B7, error                      ; the layout routine $83:A1B7

x_exit = $83A820
vy_neg_gate = $83A48C
