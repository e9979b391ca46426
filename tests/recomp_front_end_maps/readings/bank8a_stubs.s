; Entries of bank $8A whose native variants run only their first
; instructions: code written for 16-bit registers read with 8-bit ones (the
; widths these entries are reached with), and the long-pointer addition
; $8A:8082 at both widths. The interpreter goes on at the end of each chunk.
.include "reading.inc"

; ---- $8A:8082: ADC [$12], the same two bytes at both widths ----
.segment "R8A8082"
.org $8A8082
.a16
.i16
long_add:       adc [$12]                       ; $8A:8082
long_add_end:                                   ; $8A:8084
.assert long_add = $8A8082, error
.assert long_add_end = $8A8084, error

; ---- $8A:9800 and $8A:980B: PHD; LDA #$00 ----
.segment "R8A9800"
.org $8A9800
.a8
.i8
dp_save_a:      phd                             ; $8A:9800
                lda #$00
dp_save_a_end:                                  ; $8A:9803
.assert dp_save_a = $8A9800, error
.assert dp_save_a_end = $8A9803, error

.segment "R8A980B"
.org $8A980B
.a8
.i8
dp_save_b:      phd                             ; $8A:980B
                lda #$00
dp_save_b_end:                                  ; $8A:980E
.assert dp_save_b = $8A980B, error
.assert dp_save_b_end = $8A980E, error

; ---- $8A:9ADE: STA $0008; PHD; LDA #$00 ----
.segment "R8A9ADE"
.org $8A9ADE
.a8
.i8
store_save:     sta a:$0008                     ; $8A:9ADE
                phd
                lda #$00
store_save_end:                                 ; $8A:9AE4
.assert store_save = $8A9ADE, error
.assert store_save_end = $8A9AE4, error

; ---- $8A:9CC2 / $8A:9CC4: LDA $74; LDX #$00; ORA $9E ----
.segment "R8A9CC2"
.org $8A9CC2
.a8
.i8
or_test:        lda z:$74                       ; $8A:9CC2
or_test_x:      ldx #$00                        ; $8A:9CC4: the second entry
                ora z:$9E
or_test_end:                                    ; $8A:9CC8
.assert or_test = $8A9CC2, error
.assert or_test_x = $8A9CC4, error
.assert or_test_end = $8A9CC8, error

; ---- $8A:9DAB: a countdown, a sign test, then a compare with 5 ----
.segment "R8A9DAB"
.org $8A9DAB
.a8
.i8
countdown:      lda z:$74                       ; $8A:9DAB
                dec z:$6E
                bne countdown_rtl
count_sign:     ldy z:$50                       ; $8A:9DB1
                bpl countdown_rtl
count_cmp:      cmp #$05                        ; $8A:9DB5
count_end:                                      ; $8A:9DB7
.assert countdown = $8A9DAB, error
.assert count_sign = $8A9DB1, error
.assert count_cmp = $8A9DB5, error
.assert count_end = $8A9DB7, error

.segment "R8A9DCF"
.org $8A9DCF
countdown_rtl:  rtl                             ; $8A:9DCF
.assert countdown_rtl = $8A9DCF, error
