; The special match types in bank $A4: the set-up ($A4:8860), the sequence
; controller ($A4:8898) with its two state tables, the states of match
; types 4 and 5 and their small routines, the kind outcome handlers with
; their dispatcher ($A4:8AA3), the countdown clocks ($A4:8B3E, $A4:8B52,
; $A4:8B66) and the clock digits ($A4:8C86, $A4:8CB6 and their rows).
; Sequence words: $1CE0 state, $1CE2 timer, $1CE4 blink count, $1CE6 blink
; phase, $1CE8 clock-out count; clocks at $14F0 (1) and $14F4 (2).
.include "reading.inc"

text_print      = $80A022                       ; A = attribute, X = text in the data bank
sound_command   = $80BF05
sound_block     = $80C048

.segment "RA48860"
.org $A48860
.a16
.i16
; Set-up of the special match types.
setup:          jsl $8082E0                     ; $A4:8860: screen off
                jsl $809FAB                     ; VRAM $5800-$587F cleared
                jsl $808217                     ; NMI on
                stz a:$1EA0                     ; the screen stays dark
                stz a:$1CE0
                lda a:$00E8
setup_cmp:      cmp #$0005
                bcc setup_done
                stz a:$1CEA
                lda #$0030                      ; both clocks at 30.0000 s
                sta a:$14F0
                stz a:$14F2
                lda #$0030
                sta a:$14F4
                stz a:$14F6
setup_clock1:   jsl clock1_draw                 ; $A4:888F
setup_clock2:   jsl clock2_draw                 ; $A4:8893
setup_done:     rtl                             ; $A4:8897
.assert setup = $A48860, error
.assert setup_cmp = $A48875, error
.assert setup_cmp + 2 = $A48877, error          ; where CMP #$05 ends with an 8-bit accumulator
.assert setup_clock1 = $A4888F, error
.assert setup_clock2 = $A48893, error
.assert setup_done = $A48897, error

; The sequence controller: the state routine of type 5 or 4 by `state`.
controller:     lda a:$00E8                     ; $A4:8898
ctl_cmp:        cmp #$0005
                beq ctl_type5
                cmp #$0004
                bne setup_done                  ; any other type: nothing
ctl_type4:      lda a:$1CE0                     ; $A4:88A5
                phx
                asl a
                tax
                lda f:type4_states,x
                plx
                sta z:$00
ctl_jump4:      jmp ($0000)                     ; $A4:88B2
type4_states:   .word $8A8A, $8AA2              ; $A4:88B5
ctl_type5:      lda a:$1CE0                     ; $A4:88B9
                phx
                asl a
                tax
                lda f:type5_states,x
                plx
                sta z:$00
ctl_jump5:      jmp ($0000)                     ; $A4:88C6
type5_states:   .word $88DD, $892F, $895F, $8992, $89CB, $8A00, $8A06, $8A2B, $8A40, $891D
.assert controller = $A48898, error
.assert ctl_cmp + 2 = $A4889D, error            ; where CMP #$05 ends with an 8-bit accumulator
.assert ctl_type4 = $A488A5, error
.assert ctl_jump4 = $A488B2, error
.assert type4_states = $A488B5, error
.assert ctl_type5 = $A488B9, error
.assert ctl_jump5 = $A488C6, error
.assert type5_states = $A488C9, error

; State 0: the opening texts; state 9 next for kind 2, else state 1.
state0:         lda #$0040                      ; $A4:88DD
                sta a:$1CE2
                ldx #$E52C
                lda #$2000
                jsl text_print
                ldx #$E533
                lda #$2000
                jsl text_print
                ldx #$E527
                lda #$2000
state0_print3:  jsl text_print                  ; $A4:88FD
                lda #$0001
                sta a:$1CE0
                lda f:$7ED708
                cmp #$0002
                bne state0_done
                lda #$0020
                sta a:$1CE2
                lda #$0009
                sta a:$1CE0
state0_done:    rtl                             ; $A4:891C
.assert state0 = $A488DD, error
.assert state0_print3 = $A488FD, error
.assert state0_done = $A4891C, error

; State 9: the extra delay before state 1.
state9:         dec a:$1CE2                     ; $A4:891D
                bpl state9_done
                lda #$0080
                sta a:$1CE2
                lda #$0001
                sta a:$1CE0
state9_done:    rtl                             ; $A4:892E
.assert state9 = $A4891D, error
.assert state9_done = $A4892E, error

