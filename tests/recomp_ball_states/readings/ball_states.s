; The ball-state machine's per-frame side in bank $83 (D = 0, DB = $81, the
; ball page in X = $0400): the dispatcher $83:90E6 and its handlers, the
; commentary requests of the kicked ball, the rolling handlers with their
; tail and height step, the countdown reloads, the ground velocity decay,
; the y-velocity halving, the vertical acceleration step, the stand-alone
; height step and the ball-position copy.
;
; Where the bytes are not given they are fitted between the addresses the
; descriptions name and the 8-bit decodings they state: the kicked-ball
; handler's requests ($83:9176-$83:91EB: the zone bits tested one by one,
; each branch a JSL $86:D6EB and a BRA to the zone clear $83:91EC; the
; early returns of the zone and cross tests through the RTL at $83:91A3),
; the rolling handlers' countdown tests (BMI over a JMP to the height step
; where the 8-bit MVN reads its banks as $30,$03; BPL straight to it where
; they read $10,$2B and $10,$1A), the second speed test of $83:92E7 (it
; stores 10 again on a slow y velocity), and the zero and count pieces of
; the decay $83:935C-$83:93A4 that its 8-bit branches land on.
.include "reading.inc"

; ---- Dispatcher ----------------------------------------------------------
.segment "R8390E6"
.org $8390E6
.a16
.i16
dispatch:       ldx #$0400                      ; $83:90E6
                lda a:$0030,x                   ; the ball state
                phx                             ; $83:90EC
                asl a
                tax
                lda f:$8390F9,x                 ; $83:90EF: per-frame handler
                plx                             ; $83:90F3
                sta z:$00
dispatch_jmp:   jmp ($0000)                     ; $83:90F6
.assert dispatch = $8390E6, error
.assert dispatch_jmp = $8390F6, error
.assert * = $8390F9, error                      ; the handler table

.segment "R8390E6_M1X1"
.org $8390E6
.a8
.i8
                ldx #$00
                tsb z:$BD                       ; $83:90E8
                bmi dispatch_m1_join            ; $83:90EA: offset 0
dispatch_m1_join:
.assert dispatch_m1_join = $8390EC, error

; ---- Per-frame handlers $83:9137 ... and the decay, one run of bytes --------
.segment "R839137"
.org $839137
.a16
.i16
plain_9137:     jsr .loword(accel_step)         ; $83:9137
                jsr $882A                       ; $83:913A
                rtl                             ; $83:913D
plain_913E:     jsr .loword(accel_step)         ; $83:913E
                jsr $882A
                rtl                             ; $83:9144
.assert plain_9137 = $839137, error
.assert plain_913E = $83913E, error

; The kicked ball with its commentary requests.
kicked:         jsr .loword(accel_step)         ; $83:9145
                jsr $882A                       ; $83:9148
                jsr $9ED7                       ; $83:914B
kicked_clear:   lda a:$19D0                     ; $83:914E: clearance flags
                bit #$0180
                beq kicked_marks                ; $83:9154
                ldy a:$0410                     ; $83:9156: height integer
                bpl landing_rtl                 ; $83:9159
                cpy #$FFD0                      ; $83:915B
                bcs landing_rtl                 ; $83:915E
                jsl $86D742                     ; $83:9160: good clearance
kicked_zclr:    jsl zone_clear                  ; $83:9164
; $83:9168: the clear at a landing.
landing_clear:  jsl marks_clear                 ; $83:9168
                lda a:$19D0                     ; $83:916C
                and #$FE7F
                sta a:$19D0
landing_rtl:    rtl                             ; $83:9175
kicked_marks:   lda a:$00C2                     ; $83:9176
                cmp #$0004
                beq landing_clear               ; $83:917C
                lda a:$17B4                     ; $83:917E
                bit #$07F0
                bne kicked_zone                 ; $83:9184
                bit #$000C
                beq kicked_rtl                  ; $83:9189
                ldy a:$0410                     ; $83:918B
                bpl kicked_rtl
                cpy #$FFD8                      ; $83:9190
                bcs kicked_rtl
                jsl $86D69C                     ; $83:9195: good ball / great cross
; $83:9199: the cross and zone clear.
marks_clear:    lda a:$17B4                     ; $83:9199
                and #$FE03
                sta a:$17B4
