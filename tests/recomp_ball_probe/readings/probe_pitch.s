; The probe pitch test $83:9A8C: the predicted landing point's pitch
; coordinates (through $83:881D on the probe block $1B90), then the marks of
; the kind of ball played in $17B4 by where it lands against where the ball
; is and the end that the kicker's team control word (bit 15) chooses. The
; entry lies in the middle of its code; the near and far cases lie before it
; from $83:9969. Helpers: the distance from the centre line $83:98EE, the
; crossfield test $83:98F9 and the distance across the width $83:9AFB.
.include "reading.inc"

; N := the end bit: bit 15 of +$A4 of the team record of the last toucher.
.macro end_bit
                ldy a:$045C
                lda a:$009A,y
                tay
                lda a:$00A4,y
.endmacro

.segment "R8398EE"
.org $8398EE
.a16
.i16
; $83:98EE: A := |A - $1C88|.
centre_gap:     sec                             ; $83:98EE
                sbc a:$1C88
                bcs centre_gap_rts
                eor #$FFFF
                inc a
centre_gap_rts: rts                             ; $83:98F8

; $83:98F9: a long ball across the width, by the side it starts from and how
; near the centre line it lands.
crossfield:     lda a:$042C                     ; $83:98F9
                jsr .loword(centre_gap)
cf_ball:        cmp #$00C0                      ; $83:98FF
                bcc cf_rts
                jsr .loword(width_gap)
cf_width:       cmp #$0120                      ; $83:9907
                bcc cf_rts
                end_bit
                bpl cf_clear
                lda a:$042C                     ; the end bit set: below the line is side 1
                cmp a:$1C88
                bcc cf_side1
                bra cf_side2
cf_clear:       lda a:$042C                     ; $83:9922: clear: below the line is side 2
                cmp a:$1C88
                bcc cf_side2
cf_side1:       lda a:$1BBC                     ; $83:992A
                jsr .loword(centre_gap)
cf_side1_gap:   cmp #$0090                      ; $83:9930
                bcc cf_side1_in
                lda #$0020
                bra cf_mark
cf_side1_in:    lda #$0080                      ; $83:993A
                bra cf_mark
cf_side2:       lda a:$1BBC                     ; $83:993F
                jsr .loword(centre_gap)
cf_side2_gap:   cmp #$0090                      ; $83:9945
                bcc cf_side2_in
                lda #$0040
                bra cf_mark
cf_side2_in:    lda #$0100                      ; $83:994F
cf_mark:        ora a:$17B4                     ; $83:9952
                sta a:$17B4
cf_rts:         rts                             ; $83:9958
.assert centre_gap = $8398EE, error
.assert centre_gap_rts = $8398F8, error
.assert crossfield = $8398F9, error
.assert cf_ball = $8398FF, error
.assert cf_width = $839907, error
.assert cf_clear = $839922, error
.assert cf_side1 = $83992A, error
.assert cf_side1_gap = $839930, error
.assert cf_side1_in = $83993A, error
.assert cf_side2 = $83993F, error
.assert cf_side2_gap = $839945, error
.assert cf_side2_in = $83994F, error
.assert cf_mark = $839952, error
.assert cf_rts = $839958, error
.assert * <= $839969, error                     ; the probe test's first part

; The probe test's cases, entered from $83:9A8C below.
.segment "R839969"
.org $839969
.a16
.i16
; Near case with the end bit set: toward the length-0 end are 10 to 39.
near_set:       lda a:$0452                     ; $83:9969
                cmp #$0007
                bcc away
                cmp #$0030
                bcs away
                cmp #$000A
                bcc near_set_rts
                cmp #$0028
                bcc toward
near_set_rts:   rts                             ; $83:9980
; Toward the chosen end: the wing mark within $60 of a touch line, else the
; middle mark; rows below 10 set nothing.
toward:         lda a:$0456                     ; $83:9981
                cmp #$000A
                bcc toward_rts
                lda a:$042C
                cmp #$0060
                bcc toward_wing
                cmp a:$12A4
                bcs toward_middle
                lda a:$12A4
                sec
                sbc a:$042C
                cmp #$0060
                bcc toward_wing
toward_middle:  lda #$0010                      ; $83:99A2
                bra mark
toward_wing:    lda #$0400                      ; $83:99A7
mark:           ora a:$17B4                     ; $83:99AA
                sta a:$17B4
toward_rts:     rts                             ; $83:99B0
; Away from the chosen end: rows from 8 on.
away:           lda a:$0456                     ; $83:99B1
                cmp #$0008
                bcc away_rts
                lda #$0200
                bra mark
away_rts:       rts                             ; $83:99BE
; Far case: the ball in the chosen end's quarter and landing within $100 of
; that end's goal line is a cross when it lands near the centre line.
far:            lda a:$12A2                     ; $83:99BF
                lsr a
                sta z:$00
                lsr a
                sta z:$02                       ; a quarter of the length
                clc
                adc z:$00
                sta z:$04                       ; three quarters
                end_bit
                bpl far_clear
                lda a:$042A
                cmp z:$02
                bcs far_other
                lda a:$1BBA
                cmp #$0100
                bcs far_other
                bra cross
