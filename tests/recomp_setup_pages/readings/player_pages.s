; The condition step of a player page: a condition byte of 0 or 1 (any
; whose doubling minus 4 is negative) lowers the speed rating and raises
; the inverse rating, clamped to 0 and 9.
.include "reading.inc"

.segment "R83CA8F"
.org $83CA8F
.a8
.i16
condition_step: lda a:$0008,x                   ; $83:CA8F: the squad record's condition
condition_a:    asl a                           ; $83:CA92: the entry with it in A
                sec
                sbc #$04
                bpl condition_rtl
                sta z:$40                       ; the step n
                clc
                adc z:$62                       ; `speed`
                bpl speed_store
                lda #$00
speed_store:    sta z:$62                       ; $83:CAA1
                lda z:$66                       ; `inverse`
                sec
                sbc z:$40
                cmp #$09
                bcc inverse_store
                lda #$09
inverse_store:  sta z:$66                       ; $83:CAAE
condition_rtl:  rtl                             ; $83:CAB0
.assert condition_step = $83CA8F, error
.assert condition_a = $83CA92, error
.assert speed_store = $83CAA1, error
.assert inverse_store = $83CAAE, error
.assert condition_rtl = $83CAB0, error
.assert * = $83CAB1, error
