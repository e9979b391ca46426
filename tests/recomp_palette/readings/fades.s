; Brightness fades: operations 8 ($80:A861, body $80:A867, fade down) and
; 9 ($80:A879, body $80:A87F, fade up), with the common level store
; $80:A892. X = the slot; +2 countdown, +6 level, +8 period.
.include "reading.inc"

.segment "R80A861"
.org $80A861
.a16
.i16
op8:            tax                             ; $80:A861
                jsl $80A867
op8_rts:        rts                             ; $80:A866
fade_down:      lda z:$02,x                     ; $80:A867
                beq fade_down_step
fade_down_wait: dec z:$02,x                     ; $80:A86B
                rtl
fade_down_step: dec z:$06,x                     ; $80:A86E
                bmi fade_down_end
fade_down_lvl:  lda z:$06,x                     ; $80:A872
                bra level_store
fade_down_end:  jmp $A2D9                       ; $80:A876: the slot clear returns
op9:            tax                             ; $80:A879
                jsl $80A87F
op9_rts:        rts                             ; $80:A87E
fade_up:        lda z:$02,x                     ; $80:A87F
                beq fade_up_step
fade_up_wait:   dec z:$02,x                     ; $80:A883
                rtl
fade_up_step:   inc z:$06,x                     ; $80:A886
                lda z:$06,x
                cmp #$0010
                bcc level_store
fade_up_end:    jmp $A2D9                       ; $80:A88F
level_store:    sta a:$1EA0                     ; $80:A892: the brightness
                lda z:$08,x
                sta z:$02,x                     ; the period again
                rtl
.assert op8 = $80A861, error
.assert op8_rts = $80A866, error
.assert fade_down = $80A867, error
.assert fade_down_wait = $80A86B, error
.assert fade_down_step = $80A86E, error
.assert fade_down_lvl = $80A872, error
.assert fade_down_end = $80A876, error
.assert op9 = $80A879, error
.assert op9_rts = $80A87E, error
.assert fade_up = $80A87F, error
.assert fade_up_wait = $80A883, error
.assert fade_up_step = $80A886, error
.assert fade_up_end = $80A88F, error
.assert level_store = $80A892, error
.assert * <= $80A8DF, error

; The fade up with 8-bit A: CMP #$10, then the operand's high byte starts
; an instruction.
.segment "R80A886_M1X1"
.org $80A886
.a8
.i8
                inc z:$06,x
                lda z:$06,x
                cmp #$10
fade_up_m1:     brk                             ; $80:A88C
.assert fade_up_m1 = $80A88C, error
