; The short object routines of $80:F181-$80:F421 that the game enters with
; 8-bit registers: each reads its bytes at those widths up to a return or
; to where the interpreter goes on. Bytes between them that no native
; entry runs stay out of the readings.

.include "reading.inc"

; $80:F181: X into +$42, then bits 0-1 of $0078.
.segment "R80F181"
.org $80F181
.a8
.i8
slot_pick:      stx z:$42                       ; $80:F181
                lda a:$0078
                and #$03
slot_pick_end:  .assert * = $80F188, error      ; the interpreter goes on
.assert slot_pick = $80F181, error

; $80:F1CC: carry set for a field player with no hold and no countdown.
.segment "R80F1CC"
.org $80F1CC
.a8
.i8
may_act:        lda a:$00D0                     ; $80:F1CC
                bne may_act_no
                lda z:$9C
                bne may_act_no
                lda z:$68
                beq may_act_no
may_act_yes:    sec                             ; $80:F1D9
                rtl
may_act_no:     clc                             ; $80:F1DB
                rtl
.assert may_act = $80F1CC, error
.assert may_act_yes = $80F1D9, error
.assert may_act_no = $80F1DB, error
.assert * = $80F1DD, error

; $80:F1E3: the countdown in +$9C, kept at zero; at its end the match
; type is compared with 4 and the interpreter goes on.
.segment "R80F1E3"
.org $80F1E3
.a8
.i8
countdown:      dec z:$9C                       ; $80:F1E3
                beq countdown_end
                bmi countdown_neg
                rtl
countdown_neg:  stz z:$9C                       ; $80:F1EA
                rtl
countdown_end:  lda a:$00E8                     ; $80:F1ED
                cmp #$04
.assert countdown = $80F1E3, error
.assert * = $80F1F2, error                      ; the interpreter goes on

.segment "R80F20E"
.org $80F20E
.a8
.i8
load_4:         lda #$04                        ; $80:F20E
.assert load_4 = $80F20E, error
.assert * = $80F210, error

.segment "R80F240"
.org $80F240
.a8
.i8
clear_slot:     lda #$20                        ; $80:F240
                stz z:$14,x
                lsr a:$C0AD
.assert clear_slot = $80F240, error
.assert * = $80F247, error

.segment "R80F317"
.org $80F317
.a8
.i8
load_8:         lda #$08                        ; $80:F317
.assert load_8 = $80F317, error
.assert * = $80F319, error

.segment "R80F346"
.org $80F346
.a8
.i8
load_6:         lda #$06                        ; $80:F346
.assert load_6 = $80F346, error
.assert * = $80F348, error

; $80:F38F: carry = +$34 >= $3F; its rest runs in the interpreter.
.segment "R80F38F"
.org $80F38F
.a8
.i8
turn_limit:     lda z:$34                       ; $80:F38F
                cmp #$3F
.assert turn_limit = $80F38F, error
.assert * = $80F393, error

; $80:F3A2: on odd frames, one step of +$76 towards +$34.
.segment "R80F3A1"
.org $80F3A1
.a8
.i8
turn_rtl:       rtl                             ; $80:F3A1
turn_step:      lda a:$0076                     ; $80:F3A2
                lsr a
                bcc turn_rtl
turn_call:      jsr .loword(turn_limit)         ; $80:F3A8
turn_back:      lda z:$34                       ; $80:F3AB
                cmp z:$76
                beq turn_rtl
                lda z:$76
                inc a
                and #$3F
.assert turn_rtl = $80F3A1, error
.assert turn_step = $80F3A2, error
.assert turn_back = $80F3AB, error
.assert * = $80F3B6, error                      ; the interpreter goes on

; $80:F3BF: on odd frames, the state +$3A picks one step of +$76.
.segment "R80F3BF"
.org $80F3BF
.a8
.i8
state_step:     lda a:$0076                     ; $80:F3BF
                lsr a
                bcc state_even
                lda z:$3A
                dec a
                beq state_1
                dec a
                beq state_2
                dec a
                beq state_3
state_other:    lda z:$76                       ; $80:F3D0
                inc a
                and #$3F
.assert state_step = $80F3BF, error
.assert * = $80F3D5, error                      ; the interpreter goes on

.segment "R80F3E0"
.org $80F3E0
.a8
.i8
state_1:        lda z:$76                       ; $80:F3E0
                dec a
                and #$3F
.assert * = $80F3E5, error                      ; the interpreter goes on

.segment "R80F3F0"
.org $80F3F0
.a8
.i8
state_2:        lda z:$76                       ; $80:F3F0
                inc a
                and #$3F
.assert * = $80F3F5, error                      ; the interpreter goes on

.segment "R80F3FE"
.org $80F3FE
.a8
.i8
state_even:     clc                             ; $80:F3FE
                rtl
state_3:        sec                             ; $80:F400
                rtl
.assert state_even = $80F3FE, error
.assert state_3 = $80F400, error
.assert * = $80F402, error

; $80:F402: the direction +$7E less the facing's base direction.
.segment "R80F402"
.org $80F402
.a8
.i8
facing_turn:    lda z:$2E                       ; $80:F402
                asl a
                tax
                lda z:$7E
                sec
                sbc a:$9491,x
                and #$3F
.assert facing_turn = $80F402, error
.assert * = $80F40E, error                      ; the interpreter goes on

; $80:F413: the move probe's pitch point as object coordinates into
; +$40/+$42, then the direction to it.
.segment "R80F413"
.org $80F413
.a8
.i8
probe_point:    ldx a:$1BBA                     ; $80:F413
                ldy a:$1BBC
probe_call:     jsl $80E19B                     ; $80:F419
probe_store:    stx z:$40                       ; $80:F41D
                sty z:$42
                bra $80F477
.assert probe_point = $80F413, error
.assert probe_call = $80F419, error
.assert probe_store = $80F41D, error
.assert * = $80F423, error                      ; the next entry

; $80:F423 branches into the JSL's bank and address bytes: TXY, then
; SBC ($80,X), and on as $80:F41D.
.segment "R80F41A_M1X1"
.org $80F41A
.a8
.i8
probe_mid:      txy                             ; $80:F41A
                sbc ($80,x)
                stx z:$40
                sty z:$42
                bra $80F477
.assert probe_mid = $80F41A, error
.assert * = $80F423, error
