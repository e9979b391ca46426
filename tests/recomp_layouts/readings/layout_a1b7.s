; The layout routine $83:A1B7: bands 16 units deep beyond the two ends of
; the pitch (x rebounds), then beyond the two sides (y rebounds through the
; vy gates, the far side's through the jump $83:A3AF in the bytes of the
; layout routine $83:A299). Reached from the layout dispatcher by its jump;
; every RTS returns to the ball update with the carry as the result.
;
; The jump at $83:A260 is fitted: its block is four bytes long, read as
; JML $83:A48C.
.include "reading.inc"

.segment "R83A1B7"
.org $83A1B7
.a16
.i16
; ---- The end bands ---------------------------------------------------------------------
a1b7:           lda a:$0410                     ; $83:A1B7: height
                bpl ends
                cmp #$FFE0                      ; $83:A1BC
                bcc sides
ends:           ldy a:$042C                     ; $83:A1C1: pitch y
                bmi sides
ends_y:         lda a:$042A                     ; $83:A1C6: pitch x
                bpl high_end
low_240:        cpy #$00F0                      ; $83:A1CB
                bcc low_near
low_448:        cpy #$01C0                      ; $83:A1D0
                bcs low_near
; The deep band -160 <= x < -144 (240 <= y < 448).
low_deep:       cmp #$FF70                      ; $83:A1D5
                bcs sides
low_deep_2:     cmp #$FF60                      ; $83:A1DA
                bcc sides
low_vx:         lda a:$0424                     ; $83:A1DF: vx
                bpl sides
low_exit:       jmp .loword(x_exit)             ; $83:A1E4
; The band -64 <= x < -48.
low_near:       cmp #$FFD0                      ; $83:A1E7
                bcs sides
low_near_2:     cmp #$FFC0                      ; $83:A1EC
                bcs low_vx
low_near_out:   bcc sides                       ; $83:A1F1: always
high_end:       ldy a:$042C                     ; $83:A1F3: pitch y
                cpy #$00E8
                bcc high_near
high_488:       cpy #$01E8                      ; $83:A1FB
                bcs high_near
; The deep band 1936 <= x < 1952 (232 <= y < 488).
high_deep:      cmp #$0790                      ; $83:A200
                bcc sides
high_deep_2:    cmp #$07A0                      ; $83:A205
                bcs sides
high_vx:        lda a:$0424                     ; $83:A20A: vx
                bmi sides
high_exit:      jmp .loword(x_exit)             ; $83:A20F
; The band 1840 <= x < 1856.
high_near:      cmp #$0730                      ; $83:A212
                bcc sides
high_near_2:    cmp #$0740                      ; $83:A217
                bcc high_vx

; ---- The side bands ---------------------------------------------------------------------
sides:          lda a:$0410                     ; $83:A21C: height
                bpl sides_low
                cmp #$FFE0                      ; $83:A221
                bcs sides_low
no_hit_own:     clc                             ; $83:A226
                rts
sides_low:      ldy a:$042A                     ; $83:A228: pitch x
                bmi no_hit_own
sides_y:        lda a:$042C                     ; $83:A22D: pitch y
                bpl far_side
; The near side (y < 0), by x.
near_side:      ldy a:$042A                     ; $83:A232
                cpy #$0058
                bcc near_outer
near_504:       cpy #$01F8                      ; $83:A23A
                bcc near_inner
near_1328:      cpy #$0530                      ; $83:A23F
                bcc near_outer
near_1776:      cpy #$06F0                      ; $83:A244
                bcc near_inner
; The band -80 <= y < -64.
near_outer:     cmp #$FFC0                      ; $83:A249
                bcs no_hit_own
near_outer_2:   cmp #$FFB0                      ; $83:A24E
                bcc no_hit_own
near_outer_jump: jmp .loword(vy_neg_gate)       ; $83:A253
; The band -40 <= y < -24.
near_inner:     cmp #$FFE8                      ; $83:A256
                bcs no_hit_own
near_inner_2:   cmp #$FFD8                      ; $83:A25B
                bcc no_hit_own
near_inner_jump: jml vy_neg_gate                ; $83:A260 (fitted)
; The far side (y >= 0), by x.
far_side:       cpy #$0050                      ; $83:A264
                bcc no_hit_own
far_480:        cpy #$01E0                      ; $83:A269
                bcc far_near
far_1336:       cpy #$0538                      ; $83:A26E
                bcc far_deep
far_1760:       cpy #$06E0                      ; $83:A273
                bcc far_near
far_open:       clc                             ; $83:A278
                rts
; The band 720 <= y < 736.
far_near:       cmp #$02D0                      ; $83:A27A
                bcc no_hit_own
far_near_2:     cmp #$02E0                      ; $83:A27F
                bcs no_hit_own
far_near_vy:    lda a:$0428                     ; $83:A284: vy
                bmi no_hit_own
far_near_jump:  jmp .loword(a3af)               ; $83:A289
; The band 752 <= y < 768.
far_deep:       cmp #$02F0                      ; $83:A28C
                bcc no_hit_own
far_deep_2:     cmp #$0300                      ; $83:A291
                bcs no_hit_own
far_deep_jump:  jmp .loword(a3af)               ; $83:A296
.assert a1b7 = $83A1B7, error
.assert ends = $83A1C1, error
.assert ends_y = $83A1C6, error
.assert low_240 = $83A1CB, error
.assert low_448 = $83A1D0, error
.assert low_deep = $83A1D5, error
.assert low_deep_2 = $83A1DA, error
.assert low_vx = $83A1DF, error
.assert low_exit = $83A1E4, error
.assert low_near = $83A1E7, error
.assert low_near_2 = $83A1EC, error
.assert low_near_out = $83A1F1, error
.assert high_end = $83A1F3, error
.assert high_488 = $83A1FB, error
.assert high_deep = $83A200, error
.assert high_deep_2 = $83A205, error
.assert high_vx = $83A20A, error
.assert high_exit = $83A20F, error
.assert high_near = $83A212, error
.assert high_near_2 = $83A217, error
.assert sides = $83A21C, error
.assert no_hit_own = $83A226, error
.assert sides_low = $83A228, error
.assert sides_y = $83A22D, error
.assert near_side = $83A232, error
.assert near_504 = $83A23A, error
.assert near_1328 = $83A23F, error
.assert near_1776 = $83A244, error
.assert near_outer = $83A249, error
.assert near_outer_2 = $83A24E, error
.assert near_outer_jump = $83A253, error
.assert near_inner = $83A256, error
.assert near_inner_2 = $83A25B, error
.assert near_inner_jump = $83A260, error
.assert far_side = $83A264, error
.assert far_480 = $83A269, error
.assert far_1336 = $83A26E, error
.assert far_1760 = $83A273, error
.assert far_open = $83A278, error
.assert far_near = $83A27A, error
.assert far_near_2 = $83A27F, error
.assert far_near_vy = $83A284, error
.assert far_near_jump = $83A289, error
.assert far_deep = $83A28C, error
.assert far_deep_2 = $83A291, error
.assert far_deep_jump = $83A296, error
.assert * = $83A299, error                      ; the layout routine $83:A299

x_exit = $83A820
vy_neg_gate = $83A48C
a3af = $83A3AF
