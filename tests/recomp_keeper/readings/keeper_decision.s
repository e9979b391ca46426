; The goalkeeper's decision routine $84:DBF4 of bank $84: the phase and
; restart tests, the positioning at an opponent's restart, the shot
; prediction with the goal-line positioning, the loose-ball chase, the
; off-target intercept, the save decisions and the keeper's y-line tests.
; Its action starts ($84:EE95-$84:F333, $84:F609 and the shared tail
; $84:9C67) are in keeper_actions.s; the target setters $84:DA1B/$84:DA2B in
; box_tests.s.
.include "reading.inc"

.segment "R84DBF3"
.org $84DBF3
.a16
.i16
keeper_none:    rts                             ; $84:DBF3
keeper:         tdc                             ; $84:DBF4
                cmp a:$00D8
                beq keeper_none
keeper_side:    stz z:$4C                       ; $84:DBFA
                ldy a:$00C8
                lda a:$009A,y
                cmp z:$9A
                bne keeper_mode
; Same team as the carrier: the ball contact of phase $19.
keeper_phase:   ldx a:$12F4                     ; $84:DC06
                cpx #$0019
                bne keeper_hold_test
                lda a:$0410
                cmp #$FFF0
                bmi keeper_hold_test
                lda a:$0430
                cmp #$0002
                bcs keeper_hold_test
                stz z:$38
                stz z:$3A
                ldy #$CFB3
                jsl $85FADE
                bcs keeper_done
                pla
                jmp $F140
keeper_hold_test:
                lda a:$DB1E,x                   ; $84:DC2F
                and #$0008
                beq keeper_mode
                inc z:$4C
                lda z:$1E
                bne keeper_done
                jmp .loword(keeper_shot)
keeper_mode:    lda z:$6C                       ; $84:DC40
                bmi keeper_done
keeper_restart: ldx a:$00A6                     ; $84:DC44
                bne keeper_restarter
                ldx a:$00A4
                bne keeper_restarter
                jmp .loword(keeper_free)
keeper_restarter:
                lda a:$009A,x
                cmp z:$9A
                bne restart_side
keeper_done:    rts                             ; $84:DC58
; An opponent is about to restart play ($84:DC59-$84:DD34).
restart_side:   ldy z:$9A                       ; $84:DC59
                lda a:$00C6,y
                tay
                lda z:$6E
                lsr a
                bcs restart_far
                lda a:$002A,x
                cmp #$0180
                bpl restart_off
                cmp a:$002A,y
                bpl restart_off
                bra restart_dir
restart_far:    lda a:$002A,x
                cmp a:$12B4
                bmi restart_off
                cmp a:$002A,y
                bmi restart_off
restart_dir:    stx z:$7A                       ; $84:DC80
                ldy z:$9A
                lda z:$6E
                lsr a
                lda a:$00D6,y
                bcs restart_dir_far
                ldx #$0000
                clc
                adc #$0008
                and #$003F
                bra restart_dir_test
restart_dir_far:
                ldx a:$12A2
                sec
                sbc #$0018
restart_dir_test:
                cmp #$0010
                bcs restart_off
                bra restart_goal
restart_off:    jmp .loword(restart_box)        ; $84:DCA6
restart_goal:   lda a:$0408                     ; $84:DCA9
                sta z:$40
                lda a:$040C
                sta z:$42
                ldy a:$12D8
                jsl $80E19B
                stx z:$44
                sty z:$46
                jsl $80E1FC
                tay
                cmp #$0180
                bcs restart_box
restart_band:   tya                             ; $84:DCC8
                sec
                sbc #$0080
                bcs restart_radius
                stz z:$40
                stz z:$42
                bra restart_place
restart_radius: lsr a
                lsr a
                lsr a
                lsr a
                tax
restart_table:  lda a:$CD88,x                   ; $84:DCDA
                and #$00FF
                tay
                ldx z:$9A
                lda a:$00D6,x
                sta z:$40
                and #$001F
                tax
restart_fix:    lda a:$CD98,x                   ; $84:DCEC
                and #$00FF
                beq restart_offset
                clc
                adc z:$40
                sta z:$40
restart_offset: lda z:$40
                eor #$0020
                jsl $80D6D9
restart_place:  stz z:$38                       ; $84:DD02
                stz z:$3A
                ldy #$CFA7
                jsl $85FADE
                bcs restart_target
restart_contact:
                pla                             ; $84:DD0F
                jmp $F140
restart_target: lda z:$40
                clc
                adc a:$042A
                tax
                lda z:$42
                clc
                adc a:$042C
                tay
                lda #$0480
                jmp $DA2B
restart_box:    stz z:$38                       ; $84:DD27
                stz z:$3A
                ldy #$CFA7
                jsl $85FADE
                bcc restart_contact
restart_done:   rts                             ; $84:DD34
keeper_rts:     rts                             ; $84:DD35
; Nobody restarting ($84:DD36).
keeper_free:    lda z:$7C                       ; $84:DD36
                cmp #$0180
                bcs keeper_rts
                lda a:$1BAC
                beq keeper_shot
                lda z:$6C
                and #$0010
                beq keeper_reach
                lda a:$047C
                sec
                sbc a:$046C
                cmp #$0010
                bcc keeper_free_done
                cmp #$0020
                bcs keeper_free_done
                pla
                jmp $EE95
