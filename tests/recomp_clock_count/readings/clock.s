; The match clock: the clock start and its redraw entry, the start-time
; look-up, the per-frame step, the drawing of the clock into the VRAM
; transfer queue and into the status tilemap copy, the BCD count-down and
; count-up helpers and the game-clock tick.
;
; The bytes are fitted between the addresses the routines' descriptions
; name: the entries $A4:9231, $A4:9243, $A4:926F, $A4:9281, $A4:92CF,
; $A4:9305, $A4:9333, $A4:933B, $A4:9344, $A4:936C, $A4:9392, $A4:939A,
; $A4:93CC, $A4:93E2 and $A4:9401, the next routines $A4:9253, $A4:93A3 and
; $A4:9434, and the 8-bit hand-overs $A4:928B, $A4:931B and $A4:9380 (each
; the high byte of a 16-bit immediate). The attribute choice of $A4:92CF
; and $A4:9344 is a 16-bit immediate too: with an 8-bit accumulator
; LDA #$2000 reads as LDA #$00 and a JSR, so those 8-bit forms stop where
; the two decodings part ($A4:92D5, and $A4:9344 itself).
.include "reading.inc"

; ---- Clock start and redraw ------------------------------------------------
.segment "RA49231"
.org $A49231
.a16
.i16
clock_start:    jsr .loword(start_time)         ; $A4:9231
                sta a:$16D2                     ; display_clock
                sta a:$16D0                     ; game_clock
                sta a:$16E6                     ; clock_start_time
                stz a:$16E8                     ; elapsed_time
                stz a:$16D4                     ; display_frame_count
clock_redraw:   stz a:$16D8                     ; $A4:9243: clock_redraw_flag
                jsl draw_queue                  ; $A4:9246
                jsl $A49498                     ; $A4:924A: the gauge's display pass
                jsl $A49434                     ; $A4:924E: the gauge's full redraw
                rtl                             ; $A4:9252
.assert clock_start = $A49231, error
.assert clock_redraw = $A49243, error
.assert * = $A49253, error                      ; the gauge reset

; ---- Start time, per-frame step, clock drawing -----------------------------
.segment "RA4926F"
.org $A4926F
.a16
.i16
start_time:     lda a:$1E5A                     ; $A4:926F: match duration
                asl a
                tay
                lda a:$00A8                     ; $A4:9274: period counter
                bne later_period
                lda a:$E893,y                   ; period_start_times
                rts                             ; $A4:927C
later_period:   lda a:$E89B,y                   ; $A4:927D
                rts                             ; $A4:9280
.assert start_time = $A4926F, error
.assert later_period = $A4927D, error

clock_step:     lda a:$15B4                     ; $A4:9281: panel sequence
                bne step_rtl
                lda a:$00BA                     ; $A4:9286: play word
step_cmp:       cmp #$0005                      ; $A4:9289
                bcs step_rtl
                jsr .loword(game_tick)          ; $A4:928E
                lda a:$16D2                     ; $A4:9291
                beq redraw_check
                inc a:$16D4                     ; $A4:9296
                lda a:$16D4
                cmp #$003C
                bcc redraw_check
                inc a:$16D8                     ; $A4:92A1: a second has passed
                stz a:$16D4
                sed
                lda a:$16D2
                jsr .loword(count_down)         ; $A4:92AB
                sta a:$16D2                     ; $A4:92AE
                jsr .loword(count_up)           ; $A4:92B1
                lda a:$16E8                     ; $A4:92B4
                cmp #$0200
                bne second_done
                inc a:$17B6                     ; $A4:92BC
second_done:    cld                             ; $A4:92BF
                rtl                             ; $A4:92C0
redraw_check:   lda a:$11E0                     ; $A4:92C1: sprite uploads
                cmp #$0003
                bcs step_rtl
                lda a:$16D8                     ; $A4:92C9
                bne draw_queue
step_rtl:       rtl                             ; $A4:92CE
.assert clock_step = $A49281, error
.assert step_cmp + 2 = $A4928B, error           ; where CMP #$05 ends at 8 bits
.assert step_rtl = $A492CE, error

; Draws display_clock through the VRAM transfer queue: two entries of four
; tile words, for VRAM $583B and $585B.
draw_queue:     stz a:$16D8                     ; $A4:92CF
                inc a:$16F8                     ; gauge_pending
attribute:      lda #$2000                      ; $A4:92D5
                ldy a:$16D2
                bne attribute_set
                ora #$0400                      ; $A4:92DD: 0:00 in palette 1
