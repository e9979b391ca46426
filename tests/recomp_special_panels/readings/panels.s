; The number panels in bank $A4: the goal list's score and time of a row
; ($A4:8DED, $A4:8D51), the two score panels ($A4:8E58, $A4:8E8C), the
; column writers of large two-tile digits ($A4:8EB7, $A4:8EDC) and their
; tile writers (queue: $A4:8F05, $A4:8F0A; team-panel map: $A4:8F9A,
; $A4:8F9F), the team panel's score digits ($A4:8F1F), its single digits
; ($A4:8FB4, $A4:8FB9) and the two resource picks ($A4:8FD9, $A4:8FEB).
; The queue calls: $80:8DE8 opens a row entry at VRAM word Y, $80:8DE3 a
; column entry, $80:8E17 appends the word in A, $80:8E22 closes.
.include "reading.inc"

goal_log_base   = $7ED60C                       ; 5 bytes a goal: scorer, scores, time word
score_places    = $E841                         ; DB: tens column by row, first and second place
time_places     = $E851                         ; DB: time text start by row, both places
period_labels   = $E861                         ; DB: label tile list by period parity
small_digits    = $E875                         ; DB: one-tile digits 0-9
digit_tiles     = $E5A0                         ; DB: large digits, top 0-9, bottom 10-19
resource_table  = $E8A3                         ; DB: resource by the setting word

.segment "RA48D51"
.org $A48D51
.a16
.i16
; Time of the goal in row Y/4 from the log entry A.
goal_time:      sty z:$1E                       ; $A4:8D51
time_ldy:       ldy #$0005
                jsl $808AD8                     ; A := 5 x entry
                tax
                lda f:goal_log_base+3,x         ; the time word
                sta z:$18
                ldy #$0000                      ; the label list by the period's low bit
                lda z:$18
                and #$1000
                beq time_label
                ldy #$0002
time_label:     lda a:period_labels,y           ; $A4:8D6E
                sta z:$1C
                sep #$20                        ; the scorer byte: bit 7 for team 2
                lda f:goal_log_base,x
                rep #$20
                and #$0080
                beq time_team1
                ldx #$0E00
                bra time_place
time_team1:     ldx #$0D00                      ; $A4:8D85
time_place:     ldy #$0000                      ; $A4:8D88: the team's control word picks the place
                lda a:$00A4,x
                bpl time_first
                ldy #$0002
time_first:     tya                             ; $A4:8D93
                clc
                adc z:$1E
                tay
                lda a:time_places,y
                tay
time_open:      jsl $808DE8                     ; $A4:8D9C
time_label_word: ldy z:$1C                      ; $A4:8DA0
                lda a:$0000,y
                cmp #$FFFF
                beq time_digits
                jsl $808E17
                inc z:$1C
                inc z:$1C
                bra time_label_word
time_digits:    lda #$0000                      ; $A4:8DB4
                jsl $808E17
                lda z:$18
                and #$0FFF
                sta z:$18
                xba
time_minute:    jsr .loword(small_digit)        ; $A4:8DC3
                lda #$20AA                      ; between the minute and the seconds
                jsl $808E17
                lda z:$18
                lsr a
                lsr a
                lsr a
                lsr a
time_tens:      jsr .loword(small_digit)        ; $A4:8DD3
                lda z:$18
time_units:     jsr .loword(small_digit)        ; $A4:8DD8
                jsl $808E22
                rtl
.assert goal_time = $A48D51, error
.assert time_ldy + 2 = $A48D55, error           ; where LDY #$05 ends with 8-bit index registers
.assert time_label = $A48D6E, error
.assert time_team1 = $A48D85, error
.assert time_place = $A48D88, error
.assert time_first = $A48D93, error
.assert time_open = $A48D9C, error
.assert time_label_word + 1 = $A48DA1, error     ; TRB $00B9 there at 8 bits, BRK at $A4:8DA4
.assert time_digits = $A48DB4, error
.assert time_minute = $A48DC3, error
.assert time_tens = $A48DD3, error
.assert time_units = $A48DD8, error

; One small digit: the low nibble of A, appended as it stands in the table.
small_digit:    and #$000F                      ; $A4:8DE0
                asl a
                tay
                lda a:small_digits,y
                jsl $808E17
                rts
.assert small_digit = $A48DE0, error

