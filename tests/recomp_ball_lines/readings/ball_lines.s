; The per-frame ball-line check $A4:A2C0 with its table jump, the line
; reset $A4:A38D, the kick-off entry of the reference y $A4:A3CA, the
; reference y $A4:A3D6, the offside-line searches $A4:A424/$A4:A428 with
; their gate $A4:A439 and the search itself $A4:A442, the line mirror
; $A4:A4F7/$A4:A4FB/$A4:A4FE and the ball's x in the team's direction
; $A4:A50C. The check runs with D = 0 at entry and leaves D on the team
; page it chose; the rest run with D on a team page.
.include "reading.inc"

.segment "RA4A2C0"
.org $A4A2C0
.a16
.i16
line_check:     lda z:$76                       ; $A4:A2C0: the mode's frame counter
                lsr a
                bcc check_even
                pea $0D00                       ; odd frames: team 1
                pld
check_even:     bcs check_common                ; $A4:A2C9
                pea $0E00                       ; even frames: team 2, and the reference y
                pld
                jsr .loword(ref_y)              ; $A4:A2CF
check_common:   lda a:$00E8                     ; $A4:A2D2: the match type
                cmp #$0004
                bcs check_no_search
                jsr .loword(search_gate)        ; $A4:A2DA
check_no_search:
                jsr .loword(ball_from_goal)     ; $A4:A2DD
                lda z:$76                       ; $A4:A2E0: the team page's +$76
                and #$00FF
                bne check_no_copy
                lda a:$0078
                and #$00FF
                sta a:$19DC
check_no_copy:  lda a:$0076                     ; $A4:A2F0
                and #$003E
                bne check_no_ce
                lda a:$0078
                sta z:$CE
check_no_ce:    lda a:$00C2                     ; $A4:A2FD
                bne check_table
                ldx a:$00A6                     ; $A4:A302: the ball's player
                beq check_no_player
                inc z:$F6                       ; $A4:A307
                asl z:$A3
                tdc
                cmp a:$009A,x                   ; the player's team page
                bne check_other_team
                sec                             ; $A4:A311: this team holds him
                ror z:$A3
                bit a:$11F9
                bpl check_track
check_reset:    jmp .loword(line_reset)         ; $A4:A319
check_track:    ldy a:$042A                     ; $A4:A31C: the ball's x
                lda a:$006E,x
                lsr a
                bcs track_set
                cpy a:$11FE                     ; $A4:A325: side flag clear
                bpl track_at_x
                tya
                clc
                adc #$0200
                cmp a:$11FE
                bmi track_store
                bra track_keep                  ; $A4:A334
track_set:      cpy a:$11FE                     ; $A4:A336: side flag set
                beq track_at_x
                bmi track_at_x
                tya
                sec
                sbc #$0200
                cmp a:$11FE
                bpl track_store
track_keep:     rtl                             ; $A4:A347
track_at_x:     tya                             ; $A4:A348
track_store:    jsr .loword(line_store)         ; $A4:A349
track_end:      rtl                             ; $A4:A34C
check_no_player:
                lda a:$00A4                     ; $A4:A34D
                beq check_clear
no_player_rtl:  rtl                             ; $A4:A352
check_other_team:
                clc                             ; $A4:A353
                ror z:$A3
check_mirror:   lda a:$11FE                     ; $A4:A356
                jsr .loword(line_store)
check_clear:    stz z:$F4                       ; $A4:A35C
                stz z:$F6
                stz z:$FC
clear_rtl:      rtl                             ; $A4:A362
check_table:    bit z:$A3                       ; $A4:A363
                bpl check_mirror
                asl a
                tax
check_jump:     jmp ($A36A,x)                   ; $A4:A369: entry 0 is this operand
.assert line_check = $A4A2C0, error
.assert check_even = $A4A2C9, error
.assert check_reset = $A4A319, error
.assert track_keep = $A4A347, error
.assert track_end = $A4A34C, error
.assert no_player_rtl = $A4A352, error
.assert clear_rtl = $A4A362, error
.assert check_jump = $A4A369, error
.assert * = $A4A36C, error                      ; entry 1 of the table

; The line reset: $11FE := the halfway line, $100 towards the team's goal.
.segment "RA4A38D"
.org $A4A38D
.a16
.i16
line_reset:     ldx #$0100                      ; $A4:A38D
                lda z:$A4                       ; the team's direction
                bmi reset_add
                ldx #$FF00
reset_add:      txa                             ; $A4:A397
                clc
                adc a:$12F2
                jsr .loword(line_store)         ; $A4:A39C
reset_end:      rtl                             ; $A4:A39F
.assert line_reset = $A4A38D, error
.assert reset_add = $A4A397, error
.assert reset_end = $A4A39F, error
.assert * = $A4A3A0, error

