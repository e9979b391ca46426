; The layout routine $83:A299: bands 16 units deep beyond the two ends of
; the pitch (x rebounds; the high-x end's through the vx test $83:A3FF of
; the layout routine $83:A3BE, which goes on in that routine's y bands when
; it fails), then beyond the two sides in alternating x zones (y rebounds
; through the vy gates). Reached from the layout dispatcher by its jump;
; every RTS returns to the ball update with the carry as the result. The
; jump $83:A3AF to the vy >= 0 gate is also the far-side jump of the layout
; routine $83:A1B7.
;
; Fitted: the bytes $83:A2C1-$83:A2CF after the always-taken compare at
; $83:A2BC are not read (never reached); the compare at $83:A354 reads as
; CPY #$07C0 with a branch to the next instruction $83:A359.
.include "reading.inc"

.segment "R83A299"
.org $83A299
.a16
.i16
; ---- The end bands ---------------------------------------------------------------------
a299:           lda a:$0410                     ; $83:A299: height
                bpl ends
                cmp #$FFE0                      ; $83:A29E
                bcc sides
ends:           lda a:$042A                     ; $83:A2A3: pitch x
                bpl high_end
low_end:        ldy a:$042C                     ; $83:A2A8: pitch y
                bmi sides
low_128:        cpy #$0080                      ; $83:A2AD
                bcc sides
low_224:        cpy #$00E0                      ; $83:A2B2
                bcc low_near
low_352:        cpy #$0160                      ; $83:A2B7
                bcs low_deep
low_384:        cpy #$0180                      ; $83:A2BC: always below
                bcc sides
low_unread:                                     ; $83:A2C1

.segment "R83A2D0"
.org $83A2D0
.a16
.i16
; The band -104 <= x < -88 (128 <= y < 224).
low_near:       cmp #$FFA8                      ; $83:A2D0
                bcs sides
low_near_2:     cmp #$FF98                      ; $83:A2D5
                bcc sides
low_vx:         lda a:$0424                     ; $83:A2DA: vx
                bpl sides
low_exit:       jmp .loword(x_exit)             ; $83:A2DF
; The band -160 <= x < -144 (y >= 352).
low_deep:       cmp #$FF70                      ; $83:A2E2
                bcs sides
low_deep_2:     cmp #$FF60                      ; $83:A2E7
                bcs low_vx
low_beyond:     rts                             ; $83:A2EC: carry clear
high_end:       ldy a:$042C                     ; $83:A2ED: pitch y
                bpl high_y
high_neg:       cmp #$FFF0                      ; $83:A2F2: A holds x
                bcc sides
high_y:         cpy #$00A0                      ; $83:A2F7
                bcc high_near
high_352:       cpy #$0160                      ; $83:A2FC
                bcs high_near
; The band 2072 <= x < 2088 (160 <= y < 352).
high_deep:      cmp #$0818                      ; $83:A301
                bcc sides
high_deep_2:    cmp #$0828                      ; $83:A306
                bcs sides
high_deep_jump: jmp .loword(a3be_vx_test)       ; $83:A30B
; The band 2016 <= x < 2032.
high_near:      cmp #$07E0                      ; $83:A30E
                bcc sides
high_near_2:    cmp #$07F0                      ; $83:A313
                bcs sides
high_near_jump: jmp .loword(a3be_vx_test)       ; $83:A318

; ---- The side bands ---------------------------------------------------------------------
sides:          lda a:$0410                     ; $83:A31B: height
                bpl sides_low
                cmp #$FFE0                      ; $83:A320
                bcs sides_low
no_hit_own:     clc                             ; $83:A325
                rts
sides_low:      lda a:$042C                     ; $83:A327: pitch y
                bpl far_side
near_side:      ldy a:$042A                     ; $83:A32C: pitch x
                bmi near_outer
near_240:       cpy #$00F0                      ; $83:A331
                bcc near_outer
near_448:       cpy #$01C0                      ; $83:A336
                bcc near_inner
near_736:       cpy #$02E0                      ; $83:A33B
                bcc near_outer
near_864:       cpy #$0360                      ; $83:A340
                bcc near_inner
near_1248:      cpy #$04E0                      ; $83:A345
                bcc near_outer
near_1472:      cpy #$05C0                      ; $83:A34A
                bcc near_inner
near_1760:      cpy #$06E0                      ; $83:A34F
                bcc near_outer
near_1984:      cpy #$07C0                      ; $83:A354 (fitted)
                bcc near_outer
; The outer band -56 <= y < -48.
near_outer:     cmp #$FFD0                      ; $83:A359
                bcs no_hit_own