far_clear:      lda a:$042A                     ; $83:99EA
                cmp z:$04
                bcc far_other
                lda a:$12A2
                sec
                sbc #$0100
                cmp a:$1BBA
                bcs far_other
cross:          lda a:$1BBC                     ; $83:99FD
                jsr .loword(centre_gap)
cross_gap:      cmp #$0080                      ; $83:9A03
                bcs far_other
                lda a:$0484
                bne cross_held
                lda #$0004
                bra cross_mark
cross_held:     lda #$0008                      ; $83:9A12
cross_mark:     ora a:$17B4                     ; $83:9A15
                sta a:$17B4
                lda #$012C
                sta a:$0484
                rts
far_other:      jsr .loword(crossfield)         ; $83:9A22
far_other_rts:  rts                             ; $83:9A25
.assert near_set = $839969, error
.assert near_set_rts = $839980, error
.assert toward = $839981, error
.assert toward_middle = $8399A2, error
.assert toward_wing = $8399A7, error
.assert mark = $8399AA, error
.assert toward_rts = $8399B0, error
.assert away = $8399B1, error
.assert away_rts = $8399BE, error
.assert far = $8399BF, error
.assert far_clear = $8399EA, error
.assert cross = $8399FD, error
.assert cross_gap = $839A03, error
.assert cross_held = $839A12, error
.assert cross_mark = $839A15, error
.assert far_other = $839A22, error
.assert far_other_rts = $839A25, error
.assert * <= $839A8C, error                     ; the entry

.segment "R839A8C"
.org $839A8C
.a16
.i16
; $83:9A8C: the probe skip bit passes one test over; a landing point off the
; pitch sets nothing.
probe:          lda a:$19D0                     ; $83:9A8C
probe_skip:     and #$0040                      ; $83:9A8F
                beq probe_on
                lda a:$19D0
                and #$FFBF
                sta a:$19D0
                lda #$1B90
                jsr $881D                       ; $83:9AA0
probe_skip_rts: rts                             ; $83:9AA3
probe_on:       lda #$1B90                      ; $83:9AA4
                jsr $881D                       ; $83:9AA7
probe_landing:  lda a:$1BBC                     ; $83:9AAA
                bmi probe_rts
                cmp a:$12A4
                bcs probe_rts
                lda a:$1BBA
                bmi probe_rts
                cmp a:$12A2
                bcs probe_rts
                jsr .loword(width_gap)          ; $83:9ABE
probe_width:    cmp #$0080                      ; $83:9AC1
                bcc near
                jmp .loword(far)
; Near case with the end bit clear: toward the far end are 48 to 63 and 0
; to 6, away from it 10 to 39.
near:           end_bit                         ; $83:9AC9
                bmi near_set_jmp
                lda a:$0452
                cmp #$0007
                bcc toward_jmp
                cmp #$0030
                bcs toward_jmp
                cmp #$000A
                bcc probe_rts
                cmp #$0028
                bcs probe_rts
                jmp .loword(away)
near_set_jmp:   jmp .loword(near_set)           ; $83:9AEF
toward_jmp:     jmp .loword(toward)             ; $83:9AF2
probe_rts:      rts                             ; $83:9AF5
.assert probe = $839A8C, error
.assert probe_skip + 2 = $839A91, error         ; where AND #$0040 ends at 8 bits
.assert probe_skip_rts = $839AA3, error
.assert probe_on = $839AA4, error
.assert probe_landing = $839AAA, error
.assert probe_width = $839AC1, error
.assert near = $839AC9, error
.assert near_set_jmp = $839AEF, error
.assert toward_jmp = $839AF2, error
.assert probe_rts = $839AF5, error
.assert * <= $839AFB, error                     ; the width distance

; $83:9AFB: A := |$1BBC - $042C|, the landing point's distance across the
; width from the ball.
.segment "R839AFB"
.org $839AFB
.a16
.i16
width_gap:      sec                             ; $83:9AFB
                lda a:$1BBC
                sbc a:$042C
                bcs width_gap_rts
                eor #$FFFF
                inc a
width_gap_rts:  rts                             ; $83:9B08
.assert width_gap = $839AFB, error
.assert width_gap_rts = $839B08, error
.assert * = $839B09, error                      ; the stepping loop

; $83:9A8C with 8-bit registers: the low byte of $19D0, AND #$40; the
; interpreter goes on at $83:9A91.
.segment "R839A8C_M1X1"
.org $839A8C
.a8
.i8
                lda a:$19D0
                and #$40
probe_m1_end:   brk                             ; $83:9A91
.assert probe_m1_end = $839A91, error