marks_rtl:      rtl                             ; $83:91A2
kicked_rtl:     rtl                             ; $83:91A3
kicked_zone:    ldy a:$0410                     ; $83:91A4
                bpl kicked_rtl
                cpy #$FFD8                      ; $83:91A9
                bcs kicked_rtl
                lda a:$17B4                     ; $83:91AE
                bit #$0400                      ; the wing mark
                beq kicked_bit4                 ; $83:91B4
                jsl $86D65B                     ; $83:91B6: down the wing
                bra zone_clear                  ; $83:91BA
kicked_bit4:    bit #$0010                      ; $83:91BC
                beq kicked_bit5
                jsl $86D6EB
                bra zone_clear
kicked_bit5:    bit #$0020                      ; $83:91C7
                beq kicked_bit6
                jsl $86D6EB
                bra zone_clear
kicked_bit6:    bit #$0040                      ; $83:91D2
                beq kicked_bit7
                jsl $86D6EB
                bra zone_clear
kicked_bit7:    bit #$0080                      ; $83:91DD
                beq kicked_other
                jsl $86D6EB
                bra zone_clear
kicked_other:   jsl $86D6EB                     ; $83:91E8: marks 8 and 9
; $83:91EC: the zone clear.
zone_clear:     lda a:$17B4                     ; $83:91EC
                and #$F80F
                sta a:$17B4
zone_rtl:       rtl                             ; $83:91F5
.assert kicked = $839145, error
.assert kicked_clear = $83914E, error
.assert kicked_zclr = $839164, error
.assert landing_clear = $839168, error
.assert landing_rtl = $839175, error
.assert kicked_marks = $839176, error
.assert marks_clear = $839199, error
.assert marks_rtl = $8391A2, error
.assert kicked_rtl = $8391A3, error
.assert kicked_bit4 = $8391BC, error
.assert kicked_other = $8391E8, error
.assert zone_clear = $8391EC, error
.assert zone_rtl = $8391F5, error

; Bounce, then roll: reload 5.
pace5:          jsr .loword(accel_step)         ; $83:91F6
                lda a:$0456                     ; $83:91F9: launch row
                beq pace5_roll                  ; $83:91FC
                jsr $882A                       ; $83:91FE
pace5_rtl:      rtl                             ; $83:9201
pace5_roll:     ldx #$0400                      ; $83:9202
                dec z:$54,x                     ; $83:9205
                bmi pace5_due                   ; $83:9207
                jmp .loword(height_step)        ; $83:9209
pace5_due:      lda #$0005                      ; $83:920C
pace_reload:    sta z:$54,x                     ; $83:920F
                inc z:$18,x                     ; $83:9211: animation period
                jmp .loword(roll_tail)          ; $83:9213
.assert pace5 = $8391F6, error
.assert pace5_rtl = $839201, error
.assert pace5_roll = $839202, error
.assert pace5_due = $83920C, error
.assert pace_reload = $83920F, error

; Hang frames, kicked ball.
hang_kicked:    dec z:$54,x                     ; $83:9216
                bpl hang_k_step                 ; $83:9218
                jsr .loword(accel_step)         ; $83:921A
hang_k_step:    jsr $882A                       ; $83:921D
                jsr $9ED7                       ; $83:9220
                rtl                             ; $83:9223
hang:           dec z:$54,x                     ; $83:9224
                bpl hang_step                   ; $83:9226
                jsr .loword(accel_step)         ; $83:9228
hang_step:      jsr $882A                       ; $83:922B
                rtl                             ; $83:922E
.assert hang_kicked = $839216, error
.assert hang_k_step = $83921D, error
.assert hang = $839224, error
.assert hang_step = $83922B, error

; Rolling, pace by the x speed.
roll_speed:     jsr .loword(accel_step)         ; $83:922F
                ldx #$0400                      ; $83:9232
                dec z:$54,x                     ; $83:9235
                bpl height_step                 ; $83:9237
                jsr .loword(speed_reload)       ; $83:9239
                inc z:$18,x                     ; $83:923C
                bra roll_tail                   ; $83:923E