attribute_set:  sta z:$18                       ; $A4:92E0
                ldy #$583B                      ; $A4:92E2
                jsl $808DE8                     ; $A4:92E5
                stz z:$1A                       ; $A4:92E9
upper_sep:      lda #$00BF                      ; $A4:92EB
                sta z:$1C
                jsl queue_row                   ; $A4:92F0
                ldy #$585B                      ; $A4:92F4
                jsl $808DE8                     ; $A4:92F7
                lda #$000A                      ; $A4:92FB
                sta z:$1A
                lda #$80BF
                sta z:$1C                       ; $A4:9303
.assert draw_queue = $A492CF, error
.assert attribute = $A492D5, error
.assert attribute_set = $A492E0, error
.assert upper_sep + 2 = $A492ED, error

; Writes the four tile words of one row at the queue's data pointer and
; closes the entry.
queue_row:      ldx z:$4A                       ; $A4:9305
                lda a:$16D2                     ; minutes digit
                xba
                and #$000F
                jsr .loword(cell_digit)         ; $A4:930E
                lda z:$1C                       ; $A4:9311: separator
                jsr .loword(cell_word)          ; $A4:9313
                lda a:$16D2                     ; $A4:9316: tens of seconds
row_tens:       and #$00F0                      ; $A4:9319
                lsr a
                lsr a
                lsr a
                lsr a
                jsr .loword(cell_digit)         ; $A4:9320
                lda a:$16D2                     ; $A4:9323: units of seconds
                and #$000F
                jsr .loword(cell_digit)         ; $A4:9329
                stx z:$4A                       ; $A4:932C
                jsl $808E22                     ; $A4:932E
                rtl                             ; $A4:9332
.assert queue_row = $A49305, error
.assert row_tens + 2 = $A4931B, error

; One cell: the digit's tile word (upper or lower half by $1A), or the
; word in A, with the attribute, at $7E:X.
cell_digit:     clc                             ; $A4:9333
                adc z:$1A
                asl a
                tay
                lda a:$E5A0,y                   ; clock_digit_tiles
cell_word:      ora z:$18                       ; $A4:933B
                sta f:$7E0000,x
                inx
                inx
                rts                             ; $A4:9343
.assert cell_digit = $A49333, error
.assert cell_word = $A4933B, error

; Draws display_clock into the status tilemap copy at $7F:F280.
draw_image:     lda #$2000                      ; $A4:9344
                ldy a:$16D2
                bne image_attribute
                ora #$0400
image_attribute: sta z:$18                      ; $A4:934F
image_ldx:      ldx #$0076                      ; $A4:9351
                stz z:$1A                       ; $A4:9354
                lda #$00BF
                sta z:$1C
                jsl image_row                   ; $A4:935B
                ldx #$00B6                      ; $A4:935F
                lda #$000A
                sta z:$1A
                lda #$80BF
                sta z:$1C                       ; $A4:936A
.assert draw_image = $A49344, error
.assert image_ldx + 2 = $A49353, error          ; where LDX #$76 ends at 8 bits

; One row of the image: the cells of the queue row at $7F:F280 + X.
image_row:      lda a:$16D2                     ; $A4:936C
                xba
                and #$000F
                jsr .loword(image_digit)        ; $A4:9373
                lda z:$1C                       ; $A4:9376
                jsr .loword(image_word)         ; $A4:9378
                lda a:$16D2                     ; $A4:937B
image_tens:     and #$00F0                      ; $A4:937E
                lsr a
                lsr a
                lsr a
                lsr a
                jsr .loword(image_digit)        ; $A4:9385
                lda a:$16D2                     ; $A4:9388
                and #$000F
                jsr .loword(image_digit)        ; $A4:938E
                rtl                             ; $A4:9391
.assert image_row = $A4936C, error
.assert image_tens + 2 = $A49380, error

image_digit:    clc                             ; $A4:9392
                adc z:$1A
                asl a
                tay
                lda a:$E5A0,y
image_word:     ora z:$18                       ; $A4:939A
                sta f:$7FF280,x
                inx
                inx
                rts                             ; $A4:93A2
.assert image_digit = $A49392, error
.assert image_word = $A4939A, error
.assert * = $A493A3, error                      ; the period indicator

; ---- BCD helpers and the game-clock tick ------------------------------------
.segment "RA493CC"
.org $A493CC
.a16
.i16
; A := A minus one second (decimal flag set by the caller); X := the old word.
count_down:     tax                             ; $A4:93CC
                and #$00FF
                sec
                sbc #$0001                      ; seconds byte minus 1
                bcc down_minute
                txa                             ; $A4:93D6
                sec
                sbc #$0001
                rts                             ; $A4:93DB
