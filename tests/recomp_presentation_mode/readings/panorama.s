; The panorama of the presentation mode: the scene change step $8A:D73F,
; the timed sound, reveal and wait steps $8A:D7AA, $8A:D7C0 and $8A:D7EF,
; the palette cycling start $8A:E004 and step $8A:E009, the pan reset
; $8A:E02F, the column request $8A:E051, the pan step $8A:E100 and the
; shot tail $8A:E168.
.include "reading.inc"

; $8A:D73F-$8A:D7FD: the scene change and the three timed steps.
.segment "R8AD73F"
.org $8AD73F
.a16
.i16
change:         stz a:$11E0                     ; $8A:D73F
                jsr $DE7F                       ; the four running figures
change_figure:  stz a:$11E0                     ; $8A:D745
                lda #$0600
                tcd
                jsl $84E8A0                     ; the figure's timer step
change_test:    beq change_now                  ; $8A:D750: its animation has ended
change_playing: lda #$0000                      ; $8A:D752
                tcd
                jsl $98FB34                     ; the extra objects
change_wait:    rtl                             ; $8A:D75A
change_now:     lda #$0000                      ; $8A:D75B
                tcd
                lda #$7FFE
                jsl $808A2E                     ; the fixed colour
change_maths:   stz a:$1EBE                     ; $8A:D766
                lda #$0002
                sta a:$1EDC
                lda #$0060
                sta a:$1EDE
                lda #$0047
                jsl $80BF05
change_list_1:  ldx #$9A5E                      ; $8A:D77C
                jsl $80B527
change_list_2:  ldx #$9ABD                      ; $8A:D783
                jsl $80B48B
change_list_3:  ldx #$9A65                      ; $8A:D78A
                jsl $80B527
change_reset:   jsl $8AE02F                     ; $8A:D791
change_copy:    jsl $80A2EA                     ; $8A:D795
change_script:  ldy #$8744                      ; $8A:D799
                jsl $80A31D
change_next:    lda #$000A                      ; $8A:D7A0
                sta a:$19B4
                inc a:$0072
                rtl                             ; $8A:D7A9
.assert change = $8AD73F, error
.assert change_figure = $8AD745, error
.assert change_test = $8AD750, error
.assert change_playing = $8AD752, error
.assert change_wait = $8AD75A, error
.assert change_now = $8AD75B, error
.assert change_maths = $8AD766, error
.assert change_list_1 = $8AD77C, error
.assert change_list_2 = $8AD783, error
.assert change_list_3 = $8AD78A, error
.assert change_reset = $8AD791, error
.assert change_copy = $8AD795, error
.assert change_script = $8AD799, error
.assert change_next = $8AD7A0, error

; $8A:D7AA: count out, then sound command $12 and a count of 14.
sound_step:     dec a:$19B4                     ; $8A:D7AA
                bne sound_end
sound_now:      lda #$0012                      ; $8A:D7AF
                jsl $80BF05
sound_next:     lda #$000E                      ; $8A:D7B6
                sta a:$19B4
                inc a:$0072
sound_end:      rtl                             ; $8A:D7BF
.assert sound_step = $8AD7AA, error
.assert sound_now = $8AD7AF, error
.assert sound_next = $8AD7B6, error
.assert sound_end = $8AD7BF, error

; $8A:D7C0: a metatile column in each of the last eight frames of the count,
; then the palette script, BG1 and the sprites shown, colour maths off.
reveal:         dec a:$19B4                     ; $8A:D7C0
                beq reveal_now
reveal_count:   lda a:$19B4                     ; $8A:D7C5
                cmp #$0009
                bpl reveal_end
                jsl $8AE070                     ; one column
reveal_end:     rtl                             ; $8A:D7D1
reveal_now:     ldy #$874C                      ; $8A:D7D2
                jsl $80A31D
reveal_layers:  lda #$0011                      ; $8A:D7D9
                sta a:$1EBE
                stz a:$1EDC
                stz a:$1EDE
                lda #$0020
                sta a:$19B4
                inc a:$0072
                rtl                             ; $8A:D7EE
.assert reveal = $8AD7C0, error
.assert reveal_count = $8AD7C5, error
.assert reveal_end = $8AD7D1, error
.assert reveal_now = $8AD7D2, error
.assert reveal_layers = $8AD7D9, error

