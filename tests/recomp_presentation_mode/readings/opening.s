; The opening scene of the presentation mode: the load step $8A:D579, the
; fade-in step $8A:D605, the animated scene step $8A:D628, the drift-record
; set-up $8A:DF37 and the drift step $8A:DF5A with the tile-cycling tail
; $8A:DF7D that both run.
.include "reading.inc"

; $8A:D579: three resource lists, both teams, five figures started on one
; animation and placed from $81:E262 with their timers and steps out of
; phase, the BG2 scroll step, two palette scripts; $19B4 := 3, submode + 1.
.segment "R8AD579"
.org $8AD579
.a16
.i16
load:           ldx #$9A1A                      ; $8A:D579
                jsl $80B527
load_2:         ldx #$8C36                      ; $8A:D580
                jsl $80B527
load_3:         ldx #$8922                      ; $8A:D587
                jsl $80B527
load_teams:     jsl $8ADD5E                     ; $8A:D58E
load_limit:     lda #$0005                      ; $8A:D592
                sta a:$11E2
                lda #$0005
                sta z:$10
                lda #$0600
                sta z:$12
load_loop:      lda z:$12                       ; $8A:D5A2: the page
                tcd
                stz z:$2E
                lda #$CFAF
                ldy #$CF9F
                jsl $84E890
load_place:     lda #$0000                      ; $8A:D5B1
                tcd
                ldx z:$12
                lda z:$10
                dec a
                asl a
                tay
                lda a:$E262,y                   ; the pair's x
                and #$00FF
                sta z:$08,x
                lda a:$E263,y                   ; its y
                and #$00FF
                sta z:$0C,x
                sta z:$12,x
                lda z:$10
                and #$0007
                sta z:$16,x                     ; the frame timer
                and #$0002
                sta z:$1A,x                     ; the step index
                clc
                lda z:$12
                adc #$0100
                sta z:$12
                dec a:$0010
                bne load_loop
load_scroll:    lda #$FFFF                      ; $8A:D5E7
                sta a:$13C8
                ldy #$86AF
                jsl $80A31D
load_script_2:  ldy #$86A4                      ; $8A:D5F4
                jsl $80A31D
load_count:     lda #$0003                      ; $8A:D5FB
                sta a:$19B4
                inc a:$0072
load_end:       rtl                             ; $8A:D604
.assert load = $8AD579, error
.assert load_2 = $8AD580, error
.assert load_3 = $8AD587, error
.assert load_teams = $8AD58E, error
.assert load_limit = $8AD592, error
.assert load_loop = $8AD5A2, error
.assert load_place = $8AD5B1, error
.assert load_place + 2 = $8AD5B3, error         ; where LDA #$0000 ends at 8 bits
.assert load_scroll = $8AD5E7, error
.assert load_script_2 = $8AD5F4, error
.assert load_count = $8AD5FB, error
.assert load_end = $8AD604, error

; $8A:D605: wait out $19B4; then the fade-in, the drift records, sound
; command 9; $19B4 := 112, submode + 1.
fade_in:        dec a:$19B4                     ; $8A:D605
                bne fade_in_end
fade_in_go:     jsl $80A2A3                     ; $8A:D60A
fade_in_drift:  lda #$0600                      ; $8A:D60E
                sta a:$19A0
                jsr .loword(drift_set_up)
fade_in_sound:  lda #$0009                      ; $8A:D617
                jsl $80BF05
fade_in_next:   lda #$0070                      ; $8A:D61E
                sta a:$19B4
                inc a:$0072
fade_in_end:    rtl                             ; $8A:D627
.assert fade_in = $8AD605, error
.assert fade_in_go = $8AD60A, error
.assert fade_in_drift = $8AD60E, error
.assert fade_in_drift + 6 = $8AD614, error      ; JSR $DF37
.assert fade_in_sound = $8AD617, error
.assert fade_in_sound + 2 = $8AD619, error      ; where LDA #$0009 ends at 8 bits
.assert fade_in_next = $8AD61E, error
.assert fade_in_end = $8AD627, error

; $8A:D628: every frame the upload count cleared, the five figures'
; animations stepped, the extra objects refreshed, BG2 scrolled and the
; drift records moved; when $19B4 goes negative the fade-out, $19B4 := 32,
; submode + 1.
scene:          stz a:$11E0                     ; $8A:D628
                lda #$0005
                sta z:$10
                lda #$0600
                sta z:$12
scene_loop:     lda z:$12                       ; $8A:D635
                tcd
                jsl $84E894
scene_next:     lda #$0000                      ; $8A:D63C
                sta z:$2E
                tcd
                clc
                lda z:$12
                adc #$0100
                sta z:$12
                dec z:$10
                bne scene_loop
scene_objects:  jsl $98FB34                     ; $8A:D64E
scene_scroll:   sec                             ; $8A:D652
                lda a:$13C0
                sbc a:$13C8
                sta a:$13C0
                jsr .loword(drift)
scene_count:    dec a:$19B4                     ; $8A:D65F
                bpl scene_end
scene_out:      jsl $80A294                     ; $8A:D664
                lda #$0020
                sta a:$19B4
                inc a:$0072
scene_end:      rtl                             ; $8A:D671
.assert scene = $8AD628, error
.assert scene + 5 = $8AD62D, error              ; where LDA #$0005 ends at 8 bits
.assert scene_loop = $8AD635, error
.assert scene_next = $8AD63C, error
.assert scene_objects = $8AD64E, error
.assert scene_scroll = $8AD652, error
.assert scene_count = $8AD65F, error
.assert scene_out = $8AD664, error
.assert scene_end = $8AD671, error
.assert * = $8AD672, error                      ; the line-up scene's set-up

