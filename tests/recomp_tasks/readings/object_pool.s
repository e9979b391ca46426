; Object-pool calls $85:87CB-$85:881F: long-call wrappers, the clears before
; the work-record services of bank $A4, and the 8-bit opening of $85:87E2.
.include "reading.inc"

.segment "R8587CB"
.org $8587CB
.a16
.i16
wrap_e2:        jsr .loword(clear_shadow)       ; $85:87CB
wrap_e2_rtl:    rtl                             ; $85:87CE
wrap_0e:        jsr .loword(give_back)          ; $85:87CF
wrap_0e_rtl:    rtl                             ; $85:87D2
clear_records:  stz a:$1464                     ; $85:87D3
                stz a:$140A
                jsl $A4D3C5                     ; the 14 work records
                jsl $A4D3B5
clear_rec_rtl:  rtl                             ; $85:87E1
clear_shadow:   stz a:$1EA0                     ; $85:87E2: darkest
                stz a:$1462
                stz a:$1466
                stz a:$14A8
                lda #$000F
.assert wrap_e2 = $8587CB, error
.assert wrap_e2_rtl = $8587CE, error
.assert wrap_0e = $8587CF, error
.assert wrap_0e_rtl = $8587D2, error
.assert clear_records = $8587D3, error
.assert clear_rec_rtl = $8587E1, error
.assert clear_shadow = $8587E2, error
.assert * = $8587F1, error

.segment "R8587E2_M1X1"
.org $8587E2
.a8
.i8
                stz a:$1EA0
                stz a:$1462
                stz a:$1466
                stz a:$14A8
                lda #$0F
clear_shadow_end: brk                           ; $85:87F0: the interpreter goes on
.assert clear_shadow_end = $8587F0, error

.segment "R85880E"
.org $85880E
.a16
.i16
give_back:      stz a:$0054                     ; $85:880E
                stz a:$1464
                stz a:$140A
                jsl $A4D597                     ; the record back to the pool
                jsl $A4D3C5
give_back_rts:  rts                             ; $85:881F
.assert give_back = $85880E, error
.assert give_back_rts = $85881F, error
