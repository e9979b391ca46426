; The colour cycle's start $83:80D9 and the end-of-frame step $83:80E0. Its steps, the 8-bit hand-over at
; $83:80E9 (the high byte of the upload count's CMP #$0003) and the set-up
; entry $83:80D9 that runs on into it fix the first bytes; the instructions
; after the comparison are fitted to the steps, with the early returns on one
; RTL at $83:80EE.
.include "reading.inc"

.segment "R8380D9"
.org $8380D9
.a16
.i16
cycle_start:    lda #$0006                      ; $83:80D9
                sta z:$8C
                stz z:$8E
.assert cycle_start = $8380D9, error
.assert cycle_start + 2 = $8380DB, error        ; where LDA #$06 ends at 8 bits
.assert * = $8380E0, error                      ; runs on into the step

.segment "R8380D9_M1X1"
.org $8380D9
.a8
.i8
                lda #$06
start8_end:                                     ; $83:80DB: BRK, the interpreter goes on
.assert start8_end = $8380DB, error

.segment "R8380E0"
.org $8380E0
.a16
.i16
cycle_step:     dec z:$8C                       ; $83:80E0
                bpl cycle_rtl
cycle_due:      lda a:$11E0                     ; $83:80E4
                cmp #$0003
                bcc cycle_change
cycle_later:    inc z:$8C                       ; $83:80EC: back to 0, tried next frame
cycle_rtl:      rtl                             ; $83:80EE
cycle_change:   lda #$0006                      ; $83:80EF
                sta z:$8C
                ldy z:$8E
                cpy #$0014
                bne cycle_advance
cycle_wrap:     stz z:$8E                       ; $83:80FB
                bra cycle_pick
cycle_advance:  tya                             ; $83:80FF
                clc
                adc #$0004
                sta z:$8E
cycle_pick:     lda z:$D2                       ; $83:8106
                beq cycle_first
cycle_second:   iny                             ; $83:810A
                iny
cycle_first:    ldx a:$9B8F,y                   ; $83:810C
                lda f:$890002,x
                sta f:$7E2DFA
                lda f:$890004,x
                sta f:$7E2DFC
                lda f:$890006,x
                sta f:$7E2DFE
                lda z:$40
                ora #$8000
                sta z:$40
cycle_end:      rtl                             ; $83:812E
.assert cycle_step = $8380E0, error
.assert cycle_due = $8380E4, error
.assert cycle_due + 5 = $8380E9, error          ; where CMP #$03 ends at 8 bits
.assert cycle_later = $8380EC, error
.assert cycle_rtl = $8380EE, error
.assert cycle_change = $8380EF, error
.assert cycle_wrap = $8380FB, error
.assert cycle_advance = $8380FF, error
.assert cycle_pick = $838106, error
.assert cycle_second = $83810A, error
.assert cycle_first = $83810C, error
.assert cycle_end = $83812E, error
.assert * <= $8381BB, error

.segment "R8380E0_M1X1"
.org $8380E0
.a8
.i8
                dec z:$8C
                bpl cycle_rtl
                lda a:$11E0
                cmp #$03
cycle8_end:                                     ; $83:80E9: BRK, the interpreter goes on
.assert cycle8_end = $8380E9, error
