; The stadium constructor $A4:E0B3: the pitch geometry of the base layout
; from its size and view records in bank $81.
.include "reading.inc"

.segment "RA4E0B3"
.org $A4E0B3
.a16
.i16
construct:      lda a:$0086                     ; $A4:E0B3: the base layout
                asl a
                asl a
                tay
                lda a:$EC69,y                   ; view record +2
                sta a:$12D0
                lda a:$EC47,y                   ; size record +0: the length
                sta a:$12A2
                lsr a
                sta a:$12F2
                lda a:$EC49,y                   ; size record +2: the width
                sta a:$12A4
                lsr a
                sta a:$12D8
                sta a:$12D6
                sec
first_sbc:      sbc #$0080                      ; $A4:E0D7
                sta a:$12C6
                sec
                sbc #$0040
                sta a:$12C8
                clc
                adc #$0140
                sta a:$12CA
                clc
                adc #$0040
                sta a:$12CC
                lda a:$12D8
                clc
                adc #$0030
                sta a:$12E6
                sec
                sbc #$0060
                sta a:$12E4
                lda a:$12A4
                clc
                adc #$0018
                sta a:$12E0
                lda #$FFC8
                sta a:$12E8
                lda a:$12A2
                clc
                adc #$0038
                sta a:$12EA
                clc
                adc #$0048
                sta a:$12E2
                lda a:$12A2
                sec
                sbc #$0040
                sta a:$12C2
                sec
                sbc #$0140
                sta a:$12B4
                sec
                sbc #$0180
                sta a:$12B6
                clc
                adc #$0020
                sta a:$12BE
                sec
                sbc #$0020
                sta a:$12C0
                lda a:$12F2
                clc
                adc #$00A0
                sta a:$12C4
                sec
                sbc #$0120
                sta a:$12B8
                sec
                sbc #$0080
                sta a:$12BA
                clc
                adc #$0280
                sta a:$12BC
                lda a:$12A4
                sec
                sbc #$0020
                sta a:$12CE
construct_rtl:  rtl                             ; $A4:E173
.assert construct = $A4E0B3, error
.assert first_sbc + 2 = $A4E0D9, error          ; where SBC #$80 ends at 8 bits
.assert construct_rtl = $A4E173, error

; The same bytes with 8-bit registers, as far as the first subtraction.
.segment "RA4E0B3_M1X1"
.org $A4E0B3
.a8
.i8
                lda a:$0086
                asl a
                asl a
                tay
                lda a:$EC69,y
                sta a:$12D0
                lda a:$EC47,y
                sta a:$12A2
                lsr a
                sta a:$12F2
                lda a:$EC49,y
                sta a:$12A4
                lsr a
                sta a:$12D8
                sta a:$12D6
                sec
                sbc #$80
construct_m1_end:                               ; $A4:E0D9: the interpreter goes on
.assert construct_m1_end = $A4E0D9, error
