; The campaign screens' fixture helpers of bank $0B ($0B:9564-$0B:9ABD): the
; short entry stretches that load a value and hand over, the series reset,
; the opponent look-up $0B:9612 and the block offset $0B:967E (16-bit code,
; with the 8-bit readings of their bytes as other-width chunks), the block
; offset for the screen, the wait check, the score copy and the selected
; side's page. The bytes between the stretches are the cartridge's and run
; in the interpreter.
.include "reading.inc"

.segment "R8B9564"
.org $8B9564
.a8
.i8
round_kind:     jsr $95B6                       ; $0B:9564
                lda a:$003A
                and #$0F
round_kind_end:                                 ; $0B:956C
.assert round_kind = $8B9564, error
.assert round_kind_end = $8B956C, error

.segment "R8B9590"
.org $8B9590
.a8
.i8
zero_a:         lda #$00                        ; $0B:9590
zero_a_end:                                     ; $0B:9592
.assert zero_a = $8B9590, error
.assert zero_a_end = $8B9592, error

; The series reset (its three stores fitted between the fill's return and
; the RTL at $0B:95B5), then the period bits of $0B:95B6.
.segment "R8B95A7"
.org $8B95A7
.a8
.i8
series_reset:   jsl $8089E6                     ; $0B:95A7: returns 16-bit
.a16
.i16
                lda #$0000
                sta a:$1652
                sta f:$7EDE11
series_rtl:     rtl                             ; $0B:95B5
.a8
.i8
period_bits:    lda a:$0078                     ; $0B:95B6
                and #$07
period_end:                                     ; $0B:95BB
.assert series_reset = $8B95A7, error
.assert series_rtl = $8B95B5, error
.assert period_bits = $8B95B6, error
.assert period_end = $8B95BB, error

.segment "R8B95C5"
.org $8B95C5
.a8
.i8
round_start:    lda #$00                        ; $0B:95C5
round_start_end:                                ; $0B:95C7
.assert round_start = $8B95C5, error
.assert round_start_end = $8B95C7, error

; The RTL that ends $0B:95C5 (and the early exit of $0B:9612), then the
; first rank of the ranking list.
.segment "R8B95DE"
.org $8B95DE
.a8
.i8
fixture_rtl:    rtl                             ; $0B:95DE
first_rank:     lda f:$7EDD08                   ; $0B:95DF
                tay
                ldx #$00
first_rank_end:                                 ; $0B:95E6
.assert fixture_rtl = $8B95DE, error
.assert first_rank = $8B95DF, error
.assert first_rank_end = $8B95E6, error

; The opponent of the selected side: its team word searched in the round's
; block of the fixture table, the partner of the pair written into the other
; side's record. The steps after the early exit are fitted between $0B:961B
; and the RTL before $0B:9679.
.segment "R8B9612"
.org $8B9612
.a16
.i16
opponent:       lda f:$7EDE07                   ; $0B:9612
                bit #$0180
                bne $8B95DE                     ; held: nothing is written
                ldy #$0D00                      ; $0B:961B
                lda a:$0DA4
                bit #$0002
                beq :+
                ldy #$0E00                      ; side 2 is the selected side
:               lda a:$00A0,y                   ; its team word
                sta z:$00
                lsr a
                sta a:$1678
                lda #$0E00                      ; the other side's page
                cpy #$0D00
                beq :+
                lda #$0D00
:               sta z:$02
                phb
                jsr $967E                       ; the round's block
                tay
                pea $8B00
                plb
                plb
search:         lda a:$E944,y
                and #$00FF
                cmp z:$00
                beq found
                iny
                bra search
found:          tya                             ; the partner: Y xor 1
                lsr a
                iny
                bcc :+
                dey
                dey
:               lda a:$E944,y
                and #$00FF
                ldy #$00A0
                sta ($02),y                   ; the other side's team word
                lsr a
                sta a:$167A
                plb
opponent_rtl:   rtl
.assert opponent = $8B9612, error
.assert opponent + 7 = $8B9619, error           ; the branch to the early exit
.assert * <= $8B9679, error

; With an 8-bit accumulator and index registers.
.segment "R8B9612_M1X1"
.org $8B9612
.a8
.i8
                lda f:$7EDE07
                bit #$80
                ora ($D0,x)
                cmp $A0,s
opponent8_end:                                  ; $0B:961C
.assert opponent8_end = $8B961C, error

