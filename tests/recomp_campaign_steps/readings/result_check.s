; The result check of a finished campaign match, $85:DAD6: carry clear when
; the home side won, set when the away side did. The home team word decides
; first (bit $1000 the home side, bit $0800 the away side), then the scores,
; then, with level scores, the two tie-break counts; level counts go to the
; home side.
;
; With an 8-bit accumulator the same bytes read otherwise: BIT #$1000
; becomes BIT #$00 and BPL, whose offset byte (the 16-bit BNE's opcode)
; sends a clear bit 7 back to $85:DAAD; the BNE's offset byte and BIT
; #$0800 read as ORA $08:0089,X, and the BNE after them always branches.
;
; Fitted: the steps leave two bytes before the shared exit $85:DAFD; the
; "otherwise the home side" after the tie-break compare is read as a BRA
; to that exit.
.include "reading.inc"

.segment "R85DAAD"
.org $85DAAD
.a8
.i8
check_eor:      eor a:$ADDB                     ; $85:DAAD
check_rts:      rts                             ; $85:DAB0
.assert check_eor = $85DAAD, error
.assert check_rts = $85DAB0, error

.segment "R85DAD6"
.org $85DAD6
.a16
.i16
result_check:   lda a:$0DD0                     ; $85:DAD6
                bit #$1000
                bne home_wins                   ; $85:DADC
                bit #$0800
                bne away_wins                   ; $85:DAE1
check_scores:   lda a:$0DA2                     ; $85:DAE3
                cmp a:$0EA2
                bcc away_wins
                bne home_wins
                sep #$20                        ; $85:DAED
                lda f:$7ED442
                cmp f:$7ED443
                rep #$20
                bcc away_wins                   ; $85:DAF9
                bra home_wins                   ; $85:DAFB
home_wins:      clc                             ; $85:DAFD
home_rtl:       rtl                             ; $85:DAFE
away_wins:      sec                             ; $85:DAFF
away_rtl:       rtl                             ; $85:DB00
.assert result_check = $85DAD6, error
.assert check_scores = $85DAE3, error
.assert home_wins = $85DAFD, error
.assert home_rtl = $85DAFE, error
.assert away_wins = $85DAFF, error
.assert away_rtl = $85DB00, error

.segment "R85DAD6_M1X1"
.org $85DAD6
.a8
.i8
                lda a:$0DD0
                bit #$00
                bpl $85DAAD                     ; $85:DADB
check_m1_ora:   ora f:$080089,x                 ; $85:DADD
                bne $85DAFF                     ; $85:DAE1
.assert check_m1_ora = $85DADD, error
.assert * = $85DAE3, error