; Rolling, pace by the match option.
roll_option:    jsr .loword(accel_step)         ; $83:9240
                ldx #$0400                      ; $83:9243
                dec z:$54,x                     ; $83:9246
                bpl height_step                 ; $83:9248
                jsr .loword(option_reload)      ; $83:924A
                inc z:$18,x                     ; $83:924D
roll_tail:      jsr .loword(decay)              ; $83:924F
                lda z:$28,x                     ; $83:9252
                ora z:$26,x
                ora z:$24,x
                ora z:$22,x
                bne height_step                 ; $83:925A
                stz z:$30,x                     ; $83:925C: stopped: state 0
                stz a:$1BAC
                stz a:$1B90
height_step:    clc                             ; $83:9264
                lda z:$0E,x
                adc z:$34,x
                sta z:$0E,x
                lda z:$10,x
                adc z:$36,x
                bmi height_store                ; $83:926F
                stz z:$34,x                     ; $83:9271: landed
                stz z:$36,x
height_zero:    lda #$0000                      ; $83:9275
height_store:   sta z:$10,x                     ; $83:9278
height_rtl:     rtl                             ; $83:927A
.assert roll_speed = $83922F, error
.assert roll_option = $839240, error
.assert roll_tail = $83924F, error
.assert height_step = $839264, error
.assert height_zero = $839275, error
.assert height_store = $839278, error
.assert height_rtl = $83927A, error

; Countdown reload from the pace table.
option_reload:  lda a:$1E4C                     ; $83:927B
                asl a
                tay
                lda a:$A6D7,y
                sta z:$54,x
                rts                             ; $83:9285
.assert option_reload = $83927B, error

plain_9286:     jsr .loword(accel_step)         ; $83:9286
                jsr $882A
                rtl                             ; $83:928C
.assert plain_9286 = $839286, error

; Bounce, then roll: reload 10.
pace10:         jsr .loword(accel_step)         ; $83:928D
                lda a:$0456
                beq pace10_roll                 ; $83:9293
                jsr $882A
pace10_rtl:     rtl                             ; $83:9298
pace10_roll:    ldx #$0400                      ; $83:9299
                dec z:$54,x
                bmi pace10_due                  ; $83:929E
                jmp .loword(height_step)        ; $83:92A0
pace10_due:     lda #$000A                      ; $83:92A3
                jmp .loword(pace_reload)        ; $83:92A6
.assert pace10 = $83928D, error
.assert pace10_rtl = $839298, error
.assert pace10_roll = $839299, error

; Bounce with steering, then roll: reload 5.
pace5s:         jsr .loword(accel_step)         ; $83:92A9
                lda a:$0456
                beq pace5s_roll                 ; $83:92AF
                jsr $882A
                jsr $9ED7                       ; $83:92B4
pace5s_rtl:     rtl                             ; $83:92B7
pace5s_roll:    ldx #$0400                      ; $83:92B8
                dec z:$54,x
                bmi pace5s_due                  ; $83:92BD
                jmp .loword(height_step)        ; $83:92BF
pace5s_due:     lda #$0005                      ; $83:92C2
                jmp .loword(pace_reload)        ; $83:92C5
.assert pace5s = $8392A9, error
.assert pace5s_rtl = $8392B7, error
.assert pace5s_roll = $8392B8, error

plain_92C8:     jsr .loword(accel_step)         ; $83:92C8
                jsr $882A
idle:           rtl                             ; $83:92CE
kicked_plain:   jsr .loword(accel_step)         ; $83:92CF
                jsr $882A
                jsr $9ED7
                rtl                             ; $83:92D8
swapped:        jsr $882A                       ; $83:92D9
                jsr .loword(accel_step)
                rtl                             ; $83:92DF
plain_92E0:     jsr .loword(accel_step)         ; $83:92E0
                jsr $882A
                rtl                             ; $83:92E6
.assert plain_92C8 = $8392C8, error
.assert idle = $8392CE, error
.assert kicked_plain = $8392CF, error
.assert swapped = $8392D9, error
.assert plain_92E0 = $8392E0, error

; Countdown reload from the x speed: 2 when fast, 10 when slow.
speed_reload:   lda #$0002                      ; $83:92E7
speed_m1_end:   sta z:$04                       ; $83:92EA
                ldy z:$22,x                     ; $83:92EC: x velocity
                sty z:$00
                lda z:$24,x
                bpl speed_x_test                ; $83:92F2
                jsr .loword(magnitude)          ; $83:92F4
