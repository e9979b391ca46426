; The match object driver $84:8000, run once per play frame by a long call
; from the match-mode handlers: the sprite-upload budget opened, the move
; probe's pitch point, the frame counters, the control-slot pass from
; $84:8048, the rotating pair, the players in one of four orders, the
; secondary objects and the player-change step, then the pending step or
; the restart countdown, which ends in the ball-state update $83:94A4.
; The steps are fitted to the block $84:8048 (the pass opens there with
; D = 0), the long call of the per-object step at $84:80F1 and the 8-bit
; hand-over at $84:800D (the high byte of LDA #$0000).
.include "reading.inc"

.segment "R848000"
.org $848000
.a16
.i16
driver:         stz a:$11E0                     ; $84:8000: the upload budget
                pea $1B90
                pld                             ; D := the move probe
                jsl $80DCA9                     ; $84:8007: its pitch point
driver_d0:      lda #$0000                      ; $84:800B
                tcd
                lda a:$00E2                     ; $84:800F
                beq count_phase
                dec a:$00E2
count_phase:    lda z:$A6                       ; $84:8017
                ora z:$A4
                cmp a:$19C2
                beq phase_same
                sta a:$19C2
                stz a:$19C0
phase_same:     inc a:$19C0                     ; $84:8026
                ldx a:$00C8
                ldy a:$19C6
                lda a:$009A,x
                cmp a:$009A,y
                beq side_same
                stx a:$19C6
                stz a:$19C4
side_same:      inc a:$19C4                     ; $84:803D
                lda a:$19CC
                beq slot_pass
                dec a:$19CC
slot_pass:      stz a:$008A                     ; $84:8048: the control slots
                ldx #$1AA0
slot_loop:      stx z:$88                       ; $84:804E
                lda z:$2C,x
                bne slot_used
                jmp .loword(pass_end)
slot_used:      lda z:$2E,x                     ; $84:8057
                bpl slot_pad
                stz z:$14,x                     ; the computer drives it
                stz z:$12,x
                lda z:$2C,x
                tcd
                jsr $C197                       ; $84:8062
                bra slot_copy
slot_pad:       lda a:$00B6                     ; $84:8067
                beq slot_read
                stz z:$14,x
                stz z:$12,x
                bra slot_steps
slot_read:      ldy z:$8A                       ; $84:8072
                lda a:$0028,y
                sta z:$14,x
                and #$2000
                beq slot_latch
                jsr $8416                       ; $84:807E: Select
slot_latch:     lda z:$22,x                     ; $84:8081
                lsr a
                bcc slot_held
                lda a:$0020,y
                and z:$22,x
                bne slot_held
                dec z:$22,x                     ; bit 0 cleared
slot_held:      lda a:$0020,y                   ; $84:808F
                sta z:$12,x
slot_steps:     jsr $84A3                       ; $84:8094: command buttons
                lda z:$2C,x                     ; $84:8097
                tcd
                jsr $8571                       ; $84:809A: the pad's player
                inc a:$008A                     ; $84:809D
                inc a:$008A
slot_copy:      ldx a:$0088                     ; $84:80A3
                lda z:$08
                sta a:$0008,x
                lda z:$0C
                sta a:$000C,x
                lda z:$5F
                bpl slot_next
                lda z:$1E
                beq slot_next
                lda z:$68
                beq slot_next
                lda a:$00DE
                bne slot_next
                tdc
                cmp a:$19D8
                beq slot_next
                lda a:$000E,x
                and #$3000
                bne slot_next
                lda a:$0012,x
                and #$0010
                bne slot_next
                lda a:$0076
                and #$0007
                bne slot_next
                lda a:$00C0
                cmp #$0005
                bne slot_switch
                ldy a:$11E8
                lda a:$0088,y
                cmp z:$9A
                beq slot_next
slot_switch:    jsl $838648                     ; $84:80F1
                ldx a:$0088                     ; $84:80F5
slot_next:      lda #$0000                      ; $84:80F8
                tcd
                txa
                clc
                adc #$0030
                tax
                cpx #$1B90
                bcs pass_end
                jmp .loword(slot_loop)
pass_end:       lda z:$76                       ; $84:810A: the rotating pair
                and #$0003
                bne pair_step
                jmp .loword(behaviour)
pair_step:      ldx a:$12D4                     ; $84:8114
                cpx #$0F00
                bne pair_inc
                lda #$0500
                bra pair_new
pair_inc:       txa                             ; $84:8121
                clc
                adc #$0100
pair_new:       sta a:$12D4                     ; $84:8126
                tay
                lda a:$006E,x
                and #$7FFF
                sta a:$006E,x
                lda a:$0B6E,x
                and #$7FFF
                sta a:$0B6E,x
                lda a:$006E,y
                ora #$8000
                sta a:$006E,y
                lda a:$0B6E,y
                ora #$8000
                sta a:$0B6E,y
                tya
                tcd                             ; team 1's page of the pair
                lda z:$30
                beq pair_two
                jsl $80DCA9
                jsl $80DCBD
                jsl $80E1DF
                jsl $80E34E
                jsl $80D4C5
                lda a:$0076
                lsr a
                bcc pair_two
                jsl $80D73E
                sta a:$0DD6
pair_two:       lda a:$12D4                     ; team 2's page of the pair
                clc
                adc #$0B00
                tcd
                lda z:$30
                beq behaviour
                jsl $80DCA9
                jsl $80DCBD
                jsl $80E1DF
                jsl $80E34E
                jsl $80D4C5
                lda a:$0076
                lsr a
                bcs behaviour
                jsl $80D73E
                sta a:$0ED6
behaviour:      lda a:$0076                     ; the players
                and #$0003
                beq order_0
                cmp #$0001
                beq order_1
                cmp #$0002
                beq order_2
                jsr $836F                       ; team 2 down, team 1 down
                jsr $8322
                bra after_players
order_0:        jsr $8288                       ; team 1 up, team 2 up
                jsr $82D5
                bra after_players
order_1:        jsr $82D5                       ; team 2 up, team 1 up
                jsr $8288
                bra after_players
order_2:        jsr $8322                       ; team 1 down, team 2 down
                jsr $836F
after_players:  lda a:$00B2
                beq secondaries
                dec a:$00B2
secondaries:    lda a:$00E8
                cmp #$0004
                bcs pending
                lda #$04A0
                tcd
                jsr $F922
                lda #$05A0
                tcd
                jsr $FC6B
                lda #$06A0
                tcd
                lda z:$30
                beq second_07
                jsr $F7D9
second_07:      lda #$07A0
                tcd
                lda z:$30
                beq second_change
                jsr $F7D9
second_change:  lda a:$11FA
                lsr a
                bcc pending
                jsl $83D980                     ; the player-change step
pending:        lda #$0000
                tcd
                lda z:$C0
                bne restart
                lda z:$C2
                beq driver_rtl
                jsr $83BC                       ; the pending step
driver_rtl:     rtl
restart:        lda a:$19DE                     ; the restart countdown
                bmi restart_rtl
                beq restart_due
                dec a:$19DE
restart_rtl:    rtl
restart_due:    lda a:$11E8
                cmp z:$A6
                beq restart_rtl
                lda z:$C0
                cmp #$000B
                beq restart_rtl
                cmp #$0004
                bcs restart_rtl
                lda a:$0408
                cmp #$0100
                bcs restart_move
                lda a:$040C
                cmp #$00E0
                bcc restart_rtl
restart_move:   lda #$FFFF
                sta a:$19DE
                ldx a:$11F0
                ldy a:$11F2
                jsl $80E19B
                stx a:$0408
                sty a:$040C
                lda z:$A6
                beq restart_ball
                phd
                tcd                             ; the restarting player
                lda #$0000
                jsl $848544
                pld
restart_ball:   stz a:$0410
                stz a:$040E
                ldx #$0400
                jsl $8387C8
                lda #$000E
                sta z:$00
                jml $8394A4
.assert driver = $848000, error
.assert driver_d0 = $84800B, error
.assert driver_d0 + 2 = $84800D, error          ; where LDA #$0000 ends at 8 bits
.assert slot_pass = $848048, error
.assert slot_switch = $8480F1, error
.assert * <= $848288, error                     ; the player orders

; $84:8000 with 8-bit registers: the low byte of the budget cleared, the
; probe's pitch point, LDA #$00; the interpreter goes on at the $00.
.segment "R848000_M1X1"
.org $848000
.a8
.i8
                stz a:$11E0
                pea $1B90
                pld
                jsl $80DCA9
                lda #$00
driver_m1_end:  brk                             ; $84:800D
.assert driver_m1_end = $84800D, error
