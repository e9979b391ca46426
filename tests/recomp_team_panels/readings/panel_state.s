; The team-panel resets $80:CA7B/$80:CA81 and the openings of the per-frame
; updates $80:CA8E and $80:CA96 as far as their bytes are fixed by the
; addresses around them: the two branches to an RTL ($80:CA94, $80:CAAA)
; and what follows $80:CAB7 lie outside these readings.
.include "reading.inc"

.segment "R80CA7B"
.org $80CA7B
.a16
.i16
reset_counters: stz a:$00EE                     ; $80:CA7B
                stz a:$00F4
panel_reset:    lda #$FFFF                      ; $80:CA81
                sta a:$16DA
                sta a:$16DC
                stz a:$15B4
reset_rtl:      rtl                             ; $80:CA8D
.assert reset_counters = $80CA7B, error
.assert panel_reset = $80CA81, error
.assert reset_rtl = $80CA8D, error
.assert * = $80CA8E, error

; With 8-bit A the high byte $FF of LDA #$FFFF reads as SBC long,X with the
; operand of the first STA: $16DA is never written.
.segment "R80CA7B_M1X1"
.org $80CA7B
.a8
.i8
                stz a:$00EE
                stz a:$00F4
                lda #$FF                        ; $80:CA81
                sbc f:$16DA8D,x                 ; $80:CA83
                sta a:$16DC                     ; $80:CA87
                stz a:$15B4
reset8_rtl:     rtl
.assert reset8_rtl = $80CA8D, error

.segment "R80CA8E"
.org $80CA8E
.a16
.i16
special_update: lda a:$00E8                     ; $80:CA8E: the match type
                cmp #$0005
.assert special_update = $80CA8E, error
.assert * = $80CA94, error                      ; BEQ to an RTL

.segment "R80CA8E_M1X1"
.org $80CA8E
.a8
.i8
                lda a:$00E8
                cmp #$05
special8_end:   brk                             ; $80:CA93
.assert special8_end = $80CA93, error

.segment "R80CA96"
.org $80CA96
.a16
.i16
team1_update:   ldy a:$1ACC                     ; $80:CA96: team 1's current player page
                ldx a:$0068,y                   ; his slot
                lda f:$7E3F90,x                 ; his line-up byte
team1_and:      and #$001F                      ; $80:CAA0
                asl a
                sta a:$16E4
                cmp a:$16DA
.assert team1_update = $80CA96, error
.assert team1_and + 2 = $80CAA2, error
.assert * = $80CAAA, error                      ; BEQ to an RTL: on show already

.segment "R80CA96_M1X1"
.org $80CA96
.a8
.i8
                ldy a:$1ACC
                ldx a:$0068,y
                lda f:$7E3F90,x
                and #$1F
team1_8_end:    brk                             ; $80:CAA2
.assert team1_8_end = $80CAA2, error

.segment "R80CAAC"
.org $80CAAC
.a16
.i16
team1_draw:     sty a:$16E2                     ; $80:CAAC
                lda a:$0DA0
                sta a:$16DE
team1_side:     ldy #$0000                      ; $80:CAB5
.assert team1_draw = $80CAAC, error
.assert team1_side = $80CAB5, error
.assert * = $80CAB8, error                      ; the 16-bit opening hands over here

.segment "R80CAAC_M0X1"
.org $80CAAC
.a16
.i8
                sty a:$16E2
                lda a:$0DA0
                sta a:$16DE
                ldy #$00
team1_x8_end:   brk                             ; $80:CAB7
.assert team1_x8_end = $80CAB7, error