speed_x_test:   cmp #$0003                      ; $83:92F7
                bcs speed_store                 ; $83:92FA
                lda z:$00
                cmp #$C000                      ; $83:92FE
speed_x_frac:   bcs speed_store                 ; $83:9301
                lda #$000A                      ; $83:9303
                sta z:$04
                ldy z:$26,x                     ; $83:9308: y velocity
                sty z:$00
                lda z:$28,x
                bpl speed_y_test                ; $83:930E
                jsr .loword(magnitude)          ; $83:9310
speed_y_test:   cmp #$0003                      ; $83:9313
                bcs speed_store                 ; $83:9316
                lda z:$00
                cmp #$C000
                bcs speed_store                 ; $83:931D
                lda #$000A                      ; $83:931F
                sta z:$04
speed_store:    lda z:$04                       ; $83:9324
                sta a:$0054,x
                rts                             ; $83:9329
.assert speed_reload = $8392E7, error
.assert speed_m1_end - 1 = $8392E9, error
.assert speed_x_test = $8392F7, error
.assert speed_x_frac = $839301, error
.assert speed_store = $839324, error

; Magnitude of a negative 16.16 (A integer, $00 fraction); no SEC.
magnitude:      sta z:$02                       ; $83:932A
                lda #$0000
                sbc z:$00
                sta z:$00
                lda #$0000
                sbc z:$02
                sta z:$02
                rts                             ; $83:933A
.assert magnitude = $83932A, error

; Ground velocity decay: each component to three quarters, zero below 1/16.
decay:          stz z:$06                       ; $83:933B
                lda z:$24,x
                ldy z:$22,x
                jsr .loword(decay_one)          ; $83:9341
                lda z:$00
decay_x_store:  sta z:$24,x                     ; $83:9346
                lda z:$02
                sta z:$22,x
                lda z:$28,x
                ldy z:$26,x
decay_y_call:   jsr .loword(decay_one)          ; $83:9350
                lda z:$00
                sta z:$28,x
                lda z:$02
                sta z:$26,x
                rts                             ; $83:935B
.assert decay = $83933B, error
.assert decay_x_store = $839346, error
.assert decay_y_call = $839350, error

decay_one:      sta z:$00                       ; $83:935C
                sty z:$02
                lda z:$00
                bpl decay_pos                   ; $83:9362
                jsr .loword(negate)             ; $83:9364
                lda z:$00                       ; $83:9367
                bne decay_neg_scale             ; $83:9369
                lda z:$02
decay_neg_cmp:  cmp #$1000                      ; $83:936D
                bcc decay_zero                  ; $83:9370
decay_neg_3:    cmp #$3000                      ; $83:9372
                bcs decay_neg_scale
                inc z:$06                       ; $83:9377
decay_neg_scale:
                jsr .loword(scale)              ; $83:9379
negate:         sec                             ; $83:937C
                lda #$0000
                sbc z:$02                       ; $83:9380
                sta z:$02
                lda #$0000
                sbc z:$00
                sta z:$00
                rts                             ; $83:938B
decay_pos:      lda z:$00                       ; $83:938C
                bne scale                       ; $83:938E
                lda z:$02
decay_pos_cmp:  cmp #$1000                      ; $83:9392
                bcs decay_pos_3                 ; $83:9395
decay_zero:     inc z:$06                       ; $83:9397
                stz z:$00
                stz z:$02
                rts                             ; $83:939D
decay_pos_3:    cmp #$3000                      ; $83:939E
                bcs scale
                inc z:$06                       ; $83:93A3
scale:          lsr z:$00                       ; $83:93A5
                ror z:$02
                lda z:$00
                sta z:$08
                lda z:$02
                sta z:$0A
                lsr z:$00                       ; $83:93B1
                ror z:$02
                clc
                lda z:$0A
                adc z:$02
                sta z:$02
                lda z:$08
                adc z:$00
                sta z:$00
                rts                             ; $83:93C2