; State 1: waits for the timer, a still scene and the start signal, then
; shows the prompt.
state1:         dec a:$1CE2                     ; $A4:892F
                bpl state9_done
                lda f:$7FFFDC
                ora f:$7FFFDE
                bne state9_done
                lda f:$7ED716
                beq state9_done
state1_sound:   lda #$0015                      ; $A4:8944
                jsl sound_command
                stz a:$1CE4
                stz a:$1CE6
state1_prompt:  jsl prompt                      ; $A4:8951
                inc a:$1CE0
.assert state1 = $A4892F, error
.assert state1_sound = $A48944, error
.assert state1_prompt = $A48951, error

; Timer reload.
timer_reload:   lda #$0003                      ; $A4:8958
                sta a:$1CE2
                rtl
.assert timer_reload = $A48958, error
.assert timer_reload + 2 = $A4895A, error       ; where LDA #$03 ends with an 8-bit accumulator

; State 2: five blinks of the prompt, then state 3.
state2:         dec a:$1CE2                     ; $A4:895F
                bpl timer_reload + 6
                lda a:$1CE4
                cmp #$0005
                beq state2_next
                lda a:$1CE6
                eor #$0001
                sta a:$1CE6
                sta a:$007A
                bne state2_reload
                inc a:$1CE4
state2_reload:  jsl timer_reload                ; $A4:897D
.assert state2 = $A4895F, error
.assert state2_reload = $A4897D, error

; The prompt, shown or blanked by $007A.
prompt:         ldx #$E540                      ; $A4:8981
prompt_jsr:     jsr .loword(print)              ; $A4:8984
                rtl
.assert prompt = $A48981, error
.assert prompt_jsr = $A48984, error
.assert prompt_jsr + 1 = $A48985, error         ; BRL at 8 bits, to $24:F512

state2_next:    inc a:$1CE0                     ; $A4:8988
                lda #$0020
                sta a:$1CE2
state2_done:    rtl                             ; $A4:8991
.assert state2_next = $A48988, error
.assert state2_done = $A48991, error

; State 3: the prompt blanked and the first phase started (kinds 4 and
; above: once play is on).
state3:         dec a:$1CE2                     ; $A4:8992
                bpl state2_done
                lda f:$7ED708
                cmp #$0004
                bcc state3_start
                lda f:$7ED718
                bne state3_wait
                jsl phase_start
state3_wait:    lda a:$00C0                     ; $A4:89AA
                bne state3_done
                inc a:$1CE0
state3_done:    rtl                             ; $A4:89B2
state3_start:   inc a:$1CE0                     ; $A4:89B3
.assert state3 = $A48992, error
.assert state3_wait = $A489AA, error
.assert state3_done = $A489B2, error
.assert state3_start = $A489B3, error

; First-phase start.
phase_start:    lda #$0001                      ; $A4:89B6
                sta f:$7ED718
                stz a:$1CE8
                lda #$0001
                sta a:$007A
                jsl prompt
                rtl
.assert phase_start = $A489B6, error
.assert phase_start + 2 = $A489B8, error        ; where LDA #$01 ends with an 8-bit accumulator

; State 4: the kind's outcome handler, then clock 1.
state4:         jsl outcome                     ; $A4:89CB
state4_count:   lda a:$1CE8                     ; $A4:89CF
                bne clock_out
                jsr .loword(clock1_step)
state4_draw:    jsl clock1_draw                 ; $A4:89D7
                rtl
.assert state4 = $A489CB, error
.assert state4_count = $A489CF, error
.assert state4_draw = $A489D7, error

; Clock-ran-out ending, then the ending with the text at X.
clock_out:      lda #$0034                      ; $A4:89DC
                jsl sound_block
                ldx #$E560
ending:         jsr .loword(print)              ; $A4:89E6
ending_lda:     lda #$0006
                sta a:$00BA
                lda #$0015
                jsl sound_command
                inc a:$1CE0
                lda #$0168
                sta a:$1CE2
                rtl
.assert clock_out = $A489DC, error
.assert clock_out + 2 = $A489DE, error          ; where LDA #$34 ends with an 8-bit accumulator
.assert ending = $A489E6, error
.assert ending_lda + 2 = $A489EB, error         ; where LDA #$06 ends with an 8-bit accumulator
.assert * = $A48A00, error

; State 5: the final state.
state5:         dec a:$1CE2                     ; $A4:8A00
state5_done:    rtl
.assert state5 = $A48A00, error
.assert state5_done = $A48A03, error

.segment "RA48A06"
.org $A48A06
.a16
.i16
; State 6: the success text blanked, the second-phase text shown.
state6:         dec a:$1CE2                     ; $A4:8A06
                bpl state5_done
                lda #$0001
                sta a:$007A
                ldx #$E550
                jsl text_print                  ; blanked with the attribute $0001
                stz a:$1CE8
                ldx #$E582
