; HDMA slot masks: slot on and off in the two mask words (shared tails
; $8E98 and $8EAA) and all slots off, as the 16-bit readings; the 8-bit
; accumulator readings of the two slot-off routines follow.
.include "reading.inc"

.segment "R808E70"
.org $808E70
.a16
.i16
slot_on_1:      phb                             ; $80:8E70
                pea $8181
                plb
                plb
                lda z:$56
                ora a:$8172,y
                bra mask_tail_1
slot_on_2:      phb                             ; $80:8E7D
                pea $8181
                plb
                plb
                lda z:$58
                ora a:$8172,y
                bra mask_tail_2
slot_off_1:     phb                             ; $80:8E8A
                pea $8181
                plb
                plb
                lda a:$8172,y
off_eor_1:      eor #$FFFF
                and z:$56
mask_tail_1:    sta z:$56                       ; $80:8E98, shared with $80:8E70
                plb
                rtl
slot_off_2:     phb                             ; $80:8E9C
                pea $8181
                plb
                plb
                lda a:$8172,y
off_eor_2:      eor #$FFFF
                and z:$58
mask_tail_2:    sta z:$58                       ; $80:8EAA, shared with $80:8E7D
                plb
                rtl
all_off:        stz z:$56                       ; $80:8EAE
                stz z:$58
                rtl
.assert slot_on_1 = $808E70, error
.assert slot_on_2 = $808E7D, error
.assert slot_off_1 = $808E8A, error
.assert mask_tail_1 = $808E98, error
.assert slot_off_2 = $808E9C, error
.assert mask_tail_2 = $808EAA, error
.assert all_off = $808EAE, error
.assert * = $808EB3, error                      ; the loader follows

; With an 8-bit accumulator EOR #$FFFF splits: EOR #$FF, then the second $FF
; opens a long SBC over the AND and the store.
.segment "R808E93_M1X1"
.org $808E93
.a8
.i8
                eor #$FF
                sbc f:$855625,x
                lsr z:$AB,x
                rtl
.assert * = $808E9C, error

.segment "R808EA5_M1X1"
.org $808EA5
.a8
.i8
                eor #$FF
                sbc f:$855825,x
                cli
                plb
                rtl
.assert * = $808EAE, error
