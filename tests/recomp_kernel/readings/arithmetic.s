; Hardware multiply and divide: 8 x 8, 8 x 16 (three entries sharing one
; tail), signed 16 x 8 on the PPU multiplier, 16 / 8 and 24 / 8.
.include "reading.inc"

.segment "R808AD8"
.org $808AD8
.a16
.i16
mul8:           sep #$20                        ; $80:8AD8
                sta a:$4202
                tya
                sta a:$4203
                xba
                rep #$20
                nop
                lda a:$4216
                rtl
mul_ff:         sep #$20                        ; $80:8AE9
                cmp #$FF
                bne mul_factor
                stz z:$00
                stz z:$03
                rep #$20
                sty z:$01
                lda z:$00
                ldy z:$02
                rtl
mul_swap:       pha                             ; $80:8AFC
                tya
                ply
mul_8x16:       sep #$20                        ; $80:8AFF
mul_factor:     sta a:$4202                     ; $80:8B01, shared with $80:8AE9
                tya
                sta a:$4203
                stz z:$02
                stz z:$03
                rep #$20
                lda a:$4216
                sta z:$00
                tya
                xba
                sep #$20
                sta a:$4203
                rep #$21
                nop
                nop
                nop
                lda a:$4216
                adc z:$01
                sta z:$01
                ldy z:$02
                lda z:$00
                rtl
mul_signed:     sep #$20                        ; $80:8B2B
                sta a:$211B
                lda #$00
                xba
                sta a:$211B
                tya
                sta a:$211C
                sta a:$211C
                lda a:$2136
                bpl mul_signed_hi
                xba
                dec a
                xba
mul_signed_hi:  rep #$20                        ; $80:8B45
                tay
                lda a:$2134
                rtl
div16:          sta a:$4204                     ; $80:8B4C
                sep #$20
                tya
                sta a:$4206
                lda #$03
div16_wait:     dec a                           ; $80:8B57
                bne div16_wait
                rep #$20
                lda a:$4214
                ldy a:$4216
                rtl
.assert mul8 = $808AD8, error
.assert mul_ff = $808AE9, error
.assert mul_swap = $808AFC, error
.assert mul_8x16 = $808AFF, error
.assert mul_factor = $808B01, error
.assert mul_signed = $808B2B, error
.assert mul_signed_hi = $808B45, error
.assert div16 = $808B4C, error
.assert div16_wait = $808B57, error
.assert * = $808B63, error

.segment "R808B7E"
.org $808B7E
.a16
.i16
div24:          sty a:$4204                     ; $80:8B7E
                sep #$20
                sta a:$4206
                sta z:$03
                lda #$02
div24_wait1:    dec a                           ; $80:8B8A
                bne div24_wait1
                rep #$20
                lda a:$4214
                sta z:$01
                sep #$20
                lda a:$4216
                sta a:$4205
                lda z:$00
                sta a:$4204
                lda z:$03
                sta a:$4206
                stz z:$03
                lda #$03
div24_wait2:    dec a                           ; $80:8BAA
                bne div24_wait2
                lda a:$4214
                sta z:$00
                rep #$20
                lda z:$00
                ldy z:$02
                rtl
.assert div24 = $808B7E, error
.assert div24_wait1 = $808B8A, error
.assert div24_wait2 = $808BAA, error
.assert * = $808BB9, error