state6_print:   jsr .loword(print)              ; $A4:8A1E
                lda #$0020
                sta a:$1CE2
                inc a:$1CE0
                rtl
.assert state6 = $A48A06, error
.assert state6_print = $A48A1E, error

; State 7: the lead-in of the second phase, with state 8's code.
state7:         dec a:$1CE2                     ; $A4:8A2B
                bpl state8
                inc a:$1CE0
.assert state7 = $A48A2B, error

; Blank the second-phase text.
blank_second:   lda #$0001                      ; $A4:8A33
                sta a:$007A
                ldx #$E582
                jsr .loword(print)
                rtl
.assert blank_second = $A48A33, error
.assert blank_second + 2 = $A48A35, error       ; where LDA #$01 ends with an 8-bit accumulator

; State 8: the second phase: outcomes, else clock 2.
state8:         lda a:$1CE8                     ; $A4:8A40
                bne state8_out
                lda f:$7ED70C
                bmi state8_success
                bit #$4000
                bne state8_failure
                jsr .loword(clock2_step)
state8_draw:    jsl clock2_draw                 ; $A4:8A53
                rtl
state8_failure: ldx #$E574                      ; $A4:8A58
                bra state8_end
state8_success: lda #$0030                      ; $A4:8A5D
                jsl sound_block
                jsl blank_second
                ldx #$E550
state8_end:     jsl ending                      ; $A4:8A6B
                bra final
state8_out:     jsl clock_out                   ; $A4:8A71
.assert state8 = $A48A40, error
.assert state8_draw = $A48A53, error
.assert state8_failure = $A48A58, error
.assert state8_success = $A48A5D, error
.assert state8_end = $A48A6B, error
.assert state8_out = $A48A71, error

; Final-state entry.
final:          lda #$0168                      ; $A4:8A75
                sta a:$1CE2
final_state:    lda #$0005                      ; $A4:8A7B
                sta a:$1CE0
                rtl
.assert final = $A48A75, error
.assert final_state + 2 = $A48A7D, error        ; the $00 of LDA #$0005 at 8 bits

; Print the text at X with the attribute $2000.
print:          lda #$2000                      ; $A4:8A82
print_call:     jsl text_print                  ; $A4:8A85
                rts
.assert print = $A48A82, error
.assert print_call = $A48A85, error
.assert print_call - 1 = $A48A84, error         ; JSR $2222 at 8 bits

; Type 4: state 0 prints two texts, state 1 does nothing.
type4_state0:   ldx #$E527                      ; $A4:8A8A
                lda #$2000
                jsl text_print
                ldx #$E511
                lda #$2000
                jsl text_print
                inc a:$1CE0
                rtl
type4_state1:   rtl                             ; $A4:8AA2
.assert type4_state0 = $A48A8A, error
.assert type4_state1 = $A48AA2, error

; The kind's outcome handler through the table at $A4:8AB4.
outcome:        phx                             ; $A4:8AA3
                lda f:$7ED708
                asl a
                tax
                lda f:kind_handlers,x
                plx
                sta z:$00
outcome_jump:   jmp ($0000)                     ; $A4:8AB1
kind_handlers:  .word $8AC0, $8AF1, $8B08, $8AC0, $8AF1, $8B08
.assert outcome = $A48AA3, error
.assert outcome_jump = $A48AB1, error
.assert kind_handlers = $A48AB4, error

; Handler A: bit 14 a failure; exactly 1 a success during play.
handler_a:      lda f:$7ED70C                   ; $A4:8AC0
                bit #$4000
                bne failure
handler_a_one:  cmp #$0001                      ; $A4:8AC9
                bne handler_a_done
                lda #$0006
                sta a:$1CE0
                lda #$0020
                sta a:$1CE2
                lda #$003F
                jsl sound_command
                ldx #$E550
handler_a_print: jsr .loword(print)             ; $A4:8AE4
handler_a_done: rtl                             ; $A4:8AE7
.assert handler_a = $A48AC0, error
.assert handler_a + 6 = $A48AC6, error          ; BIT's $40: RTI at 8 bits
.assert handler_a_one = $A48AC9, error
.assert handler_a_print = $A48AE4, error
.assert handler_a_done = $A48AE7, error

.segment "RA48AF1"
.org $A48AF1
.a16
.i16
; Handler B: as handler A.
handler_b:      lda f:$7ED70C                   ; $A4:8AF1
                bit #$4000
                bne failure
                bra handler_a_one
