; The pitch boundary words $83:86BF. Its steps, the 8-bit hand-over at
; $83:86E9 (the high byte of ADC #$0038) and the ball reset that starts at
; $83:86F4 fix its bytes: absolute operands throughout.
.include "reading.inc"

.segment "R8386BF"
.org $8386BF
.a16
.i16
bounds:         lda a:$0086                     ; $83:86BF: base layout
                asl a
                tay
                lda a:$A833,y
                sta a:$1C80
                lda a:$A843,y
                sta a:$1C82
                lda a:$A853,y
                sta a:$1C84
                lda a:$A863,y
                sta a:$1C86
                lda a:$12A4                     ; width
                lsr a
                sta a:$1C88
                clc
                lda a:$12A2                     ; length
bounds_adc:     adc #$0038                      ; $83:86E7
                sta a:$1C8C
                adc #$0010                      ; the carry of the first sum goes in
                sta a:$1C8A
bounds_rtl:     rtl                             ; $83:86F3
.assert bounds = $8386BF, error
.assert bounds_adc = $8386E7, error
.assert bounds_adc + 2 = $8386E9, error         ; where ADC #$38 ends at 8 bits
.assert bounds_rtl = $8386F3, error
.assert * = $8386F4, error                      ; the ball reset

.segment "R8386BF_M1X1"
.org $8386BF
.a8
.i8
                lda a:$0086
                asl a
                tay
                lda a:$A833,y
                sta a:$1C80
                lda a:$A843,y
                sta a:$1C82
                lda a:$A853,y
                sta a:$1C84
                lda a:$A863,y
                sta a:$1C86
                lda a:$12A4
                lsr a
                sta a:$1C88
                clc
                lda a:$12A2
                adc #$38
bounds8_end:                                    ; $83:86E9: BRK, the interpreter goes on
.assert bounds8_end = $8386E9, error
