; Button-sequence codes: the start routine (cursors to the sequence starts).
.include "reading.inc"

.segment "R80F4FA"
.org $80F4FA
.a16
.i16
codes_start:    ldx #$0000                      ; $80:F4FA
codes_loop:     lda f:$828000,x                 ; $80:F4FD
                sta f:$7ED85A,x
                inx
                inx
                cpx #$0006
                bne codes_loop
codes_rtl:      rtl                             ; $80:F50C
.assert codes_start = $80F4FA, error
.assert codes_loop = $80F4FD, error
.assert codes_rtl = $80F50C, error

; With 8-bit index registers LDX #$00 ends at $F4FC.
.segment "R80F4FA_M1X1"
.org $80F4FA
.a8
.i8
                ldx #$00
m1_end:         brk                             ; $80:F4FC
.assert m1_end = $80F4FC, error
