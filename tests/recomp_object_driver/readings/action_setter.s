; The object action setter $84:854E (the action number in D+$32, the four
; words of its 8-byte record at DB:$BD58 into D+$90, D+$92, D+$94 and
; D+$60), its next-action entry $84:8548 and the long-call forms $84:8544
; and $84:8566 ($84:856A runs in the interpreter).
.include "reading.inc"

.segment "R848544"
.org $848544
.a16
.i16
set_long:       jsr $854E                       ; $84:8544
set_long_rtl:   rtl                             ; $84:8547
next_action:    lda z:$32                       ; $84:8548
                clc
                adc #$0008
set_action:     sta z:$32                       ; $84:854E
                tay
                lda a:$BD58,y
                sta z:$90
                lda a:$BD5A,y
                sta z:$92
                lda a:$BD5C,y
                sta z:$94
                lda a:$BD5E,y
                sta z:$60
set_rts:        rts                             ; $84:8565
other_long:     jsr $856A                       ; $84:8566
other_rtl:      rtl                             ; $84:8569
.assert set_long = $848544, error
.assert set_long_rtl = $848547, error
.assert next_action = $848548, error
.assert set_action = $84854E, error
.assert set_rts = $848565, error
.assert other_long = $848566, error
.assert other_rtl = $848569, error
.assert * = $84856A, error

; $84:8544 and $84:854E with 8-bit registers: the same instructions.
.segment "R848544_M1X1"
.org $848544
.a8
.i8
                jsr $854E
                rtl
.segment "R84854E_M1X1"
.org $84854E
.a8
.i8
                sta z:$32
                tay
                lda a:$BD58,y
                sta z:$90
                lda a:$BD5A,y
                sta z:$92
                lda a:$BD5C,y
                sta z:$94
                lda a:$BD5E,y
                sta z:$60
                rts
.segment "R848566_M1X1"
.org $848566
.a8
.i8
                jsr $856A
                rtl