.assert decay_one = $83935C, error
.assert decay_neg_cmp = $83936D, error
.assert decay_neg_3 = $839372, error
.assert decay_neg_scale = $839379, error
.assert negate = $83937C, error
.assert decay_pos = $83938C, error
.assert decay_pos_cmp = $839392, error
.assert decay_zero = $839397, error
.assert decay_pos_3 = $83939E, error
.assert scale = $8393A5, error
.assert * = $8393C3, error                      ; the bounce damping's tail

; ---- 8-bit decodings of the run above ----------------------------------------
; The kicked ball from its clearance test, and the landing clear, up to the
; $00 of CMP #$0004 at $83:917B.
.segment "R83914E_M1X1"
.org $83914E
.a8
.i8
                lda a:$19D0
                bit #$80                        ; $83:9151
                ora ($F0,x)                     ; $83:9153
                jsr $10AC                       ; $83:9155: into work RAM
                tsb z:$10                       ; $83:9158
                inc a                           ; $83:915A
                cpy #$D0                        ; $83:915B
                sbc f:$2215B0,x                 ; $83:915D
                .byte $42, $D7                  ; $83:9161: WDM
                stx z:$22                       ; $83:9163
                cpx a:$8391                     ; $83:9165
                jsl $839199                     ; $83:9168
                lda a:$19D0                     ; $83:916C
                and #$7F
                inc a:$D08D,x                   ; $83:9171
                ora a:$AD6B,y                   ; $83:9174
                rep #$00                        ; $83:9177
                cmp #$04                        ; $83:9179
kicked_m1_end:
.assert kicked_m1_end = $83917B, error

.segment "R839199_M1X1"
.org $839199
.a8
.i8
                lda a:$17B4
                and #$03                        ; $83:919C
                inc a:$B48D,x                   ; $83:919E
                ora [$6B],y                     ; $83:91A1
marks_m1_rtl:   rtl                             ; $83:91A3
.assert marks_m1_rtl = $8391A3, error

.segment "R8391EC_M1X1"
.org $8391EC
.a8
.i8
                lda a:$17B4
                and #$0F                        ; $83:91EF
                sed                             ; $83:91F1
                sta a:$17B4                     ; $83:91F2
                rtl                             ; $83:91F5

; The rolling frames of the pace handlers: LDX #$00, TSB $D6, MVN.
.segment "R839202_M1X1"
.org $839202
.a8
.i8
                ldx #$00
                tsb z:$D6                       ; $83:9204
pace5_m1_mvn:   mvn #$03, #$30                  ; $83:9206
.assert pace5_m1_mvn = $839206, error
.assert * = $839209, error

.segment "R839299_M1X1"
.org $839299
.a8
.i8
                ldx #$00
                tsb z:$D6
pace10_m1_mvn:  mvn #$03, #$30                  ; $83:929D
.assert pace10_m1_mvn = $83929D, error
.assert * = $8392A0, error

.segment "R8392B8_M1X1"
.org $8392B8
.a8
.i8
                ldx #$00
                tsb z:$D6
pace5s_m1_mvn:  mvn #$03, #$30                  ; $83:92BC
.assert pace5s_m1_mvn = $8392BC, error
.assert * = $8392BF, error

.segment "R839232_M1X1"
.org $839232
.a8
.i8
                ldx #$00
                tsb z:$D6
speed_m1_mvn:   mvn #$2B, #$10                  ; $83:9236
.assert speed_m1_mvn = $839236, error
.assert * = $839239, error

.segment "R839243_M1X1"
.org $839243
.a8
.i8
                ldx #$00
                tsb z:$D6
option_m1_mvn:  mvn #$1A, #$10                  ; $83:9247
.assert option_m1_mvn = $839247, error
.assert * = $83924A, error

; The height step's landing: LDA #$00, then the interpreter at $83:9277.
.segment "R839275_M1X1"
.org $839275
.a8
.i8
                lda #$00
height_m1_end:
.assert height_m1_end = $839277, error

.segment "R8392E7_M1X1"
.org $8392E7
.a8
.i8
                lda #$02
speed_m1_stop:
.assert speed_m1_stop = $8392E9, error

; The decay's 8-bit branches.
.segment "R83936D_M1X1"
.org $83936D
.a8
.i8
                cmp #$00
                bpl speed_x_frac                ; $83:936F
                and z:$C9                       ; $83:9371
decay_m1_neg_end:
.assert decay_m1_neg_end = $839373, error

