; The target point held on the pitch, $80:CFDD: a target beyond an end line
; or a side line moves onto that line where the ball is predicted to
; arrive (the arrival divides $80:D8BF, $80:D878, $80:D80F and the predicted
; coordinates $80:D8F3, $80:D923). Read with 16-bit registers; with 8-bit
; ones the two LDY #$0000 are LDY #$00 and a BRK, where the interpreter
; takes over.
.include "reading.inc"

.segment "R80CFDD"
.org $80CFDD
.a16
.i16
hold_target:    lda z:$50                       ; $80:CFDD
                cmp a:$12A2
                bcc hold_y                      ; x inside the length
                lda z:$68
                bne hold_other                  ; not the first page
                jsl $80D8BF                     ; $80:CFE8: frames to the inner line
                bmi hold_own
                jsl $80D8F3                     ; $80:CFEE: ball pitch y then
                sta z:$52
                ldy z:$40                       ; the inner line's x
                bra hold_store_x
hold_own:       lda z:$2C                       ; $80:CFF8: own position
                sta z:$52
                ldy z:$2A
                bra hold_store_x
hold_other:     jsl $80D878                     ; $80:D000: frames to the end line
                bmi hold_end
                jsl $80D8F3                     ; $80:D006
                sta z:$52
hold_end:       ldy #$0000                      ; $80:D00C
                lda z:$50
                cmp a:$12F2
                bmi hold_store_x                ; the lower half: x = 0
                ldy a:$12A2                     ; else the length
hold_store_x:   sty z:$50                       ; $80:D019
hold_y:         lda z:$52                       ; $80:D01B
                cmp a:$12A4
                bcc hold_rtl                    ; y inside the width
hold_side:      ldy #$0000                      ; $80:D022
                lda z:$52
                cmp a:$12D8
                bmi hold_store_y                ; the lower half: y = 0
                ldy a:$12A4                     ; else the width
hold_store_y:   sty z:$52                       ; $80:D02F
                jsl $80D80F                     ; $80:D031: frames to the side line
                bmi hold_rtl
                jsl $80D923                     ; $80:D037: ball x then
                tax
                txa
                clc
                adc a:$0098                     ; its pitch x on the side line
                sec
                sbc z:$52
                sta z:$50
hold_rtl:       rtl                             ; $80:D046
.assert hold_target = $80CFDD, error
.assert hold_own = $80CFF8, error
.assert hold_other = $80D000, error
.assert hold_end = $80D00C, error
.assert hold_store_x = $80D019, error
.assert hold_y = $80D01B, error
.assert hold_side = $80D022, error
.assert hold_store_y = $80D02F, error
.assert hold_rtl = $80D046, error
.assert * = $80D047, error                      ; the next entry

; The same bytes with 8-bit registers, as far as each path runs natively.
.segment "R80CFDD_M1X1"
.org $80CFDD
.a8
.i8
                lda z:$50
                cmp a:$12A2
                bcc hold8_y
                lda z:$68
                bne hold8_other
                jsl $80D8BF
                bmi hold8_own
                jsl $80D8F3
                sta z:$52
                ldy z:$40
                bra hold8_store_x
hold8_own:      lda z:$2C
                sta z:$52
                ldy z:$2A
                bra hold8_store_x
hold8_other:    jsl $80D878
                bmi hold8_end
                jsl $80D8F3
                sta z:$52
hold8_end:      ldy #$00
hold8_brk1:     brk                             ; $80:D00E: the interpreter goes on
                lda z:$50
                cmp a:$12F2
                bmi hold8_store_x
                ldy a:$12A2
hold8_store_x:  sty z:$50
hold8_y:        lda z:$52
                cmp a:$12A4
                bcc hold8_rtl
                ldy #$00
hold8_brk2:     brk                             ; $80:D024: the interpreter goes on
                lda z:$52
                cmp a:$12D8
                bmi hold8_store_y
                ldy a:$12A4
hold8_store_y:  sty z:$52
                jsl $80D80F
                bmi hold8_rtl
                jsl $80D923
                tax
                txa
                clc
                adc a:$0098
                sec
                sbc z:$52
                sta z:$50
hold8_rtl:      rtl
.assert hold8_brk1 = $80D00E, error
.assert hold8_brk2 = $80D024, error
.assert hold8_rtl = $80D046, error
