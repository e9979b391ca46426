; The goal-scorer line of the panel box $80:C932 (the scorer's name, his
; goal count in tall digits and the caption in rows 7-8 of the panel tile
; map $7F:F000) and its helpers: the eight-word copy $80:C9D7, the squad
; pointers of a player $80:C9EC, the goal count $80:CA3B and the scorer
; byte $80:CA60.
.include "reading.inc"

.segment "R80C932"
.org $80C932
.a16
.i16
scorer_line:    lda a:$15A4                     ; $80:C932: the panel sequence's kind
                beq scorer_goal
                rtl
scorer_goal:    ldx a:$14FA                     ; $80:C938
                jsr .loword(goal_count)
scorer_digits:  jsl $858885                     ; $80:C93E: the count as packed digits
                pha
                sta z:$1E
scorer_and:     and #$00F0                      ; $80:C945
                lsr a
                lsr a
                lsr a
                lsr a
                ldx #$01E6                      ; row 7, column 19
tens_jsl:       jsl $A48FB4                     ; $80:C94F: nothing for a 0
                pla
                and #$000F
                ldx #$01E8                      ; row 7, column 20
ones_jsl:       jsl $A48FB9                     ; $80:C95A
                ldx #$01EC                      ; row 7, column 22
                lda #$2040
                sta f:$7FF000,x
                lda #$2050
                sta f:$7FF002,x
                lda #$2035
                sta f:$7FF004,x
                lda #$204A
                sta f:$7FF006,x
                ldy z:$1E
                cpy #$0001
                beq caption_upper
                lda #$2057                      ; column 26 unless one goal
                sta f:$7FF008,x
caption_upper:  lda #$2041                      ; $80:C98B: row 8
                sta f:$7FF040,x
                lda #$2051
                sta f:$7FF042,x
                lda #$2036
                sta f:$7FF044,x
                lda #$204B
                sta f:$7FF046,x
                ldy z:$1E
                cpy #$0001
                beq caption_lower
                lda #$2058
                sta f:$7FF048,x
caption_lower:  ldy a:$14FA                     ; $80:C9B5: the scorer's squad pointers
                jsr .loword(squad_pointers)
                stz a:$15B4
name_jsr:       jsr $CBB6                       ; $80:C9BE: his name in the row buffer
                ldy #$1CC0
                ldx #$01CE                      ; row 7, column 7
                jsr .loword(copy_words)
                txa
                clc
                adc #$0030                      ; row 8, column 7
                tax
                jsr .loword(copy_words)
                inc a:$15B4
scorer_rtl:     rtl                             ; $80:C9D6
copy_words:     lda #$0008                      ; $80:C9D7
                sta z:$1E
copy_loop:      lda a:$0000,y                   ; $80:C9DC
                sta f:$7FF000,x
                inx
                inx
                iny
                iny
                dec z:$1E
                bne copy_loop
                rts
squad_pointers: ldx a:$0068,y                   ; $80:C9EC: slot
                lda a:$009A,y                   ; team
                cmp #$0D00
                bne pointers_team2
pointers_team1: lda f:$7E3F90,x                 ; $80:C9F7
pointers_and:   and #$001F                      ; $80:C9FB
                asl a
                sta a:$16E4
                ldy #$0000
                lda a:$0DA4
                and #$8000
                beq pointers1_left
                ldy #$0002
pointers1_left: sty a:$16E0                     ; $80:CA10
                lda #$D478
                sta z:$16
                rts
pointers_team2: lda f:$7E3FA4,x                 ; $80:CA19
                and #$001F
                asl a
                sta a:$16E4
                ldy #$0000
                lda a:$0EA4
                and #$8000
                beq pointers2_left
                ldy #$0002
pointers2_left: sty a:$16E0                     ; $80:CA32
                lda #$D518
                sta z:$16
                rts
goal_count:     lda f:$7E3FB8                   ; $80:CA3B: goals in this match
                sta z:$00
                ldy a:$14FA
                jsr .loword(scorer_byte)