; $8A:D7EF: count out, then a count of 72.
wait_step:      dec a:$19B4                     ; $8A:D7EF
                bne wait_end
wait_now:       lda #$0048                      ; $8A:D7F4
                sta a:$19B4
                inc a:$0072
wait_end:       rtl                             ; $8A:D7FD
.assert wait_step = $8AD7EF, error
.assert wait_now = $8AD7F4, error
.assert wait_end = $8AD7FD, error
.assert * = $8AD7FE, error                      ; the flash step

; The same bytes with 8-bit registers: the scene change up to its first
; 16-bit immediate on either way of the test.
.segment "R8AD73F_M1X1"
.org $8AD73F
.a8
.i8
                stz a:$11E0
                jsr $DE7F
                stz a:$11E0
                lda #$00
                asl z:$5B                       ; the immediate's high byte $06
                jsl $84E8A0
                beq change_now_8
                lda #$00
change_8_end:                                   ; $8A:D754: the immediate's high byte
.assert change_8_end = $8AD754, error
change_now_8 = $8AD75B

.segment "R8AD75B_M1X1"
.org $8AD75B
.a8
.i8
                lda #$00
change_now_8_end:                               ; $8A:D75D
.assert change_now_8_end = $8AD75D, error

.segment "R8AD7AA_M1X1"
.org $8AD7AA
.a8
.i8
                dec a:$19B4
                bne $8AD7BF
                lda #$12
sound_8_end:                                    ; $8A:D7B1
.assert sound_8_end = $8AD7B1, error

.segment "R8AD7C0_M1X1"
.org $8AD7C0
.a8
.i8
                dec a:$19B4
                beq $8AD7D2
                lda a:$19B4
                cmp #$09
reveal_8_end:                                   ; $8A:D7CA
.assert reveal_8_end = $8AD7CA, error

; LDY #$874C and the call read as other instructions with 8-bit registers.
.segment "R8AD7D2_M1X1"
.org $8AD7D2
.a8
.i8
                ldy #$4C
                sta [$22]
                ora a:$80A3,x
                lda #$11
reveal_now_8_end:                               ; $8A:D7DB
.assert reveal_now_8_end = $8AD7DB, error

.segment "R8AD7EF_M1X1"
.org $8AD7EF
.a8
.i8
                dec a:$19B4
                bne $8AD7FD
                lda #$48
wait_8_end:                                     ; $8A:D7F6
.assert wait_8_end = $8AD7F6, error

; $8A:E004-$8A:E06F: the palette cycling start and step, the pan reset and
; the column request.
.segment "R8AE004"
.org $8AE004
.a16
.i16
cycle_start:    lda #$0000                      ; $8A:E004
                bra cycle_store
cycle_step:     dec a:$19AC                     ; $8A:E009
                beq cycle_next
cycle_wait:     rts                             ; $8A:E00E
cycle_next:     lda a:$19AA                     ; $8A:E00F
                inc a
                cmp #$0006
                bmi cycle_store
cycle_wrap:     lda #$0000                      ; $8A:E018
cycle_store:    sta a:$19AA                     ; $8A:E01B
                asl a
                tay
                lda a:$E1EC,y                   ; the cycle's script
                tay
cycle_call:     jsl $80A31D                     ; $8A:E024
cycle_count:    lda #$0010                      ; $8A:E028
                sta a:$19AC
cycle_end:      rts                             ; $8A:E02E
.assert cycle_start = $8AE004, error
.assert cycle_step = $8AE009, error
.assert cycle_wait = $8AE00E, error
.assert cycle_next = $8AE00F, error
.assert cycle_wrap = $8AE018, error
.assert cycle_store = $8AE01B, error
.assert cycle_call = $8AE024, error
.assert cycle_count = $8AE028, error
.assert cycle_end = $8AE02E, error

; $8A:E02F: the pan, BG1's vertical work words, the cursor and the column
; destination reset.
pan_reset:      stz a:$13A2                     ; $8A:E02F
                stz a:$13A4
                stz a:$13B4
                stz a:$13B2
pan_speed:      lda #$8000                      ; $8A:E03B
                sta a:$13A6
                stz a:$13A8
                lda #$D000
                sta a:$19AE
                lda #$0000
                sta a:$19B2
                rtl                             ; $8A:E050
