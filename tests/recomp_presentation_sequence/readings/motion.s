; The presentation objects' straight-line motion in bank $0B: the motion
; loader (start position and 8.8 velocity from an 8-byte entry of the
; data bank's table $F56F) and the position step (16.16 position plus
; velocity); and the entry $0B:D9CC, whose first instruction is all the
; program runs natively.
.include "reading.inc"

.segment "R8BD8D6"
.org $8BD8D6
.a16
.i16
motion_load:    lda a:$F56F,y                   ; $0B:D8D6
                sta z:$08,x
                stz z:$06,x
                lda a:$F571,y
                sta z:$0C,x
                stz z:$0A,x
                lda a:$F573,y
                bpl vx_positive
                ora #$00FF
                bra vx_swap
vx_positive:    and #$FF00
vx_swap:        xba
                sta z:$24,x
                lda a:$F573,y
                xba
                and #$FF00
                sta z:$22,x
                lda a:$F575,y
                bpl vy_positive
                ora #$00FF
                bra vy_swap
vy_positive:    and #$FF00
vy_swap:        xba
                sta z:$28,x
                lda a:$F575,y
                xba
                and #$FF00
                sta z:$26,x
                stz z:$02,x
                rts
position_step:  clc                             ; $0B:D919
                lda z:$06,x
                adc z:$22,x
                sta z:$06,x
                lda z:$08,x
                adc z:$24,x
                sta z:$08,x
                clc
                lda z:$0A,x
                adc z:$26,x
                sta z:$0A,x
                lda z:$0C,x
                adc z:$28,x
                sta z:$0C,x
                rtl
.assert motion_load = $8BD8D6, error
.assert position_step = $8BD919, error
.assert * = $8BD934, error                      ; the set-up step's window entry

; $0B:D9CC exists only for 8-bit registers: LDY #$0C, then the interpreter.
.segment "R8BD9CC"
.org $8BD9CC
.a8
.i8
d9cc_entry:     ldy #$0C                        ; $0B:D9CC
.assert d9cc_entry = $8BD9CC, error
.assert * = $8BD9CE, error