; Running score of row Y/4 from the log entry A: team 1's score, the
; separator, team 2's score.
goal_score:     sty z:$1E                       ; $A4:8DED
score_ldy:      ldy #$0005
                jsl $808AD8
                tax
                lda f:goal_log_base+1,x         ; low byte team 2, high byte team 1
                pha
                xba
                and #$00FF
score_digits1:  jsl $858885                     ; $A4:8E00
                sta z:$18
                ldy z:$1E
                lda a:$0DA4
score_team1:    jsl team_score ; $A4:8E0B
                lda z:$1E
                lsr a
                tay
score_separator: jsr $966C                      ; $A4:8E13
                pla
                and #$00FF
score_digits2:  jsl $858885                     ; $A4:8E1A
                sta z:$18
                ldy z:$1E
score_team2:    lda a:$0EA4                     ; $A4:8E22
.assert goal_score = $A48DED, error
.assert score_ldy + 2 = $A48DF1, error          ; where LDY #$05 ends with 8-bit index registers
.assert score_ldy + 4 = $A48DF3, error          ; CLD, TXA, BRA $A4:8DA1 at 8 bits
.assert score_digits1 = $A48E00, error
.assert score_team1 = $A48E0B, error
.assert score_separator = $A48E13, error
.assert score_digits2 = $A48E1A, error
.assert score_team2 = $A48E22, error

; One team's score in row Y/4, placed by bit 15 of the control word in A.
team_score:     bit #$8000                      ; $A4:8E25
                bne score_second
                lda a:score_places,y
                tay
                jmp .loword(two_columns)
score_second:   iny                             ; $A4:8E31
                iny
                lda a:score_places,y
                tay
                lda z:$18
                and #$00F0
                bne two_columns
                phy
score_units:    jsl one_column ; $A4:8E3F
                ply
                iny
score_clear:    jsl $808DE3                     ; $A4:8E45: the column beside it is cleared
                lda #$0000
                jsl $808E17
                jsl $808E17
                jml $808E22
.assert team_score = $A48E25, error
.assert team_score + 3 = $A48E28, error         ; BNE's $D0: BRA $A4:8DF9 at 8 bits
.assert score_second = $A48E31, error
.assert score_units = $A48E3F, error
.assert score_clear = $A48E45, error
.assert score_clear + 3 = $A48E48, error        ; JSL's bank byte: BRA $A4:8DF3 at 8 bits

; The score panel in row 2: team 1, then team 2 by running on.
panel_row2:     lda a:$0DA2                     ; $A4:8E58
                jsl $858885
                sta z:$18
                lda a:$0DA4
panel2_team1:   jsl panel2_team ; $A4:8E64
                lda a:$0EA2
                jsl $858885
                sta z:$18
panel2_team2:   lda a:$0EA4                     ; $A4:8E71
.assert panel_row2 = $A48E58, error
.assert panel2_team1 = $A48E64, error
.assert panel2_team2 = $A48E71, error

panel2_team:    bit #$8000                      ; $A4:8E74
                bne panel2_right
panel2_left:    ldy #$584D                      ; $A4:8E79
                jmp .loword(two_columns)
panel2_right:   ldy #$5851                      ; $A4:8E7F
                lda z:$18
                and #$00F0
                bne two_columns
panel2_units:   bra one_column                  ; $A4:8E89
panel_done:     rtl                             ; $A4:8E8B
.assert panel2_team = $A48E74, error
.assert panel2_left = $A48E79, error
.assert panel2_right = $A48E7F, error
.assert panel2_right + 4 = $A48E83, error       ; CLC, AND #$F0 at 8 bits, BRK at $A4:8E86
.assert panel2_units = $A48E89, error
.assert panel_done = $A48E8B, error

; The score panel in row 1, ordinary match types only.
panel_row1:     lda z:$E8                       ; $A4:8E8C
panel1_cmp:     cmp #$0004
                bcs panel_done
                lda a:$0DA2
                jsl $858885
                sta z:$18
                lda a:$0DA4
panel1_team1:   jsl panel1_team ; $A4:8E9F
                lda a:$0EA2
                jsl $858885
                sta z:$18
panel1_team2:   lda a:$0EA4                     ; $A4:8EAC
.assert panel_row1 = $A48E8C, error
.assert panel1_cmp + 2 = $A48E90, error         ; where CMP #$04 ends with an 8-bit accumulator
.assert panel1_team1 = $A48E9F, error
.assert panel1_team2 = $A48EAC, error

panel1_team:    bit #$8000                      ; $A4:8EAF
                bne panel1_right
