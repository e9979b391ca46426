; The clear of the situation words $7E:E528-$7E:E557 and the 8-bit entries
; that follow it: code written for 16-bit registers read with 8-bit ones, as
; far as its bytes are known (the entries the game only reaches with 8-bit
; registers are read at those widths alone).
.include "reading.inc"

.segment "R8AA2B9"
.org $8AA2B9
.a16
.i16
words_clear:    lda #$E528                      ; $8A:A2B9
                sta z:$00
                lda #$007E
                sta z:$02
                ldy #$0000
clear_loop:     lda #$0000                      ; $8A:A2C6
                sta [$00],y
                iny
                iny
                cpy #$0030
                bcc clear_loop
clear_rtl:      rtl                             ; $8A:A2D2
.assert words_clear = $8AA2B9, error
.assert clear_loop = $8AA2C6, error
.assert clear_rtl = $8AA2D2, error

; The next entry follows right after (8-bit, as the game enters it).
.segment "R8AA2D3"
.org $8AA2D3
.a8
.i8
pair_a:         sty z:$42                       ; $8A:A2D3
                sta z:$46
                lda #$8A
pair_a_end:                                     ; $8A:A2D9: the interpreter goes on
.assert pair_a = $8AA2D3, error
.assert pair_a_end = $8AA2D9, error

.segment "R8AA2B9_M1X1"
.org $8AA2B9
.a8
.i8
                lda #$28
                sbc z:$85
clear_m1:       brk                             ; $8A:A2BD
.assert clear_m1 = $8AA2BD, error

.segment "R8AA309"
.org $8AA309
.a8
.i8
pair_b:         sty z:$42                       ; $8A:A309
                sta z:$46
                lda #$8A
pair_b_end:                                     ; $8A:A30F
.assert pair_b = $8AA309, error
.assert pair_b_end = $8AA30F, error

; The object clear: the 16-bit code's STA $42 and three STZ, then the next
; page's offset in A.
.segment "R8AA345"
.org $8AA345
.a8
.i8
page_clear:     sta z:$42                       ; $8A:A345
                stz a:$0000,x
                stz a:$000C,x
                stz a:$0008,x
                txa
                clc
                adc #$40
page_clear_end:                                 ; $8A:A354
.assert page_clear = $8AA345, error
.assert page_clear_end = $8AA354, error

; LDX #$0400, LDA #$0030, JSL $8A:A345, RTL read with 8-bit registers.
.segment "R8AA35B"
.org $8AA35B
.a8
.i8
set_0400:       ldx #$00                        ; $8A:A35B
                tsb z:$A9
                bmi set_0400_call
set_0400_call:  jsl $8AA345                     ; $8A:A361
set_0400_rtl:   rtl                             ; $8A:A365
entry_a366:     sty z:$42                       ; $8A:A366
                lda #$8A
entry_a366_end:                                 ; $8A:A36A
.assert set_0400 = $8AA35B, error
.assert set_0400_call = $8AA361, error
.assert set_0400_rtl = $8AA365, error
.assert entry_a366 = $8AA366, error
.assert entry_a366_end = $8AA36A, error

; LDX #$0500, LDA #$0001, JSL $8A:A345, RTL read with 8-bit registers.
.segment "R8AA3DE"
.org $8AA3DE
.a8
.i8
set_0500:       ldx #$00                        ; $8A:A3DE
                ora z:$A9
                ora ($00,x)
set_0500_call:  jsl $8AA345                     ; $8A:A3E4
set_0500_rtl:   rtl                             ; $8A:A3E8
entry_a3e9:     ldx #$00                        ; $8A:A3E9
                tsb z:$A0
entry_a3e9_end:                                 ; $8A:A3ED
.assert set_0500 = $8AA3DE, error
.assert set_0500_call = $8AA3E4, error
.assert set_0500_rtl = $8AA3E8, error
.assert entry_a3e9 = $8AA3E9, error
.assert entry_a3e9_end = $8AA3ED, error

; A page's first byte and three of its fields copied from X's page to Y's.
.segment "R8AA40B"
.org $8AA40B
.a8
.i8
page_copy:      sta a:$0000,y                   ; $8A:A40B
                lda a:$000C,x
                sta a:$000C,y
                lda a:$0008,x
                sta a:$0008,y
                lda a:$0004,x
                sta a:$0004,y
page_copy_rtl:  rtl                             ; $8A:A420
.assert page_copy = $8AA40B, error
.assert page_copy_rtl = $8AA420, error
