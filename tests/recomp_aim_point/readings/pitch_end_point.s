; Two entries after the end reference point that exist only with 8-bit
; registers: the low three bits of the running sum, and A = 1.
.include "reading.inc"

.segment "R80E83F"
.org $80E83F
.a16
.i16
sum_low3:       lda a:$0078                     ; $80:E83F
                and #$0007
.assert sum_low3 = $80E83F, error
.assert * = $80E845, error

.segment "R80E83F_M1X1"
.org $80E83F
.a8
.i8
                lda a:$0078
                and #$07
sum_m1_end:     brk                             ; $80:E844
.assert sum_m1_end = $80E844, error

.segment "R80E86A"
.org $80E86A
.a8
.i8
load_one:       lda #$01                        ; $80:E86A
.assert load_one = $80E86A, error
.assert * = $80E86C, error
