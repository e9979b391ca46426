; The bracket slot lookups of bank $85 ($85:E50B-$85:E653), entered with
; 8-bit registers: a register byte, the slot byte of a round's list in the
; second family, the offset sum that returns through the pushed high byte,
; the slot test and the $85:E592 routine with its two later entries, and
; the tie store of $85:E641.
;
; Fitted: the Part gives steps, not bytes. Where a byte load ends two bytes
; before a stated hand-over, the 16-bit code masks the byte (AND #$00FF):
; with 8-bit registers that reads AND #$FF, which leaves A and its N and Z
; as the load set them, and the interpreter goes on at the mask's high byte
; ($85:E510, $85:E52E). Loads and stores of work bytes are absolute.
.include "reading.inc"

.segment "R85E50B"
.org $85E50B
.a8
.i8
reg_byte:       lda a:$1684,x                   ; $85:E50B
                and #$FF
reg_byte_end:                                   ; $85:E510
.assert reg_byte = $85E50B, error
.assert reg_byte_end = $85E510, error

.segment "R85E512"
.org $85E512
.a8
.i8
slot_of_round:  phy                             ; $85:E512
                asl a
                sta a:$0000
                lda f:$8BF597,x
                clc
                adc a:$0000
                tax
                lda f:$8B0000,x
                clc
                adc 1,s
                tax
                lda f:$7E0000,x
                and #$FF
slot_of_round_end:                              ; $85:E52E
.assert slot_of_round = $85E512, error
.assert slot_of_round_end = $85E52E, error

; The offset sum: the pushed word's high byte is left on the stack, and
; the RTS takes it for the return's low byte.
.segment "R85E53F"
.org $85E53F
.a8
.i8
offset_sum:     sep #$20                        ; $85:E53F
                cmp #$00
                beq offset_sum_add
                lda f:$8BF5E2,x
offset_sum_add: rep #$20
                pha
                tya
                clc
                adc 1,s
                plx
offset_sum_rts: rts                             ; $85:E551
.assert offset_sum = $85E53F, error
.assert offset_sum_rts = $85E551, error

.segment "R85E56F"
.org $85E56F
.a8
.i8
slot_test:      cpx #$00                        ; $85:E56F
slot_test_end:                                  ; $85:E571
.assert slot_test = $85E56F, error
.assert slot_test_end = $85E571, error

.segment "R85E58D"
.org $85E58D
.a8
.i8
halved_sum:     jsr .loword(offset_sum)         ; $85:E58D
                lsr a
halved_rtl:     rtl                             ; $85:E591
.assert halved_sum = $85E58D, error
.assert halved_rtl = $85E591, error

tie_slot:       ldx a:$1652                     ; $85:E592
                lda a:$1680
tie_slot_test:  jsr .loword(slot_test)          ; $85:E598
tie_slot_push:  tyx                             ; $85:E59B
                phy
                tay
                pha
                lda a:$1652
                pha
tie_slot_call:  jsr .loword(slot_of_round)      ; $85:E5A3
                cmp #$08
tie_slot_end:                                   ; $85:E5A8
.assert tie_slot = $85E592, error
.assert tie_slot_test = $85E598, error
.assert tie_slot_push = $85E59B, error
.assert tie_slot_call = $85E5A3, error
.assert tie_slot_end = $85E5A8, error

.segment "R85E641"
.org $85E641
.a8
.i8
tie_store:      ldx a:$1652                     ; $85:E641
tie_store_test: jsr .loword(slot_test)          ; $85:E644
                sty a:$165E
                sta a:$1660
tie_store_call: jsl tie_slot_push               ; $85:E64D
                cmp #$02
tie_store_end:                                  ; $85:E653
.assert tie_store = $85E641, error
.assert tie_store_test = $85E644, error
.assert tie_store_call = $85E64D, error
.assert tie_store_end = $85E653, error
