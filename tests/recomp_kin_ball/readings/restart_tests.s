; Tests of the restart player and of the match byte $00D0, read with 8-bit
; registers (the only width they are entered with): each ends where the
; 16-bit immediate of its last instruction has its high byte, or returns.

.include "reading.inc"

.segment "R80DF37"
.org $80DF37
.a8
.i8
restart_check:  tdc                             ; $80:DF37
                cmp a:$00A6                     ; low bytes only
                bne restart_out
                lda z:$78
                clc
                adc #$18
restart_end:    brk                             ; $80:DF42: the interpreter goes on
.assert restart_check = $80DF37, error
.assert restart_end = $80DF42, error

.segment "R80DF59"
.org $80DF59
.a8
.i8
restart_out:    rtl                             ; $80:DF59
.assert restart_out = $80DF59, error

.segment "R80DF65"
.org $80DF65
.a8
.i8
match_busy:     sec                             ; $80:DF65
                rtl
match_test:     lda a:$00D0                     ; $80:DF67
                bne match_busy
                lda z:$30
                cmp #$01
match_end:      brk                             ; $80:DF70: the interpreter goes on
.assert match_busy = $80DF65, error
.assert match_test = $80DF67, error
.assert match_end = $80DF70, error

.segment "R80DFBE"
.org $80DFBE
.a8
.i8
control_test:   lda a:$00D0                     ; $80:DFBE
                bne control_bits
                lda z:$30
                cmp #$01
control_zero:   brk                             ; $80:DFC7: the interpreter goes on
.assert control_test = $80DFBE, error
.assert control_zero = $80DFC7, error

.segment "R80DFCC"
.org $80DFCC
.a8
.i8
control_bits:   lda a:$0DA4                     ; $80:DFCC
                ora a:$0EA4
                and #$80
control_end:    brk                             ; $80:DFD4: the interpreter goes on
.assert control_bits = $80DFCC, error
.assert control_end = $80DFD4, error
