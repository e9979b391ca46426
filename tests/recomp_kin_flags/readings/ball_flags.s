; The flag bits of the ball word $11FA: bit 7 cleared for the first page of
; a team, bit 15 set or cleared for the restart player's page, and the 8-bit
; entries of the stretch up to $80:D80E.
.include "reading.inc"

.segment "R80D782"
.org $80D782
.a16
.i16
clock_clear:    lda z:$68                       ; $80:D782: the line-up index
                bne clock_rtl
clock_bit:      lda #$0080                      ; $80:D786
                trb a:$11FA
clock_rtl:      rtl                             ; $80:D78C
play_end:       stz a:$00C2                     ; $80:D78D
                lda #$0040                      ; $80:D790
.assert clock_clear = $80D782, error
.assert clock_bit = $80D786, error
.assert clock_rtl = $80D78C, error
.assert play_end = $80D78D, error
.assert * = $80D793, error

; The same bytes with 8-bit registers: the high bytes of the immediates
; read as BRK, where the interpreter goes on.
.segment "R80D782_M1X1"
.org $80D782
.a8
.i8
                lda z:$68                       ; $80:D782
                bne clock_rtl
                lda #$80                        ; $80:D786
clock_m1_end:   brk                             ; $80:D788
                trb a:$11FA
                rtl                             ; $80:D78C
                stz a:$00C2                     ; $80:D78D
                lda #$40
play_end_m1:    brk                             ; $80:D792
.assert clock_m1_end = $80D788, error
.assert play_end_m1 = $80D792, error

.segment "R80D797"
.org $80D797
.a16
.i16
half_load:      lda #$0040                      ; $80:D797
.assert half_load = $80D797, error

.segment "R80D797_M1X1"
.org $80D797
.a8
.i8
                lda #$40
half_m1_end:    brk                             ; $80:D799
.assert half_m1_end = $80D799, error

.segment "R80D79E"
.org $80D79E
.a16
.i16
hold_set:       tdc                             ; $80:D79E: A := the page in D
                cmp a:$00A6                     ; the restart player's page
                bne hold_set_rtl
hold_bit:       lda #$8000                      ; $80:D7A4
                tsb a:$11FA
hold_set_rtl:   rtl                             ; $80:D7AA
hold_clear:     tdc                             ; $80:D7AB
                cmp a:$00A6
                bne hold_clear_rtl
hold_off:       lda #$8000                      ; $80:D7B1
hold_trb:       trb a:$11FA                     ; $80:D7B4
hold_clear_rtl: rtl                             ; $80:D7B7
.assert hold_set = $80D79E, error
.assert hold_bit = $80D7A4, error
.assert hold_set_rtl = $80D7AA, error
.assert hold_clear = $80D7AB, error
.assert hold_off = $80D7B1, error
.assert hold_trb = $80D7B4, error
.assert hold_clear_rtl = $80D7B7, error

; With 8-bit registers LDA #$8000 reads as LDA #$00 and a BRA over the
; high byte $80: $D7A4 runs on into the TRB of $D7B4 ...
.segment "R80D79E_M1X1"
.org $80D79E
.a8
.i8
                tdc
                cmp a:$00A6                     ; low bytes only
                bne hold_set_rtl
                lda #$00                        ; $80:D7A4
                bra hold_trb                    ; $80:D7A6
.assert * = $80D7A8, error

; ... and $D7B1 into the AND of $D7D1.
.segment "R80D7AB_M1X1"
.org $80D7AB
.a8
.i8
                tdc
                cmp a:$00A6
                bne hold_clear_rtl
                lda #$00                        ; $80:D7B1
                bra hold_and                    ; $80:D7B3
.assert * = $80D7B5, error

; The entries $80:D7B8 and $80:D7D9 as their 8-bit forms read them.
.segment "R80D7B8"
.org $80D7B8
.a8
.i8
pend_test:      tdc                             ; $80:D7B8
                cmp a:$00A4                     ; the pending-phase word
                bne mark_bits
                lda z:$6E
                bit #$00
                tsb z:$D0
                pha
                lda z:$30
                cmp #$01
pend_end:                                       ; $80:D7C9: the interpreter goes on
.assert pend_test = $80D7B8, error
.assert pend_end = $80D7C9, error

.segment "R80D7D1"
.org $80D7D1
.a8
.i8
hold_and:       and f:$00A6CD                   ; $80:D7D1
                beq hold_carry
.assert hold_and = $80D7D1, error
.assert * = $80D7D7, error

.segment "R80D7D9"
.org $80D7D9
.a8
.i8
mark_bits:      lda z:$6E                       ; $80:D7D9
                bit #$00
                tsb z:$D0
                and a:$30A5
                cmp #$01
mark_end:                                       ; $80:D7E4: the interpreter goes on
.assert mark_bits = $80D7D9, error
.assert mark_end = $80D7E4, error

.segment "R80D80D"
.org $80D80D
.a8
.i8
hold_carry:     sec                             ; $80:D80D
hold_carry_rtl: rtl                             ; $80:D80E
.assert hold_carry = $80D80D, error
.assert hold_carry_rtl = $80D80E, error
