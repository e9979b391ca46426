; The presentation mode's closing shots: the middle and closing shot steps,
; the timed fade and sound steps and the camera path steps, with the entry
; that the step table lists inside the palette cycling step.
.include "reading.inc"

; Routines of the mode that these steps call.
shot_tail     = $8AE168                         ; camera path, palette cycling, pan
home_refresh  = $8ADCF7                         ; A home pages follow the pan
away_refresh  = $8ADCF0                         ; A away pages follow the pan
home_place    = $8ADD28                         ; a home group from the list in A
away_place    = $8ADD21                         ; an away group from the list in A
lineup_place  = $8AD69C                         ; the home line-up from its table
six_set_up    = $8ADD75                         ; six home pages get their sprites
five_set_up   = $8ADE13                         ; the other five get theirs
six_shift     = $8ADEA4                         ; six home pages 192 pixels right
five_shift    = $8ADEB4                         ; the other five, page $0600 to $0140
timer_pass    = $8ADE7F                         ; animation timers of four pages
palette_cycle = $8AE009                         ; the palette cycling step

; $8A:D9F7-$8A:DB80: the middle shot steps. Each runs the shot tail, keeps
; its home and away pages with the pan, waits for its pan position and
; then acts once and moves the submode on.
.segment "R8AD9F7"
.org $8AD9F7
.a16
.i16
; $8A:D9F7: the first home group.
shot_d9f7:      jsr .loword(shot_tail)          ; $8A:D9F7
shot_d9f7_home: lda #$0003
                jsr .loword(home_refresh)
                lda #$0002
                jsr .loword(away_refresh)
shot_d9f7_test: lda a:$13A4
                cmp #$05C0
                bmi shot_d9f7_end
                lda #$E2C8
                jsr .loword(home_place)
                inc a:$0072
shot_d9f7_end:  rtl

; $8A:DA18: a palette script.
shot_da18:      jsr .loword(shot_tail)          ; $8A:DA18
shot_da18_home: lda #$0005
                jsr .loword(home_refresh)
                lda #$0002
                jsr .loword(away_refresh)
shot_da18_test: lda a:$13A4
                cmp #$0650
                bmi shot_da18_end
                ldy #$86EC
                jsl $80A31D
                inc a:$0072
shot_da18_end:  rtl

; $8A:DA3A: an away group.
shot_da3a:      jsr .loword(shot_tail)          ; $8A:DA3A
shot_da3a_home: lda #$0005
                jsr .loword(home_refresh)
                lda #$0002
                jsr .loword(away_refresh)
shot_da3a_test: lda a:$13A4
                cmp #$06C0
                bmi shot_da3a_end
                lda #$E2DE
                jsr .loword(away_place)
                inc a:$0072
shot_da3a_end:  rtl

; $8A:DA5B: a resource list, then a palette script.
shot_da5b:      jsr .loword(shot_tail)          ; $8A:DA5B
shot_da5b_home: lda #$0005
                jsr .loword(home_refresh)
                lda #$0003
                jsr .loword(away_refresh)
shot_da5b_test: lda a:$13A4
                cmp #$0750
                bmi shot_da5b_end
                ldx #$9A9E
                jsl $80B527
                ldy #$86F7
                jsl $80A31D
                inc a:$0072
shot_da5b_end:  rtl

; $8A:DA84: a home group.
shot_da84:      jsr .loword(shot_tail)          ; $8A:DA84
shot_da84_home: lda #$0005
                jsr .loword(home_refresh)
                lda #$0003
                jsr .loword(away_refresh)
shot_da84_test: lda a:$13A4
                cmp #$07C0
                bmi shot_da84_end
                lda #$E2EC
                jsr .loword(home_place)
                inc a:$0072
shot_da84_end:  rtl

; $8A:DAA5: a resource list, then a palette script.
shot_daa5:      jsr .loword(shot_tail)          ; $8A:DAA5
shot_daa5_home: lda #$0003
                jsr .loword(home_refresh)
                lda #$0003
                jsr .loword(away_refresh)
