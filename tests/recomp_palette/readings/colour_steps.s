; Timed colour steps, the parts read here: the per-colour steps of
; operations 26 ($80:ABBF: each component less the level in $08/$0A/$0C,
; not below 0), 29 ($80:AD07: each component one up, at most 31), 30
; ($80:ADBF) and 28 ($80:AE8F, the same instructions: each component one
; unit toward the target fields in $0A/$0C/$0E), and the handlers of the
; five operations.
.include "reading.inc"

; The fields of the target colour in A: red into $0A, green into $0C, blue
; into $0E, masked in place.
.macro target_fields
                pha
                and #$001F
                sta z:$0A
                pla
                pha
                and #$03E0
                sta z:$0C
                pla
                and #$7C00
                sta z:$0E
.endmacro

; The head of one list entry (byte i0, byte r at Y): Y past it; X, Y and
; DB saved; X := 2 i0, Y := r; DB := $7E.
.macro entry_head
                lda a:$0000,y                   ; i0, r
                iny
                iny
                phx
                phy
                phb
                pha
                and #$00FF
                asl a
                tax                             ; the offset of colour i0
                pla
                xba
                and #$00FF
                tay                             ; r: colours still to do
                pea $7E7E
                plb
                plb
.endmacro

; The end of a run: the colour stored, on to the next colour and the next
; entry; past the last entry the upload request and the return.
.macro run_tail colour, entry
                sta a:$2C00,x
                inx
                inx
                dey
                bpl colour
                plb
                ply
                plx
                dec z:$06
                bne entry
                jsl $80A310
                rts
.endmacro

; Operations 27-30 (`kind`), entered with A = the slot, Y = the script
; position: the first-pass set-up (delay D, step count C), the pass
; countdown, a period's colour work over the entry list (DB $7E, X the
; colour offset, Y the colours still to do) and the end past the list.
; Labels begin with `p`.
.macro timed_step p, kind
.a16
.i16
.ident(.concat(p, "_op")):
                tax
                lda z:$08,x
                bne .ident(.concat(p, "_pass"))
                lda a:$0000,y                   ; D
                inc a
                sta z:$02,x
                sta z:$08,x
                lda a:$0002,y                   ; C
.ident(.concat(p, "_c")):
                and #$00FF
                sta z:$0A,x
                iny
                iny
                iny
                sty z:$04,x
.ident(.concat(p, "_pass")):
                dec z:$02,x
                beq .ident(.concat(p, "_period"))
.ident(.concat(p, "_wait")):
                jmp $A415
.ident(.concat(p, "_period")):
                lda z:$08,x
                sta z:$02,x
                dec z:$0A,x
                bmi .ident(.concat(p, "_end"))
.if kind = 28
                lda a:$0000,y                   ; T
                sta z:$04
                lda a:$0002,y                   ; E
.else
                lda a:$0000,y                   ; E
.endif
.ident(.concat(p, "_e")):
                and #$00FF
                sta z:$06
                iny
.if kind = 28
                iny
                iny
.endif
.ident(.concat(p, "_entry")):
                entry_head
.ident(.concat(p, "_colour")):
.if kind = 28
                lda z:$04
                target_fields
.elseif kind = 30
                lda a:$2E00,x
                target_fields
.endif
                lda a:$2C00,x
.if kind = 27
                sec                             ; each non-zero component one down
                bit #$001F
                beq .ident(.concat(p, "_green"))
                dec a
.ident(.concat(p, "_green")):
                bit #$03E0
                beq .ident(.concat(p, "_blue"))
                sbc #$0020
.ident(.concat(p, "_blue")):
                bit #$7C00
                beq .ident(.concat(p, "_store"))
                sbc #$0400
.elseif kind = 29
                jsr .loword(raise)
.elseif kind = 30
                jsr .loword(toward2)
.else
                jsr .loword(toward)
.endif
.ident(.concat(p, "_store")):
                run_tail {.ident(.concat(p, "_colour"))}, {.ident(.concat(p, "_entry"))}
.ident(.concat(p, "_end")):
.if kind = 28
                lda a:$0002,y                   ; E
.else
                lda a:$0000,y                   ; E
.endif
.ident(.concat(p, "_end_e")):
                and #$00FF
                asl a
                sta z:$06
                tya
                sec
                adc z:$06                       ; Y + 1 + 2E
                tay
.if kind = 28
                iny
                iny
.endif
                stz z:$0A,x
                jmp $A8DF
.endmacro

; The same bytes with 8-bit registers where they differ: AND #$FF, then the
; operand's high byte starts an instruction.
.macro timed_m1 p
.a8
.i8
                and #$FF
.ident(.concat(p, "_m1")):
                brk
