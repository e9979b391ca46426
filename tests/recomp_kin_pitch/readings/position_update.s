; The position update from velocity on the object page at D: the 16.16
; position plus the 16.16 velocity, x and y. These entries are read with an
; 8-bit accumulator (their only native variants): each pair of additions is
; then two byte sums with one carry between them. $80:CF70 also renews the
; pitch coordinates and returns, or runs on into $80:E086 while $00D0 is
; zero; $80:D2B3 tests bit 2 of $12F6 and leaves the rest to the interpreter.
.include "reading.inc"

; position += velocity, byte-wise at 8 bits (the same bytes at 16 bits).
.macro add_velocity
                clc
                lda z:$06
                adc z:$22
                sta z:$06
                lda z:$08
                adc z:$24
                sta z:$08
                clc
                lda z:$0A
                adc z:$26
                sta z:$0A
                lda z:$0C
                adc z:$28
                sta z:$0C
.endmacro

.segment "R80CF70"
.org $80CF70
.a8
.i8
move_refresh:   add_velocity                    ; $80:CF70
                clc                             ; $80:CF8A: pitch y
                lda a:$009A
                adc z:$0C
                sta z:$2C
                clc                             ; pitch x
                lda a:$0098
                adc z:$08
                sec
                sbc z:$2C
                sta z:$2A
                lda a:$00D0
                bne refresh_rtl
refresh_jml:    jml $80E086                     ; $80:CFA2
refresh_rtl:    rtl                             ; $80:CFA6
.assert move_refresh = $80CF70, error
.assert refresh_jml = $80CFA2, error
.assert refresh_rtl = $80CFA6, error
.assert * = $80CFA7, error                      ; the next entry

.segment "R80D2B3"
.org $80D2B3
.a8
.i8
move_restart:   add_velocity                    ; $80:D2B3
                lda a:$12F6
restart_bit:    bit #$04                        ; $80:D2D0
restart_end:                                    ; $80:D2D2: the interpreter goes on
.assert move_restart = $80D2B3, error
.assert restart_bit = $80D2D0, error
.assert restart_end = $80D2D2, error