shot_daa5_test: lda a:$13A4
                cmp #$0850
                bmi shot_daa5_end
                ldx #$9AB0
                jsl $80B527
                ldy #$86FE
                jsl $80A31D
                inc a:$0072
shot_daa5_end:  rtl

; $8A:DACE: an away group.
shot_dace:      jsr .loword(shot_tail)          ; $8A:DACE
shot_dace_home: lda #$0003
                jsr .loword(home_refresh)
                lda #$0003
                jsr .loword(away_refresh)
shot_dace_test: lda a:$13A4
                cmp #$08C0
                bmi shot_dace_end
                lda #$E2FA
                jsr .loword(away_place)
                inc a:$0072
shot_dace_end:  rtl

; $8A:DAEF: no wait, no action: one frame.
shot_daef:      jsr .loword(shot_tail)          ; $8A:DAEF
shot_daef_home: lda #$0003
                jsr .loword(home_refresh)
                lda #$0002
                jsr .loword(away_refresh)
                inc a:$0072
shot_daef_end:  rtl

; $8A:DB02: the last home group.
shot_db02:      jsr .loword(shot_tail)          ; $8A:DB02
shot_db02_home: lda #$0003
                jsr .loword(home_refresh)
                lda #$0002
                jsr .loword(away_refresh)
shot_db02_test: lda a:$13A4
                cmp #$09C0
                bmi shot_db02_end
                lda #$E304
                jsr .loword(home_place)
                inc a:$0072
shot_db02_end:  rtl

; $8A:DB23: a palette script.
shot_db23:      jsr .loword(shot_tail)          ; $8A:DB23
shot_db23_home: lda #$0002
                jsr .loword(home_refresh)
                lda #$0002
                jsr .loword(away_refresh)
shot_db23_test: lda a:$13A4
                cmp #$0A50
                bmi shot_db23_end
                ldy #$8705
                jsl $80A31D
                inc a:$0072
shot_db23_end:  rtl

; $8A:DB45: the last away group.
shot_db45:      jsr .loword(shot_tail)          ; $8A:DB45
shot_db45_home: lda #$0002
                jsr .loword(home_refresh)
                lda #$0002
                jsr .loword(away_refresh)
shot_db45_test: lda a:$13A4
                cmp #$0AC0
                bmi shot_db45_end
                lda #$E30E
                jsr .loword(away_place)
                inc a:$0072
shot_db45_end:  rtl

; $8A:DB66: a wait alone.
shot_db66:      jsr .loword(shot_tail)          ; $8A:DB66
shot_db66_home: lda #$0002
                jsr .loword(home_refresh)
                lda #$0001
                jsr .loword(away_refresh)
shot_db66_test: lda a:$13A4
                cmp #$0B50
                bmi shot_db66_end
                inc a:$0072
shot_db66_end:  rtl

; $8A:DB81-$8A:DBF7: the closing shot steps.
; $8A:DB81: at $0C40 the home line-up is placed again and the extra-object
; frames are forgotten, so their tiles are queued again.
.a16
.i16
shot_db81:      jsr .loword(shot_tail)          ; $8A:DB81
shot_db81_home: lda #$0002
                jsr .loword(home_refresh)
                lda #$0001
                jsr .loword(away_refresh)
shot_db81_test: lda a:$13A4                     ; $8A:DB90
                cmp #$0C40
                bmi shot_db81_end
                jsr .loword(lineup_place)       ; $8A:DB98
                stz a:$0AB4                     ; $8A:DB9B
                stz a:$0AE4
                stz a:$0BB4
                lda #$0002                      ; $8A:DBA4
                sta a:$19B4
                inc a:$0072                     ; $8A:DBAA
shot_db81_end:  rtl                             ; $8A:DBAD

