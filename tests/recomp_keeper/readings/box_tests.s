; The box tests of bank $84: the object's view position against its target
; through the box record its `box_select` picks in the box table (DB:$CABF),
; the same on x alone, and one object against another through a box record
; at Y; and the two target setters the goalkeeper and the intercept share.
.include "reading.inc"

; $84:DA1B: the ball's view position as the target, box selection A.
.segment "R84DA1B"
.org $84DA1B
.a16
.i16
target_ball:    sta z:$54                       ; $84:DA1B
                lda a:$042A
                sta z:$50
                lda a:$042C
                sta z:$52
                rts                             ; $84:DA27
.assert target_ball = $84DA1B, error
.assert * = $84DA28, error

; $84:DA2B: target (X, Y), box selection A.
.segment "R84DA2B"
.org $84DA2B
.a16
.i16
target_xy:      sta z:$54                       ; $84:DA2B
                stx z:$50
                sty z:$52
                rts                             ; $84:DA31
.assert target_xy = $84DA2B, error
.assert * = $84DA32, error

; $84:DA43: the view position against the target on both axes; carry clear
; inside. $84:DA49 takes the selector in X.
.segment "R84DA43"
.org $84DA43
.a16
.i16
box_target:     lda z:$54                       ; $84:DA43
                and #$007F
                tax
box_target_x:   lda z:$2A                       ; $84:DA49
                clc
                adc a:$CABF,x
                sbc z:$50
                sec
                sbc a:$CAC1,x
                bcs box_out
box_target_y:   lda z:$2C                       ; $84:DA57
                clc
                adc a:$CAC3,x
                sbc z:$52
                sec
                sbc a:$CAC5,x
box_out:        rts                             ; $84:DA63
; $84:DA64: the x axis alone.
box_target_x_only:
                lda z:$54                       ; $84:DA64
                and #$007F
                tax
                lda z:$2A
                clc
                adc a:$CABF,x
                sbc z:$50
                sec
                sbc a:$CAC1,x
                rts                             ; $84:DA76
.assert box_target = $84DA43, error
.assert box_target_x = $84DA49, error
.assert box_target_y = $84DA57, error
.assert box_out = $84DA63, error
.assert box_target_x_only = $84DA64, error

; The 8-bit entry: the selector's byte, then the high byte of the mask.
.segment "R84DA43_M1X1"
.org $84DA43
.a8
.i8
                lda z:$54
                and #$7F
box_target_m1_end:
                brk                             ; $84:DA47: the interpreter goes on
.assert box_target_m1_end = $84DA47, error

; $84:E925: the object at X against the one at D through the record at Y;
; $84:E929 with the offsets the caller left. Carry clear inside. The bytes
; read alike with 8-bit registers (no immediates).
.segment "R84E925"
.org $84E925
.a16
.i16
box_objects:    stz z:$38                       ; $84:E925
                stz z:$3A
box_objects_offset:
                lda a:$0000,y                   ; $84:E929
                clc
                adc z:$08
                clc
                adc z:$38
                sbc a:$0008,x
                sec
                sbc a:$0002,y
                bcs box_objects_out
box_objects_y:  lda a:$0004,y                   ; $84:E93B
                clc
                adc z:$0C
                clc
                adc z:$3A
                sbc a:$000C,x
                sec
                sbc a:$0006,y
box_objects_out:
                rts                             ; $84:E94B
.assert box_objects = $84E925, error
.assert box_objects_offset = $84E929, error
.assert box_objects_y = $84E93B, error
.assert box_objects_out = $84E94B, error
.assert * <= $84E94E, error
