; The goalkeeper's action starts of bank $84, entered by the decision
; routine's action exits (the caller's return address already pulled): each
; sets its action through the action setter $84:854E and starts the
; animation through $84:E60C or $84:E600; the shared tail $84:9C67.
.include "reading.inc"

; $84:9C67: aim at the predicted ball point, face the aim, start the
; animation $DA66/$68C4.
.segment "R849C67"
.org $849C67
.a16
.i16
rise_tail:      jsr $9C7F                       ; $84:9C67
                ldy z:$7E
                jsl $80DE36
                sta z:$2E
                jsl $80DD82
rise_anim:      lda #$DA66                      ; $84:9C76
                ldy #$68C4
                jmp $E60C
.assert rise_tail = $849C67, error
.assert rise_anim = $849C76, error
.assert * = $849C7F, error

; $84:EE95: action $0630, rising with a speed by the per-player value.
.segment "R84EE95"
.org $84EE95
.a16
.i16
rise:           lda #$7420                      ; $84:EE95
                trb z:$6E
                lda #$0630
                jsr $854E
                lda #$0003
                jsl $80E8AD
                and #$000F
                asl a
                tay
                stz z:$34
                lda a:$C5E1,y
                sta z:$35
                lda #$FF00
                tsb z:$36
                lda a:$D0D1,y
                and #$00FF
                sta z:$76
                lda a:$D0D1,y
                xba
                and #$00FF
                eor #$FFFF
                inc a
                sta z:$78
                jmp $9C67
.assert rise = $84EE95, error
.assert * <= $84EFAD, error

; $84:EFAD: action $0650, the high save.
.segment "R84EFAD"
.org $84EFAD
.a16
.i16
save_up:        lda #$7420                      ; $84:EFAD
                trb z:$6E
                lda #$0650
                jsr $854E
                ldy #$CF11
                jsl $85FA91
                ldy #$675B
                jmp $E60C
.assert save_up = $84EFAD, error
.assert * <= $84F043, error

; $84:F043: action $0670, a run at the ball.
.segment "R84F043"
.org $84F043
.a16
.i16
rush:           lda #$0670                      ; $84:F043
                jsr $854E
                ldy #$CF11
                jsl $85FA91
                jsl $80F46D
                sta z:$58
                jsl $80DE35
                sta z:$2E
                lda #$0010
                sta z:$64
                lda z:$58
                ldy #$0010
                jsl $80DDC6
                lda #$0018
                sta z:$70
                ldy #$EA28
                jmp $E60C
.assert rush = $84F043, error
.assert * <= $84F08D, error

; $84:F08D: the low shot (Y = the predicted height): action $0668, $0670 or
; $0700.
.segment "R84F08D"
.org $84F08D
.a16
.i16
save_low_start: sty z:$44                       ; $84:F08D
                lda #$7420
                trb z:$6E
                jsl $85FB37
                cmp #$0002
                bcc save_low_pick
                ldy z:$9A
                lda a:$00E2,y
                tax
                lda a:$D067,x
                and #$00FF
                and a:$0078
                bne save_low_pick
                lda z:$44
                cmp #$FFE8
                bmi save_low_high
                lda #$0400
                tsb z:$6E
                lda #$EB92
                bra save_dive
save_low_pick:  lda a:$0078                     ; $84:F0BF
                bpl save_low_list
                jmp .loword(rush)
save_low_list:  lda #$EB8E
save_dive:      sta z:$76                       ; $84:F0CA
                lda #$0668
                jsr $854E
                ldy #$CF11
                jsl $85FA91
                jsl $80F46D
                sta z:$58
                jsl $80DE35
                sta z:$2E
                stz z:$5A
                jsl $80DD82
save_dive_side: lda a:$0452                     ; $84:F0EB
                jsl $80E47F
                ldy #$EB96
                and #$0040
                bne save_dive_anim
                ldy #$EBC4
save_dive_anim: lda z:$76
                jmp $E600
.assert save_low_start = $84F08D, error
.assert save_low_pick = $84F0BF, error
.assert save_dive = $84F0CA, error
.assert save_dive_side = $84F0EB, error
.assert * <= $84F10F, error

; $84:F10F: action $0700, the leap.
.segment "R84F10F"
.org $84F10F
.a16
.i16
save_low_high:  lda f:$82EB10                   ; $84:F10F
                and #$00FF
                sta z:$70
                lda #$0700
                jsr $854E
                jsl $80E4CF
                ldy #$EAFD
                jmp $E60C
.assert save_low_high = $84F10F, error
.assert * <= $84F140, error

; $84:F140: the ball contact: action $0678, or $06E0 for the carrier and a
; slow ball.
.segment "R84F140"
.org $84F140
.a16
.i16
contact:        lda #$7420                      ; $84:F140
                trb z:$6E
                tdc
                cmp a:$00C8
                bne contact_take
                lda a:$0423
                clc
                adc #$0100
                cmp #$0200
                bcs contact_take
                lda a:$0427
                clc
                adc #$0100
                cmp #$0200
                bcs contact_take
                jmp .loword(contact_hold)
contact_take:   lda #$0678                      ; $84:F166
                jsr $854E
                jsl $98FE0F
                jsr $E60C
                ldy #$CF1A
                jsl $85FA91
                rts
.assert contact = $84F140, error
.assert contact_take = $84F166, error
.assert * <= $84F1A6, error

