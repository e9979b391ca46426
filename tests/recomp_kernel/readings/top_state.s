; The top-level state machine: the per-frame step with its indirect jump
; through the handler table $80:846C, the ten state handlers, the advance
; tail $80:85BC with its block $85C6, the state switch, $80:85E8 and the
; screen reset.
.include "reading.inc"

.segment "R80844C"
.org $80844C
.a16
.i16
frame_step:     rep #$30                        ; $80:844C
                inc z:$3A
                lda z:$32
                asl a
                phx                             ; the table read keeps X
                tax
                lda f:$80846C,x
                plx
                sta z:$00
handler_jump:   jmp ($0000)                     ; $80:845C
.assert frame_step = $80844C, error
.assert handler_jump = $80845C, error
.assert * <= $80846C, error                     ; the handler table

.segment "R808480"
.org $808480
.a16
.i16
state0:         lda z:$34                       ; $80:8480
                bne state0_step
                jsl $808A2B                     ; $80:8484
                stz z:$60
                stz z:$62
                jsl $808738                     ; $80:848C
                inc z:$34                       ; $80:8490
                rtl
state0_step:    jsl $80A0A8                     ; $80:8493
                lda z:$62                       ; $80:8497
                bne state0_result
                rtl                             ; $80:849B
state0_result:  cmp #$0002                      ; $80:849C
                bne state0_ended
                dec a                           ; $80:84A1: 1
                sta a:$19B6
                jmp .loword(state_switch_1)             ; $80:8543, in state 3's handler
state0_ended:   lda #$0009                      ; $80:84A8
                sta z:$32
                stz z:$34
                rtl                             ; $80:84AF
.assert state0 = $808480, error
.assert state0_step = $808493, error
.assert state0_result = $80849C, error
.assert state0_ended = $8084A8, error
.assert * <= $8084B1, error

.segment "R8084B1"
.org $8084B1
.a16
.i16
state1:         lda z:$36                       ; $80:84B1
                bne state1_codes
                jsl $80F4FA                     ; $80:84B5
                inc z:$36                       ; $80:84B9
state1_codes:   lda z:$34                       ; $80:84BB
                cmp #$000C
                bcc state1_cue
                jsl $80F50D                     ; $80:84C2
state1_cue:     jsr .loword(set_cue)            ; $80:84C6
                jsl $8BD176                     ; $80:84C9
                rtl                             ; $80:84CD
.assert state1 = $8084B1, error
.assert state1_codes = $8084BB, error
.assert state1_cue = $8084C6, error

.segment "R8084D8"
.org $8084D8
.a16
.i16
state2:         rtl                             ; $80:84D8
state3:         lda z:$34                       ; $80:84D9
                bne state3_step
                inc z:$34                       ; $80:84DD: set-up frame
                jsl $A4B3D3
                jsl $80B3DA                     ; $80:84E3
                jsl $809F13                     ; $80:84E7
                stz a:$1EA0                     ; $80:84EB
                lda #$0002
                sta z:$3E
                jsl $A4B3E3                     ; $80:84F3
                jsl $80B00F                     ; $80:84F7
                jsl $86DD25                     ; $80:84FB
                jsl $86D222                     ; $80:84FF
                lda #$0001                      ; $80:8503
                jsl $80B2F8
                rtl                             ; $80:850A
state3_step:    lda #$0001                      ; $80:850B
                sta z:$44
                jsl $80AF02
                lda z:$36                       ; $80:8514
                beq state3_match
state3_end:     lda a:$1EA0                     ; $80:8518: the match is to end
                beq state3_faded
                rtl                             ; $80:851D
state3_faded:   jsl $808805                     ; $80:851E
                jsl $8087A1                     ; $80:8522
                jsl $86D464                     ; $80:8526
                jsl $8085F5                     ; $80:852A
                jsr .loword(set_cue)            ; $80:852E
                stz z:$50                       ; $80:8531
                stz a:$19B6
                lda #$0000
                ldx z:$36
                cpx #$0002
                bne state_switch_a
                inc a:$19B6                     ; $80:8540
