.include "reading.inc"

; The ball kept at an offset (+$78, +$7A) from the object at D, and the
; routines around it that advance and count the offset. Entered with 8-bit
; registers only; each 16-bit immediate's high byte ($00, a BRK here) is
; where the interpreter goes on.

.segment "R80DE6D"
.org $80DE6D
.a8
.i8
offset_step:    lda z:$76                       ; $80:DE6D
                clc
                adc z:$78
                sta z:$76
                and #$1F
offset_step_end: brk                            ; $80:DE76
.assert offset_step = $80DE6D, error
.assert offset_step_end = $80DE76, error

.segment "R80DEA5"
.org $80DEA5
.a8
.i8
offset_four:    lda #$04                        ; $80:DEA5
offset_four_end: brk                            ; $80:DEA7
.assert offset_four = $80DEA5, error
.assert offset_four_end = $80DEA7, error

.segment "R80DEAA"
.org $80DEAA
.a8
.i8
offset_clear:   stz z:$76                       ; $80:DEAA
                stz z:$78
                stz z:$7A
                tya
offset_call:    jsl $80DEB9                     ; $80:DEB1
offset_on:      bra ball_at_offset              ; $80:DEB5
.assert offset_clear = $80DEAA, error
.assert offset_call = $80DEB1, error
.assert offset_on = $80DEB5, error
.assert * <= $80DEB9, error

.segment "R80DEB9"
.org $80DEB9
.a8
.i8
offset_angle:   clc                             ; $80:DEB9
                adc z:$76
                sta z:$40
                clc
                adc #$20
offset_angle_end: brk                           ; $80:DEC1
.assert offset_angle = $80DEB9, error
.assert offset_angle_end = $80DEC1, error

.segment "R80DF00"
.org $80DF00
.a8
.i8
offset_count:   dec z:$70                       ; $80:DF00
                bne ball_at_offset
                lda #$04
offset_count_end: brk                           ; $80:DF06
.assert offset_count = $80DF00, error
.assert offset_count_end = $80DF06, error

.segment "R80DF1D"
.org $80DF1D
.a8
.i8
ball_at_offset: lda z:$78                       ; $80:DF1D
                clc
                adc z:$08
                sta a:$0408
                sta a:$1BC8
                lda z:$7A
                clc
                adc z:$0C
                sta a:$040C
                sta a:$0412
                sta a:$1BCC
offset_rtl:     rtl                             ; $80:DF36
.assert ball_at_offset = $80DF1D, error
.assert offset_rtl = $80DF36, error
.assert * = $80DF37, error                      ; the restart-player test