; $84:F1A6: action $06A0, a step to the ball's crossing of the keeper's y
; line; $84:F1D5 the move across the goal line (actions $0690 and $0698);
; $84:F305 the turn of $06A0 and $0698; $84:F329 the animation and reach box.
.segment "R84F1A6"
.org $84F1A6
.a16
.i16
step_across:    lda #$06A0                      ; $84:F1A6
                jsr $854E
                lda #$7420
                trb z:$6E
                ldx z:$7A
                cpx #$0020
                bcs step_far
                lda a:$D08F,x
                and #$00FF
                bra step_count
step_far:       lda #$0002
step_count:     sta z:$70
                ldy #$0000
                lda z:$78
                bpl step_heading
                ldy #$0004
step_heading:   sty z:$84
                jmp .loword(turn)
.assert step_across = $84F1A6, error
.assert * <= $84F1D5, error

.segment "R84F1D5"
.org $84F1D5
.a16
.i16
across:         lda #$7420                      ; $84:F1D5
                trb z:$6E
                lda z:$7A
                bpl across_abs
                eor #$FFFF
                inc a
across_abs:     tax
                cmp #$0020
                bcs across_far
                lda a:$D08F,x
                and #$00FF
                bra across_count
across_far:     lda #$0001
across_count:   sta z:$70
                jsl $80F46D
                sta z:$58
                lda a:$042C
                cmp z:$2C
                bpl across_below
                ldx #$FFD0
                stz z:$86
                lda z:$2C
                cmp a:$12D8
                bpl across_side
                cmp z:$78
                bpl across_goal
across_side:    jmp .loword(side_step)
across_below:   ldx #$0030
                lda #$0080
                sta z:$86
                lda z:$2C
                cmp a:$12D8
                bmi across_side
                cmp z:$78
                bpl across_side
across_goal:    txa                             ; $84:F228
                clc
                adc a:$12D8
                tay
                ldx #$0000
                lda z:$6E
                lsr a
                bcc across_goal_pitch
                lda z:$86
                eor #$0080
                sta z:$86
                ldx a:$12A2
across_goal_pitch:
                jsl $80E19B
across_near:    lda z:$6E                       ; $84:F244
                lsr a
                lda z:$2A
                bmi across_aim
                bcc across_near_d
                lda a:$12A2
                sbc z:$2A
across_near_d:  bmi across_aim
                cmp #$0040
                bcs across_fixed
                cmp #$0030
                bcs across_near_wide
                lda z:$2C
                sec
                sbc a:$12D8
                clc
                adc #$0030
                cmp #$0060
                bcc across_aim
                bra across_fixed
across_near_wide:
                lda z:$2C
                sbc a:$12D8
                clc
                adc #$0020
                cmp #$0040
                bcc across_aim
across_fixed:   ldx #$0004                      ; $84:F27D
                lda z:$85
                bpl across_fixed_side
                ldx #$0038
across_fixed_side:
                lda z:$6E
                lsr a
                txa
                bcc across_fixed_set
                eor #$0020
across_fixed_set:
                sta z:$78
                asl z:$76
                asl z:$7A
                bra across_start
.assert across = $84F1D5, error
.assert across_goal = $84F228, error
.assert across_near = $84F244, error
.assert across_fixed = $84F27D, error
.assert * <= $84F29A, error

.segment "R84F29A"
.org $84F29A
.a16
.i16
across_aim:     stx z:$40                       ; $84:F29A
                sty z:$42
                jsl $80F477
                sta z:$78
                jsl $80E200
                sta z:$7A
across_start:   ldy z:$58                       ; $84:F2AA
                jsl $80DE36
                sta z:$2E
                lda #$0690
                jsr $854E
                ldy #$6924
                lda z:$85
                bpl across_anim
                ldy #$69A6
across_anim:    bra anim_reach
.assert across_aim = $84F29A, error
.assert across_start = $84F2AA, error
.assert * <= $84F2C7, error

.segment "R84F2C7"
.org $84F2C7
.a16
.i16
side_step:      lda #$0698                      ; $84:F2C7
                jsr $854E
                ldy #$0006
                lda z:$2C
                sec
                sbc z:$78
                bpl side_step_set
                eor #$FFFF
                inc a
                ldy #$0002
side_step_set:  sta z:$7A
                sty z:$84
                bra turn
.assert side_step = $84F2C7, error
.assert * <= $84F305, error

.segment "R84F305"
.org $84F305
.a16
.i16
turn:           lda a:$9632,y                   ; $84:F305
                and #$00FF
                jsl $80E46B
                ldx #$0002
                ldy #$6924
                and #$0080
                beq turn_set
                ldx #$FFFE
                ldy #$69A6
turn_set:       txa
                clc
                adc z:$84
                and #$0007
                sta z:$2E
anim_reach:     jsr $E60C                       ; $84:F329
                ldy #$CF1A
                jsl $85FA91
                rts                             ; $84:F333
.assert turn = $84F305, error
.assert anim_reach = $84F329, error
.assert * = $84F334, error

; $84:F609: action $06E0, the carrier's slow ball taken in hand.
.segment "R84F609"
.org $84F609
.a16
.i16
contact_hold:   lda #$06E0                      ; $84:F609
                jsr $854E
                jsl $80F46D
                jsl $80DE35
contact_hold_face:
                sta z:$2E                       ; $84:F617
                ldy #$66AB
                jmp $E60C
.assert contact_hold = $84F609, error
.assert contact_hold_face = $84F617, error
