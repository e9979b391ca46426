; Timed colour steps, the parts read here: the per-colour steps of
; operations 26 ($80:ABBF: each component less the level in $08/$0A/$0C,
; not below 0), 29 ($80:AD07: each component one up, at most 31), 30
; ($80:ADBF) and 28 ($80:AE8F, the same instructions: each component one
; unit toward the target fields in $0A/$0C/$0E). The handlers run in the
; interpreter.
.include "reading.inc"

.segment "R80ABBF"
.org $80ABBF
.a16
.i16
level_in:       pha                             ; $80:ABBF: c kept
                and #$001F
                sec
                sbc z:$08
                bpl level_in_r
                lda #$0000
level_in_r:     sta z:$0E
                pla
                pha
                and #$03E0
                sec
                sbc z:$0A
                bpl level_in_g
                lda #$0000
level_in_g:     tsb z:$0E
                pla
                and #$7C00
                sec
                sbc z:$0C
                bpl level_in_b
                lda #$0000
level_in_b:     ora z:$0E
                rts
.assert level_in = $80ABBF, error
.assert * = $80ABEB, error                      ; operation 27

.segment "R80AD07"
.org $80AD07
.a16
.i16
raise:          pha                             ; $80:AD07
                and #$001F
                cmp #$001F
                beq raise_r
                inc a
raise_r:        sta z:$08
                pla
                pha
                and #$03E0
                cmp #$03E0
                beq raise_g
                adc #$0020                      ; the carry is clear below the top
raise_g:        tsb z:$08
                pla
                and #$7C00
                cmp #$7C00
                beq raise_b
                adc #$0400
raise_b:        ora z:$08
                rts
.assert raise = $80AD07, error
.assert * = $80AD31, error                      ; operation 30

.segment "R80ADBF"
.org $80ADBF
.a16
.i16
toward2:        pha                             ; $80:ADBF: c kept
                and #$001F
                cmp z:$0A
                beq toward2_r
                bcc toward2_rup
                dec a
                bra toward2_r
toward2_rup:    inc a
toward2_r:      sta z:$08
                pla
                pha
                and #$03E0
                cmp z:$0C
                beq toward2_g
                bcc toward2_gup
                sbc #$0020
                bra toward2_g
toward2_gup:    adc #$0020
toward2_g:      tsb z:$08
                pla
                and #$7C00
                cmp z:$0E
                beq toward2_b
                bcc toward2_bup
                sbc #$0400
                bra toward2_b
toward2_bup:    adc #$0400
toward2_b:      ora z:$08
                rts
.assert toward2 = $80ADBF, error
.assert * = $80ADF9, error                      ; operation 28

.segment "R80AE8F"
.org $80AE8F
.a16
.i16
toward:        pha                             ; $80:AE8F: c kept
                and #$001F
                cmp z:$0A
                beq toward_r
                bcc toward_rup
                dec a
                bra toward_r
toward_rup:    inc a
toward_r:      sta z:$08
                pla
                pha
                and #$03E0
                cmp z:$0C
                beq toward_g
                bcc toward_gup
                sbc #$0020
                bra toward_g
toward_gup:    adc #$0020
toward_g:      tsb z:$08
                pla
                and #$7C00
                cmp z:$0E
                beq toward_b
                bcc toward_bup
                sbc #$0400
                bra toward_b
toward_bup:    adc #$0400
toward_b:      ora z:$08
                rts
.assert toward = $80AE8F, error
.assert * = $80AEC9, error                      ; operation 31
