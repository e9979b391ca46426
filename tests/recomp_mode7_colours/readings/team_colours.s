; The screen task's flag-byte helpers $A4:BFA9 and $A4:BFB6, the lone RTL
; $A4:BFC6 of the game-mode pre-step, and the team-1 colour-table copies
; $A4:BFC7 and $A4:BFF5. The flag helpers exist only with 8-bit registers:
; their bytes hold LDA #$FFFF; STA $146C, which with an 8-bit accumulator
; read as LDA #$FF and a subtraction from the long address $14:6C8D,X.
.include "reading.inc"

.segment "RA4BFA9"
.org $A4BFA9
.a8
.i8
flags_clear:    stz a:$149C                     ; $A4:BFA9
                lda #$FF
flags_sbc:      sbc f:$146C8D,x                 ; $A4:BFAE: the bytes of STA $146C
                stz a:$146A                     ; $A4:BFB2
                rtl
.assert flags_clear = $A4BFA9, error
.assert flags_sbc = $A4BFAE, error
flags_compare:  lda a:$146C                     ; $A4:BFB6
                cmp f:$7ED44A
                bne flags_same_end
                lda #$FF                        ; $A4:BFBF
                sbc f:$146C8D,x
flags_same_end: rtl                             ; $A4:BFC5
.assert flags_compare = $A4BFB6, error
.assert flags_same_end = $A4BFC5, error
pre_step_rtl:   rtl                             ; $A4:BFC6
.assert pre_step_rtl = $A4BFC6, error

; $A4:BFC7: team 1's two colour tables of the fourth source table.
.a16
.i16
home_two:       phb                             ; $A4:BFC7
                lda a:$0DA0
home_two_cmp:   cmp #$0048                      ; $A4:BFCB
                bcc home_two_index
                sbc #$0048
home_two_index: asl a                           ; $A4:BFD3
                tax
                pea $A400
                plb
                plb
                ldy a:$FB2F,x
                lda #$0018
                jsl $A4C065
                ldy a:$FB31,x                   ; $A4:BFE4
                lda #$001A
                jsl $A4C065
                plb                             ; $A4:BFEE
                rtl
.assert home_two = $A4BFC7, error
.assert home_two_cmp + 2 = $A4BFCD, error       ; where the 8-bit reading hands over
.assert * <= $A4BFF5, error

; $A4:BFF5: team 1's eight colour tables, those of the second and third
; source tables first, then the four of the first.
.segment "RA4BFF5"
.org $A4BFF5
.a16
.i16
home_eight:     phb                             ; $A4:BFF5
                lda a:$0DA0
home_eight_cmp: cmp #$0048                      ; $A4:BFF9
                bcc home_eight_index
                sbc #$0048
home_eight_index:
                asl a                           ; $A4:C001
                tax
                pea $A400
                plb
                plb
                ldy a:$FA0F,x
                lda #$0074
                jsl $A4C065
                ldy a:$FA11,x                   ; $A4:C012
                lda #$0076
                jsl $A4C065
                ldy a:$FA9F,x                   ; $A4:C01C
                lda #$0078
                jsl $A4C065
                ldy a:$FAA1,x                   ; $A4:C026
                lda #$007A
                jsl $A4C065
                txa                             ; $A4:C030: 8 x the index
                asl a
                tax
                ldy a:$F8EF,x
                lda #$006C
                jsl $A4C065
                ldy a:$F8F1,x                   ; $A4:C03D
                lda #$006E
                jsl $A4C065
                ldy a:$F8F3,x                   ; $A4:C047
                lda #$0070
                jsl $A4C065
                ldy a:$F8F5,x                   ; $A4:C051
                lda #$0072
                jsl $A4C065
                plb                             ; $A4:C05B
                rtl
.assert home_eight = $A4BFF5, error
.assert home_eight_cmp + 2 = $A4BFFB, error     ; where the 8-bit reading hands over
.assert * <= $A4C065, error

; The copies with 8-bit registers, as far as the 16-bit compare's second
; byte, where the interpreter goes on.
.segment "RA4BFC7_M1X1"
.org $A4BFC7
.a8
.i8
                phb
                lda a:$0DA0
                cmp #$48
home_two_m1_end:
.assert home_two_m1_end = $A4BFCD, error

.segment "RA4BFF5_M1X1"
.org $A4BFF5
.a8
.i8
                phb
                lda a:$0DA0
                cmp #$48
home_eight_m1_end:
.assert home_eight_m1_end = $A4BFFB, error
