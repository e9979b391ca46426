; Steps 8 to 11 of the presentation sequence in bank $0B: the wave-band
; reveal, which runs the object trio and the wave until the phase reaches
; $E8 (or a skip cuts it short) and then places the object $0400 and
; switches channels, colour maths and timers for the object entries; and
; the three entry steps, which move the objects $0400 and $0440 in after
; their delays and settle the screen designation.
.include "reading.inc"

.segment "R8BD31B"
.org $8BD31B
.a16
.i16
step8:          jsr .loword($8BD59C)            ; $0B:D31B
                bpl step8_reveal
step8_trio:     jsr .loword($8BD84C)
step8_wave:     jsr .loword($8BD727)
                lda a:$19A2
                sec
                sbc #$00E8
                bpl step8_reveal
                rtl
step8_reveal:   ldx #$0400
                lda #$ED58
                sta a:$0000,x
                ldy #$0000
step8_place:    jsr .loword($8BD8D6)
                lda #$0C00
                sta a:$0002,x
                ldy #$0006
step8_off:      jsl $808E9C
                ldy #$0008
step8_on:       jsl $808E7D
                stz a:$1EC0
                stz a:$1EC4
                lda #$0072
                sta a:$1EDE
                lda #$0036
step8_sound:    jsl $80BF05
                lda #$00C0
                sta a:$19C0
                lda #$0020
                sta a:$19B0
                lda #$0014
                sta a:$19B4
                inc a:$0034
                rtl
step9:          jsr .loword($8BD59C)            ; $0B:D37C
                bmi step9_go
                rtl
step9_go:       lda a:$19B0
                beq step9_move
                cmp #$0002
                bne step9_count
                dec a:$19B0
                lda #$0001
                sta a:$19B8
                rtl
step9_count:    dec a:$19B0
                rtl
step9_move:     ldx #$0400
step9_step:     jsl $8BD919
                dec a:$19B4
                bne step9_return
                ldy #$868C
step9_script:   jsl $80A31D
                lda #$0010
                sta a:$19B0
                lda #$0014
                sta a:$19B4
                inc a:$0034
step9_return:   rtl
step10:         jsr .loword($8BD59C)            ; $0B:D3BD
                bmi step10_go
                rtl
step10_go:      lda a:$19B0
                beq step10_move
                dec a:$19B0
                bra step10_return
step10_move:    ldx #$0440
step10_step:    jsl $8BD919
                dec a:$19B4
                bne step10_return
                lda #$0001
                sta a:$1EC0
                sta a:$1EC4
                ldy #$8694
step10_script:  jsl $80A31D
                lda #$0010
                sta a:$19B4
                inc a:$0034
step10_return:  rtl
step11:         jsr .loword($8BD59C)            ; $0B:D3F3
                bmi step11_go
                rtl
step11_go:      dec a:$19B4
                bne step11_return
                ldy #$0008
step11_off:     jsl $808E9C
                lda #$0013
                sta a:$1EBE
                sta a:$1EC2
                stz a:$1EC0
                stz a:$1EC4
                stz a:$1EDE
                lda #$A000
                sta a:$0404
                lda #$0020
                sta a:$19B4
                inc a:$0034
step11_return:  rtl
.assert step8 = $8BD31B, error
.assert step9 = $8BD37C, error
.assert step10 = $8BD3BD, error
.assert step11 = $8BD3F3, error
.assert * <= $8BD43C, error                     ; step 12