.assert pan_reset = $8AE02F, error
.assert pan_speed = $8AE03B, error
.assert pan_speed + 2 = $8AE03D, error          ; the 8-bit reading's BRA

; $8A:E051: the column of the map's other half, 32 tile columns to the
; right of the picture's left edge.
column:         lda a:$13A4                     ; $8A:E051
                lsr a
                lsr a
                lsr a
                and #$003F
column_half:    cmp #$0020                      ; $8A:E05A
                bmi column_right
                clc
                adc #$FFE0
                bra column_store
column_right:   clc                             ; $8A:E065
                adc #$0400
column_store:   sta a:$19B2                     ; $8A:E069
column_draw:    jsr $E081                       ; $8A:E06C
column_end:     rtl                             ; $8A:E06F
.assert column = $8AE051, error
.assert column_half = $8AE05A, error
.assert column_right = $8AE065, error
.assert column_store = $8AE069, error
.assert column_draw = $8AE06C, error
.assert column_end = $8AE06F, error
.assert * = $8AE070, error                      ; the metatile column drawing

.segment "R8AE009_M1X1"
.org $8AE009
.a8
.i8
                dec a:$19AC
                beq $8AE00F
                rts
                lda a:$19AA
                inc a
                cmp #$06
cycle_8_end:                                    ; $8A:E015
.assert cycle_8_end = $8AE015, error

; With 8-bit registers LDA #$8000 reads as LDA #$00 and BRA $DFCC.
.segment "R8AE02F_M1X1"
.org $8AE02F
.a8
.i8
                stz a:$13A2
                stz a:$13A4
                stz a:$13B4
                stz a:$13B2
                lda #$00
pan_reset_bra:  bra $8ADFCC                     ; $8A:E03D: the bytes $80 $8D
.assert pan_reset_bra = $8AE03D, error

.segment "R8AE051_M1X1"
.org $8AE051
.a8
.i8
                lda a:$13A4
                lsr a
                lsr a
                lsr a
                and #$3F
column_8_end:                                   ; $8A:E059
.assert column_8_end = $8AE059, error

; $8A:E100: the pan step; a column request whenever the position is a
; multiple of 32 pixels with no fraction.
.segment "R8AE100"
.org $8AE100
.a16
.i16
pan_step:       clc                             ; $8A:E100
                lda a:$13A2
                adc a:$13A6
                sta a:$13A2
                lda a:$13A4
                adc a:$13A8
                sta a:$13A4
pan_scroll:     sta a:$13A0                     ; $8A:E113
pan_test:       lda a:$13A2                     ; $8A:E116
                bne pan_end
pan_column:     lda a:$13A4                     ; $8A:E11B
                and #$001F
                bne pan_end
pan_request:    jsl $8AE051                     ; $8A:E123
pan_end:        rts                             ; $8A:E127
.assert pan_step = $8AE100, error
.assert pan_scroll = $8AE113, error
.assert pan_test = $8AE116, error
.assert pan_column = $8AE11B, error
.assert pan_request = $8AE123, error
.assert pan_end = $8AE127, error
.assert * = $8AE128, error                      ; the screen clearing

.segment "R8AE100_M1X1"
.org $8AE100
.a8
.i8
                clc
                lda a:$13A2
                adc a:$13A6
                sta a:$13A2
                lda a:$13A4
                adc a:$13A8
                sta a:$13A4
                sta a:$13A0
                lda a:$13A2
                bne $8AE127
                lda a:$13A4
                and #$1F
pan_8_end:                                      ; $8A:E120
.assert pan_8_end = $8AE120, error

; $8A:E168: the shot tail: camera path, palette cycling, pan.
.segment "R8AE168"
.org $8AE168
.a16
.i16
shot_tail:      jsl $8CAFE8                     ; $8A:E168
tail_cycle:     jsr .loword(cycle_step)         ; $8A:E16C
tail_pan:       jsr .loword(pan_step)           ; $8A:E16F
tail_end:       rts                             ; $8A:E172
.assert shot_tail = $8AE168, error
.assert tail_cycle = $8AE16C, error
.assert tail_pan = $8AE16F, error
.assert tail_end = $8AE172, error
.assert * = $8AE173, error                      ; the fade step's music set-up
