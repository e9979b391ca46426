; The team-control choice: the option of $19C8 applied to the end bits of
; the two control words and the chosen team page ($83:BF54), the choosing
; team's page ($83:BF8E) and both end bits cleared ($83:BF9A).
.include "reading.inc"

; ---- $83:BF54-$83:BFAC ----
.segment "R83BF54"
.org $83BF54
.a16
.i16
apply_choice:   ldy a:$19C8                     ; $83:BF54
                beq own_page
                jsr .loword(clear_ends)         ; $83:BF59
choice_cpy:     cpy #$0002                      ; $83:BF5C
                beq own_end
                ldx #$0E00
                ldy a:$19B0
                beq set_end
                ldx #$0D00
                bra set_end
own_end:        jsr .loword(chooser_page)       ; $83:BF6E
set_end:        lda z:$A4,x                     ; $83:BF71
                ora #$8000
                sta z:$A4,x
                lda #$0E00
                ldy a:$19B0
                beq other_page
                lda #$0D00
other_page:     sta a:$11EA                     ; $83:BF83
                rts                             ; $83:BF86
own_page:       jsr .loword(chooser_page)       ; $83:BF87
                stx a:$11EA
                rts                             ; $83:BF8D
; The choosing team's page in X.
chooser_page:   ldx #$0D00                      ; $83:BF8E
                ldy a:$19B0
                beq chooser_rts
                ldx #$0E00
chooser_rts:    rts                             ; $83:BF99
; Both end bits cleared.
clear_ends:     lda a:$0DA4                     ; $83:BF9A
                and #$7FFF
                sta a:$0DA4
                lda a:$0EA4
                and #$7FFF
                sta a:$0EA4
clear_rts:      rts                             ; $83:BFAC
.assert apply_choice = $83BF54, error
.assert choice_cpy + 2 = $83BF5E, error
.assert set_end = $83BF71, error
.assert other_page = $83BF83, error
.assert own_page = $83BF87, error
.assert chooser_page = $83BF8E, error
.assert chooser_rts = $83BF99, error
.assert clear_ends = $83BF9A, error
.assert clear_rts = $83BFAC, error
.assert * = $83BFAD, error

; ---- 8-bit readings ----
.segment "R83BF5C_M1X1"
.org $83BF5C
.a8
.i8
                cpy #$02                        ; $83:BF5C
choice_m1_end:                                  ; $83:BF5E
.assert choice_m1_end = $83BF5E, error

; $83:BF8E at 8 bits runs through the 16-bit immediates into the bytes of
; $83:BF9A from $83:BF9D on.
.segment "R83BF8E_M1X1"
.org $83BF8E
.a8
.i8
                ldx #$00                        ; $83:BF8E
                ora a:$B0AC
                ora a:$03F0,y
                ldx #$00
                asl a:$AD60
                ldy z:$0D
chooser_m1_and: and #$FF                        ; $83:BF9D
                adc f:$0DA48D,x
                lda a:$0EA4
                and #$FF
                adc f:$0EA48D,x
chooser_m1_rts: rts                             ; $83:BFAC
.assert chooser_m1_and = $83BF9D, error
.assert chooser_m1_rts = $83BFAC, error

.segment "R83BF9A_M1X1"
.org $83BF9A
.a8
.i8
                lda a:$0DA4                     ; $83:BF9A
                and #$FF
                adc f:$0DA48D,x
                lda a:$0EA4
                and #$FF
                adc f:$0EA48D,x
clear_m1_rts:   rts                             ; $83:BFAC
.assert clear_m1_rts = $83BFAC, error