.endmacro

.segment "R80AB2B"
.org $80AB2B
.a16
.i16
op26:           tax                             ; $80:AB2B
                lda z:$08,x
                bne op26_pass
                lda a:$0000,y                   ; D
                inc a
                sta z:$08,x
                lda #$0001
                sta z:$02,x
                stz z:$0A,x
                iny
                iny
                sty z:$04,x
op26_pass:      dec z:$02,x
                beq op26_period
op26_wait:      jmp $A415
op26_period:    lda z:$08,x
                sta z:$02,x
                lda a:$0000,y                   ; N
                and #$00FF
                cmp z:$0A,x
                beq op26_end
op26_work:      inc z:$0A,x                     ; k
                lda #$0020
                sec
                sbc z:$0A,x                     ; the level 32 - k
                sta z:$08
                asl a
                asl a
                asl a
                asl a
                asl a
                sta z:$0A
                asl a
                asl a
                asl a
                asl a
                asl a
                sta z:$0C
                lda a:$0001,y                   ; E
                and #$00FF
                sta z:$06
                iny
                iny
op26_entry:     entry_head
op26_colour:    lda a:$2E00,x
                jsr .loword(level_in)
op26_store:     run_tail op26_colour, op26_entry
op26_end:       lda a:$0001,y                   ; E
                and #$00FF
                asl a
                sta z:$06
                tya
                sec
                adc z:$06
                tay
                iny                             ; Y + 2 + 2E
                stz z:$0A,x
                jmp $A8DF
.assert op26 = $80AB2B, error
.assert * = $80ABBF, error                      ; its level step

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
                timed_step "op27", 27
.assert op27_op = $80ABEB, error
.assert op27_c + 2 = $80ABFD, error
.assert op27_e + 2 = $80AC19, error
.assert op27_end_e + 2 = $80AC69, error
.assert * <= $80AC8F, error                     ; operation 29

.segment "R80AC8F"
.org $80AC8F
                timed_step "op29", 29
.assert op29_op = $80AC8F, error
.assert op29_c + 2 = $80ACA1, error
.assert op29_e + 2 = $80ACBD, error
.assert op29_end_e + 2 = $80ACF9, error
.assert * = $80AD07, error                      ; its step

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
                timed_step "op30", 30
.assert op30_op = $80AD31, error
.assert op30_c + 2 = $80AD43, error
.assert op30_e + 2 = $80AD5F, error
.assert op30_end_e + 2 = $80ADB1, error
.assert * = $80ADBF, error                      ; its step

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
                timed_step "op28", 28
.assert op28_op = $80ADF9, error
.assert op28_c + 2 = $80AE0B, error
.assert op28_e + 2 = $80AE2C, error
.assert op28_end_e + 2 = $80AE7F, error
.assert * = $80AE8F, error                      ; its step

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

; The 8-bit readings of the AND #$00FF after C, E (colour work) and E (end).

.segment "R80ABFB_M1X1"
.org $80ABFB
                timed_m1 "op27_c"
.assert op27_c_m1 = $80ABFD, error

.segment "R80AC17_M1X1"
.org $80AC17
                timed_m1 "op27_e"
.assert op27_e_m1 = $80AC19, error

.segment "R80AC67_M1X1"
.org $80AC67
                timed_m1 "op27_end"
.assert op27_end_m1 = $80AC69, error

.segment "R80AC9F_M1X1"
.org $80AC9F
                timed_m1 "op29_c"
.assert op29_c_m1 = $80ACA1, error

.segment "R80ACBB_M1X1"
.org $80ACBB
                timed_m1 "op29_e"
.assert op29_e_m1 = $80ACBD, error

.segment "R80ACF7_M1X1"
.org $80ACF7
                timed_m1 "op29_end"
.assert op29_end_m1 = $80ACF9, error

.segment "R80AD41_M1X1"
.org $80AD41
                timed_m1 "op30_c"
.assert op30_c_m1 = $80AD43, error

.segment "R80AD5D_M1X1"
.org $80AD5D
                timed_m1 "op30_e"
.assert op30_e_m1 = $80AD5F, error

.segment "R80ADAF_M1X1"
.org $80ADAF
                timed_m1 "op30_end"
.assert op30_end_m1 = $80ADB1, error

.segment "R80AE09_M1X1"
.org $80AE09
                timed_m1 "op28_c"
.assert op28_c_m1 = $80AE0B, error

.segment "R80AE2A_M1X1"
.org $80AE2A
                timed_m1 "op28_e"
.assert op28_e_m1 = $80AE2C, error

.segment "R80AE7D_M1X1"
.org $80AE7D
                timed_m1 "op28_end"
.assert op28_end_m1 = $80AE7F, error