; $8A:DBAE: the line-up gets its sprites over two frames and stands 192
; pixels further right: six pages while the count runs, five on its end.
shot_dbae:      jsr .loword(shot_tail)          ; $8A:DBAE
shot_dbae_away: lda #$0001
                jsr .loword(away_refresh)
                dec a:$19B4                     ; $8A:DBB7
                bne shot_dbae_six
                jsr .loword(five_set_up)        ; $8A:DBBC
                jsr .loword(five_shift)         ; $8A:DBBF
                stz a:$11E0                     ; $8A:DBC2
                jsr .loword(timer_pass)
                inc a:$0072                     ; $8A:DBC8
                rtl                             ; $8A:DBCB
shot_dbae_six:  jsr .loword(six_set_up)         ; $8A:DBCC
                jsr .loword(six_shift)          ; $8A:DBCF
                rtl                             ; $8A:DBD2

; $8A:DBD3: all eleven home pages with the pan until $0D00.
shot_dbd3:      jsr .loword(shot_tail)          ; $8A:DBD3
shot_dbd3_home: lda #$000B
                jsr .loword(home_refresh)
                lda #$0001
                jsr .loword(away_refresh)
                jsl $98FB34                     ; $8A:DBE2
shot_dbd3_test: lda a:$13A4                     ; $8A:DBE6
                cmp #$0D00
                bmi shot_dbd3_end
                lda #$0080                      ; $8A:DBEE
                sta a:$19B4
                inc a:$0072                     ; $8A:DBF4
shot_dbd3_end:  rtl                             ; $8A:DBF7

; $8A:DBF8: when the count runs out, a palette script and, unless bit 7 of
; $7E:DE07 is set, sound $13; then the next count.
fade_dbf8:      dec a:$19B4                     ; $8A:DBF8
                bne fade_dbf8_end
fade_dbf8_act:  ldy #$8754                      ; $8A:DBFD
                jsl $80A31D
fade_dbf8_bit:  lda f:$7EDE07                   ; $8A:DC04
                bit #$0080
                bne fade_dbf8_next
                lda #$0013                      ; $8A:DC0D
                jsl $80BF05
fade_dbf8_next: lda #$00C0                      ; $8A:DC14
                sta a:$19B4
                inc a:$0072
fade_dbf8_end:  rtl                             ; $8A:DC1D

; $8A:DC1E: when the count runs out, the colour buffer copy, a palette
; script and, unless bit 7 of $7E:DE07 is set, the sound reset with four
; commands; then the next count.
fade_dc1e:      dec a:$19B4                     ; $8A:DC1E
                beq fade_dc1e_act
                rtl                             ; $8A:DC23
fade_dc1e_act:  jsl $80A2EA                     ; $8A:DC24
fade_dc1e_scr:  ldy #$8744                      ; $8A:DC28
                jsl $80A31D
fade_dc1e_bit:  lda f:$7EDE07                   ; $8A:DC2F
                bit #$0080
                bne fade_dc1e_next
                jsl $80B3DA                     ; $8A:DC38
                lda #$004D                      ; $8A:DC3C
                jsl $80BF05
                lda #$0005                      ; $8A:DC43
                jsl $80BF05
                lda #$000B                      ; $8A:DC4A
                jsl $80BF05
fade_dc1e_next: lda #$00B4                      ; $8A:DC51
                sta a:$19B4
                inc a:$0072
                rtl                             ; $8A:DC5A

; $8A:DC5B: a sound at the marks $00B0 and $0060 of the count, the
; brightness fade-down when it runs out.
fade_dc5b:      dec a:$19B4                     ; $8A:DC5B
                lda a:$19B4
                beq fade_dc5b_out
fade_dc5b_b0:   cmp #$00B0                      ; $8A:DC63
                beq fade_dc5b_first
                cmp #$0060                      ; $8A:DC68
                beq fade_dc5b_second
                rtl                             ; $8A:DC6D
fade_dc5b_out:  jsl $80A294                     ; $8A:DC6E
fade_dc5b_next: lda #$0080                      ; $8A:DC72
                sta a:$19B4
                inc a:$0072
                rtl                             ; $8A:DC7B
fade_dc5b_first: lda f:$7EDE07                  ; $8A:DC7C
                bit #$0080
                bne fade_dc5b_13
                lda #$0009                      ; $8A:DC85
                jsl $80BF05
                rtl                             ; $8A:DC8C