; $8A:DF37: the drift records' set-up, then the tail.
.segment "R8ADF37"
.org $8ADF37
.a16
.i16
drift_set_up:   stz a:$19A2                     ; $8A:DF37
                stz a:$19A4
                stz a:$19A8
                lda #$0080
                sta a:$1608
                sta a:$1708
                stz a:$160C
                stz a:$170C
                lda #$0600
                sta a:$1602
                sta a:$1702
                bra drift_tiles
; $8A:DF5A: the first record's y grows by half a pixel, wrapping from
; $0180 to $FF80, the second takes its integer; every 17th frame the tail.
drift:          ldx #$1600                      ; $8A:DF5A
                clc
                lda z:$0A,x
                adc #$8000
                sta z:$0A,x
                lda z:$0C,x
                adc #$0000
                cmp #$0180
                bmi drift_y
drift_wrap:     lda #$FF80                      ; $8A:DF6F
drift_y:        sta z:$0C,x                     ; $8A:DF72
                sta a:$170C
                dec a:$19A6
                bmi drift_tiles
drift_end:      rts                             ; $8A:DF7C
; $8A:DF7D: the records' next frame words, the two tiles queued for
; $6D30 and $6D40, the three indices advanced, the next run in 16 frames.
drift_tiles:    lda a:$19A8                     ; $8A:DF7D
                asl a
                tay
                lda a:$E1F8,y
                sta a:$1600
                lda a:$E1FE,y
                sta a:$1700
                lda a:$19A8
                inc a
                cmp #$0003
                bmi tiles_frame
                lda #$0000
tiles_frame:    sta a:$19A8                     ; $8A:DF9A
                lda #$0010
                sta a:$19A6
                lda a:$19A2                     ; $8A:DFA3
                sta z:$00
                asl a
                clc
                adc z:$00
                tax
                lda f:$81E206,x                 ; the source bank
                and #$00FF
                sta z:$00
                lda f:$81E204,x
                ldx #$0020
                ldy #$6D30
                jsl $808E37
tiles_first:    lda a:$19A2                     ; $8A:DFC4
                inc a
                cmp #$0006
                bcc tiles_first_set
                lda #$0000
tiles_first_set: sta a:$19A2                    ; $8A:DFD0
                lda a:$19A4
                sta z:$00
                asl a
                clc
                adc z:$00
                tax
                lda f:$81E218,x
                and #$00FF
                sta z:$00
                lda f:$81E216,x
                ldx #$0020
                ldy #$6D40
                jsl $808E37
tiles_second:   lda a:$19A4                     ; $8A:DFF4
                inc a
                cmp #$0004
                bcc tiles_second_set
                lda #$0000
tiles_second_set: sta a:$19A4                   ; $8A:E000
tiles_end:      rts                             ; $8A:E003
.assert drift_set_up = $8ADF37, error
.assert drift_set_up + 11 = $8ADF42, error      ; where LDA #$0080 ends at 8 bits
.assert drift = $8ADF5A, error
.assert drift_wrap = $8ADF6F, error
.assert drift_y = $8ADF72, error
.assert drift_end = $8ADF7C, error
.assert drift_tiles = $8ADF7D, error
.assert tiles_frame = $8ADF9A, error
.assert tiles_first = $8ADFC4, error
.assert tiles_first_set = $8ADFD0, error
.assert tiles_second = $8ADFF4, error
.assert tiles_second_set = $8AE000, error
.assert tiles_end = $8AE003, error
.assert * = $8AE004, error                      ; the shot tail's entries

; The load step with 8-bit index registers: LDX #$1A, the list address's
; high byte $9A as TXS (S := $001A), the first load, then the other two
; loads' bytes as other instructions up to the bank byte $80 of the third,
; read as BRA over the team set-up and the figures' start to LDA #$00.
.segment "R8AD579_M1X1"
.org $8AD579
.a8
.i8
                ldx #$1A
                txs
                jsl $80B527
                ldx #$36                        ; $8A:D580
                sty a:$2722
                lda z:$80,x
                ldx #$22
                bit #$22
                and [$B5]
                bra load8_place
.assert * = $8AD58F, error

.segment "R8AD5B1_M1X1"
.org $8AD5B1
.a8
.i8
load8_place:    lda #$00                        ; $8A:D5B1
.assert load8_place = $8AD5B1, error
.assert * = $8AD5B3, error                      ; the interpreter goes on

; The fade-in step with 8-bit registers after the fade-in's call: LDA #$00,
; the store's bytes as ASL $8D and LDY #$19, the near call, LDA #$09.
.segment "R8AD60E_M1X1"
.org $8AD60E
.a8
.i8
                lda #$00
                asl z:$8D
                ldy #$19
                jsr .loword(drift_set_up)       ; $8A:D614
                lda #$09
.assert * = $8AD619, error                      ; the interpreter goes on

; The animated scene step and the drift set-up at 8 bits, as far as they run.
.segment "R8AD628_M1X1"
.org $8AD628
.a8
.i8
                stz a:$11E0
                lda #$05
.assert * = $8AD62D, error

.segment "R8ADF37_M1X1"
.org $8ADF37
.a8
.i8
                stz a:$19A2
                stz a:$19A4
                stz a:$19A8
                lda #$80
.assert * = $8ADF42, error