.assert handler_b = $A48AF1, error

.segment "RA48B08"
.org $A48B08
.a16
.i16
; Handler C: bit 15 a success, bit 14 a failure, else clock 2 runs.
handler_c:      lda f:$7ED70C                   ; $A4:8B08
                bmi success
                bit #$4000
                bne failure
handler_c_step: jsr .loword(clock2_step)        ; $A4:8B13
                jsl clock2_draw
                rtl
.assert handler_c = $A48B08, error
.assert handler_c_step = $A48B13, error

; The failure: block $34, the final state, the ending with text $E574 and
; the final state again.
failure:        ldx #$E574                      ; $A4:8B1B
                lda #$0034
                jsl sound_block
                jsl final
                bra success_end
; The success at the stoppage: block $30 and the ending with text $E550.
success:        lda #$0030                      ; $A4:8B2B
                jsl sound_block
                ldx #$E550
success_end:    jsl ending                      ; $A4:8B35
                jsl final
                rtl
.assert failure = $A48B1B, error
.assert success = $A48B2B, error
.assert success + 2 = $A48B2D, error            ; where LDA #$30 ends with an 8-bit accumulator
.assert success_end = $A48B35, error

; One countdown step of clock 2, then of clock 1.
clock2_step:    lda a:$14F4                     ; $A4:8B3E
                ldy a:$14F6
clock2_call:    jsr .loword(countdown)          ; $A4:8B44
                lda z:$10
                sta a:$14F4
                lda z:$12
                sta a:$14F6
                rts
clock1_step:    lda a:$14F0                     ; $A4:8B52
                ldy a:$14F2
clock1_call:    jsr .loword(countdown)          ; $A4:8B58
                lda z:$10
                sta a:$14F0
                lda z:$12
                sta a:$14F2
                rts
.assert clock2_step = $A48B3E, error
.assert clock2_call = $A48B44, error
.assert clock1_step = $A48B52, error
.assert clock1_call = $A48B58, error

; One countdown step of 0.0166 s in packed decimal: A = min_sec, Y =
; fraction; the result in $10/$12. A clock at zero stays there and counts
; in $1CE8.
countdown:      sta z:$10                       ; $A4:8B66
                sty z:$12
                sed
                lda z:$10
                beq count_zero
                sec
                lda z:$12
                sbc #$0166
                sta z:$12
                lda z:$10
                sbc #$0000
                sta z:$10
                and #$00FF
                cmp #$0099
                bne count_done
                sec                             ; the seconds went below 00
                lda z:$10
                sbc #$0040
                sta z:$10
                bra count_done
count_zero:     sec                             ; $A4:8B90
                lda z:$12
                sbc #$0166
                sta z:$12
                bcs count_done
                inc a:$1CE8
                stz z:$12
count_done:     cld                             ; $A4:8B9F
                rts
.assert countdown = $A48B66, error
.assert count_zero = $A48B90, error
.assert count_done = $A48B9F, error
.assert * <= $A48BBB, error

.segment "RA48C86"
.org $A48C86
.a16
.i16
; Draw clock 2 (rows at $5B02 and $5B22) and clock 1 ($5B16, $5B36).
clock2_draw:    lda #$2000                      ; $A4:8C86
                sta z:$1E
                ldy #$5B02
                jsl $808DE8
                lda #$0000
                sta z:$1C
                sta z:$16
clock2_top:     jsl clock2_row                  ; $A4:8C99
                ldy #$5B22
                jsl $808DE8
                lda #$000A
                sta z:$1C
                lda #$8000
                sta z:$16
clock2_row:     lda a:$14F4                     ; $A4:8CAE
                ldy a:$14F6
                bra clock_row
.assert clock2_draw = $A48C86, error
.assert clock2_draw + 14 = $A48C94, error       ; LDA #$0000's $00 at 8 bits
.assert clock2_top = $A48C99, error
.assert clock2_row = $A48CAE, error

clock1_draw:    lda #$2000                      ; $A4:8CB6
                sta z:$1E
                ldy #$5B16
                jsl $808DE8
                lda #$0000
                sta z:$1C
                sta z:$16
clock1_top:     jsl clock1_row                  ; $A4:8CC9
                ldy #$5B36
                jsl $808DE8
                lda #$000A
                sta z:$1C
                lda #$8000
                sta z:$16
clock1_row:     lda a:$14F0                     ; $A4:8CDE
                ldy a:$14F2