; The block offset: the round's block of the fixture table times 36; $0B:9679
; takes the previous round's. Then the block offset for the screen.
.segment "R8B9679"
.org $8B9679
.a16
.i16
previous_block: lda #$FFFF                      ; $0B:9679
                bra store_adjust
round_block:    lda #$0000                      ; $0B:967E
store_adjust:   sta z:$1E                       ; $0B:9681
                lda f:$7EDC24
                ldy #$0023
                jsl $808AD8                     ; row x 35
                clc
                adc a:$1652
                adc z:$1E
                tay
                phb
                pea $8B00
                plb
                plb
                lda a:$EE30,y                   ; the block number
                and #$00FF
                plb
                ldy #$0024
                jsl $808AD8                     ; x 36
block_rts:      rts                             ; $0B:96A9
.a8
.i16
screen_block:   phb                             ; $0B:96AA
                jsr $9ABD
                ldy a:$19C2
                bne $8B9701                     ; the current round's block
                jsr $9679
                sta a:$19A4
                lda #$00
screen_prev_end:                                ; $0B:96BB
.assert previous_block = $8B9679, error
.assert round_block = $8B967E, error
.assert store_adjust = $8B9681, error
.assert block_rts = $8B96A9, error
.assert screen_block = $8B96AA, error
.assert screen_prev_end = $8B96BB, error

; The same path for the current round (fitted in the eight bytes before the
; hand-over $0B:9709).
.segment "R8B9701"
.org $8B9701
.a8
.i16
screen_cur:     jsr $967E
                sta a:$19A4
                lda #$00
screen_cur_end:                                 ; $0B:9709
.assert screen_cur_end = $8B9709, error

.segment "R8B9679_M1X0"
.org $8B9679
.a8
.i16
                lda #$FF
                sbc f:$A90380,x
previous8_end:                                  ; $0B:967F
.assert previous8_end = $8B967F, error

.segment "R8B9679_M1X1"
.org $8B9679
.a8
.i8
                lda #$FF
                sbc f:$A90380,x
previous88_end:                                 ; $0B:967F
.assert previous88_end = $8B967F, error

.segment "R8B967E_M1X0"
.org $8B967E
.a8
.i16
                lda #$00
round8_end:                                     ; $0B:9680
.assert round8_end = $8B9680, error

.segment "R8B967E_M1X1"
.org $8B967E
.a8
.i8
                lda #$00
round88_end:                                    ; $0B:9680
.assert round88_end = $8B9680, error

; The check the wait steps poll: the two counters summed against 36.
.segment "R8B9745"
.org $8B9745
.a8
.i8
round_check:    phb                             ; $0B:9745
                jsr $984D
                clc
                lda a:$19B4
                adc a:$19B2
                cmp #$24
round_check_end:                                ; $0B:9752
.assert round_check = $8B9745, error
.assert round_check_end = $8B9752, error

.segment "R8B984D"
.org $8B984D
.a8
.i8
check_pick:     ldy a:$19C2                     ; $0B:984D
                bne $8B9862
                ldy a:$19B2
                ldx a:$F18F,y
                ldy #$B7
                cmp a:$0A60
check_pick_end:                                 ; $0B:985D
.assert check_pick = $8B984D, error
.assert check_pick_end = $8B985D, error

.segment "R8B9862"
.org $8B9862
check_rts:      rts                             ; $0B:9862
.assert check_rts = $8B9862, error

; The score copy.
.segment "R8B9984"
.org $8B9984
.a8
.i8
score_copy:     phb                             ; $0B:9984
                lda a:$0078
                sta a:$19C0
                lda a:$0DA2
                sta a:$19BA
                lda a:$0EA2
                sta a:$19BC
                jsr $9ABD
                jsr $967E
                sta a:$19A4
                lda #$00
score_copy_end:                                 ; $0B:99A2
.assert score_copy = $8B9984, error
.assert score_copy_end = $8B99A2, error

; The selected side's page, with 16-bit index registers; with 8-bit ones the
; bytes read as below.
.segment "R8B9ABD"
.org $8B9ABD
.a8
.i16
side_page:      ldy #$0D00                      ; $0B:9ABD
                lda a:$0DA4
                bit #$02
side_page_end:                                  ; $0B:9AC5
.assert side_page = $8B9ABD, error
.assert side_page_end = $8B9AC5, error

.segment "R8B9ABD_M1X1"
.org $8B9ABD
.a8
.i8
                ldy #$00
                ora a:$A4AD
                ora a:$0289
side_page8_end:                                 ; $0B:9AC5
.assert side_page8_end = $8B9AC5, error
