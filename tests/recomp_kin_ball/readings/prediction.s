; The ball's predicted coordinates: the magnitude of one 8.8 velocity
; component times the low byte of Y (the frames) on the PPU's signed
; multiplier, divided by 256, given the sign of the velocity's whole-unit
; word and added to the ball's coordinate: pitch y ($80:D8F3) or x ($80:D923).
.include "reading.inc"

.segment "R80D8F3"
.org $80D8F3
.a16
.i16
predict_y:      ldx #$0400                      ; $80:D8F3: the ball page
                lda a:$0027,x                   ; its y velocity (8.8)
                bpl predict_y_mul
predict_y_neg:  eor #$FFFF                      ; $80:D8FB: the magnitude
                inc a
predict_y_mul:  sep #$20                        ; $80:D8FF
predict_y_lo:   sta a:$211B                     ; $80:D901: multiplicand, low byte first
                xba
                sta a:$211B
                tya                             ; the frames' low byte, signed
                sta a:$211C
                sta a:$211C
                rep #$20
                lda a:$0028,x                   ; the sign of the whole-unit word
                asl a
                lda a:$2135                     ; the product / 256
                bcc predict_y_add
predict_y_off:  eor #$FFFF                      ; $80:D91A
                inc a
predict_y_add:  clc                             ; $80:D91E
                adc a:$002C,x                   ; + the ball's pitch y
predict_y_rtl:  rtl                             ; $80:D922
.a16
.i16
predict_x:      ldx #$0400                      ; $80:D923
                lda a:$0023,x                   ; the x velocity (8.8)
                bpl predict_x_mul
predict_x_neg:  eor #$FFFF                      ; $80:D92B
                inc a
predict_x_mul:  sep #$20                        ; $80:D92F
predict_x_lo:   sta a:$211B                     ; $80:D931
                xba
                sta a:$211B
                tya
                sta a:$211C
                sta a:$211C
                rep #$20
                lda a:$0024,x
                asl a
                lda a:$2135
                bcc predict_x_add
predict_x_off:  eor #$FFFF                      ; $80:D94A
                inc a
predict_x_add:  clc                             ; $80:D94E
                adc a:$0008,x                   ; + the ball's x
predict_x_rtl:  rtl                             ; $80:D952
.assert predict_y = $80D8F3, error
.assert predict_y_neg = $80D8FB, error
.assert predict_y_mul = $80D8FF, error
.assert predict_y_lo = $80D901, error
.assert predict_y_off = $80D91A, error
.assert predict_y_add = $80D91E, error
.assert predict_y_rtl = $80D922, error
.assert predict_x = $80D923, error
.assert predict_x_neg = $80D92B, error
.assert predict_x_mul = $80D92F, error
.assert predict_x_lo = $80D931, error
.assert predict_x_off = $80D94A, error
.assert predict_x_add = $80D94E, error
.assert predict_x_rtl = $80D952, error
.assert * = $80D953, error

; With an 8-bit index LDX #$0400 reads as LDX #$00 and the velocity load
; as TSB and AND (16-bit here); the negation is the same.
.segment "R80D8F3_M0X1"
.org $80D8F3
.a16
.i8
                ldx #$00                        ; $80:D8F3
                tsb z:$BD
                and [$00]
                bpl predict_y_mul
                eor #$FFFF                      ; $80:D8FB
                inc a
.assert * = $80D8FF, error

; With 8-bit registers the negation reads as EOR #$FF and an SBC long,X
; over the SEP #$20: that path reaches $80:D901 with A already 8 bits wide.
.segment "R80D8F3_M1X1"
.org $80D8F3
.a8
.i8
                ldx #$00                        ; $80:D8F3
                tsb z:$BD
                and [$00]
                bpl predict_y_mul
                eor #$FF                        ; $80:D8FB
                sbc f:$20E21A,x
.assert * = $80D901, error

.segment "R80D923_M1X1"
.org $80D923
.a8
.i8
                ldx #$00                        ; $80:D923
                tsb z:$BD
                and $00,s
                bpl predict_x_mul
                eor #$FF                        ; $80:D92B
                sbc f:$20E21A,x
.assert * = $80D931, error