.assert clock1_draw = $A48CB6, error
.assert clock1_draw + 14 = $A48CC4, error       ; LDA #$0000's $00 at 8 bits
.assert clock1_top = $A48CC9, error
.assert clock1_row = $A48CDE, error

; One row: mm, separator, ss, separator, tenths and hundredths.
clock_row:      sta z:$18                       ; $A4:8CE4
                sty z:$1A
                ldx z:$4A
                lda z:$18
                pha
                xba
                lsr a
                lsr a
                lsr a
                lsr a
                and #$000F
row_minutes10:  jsr .loword(clock_digit)        ; $A4:8CF5
                pla
                xba
                and #$000F
row_minutes:    jsr .loword(clock_digit)        ; $A4:8CFD
                lda #$20BF
                ora z:$16
row_sep1:       jsr .loword(clock_tile)         ; $A4:8D05
                lda z:$18
                pha
                lsr a
                lsr a
                lsr a
                lsr a
                and #$000F
row_seconds10:  jsr .loword(clock_digit)        ; $A4:8D12
                pla
                and #$000F
row_seconds:    jsr .loword(clock_digit)        ; $A4:8D19
                lda #$20BF
                ora z:$16
row_sep2:       jsr .loword(clock_tile)         ; $A4:8D21
                lda z:$1A
                xba
                pha
                lsr a
                lsr a
                lsr a
                lsr a
                and #$000F
row_tenths:     jsr .loword(clock_digit)        ; $A4:8D2F
                pla
                and #$000F
row_hundredths: jsr .loword(clock_digit)        ; $A4:8D36
                stx z:$4A
row_close:      jsl $808E22                     ; $A4:8D3B
                rtl
.assert clock_row = $A48CE4, error
.assert row_minutes10 = $A48CF5, error
.assert row_minutes = $A48CFD, error
.assert row_sep1 = $A48D05, error
.assert row_seconds10 = $A48D12, error
.assert row_seconds = $A48D19, error
.assert row_sep2 = $A48D21, error
.assert row_tenths = $A48D2F, error
.assert row_hundredths = $A48D36, error
.assert row_close = $A48D3B, error

; A digit's tile word (entry A + $1C of the digit table), then the store.
clock_digit:    clc                             ; $A4:8D40
                adc z:$1C
                asl a
                tay
                lda a:$E5A0,y
clock_tile:     ora z:$1E                       ; $A4:8D48
                sta f:$7E0000,x
                inx
                inx
                rts
.assert clock_digit = $A48D40, error
.assert clock_tile = $A48D48, error
.assert * = $A48D51, error

; ---- The same bytes read at other widths, as far as the variants run ----

; The set-up and the controller: CMP #$05 ends on the immediate's $00.
.segment "RA48875_M1X1"
.org $A48875
.a8
.i8
                cmp #$05
                brk                             ; $A4:8877
.segment "RA4889B_M1X1"
.org $A4889B
.a8
.i8
                cmp #$05
                brk                             ; $A4:889D

; LDA #$03, #$01, #$34, #$06 with an 8-bit accumulator, ending on the $00.
.segment "RA48958_M1X1"
.org $A48958
.a8
.i8
                lda #$03
                brk                             ; $A4:895A
.segment "RA489B6_M1X1"
.org $A489B6
.a8
.i8
                lda #$01
                brk                             ; $A4:89B8
.segment "RA489DC_M1X1"
.org $A489DC
.a8
.i8
                lda #$34
                brk                             ; $A4:89DE
.segment "RA489E9_M1X1"
.org $A489E9
.a8
.i8
                lda #$06
                brk                             ; $A4:89EB

; The prompt: LDX #$40, SBC $20 on LDX's high byte, BRL on the JSR's operand.
.segment "RA48981_M1X1"
.org $A48981
.a8
.i8
                ldx #$40
                sbc z:$20
                brl $A4F512                     ; $A4:8985

.segment "RA48A33_M1X1"
.org $A48A33
.a8
.i8
                lda #$01
                brk                             ; $A4:8A35

; The final-state entry: LDA #$68, STA's $8D and LDA's $E2 as ORA ($8D,X)
; and SEP #$1C, LDA #$05, then the $00.
.segment "RA48A75_M1X1"
.org $A48A75
.a8
.i8
                lda #$68
                ora ($8D,x)
                sep #$1C
                lda #$05
                brk                             ; $A4:8A7D

; The print: LDA #$00 and JSR $2222 into the register area.
.segment "RA48A82_M1X1"
.org $A48A82
.a8
.i8
                lda #$00
                jsr $2222                       ; $A4:8A84
                ldy #$80
                rts
