; The flag bits $3800 of word +$6C cleared in the 22 player pages
; $0500-$1A00 ($80:D38E, the mask kept in the scratch word $0000), and the
; entry $80:D389 five bytes before it. The 16-bit reading is the routine;
; with 8-bit registers the same bytes are other instructions, which the
; 8-bit variant runs to the RTL (the TCS there moves the stack).
.include "reading.inc"

; $80:D389 as read at 8 bits: LDA #$00, a WDM that takes the next byte,
; and ORA $A9,S, whose operand is the first byte of $80:D38E.
.segment "R80D389"
.org $80D389
.a8
.i8
clear_early:    lda #$00                        ; $80:D389
clear_nop:      .byte $42, $5B                  ; $80:D38B: WDM, changes nothing
clear_ora:      .byte $03                       ; $80:D38D: ORA $A9,S
.a16
.i16
clear_flags:    lda #$3800                      ; $80:D38E
                sta a:$0000
                phd
                lda #$0500                      ; the first player page
                tcd
clear_loop:     lda a:$0000                     ; $80:D399
                trb z:$6C
                tdc
                clc
                adc #$0100
                tcd
clear_cmp:      cmp #$1B00                      ; $80:D3A4
                bcc clear_loop
clear_end:      pld                             ; $80:D3A9
                rtl
.assert clear_early = $80D389, error
.assert clear_nop = $80D38B, error
.assert clear_ora = $80D38D, error
.assert clear_flags = $80D38E, error
.assert clear_loop = $80D399, error
.assert clear_cmp + 3 = $80D3A7, error
.assert clear_end = $80D3A9, error
.assert * = $80D3AB, error                      ; the next entry

; $80:D389 at 8 bits: ORA $A9,S, then the interpreter at $80:D38F.
.segment "R80D389_M1X1"
.org $80D389
.a8
.i8
                lda #$00
                .byte $42, $5B
                ora $A9,s
clear_early_end:                                ; $80:D38F
.assert clear_early_end = $80D38F, error

.segment "R80D38E_M1X1"
.org $80D38E
.a8
.i8
                lda #$00
                sec
                sta a:$0000
                phd
                lda #$00
                ora z:$5B
clear8_loop:    lda a:$0000                     ; $80:D399
                trb z:$6C
                tdc
                clc
                adc #$00
                ora ($5B,x)
                cmp #$00
                tcs
clear8_bcc:     bcc clear8_loop                 ; $80:D3A7: not taken (C = 1)
                pld
                rtl
.assert clear8_loop = $80D399, error
.assert clear8_bcc = $80D3A7, error
.assert * = $80D3AB, error
