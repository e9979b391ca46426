; The small set-up steps: the special types' control bits, the reset of
; the match-play words and the palette scripts of the set-up.
.include "reading.inc"

; ---- $A4:D991: the special types move the control bits to team 2 ----
.segment "RA4D991"
.org $A4D991
.a16
.i16
control_move:   lda z:$E8                       ; $A4:D991
                cmp #$0004
                bcc control_rtl
                lda #$0000                      ; $A4:D998
                sta f:$7ED714
                lda #$800B
                trb a:$0DA4
                tsb a:$0EA4
control_rtl:    rtl                             ; $A4:D9A8
.assert control_move = $A4D991, error
.assert control_rtl = $A4D9A8, error
.assert * = $A4D9A9, error                      ; the special types' set-up

.segment "RA4D991_M1X1"
.org $A4D991
.a8
.i8
                lda z:$E8
                cmp #$04
control_m1_end:                                 ; $A4:D995: the interpreter goes on
.assert control_m1_end = $A4D995, error

; ---- $A4:DA3A: the match-play words in their starting state (JSR) ----
.segment "RA4DA3A"
.org $A4DA3A
.a16
.i16
play_reset:     lda #$0001                      ; $A4:DA3A
                sta z:$E4
                sta z:$50
                sta z:$B6
                sta z:$B8
                stz z:$44
                stz a:$11FA
                stz z:$A4
                stz z:$BA
                stz z:$D0
                stz z:$AA
                stz z:$AC
                stz z:$D8
                stz z:$AE
                stz z:$B0
                stz z:$B4
                stz a:$19D8
                stz z:$B2
                stz z:$EC
                stz z:$EA
                stz z:$F0
                stz a:$12F6
                stz a:$0496
                stz a:$12FA
                stz a:$00C4
                stz a:$19DC
                stz a:$19C2
                stz a:$19C0
                stz a:$19CA
                stz a:$19CC
                stz a:$12AC
                stz a:$12AE
                stz z:$E6
                stz a:$11F4
play_rts:       rts                             ; $A4:DA8D
.assert play_reset = $A4DA3A, error
.assert play_rts = $A4DA8D, error

; ---- $A4:DA8E: the set-up's palette scripts and colour upload ----
palette_setup:  ldy #$8B7F                      ; $A4:DA8E
                jsl $80A31D
palette_colours: jsl $8BCFAF                    ; $A4:DA95
palette_upload: jsl $80A310                     ; $A4:DA99
palette_type:   lda z:$E8                       ; $A4:DA9D
palette_cmp:    cmp #$0004                      ; $A4:DA9F
                bcc palette_rtl
                ldy #$8FF8                      ; $A4:DAA4
                jsl $80A324
                lda z:$E8                       ; $A4:DAAB
                cmp #$0004
                beq palette_rtl
                lda f:$7ED708                   ; $A4:DAB2
                bne palette_rtl
                ldy #$9003                      ; $A4:DAB8
                jsl $80A32B
palette_rtl:    rtl                             ; $A4:DABF
.assert palette_setup = $A4DA8E, error
.assert palette_colours = $A4DA95, error
.assert palette_upload = $A4DA99, error
.assert palette_type = $A4DA9D, error
.assert palette_cmp = $A4DA9F, error
.assert palette_rtl = $A4DABF, error
.assert * = $A4DAC0, error                      ; the closing step

; The 8-bit index reads LDY #$7F and the high byte $8B as PHB; with an
; 8-bit accumulator the comparison stops at the $00 of $0004.
.segment "RA4DA8E_M1X1"
.org $A4DA8E
.a8
.i8
                ldy #$7F
                phb
                jsl $80A31D
                jsl $8BCFAF
                jsl $80A310
                lda z:$E8
                cmp #$04
palette_m1_end:                                 ; $A4:DAA1: the interpreter goes on
.assert palette_m1_end = $A4DAA1, error
