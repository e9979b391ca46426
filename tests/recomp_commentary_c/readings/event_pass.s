; The match event pass $86:D250: the state's step through the cartridge's
; table $86:D260, the steps $86:D27A-$86:D2F0 with their shared tails, and
; the main step of play $86:D30C.
.include "reading.inc"

.segment "R86D250"
.org $86D250
.a16
.i16
event_pass:     lda a:$17AA                     ; $86:D250
                phx
                asl a
                tax
                lda f:$86D260,x
                plx
                sta z:$00
pass_jump:      jmp ($0000)                     ; $86:D25D
.assert event_pass = $86D250, error
.assert pass_jump = $86D25D, error
.assert * = $86D260, error                      ; the step table

.segment "R86D27A"
.org $86D27A
.a16
.i16
step_kickoff:   jsl $86D527                     ; $86:D27A
kickoff_lda:    lda #$0078                      ; $86:D27E
                bra step_timer_store
step_start:     dec a:$17AC                     ; $86:D283
                bpl step_ret_d28e
                stz a:$00B6                     ; $86:D288
step_advance:   inc a:$17AA                     ; $86:D28B
step_ret_d28e:  rtl                             ; $86:D28E
step_wait:      dec a:$17AC                     ; $86:D28F
                bpl step_ret_d28e
wait_lda:       lda #$0100                      ; $86:D294
step_timer_store:
                sta a:$17AC                     ; $86:D297
                bra step_advance
step_pause:     dec a:$17AC                     ; $86:D29C
                bpl step_ret_d28e
step_load_20:   lda #$0020                      ; $86:D2A1
                sta a:$17AC
                bra step_advance
step_resume:    dec a:$17AC                     ; $86:D2A9
                bpl step_ret_d2b7
                stz a:$00B6                     ; $86:D2AE
resume_lda:     lda #$0003                      ; $86:D2B1
                sta a:$17AA
step_ret_d2b7:  rtl                             ; $86:D2B7
step_pause2:    dec a:$17AC                     ; $86:D2B8
                bpl step_ret_d2b7
                bra step_load_20                ; $86:D2BD
step_period:    dec a:$17AC                     ; $86:D2BF
                bpl step_ret_d2d1
                jsl $86D53E                     ; $86:D2C4
mute_lda:       lda #$0001                      ; $86:D2C8
                sta a:$17C4
step_advance2:  inc a:$17AA                     ; $86:D2CE
step_ret_d2d1:  rtl                             ; $86:D2D1
step_drain:     lda a:$14A0                     ; $86:D2D2
                bne step_ret_d2d1
drain_lda:      lda #$003C                      ; $86:D2D7
                sta a:$17AC
                bra step_advance2
step_hold:      dec a:$17AC                     ; $86:D2DF
                bpl step_ret_d2d1
                bra step_advance2               ; $86:D2E4
step_next:      bra step_advance2               ; $86:D2E6
step_final:     lda a:$19CE                     ; $86:D2E8
                beq final_ret
                dec a:$19CE                     ; $86:D2ED
final_ret:      rtl                             ; $86:D2F0
.assert step_kickoff = $86D27A, error
.assert kickoff_lda + 2 = $86D280, error        ; where LDA #$78 ends at 8 bits
.assert step_start = $86D283, error
.assert step_advance = $86D28B, error
.assert step_wait = $86D28F, error
.assert wait_lda = $86D294, error
.assert step_timer_store = $86D297, error
.assert step_pause = $86D29C, error
.assert step_load_20 = $86D2A1, error
.assert step_load_20 + 2 = $86D2A3, error       ; where LDA #$20 ends at 8 bits
.assert step_resume = $86D2A9, error
.assert resume_lda + 2 = $86D2B3, error         ; where LDA #$03 ends at 8 bits
.assert step_pause2 = $86D2B8, error
.assert step_period = $86D2BF, error
.assert mute_lda + 2 = $86D2CA, error           ; where LDA #$01 ends at 8 bits
.assert step_advance2 = $86D2CE, error
.assert step_drain = $86D2D2, error
.assert drain_lda + 2 = $86D2D9, error          ; where LDA #$3C ends at 8 bits
.assert step_hold = $86D2DF, error
.assert step_next = $86D2E6, error
.assert step_final = $86D2E8, error
.assert * <= $86D30C, error                     ; the main step

; With 8-bit registers: the kick-off step's LDA #$78 ends at $86:D280.
.segment "R86D27E_M1X1"
.org $86D27E
.a8
.i8
                lda #$78
kickoff_m1_end:                                 ; $86:D280
.assert kickoff_m1_end = $86D280, error

; The wait step's LDA #$00 at $86:D294, then the immediate's high byte and
; the bytes after it out of step: ORA ($8D,X), LDY $8017, SBC $17:ACCE
; (the BRA's offset and the next step's DEC), then that step's BPL and
; LDA #$20 up to $86:D2A3.
.segment "R86D294_M1X1"
.org $86D294
.a8
.i8
                lda #$00                        ; $86:D294
                ora ($8D,x)                     ; $86:D296
                ldy a:$8017                     ; $86:D298
                sbc f:$17ACCE                   ; $86:D29B
                bpl $86D28E                     ; $86:D29F
                lda #$20                        ; $86:D2A1
wait_m1_end:                                    ; $86:D2A3
.assert wait_m1_end = $86D2A3, error

