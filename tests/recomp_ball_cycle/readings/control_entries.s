; The entries $83:81BB, $83:81CD and $83:8414 as 8-bit registers read their
; bytes, and the RTI at $83:8500. The 16-bit routines' first steps and the
; hand-over addresses of the 8-bit readings fix these bytes: at $83:81BB a
; BNE over the RTL, so that BIT #$0010 ends at $83:81C8 at 8 bits; at
; $83:81CD a BEQ to the automatic switch's opening at $83:81F0 (absolute
; STA $0000, as at $83:8648), whose LDY #$0600 and the CMP after it read at
; 8 bits are LDY #$00 and ASL $C9; at $83:8414 absolute
; operands (D is a player's page), so that AND #$0003 ends at $83:8420.
.include "reading.inc"

.segment "R8381BB"
.org $8381BB
.a8
.i8
human_a:        ldy z:$9A                       ; $83:81BB
                lda a:$00A8,y
                bne human_a_pad
human_a_rtl:    rtl                             ; $83:81C2
human_a_pad:    lda a:$0012,x                   ; $83:81C3
                bit #$10
human_a_end:                                    ; $83:81C8: BRK, the interpreter goes on
.assert human_a = $8381BB, error
.assert human_a_rtl = $8381C2, error
.assert human_a_pad = $8381C3, error
.assert human_a_end = $8381C8, error

.segment "R8381CD"
.org $8381CD
.a8
.i8
human_b:        ldy z:$9A                       ; $83:81CD
                lda a:$00A8,y
                beq human_b_auto
human_b_pad:    lda a:$0012,x                   ; $83:81D4
                bit #$20
human_b_end:                                    ; $83:81D9: BRK, the interpreter goes on
.assert human_b = $8381CD, error
.assert human_b_pad = $8381D4, error
.assert human_b_end = $8381D9, error

.segment "R8381F0"
.org $8381F0
.a8
.i8
human_b_auto:   tdc                             ; $83:81F0
                sta a:$0000
                ldy #$00
                asl z:$C9
human_b_auto_end:                               ; $83:81F8: the interpreter goes on
.assert human_b_auto = $8381F0, error
.assert human_b_auto_end = $8381F8, error

.segment "R838414"
.org $838414
.a8
.i8
record_phase:   ldx a:$0088                     ; $83:8414
                lda a:$0010,x
                clc
                adc a:$0076
                and #$03
record_end:                                     ; $83:8420: BRK, the interpreter goes on
.assert record_phase = $838414, error
.assert record_end = $838420, error

.segment "R838500"
.org $838500
.a8
.i8
lone_rti:       rti                             ; $83:8500
.assert lone_rti = $838500, error
