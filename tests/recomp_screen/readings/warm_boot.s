; The warm-boot marker: the check $80:9D68 with its second-word check
; $00:9D87, and the marker write $80:9D77.
.include "reading.inc"

.segment "R809D68"
.org $809D68
.a16
.i16
boot_check:     lda a:$1F80                     ; $80:9D68
                cmp #$1234
                bne boot_cold
                jsr .loword(second_word)
                bcc boot_done
boot_cold:      sec                             ; $80:9D75
boot_done:      rtl                             ; $80:9D76
boot_mark:      lda #$1234                      ; $80:9D77
                sta a:$1F80
                stz a:$1FEE
                lda #$0002
                sta a:$1F82
                rtl
second_word:    lda a:$1F82                     ; $00:9D87
                beq second_ok
                cmp #$0001
                beq second_ok
                sec
                rts
second_ok:      clc
                rts
.assert boot_check = $809D68, error
.assert boot_cold = $809D75, error
.assert boot_done = $809D76, error
.assert boot_mark = $809D77, error
.assert second_word = $809D87, error
.assert * <= $809D9C, error

; The check read with 8-bit registers: the compare with $1234 is CMP #$34,
; the word $12 D0 is ORA ($D0), the branch offset and the JSR's opcode
; ORA $20, and its operand STA [$9D]; the carry of the compare decides.
.segment "R809D68_M1X1"
.org $809D68
.a8
.i8
                lda a:$1F80
                cmp #$34
                ora ($D0)
                ora z:$20
                sta [$9D]
                bcc boot_done
                sec
                rtl
.assert * = $809D77, error