.segment "R86D2B1_M1X1"
.org $86D2B1
.a8
.i8
                lda #$03
resume_m1_end:                                  ; $86:D2B3
.assert resume_m1_end = $86D2B3, error

.segment "R86D2C8_M1X1"
.org $86D2C8
.a8
.i8
                lda #$01
mute_m1_end:                                    ; $86:D2CA
.assert mute_m1_end = $86D2CA, error

.segment "R86D2D7_M1X1"
.org $86D2D7
.a8
.i8
                lda #$3C
drain_m1_end:                                   ; $86:D2D9
.assert drain_m1_end = $86D2D9, error

.segment "R86D30C"
.org $86D30C
.a16
.i16
main_step:      lda a:$19CE                     ; $86:D30C
                beq main_14f8
                dec a:$19CE
main_14f8:      lda a:$14F8                     ; $86:D314
                beq main_14fe
                dec a:$14F8
main_14fe:      lda a:$14FE                     ; $86:D31C
                beq main_1cb0
                dec a:$14FE
main_1cb0:      lda a:$1CB0                     ; $86:D324
                beq main_count
                dec a:$1CB0
main_count:     lda a:$17B8                     ; $86:D32C
                inc a
main_cmp:       cmp #$FFFE                      ; $86:D330
                bcs main_ball
                sta a:$17B8
main_ball:      lda a:$048C                     ; $86:D338
                beq main_f4
                dec a:$048C
main_f4:        lda a:$00F4                     ; $86:D340
                beq main_goal
                dec a:$00F4
main_goal:      lda a:$14D6                     ; $86:D348
main_goal_beq:  beq main_play                   ; $86:D34B
                dec a:$14D6
                lda a:$14D6
main_cmp1:      cmp #$0001                      ; $86:D353
                bne main_not1
                jsl $8BA96F                     ; $86:D358
                rtl                             ; $86:D35C
main_not1:      cmp #$000D                      ; $86:D35D
                bne main_goal_ret
                jsl $86DA83                     ; $86:D362
main_goal_ret:  rtl                             ; $86:D366
main_play:      jsr $DBC0                       ; $86:D367
                jsr $D7AB                       ; $86:D36A
                lda a:$00BA                     ; $86:D36D
                bne main_reload
                dec a:$17A8                     ; $86:D372
                bpl main_ret
                lda a:$00C0                     ; $86:D377
                bne main_ret
                lda a:$00A8                     ; $86:D37C
                beq main_other
                lda a:$16D0                     ; $86:D381
main_cmp10:     cmp #$0010                      ; $86:D384
                bcs main_reload
                rtl                             ; $86:D389
main_other:     lda a:$048C                     ; $86:D38A
                beq main_elapsed
                dec a:$048C
main_elapsed:   lda a:$16E9                     ; $86:D392: the minutes byte
main_and:       and #$00FF                      ; $86:D395
                beq main_ret
main_reload:    lda #$012C                      ; $86:D39A
                sta a:$17A8
main_ret:       rtl                             ; $86:D3A0
.assert main_step = $86D30C, error
.assert main_cmp = $86D330, error
.assert main_goal_beq = $86D34B, error
.assert main_goal_ret = $86D366, error
.assert main_play = $86D367, error
.assert main_reload = $86D39A, error
.assert main_reload + 2 = $86D39C, error        ; where LDA #$2C ends at 8 bits
.assert main_ret = $86D3A0, error
.assert * <= $86D407, error                     ; the event-state reset

; With 8-bit registers CMP #$FE, then the immediate's high byte and the
; bytes after it out of step up to $86:D34B: SBC $8D:03B0,X, CLV,
; ORA [$AD],Y, STY $F004, ORA $CE,S, STY $AD04, PEA $F000, ORA $CE,S,
; PEA $AD00 and DEC $14,X, whose result the BEQ at $86:D34B tests.
.segment "R86D330_M1X1"
.org $86D330
.a8
.i8
                cmp #$FE                        ; $86:D330
                sbc f:$8D03B0,x                 ; $86:D332
                clv                             ; $86:D336
                ora [$AD],y                     ; $86:D337
                sty a:$F004                     ; $86:D339
                ora $CE,s                       ; $86:D33C
                sty a:$AD04                     ; $86:D33E
                pea $F000                       ; $86:D341
                ora $CE,s                       ; $86:D344
                pea $AD00                       ; $86:D346
                dec z:$14,x                     ; $86:D349
main_m1_back:                                   ; $86:D34B: in step again
.assert main_m1_back = $86D34B, error

; From there the 8-bit reading keeps step: each immediate's high byte $00
; reads as BRK, which the interpreter passes over.
.segment "R86D353_M1X1"
.org $86D353
.a8
.i8
                cmp #$01
                brk
.assert * = $86D356, error

.segment "R86D35D_M1X1"
.org $86D35D
.a8
.i8
                cmp #$0D
                brk
.assert * = $86D360, error

.segment "R86D384_M1X1"
.org $86D384
.a8
.i8
                cmp #$10
                brk
.assert * = $86D387, error

.segment "R86D395_M1X1"
.org $86D395
.a8
.i8
                and #$FF
                brk
.assert * = $86D398, error

.segment "R86D39A_M1X1"
.org $86D39A
.a8
.i8
                lda #$2C
main_m1_end:                                    ; $86:D39C
.assert main_m1_end = $86D39C, error
