; Decimal digits: $85:8885 turns a 16-bit magnitude into four packed decimal
; digits through the CPU divider ($80:8B4C); $85:88F9 and $85:89FD are read
; only as far as their 8-bit stubs run.
.include "reading.inc"

.segment "R858885"
.org $858885
.a16
.i16
digits:         bpl digits_cmp                  ; $85:8885: the caller's N decides
                eor #$FFFF
                inc a
digits_cmp:     cmp #$2710                      ; $85:888B: 10000
digits_bcc:     bcc digits_store                ; $85:888E
                lda #$9999                      ; too large: all nines
                sta a:$0000
digits_clamp_rtl: rtl                           ; $85:8896
digits_store:   sta a:$0000                     ; $85:8897: through the caller's data bank
                phd
                lda #$0000
                tcd
                lda z:$00
digits_ldy:     ldy #$000A                      ; $85:88A1
                jsl $808B4C                     ; units
                sty z:$00
                cmp #$000A
                bcs tens_divide
                pea $0000
                bra tens_digit
tens_divide:    ldy #$000A
                jsl $808B4C
                pha
                tya
tens_digit:     asl a
                asl a
                asl a
                asl a
                ora z:$00
                sta z:$00
                pla
                cmp #$000A
                bcs hundreds_divide
                pea $0000
                bra hundreds_digit
hundreds_divide: ldy #$000A
                jsl $808B4C
                pha
                tya
hundreds_digit: xba
                ora z:$00
                sta z:$00
                pla
                cmp #$000A
                bcc thousands_digit
                ldy #$000A
                jsl $808B4C
                tya
thousands_digit: xba
                asl a
                asl a
                asl a
                asl a
                ora z:$00
                sta z:$00
                pld
digits_rtl:     rtl
.assert digits = $858885, error
.assert digits_cmp = $85888B, error
.assert digits_bcc = $85888E, error
.assert digits_clamp_rtl = $858896, error
.assert digits_store = $858897, error
.assert digits_ldy = $8588A1, error
.assert * <= $8588F9, error

; With 8-bit index registers LDY #$0A ends at $85:88A3, whose $00 is where
; the interpreter goes on.
.segment "R858885_M0X1"
.org $858885
.a16
.i8
                bpl digits_m0x1_cmp
                eor #$FFFF
                inc a
digits_m0x1_cmp: cmp #$2710
                bcc digits_m0x1_store
                lda #$9999
                sta a:$0000
                rtl
digits_m0x1_store: sta a:$0000
                phd
                lda #$0000
                tcd
                lda z:$00
                ldy #$0A
digits_m0x1_end: brk                            ; $85:88A3
.assert digits_m0x1_end = $8588A3, error

; With an 8-bit accumulator: BPL, then EOR #$FF and SBC long,X over the rest
; of EOR #$FFFF, INC A and CMP #$2710 (N set), or CMP #$10 from $85:888B
; (N clear); both go on with AND [$90] and ORA [$A9] over the high byte of
; the compare, BCC and the opcode of the all-nines load, and end where that
; load's immediate begins ($85:8891).
.macro digits_byte_wide
                bpl * + 6
                eor #$FF
                sbc f:$10C91A,x
.endmacro
.macro digits_byte_wide_cmp
                cmp #$10                        ; $85:888B
                and [$90]
                ora [$A9]
.endmacro
.segment "R858885_M1X1"
.org $858885
.a8
.i8
                digits_byte_wide
.assert * = $85888D, error
.segment "R85888B_M1X1"
.org $85888B
.a8
.i8
                digits_byte_wide_cmp
.assert * = $858891, error
.segment "R858885_M1X0"
.org $858885
.a8
.i16
                digits_byte_wide
.segment "R85888B_M1X0"
.org $85888B
.a8
.i16
                digits_byte_wide_cmp

; $85:88F9: three bytes of the X-indexed tables of bank $85 into D+$04,
; D+$02 and D+$06, then the compare of Y with $85 saved on the stack.
.segment "R8588F9"
.org $8588F9
.a8
.i8
table_stub:     lda f:$858952,x                 ; $85:88F9
                sta z:$04
                tay
                lda f:$858968,x
                sta z:$02
                lda f:$85897E,x
                sta z:$06
                lda #$00
                cpy #$85
                php
                lda #$7E
table_stub_end:                                 ; $85:8913: the interpreter goes on
.assert table_stub = $8588F9, error
.assert table_stub_end = $858913, error

; $85:89FD: X and Y into D+$06 and D+$08.
.segment "R8589FD"
.org $8589FD
.a8
.i8
pair_stub:      stx z:$06                       ; $85:89FD
                sty z:$08
                lda #$02
pair_stub_end:                                  ; $85:8A03
.assert pair_stub = $8589FD, error
.assert pair_stub_end = $858A03, error
