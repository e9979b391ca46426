; The pieces of stadium-layout code that the layout routines share: the
; x-rebound exit, the y-rebound exit with its silent entry and its return,
; the no-rebound returns, the two vy gates, the absolute velocities, the x
; rebound and the two direction mirrors, and the blocks of the layout
; routine $83:A3BE that the layout routine $83:A299 goes on in (its high-x
; end's vx test and its y-band stage, with the no-rebound return $A449 and
; the vy < 0 gate $A48C among them). All run with 16-bit registers, D = 0
; and the ball read through the data bank.
;
; The block at $83:A476 is fitted: its test is said to go on at $83:A47B
; with an x of at least 1200; it reads as CPY #$04B0 with a branch to
; $83:A449 below it, which never holds.
.include "reading.inc"

; ---- $83:A3BE's high-x end vx test ---------------------------------------------
.segment "R83A3FF"
.org $83A3FF
.a16
.i16
a3be_vx_test:   lda a:$0424                     ; $83:A3FF: vx
                bpl a3be_y_bands
a3be_vx_exit:   jmp .loword(x_exit)             ; $83:A404
.assert a3be_vx_test = $83A3FF, error
.assert a3be_vx_exit = $83A404, error
.assert * = $83A407, error

; ---- $83:A3BE's y-band stage -------------------------------------------------------
.segment "R83A43F"
.org $83A43F
.a16
.i16
a3be_y_bands:   lda a:$0410                     ; $83:A43F: height
                bpl a3be_low_side
                cmp #$FFE0                      ; $83:A444
                bcs a3be_low_side
no_hit:         clc                             ; $83:A449
                rts
a3be_low_side:  lda a:$042C                     ; $83:A44B: pitch y
                bpl a3be_high_side
                ldy a:$042A                     ; $83:A450: pitch x
                cpy #$02B0
                bcc a3be_outer
a3be_mid:       cpy #$04B0                      ; $83:A458
                bcc a3be_deep
a3be_outer:     cmp #$FFD8                      ; $83:A45D
                bcs no_hit
a3be_outer_2:   cmp #$FFC8                      ; $83:A462
                bcc no_hit
a3be_outer_x:   ldy a:$042A                     ; $83:A467
                bmi no_hit
a3be_x_96:      cpy #$0060                      ; $83:A46C
                bcc no_hit
a3be_x_688:     cpy #$02B0                      ; $83:A471
                bcc vy_neg_gate
a3be_x_1200:    cpy #$04B0                      ; $83:A476 (fitted)
                bcc no_hit
a3be_x_1960:    cpy #$07A8                      ; $83:A47B
                bcc vy_neg_gate
a3be_none:      bra no_hit                      ; $83:A480
a3be_deep:      cmp #$FFB0                      ; $83:A482
                bcs no_hit
a3be_deep_2:    cmp #$FFA0                      ; $83:A487
                bcc no_hit
vy_neg_gate:    ldy a:$0428                     ; $83:A48C: vy
                bpl no_hit
vy_neg_jump:    jmp .loword(y_exit)             ; $83:A491
a3be_high_side: cmp #$0258                      ; $83:A494
                bcc no_hit
a3be_high_2:    cmp #$0270                      ; $83:A499
                bcs no_hit
a3be_high_x:    ldy a:$042A                     ; $83:A49E
                bmi no_hit
a3be_high_560:  cmp #$0230                      ; $83:A4A3
                bcc vy_pos_gate
a3be_high_736:  cmp #$02E0                      ; $83:A4A8
                bcc no_hit
a3be_beyond:                                    ; $83:A4AD: never reached
.assert a3be_y_bands = $83A43F, error
.assert no_hit = $83A449, error
.assert a3be_low_side = $83A44B, error
.assert a3be_mid = $83A458, error
.assert a3be_outer = $83A45D, error
.assert a3be_outer_2 = $83A462, error
.assert a3be_outer_x = $83A467, error
.assert a3be_x_96 = $83A46C, error
.assert a3be_x_688 = $83A471, error
.assert a3be_x_1200 = $83A476, error
.assert a3be_x_1960 = $83A47B, error
.assert a3be_none = $83A480, error
.assert a3be_deep = $83A482, error
.assert a3be_deep_2 = $83A487, error
.assert vy_neg_gate = $83A48C, error
.assert vy_neg_jump = $83A491, error
.assert a3be_high_side = $83A494, error
.assert a3be_high_2 = $83A499, error
.assert a3be_high_x = $83A49E, error
.assert a3be_high_560 = $83A4A3, error
.assert a3be_high_736 = $83A4A8, error
.assert a3be_beyond = $83A4AD, error

; ---- The vy >= 0 gate -------------------------------------------------------------------
.segment "R83A4C1"
.org $83A4C1
.a16
.i16
vy_pos_gate:    ldy a:$0428                     ; $83:A4C1: vy
                bmi no_hit
vy_pos_jump:    jmp .loword(y_exit)             ; $83:A4C6
.assert vy_pos_gate = $83A4C1, error
.assert vy_pos_jump = $83A4C6, error
.assert * = $83A4C9, error                      ; the layout routine $83:A4C9

