; The routine at $83:EB2D read with 8-bit registers, the only widths it
; has a native variant for: the ball against the box Y of the table at
; $C929 of the data bank around the object at the direct-page words $08
; and $0C; the carry comes back clear only when the ball lies inside.
.include "reading.inc"

; ---- $83:EB2D-$83:EB58 ----
.segment "R83EB2D"
.org $83EB2D
.a8
.i8
ball_box:       lda a:$11FA                     ; $83:EB2D
                bpl box_height
                sec
                rtl                             ; $83:EB33
box_height:     lda a:$0410                     ; $83:EB34
                cmp #$F4
                sbc f:$B91D30,x
                and [$C9]
                clc
                adc z:$08
                sbc a:$0408
                sec
                sbc a:$C929,y
                bcs box_rtl
                lda a:$C92B,y                   ; $83:EB4B
                clc
                adc z:$0C
                sbc a:$040C
                sec
                sbc a:$C92D,y
box_rtl:        rtl                             ; $83:EB58
.assert ball_box = $83EB2D, error
.assert box_height = $83EB34, error
.assert box_rtl = $83EB58, error
.assert * = $83EB59, error