panel1_left:    ldy #$5825                      ; $A4:8EB4
.assert panel1_team = $A48EAF, error
.assert panel1_left = $A48EB4, error

; Two columns at Y and Y + 1: tens (blank for 0), then units.
two_columns:    sty z:$1C                       ; $A4:8EB7
                jsl $808DE3
                stz z:$1A
                lda z:$18
                and #$00F0
                lsr a
                lsr a
                lsr a
                lsr a
                pha
tens_top:       jsr .loword(queue_digit_or_blank) ; $A4:8EC9
                lda #$000A
                sta z:$1A
                pla
tens_bottom:    jsr .loword(queue_digit_or_blank) ; $A4:8ED2
                jsl $808E22
                ldy z:$1C
                iny
.assert two_columns = $A48EB7, error
.assert tens_top = $A48EC9, error
.assert tens_bottom = $A48ED2, error

; One column at Y: the units digit, 0 included.
one_column:     jsl $808DE3                     ; $A4:8EDC
                stz z:$1A
                lda z:$18
units_and:      and #$000F
                pha
units_top:      jsr .loword(queue_digit)        ; $A4:8EE8
                lda #$000A
                sta z:$1A
                pla
units_bottom:   jsr .loword(queue_digit)        ; $A4:8EF1
                jsl $808E22
                rtl
.assert one_column = $A48EDC, error
.assert units_and + 2 = $A48EE6, error          ; where AND #$0F ends with an 8-bit accumulator
.assert units_top = $A48EE8, error
.assert units_bottom = $A48EF1, error

panel1_right:   ldy #$5828                      ; $A4:8EF9
                lda z:$18
                and #$00F0
                bne two_columns
panel1_units:   bra one_column                  ; $A4:8F03
.assert panel1_right = $A48EF9, error
.assert panel1_units = $A48F03, error

; Queue tile writers: A = digit, $1A = 0 (top) or 10 (bottom).
queue_digit_or_blank:
                cmp #$0000                      ; $A4:8F05
                beq queue_blank
queue_digit:    clc                             ; $A4:8F0A
                adc z:$1A
                asl a
                tay
queue_table:    lda a:digit_tiles,y             ; $A4:8F0F
                ora #$2000
queue_append:   jsl $808E17                     ; $A4:8F15
                rts
queue_blank:    lda #$2000                      ; $A4:8F1A
                bra queue_append
.assert queue_digit_or_blank = $A48F05, error
.assert queue_digit = $A48F0A, error
.assert queue_table = $A48F0F, error
.assert queue_append = $A48F15, error
.assert queue_blank = $A48F1A, error

; Both teams' scores into the team-panel map.
map_scores:     lda a:$0DA2                     ; $A4:8F1F
                jsl $858885
                sta z:$18
                lda a:$0DA4
map_team1:      jsl map_team ; $A4:8F2B
map_team1_ret:  lda a:$0EA2                     ; $A4:8F2F
                jsl $858885
                sta z:$18
map_team2:      lda a:$0EA4                     ; $A4:8F38
.assert map_scores = $A48F1F, error
.assert map_team1 = $A48F2B, error
.assert map_team1_ret = $A48F2F, error
.assert map_team2 = $A48F38, error

map_team:       bit #$8000                      ; $A4:8F3B
                bne map_second
map_first:      ldx #$004A                      ; $A4:8F40: row 11, column 5
                stx z:$1E
map_tens:       lda z:$18                       ; $A4:8F45
                and #$00F0
                lsr a
                lsr a
                lsr a
                lsr a
                stz z:$1A
                ldx z:$1E
                pha
map_tens_top:   jsr .loword(map_digit_or_blank) ; $A4:8F53
                lda #$000A
                sta z:$1A
                lda z:$1E
                clc
                adc #$0040
                tax
                pla
map_tens_bottom: jsr .loword(map_digit_or_blank) ; $A4:8F63
                lda z:$1E
                clc
                adc #$0002
                sta z:$1E
map_units:      lda z:$18                       ; $A4:8F6E
                and #$000F
                stz z:$1A
                ldx z:$1E
                pha
map_units_top:  jsr .loword(map_digit)          ; $A4:8F78
                lda #$000A
                sta z:$1A
                lda z:$1E
                clc
                adc #$0040
                tax
                pla
map_units_bottom: jsr .loword(map_digit)        ; $A4:8F88
map_done:       rtl                             ; $A4:8F8B
map_second:     ldx #$0050                      ; $A4:8F8C: row 11, column 8
                stx z:$1E
                lda z:$18
                and #$00F0
                beq map_units