; The same bytes with 8-bit registers: LDX #$00, then the immediate's high
; byte $01 opens ORA ($A5,X), LDY $30, ORA $A2,S and a $00 up to $A4:A396.
.segment "RA4A38D_M1X1"
.org $A4A38D
.a8
.i8
                ldx #$00
                ora ($A5,x)
                ldy z:$30
                ora $A2,s
                brk
reset_m1_end:                                   ; $A4:A396
.assert reset_m1_end = $A4A396, error

.segment "RA4A3CA"
.org $A4A3CA
.a16
.i16
kickoff_ref_y:  pea $0D00                       ; $A4:A3CA
                pld
                jsr .loword(ref_y)              ; $A4:A3CE
kickoff_a0:     lda #$0000                      ; $A4:A3D1
                tcd
                rtl
.assert kickoff_ref_y = $A4A3CA, error
.assert kickoff_a0 + 2 = $A4A3D3, error         ; where LDA #$00 ends at 8 bits

; The reference y from the ball's y against the four y-lines.
ref_y:          lda a:$042C                     ; $A4:A3D6
                cmp a:$12C8
                bpl ref_band2
                lda a:$12D8                     ; below the lower outer line
                sec
                sbc #$0040
                bra ref_store
ref_band2:      cmp a:$12C6                     ; $A4:A3E7
                bpl ref_band3
                sec
                sbc a:$12C6
                clc
                adc a:$12D8
                cmp a:$12A4
                bmi ref_store
                bra ref_done
ref_band3:      cmp a:$12CA                     ; $A4:A3FB
                bpl ref_band4
                lda a:$12D8
                bra ref_store
ref_band4:      cmp a:$12CC                     ; $A4:A405
                bpl ref_band5
                sec
                sbc a:$12CA
                clc
                adc a:$12D8
                cmp a:$12A4
                bpl ref_store
                bra ref_done
ref_band5:      lda a:$12D8                     ; $A4:A419
                clc
                adc #$0040
ref_store:      sta a:$12D6                     ; $A4:A420
ref_done:       rts                             ; $A4:A423
.assert ref_y = $A4A3D6, error
.assert * = $A4A424, error

; The offside-line search of one team (D = its page), by long call.
search_one:     jsr .loword(search)             ; $A4:A424
search_one_rtl: rtl                             ; $A4:A427
.assert search_one = $A4A424, error
.assert search_one_rtl = $A4A427, error

; Both teams' searches, the caller's D kept.
search_both:    phd                             ; $A4:A428
                lda #$0D00
                tcd
                jsr .loword(search)             ; $A4:A42D
                lda #$0E00                      ; $A4:A430
                tcd
                jsr .loword(search)             ; $A4:A434
both_pld:       pld                             ; $A4:A437
both_rtl:       rtl                             ; $A4:A438
.assert search_both = $A4A428, error
.assert both_pld = $A4A437, error
.assert both_rtl = $A4A438, error

; The per-frame gate: the search on frames 2-7 of every eight.
search_gate:    lda a:$0076                     ; $A4:A439
                and #$0006
                bne search
gate_rts:       rts                             ; $A4:A441
.assert search_gate = $A4A439, error
.assert gate_rts = $A4A441, error

; The search: the two rearmost active players of the team's eleven pages,
; the line in +$C4 from the second of them, the ball and the halfway line.
search:         lda z:$D4                       ; $A4:A442: the first outfield page
                sec
                sbc #$0100
                tax
search_count:   lda #$000B                      ; $A4:A449
                sta z:$44
                stz z:$46
                stz z:$48
                lda z:$A4                       ; the team's direction
                bmi high_search
                lda a:$12A2                     ; $A4:A456: lowest x is rearmost
                sta z:$40
                sta z:$42
low_loop:       stx z:$4A                       ; $A4:A45D
                lda a:$0030,x
                beq low_next
                lda a:$002A,x                   ; $A4:A464
                cmp z:$40
                bpl low_second
                ldy z:$40                       ; $A4:A46B: the new rearmost
                sta z:$40
                lda z:$46
                stx z:$46
                tax
                tya
low_second:     cmp z:$42                       ; $A4:A475
                bpl low_next
                sta z:$42
                stx z:$48
low_next:       lda z:$4A                       ; $A4:A47D
                clc
                adc #$0100
                tax
                dec z:$44
                bne low_loop
                lda z:$48                       ; $A4:A488
                sta z:$C6
                lda z:$42
                sta z:$F8
                cmp a:$042A
                bmi low_half
                bit a:$11F9                     ; $A4:A495
                bmi high_half
                lda a:$042A                     ; $A4:A49A
