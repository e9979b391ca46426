; The home and away score exchange of bank $85, 8-bit registers only: the
; entry $85:CD7B counts $1285 down and tests the value $85:CE41 gives back
; against direct page $10: lower abandons the caller (two bytes pulled, a
; long return to the caller's caller), else the two score bytes change
; places and the home team's series pair byte is loaded ($85:CD9B, which
; the entry runs on into). $85:CE41 asks $85:CDA6 (the series bit) and the
; random step.
;
; Only the 8-bit bytes are given. The exchange's LDY #$FF meets the
; abandon's PLA, PLA, RTL as SBC $6B:6868,X, and the negative difference's
; EOR #$FF meets INC A and STA $02 as SBC $02:851A,X: the branches that land
; inside those operands are chunks of their own.
.include "reading.inc"

.segment "R85CD7B"
.org $85CD7B
.a8
.i8
swap_entry:     dec a:$1285                     ; $85:CD7B
                jsr $CE41
                cmp z:$10                       ; $85:CD81
                bcc $85CD98
swap_scores:    lda a:$0DA2                     ; $85:CD85
                sta z:$00
                lda a:$0EA2
                sta a:$0DA2
                lda z:$00
                sta a:$0EA2
swap_ldy:       ldy #$FF                        ; $85:CD95
                sbc f:$6B6868,x                 ; $85:CD97
home_pair:      ldx a:$0DA0                     ; $85:CD9B
                lda f:$7EDC26,x
                and #$FF
home_pair_end:                                  ; $85:CDA4
.assert swap_entry = $85CD7B, error
.assert swap_scores = $85CD85, error
.assert swap_ldy = $85CD95, error
.assert home_pair = $85CD9B, error
.assert home_pair_end = $85CDA4, error

.segment "R85CD98_M1X1"
.org $85CD98
.a8
.i8
swap_abandon:   pla                             ; $85:CD98
                pla
swap_rtl:       rtl                             ; $85:CD9A
.assert swap_rtl = $85CD9A, error

.segment "R85CDA6"
.org $85CDA6
.a8
.i8
series_test:    lda a:$1648                     ; $85:CDA6
                bit #$20
series_end:                                     ; $85:CDAB
.assert series_test = $85CDA6, error
.assert series_end = $85CDAB, error

.segment "R85CE41"
.org $85CE41
.a8
.i8
swap_draw:      pha                             ; $85:CE41
                jsr $CDA6
                bcc $85CE7A                     ; $85:CE45
draw_first:     jsl $8583F3                     ; $85:CE47
                bmi $85CE7A                     ; $85:CE4B
                lda $01,s                       ; $85:CE4D
                sec
                sbc z:$10
                bpl $85CE58                     ; $85:CE52
draw_negative:  eor #$FF                        ; $85:CE54
                sbc f:$02851A,x                 ; $85:CE56
draw_kind:      lda a:$1648                     ; $85:CE5A
                bit #$02
                tsb z:$D0
                clc
draw_second:    jsl $8583F3                     ; $85:CE62
                and #$1F                        ; $85:CE66
draw_end:                                       ; $85:CE68
.assert swap_draw = $85CE41, error
.assert draw_first = $85CE47, error
.assert draw_negative = $85CE54, error
.assert draw_kind = $85CE5A, error
.assert draw_second = $85CE62, error
.assert draw_end = $85CE68, error

.segment "R85CE58_M1X1"
.org $85CE58
.a8
.i8
draw_store:     sta z:$02                       ; $85:CE58
.assert * = $85CE5A, error

.segment "R85CE7A"
.org $85CE7A
.a8
.i8
draw_exit:      pla                             ; $85:CE7A
draw_rts:       rts                             ; $85:CE7B
.assert draw_exit = $85CE7A, error
.assert draw_rts = $85CE7B, error