keeper_reach:   jsl $80EDF8                     ; $84:DD5E
                bcc keeper_shot
keeper_free_done:
                rts                             ; $84:DD64
keeper_shot:    lda z:$6C                       ; $84:DD65
                and #$0040
                beq shot_predict
                jmp .loword(chase)
; The shot prediction ($84:DD6F-$84:DD9C).
shot_predict:   jsl $80D878                     ; $84:DD6F
                bmi shot_away
                cpy #$0080
                bcc shot_frames
shot_away:      lda z:$4C
                bne keeper_free_done
                jmp .loword(crossing)
shot_frames:    sty z:$76                       ; $84:DD81
                sty z:$4E
                jsl $80D8F3
shot_target:    sta z:$78                       ; $84:DD89
                lda #$0040
                clc
                adc a:$12D8
                sbc z:$78
                sec
                sbc #$0080
                bcc save_height
                jmp .loword(intercept_off)
; The save decisions ($84:DD9D-$84:DE78).
save_height:    ldx z:$76                       ; $84:DD9D
                cpx #$0010
                bcs save_state
                jsl $80E9D5
                cmp #$FFB4
                bpl save_state
save_high:      rts                             ; $84:DDAD
save_state:     lda a:$0430                     ; $84:DDAE
                cmp #$0004
                beq save_own_line
                cmp #$0010
                beq save_own_line
                jsr $E003                       ; $84:DDBB
                bcs save_line_far
                lda a:$0452
                and #$001F
                cmp #$0006
                bcc save_own_line
                cmp #$0009
                bcc save_line_far
save_own_line:  jsl $80D84E                     ; $84:DDD0
                sty z:$76
                bpl save_cross
save_line_far:  jmp .loword(y_line_shot)        ; $84:DDD8
save_cross:     jsl $80D8F3                     ; $84:DDDB
                sta z:$78
                sec
                sbc z:$2C
                sta z:$7A
                jsr $DFD8                       ; $84:DDE6
                bcc save_pos_chain
                jsr $E026                       ; $84:DDEB
                bcc save_pos_chain
save_slow:      lda a:$0423                     ; $84:DDF0
                clc
                adc #$0180
                cmp #$0300
                bcs save_lateral
                lda a:$0427
                clc
                adc #$0100
                cmp #$0200
save_pos_chain: bcc position                    ; $84:DE06
save_lateral:   lda z:$7A                       ; $84:DE08
                clc
                adc #$0008
                cmp #$0010
                bcc save_table
                lda z:$4C
                bne save_lateral_hold
                pla
                jmp $F1D5
.assert save_pos_chain = $84DE06, error
.assert save_lateral = $84DE08, error
.assert * = $84DE1B, error

.segment "R84DE1D"
.org $84DE1D
.a16
.i16
save_table:     ldx a:$0430                     ; $84:DE1D
                lda a:$DB1E,x                   ; $84:DE20
                and #$0004
                beq save_probe
save_low:       ldx z:$76                       ; $84:DE28
                cpx #$0008
                bcs position
                jsl $80E9D5
                tay
                cmp #$FFD8
                bpl save_low_count
                pla
                jmp $EFAD
save_low_count: lda a:$046C                     ; $84:DE3D
                cmp #$0010
                bcs position
                pla
                jmp $F08D
save_probe:     lda a:$1BAC                     ; $84:DE49
                beq position
                ldx z:$76
                jsl $80E9D5
                cmp #$FFD8
                bpl save_done
                lda z:$4C
                bne save_high_hold
                lda a:$047C
                sec
                sbc a:$046C
                cmp #$0020
                bcs position
                pla
                jmp $EE95
save_done:      rts                             ; $84:DE6D
save_high_hold: ldx z:$76                       ; $84:DE6E
                pla
                jmp $F10F
.assert save_table = $84DE1D, error
.assert save_low = $84DE28, error
.assert save_low_count = $84DE3D, error
.assert save_probe = $84DE49, error
.assert save_done = $84DE6D, error
.assert save_high_hold = $84DE6E, error
.assert * = $84DE74, error

; The lateral test's hold: a branch on to the RTS at $84:DE6D.
.segment "R84DE1B"
.org $84DE1B
.a16
.i16
save_lateral_hold:
                bra save_done                   ; $84:DE1B
.assert * = $84DE1D, error

; The goal-line positioning ($84:DE79-$84:DEDE), the chase and the hold.
.segment "R84DE79"
.org $84DE79
.a16
.i16
position:       lda z:$4C                       ; $84:DE79
                bne save_done
                jsl $80DCA9
                ldy z:$76
                jsl $80D8F3
                sta z:$52
                ldx #$0010
                lda z:$6E
                lsr a
                bcc position_x
                lda a:$12A2
                sec
                sbc #$0010
                tax