fade_dc5b_13:   lda #$0013                      ; $8A:DC8D
                jsl $80BF05
                rtl                             ; $8A:DC94
fade_dc5b_second: lda f:$7EDE07                 ; $8A:DC95
                bit #$0080
                bne fade_dc5b_13
                lda #$00EC                      ; $8A:DC9E
                jsl $80BF05
                rtl                             ; $8A:DCA5
.assert * = $8ADCA6, error                      ; the closing step

.assert shot_d9f7 = $8AD9F7, error
.assert shot_d9f7_home + 2 = $8AD9FC, error   ; where LDA #$03 ends at 8 bits
.assert shot_d9f7_test = $8ADA06, error
.assert shot_da18 = $8ADA18, error
.assert shot_da18_home + 2 = $8ADA1D, error   ; where LDA #$05 ends at 8 bits
.assert shot_da18_test = $8ADA27, error
.assert shot_da3a = $8ADA3A, error
.assert shot_da3a_home + 2 = $8ADA3F, error   ; where LDA #$05 ends at 8 bits
.assert shot_da3a_test = $8ADA49, error
.assert shot_da5b = $8ADA5B, error
.assert shot_da5b_home + 2 = $8ADA60, error   ; where LDA #$05 ends at 8 bits
.assert shot_da5b_test = $8ADA6A, error
.assert shot_da84 = $8ADA84, error
.assert shot_da84_home + 2 = $8ADA89, error   ; where LDA #$05 ends at 8 bits
.assert shot_da84_test = $8ADA93, error
.assert shot_daa5 = $8ADAA5, error
.assert shot_daa5_home + 2 = $8ADAAA, error   ; where LDA #$03 ends at 8 bits
.assert shot_daa5_test = $8ADAB4, error
.assert shot_dace = $8ADACE, error
.assert shot_dace_home + 2 = $8ADAD3, error   ; where LDA #$03 ends at 8 bits
.assert shot_dace_test = $8ADADD, error
.assert shot_daef = $8ADAEF, error
.assert shot_daef_home + 2 = $8ADAF4, error   ; where LDA #$03 ends at 8 bits
.assert shot_db02 = $8ADB02, error
.assert shot_db02_home + 2 = $8ADB07, error   ; where LDA #$03 ends at 8 bits
.assert shot_db02_test = $8ADB11, error
.assert shot_db23 = $8ADB23, error
.assert shot_db23_home + 2 = $8ADB28, error   ; where LDA #$02 ends at 8 bits
.assert shot_db23_test = $8ADB32, error
.assert shot_db45 = $8ADB45, error
.assert shot_db45_home + 2 = $8ADB4A, error   ; where LDA #$02 ends at 8 bits
.assert shot_db45_test = $8ADB54, error
.assert shot_db66 = $8ADB66, error
.assert shot_db66_home + 2 = $8ADB6B, error   ; where LDA #$02 ends at 8 bits
.assert shot_db66_test = $8ADB75, error
.assert shot_db81 = $8ADB81, error
.assert shot_db81_home + 2 = $8ADB86, error     ; where LDA #$02 ends at 8 bits
.assert shot_db81_test = $8ADB90, error
.assert shot_dbae = $8ADBAE, error
.assert shot_dbae_away + 2 = $8ADBB3, error     ; where LDA #$01 ends at 8 bits
.assert shot_dbae_six = $8ADBCC, error
.assert shot_dbd3 = $8ADBD3, error
.assert shot_dbd3_home + 2 = $8ADBD8, error     ; where LDA #$0B ends at 8 bits
.assert shot_dbd3_test = $8ADBE6, error
.assert fade_dbf8 = $8ADBF8, error
.assert fade_dbf8_act = $8ADBFD, error
.assert fade_dbf8_bit = $8ADC04, error
.assert fade_dbf8_next = $8ADC14, error
.assert fade_dbf8_end = $8ADC1D, error
.assert fade_dc1e = $8ADC1E, error
.assert fade_dc1e_act = $8ADC24, error
.assert fade_dc1e_scr = $8ADC28, error
.assert fade_dc1e_bit = $8ADC2F, error
.assert fade_dc1e_next = $8ADC51, error
.assert fade_dc5b = $8ADC5B, error
.assert fade_dc5b_b0 = $8ADC63, error
.assert fade_dc5b_out = $8ADC6E, error
.assert fade_dc5b_next = $8ADC72, error
.assert fade_dc5b_first = $8ADC7C, error
.assert fade_dc5b_13 = $8ADC8D, error
.assert fade_dc5b_second = $8ADC95, error