near_outer_2:   cmp #$FFC8                      ; $83:A35E
                bcc no_hit_own
near_outer_jump: jmp .loword(vy_neg_gate)       ; $83:A363
; The inner band -40 <= y < -32, then the outer one.
near_inner:     cmp #$FFE0                      ; $83:A366
                bcs no_hit_own
near_inner_2:   cmp #$FFD8                      ; $83:A36B
                bcc near_outer
near_inner_jump: jmp .loword(vy_neg_gate)       ; $83:A370
far_side:       ldy a:$042A                     ; $83:A373: pitch x
                bmi no_hit_own
far_240:        cpy #$00F0                      ; $83:A378
                bcc far_outer
far_384:        cpy #$0180                      ; $83:A37D
                bcc far_inner
far_640:        cpy #$0280                      ; $83:A382
                bcc far_outer
far_832:        cpy #$0340                      ; $83:A387
                bcc far_inner
far_1072:       cpy #$0430                      ; $83:A38C
                bcc far_outer
far_1216:       cpy #$04C0                      ; $83:A391
                bcc far_inner
far_1472:       cpy #$05C0                      ; $83:A396
                bcc far_outer
far_1648:       cpy #$0670                      ; $83:A39B
                bcc far_inner
far_1904:       cpy #$0770                      ; $83:A3A0
                bcs far_open
; The band 688 <= y < 704.
far_outer:      cmp #$02B0                      ; $83:A3A5
                bcc far_open
far_outer_2:    cmp #$02C0                      ; $83:A3AA
                bcs far_open
a3af:           jmp .loword(vy_pos_gate)        ; $83:A3AF
; The band 664 <= y < 680.
far_inner:      cmp #$0298                      ; $83:A3B2
                bcc far_open
far_inner_2:    cmp #$02A8                      ; $83:A3B7
                bcc a3af
far_open:       clc                             ; $83:A3BC
                rts
.assert a299 = $83A299, error
.assert ends = $83A2A3, error
.assert low_end = $83A2A8, error
.assert low_128 = $83A2AD, error
.assert low_224 = $83A2B2, error
.assert low_352 = $83A2B7, error
.assert low_384 = $83A2BC, error
.assert low_unread = $83A2C1, error
.assert low_near = $83A2D0, error
.assert low_near_2 = $83A2D5, error
.assert low_vx = $83A2DA, error
.assert low_exit = $83A2DF, error
.assert low_deep = $83A2E2, error
.assert low_deep_2 = $83A2E7, error
.assert low_beyond = $83A2EC, error
.assert high_end = $83A2ED, error
.assert high_neg = $83A2F2, error
.assert high_y = $83A2F7, error
.assert high_352 = $83A2FC, error
.assert high_deep = $83A301, error
.assert high_deep_2 = $83A306, error
.assert high_deep_jump = $83A30B, error
.assert high_near = $83A30E, error
.assert high_near_2 = $83A313, error
.assert high_near_jump = $83A318, error
.assert sides = $83A31B, error
.assert no_hit_own = $83A325, error
.assert sides_low = $83A327, error
.assert near_side = $83A32C, error
.assert near_240 = $83A331, error
.assert near_448 = $83A336, error
.assert near_736 = $83A33B, error
.assert near_864 = $83A340, error
.assert near_1248 = $83A345, error
.assert near_1472 = $83A34A, error
.assert near_1760 = $83A34F, error
.assert near_1984 = $83A354, error
.assert near_outer = $83A359, error
.assert near_outer_2 = $83A35E, error
.assert near_outer_jump = $83A363, error
.assert near_inner = $83A366, error
.assert near_inner_2 = $83A36B, error
.assert near_inner_jump = $83A370, error
.assert far_side = $83A373, error
.assert far_240 = $83A378, error
.assert far_384 = $83A37D, error
.assert far_640 = $83A382, error
.assert far_832 = $83A387, error
.assert far_1072 = $83A38C, error
.assert far_1216 = $83A391, error
.assert far_1472 = $83A396, error
.assert far_1648 = $83A39B, error
.assert far_1904 = $83A3A0, error
.assert far_outer = $83A3A5, error
.assert far_outer_2 = $83A3AA, error
.assert a3af = $83A3AF, error
.assert far_inner = $83A3B2, error
.assert far_inner_2 = $83A3B7, error
.assert far_open = $83A3BC, error
.assert * = $83A3BE, error                      ; the layout routine $83:A3BE

x_exit = $83A820
vy_neg_gate = $83A48C
vy_pos_gate = $83A4C1
a3be_vx_test = $83A3FF
