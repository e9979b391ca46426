; Level colour fades, the parts read here: the handlers of operations 4
; ($80:A5E1), 6 ($80:A753) and 7 ($80:A811), the level set-up $80:A66D
; (the level L in its red, green and blue positions $08, $0A, $0C) and the
; per-colour level steps $80:A688 (each component max(c - L, 0)) and
; $80:A7E9 (each component max(c, L)). The bodies and list walks run in
; the interpreter.
.include "reading.inc"

.segment "R80A5E1"
.org $80A5E1
.a16
.i16
op4:            tax                             ; $80:A5E1
                jsl $80A5E7
op4_rts:        rts                             ; $80:A5E6
.assert op4 = $80A5E1, error
.assert op4_rts = $80A5E6, error

.segment "R80A66D"
.org $80A66D
.a16
.i16
level_setup:    sta z:$08                       ; $80:A66D: red position
                asl a
                asl a
                asl a
                asl a
                asl a
                sta z:$0A                       ; green position
                asl a
                asl a
                asl a
                asl a
                asl a
                sta z:$0C                       ; blue position
level_rts:      rts                             ; $80:A67D
.assert level_setup = $80A66D, error
.assert level_rts = $80A67D, error
.assert * <= $80A688, error

.segment "R80A688"
.org $80A688
.a16
.i16
darken_level:   sta z:$04                       ; $80:A688
                and #$001F
                sec
                sbc z:$08
                bpl darken_r
darken_r0:      lda #$0000                      ; $80:A692
darken_r:       sta z:$00                       ; $80:A695
                lda z:$04
                and #$03E0
                sec
                sbc z:$0A
                bpl darken_g
darken_g0:      lda #$0000                      ; $80:A6A1
darken_g:       tsb z:$00                       ; $80:A6A4
                lda z:$04
                and #$7C00
                sec
                sbc z:$0C
                bpl darken_b
darken_b0:      lda #$0000                      ; $80:A6B0
darken_b:       ora z:$00                       ; $80:A6B3
                rts
.assert darken_level = $80A688, error
.assert darken_r0 = $80A692, error
.assert darken_r = $80A695, error
.assert darken_g0 = $80A6A1, error
.assert darken_g = $80A6A4, error
.assert darken_b0 = $80A6B0, error
.assert darken_b = $80A6B3, error
.assert * = $80A6B6, error                      ; operation 5

.segment "R80A753"
.org $80A753
.a16
.i16
op6:            tax                             ; $80:A753
                jsl $80A759
op6_rts:        rts                             ; $80:A758
.assert op6 = $80A753, error
.assert op6_rts = $80A758, error

.segment "R80A7E9"
.org $80A7E9
.a16
.i16
whiten_level:   sta z:$04                       ; $80:A7E9
                and #$001F
                cmp z:$08
                bcs whiten_r
whiten_r0:      lda z:$08                       ; $80:A7F2
whiten_r:       sta z:$0E                       ; $80:A7F4
                lda z:$04
                and #$03E0
                cmp z:$0A
                bcs whiten_g
whiten_g0:      lda z:$0A                       ; $80:A7FF
whiten_g:       tsb z:$0E                       ; $80:A801
                lda z:$04
                and #$7C00
                cmp z:$0C
                bcs whiten_b
whiten_b0:      lda z:$0C                       ; $80:A80C
whiten_b:       ora z:$0E                       ; $80:A80E
                rts
op7:            tax                             ; $80:A811
                jsl $80A817
op7_rts:        rts                             ; $80:A816
.assert whiten_level = $80A7E9, error
.assert whiten_r0 = $80A7F2, error
.assert whiten_r = $80A7F4, error
.assert whiten_g0 = $80A7FF, error
.assert whiten_g = $80A801, error
.assert whiten_b0 = $80A80C, error
.assert whiten_b = $80A80E, error
.assert op7 = $80A811, error
.assert op7_rts = $80A816, error
