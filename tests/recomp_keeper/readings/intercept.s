; The intercept target of bank $84: the ball's view position in ball state
; 0, else the ball's position led by a lead time from the lead table by the
; angle sector and the distance band; points marked for holding stay until
; the player has reached their box.
.include "reading.inc"

.segment "R84D0D9"
.org $84D0D9
.a16
.i16
intercept:      lda a:$0430                     ; $84:D0D9
                beq intercept_ball
intercept_view: jsl $80DCA9                     ; $84:D0DE
intercept_measure:
                jsl $80E1DF                     ; $84:D0E2
intercept_keep: sta z:$7C                       ; $84:D0E6
                lda z:$7C
intercept_cap:  cmp #$0080                      ; $84:D0EA
                bcc intercept_band
intercept_max:  lda #$007F                      ; $84:D0EF
intercept_band: lsr a                           ; $84:D0F2
                lsr a
                lsr a
                lsr a
                sta z:$40
intercept_sector:
                lda a:$0452                     ; $84:D0F8
                sec
                sbc z:$7E
                asl a
                asl a
                and #$0078
                clc
                adc z:$40
                tax
intercept_lead: lda a:$CB2E,x                   ; $84:D107
                bmi intercept_hold
intercept_free: xba                             ; $84:D10C
                and #$007F
                tay
                lda #$8080
                sta z:$54
                bra intercept_aim
intercept_hold: xba                             ; $84:D118
                and #$007F
                tay
                lda z:$54
                and #$4000
                bne intercept_held
intercept_mark: lda #$C088                      ; $84:D124
                sta z:$54
intercept_aim:  jsl $80E940                     ; $84:D129
intercept_point:
                lda a:$042A                     ; $84:D12D
                clc
                adc z:$40
                sec
                sbc z:$42
                sta z:$50
                lda a:$042C
                clc
                adc z:$42
                sta z:$52
                jsl $80CFDD
intercept_done: rts                             ; $84:D144
intercept_held: jsr .loword($84DA43)            ; $84:D145
                bcs intercept_done
intercept_ball: ldx a:$042A                     ; $84:D14A
                ldy a:$042C
                lda #$0080
                jmp .loword($84DA2B)
.assert intercept = $84D0D9, error
.assert intercept_view = $84D0DE, error
.assert intercept_cap = $84D0EA, error
.assert intercept_band = $84D0F2, error
.assert intercept_sector = $84D0F8, error
.assert intercept_lead = $84D107, error
.assert intercept_hold = $84D118, error
.assert intercept_aim = $84D129, error
.assert intercept_done = $84D144, error
.assert intercept_held = $84D145, error
.assert intercept_ball = $84D14A, error
.assert intercept_measure = $84D0E2, error
.assert intercept_keep = $84D0E6, error
.assert intercept_max = $84D0EF, error
.assert intercept_free = $84D10C, error
.assert intercept_mark = $84D124, error
.assert intercept_point = $84D12D, error