; The same bytes with 8-bit registers, as far as the 8-bit variants run:
; each shot step's first count, read as an 8-bit immediate.
.segment "R8AD9FA_M1X1"
.org $8AD9FA
.a8
.i8
                lda #$03
                brk                             ; $8A:D9FC: the interpreter goes on

.segment "R8ADA1B_M1X1"
.org $8ADA1B
.a8
.i8
                lda #$05
                brk                             ; $8A:DA1D: the interpreter goes on

.segment "R8ADA3D_M1X1"
.org $8ADA3D
.a8
.i8
                lda #$05
                brk                             ; $8A:DA3F: the interpreter goes on

.segment "R8ADA5E_M1X1"
.org $8ADA5E
.a8
.i8
                lda #$05
                brk                             ; $8A:DA60: the interpreter goes on

.segment "R8ADA87_M1X1"
.org $8ADA87
.a8
.i8
                lda #$05
                brk                             ; $8A:DA89: the interpreter goes on

.segment "R8ADAA8_M1X1"
.org $8ADAA8
.a8
.i8
                lda #$03
                brk                             ; $8A:DAAA: the interpreter goes on

.segment "R8ADAD1_M1X1"
.org $8ADAD1
.a8
.i8
                lda #$03
                brk                             ; $8A:DAD3: the interpreter goes on

.segment "R8ADAF2_M1X1"
.org $8ADAF2
.a8
.i8
                lda #$03
                brk                             ; $8A:DAF4: the interpreter goes on

.segment "R8ADB05_M1X1"
.org $8ADB05
.a8
.i8
                lda #$03
                brk                             ; $8A:DB07: the interpreter goes on

.segment "R8ADB26_M1X1"
.org $8ADB26
.a8
.i8
                lda #$02
                brk                             ; $8A:DB28: the interpreter goes on

.segment "R8ADB48_M1X1"
.org $8ADB48
.a8
.i8
                lda #$02
                brk                             ; $8A:DB4A: the interpreter goes on

.segment "R8ADB69_M1X1"
.org $8ADB69
.a8
.i8
                lda #$02
                brk                             ; $8A:DB6B: the interpreter goes on

.segment "R8ADB84_M1X1"
.org $8ADB84
.a8
.i8
                lda #$02
                brk                             ; $8A:DB86: the interpreter goes on

.segment "R8ADBB1_M1X1"
.org $8ADBB1
.a8
.i8
                lda #$01
                brk                             ; $8A:DBB3: the interpreter goes on

.segment "R8ADBD6_M1X1"
.org $8ADBD6
.a8
.i8
                lda #$0B
                brk                             ; $8A:DBD8: the interpreter goes on

; $8A:DBF8 and $8A:DC1E at 8 bits: LDY takes one byte of the script address,
; its high byte $87 and the JSL's bytes read as STA [$22] and ORA $80A3,X,
; then the load of $7E:DE07 and BIT #$80 up to the mask's high byte.
.segment "R8ADBFD_M1X1"
.org $8ADBFD
.a8
.i8
                ldy #$54
                sta [$22]
                ora a:$80A3,x
                lda f:$7EDE07                   ; $8A:DC04
                bit #$80
dbf8_m1_end:    brk                             ; $8A:DC0A: the interpreter goes on
.assert dbf8_m1_end = $8ADC0A, error

.segment "R8ADC28_M1X1"
.org $8ADC28
.a8
.i8
                ldy #$44
                sta [$22]
                ora a:$80A3,x
                lda f:$7EDE07                   ; $8A:DC2F
                bit #$80