count_ldx:      ldx #$0000                      ; $80:CA47
                ldy #$0000
count_loop:     lda f:$7E3FBA,x                 ; $80:CA4D
                and #$00FF
                cmp z:$02
                bne count_next
                iny
count_next:     inx                             ; $80:CA59
                cpx z:$00
                bne count_loop
                tya
                rts
scorer_byte:    ldx a:$0068,y                   ; $80:CA60: slot
                cpy #$1000                      ; team 2's pages lie from $1000
                bcc scorer_team1
                lda f:$7E3FA4,x
                ora #$0080
                bra scorer_mask
scorer_team1:   lda f:$7E3F90,x                 ; $80:CA71
scorer_mask:    and #$00FF                      ; $80:CA75
                sta z:$02
                rts
.assert scorer_line = $80C932, error
.assert scorer_goal = $80C938, error
.assert scorer_digits = $80C93E, error
.assert scorer_and + 2 = $80C947, error         ; where AND #$00F0 ends at 8 bits
.assert tens_jsl = $80C94F, error
.assert ones_jsl = $80C95A, error
.assert caption_upper = $80C98B, error
.assert caption_lower = $80C9B5, error
.assert name_jsr = $80C9BE, error
.assert scorer_rtl = $80C9D6, error
.assert copy_words = $80C9D7, error
.assert copy_loop = $80C9DC, error
.assert squad_pointers = $80C9EC, error
.assert pointers_team1 = $80C9F7, error
.assert pointers_and + 2 = $80C9FD, error       ; where AND #$001F ends at 8 bits
.assert pointers1_left = $80CA10, error
.assert pointers_team2 = $80CA19, error
.assert pointers2_left = $80CA32, error
.assert goal_count = $80CA3B, error
.assert count_ldx + 2 = $80CA49, error          ; where LDX #$0000 ends at 8 bits
.assert count_loop = $80CA4D, error
.assert count_next = $80CA59, error
.assert scorer_byte = $80CA60, error
.assert scorer_team1 = $80CA71, error
.assert scorer_mask = $80CA75, error
.assert * = $80CA7B, error                      ; the panel reset

; With 8-bit registers: the kind test and its RTL, the goal count, the
; digits, then the interpreter at the high byte of AND #$00F0.
.segment "R80C932_M1X1"
.org $80C932
.a8
.i8
                lda a:$15A4
                beq scorer8_goal
                rtl
scorer8_goal:   ldx a:$14FA
                jsr .loword(goal_count)
                jsl $858885
                pha
                sta z:$1E
                and #$F0
scorer8_end:    brk                             ; $80:C947
.assert scorer8_end = $80C947, error

.segment "R80CA3B_M1X1"
.org $80CA3B
.a8
.i8
                lda f:$7E3FB8
                sta z:$00
                ldy a:$14FA
                jsr .loword(scorer_byte)
                ldx #$00
count8_end:     brk                             ; $80:CA49
.assert count8_end = $80CA49, error

; $80:CA60 with 8-bit registers: CPY #$1000 ends after its low byte and
; $10 $90 reads as BPL into $80:C9F7 (team 1's line-up read of $80:C9EC,
; whose AND #$1F ends at $80:C9FD); not taken, the bytes after it read
; ORA #$BF, LDY $3F and ROR $8009,X up to the high byte of ORA #$0080.
.segment "R80CA60_M1X1"
.org $80CA60
.a8
.i8
                ldx a:$0068,y
                cpy #$00
byte8_bpl:      bpl pointers_team1              ; $80:CA65
                ora #$BF
                ldy z:$3F
                ror a:$8009,x
byte8_end:      brk                             ; $80:CA6E
.assert byte8_bpl = $80CA65, error
.assert byte8_end = $80CA6E, error

.segment "R80C9F7_M1X1"
.org $80C9F7
.a8
.i8
                lda f:$7E3F90,x
                and #$1F
pointers8_end:  brk                             ; $80:C9FD
.assert pointers8_end = $80C9FD, error
