; The work record clears: each walks a word table of block addresses in the
; data bank, highest entry first, points D at each block and zeroes a fixed
; set of its words.
.include "reading.inc"

.segment "RA4D36C"
.org $A4D36C
.a16
.i16
both_clears:    jsl $A4D373                     ; $A4:D36C
both_jump:      jmp .loword(short_clear)        ; $A4:D370

; Clear of the 47 blocks: +$00-+$2E and +$32 of each. The description gives
; the steps and the RTL at $A4:D3B4; the loop's test is fitted to it as a
; BMI out of the loop and a BRA back.
long_clear:     phd                             ; $A4:D373
long_ldy:       ldy #$005C
long_loop:      lda a:$EBC5,y                   ; $A4:D377
                tcd
                stz z:$00
                stz z:$02
                stz z:$04
                stz z:$06
                stz z:$08
                stz z:$0A
                stz z:$0C
                stz z:$0E
                stz z:$10
                stz z:$32
                stz z:$12
                stz z:$14
                stz z:$16
                stz z:$18
                stz z:$1A
                stz z:$1C
                stz z:$1E
                stz z:$20
                stz z:$22
                stz z:$24
                stz z:$26
                stz z:$28
                stz z:$2A
                stz z:$2C
                stz z:$2E
                dey
                dey
                bmi long_done
                bra long_loop
long_done:      pld                             ; $A4:D3B3
long_rtl:       rtl                             ; $A4:D3B4
.assert both_clears = $A4D36C, error
.assert both_jump = $A4D370, error
.assert long_clear = $A4D373, error
.assert long_ldy + 2 = $A4D376, error           ; where LDY #$5C ends at 8 bits
.assert long_loop = $A4D377, error
.assert long_rtl = $A4D3B4, error

other_clear:    phd                             ; $A4:D3B5
other_ldy:      ldy #$0056
other_rest:                                     ; $A4:D3B9: cartridge bytes only
.assert other_clear = $A4D3B5, error
.assert other_ldy + 2 = $A4D3B8, error

; Clear of the 14 blocks: +$00-+$1E of each.
.segment "RA4D3C5"
.org $A4D3C5
.a16
.i16
short_clear:    phd                             ; $A4:D3C5
short_ldx:      ldx #$001A
short_loop:     lda a:$EC1D,x                   ; $A4:D3C9
                tcd
                stz z:$00
                stz z:$02
                stz z:$04
                stz z:$06
                stz z:$08
                stz z:$0A
                stz z:$0C
                stz z:$0E
                stz z:$10
                stz z:$12
                stz z:$14
                stz z:$16
                stz z:$18
                stz z:$1A
                stz z:$1C
                stz z:$1E
                dex
                dex
                bpl short_loop
                pld
                rtl                             ; $A4:D3F2
.assert short_clear = $A4D3C5, error
.assert short_ldx + 2 = $A4D3C8, error
.assert short_loop = $A4D3C9, error
.assert * = $A4D3F3, error                      ; the pool's reset prelude follows

; The 8-bit index prefixes.
.segment "RA4D373_M1X1"
.org $A4D373
.a8
.i8
                phd
                ldy #$5C
.assert * = $A4D376, error

.segment "RA4D3B5_M1X1"
.org $A4D3B5
.a8
.i8
                phd
                ldy #$56
.assert * = $A4D3B8, error

.segment "RA4D3C5_M0X1"
.org $A4D3C5
.a16
.i8
                phd
                ldx #$1A
.assert * = $A4D3C8, error

.segment "RA4D3C5_M1X1"
.org $A4D3C5
.a8
.i8
                phd
                ldx #$1A
.assert * = $A4D3C8, error