position_x:     stx z:$50
position_side:  jsr $DF7F                       ; $84:DE9B
                bcc hold
                jsl $80D958
                bcs hold
position_state: ldx a:$0430                     ; $84:DEA6
                lda a:$DB1E,x                   ; $84:DEA9
                and #$0080
                beq position_late
                lda a:$1BAC
                beq chase
position_late:  cpx #$0003
                bcs hold
                lda a:$046C
                cmp #$0020
                bcs chase
                jmp .loword(hold)
chase:          stz z:$38                       ; $84:DEC6
                stz z:$3A
                ldy #$CFA7
                jsl $85FADE
                bcc chase_contact
                lda #$0040
                tsb z:$6C
                lda #$8480
                jmp $DA1B
hold:           lda #$0480                      ; $84:DEDE
                sta z:$54
                rts
chase_contact:  pla                             ; $84:DEE4
                jmp $F140
; The off-target intercept ($84:DEE8-$84:DF14).
intercept_off:  lda z:$4C                       ; $84:DEE8
                bne intercept_off_done
                jsr $DF7F                       ; $84:DEEC
                bcc intercept_off_done
                jsl $80D958
                bcs intercept_off_done
                lda a:$0430
                cmp #$0003
                bcs intercept_off_done
                jsr $D0D9                       ; $84:DEFF
                lda #$0400                      ; $84:DF02
                tsb z:$54
                stz z:$38
                stz z:$3A
                ldy #$CFA7
                jsl $85FADE
                bcc chase_contact
intercept_off_done:
                rts                             ; $84:DF14
; The keeper's y line when no shot is coming ($84:DF15-$84:DF48).
crossing:       lda a:$1BAC                     ; $84:DF15
                bne intercept_off_done
                jsl $80D82F
                sty z:$76
                bmi crossing_done
                jsl $80D923
                sta z:$40
                sec
                sbc z:$08
                jsr $DF93                       ; $84:DF2B
                bcc crossing_done
crossing_near:  lda z:$40                       ; $84:DF30
                sec
                sbc z:$08
                sta z:$78
                bpl crossing_abs
                eor #$FFFF
                inc a
crossing_abs:   sta z:$7A
                cmp #$0060
                bcs crossing_done
                pla
                jmp $F1A6
crossing_done:  rts                             ; $84:DF48
; The keeper's y line after a shot test ($84:DF49-$84:DF7E).
y_line_shot:    lda z:$4C                       ; $84:DF49
                bne crossing_done
                jsl $80D82F
                sty z:$76
                bmi crossing_done
                jsl $80D923
                sta z:$40
                sec
                sbc z:$08
                sta z:$7A
                clc
                adc #$0008
                cmp #$0010
                bcs y_line_done
                lda z:$7A
                jsr $DF97                       ; $84:DF6B
                bcc y_line_done
                jsr $E026                       ; $84:DF70
                bcc y_line_done
                lda a:$042C
                sta z:$78
                pla
                jmp $F1D5
y_line_done:    rts                             ; $84:DF7E
.assert position = $84DE79, error
.assert position_side = $84DE9B, error
.assert position_state = $84DEA6, error
.assert chase = $84DEC6, error
.assert hold = $84DEDE, error
.assert chase_contact = $84DEE4, error
.assert intercept_off = $84DEE8, error
.assert intercept_off_done = $84DF14, error
.assert crossing = $84DF15, error
.assert crossing_near = $84DF30, error
.assert crossing_done = $84DF48, error
.assert y_line_shot = $84DF49, error
.assert y_line_done = $84DF7E, error
.assert * = $84DF7F, error

.assert keeper_none = $84DBF3, error
.assert keeper = $84DBF4, error
.assert keeper_side = $84DBFA, error
.assert keeper_phase = $84DC06, error
.assert keeper_hold_test = $84DC2F, error
.assert keeper_mode = $84DC40, error
.assert keeper_restart = $84DC44, error
.assert keeper_done = $84DC58, error
.assert restart_side = $84DC59, error
.assert restart_dir = $84DC80, error
.assert restart_off = $84DCA6, error
.assert restart_goal = $84DCA9, error
.assert restart_band = $84DCC8, error
.assert restart_table = $84DCDA, error
.assert restart_fix = $84DCEC, error
.assert restart_place = $84DD02, error
.assert restart_contact = $84DD0F, error
.assert restart_box = $84DD27, error
.assert restart_done = $84DD34, error
.assert keeper_rts = $84DD35, error
.assert keeper_free = $84DD36, error
.assert keeper_reach = $84DD5E, error
.assert keeper_free_done = $84DD64, error
.assert keeper_shot = $84DD65, error
.assert shot_predict = $84DD6F, error
.assert shot_frames = $84DD81, error
.assert shot_target = $84DD89, error
.assert save_height = $84DD9D, error
.assert save_high = $84DDAD, error
.assert save_state = $84DDAE, error
.assert save_own_line = $84DDD0, error
.assert save_line_far = $84DDD8, error
.assert save_cross = $84DDDB, error
.assert save_slow = $84DDF0, error