map_second_tens: bra map_tens                   ; $A4:8F98
.assert map_team = $A48F3B, error
.assert map_first = $A48F40, error
.assert map_first + 2 = $A48F42, error          ; where LDX #$4A ends with 8-bit index registers
.assert map_tens = $A48F45, error
.assert map_tens_top = $A48F53, error
.assert map_tens_bottom = $A48F63, error
.assert map_units = $A48F6E, error
.assert map_units_top = $A48F78, error
.assert map_units_bottom = $A48F88, error
.assert map_done = $A48F8B, error
.assert map_second = $A48F8C, error
.assert map_second + 2 = $A48F8E, error         ; where LDX #$50 ends with 8-bit index registers
.assert map_second_tens = $A48F98, error

; Map tile writers: A = digit, $1A = row offset, X = byte offset from $7F:F280.
map_digit_or_blank:
                cmp #$0000                      ; $A4:8F9A
                beq map_blank
map_digit:      clc                             ; $A4:8F9F
                adc z:$1A
                asl a
                tay
                lda a:digit_tiles,y
                ora #$2000
map_store:      sta f:$7FF280,x                 ; $A4:8FAA
                rts
map_blank:      lda #$2000                      ; $A4:8FAF
                bra map_store
.assert map_digit_or_blank = $A48F9A, error
.assert map_digit = $A48F9F, error
.assert map_store = $A48FAA, error
.assert map_blank = $A48FAF, error

; One digit of the team panel at $7F:F000 + X; the tens form leaves a 0 out.
panel_tens:     cmp #$0000                      ; $A4:8FB4
panel_tens_beq: beq panel_digit_done
panel_digit:    phb                             ; $A4:8FB9
                pha
                pea $8100
                plb
                plb
                pla
                asl a
                tay
                lda a:digit_tiles,y
panel_digit_or: ora #$2000                      ; $A4:8FC6
                sta f:$7FF000,x
                lda a:digit_tiles+20,y
                ora #$2000
                sta f:$7FF040,x
                plb
panel_digit_done: rtl                           ; $A4:8FD8
.assert panel_tens = $A48FB4, error
.assert panel_tens + 2 = $A48FB6, error         ; where CMP #$00 ends with an 8-bit accumulator
.assert panel_tens_beq = $A48FB7, error
.assert panel_digit = $A48FB9, error
.assert panel_digit_or = $A48FC6, error
.assert panel_digit_done = $A48FD8, error

; One resource by the setting word $1E4C.
resource_one:   lda a:$1E4C                     ; $A4:8FD9
                asl a
                tay
                ldx a:resource_table,y
                jsl $80B527
                rtl
.assert resource_one = $A48FD9, error

; One or two resources by $7E:DE13 and $1E4C.
resource_single: ldx #$896C                     ; $A4:8FE6
                bra resource_last
resource_pair:  lda f:$7EDE13                   ; $A4:8FEB
pair_cmp:       cmp #$0007
                beq resource_single
                ldy a:$1E4C
                cpy #$0001
                beq pair_one
                cpy #$0002
                beq pair_two
                ldx #$8A0C
                phy
                jsl $80B527
                ply
                ldx #$A071
                bra resource_last
pair_one:       ldx #$A067                      ; $A4:900F
                phy
                jsl $80B527
                ply
                ldx #$899C
                bra resource_last
pair_two:       ldx #$89CF                      ; $A4:901D
                phy
                jsl $80B527
                ply
                ldx #$A07B
resource_last:  jsl $80B527                     ; $A4:9029
                rtl
.assert resource_single = $A48FE6, error
.assert resource_pair = $A48FEB, error
.assert pair_cmp + 2 = $A48FF1, error           ; where CMP #$07 ends with an 8-bit accumulator
.assert pair_one = $A4900F, error
.assert pair_two = $A4901D, error
.assert resource_last = $A49029, error
.assert * = $A4902E, error

; ---- The same bytes read at other widths, as far as the variants run ----

; LDY #$05 with 8-bit index registers ends on the immediate's $00.
.segment "RA48D51_M1X1"
.org $A48D51
.a8
.i8
                sty z:$1E
                ldy #$05
time8_end:      brk                             ; $A4:8D55: the interpreter goes on
.assert time8_end = $A48D55, error

.segment "RA48DED_M1X1"
.org $A48DED
.a8
.i8
                sty z:$1E
                ldy #$05
