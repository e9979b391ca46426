; A password codec with the shape of the cartridge's: the routines sit at the
; addresses the port calls, take their inputs in the same registers and work
; on the same WRAM places, but encode a small campaign record of their own.
;
;   $A4:A9A3  A = campaign word -> X = length-table index (3 cup, 7 series)
;   $81:E44D  length table: 12 symbols for the cup, 16 for the series
;   $83:F46D  encoder: symbol i = WRAM $1640 + i (6 bits) for i < length - 1
;   $86:CB64  Y = length: the last symbol is the 6-bit sum of the others
;   $86:CB27  decoder set-up: clears the campaign record $1640-$164F
;   $83:F674  A = length: checks the sum (carry set when wrong), then copies
;             the symbols back to $1640
; Scratch: direct page $00-$05 of the staging WRAM.
.include "reading.inc"

.segment "RA4A9A3"
.org $A4A9A3
.a16
.i16
campaign_index: rep #$30
                and #$0024
                cmp #$0004
                bne series
                ldx #$0003
                rtl
series:         ldx #$0007
                rtl

.segment "R81E44D"
.org $81E44D
length_table:   .byte 0, 0, 0, 12, 0, 0, 0, 16
                .byte 0, 0, 0, 0, 0, 0, 0, 0
                .byte 0, 0, 0, 0, 0, 0, 0, 0

.segment "R83F46D"
.org $83F46D
.a16
.i16
encode:         rep #$30
                lda f:$81E44D,x
                and #$00FF
                dec a
                sta z:$00
                ldx #$0000
enc_loop:       cpx z:$00
                beq enc_done
                sep #$20
                lda f:$7E1640,x
                and #$3F
                sta f:$7EE2D0,x
                rep #$20
                inx
                bra enc_loop
enc_done:       rtl

.segment "R86CB64"
.org $86CB64
.a16
.i16
check_symbol:   rep #$30
                dey
                sty z:$00
                jsl sum_symbols
                lda z:$02
                and #$003F
                sep #$20
                sta f:$7EE2D0,x
                rep #$20
                rtl
; $02 := sum of the symbols 0 .. ($00) - 1; X ends at ($00). Both the
; encoder's tail and the decoder call it.
sum_symbols:    stz z:$02
                ldx #$0000
sum_loop:       cpx z:$00
                beq sum_done
                lda f:$7EE2D0,x
                and #$00FF
                clc
                adc z:$02
                sta z:$02
                inx
                bra sum_loop
sum_done:       rtl

.segment "R86CB27"
.org $86CB27
.a16
.i16
decode_prep:    rep #$30
                ldx #$000E
prep_loop:      stz a:$1640,x
                dex
                dex
                bpl prep_loop
                rtl

.segment "R83F674"
.org $83F674
.a16
.i16
decode:         rep #$30
                dec a
                sta z:$00
                jsl sum_symbols
                lda f:$7EE2D0,x
                and #$00FF
                sta z:$04
                lda z:$02
                and #$003F
                cmp z:$04
                bne rejected
                ldx #$0000
copy_loop:      cpx z:$00
                beq accepted
                sep #$20
                lda f:$7EE2D0,x
                sta f:$7E1640,x
                rep #$20
                inx
                bra copy_loop
accepted:       clc
                rtl
rejected:       sec
                rtl
