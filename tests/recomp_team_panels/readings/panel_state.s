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

; One team's update from the load of his slot (Y = his page): his line-up
; byte's roster index x 2 against the one on show (on show: the closing RTL),
; then the side, the squad block, the name rows, the index now on show, the
; label and bookings of his SquadRecord and the picture line.
.macro team_update lineup, shown, id, control, block, record, and_at, draw_at, side_at, rtl_at
                ldx a:$0068,y                   ; his slot
                lda f:lineup,x                  ; his line-up byte
and_at:         and #$001F
                asl a
                sta a:$16E4
                cmp a:shown
                beq rtl_at                      ; on show already
draw_at:        sty a:$16E2
                lda a:id
                sta a:$16DE
side_at:        ldy #$0000
                lda a:control                   ; bit 15: the right panel
                bpl :+
                ldy #$0002
:               sty a:$16E0
                lda #block                      ; the team's squad block
                sta z:$16
                jsl $80CB80                     ; the name rows
                lda a:$16E4
                sta a:shown
                lsr a                           ; the roster index
                ldy #$000A
                jsl $808AD8                     ; x 10: his SquadRecord
                tax
                lda f:record + 5,x              ; byte 5: the label
                and #$00FF
                sta a:$15BE
                lda f:record + 7,x              ; bytes 7 and 8: the bookings
                jsr $CB6B
                jsl $80CC8B                     ; the picture line
rtl_at:         rtl
.endmacro

.segment "R80CA8E"
.org $80CA8E
.a16
.i16
special_update: lda a:$00E8                     ; $80:CA8E: the match type
                cmp #$0005
                beq team1_rtl                   ; type 5 has no panel
team1_update:   ldy a:$1ACC                     ; $80:CA96: team 1's current player page
                team_update $7E3F90, $16DA, $0DA0, $0DA4, $D478, $7E3E00, team1_and, team1_draw, team1_side, team1_rtl
.assert special_update = $80CA8E, error
.assert team1_update = $80CA96, error
.assert team1_and + 2 = $80CAA2, error          ; where AND #$001F ends at 8 bits
.assert team1_draw = $80CAAC, error
.assert team1_side + 2 = $80CAB7, error         ; where LDY #$0000 ends at 8 bits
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
                lda a:$11E6                     ; the set index
                asl a
                tay
                lda a:$AEDD,y                   ; the record that drives team 2
                tax
                ldy a:$002C,x                   ; team 2's current player page
                team_update $7E3FA4, $16DC, $0EA0, $0EA4, $D518, $7E3EC8, team2_and, team2_draw, team2_side, team2_rtl
.assert both_update = $80CAF6, error
.assert both_held_rtl = $80CAFB, error
.assert both_run = $80CAFC, error
.assert team2_and + 2 = $80CB15, error          ; where AND #$001F ends at 8 bits
.assert team2_draw = $80CB1F, error
.assert team2_side + 2 = $80CB2A, error         ; where LDY #$0000 ends at 8 bits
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