state_switch_1: lda #$0001                      ; $80:8543, also the exit of state 0
state_switch_a: jml $8085CE                     ; $80:8546
state3_match:   lda a:$1EA0                     ; $80:854A: the match goes on
                cmp #$000F
                bne state3_rtl
                lda z:$70                       ; $80:8552
                cmp #$0008
                bne state3_rtl
                lda z:$F8                       ; $80:8559
                and #$3000
                beq state3_rtl
                jsl $A4B48E                     ; $80:8560
                inc z:$36                       ; $80:8564
state3_rtl:     rtl                             ; $80:8566
state4:         lda #$0003                      ; $80:8567
                sta z:$30
                jmp .loword(advance)                    ; $80:856C
state5:         lda #$0004                      ; $80:856F
                sta z:$52
                stz a:$0070
                jmp .loword(advance)                    ; $80:8577
state6:         lda #$0003                      ; $80:857A
                sta z:$30
                jsl $80AF06                     ; $80:857F
                rtl                             ; $80:8583
state7:         lda #$0002                      ; $80:8584
                jsl state_switch                ; $80:8587, returns into state 8's RTL
state8:         rtl                             ; $80:858B
state9:         lda z:$34                       ; $80:858C
                bne state9_step
                jsl $83E056                     ; $80:8590
                inc z:$34                       ; $80:8594
state9_rtl:     rtl                             ; $80:8596
state9_step:    jsl $83E0B8                     ; $80:8597
                lda z:$36                       ; $80:859B
                beq state9_rtl
                dec a                           ; $80:859F: phase 2 (skipped) -> 1, phase 1 -> 0
                and #$0001
                sta a:$19B6
                lda #$0001
state9_switch:  bra state_switch                ; $80:85A9
.assert state2 = $8084D8, error
.assert state3 = $8084D9, error
.assert state3_step = $80850B, error
.assert state3_end = $808518, error
.assert state3_faded = $80851E, error
.assert state_switch_1 = $808543, error
.assert state_switch_a = $808546, error
.assert state3_match = $80854A, error
.assert state3_rtl = $808566, error
.assert state4 = $808567, error
.assert state5 = $80856F, error
.assert state6 = $80857A, error
.assert state7 = $808584, error
.assert state8 = $80858B, error
.assert state9 = $80858C, error
.assert state9_step = $808597, error
.assert state9_switch = $8085A9, error

.segment "R8085BC"
.org $8085BC
.a16
.i16
advance:        jsl $808EAE                     ; $80:85BC
                jsl $808A5B                     ; $80:85C0
                inc z:$32                       ; $80:85C4
phase_step_clear: stz z:$36                     ; $80:85C6, shared with the switch
                stz z:$34
                rtl                             ; $80:85CA
.assert advance = $8085BC, error
.assert phase_step_clear = $8085C6, error

.segment "R8085CE"
.org $8085CE
.a16
.i16
state_switch:   pha                             ; $80:85CE
                jsl $808EAE
                jsl $808A5B                     ; $80:85D3
                pla                             ; $80:85D7
                sta z:$32
switch_ldx:     ldx #$0050                      ; $80:85DA
                stx z:$64                       ; $80:85DD
                bra phase_step_clear
.assert state_switch = $8085CE, error
.assert switch_ldx + 2 = $8085DC, error         ; where LDX #$50 ends with 8-bit index registers

.segment "R8085E8"
.org $8085E8
.a16
.i16
set_cue:        lda #$0001                      ; $80:85E8
                sta z:$44
                rts                             ; $80:85ED
.assert set_cue = $8085E8, error

.segment "R8085F5"
.org $8085F5
.a16
.i16
screen_reset:   stz z:$68                       ; $80:85F5
                jsl $8082E0                     ; $80:85F7
                jsl $808853                     ; $80:85FB
                jsl $808217                     ; $80:85FF
                rtl                             ; $80:8603
.assert screen_reset = $8085F5, error
.assert * = $808604, error                      ; the pad word update follows

; With 8-bit index registers LDX #$50 ends at $85DC, where the interpreter
; carries on (the byte there is $00).
.segment "R8085DA_M1X1"
.org $8085DA
.a8
.i8
                ldx #$50
switch_m1_end:  brk                             ; $80:85DC
.assert switch_m1_end = $8085DC, error