score8_end:     brk                             ; $A4:8DF1
.assert score8_end = $A48DF1, error

; The team step with an 8-bit accumulator: BIT #$00, the BNE's $D0 as
; BRA's offset, into LDA long's operand bytes at $A4:8DF9.
.segment "RA48E25_M1X1"
.org $A48E25
.a8
.i8
                bit #$00
                bra $A48DF9
.segment "RA48DF9_M1X1"
.org $A48DF9
.a8
.i8
                dec z:$7E,x
                pha
                xba
                and #$FF
team8_end:      brk                             ; $A4:8DFF
.assert team8_end = $A48DFF, error

; The row-2 panel's team step with an 8-bit accumulator: BIT #$00 and
; BRA $8E48, the bank byte of JSL $808DE3, which reads BRA $8DF3 into the
; running score's JSL: CLD, TXA and BRA $8DA1 into the goal time's label
; loop, where LDY $1C's operand and LDA $0000,Y read as TRB $00B9 and BRK.
.segment "RA48E74_M1X1"
.org $A48E74
.a8
.i8
                bit #$00
                bra $A48E48
.segment "RA48E48_M1X1"
.org $A48E48
.a8
.i8
                bra $A48DF3
.segment "RA48DF3_M1X1"
.org $A48DF3
.a8
.i8
                cld
                txa
                bra $A48DA1
.segment "RA48DA1_M1X1"
.org $A48DA1
.a8
.i8
                trb a:$00B9
panel8_end:     brk                             ; $A4:8DA4
.assert panel8_end = $A48DA4, error

; The same with 16-bit index registers.
.segment "RA48E74_M1X0"
.org $A48E74
.a8
.i16
                bit #$00
                bra $A48E48
.segment "RA48E48_M1X0"
.org $A48E48
.a8
.i16
                bra $A48DF3
.segment "RA48DF3_M1X0"
.org $A48DF3
.a8
.i16
                cld
                txa
                bra $A48DA1
.segment "RA48DA1_M1X0"
.org $A48DA1
.a8
.i16
                trb a:$00B9
                brk

.segment "RA48E8C_M1X1"
.org $A48E8C
.a8
.i8
                lda z:$E8
                cmp #$04
row1_8_end:     brk                             ; $A4:8E90
.assert row1_8_end = $A48E90, error

; The row-1 panel's team step: BIT #$00, BRA $8E83 into LDA $18's operand,
; read as CLC and AND #$F0.
.segment "RA48EAF_M1X1"
.org $A48EAF
.a8
.i8
                bit #$00
                bra $A48E83
.segment "RA48E83_M1X1"
.org $A48E83
.a8
.i8
                clc
                and #$F0
team1_8_end:    brk                             ; $A4:8E86
.assert team1_8_end = $A48E86, error

.segment "RA48EDC_M1X1"
.org $A48EDC
.a8
.i8
                jsl $808DE3
                stz z:$1A
                lda z:$18
                and #$0F
column8_end:    brk                             ; $A4:8EE6
.assert column8_end = $A48EE6, error

; The team-panel step with 8-bit index registers: LDX #$4A or #$50.
.segment "RA48F40_M0X1"
.org $A48F40
.a16
.i8
                ldx #$4A
                brk
.segment "RA48F8C_M0X1"
.org $A48F8C
.a16
.i8
                ldx #$50
                brk

; With an 8-bit accumulator: BIT #$00 and BRA $8F0F into the queue
; writer's table load, then ORA #$00, JSR $1722 (work RAM), STX $6080,
; LDA #$00 and JSR $F680, back at $8F1F.
.segment "RA48F3B_M1X1"
.org $A48F3B
.a8
.i8
                bit #$00
                bra $A48F0F
.segment "RA48F0F_M1X1"
.org $A48F0F
.a8
.i8
                lda a:digit_tiles,y
                ora #$00
                jsr $1722
                stx a:$6080
                lda #$00
                jsr $F680
.assert * = $A48F1F, error

.segment "RA48FB4_M1X1"
.org $A48FB4
.a8
.i8
                cmp #$00
tens8_end:      brk                             ; $A4:8FB6
.assert tens8_end = $A48FB6, error

.segment "RA48FEB_M1X1"
.org $A48FEB
.a8
.i8
                lda f:$7EDE13
                cmp #$07
pair8_end:      brk                             ; $A4:8FF1
.assert pair8_end = $A48FF1, error
