; The reference point beyond an end line: a few units past the end that the
; object's side bit names, beside the centre line by a signed table offset.
; The far-end path's jump into the shared sign extension is fitted between
; its table read and the near-end entry $80:E81A (two branches).
.include "reading.inc"

.segment "R80E7B0"
.org $80E7B0
.a16
.i16
end_point:      lda a:$0078                     ; $80:E7B0: the running sum
and_nibble:     and #$000F
                clc
                adc #$0004
                sta z:$42                       ; distance beyond the line, 4-19
                ldy z:$9A                       ; the TeamRecord page
                lda a:$00A4,y
                bit #$0002
                beq from_pad_byte
                lda a:$00CC,y                   ; record index source
                asl a
                asl a
                asl a
                adc a:$19DA                     ; the third shift's carry counts
                tay
                lda z:$6E
                lsr a
                bcs record_near
                lda a:$9AC3,y
                and #$00FF
                tay
                lda a:$9A36,y
                and #$00FF
                tay
                bra far_end
record_near:    lda a:$9AC3,y                   ; the first-level value mirrored
                and #$00FF
                eor #$0004
                tay
                lda a:$9A36,y
                and #$00FF
                tay
                bra near_end
from_pad_byte:  ldx a:$0088                     ; $80:E7F8
                lda a:$0013,x
                and #$000F
                tay
                lda z:$6E
                lsr a
                bcs near_end
far_end:        lda a:$12A2                     ; $80:E807: past the pitch length
                clc
                adc z:$42
                sta a:$00AE
                lda a:$9A26,y
                bit #$0080
                beq offset_pos
                bra offset_neg
near_end:       lda z:$42                       ; $80:E81A: below zero
                eor #$FFFF
                inc a
                sta a:$00AE
                lda a:$9A16,y
                bit #$0080
                beq offset_pos
offset_neg:     ora #$FF00
                bra offset_store
offset_pos:     and #$00FF
offset_store:   sta z:$40
                lda a:$12D8                     ; the centre line's pitch y
                clc
                adc z:$40
                sta a:$00B0
end_rtl:        rtl                             ; $80:E83E
.assert end_point = $80E7B0, error
.assert from_pad_byte = $80E7F8, error
.assert far_end = $80E807, error
.assert near_end = $80E81A, error
.assert end_rtl = $80E83E, error
.assert * = $80E83F, error

; With 8-bit registers: LDA $0078 and AND #$0F, whose high byte is a BRK.
.segment "R80E7B0_M1X1"
.org $80E7B0
.a8
.i8
                lda a:$0078
                and #$0F
end_m1_end:     brk                             ; $80:E7B5
.assert end_m1_end = $80E7B5, error
