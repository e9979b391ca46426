; Angle windows: is the angle in the window of the object's direction, and
; an angle clamped into the window of its sector. Both run with 8-bit
; registers only.
.include "reading.inc"

.segment "R80E444"
.org $80E444
.a8
.i8
window_test:    lda a:$00A6                     ; $80:E444: the restart player
                bne window_out
                lda a:$00A4                     ; the pending phase
                bne window_out
                lda z:$7E                       ; the angle
window_angle:   sep #$20                        ; $80:E450
                ldy z:$2E                       ; the direction
                bne window_bounds
                cmp #$04
                bcs window_bounds
                adc #$40                        ; one turn up
window_bounds:  cmp a:$9902,y                   ; $80:E45C: lower bounds
                bcc window_below
                cmp a:$990A,y                   ; upper bounds
                rep #$20
                rts
window_below:   rep #$20                        ; $80:E467
window_out:     sec                             ; $80:E469
                rts
.assert window_test = $80E444, error
.assert window_angle = $80E450, error
.assert window_bounds = $80E45C, error
.assert window_below = $80E467, error
.assert window_out = $80E469, error
.assert * = $80E46B, error

; The clamp: its long call comes back with a 16-bit accumulator, which the
; bytes up to the SEP read alike. The two-byte instruction without effect
; at $80:E72E and the BPL's target (never taken) are fitted.
.segment "R80E71F"
.org $80E71F
.a8
.i8
clamp:          jsl $80F431                     ; $80:E71F: the direction to the page at Y
.a16
clamp_store:    sta z:$44                       ; $80:E723
                ldy z:$88
                lda a:$00FA,y
                ldy #$FF
                sty z:$C9,x
                rep #$00                        ; $80:E72E
                bpl clamp_inside
                ldy #$0F                        ; $80:E732
                sta z:$A5,x
                ror a:$904A
                ora $A0,s
                ora f:$408495,x
                lda z:$84                       ; the sector
                asl a
                tay
                sep #$20
                lda z:$44
                ldx z:$84
                bne clamp_bounds
                cmp #$20
                bcs clamp_bounds
                adc #$40
clamp_bounds:   cmp ($40),y                     ; $80:E751
                bcc clamp_below
                iny
                cmp ($40),y
                bcs clamp_above
clamp_inside:   rep #$20                        ; $80:E75A
                lda z:$44
                rts
clamp_below:    rep #$20                        ; $80:E75F
                lda ($40),y
                and #$003F
                rts
clamp_above:    rep #$20                        ; $80:E767
                lda ($40),y
                dec a
                and #$003F
                rts
.assert clamp = $80E71F, error
.assert clamp_store = $80E723, error
.assert clamp_bounds = $80E751, error
.assert clamp_inside = $80E75A, error
.assert clamp_below = $80E75F, error
.assert clamp_above = $80E767, error
.assert * = $80E770, error
