; The player-change objects $06A0/$07A0: the per-frame step $84:F7D9 (the
; reserved sprite, the held-back uploads, the state through the table
; $84:F809), the long form $84:F80F of state 0, state 0 $84:F813, the
; walking states 1 $84:F820 and 2 $84:F88F, and the mover $84:F8F8 with its
; x half $84:F90B. The steer-and-animate tail of the walking states is
; written out in each of them.
.include "reading.inc"

.segment "R84F7D9"
.org $84F7D9
.a16
.i16
change_step:    jsl $80DCBD                     ; $84:F7D9: the mini-map position
                ldx #$0370                      ; $84:F7DD: sprite 27 for $06A0
                tdc
                cmp #$06A0
                beq step_sprite
                ldx #$036C                      ; sprite 28 otherwise
step_sprite:    lda z:$5C                       ; $84:F7E9
                sta a:$0000,x
                lda z:$5E
                sta a:$0002,x
                lda z:$1E                       ; the upload hold
                bne step_hold
                lda z:$20
                beq step_state
                stz z:$20
                jmp $E6C2                       ; $84:F7FD: the frame's tiles again
step_hold:      sta z:$20                       ; $84:F800
step_state:     lda z:$32                       ; $84:F802
                asl a
                tax
step_jmp:       jmp ($F809,x)                   ; $84:F806
.assert change_step = $84F7D9, error
.assert step_hold = $84F800, error
.assert step_jmp = $84F806, error
.assert * = $84F809, error                      ; the state table

.segment "R84F80F"
.org $84F80F
.a16
.i16
state0_long:    jsr $F813                       ; $84:F80F
state0_rtl:     rtl
state0:         jsl $83F222                     ; $84:F813: swap and place
state0_lda:     lda #$CF9F                      ; $84:F817
                ldy #$E34A
state0_jmp:     jmp $E60C                       ; $84:F81D: the walk starts
.assert state0_long = $84F80F, error
.assert state0 = $84F813, error
.assert state0_jmp = $84F81D, error
.assert * = $84F820, error

; $84:F80F and $84:F813 with 8-bit registers: LDA #$9F, then the bytes of
; LDA's high byte and LDY read as CMP $E3:4AA0.
.segment "R84F80F_M1X1"
.org $84F80F
.a8
.i8
                jsr $F813
                rtl
                jsl $83F222
                lda #$9F
                cmp f:$E34AA0
                jmp $E60C
.assert * = $84F820, error

.segment "R84F820"
.org $84F820
.a16
.i16
walk_out:       jsr $F8F8                       ; $84:F820: move
                jsr $DA43                       ; the arrival box
                bcc walk_arrived
                jsl $80F43D                     ; steer at $28
                sta z:$58
                jsl $80DE35
                sta z:$38
                ldy #$0028
                lda z:$58
                jsl $80DDC6
                ldy z:$58
                lda a:$9639,y
                bmi walk_step
                lda z:$38
                cmp z:$2E
                beq walk_step
                jsl $80DD47
                jmp $E625                       ; the new facing's frame
walk_step:      jmp $E641                       ; the frame timer
walk_arrived:   inc z:$32                       ; state 2
                ldx z:$3E
                lda #$0001
                sta a:$0076,x                   ; the player's page waits
                ldx #$0030
                ldy a:$0086
                lda a:$D524,y
                bpl walk_near
                ldx #$0100
walk_near:      txa
                clc
                adc a:$12A4
                sta z:$52
                lda a:$12F2
                sec
                sbc #$0100
                sta z:$50
                lda #$D8D4
                ldy #$E34A
                jsr $E66C                       ; the animation of state 2
                ldy #$0010
                lda z:$58
                jsl $80DDC6
                rts
.assert walk_out = $84F820, error
.assert * = $84F88F, error

.segment "R84F88F"
.org $84F88F
.a16
.i16
walk_off:       lda a:$14A0                     ; $84:F88F: commentary waiting
                bne off_move
                lda z:$1E
                bne off_end
off_move:       jsr $F8F8
                jsr $DA43
                jsl $80F43D                     ; steer at $0C
                sta z:$58
                jsl $80DE35
                sta z:$38
                ldy #$000C
                lda z:$58
                jsl $80DDC6
                ldy z:$58
                lda a:$9639,y
                bmi off_step
                lda z:$38
                cmp z:$2E
                beq off_step
                jsl $80DD47
                jmp $E625
off_step:       jmp $E641
off_end:        stz z:$00                       ; switched off
                stz z:$30
                lda #$F0F0
                sta z:$5E
                ldx z:$3A
                beq off_other
                stz a:$0000,x
                stz a:$001C,x
off_other:      lda a:$06D0
                ora a:$07D0
                bne off_rts
                lda #$8000                      ; both off: the change ends
                trb a:$00F0
                trb a:$11FA
                lda a:$00C2
                sta a:$00C0
off_rts:        rts
.assert walk_off = $84F88F, error
.assert * <= $84F8F8, error

.segment "R84F8F8"
.org $84F8F8
.a16
.i16
mover:          lda z:$0A                       ; $84:F8F8: y += y velocity
                clc
                adc z:$26
                sta z:$0A
                lda z:$0C
                adc z:$28
                sta z:$0C
                clc
                adc a:$009A
                sta z:$2C
mover_x:        lda z:$06                       ; $84:F90B: x += x velocity
                clc
                adc z:$22
                sta z:$06
                lda z:$08
                adc z:$24
                sta z:$08
                clc
                adc a:$0098
                sec
                sbc z:$2C
                sta z:$2A
mover_rts:      rts
.assert mover = $84F8F8, error
.assert mover_x = $84F90B, error
.assert * = $84F922, error
