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

; The table products: $80:8C0C (A x 8, then $80:8C2A, results halved) and
; $80:8C2A, entered with 8-bit registers.
.segment "R808C0C"
.org $808C0C
.a8
.i8
halved:         sta z:$08                       ; $80:8C0C
                asl a
                asl a
                asl a
                jsl products                    ; $80:8C11
.a16
                clc                             ; $80:8C15
                lda z:$00
                bpl halved_v2
                sec
halved_v2:      ror z:$00
                ror z:$02
                clc
                lda z:$04
                bpl halved_v1
                sec
halved_v1:      ror z:$04
                ror z:$06
                rtl                             ; $80:8C29
.a8
products:       phx                             ; $80:8C2A
                sta z:$05
                tya
                sta a:$4202
                lda f:$8CCD01,x
                sta a:$4203
                stz z:$01
                stz z:$02
                lda a:$4216
                sta z:$07
                lda a:$4217
                sta z:$04
                lda f:$8CCE01,x
                sta a:$4203
                plx
                xba
                lda a:$4216
                sta z:$03
                lda a:$4217
                sta z:$00
                rep #$20
                lda z:$05
                sec
                sbc #$0080
                bit #$0100
                bne products_v1
                lda #$0000                      ; $80:8C66: V2 negated
                sec
                sbc z:$02
                sta z:$02
                lda #$0000
                sbc z:$00
                sta z:$00
products_v1:    lda z:$06                       ; $80:8C75
                lsr a
                stz z:$05
                bcc products_done
                lda #$0000                      ; $80:8C7C: V1 negated
                sbc z:$06
                sta z:$06
                lda #$0000
                sbc z:$04
                sta z:$04
products_done:  rtl                             ; $80:8C8A
.assert halved = $808C0C, error
.assert products = $808C2A, error
.assert products_v1 = $808C75, error
.assert products_done = $808C8A, error

; $80:8BFB and $80:8CFC: the first instructions with 8-bit registers, up to
; where the interpreter carries on.
.segment "R808BFB"
.org $808BFB
.a8
.i8
                php                             ; $80:8BFB
                phy
                phx
                ldy #$50
.assert * = $808C00, error
.segment "R808CFC"
.org $808CFC
.a8
.i8
                phx                             ; $80:8CFC
                sty z:$08
                and #$FF
.assert * = $808D01, error