; ---- The x-rebound exit ----------------------------------------------------------------
.segment "R83A820"
.org $83A820
.a16
.i16
x_exit:         jsr .loword(x_rebound)          ; $83:A820
x_exit_rts:     rts                             ; $83:A823
.assert x_exit = $83A820, error
.assert x_exit_rts = $83A823, error
.assert * = $83A824, error

; ---- The y-rebound exit ----------------------------------------------------------------
.segment "R83A84A"
.org $83A84A
.a16
.i16
; The sound test: x and x + y both in 0-255.
y_exit:         clc                             ; $83:A84A
                lda a:$0408
                adc a:$040C
                ora a:$0408
                bit #$FF00
                bne y_silent
y_latch:        lda a:$17C8                     ; $83:A859: the rebound-sound latch
                bne y_silent
y_sound_pick:   inc a:$17C8                     ; $83:A85E
                ldy #$0023                      ; sound 35
                jsr .loword(abs_vy)             ; $83:A863
y_speed:        cmp #$0003                      ; $83:A867
                bcc y_sound
y_fast:         ldy #$0024                      ; $83:A86C: sound 36
y_sound:        tya                             ; $83:A86F
                jsl $80BF05                     ; $83:A870: queue the sound
y_silent:       jsr $8A65                       ; $83:A874: the position back
y_velocity:     jsr $9073                       ; $83:A877: vy reversed, quartered
y_mirror:       jsr .loword(mirror_x_axis)      ; $83:A87A
rebound_return: sec                             ; $83:A87D
                rts                             ; $83:A87E
.assert y_exit = $83A84A, error
.assert y_latch = $83A859, error
.assert y_sound_pick = $83A85E, error
.assert y_speed = $83A867, error
.assert y_fast = $83A86C, error
.assert y_sound = $83A86F, error
.assert y_silent = $83A874, error
.assert y_velocity = $83A877, error
.assert y_mirror = $83A87A, error
.assert rebound_return = $83A87D, error
.assert * = $83A87F, error

; ---- The no-rebound return $A8BE, the absolute velocities, the x rebound
; and the direction mirrors ------------------------------------------------------------------
.segment "R83A8BE"
.org $83A8BE
.a16
.i16
no_hit_a8be:    clc                             ; $83:A8BE
                rts
abs_vx:         lda a:$0424                     ; $83:A8C0
                bpl abs_vx_rts
abs_vx_neg:     eor #$FFFF                      ; $83:A8C5
                inc a
abs_vx_rts:     rts                             ; $83:A8C9
abs_vy:         lda a:$0428                     ; $83:A8CA
                bpl abs_vy_rts
abs_vy_neg:     eor #$FFFF                      ; $83:A8CF
                inc a
abs_vy_rts:     rts                             ; $83:A8D3
x_rebound:      clc                             ; $83:A8D4: the sound test
                lda a:$0408
                adc a:$040C
                ora a:$0408
                bit #$FF00
                bne x_restore
x_sound_pick:   ldy #$0023                      ; $83:A8E3: sound 35
                jsr .loword(abs_vx)
x_speed:        cmp #$0003                      ; $83:A8E9
                bcc x_sound
x_fast:         ldy #$0024                      ; $83:A8EE: sound 36
x_sound:        tya                             ; $83:A8F1
                jsl $80BF05                     ; queue the sound
x_restore:      jsr $8A65                       ; $83:A8F6: the position back
x_velocity:     jsr $90B3                       ; $83:A8F9: vx reversed, halved
x_mirror:       jsr .loword(mirror_y_axis)      ; $83:A8FC
x_rebound_rts:  rts                             ; $83:A8FF
mirror_y_axis:  sec                             ; $83:A900: k := 32 - k
mirror_y_sbc:   lda #$0020
                sbc a:$0452
                and #$003F
                sta a:$0452
                rts
mirror_x_axis:  sec                             ; $83:A90E: k := 64 - k
                lda #$0000
                sbc a:$0452
                and #$003F
                sta a:$0452
                rts
.assert no_hit_a8be = $83A8BE, error
.assert abs_vx = $83A8C0, error
.assert abs_vx_neg = $83A8C5, error
.assert abs_vx_rts = $83A8C9, error
.assert abs_vy = $83A8CA, error
.assert abs_vy_neg = $83A8CF, error
.assert abs_vy_rts = $83A8D3, error
.assert x_rebound = $83A8D4, error
.assert x_sound_pick = $83A8E3, error
.assert x_speed = $83A8E9, error
.assert x_fast = $83A8EE, error
.assert x_sound = $83A8F1, error
.assert x_restore = $83A8F6, error
.assert x_velocity = $83A8F9, error
.assert x_mirror = $83A8FC, error
.assert x_rebound_rts = $83A8FF, error
.assert mirror_y_axis = $83A900, error
.assert mirror_x_axis = $83A90E, error
.assert * = $83A91C, error                      ; the high-ball sprite bits $83:A91C

; The mirror across the y axis with 8-bit registers: SEC and LDA #$20, then
; the interpreter goes on at the high byte of the 16-bit immediate.
.segment "R83A900_M1X1"
.org $83A900
.a8
.i8
                sec
                lda #$20
mirror_y_m1_end:                                ; $83:A903
.assert mirror_y_m1_end = $83A903, error
