; Script flow control: restart (operation 21), jump (22) and call (23), and
; the waits and moves of operations 31 (wait), 32, 33, 34 and 38. X holds
; the slot (copied from A), Y the script pointer, data bank $81.
.include "reading.inc"

.segment "R80AA88"
.org $80AA88
.a16
.i16
op21:           tax                             ; $80:AA88: restart
                ldy z:$06,x
                lda a:$0000,y
                and #$00FF
                bit z:$00,x
                bpl op21_store
op21_flag:      ora #$8000                      ; $80:AA95
op21_store:     sta z:$00,x                     ; $80:AA98
                iny
                sty z:$04,x
                stz z:$08,x
                rts
op22:           tax                             ; $80:AAA0: jump
                lda a:$0000,y
                tay
                jsl $80A351
op22_step:      jmp $A8E3                       ; $80:AAA9
op23:           tax                             ; $80:AAAC: call
                lda z:$08,x
                sta z:$0E,x
                lda a:$0000,y
                iny
                iny
                sty z:$0C,x                     ; the return pointer
                tay
                lda z:$06,x                     ; the calling script's start
                pha
op23_jsl:       jsl $80A351                     ; $80:AABC
                pla
                sta z:$06,x
                lda z:$00,x
op23_step:      jmp $A8E3                       ; $80:AAC5
.assert op21 = $80AA88, error
.assert op21_flag = $80AA95, error
.assert op21_store = $80AA98, error
.assert op22 = $80AAA0, error
.assert op22_step = $80AAA9, error
.assert op23 = $80AAAC, error
.assert op23_jsl = $80AABC, error
.assert op23_step = $80AAC5, error
.assert * <= $80AACA, error                     ; operation 24

.segment "R80AEC9"
.org $80AEC9
.a16
.i16
op31:           tax                             ; $80:AEC9: wait
                lda z:$08,x
                bne op31_count
op31_first:     lda a:$0000,y                   ; $80:AECE: n
                inc a
                sta z:$02,x
                sta z:$08,x
                iny
                iny
op31_count:     dec z:$02,x                     ; $80:AED8
                beq op31_done
op31_wait:      jmp $A415                       ; $80:AEDC
op31_done:      jmp $A8DF                       ; $80:AEDF
op32:           tax                             ; $80:AEE2: upload, next operation now
                jsl $80A310
op32_step:      jmp $A8DF                       ; $80:AEE7
op34:           pha                             ; $80:AEEA: upload, then operation 33
                jsl $80A310
op34_pla:       pla                             ; $80:AEEF
op33:           tax                             ; $80:AEF0: next operation at the next pass
op33_read:      lda a:$0000,y                   ; $80:AEF1
                and #$00FF
op33_iny:       iny                             ; $80:AEF7
                jmp $A411
op38:           tax                             ; $80:AEFB: wait for slot 0
                lda a:$11A0
                beq op33_read
op38_busy:      rts                             ; $80:AF01
.assert op31 = $80AEC9, error
.assert op31_first = $80AECE, error
.assert op31_count = $80AED8, error
.assert op31_wait = $80AEDC, error
.assert op31_done = $80AEDF, error
.assert op32 = $80AEE2, error
.assert op32_step = $80AEE7, error
.assert op34 = $80AEEA, error
.assert op34_pla = $80AEEF, error
.assert op33 = $80AEF0, error
.assert op33_read = $80AEF1, error
.assert op33_iny = $80AEF7, error
.assert op38 = $80AEFB, error
.assert op38_busy = $80AF01, error

; With 8-bit registers the AND's high operand byte starts an instruction.
.segment "R80AEF0_M1X1"
.org $80AEF0
.a8
.i8
                tax
                lda a:$0000,y
                and #$FF
op33_m1:        brk                             ; $80:AEF6
.assert op33_m1 = $80AEF6, error
