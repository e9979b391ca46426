; The team-panel resets $80:CA7B/$80:CA81 and the per-frame updates: team 1's
; ($80:CA96, which the special-type entry $80:CA8E runs on into) and both
; teams' ($80:CAF6). The 8-bit hand-overs at $80:CB15 and $80:CB2A fix the
; both-teams opening: the hold test returns through its own RTL and the
; team-2 record is indexed through X. Every early return branches to the
; update's closing RTL; the bytes between team 1's RTL and $80:CAF6 and
; between team 2's RTL and $80:CB6B are no part of either routine.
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
special_beq:    beq team1_rtl                   ; $80:CA94: type 5 has no panel
team1_update:   ldy a:$1ACC                     ; $80:CA96: team 1's current player page
                ldx a:$0068,y                   ; his slot
                lda f:$7E3F90,x                 ; his line-up byte
team1_and:      and #$001F                      ; $80:CAA0
                asl a
                sta a:$16E4
                cmp a:$16DA
team1_beq:      beq team1_rtl                   ; $80:CAAA: on show already
team1_draw:     sty a:$16E2                     ; $80:CAAC
                lda a:$0DA0
                sta a:$16DE
team1_side:     ldy #$0000                      ; $80:CAB5
                lda a:$0DA4                     ; $80:CAB8: bit 15: the right panel
                bpl team1_left
team1_right:    ldy #$0002                      ; $80:CABD
team1_left:     sty a:$16E0                     ; $80:CAC0
                lda #$D478                      ; team 1's squad block
                sta z:$16
                jsl $80CB80                     ; the name rows
team1_shown:    lda a:$16E4                     ; $80:CACC
                sta a:$16DA
                lsr a                           ; the roster index
                ldy #$000A
                jsl $808AD8                     ; x 10: his SquadRecord
team1_record:   tax                             ; $80:CADA
                lda f:$7E3E05,x                 ; byte 5: the label
                and #$00FF
                sta a:$15BE
                lda f:$7E3E07,x                 ; bytes 7 and 8: the bookings
                jsr $CB6B
team1_picture:  jsl $80CC8B                     ; $80:CAEC
team1_rtl:      rtl                             ; $80:CAF0
.assert special_update = $80CA8E, error
.assert special_beq = $80CA94, error
.assert team1_update = $80CA96, error
.assert team1_and + 2 = $80CAA2, error
.assert team1_beq = $80CAAA, error
.assert team1_draw = $80CAAC, error
.assert team1_side = $80CAB5, error
.assert team1_right = $80CABD, error
.assert team1_left = $80CAC0, error
.assert team1_shown = $80CACC, error
.assert team1_record = $80CADA, error
.assert team1_picture = $80CAEC, error
.assert team1_rtl = $80CAF0, error
.assert * <= $80CAF6, error

.segment "R80CA8E_M1X1"
.org $80CA8E
.a8
.i8
                lda a:$00E8
                cmp #$05
special8_end:   brk                             ; $80:CA93
.assert special8_end = $80CA93, error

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

.segment "R80CAF6"
.org $80CAF6
.a16
.i16
both_update:    lda a:$15B4                     ; $80:CAF6: held by the panel sequence?
                beq both_run
both_held_rtl:  rtl                             ; $80:CAFB
both_run:       jsl $80CA96                     ; $80:CAFC: team 1
team2_lookup:   lda a:$11E6                     ; $80:CB00: the set index
                asl a
                tay
                lda a:$AEDD,y                   ; the record that drives team 2
                tax
                ldy a:$002C,x                   ; team 2's current player page
                ldx a:$0068,y                   ; his slot
                lda f:$7E3FA4,x                 ; his line-up byte
team2_and:      and #$001F                      ; $80:CB13
                asl a
                sta a:$16E4
                cmp a:$16DC
team2_beq:      beq team2_rtl                   ; $80:CB1D: on show already
team2_draw:     sty a:$16E2                     ; $80:CB1F
                lda a:$0EA0
                sta a:$16DE
team2_side:     ldy #$0000                      ; $80:CB28
                lda a:$0EA4                     ; $80:CB2B: bit 15: the right panel
                bpl team2_left
team2_right:    ldy #$0002                      ; $80:CB30
team2_left:     sty a:$16E0                     ; $80:CB33
                lda #$D518                      ; team 2's squad block
                sta z:$16
                jsl $80CB80
team2_shown:    lda a:$16E4                     ; $80:CB3F
                sta a:$16DC
                lsr a
                ldy #$000A
                jsl $808AD8
team2_record:   tax                             ; $80:CB4D
                lda f:$7E3ECD,x
                and #$00FF
                sta a:$15BE
                lda f:$7E3ECF,x
                jsr $CB6B
team2_picture:  jsl $80CC8B                     ; $80:CB5F
team2_rtl:      rtl                             ; $80:CB63
.assert both_update = $80CAF6, error
.assert both_held_rtl = $80CAFB, error
.assert both_run = $80CAFC, error
.assert team2_lookup = $80CB00, error
.assert team2_and + 2 = $80CB15, error          ; where AND #$001F ends at 8 bits
.assert team2_beq = $80CB1D, error
.assert team2_draw = $80CB1F, error
.assert team2_side + 2 = $80CB2A, error         ; where LDY #$0000 ends at 8 bits
.assert team2_right = $80CB30, error
.assert team2_left = $80CB33, error
.assert team2_shown = $80CB3F, error
.assert team2_record = $80CB4D, error
.assert team2_picture = $80CB5F, error
.assert team2_rtl = $80CB63, error
.assert * <= $80CB6B, error                     ; the booking count

; With 8-bit registers the opening reads alike as far as AND #$1F.
.segment "R80CAF6_M1X1"
.org $80CAF6
.a8
.i8
                lda a:$15B4
                beq both8_run
                rtl
both8_run:      jsl $80CA96
                lda a:$11E6
                asl a
                tay
                lda a:$AEDD,y
                tax
                ldy a:$002C,x
                ldx a:$0068,y
                lda f:$7E3FA4,x
                and #$1F
both8_end:      brk                             ; $80:CB15
.assert both8_end = $80CB15, error

; With 8-bit index registers LDY #$00 ends at the immediate's high byte.
.segment "R80CB1F_M0X1"
.org $80CB1F
.a16
.i8
                sty a:$16E2
                lda a:$0EA0
                sta a:$16DE
                ldy #$00
team2_x8_end:   brk                             ; $80:CB2A
.assert team2_x8_end = $80CB2A, error
