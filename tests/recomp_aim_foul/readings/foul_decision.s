; The foul and card decision $80:F005 on the challenged player's page in D,
; with its table-bit read $80:F16C. The steps and their addresses fix the
; layout: every anchor below is a step's first instruction, a call site or
; a return. The challenger O is the page in +$76.

.include "reading.inc"

.segment "R80F005"
.org $80F005
.a16
.i16
foul:           lda #$0800                      ; $80:F005
                trb a:$19D2                     ; the card-rules bit cleared
                lda a:$1E50                     ; fouls off: never a foul
                bne foul_none
                lda a:$00BA                     ; a stoppage pending
                bne foul_none
foul_sides:     ldy z:$76                       ; $80:F015: O
                lda z:$9A
                cmp a:$009A,y                   ; same side: no foul
                beq foul_none
foul_owner:     lda a:$11FA                     ; $80:F01E
foul_owner_bit: bit #$0080
                beq foul_loose
                lda z:$78                       ; owner bit set
                bmi foul_none
                jmp .loword(foul_owner_rules)
foul_loose:     lda z:$78                       ; $80:F02D: never a foul
                bmi foul_none
                asl a                           ; bit 14: card rules
                bmi foul_cards
                bit z:$86                       ; class bit 15: card rules
                bmi foul_cards
                asl a                           ; bit 13: the table bit
                bmi foul_table
                lda z:$86
                and #$007F
                cmp #$0003                      ; class 3 or more: the table bit
                bcs foul_table
foul_none:      clc                             ; $80:F045
                rtl
foul_table:     jsr .loword(table_bit)          ; $80:F047
                bpl foul_no_foul
foul_to_kick:   jmp .loword(foul_free_kick)     ; $80:F04C
foul_no_foul:   lda #$0100                      ; $80:F04F
                trb a:$12F6
                lda z:$78
                and #$000F
                cmp #$0002
                bne foul_no_call
                lda a:$0077
                bmi foul_no_call
                lda #$0100
                tsb a:$12F6
foul_no_call:   phd                             ; $80:F06A
                pea $0000
                pld
                jsl $86D8F1                     ; $80:F06F: "No Foul"
                pld
                clc
                rtl
foul_owner_rules:
                lda a:$1E52                     ; $80:F076: cards off
                bne foul_to_kick
                ldx z:$76
                lda a:$0068,x                   ; a goalkeeper challenged
                beq foul_choice
                stz a:$12DE
                jsl $83D1D6                     ; $80:F085
                jsr .loword(table_bit)          ; $80:F089
                asl a                           ; r into the carry
                lda a:$11FA
                and #$0040
                beq foul_bit6_clear
                bcs foul_send_off               ; bit 6 set: r = 1, the sending-off test
                bra foul_relief_a
foul_bit6_clear:
                bcs foul_relief_a               ; $80:F099: r = 1, the booking test
                jmp .loword(foul_free_kick)     ; r = 0: a free kick without a card
foul_cards:     lda a:$1E52                     ; $80:F09E: cards off
                bne foul_to_kick
                lda #$0800
                tsb a:$19D2                     ; judged with the card rules
foul_choice:    stz a:$12DE                     ; $80:F0A9
                ldx z:$76
                jsl $83D1D6                     ; $80:F0AE: relief bits and count
                jsl $83D1A0                     ; $80:F0B2: the position test
                bcs foul_relief_a
foul_send_off:  lsr z:$4A                       ; $80:F0B8: no direct sending-off?
                bcs foul_booking
                ldx z:$76
                jsl $83D14D                     ; $80:F0BE
                bra foul_sent_off
foul_relief_a:  lsr z:$4A                       ; $80:F0C4: bit 0 ignored
foul_booking:   lsr z:$4A                       ; $80:F0C6: no card?
                bcs foul_free_kick
                ldx z:$76
                jsl $83D153                     ; $80:F0CC: a booking, or the second
                bcs foul_sent_off
foul_booked:    lda z:$76                       ; $80:F0D2
                ldy #$00AE
foul_count_bk:  jsl $80D496                     ; $80:F0D7: bookings of O's side
                lda #$4000
                ldx #$0200
                ldy #$0001
                bra foul_card
foul_sent_off:  lda z:$76                       ; $80:F0E6
                ldy #$00AF