down_minute:    txa                             ; $A4:93DC: :00 -> one minute less, :59
                sec
                sbc #$0041
                rts                             ; $A4:93E1
.assert count_down = $A493CC, error
.assert down_minute = $A493DC, error

; elapsed_time := elapsed_time plus one second (decimal flag set).
count_up:       lda a:$16E8                     ; $A4:93E2
                tax
                clc
                adc #$0001
                and #$00FF
                cmp #$0060
                bcs up_minute
                txa                             ; $A4:93F2: the carry is clear
                adc #$0001
                bra up_store
up_minute:      txa                             ; $A4:93F8: :59 -> next minute, :00
                clc
                adc #$0041
up_store:       sta a:$16E8                     ; $A4:93FD
                rts                             ; $A4:9400
.assert count_up = $A493E2, error
.assert up_minute = $A493F8, error
.assert up_store = $A493FD, error

; Counts the game clock down while play runs.
game_tick:      lda a:$11FA                     ; $A4:9401
                and #$0080
                ora a:$00C0
                ora a:$00B8
                ora a:$00B6
                ora a:$00BA
                bne tick_rts
                inc a:$16D6                     ; $A4:9415
                lda a:$16D6
                cmp #$003C
                bcc tick_rts
                lda a:$16D0                     ; $A4:9420
                beq tick_rts
                sed                             ; $A4:9425
                lda a:$16D0
                jsr .loword(count_down)         ; $A4:9429
                sta a:$16D0                     ; $A4:942C
                cld
                stz a:$16D6
tick_rts:       rts                             ; $A4:9433
.assert game_tick = $A49401, error
.assert tick_rts = $A49433, error
.assert * = $A49434, error                      ; the gauge's full redraw

; ---- Other widths -------------------------------------------------------------
; The per-frame step with 8-bit registers: byte tests, CMP #$05, and the
; interpreter goes on at the high byte of CMP #$0005.
.segment "RA49281_M1X1"
.org $A49281
.a8
.i8
                lda a:$15B4
                bne step_rtl
                lda a:$00BA
                cmp #$05
step_m1_end:                                    ; $A4:928B
.assert step_m1_end = $A4928B, error

; The queue drawing with an 8-bit accumulator: the stores agree, the
; attribute's LDA #$2000 does not.
.segment "RA492CF_M1X1"
.org $A492CF
.a8
.i8
                stz a:$16D8
                inc a:$16F8
draw_m1_end:                                    ; $A4:92D5
.assert draw_m1_end = $A492D5, error

; The queue drawing with 8-bit index registers: LDY loads the low byte of
; display_clock, and LDY #$583B / #$585B read as LDY #$3B / #$5B and CLI.
.segment "RA492CF_M0X1"
.org $A492CF
.a16
.i8
                stz a:$16D8
                inc a:$16F8
                lda #$2000
                ldy a:$16D2
                bne draw_x8_set
                ora #$0400
draw_x8_set:    sta z:$18
                ldy #$3B                        ; $A4:92E2
draw_x8_cli1:   cli                             ; $A4:92E4
                jsl $808DE8
                stz z:$1A
                lda #$00BF
                sta z:$1C
                jsl queue_row
                ldy #$5B                        ; $A4:92F4
draw_x8_cli2:   cli                             ; $A4:92F6
                jsl $808DE8
                lda #$000A
                sta z:$1A
                lda #$80BF
                sta z:$1C
.assert draw_x8_cli1 = $A492E4, error
.assert draw_x8_cli2 = $A492F6, error
.assert * = $A49305, error

; The queue row with an 8-bit accumulator: the high bytes of AND #$000F and
; AND #$00F0 read as BRK; the interpreter goes on at the second.
.segment "RA49305_M1X1"
.org $A49305
.a8
.i8
                ldx z:$4A
                lda a:$16D2
                xba
                and #$0F
                brk                             ; $A4:930D
                jsr .loword(cell_digit)
                lda z:$1C
                jsr .loword(cell_word)
                lda a:$16D2
                and #$F0
row_m1_end:                                     ; $A4:931B
.assert row_m1_end = $A4931B, error

.segment "RA4936C_M1X1"
.org $A4936C
.a8
.i8
                lda a:$16D2
                xba
                and #$0F
                brk                             ; $A4:9373
                jsr .loword(image_digit)
                lda z:$1C
                jsr .loword(image_word)
                lda a:$16D2
                and #$F0
image_m1_end:                                   ; $A4:9380
.assert image_m1_end = $A49380, error
