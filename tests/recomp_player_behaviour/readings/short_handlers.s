; The short 8-bit handlers: the case dispatch on $00C2 ($84:CB59 with the
; jump $84:D1EB through the case table that starts at its own operand), the
; wrapper $84:CB60 around $84:CBE9, and $84:E043 with its early returns
; through the RTS at $84:E042 that ends the routine before it.
.include "reading.inc"

.segment "R84CB59"
.org $84CB59
.a8
.i8
case_long:      lda a:$00C2                     ; $84:CB59
                jsr $D1EB
case_rtl:       rtl                             ; $84:CB5F
team_long:      jsr $CBE9                       ; $84:CB60
team_rtl:       rtl                             ; $84:CB63
.assert case_long = $84CB59, error
.assert case_rtl = $84CB5F, error
.assert team_long = $84CB60, error
.assert team_rtl = $84CB63, error

.segment "R84CBE9"
.org $84CBE9
.a8
.i8
team_bits:      jsr $E043                       ; $84:CBE9
team_bits_back: lda z:$31                       ; $84:CBEC
                ldy z:$9A
                and #$03
team_bits_end:                                  ; $84:CBF2: the interpreter goes on
.assert team_bits = $84CBE9, error
.assert team_bits_back = $84CBEC, error
.assert team_bits_end = $84CBF2, error

.segment "R84D1EB"
.org $84D1EB
.a8
.i8
case_jump:      asl a                           ; $84:D1EB
                tax
case_table_jmp: jmp ($D1EE,x)                   ; $84:D1ED: entry 0 is this operand
.assert case_jump = $84D1EB, error
.assert case_table_jmp = $84D1ED, error
.assert * = $84D1F0, error

.segment "R84E042"
.org $84E042
.a8
.i8
side_rts:       rts                             ; $84:E042, the last byte of $84:E026
side_bits:      lda z:$9D                       ; $84:E043
                bmi side_rts
side_team:      ldy z:$9A                       ; $84:E047
                lda a:$00CF,y
                bpl side_rts
side_slot:      ldx z:$68                       ; $84:E04E
                beq side_rts
side_swap:      xba                             ; $84:E052
                and #$03
side_end:                                       ; $84:E055: the interpreter goes on
.assert side_rts = $84E042, error
.assert side_bits = $84E043, error
.assert side_team = $84E047, error
.assert side_slot = $84E04E, error
.assert side_swap = $84E052, error
.assert side_end = $84E055, error