low_half:       cmp a:$12F2                     ; $A4:A49D
                bmi low_done
                lda a:$12F2                     ; $A4:A4A2
low_done:       sta z:$C4                       ; $A4:A4A5
low_rts:        rts                             ; $A4:A4A7
high_search:    stz z:$40                       ; $A4:A4A8: highest x is rearmost
                stz z:$42
high_loop:      stx z:$4A                       ; $A4:A4AC
                lda a:$0030,x
                beq high_next
                lda a:$002A,x                   ; $A4:A4B3
                cmp z:$40
                bmi high_second
                ldy z:$40                       ; $A4:A4BA: the new rearmost
                sta z:$40
                lda z:$46
                stx z:$46
                tax
                tya
high_second:    cmp z:$42                       ; $A4:A4C4
                bmi high_next
                sta z:$42
                stx z:$48
high_next:      lda z:$4A                       ; $A4:A4CC
                clc
                adc #$0100
                tax
                dec z:$44
                bne high_loop
                lda z:$48                       ; $A4:A4D7
                sta z:$C6
                lda z:$42
                sta z:$F8
                cmp a:$042A
                bpl high_half
                bit a:$11F9                     ; $A4:A4E4
                bmi high_half
                lda a:$042A                     ; $A4:A4E9
high_half:      cmp a:$12F2                     ; $A4:A4EC
                bpl high_done
                lda a:$12F2                     ; $A4:A4F1
high_done:      sta z:$C4                       ; $A4:A4F4
high_rts:       rts                             ; $A4:A4F6
.assert search = $A4A442, error
.assert search_count + 2 = $A4A44B, error       ; where LDA #$0B ends at 8 bits
.assert low_rts = $A4A4A7, error
.assert high_search = $A4A4A8, error
.assert high_rts = $A4A4F6, error

; The line mirror by long call (the match-situation set-up).
mirror_long:    jsr .loword(line_mirror)        ; $A4:A4F7
mirror_rtl:     rtl                             ; $A4:A4FA
; $11FE := A, then the mirror.
line_store:     sta a:$11FE                     ; $A4:A4FB
; +$E8 := the line measured from the team's goal line.
line_mirror:    ldx z:$A4                       ; $A4:A4FE
                bpl mirror_store
                lda a:$12A2
                sec
                sbc a:$11FE
mirror_store:   sta z:$E8                       ; $A4:A509
mirror_rts:     rts                             ; $A4:A50B
.assert mirror_long = $A4A4F7, error
.assert mirror_rtl = $A4A4FA, error
.assert line_store = $A4A4FB, error
.assert line_mirror = $A4A4FE, error
.assert mirror_rts = $A4A50B, error

; +$FA := the ball's x (or the move probe's) measured from the team's goal
; line.
ball_from_goal: ldx #$0400                      ; $A4:A50C: the ball's page
                lda a:$1BAC
                beq from_goal_page
                ldx #$1B90                      ; the move probe
from_goal_page: bit z:$A4                       ; $A4:A517
                bpl from_goal_plain
                lda a:$12A2
                sec
                sbc a:$002A,x
                sta z:$FA
from_goal_rts1: rts                             ; $A4:A524
from_goal_plain:
                lda a:$002A,x                   ; $A4:A525
                sta z:$FA
from_goal_rts2: rts                             ; $A4:A52A
.assert ball_from_goal = $A4A50C, error
.assert from_goal_rts1 = $A4A524, error
.assert from_goal_rts2 = $A4A52A, error
.assert * = $A4A52B, error                      ; the resume state machine

; The kick-off entry with 8-bit registers: LDA #$00 ends at $A4:A3D3.
.segment "RA4A3D1_M1X1"
.org $A4A3D1
.a8
.i8
                lda #$00
kickoff_m1_end:                                 ; $A4:A3D3
.assert kickoff_m1_end = $A4A3D3, error

; Both teams' searches with 8-bit registers: each LDA #$00 leaves the
; page's high byte to open ORA $205B or ASL $205B, and each JSR's last two
; bytes read as WDM; no search runs and PLD and RTL follow.
.segment "RA4A429_M1X1"
.org $A4A429
.a8
.i8
                lda #$00
                ora a:$205B
                wdm $A4
                lda #$00
                asl a:$205B
                wdm $A4
both_m1_pld:                                    ; $A4:A437
.assert both_m1_pld = $A4A437, error

; The search with 8-bit registers: SBC #$00, the immediate's high byte $01
; opens ORA ($AA,X), then LDA #$0B up to the $00 at $A4:A44B.
.segment "RA4A445_M1X1"
.org $A4A445
.a8
.i8
                sbc #$00
                ora ($AA,x)
                lda #$0B
search_m1_end:                                  ; $A4:A44B
.assert search_m1_end = $A4A44B, error
