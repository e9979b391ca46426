; Half-of-pitch test: is the object in the half of the pitch towards the end
; its side bit names? The answer goes to the carry and to bit $0800 of
; `flags`. The branches are fitted between the entry and $80:E78F.
.include "reading.inc"

.segment "R80E770"
.org $80E770
.a16
.i16
half_test:      lda #$0800                      ; $80:E770
                trb z:$6E
                lda z:$6E
                lsr a                           ; C = the side bit
                lda z:$2A                       ; pitch x
                bcs half_low
                cmp a:$12F2                     ; $80:E77C: half the pitch length
                bpl half_yes
half_no:        clc                             ; $80:E781
                rts
half_low:       cmp a:$12F2                     ; $80:E783
                bpl half_no
half_yes:       lda #$0800                      ; $80:E788
                tsb z:$6E
                sec
                rts
.assert half_test = $80E770, error
.assert half_no = $80E781, error
.assert half_low = $80E783, error
.assert half_yes = $80E788, error
.assert * = $80E78F, error

; With an 8-bit accumulator LDA #$0800 reads as LDA #$00 and PHP: the TRB
; and TSB change nothing, and each RTS finds status bytes above the return.
.segment "R80E770_M1X1"
.org $80E770
.a8
.i8
                lda #$00
                php
                trb z:$6E
                lda z:$6E
                lsr a
                lda z:$2A
                bcs half_low_m1
                cmp a:$12F2
                bpl half_yes_m1
half_no_m1:     clc
                rts
half_low_m1:    cmp a:$12F2
                bpl half_no_m1
half_yes_m1:    lda #$00
                php
                tsb z:$6E
                sec
                rts
.assert half_no_m1 = $80E781, error
.assert half_low_m1 = $80E783, error
.assert half_yes_m1 = $80E788, error
.assert * = $80E78F, error