.segment "R83937C_M1X1"
.org $83937C
.a8
.i8
                sec
                lda #$00                        ; $83:937D
negate_m1_end:
.assert negate_m1_end = $83937F, error

.segment "R839392_M1X1"
.org $839392
.a8
.i8
                cmp #$00
                bpl decay_x_store               ; $83:9394
                ora [$E6]                       ; $83:9396
                asl z:$64                       ; $83:9398
decay_m1_pos_end:
.assert decay_m1_pos_end = $83939A, error

; ---- Y-velocity halving, vertical acceleration, stand-alone height step ------
.segment "R8393F2"
.org $8393F2
.a16
.i16
halve_y:        lda z:$28,x                     ; $83:93F2
                bpl halve_y_pos
                sec
                lda #$0000
                sbc z:$26,x
                sta z:$02
                lda #$0000
                sbc z:$28,x
                sta z:$00
                lsr z:$00
                ror z:$02
                sec
                lda #$0000
                sbc z:$02
                sta z:$26,x
                lda #$0000
                sbc z:$00
                sta z:$28,x
halve_y_neg_rts:
                rts                             ; $83:9418
halve_y_pos:    lsr z:$28,x                     ; $83:9419
                ror a:$0026,x
halve_y_pos_rts:
                rts                             ; $83:941E
.assert halve_y = $8393F2, error
.assert halve_y_neg_rts = $839418, error
.assert halve_y_pos_rts = $83941E, error

accel_step:     ldx #$0400                      ; $83:941F
                lda z:$10,x                     ; $83:9422
                ora z:$0E,x
                bne accel_add                   ; $83:9426
                lda z:$36,x
                ora z:$34,x
                beq accel_rts                   ; $83:942C
accel_add:      lda z:$58,x                     ; $83:942E
                clc
                adc z:$34,x
                sta z:$34,x
                lda z:$36,x                     ; $83:9435
                adc #$0000
accel_store:    sta z:$36,x                     ; $83:943A
accel_rts:      rts                             ; $83:943C
.assert accel_step = $83941F, error
.assert accel_add = $83942E, error
.assert accel_store = $83943A, error
.assert accel_rts = $83943C, error

lone_height:    ldx #$0400                      ; $83:943D
                lda z:$30,x
                cmp #$000E                      ; $83:9442
                beq accel_rts                   ; $83:9445
                lda z:$10,x                     ; $83:9447
                ora z:$0E,x
                bne lone_move                   ; $83:944B
                lda z:$36,x
                ora z:$34,x
                beq accel_rts                   ; $83:9451
lone_move:      jsr .loword(accel_add)          ; $83:9453
                clc                             ; $83:9456
                lda z:$0E,x
                adc z:$34,x
                sta z:$0E,x
                lda z:$10,x
                adc z:$36,x
                sta z:$10,x
                bmi lone_rts                    ; $83:9463
                stz z:$10,x                     ; $83:9465: landed
                stz z:$0E,x
                stz z:$36,x
                stz z:$34,x
lone_rts:       rts                             ; $83:946D
.assert lone_height = $83943D, error
.assert lone_move = $839453, error
.assert lone_rts = $83946D, error
.assert * = $83946E, error

.segment "R83941F_M1X1"
.org $83941F
.a8
.i8
                ldx #$00
                tsb z:$B5                       ; $83:9421
                bpl accel_store                 ; $83:9423
.assert * = $839425, error

; $83:946E: only the 8-bit reading; the interpreter goes on at $83:947F.
.segment "R83946E"
.org $83946E
.a8
.i8
x946e:          phx                             ; $83:946E
                ldx a:$00A6
                lda z:$2E,x                     ; $83:9472
                asl a
                asl a
                asl a
                ldx #$00                        ; $83:9477
                tsb z:$29
                and f:$529D00,x                 ; $83:947B
x946e_end:
.assert x946e = $83946E, error
.assert x946e_end = $83947F, error

; The ball-position copy.
.segment "R839497"
.org $839497
.a16
.i16
pos_copy:       lda a:$0408                     ; $83:9497
                sta a:$1BC8
                lda a:$040C
                sta a:$1BCC
                rts                             ; $83:94A3
.assert pos_copy = $839497, error
.assert * = $8394A4, error
