; Pitch coordinates and the overview map: $80:DCA9 derives an object's pitch
; x and y from its object coordinates and the view origin; $80:DCBD turns
; them into the two map bytes on the PPU multiplier and runs on into
; $80:DCF7, which rewrites the pitch bits 15, 13 and 12 of the sprite word.
.include "reading.inc"

.segment "R80DCA9"
.org $80DCA9
.a16
.i16
pitch_coords:   lda a:$009A                     ; $80:DCA9: view origin y
                clc
                adc z:$0C
                sta z:$2C                       ; pitch y
                lda a:$0098                     ; view origin x
                clc
                adc z:$08
                sec
                sbc z:$2C
                sta z:$2A                       ; pitch x
pitch_rtl:      rtl                             ; $80:DCBC
map_position:   sep #$20                        ; $80:DCBD
                lda z:$2A
                sta a:$211B
                lda z:$2B
                sta a:$211B                     ; multiplicand: pitch x
                lda a:$12A6
                sta a:$211C
                sta a:$211C                     ; multiplier: the x scale
                lda a:$2135
                clc
                adc #$55
                sta z:$5F                       ; map x
                lda z:$2C
                sta a:$211B
                lda z:$2D
                sta a:$211B
                lda a:$12A8
                sta a:$211C
                sta a:$211C
                lda a:$2135
                clc
                adc #$9F
                sta z:$5E                       ; map y
                rep #$20
pitch_bits:     lda a:$12D8                     ; $80:DCF7: half the width
                clc
bits_adc:       adc #$0030                      ; $80:DCFB
                sta z:$40
                lda a:$12A2
                lsr a
                sta z:$42                       ; half the length
                lda z:$04
                and #$4FFF
                ldy z:$2C
                cpy z:$40
                bcs bits_b000                   ; beyond the line across
bits_x:         ldy z:$2A                       ; $80:DD11
                bmi bits_negative
bits_positive:  cpy a:$12A4                     ; $80:DD15
                bcs bits_a000
bits_half:      cpy z:$42                       ; $80:DD1A
                bcs bits_b000
bits_near:      bra bits_a000                   ; $80:DD1E
bits_negative:  cpy #$FFC0                      ; $80:DD20
                bcs bits_a000
bits_b000:      ora #$B000                      ; $80:DD25
                sta z:$04
bits_b000_rtl:  rtl                             ; $80:DD2A
bits_a000:      ora #$A000                      ; $80:DD2B
                sta z:$04
bits_a000_rtl:  rtl                             ; $80:DD30
.assert pitch_coords = $80DCA9, error
.assert pitch_rtl = $80DCBC, error
.assert map_position = $80DCBD, error
.assert pitch_bits = $80DCF7, error
.assert bits_adc + 2 = $80DCFD, error           ; where ADC #$0030 ends at 8 bits
.assert bits_x = $80DD11, error
.assert bits_positive = $80DD15, error
.assert bits_half = $80DD1A, error
.assert bits_near = $80DD1E, error
.assert bits_negative = $80DD20, error
.assert bits_b000 = $80DD25, error
.assert bits_b000_rtl = $80DD2A, error
.assert bits_a000 = $80DD2B, error
.assert bits_a000_rtl = $80DD30, error
.assert * = $80DD31, error                      ; the pad direction

; $80:DCF7 with an 8-bit accumulator: the immediate's high byte is the next
; instruction byte, where the interpreter goes on.
.segment "R80DCF7_M1X1"
.org $80DCF7
.a8
.i8
                lda a:$12D8
                clc
                adc #$30
bits8_end:                                      ; $80:DCFD
.assert bits8_end = $80DCFD, error

; $80:DCBD entered with 8-bit registers reaches the negative-x compare with
; 8-bit index registers: CPY #$C0, then the mask's bytes read as a long
; subtraction, and the interpreter goes on at the high byte of ORA #$B000.
.segment "R80DD20_M1X1"
.org $80DD20
.a16
.i8
                cpy #$C0
                sbc f:$0906B0,x
negative8_end:                                  ; $80:DD26
.assert negative8_end = $80DD26, error