dc1e_m1_end:    brk                             ; $8A:DC35: the interpreter goes on
.assert dc1e_m1_end = $8ADC35, error

; $8A:DC5B at 8 bits: the compare with $B0, and the load of the next count.
.segment "R8ADC63_M1X1"
.org $8ADC63
.a8
.i8
                cmp #$B0
dc5b_m1_cmp:    brk                             ; $8A:DC65: the interpreter goes on
.assert dc5b_m1_cmp = $8ADC65, error

.segment "R8ADC72_M1X1"
.org $8ADC72
.a8
.i8
                lda #$80
dc5b_m1_next:   brk                             ; $8A:DC74: the interpreter goes on
.assert dc5b_m1_next = $8ADC74, error

; $8A:DCBB-$8A:DCEF: the camera path steps. Each steps the camera path
; (the second also the palette cycling) and, once the path has reached
; $0C00, leaves the count $0080 and submode $27.
.segment "R8ADCBB"
.org $8ADCBB
.a16
.i16
path_dcbb:      jsl $8CAFE8                     ; $8A:DCBB
path_dcbb_test: lda a:$13F4                     ; $8A:DCBF
                cmp #$0C00
                bmi path_dcbb_end
                lda #$0080                      ; $8A:DCC7
                sta a:$19B4
                lda #$0027                      ; $8A:DCCD
                sta a:$0072
path_dcbb_end:  rtl                             ; $8A:DCD3
path_dcd4:      jsl $8CAFE8                     ; $8A:DCD4
                jsr .loword(palette_cycle)      ; $8A:DCD8
path_dcd4_test: lda a:$13F4                     ; $8A:DCDB
                cmp #$0C00
                bmi path_dcd4_end
                lda #$0080                      ; $8A:DCE3
                sta a:$19B4
                lda #$0027                      ; $8A:DCE9
                sta a:$0072
path_dcd4_end:  rtl                             ; $8A:DCEF
.assert path_dcbb = $8ADCBB, error
.assert path_dcbb_test = $8ADCBF, error
.assert path_dcbb_end = $8ADCD3, error
.assert path_dcd4 = $8ADCD4, error
.assert path_dcd4_test = $8ADCDB, error
.assert path_dcd4_end = $8ADCEF, error
.assert * = $8ADCF0, error                      ; the away refresh

; At 8 bits the compare takes one byte of $0C00, and its high byte $0C with
; the branch's bytes reads as TSB $0C30; then LDA #$80 up to its high byte.
.segment "R8ADCBF_M1X1"
.org $8ADCBF
.a8
.i8
                lda a:$13F4
                cmp #$00
                tsb a:$0C30
                lda #$80
dcbb_m1_end:    brk                             ; $8A:DCC9: the interpreter goes on
.assert dcbb_m1_end = $8ADCC9, error

.segment "R8ADCDB_M1X1"
.org $8ADCDB
.a8
.i8
                lda a:$13F4
                cmp #$00
                tsb a:$0C30
                lda #$80
dcd4_m1_end:    brk                             ; $8A:DCE5: the interpreter goes on
.assert dcd4_m1_end = $8ADCE5, error

; $8A:E022: two bytes into the palette cycling step's LDA $E1EC,Y: the
; operand's high byte and the TAY read as SBC ($A8,X), then that step's
; tail: the palette script at Y, and the period of 16 frames again.
.segment "R8AE022"
.org $8AE022
.a16
.i16
cycle_e022:     sbc ($A8,x)                     ; $8A:E022
                jsl $80A31D                     ; $8A:E024
e022_period:    lda #$0010                      ; $8A:E028
                sta a:$19AC
                rts                             ; $8A:E02E
.assert cycle_e022 = $8AE022, error
.assert e022_period + 2 = $8AE02A, error        ; where LDA #$10 ends at 8 bits
.assert * = $8AE02F, error

.segment "R8AE028_M1X1"
.org $8AE028
.a8
.i8
                lda #$10
                brk                             ; $8A:E02A: the interpreter goes on