foul_count_so:  jsl $80D496                     ; $80:F0EB: sendings-off of O's side
                lda z:$4C
                cmp #$0008
                bcs foul_so_bits
foul_short:     ldx z:$76                       ; $80:F0F6: too few players left
                lda a:$009A,x
                tay
                lda a:$0088,x
                tax
                lda #$0800
                ora a:$00D0,y
                sta a:$00D0,y
                lda #$1000
                ora a:$00D0,x
                sta a:$00D0,x
foul_so_bits:   ldx #$0100                      ; $80:F112
                ldy #$0002
                lda #$6000
foul_card:      sty a:$12DE                     ; $80:F11B
                tsb a:$04DE
                txa
                tsb a:$19D2
foul_free_kick: lda #$0800                      ; $80:F125
                trb a:$04DE
                ldx #$0003
                lda a:$0DD0
                and #$1800
                beq foul_kind
                ldx #$0006
foul_kind:      stx a:$00BA                     ; $80:F139
                lda z:$76
                sta a:$00C4
                lda f:$7ED854                   ; $80:F141
                beq foul_sounds
                phd
                pea $0000
                pld
                jsl $86DDCB                     ; $80:F14C: "Direct Free Kick!"
                pld
foul_sounds:    ldy #$0028                      ; $80:F151
foul_sound_1:   jsl $80D5D3                     ; $80:F154
                ldy #$0017
foul_sound_2:   jsl $80D5D3                     ; $80:F15B
                ldy #$0042
foul_sound_3:   jsl $80D5D3                     ; $80:F162
                tdc
                sta a:$00C6
                sec
foul_rtl:       rtl                             ; $80:F16B

; The table bit: Y = 4 x $1E58 + ($0078 AND 3), A = the word at DB:$9544 + Y.
table_bit:      lda a:$1E58                     ; $80:F16C
                asl a
                asl a
                sta z:$40
                lda a:$0078
                and #$0003
                clc
                adc z:$40
                tay
                lda a:$9544,y
table_bit_rts:  rts                             ; $80:F180
.assert foul = $80F005, error
.assert foul_sides = $80F015, error
.assert foul_owner = $80F01E, error
.assert foul_owner_bit + 2 = $80F023, error     ; where BIT #$0080 ends at 8 bits
.assert foul_loose = $80F02D, error
.assert foul_none = $80F045, error
.assert foul_table = $80F047, error
.assert foul_to_kick = $80F04C, error
.assert foul_no_foul = $80F04F, error
.assert foul_owner_rules = $80F076, error
.assert foul_cards = $80F09E, error
.assert foul_choice = $80F0A9, error
.assert foul_send_off = $80F0B8, error
.assert foul_relief_a = $80F0C4, error
.assert foul_booking = $80F0C6, error
.assert foul_booked = $80F0D2, error
.assert foul_count_bk = $80F0D7, error
.assert foul_sent_off = $80F0E6, error
.assert foul_count_so = $80F0EB, error
.assert foul_short = $80F0F6, error
.assert foul_so_bits = $80F112, error
.assert foul_card = $80F11B, error
.assert foul_free_kick = $80F125, error
.assert foul_sound_1 = $80F154, error
.assert foul_sound_2 = $80F15B, error
.assert foul_sound_3 = $80F162, error
.assert foul_rtl = $80F16B, error
.assert table_bit = $80F16C, error
.assert table_bit_rts = $80F180, error
.assert * = $80F181, error                      ; the 8-bit entries

; With 8-bit registers LDA #$0800 splits into LDA #$00 and PHP; the bytes
; up to BIT #$80 read alike, and the interpreter goes on at the $00 of
; BIT #$0080.
.segment "R80F005_M1X1"
.org $80F005
.a8
.i8
                lda #$00
                php
                trb a:$19D2
                lda a:$1E50
                bne foul8_none
                lda a:$00BA
                bne foul8_none
                ldy z:$76
                lda z:$9A
                cmp a:$009A,y
                beq foul8_none
                lda a:$11FA
                bit #$80
foul8_end:      brk                             ; $80:F023: the interpreter goes on
.assert foul8_end = $80F023, error

.segment "R80F045_M1X1"
.org $80F045
.a8
.i8
foul8_none:     clc                             ; $80:F045
                rtl
.assert foul8_none = $80F045, error
