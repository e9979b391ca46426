; The action starts of family B: the jump or restart start $84:A736 (with
; its second stretch $84:A977-$84:A9BD), the mode bit $84:A76F and the run
; towards another object $84:A7C3.
.include "reading.inc"

.segment "R84A736"
.org $84A736
.a16
.i16
jump_start:     tdc                             ; $84:A736
                cmp a:$00A6
                bne jump_plain
jump_idle:      lda a:$0078                     ; $84:A73C
                bpl jump_plain
jump_far:       jmp $A977                       ; $84:A741
jump_plain:     lda #$0370                      ; $84:A744
                jsr $854E
jump_owner:     jsl $80D79E                     ; $84:A74A
jump_mode:      jsr $A76F                       ; $84:A74E
jump_sprite:    jsl $80E4CF                     ; $84:A751
jump_speed:     ldy #$001C                      ; $84:A755
                jsl $80DDBE
jump_rise:      lda #$8000                      ; $84:A75C
                sta z:$34
                lda #$FFFD
                sta z:$36
                lda #$DF49
                ldy #$DF4D
                jmp $E600
mode_mark:      lda #$0100                      ; $84:A76F
                tsb z:$6C
mode_rts:       rts                             ; $84:A774
.assert jump_start = $84A736, error
.assert jump_idle = $84A73C, error
.assert jump_far = $84A741, error
.assert jump_plain = $84A744, error
.assert jump_owner = $84A74A, error
.assert jump_mode = $84A74E, error
.assert jump_sprite = $84A751, error
.assert jump_speed = $84A755, error
.assert jump_rise = $84A75C, error
.assert mode_mark = $84A76F, error
.assert mode_rts = $84A774, error
.assert * = $84A775, error

.segment "R84A7C3"
.org $84A7C3
.a16
.i16
run_start:      jsl $80E548                     ; $84:A7C3
run_speed:      stz z:$10                       ; $84:A7C7
                lda #$0004
                sta z:$70
                ldy #$0010
                lda z:$58
                jsl $80DDC6
run_aim:        ldy z:$76                       ; $84:A7D7
                jsl $80F431
run_class:      tax                             ; $84:A7DD
                jsl $80E47F
run_class_keep: and #$00FF                      ; $84:A7E2
                sta z:$7A
                txy
                jsl $80DE36
run_facing:     tax                             ; $84:A7EC
                jsl $80E48D
run_turn:       and #$000F                      ; $84:A7F1
                tay
                lda z:$2E
                cpy #$0004
                bcs run_heading
run_adjust:     txa                             ; $84:A7FC
                ldx z:$7A
                cpx #$0040
                bne run_left
                inc a
                cpy #$0003
                beq run_wrap
                inc a
                bra run_wrap
run_left:       dec a
                cpy #$0003
                beq run_wrap
                dec a
run_wrap:       and #$0007
run_heading:    sta z:$84                       ; $84:A817
                ldy #$DE20
                lda z:$7A
                and #$0040
                bne run_anim
run_other:      ldy #$DE30                      ; $84:A823
run_anim:       lda #$DE18                      ; $84:A826
                jsr $E600
run_who:        tdc                             ; $84:A82C
                cmp a:$00A6
                bne run_others
run_restart:    lda z:$2E                       ; $84:A832
                asl a
                asl a
                sta z:$76
                lda z:$84
                sec
                sbc z:$2E
                and #$0007
                tax
                ldy #$0001
                lda a:$9629,x                   ; turn sign
                bpl run_turn_set
run_turn_back:  dey                             ; $84:A849
                dey
run_turn_set:   sty z:$78                       ; $84:A84B
                lda #$0378
                jmp $854E
run_others:     cmp a:$00A4                     ; $84:A853: A still holds D
                bne run_set
                lda a:$00C0
                bne run_set
run_pending:    stz a:$00A4                     ; $84:A85D
run_set:        lda #$0380                      ; $84:A860
                jmp $854E
.assert run_start = $84A7C3, error
.assert run_speed = $84A7C7, error
.assert run_aim = $84A7D7, error
.assert run_class = $84A7DD, error
.assert run_class_keep = $84A7E2, error
.assert run_facing = $84A7EC, error
.assert run_turn = $84A7F1, error
.assert run_adjust = $84A7FC, error
.assert run_heading = $84A817, error
.assert run_other = $84A823, error
.assert run_anim = $84A826, error
.assert run_who = $84A82C, error
.assert run_restart = $84A832, error
.assert run_turn_back = $84A849, error
.assert run_turn_set = $84A84B, error
.assert run_others = $84A853, error
.assert run_pending = $84A85D, error
.assert run_set = $84A860, error
.assert * = $84A866, error

; The second stretch of $84:A736: the restart start $03C8.
.segment "R84A977"
.org $84A977
.a16
.i16
restart_start:  lda #$03C8                      ; $84:A977
                jsr $854E
restart_owner:  jsl $80D79E                     ; $84:A97D
restart_mode:   jsr $A76F                       ; $84:A981
restart_turn:   ldx z:$76                       ; $84:A984
                ldy z:$2E
                jsl $83F2AC
                bcc restart_face
restart_keep:   lda z:$2E                       ; $84:A98E
restart_face:   sta z:$84                       ; $84:A990
                jsl $80E48D
restart_pick:   ldy #$D16E                      ; $84:A996
                ldx #$C89F
                and #$0400
                bne restart_anim
restart_other:  ldy #$D1C5                      ; $84:A9A1
                ldx #$C8A7
restart_anim:   stx z:$76                       ; $84:A9A7
                tya
                jsr $E60C
restart_skip:   bra restart_ball                ; $84:A9AD
.assert restart_start = $84A977, error
.assert restart_owner = $84A97D, error
.assert restart_mode = $84A981, error
.assert restart_turn = $84A984, error
.assert restart_keep = $84A98E, error
.assert restart_face = $84A990, error
.assert restart_pick = $84A996, error
.assert restart_other = $84A9A1, error
.assert restart_anim = $84A9A7, error
.assert restart_skip = $84A9AD, error

.segment "R84A9B7"
.org $84A9B7
.a16
.i16
restart_ball:   ldy z:$76                       ; $84:A9B7
                jsl $80E97D                     ; the ball at the offset from the table at Y
restart_rts:    rts                             ; $84:A9BD
.assert restart_ball = $84A9B7, error
.assert restart_rts = $84A9BD, error
