; The line-up scene of the presentation mode: its three set-up steps
; $8A:D672, $8A:D6D6 and $8A:D6E6, the run-in step $8A:D6F7, the animation
; timer pass $8A:DE7F and the metatile column drawing $8A:E070/$8A:E081.
.include "reading.inc"

; $8A:D672: wait out $19B4; then screen off, the BG3 tilemap words
; $5000-$57FF zeroed, the interrupt back on at brightness 0, the first
; words of the records $1600 and $1700 cleared and team 1's pages placed;
; submode + 1. The same bytes read alike with 8-bit registers (no
; immediate before REP #$10).
.segment "R8AD672"
.org $8AD672
.a16
.i16
dark_wait:      dec a:$19B4                     ; $8A:D672
                bmi dark_work
dark_wait_end:  rtl                             ; $8A:D677
dark_work:      jsl $8082E0                     ; $8A:D678
dark_fill:      rep #$10                        ; $8A:D67C
                ldy #$07FF
                ldx #$5000
                jsl $809FEE                     ; $8A:D684
dark_on:        jsl $808217                     ; $8A:D688
dark_zero:      stz a:$1EA0                     ; $8A:D68C
                stz a:$1600
                stz a:$1700
dark_place:     jsr $D69C                       ; $8A:D695: the line-up placement
dark_next:      inc a:$0072                     ; $8A:D698
dark_end:       rtl                             ; $8A:D69B
.assert dark_wait = $8AD672, error
.assert dark_wait_end = $8AD677, error
.assert dark_work = $8AD678, error
.assert dark_fill = $8AD67C, error
.assert dark_on = $8AD688, error
.assert dark_zero = $8AD68C, error
.assert dark_place = $8AD695, error
.assert dark_next = $8AD698, error
.assert dark_end = $8AD69B, error
.assert * = $8AD69C, error                      ; the line-up placement

; $8A:D6D6: the upload limit 5, then the sprites of pages $0F00-$0B00 and
; $0500; submode + 1.
; $8A:D6E6: the sprites of pages $0A00-$0600, the brightness fade-in and
; $19B4 := 32; submode + 1.
; $8A:D6F7: the run-in of page $0600 with the four other runners stepped,
; until its x reaches $7E; then x := $7F, facing 0, its new animation and
; submode + 1.
.segment "R8AD6D6"
.org $8AD6D6
.a16
.i16
sprites_a:      stz a:$11E0                     ; $8A:D6D6
sprites_a_lim:  lda #$0005                      ; $8A:D6D9
                sta a:$11E2
sprites_a_call: jsr $DD75                       ; $8A:D6DF
sprites_a_next: inc a:$0072                     ; $8A:D6E2
sprites_a_end:  rtl                             ; $8A:D6E5
sprites_b:      jsr $DE13                       ; $8A:D6E6
sprites_b_fade: jsl $80A2A3                     ; $8A:D6E9
sprites_b_wait: lda #$0020                      ; $8A:D6ED
                sta a:$19B4
                inc a:$0072
sprites_b_end:  rtl                             ; $8A:D6F6
run_in:         stz a:$11E0                     ; $8A:D6F7
                jsr .loword(timer_pass)
run_in_step:    stz a:$11E0                     ; $8A:D6FD
run_in_page:    lda #$0600                      ; $8A:D700
                tcd
                jsl $84E894                     ; $8A:D704
run_in_move:    lda #$0000                      ; $8A:D708
                tcd
                ldx #$0600
                jsl $8BD919                     ; $8A:D70F
run_in_test:    lda z:$08,x                     ; $8A:D713
                cmp #$007E
                bpl run_in_there
run_in_extras:  jsl $98FB34                     ; $8A:D71A
run_in_rtl:     rtl                             ; $8A:D71E
run_in_there:   stz a:$11E0                     ; $8A:D71F
                lda #$0600
                tcd
                stz z:$2E
                lda #$007F
                sta z:$08
                lda #$E33B
                ldy #$E340
                jsl $84E89C                     ; $8A:D733
run_in_next:    lda #$0000                      ; $8A:D737
                tcd
                inc a:$0072
run_in_end:     rtl                             ; $8A:D73E
.assert sprites_a = $8AD6D6, error
.assert sprites_a_lim + 2 = $8AD6DB, error      ; where LDA #$05 ends at 8 bits
.assert sprites_a_call = $8AD6DF, error
.assert sprites_a_next = $8AD6E2, error
.assert sprites_a_end = $8AD6E5, error
.assert sprites_b = $8AD6E6, error
.assert sprites_b_fade = $8AD6E9, error
.assert sprites_b_wait = $8AD6ED, error
.assert sprites_b_wait + 2 = $8AD6EF, error     ; where LDA #$20 ends at 8 bits
.assert sprites_b_end = $8AD6F6, error
.assert run_in = $8AD6F7, error
.assert run_in_step = $8AD6FD, error
.assert run_in_page = $8AD700, error
.assert run_in_move = $8AD708, error
.assert run_in_test = $8AD713, error
.assert run_in_extras = $8AD71A, error
.assert run_in_rtl = $8AD71E, error
.assert run_in_there = $8AD71F, error
.assert run_in_next = $8AD737, error
.assert run_in_end = $8AD73E, error
.assert * = $8AD73F, error                      ; the scene change step

.segment "R8AD6D9_M1X1"
.org $8AD6D9
.a8
.i8
                lda #$05
sprites_a_m1:   brk                             ; $8A:D6DB: the interpreter goes on
.assert sprites_a_m1 = $8AD6DB, error

.segment "R8AD6ED_M1X1"
.org $8AD6ED
.a8
.i8
                lda #$20
sprites_b_m1:   brk                             ; $8A:D6EF: the interpreter goes on
.assert sprites_b_m1 = $8AD6EF, error

; The run-in step at 8 bits: LDA #$00, then the page's high byte $06 and
; TCD read as ASL $5B, the animation step, LDA #$00; the interpreter goes
; on at that immediate's high byte.
.segment "R8AD700_M1X1"
.org $8AD700
.a8
.i8
                lda #$00
                asl z:$5B
                jsl $84E894                     ; $8A:D704
                lda #$00
run_in_m1:      brk                             ; $8A:D70A: the interpreter goes on
.assert run_in_m1 = $8AD70A, error

; $8A:DE7F: the animation timer step on pages $0E00, $0C00, $0B00 and
; $0500, each as the direct page; ends with D = $0000.
.segment "R8ADE7F"
.org $8ADE7F
.a16
.i16
timer_pass:     lda #$0E00                      ; $8A:DE7F
                tcd
                jsl $84E8A0
timer_c00:      lda #$0C00                      ; $8A:DE87
                tcd
                jsl $84E8A0
timer_b00:      lda #$0B00                      ; $8A:DE8F
                tcd
                jsl $84E8A0
timer_500:      lda #$0500                      ; $8A:DE97
                tcd
                jsl $84E8A0
timer_end:      lda #$0000                      ; $8A:DE9F
                tcd
                rts                             ; $8A:DEA3
.assert timer_pass = $8ADE7F, error
.assert timer_c00 = $8ADE87, error
.assert timer_b00 = $8ADE8F, error
.assert timer_500 = $8ADE97, error
.assert timer_end = $8ADE9F, error
.assert * = $8ADEA4, error                      ; the object shift helpers

; The pass at 8 bits: LDA #$00, the page's high byte, TCD and JSL's
; opcode read as ASL $225B, its address bytes as LDY #$E8 and STY $A9;
; the interpreter goes on at the next immediate's low byte.
.segment "R8ADE7F_M1X1"
.org $8ADE7F
.a8
.i8
                lda #$00
                asl a:$225B
                ldy #$E8
                sty z:$A9
timer_m1:       brk                             ; $8A:DE88: the interpreter goes on
.assert timer_m1 = $8ADE88, error

; $8A:E070: one metatile column, then the destination back to the top
; row and one metatile column to the right.
; $8A:E081: one column of seven metatiles from the world map at the cursor
; $19AE into the BG1 tilemap at $19B2, four queue entries per metatile.
.segment "R8AE070"
.org $8AE070
.a16
.i16
column_next:    jsr .loword(column)             ; $8A:E070
column_right:   lda a:$19B2                     ; $8A:E073
column_and:     and #$001F                      ; $8A:E076
                clc
                adc #$0004
                sta a:$19B2
column_next_end: rtl                            ; $8A:E080
column:         lda #$0007                      ; $8A:E081
                sta z:$16
                sta z:$10
column_tile:    lda a:$19AE                     ; $8A:E088: the map index
                and #$FFC0
                sta z:$00
                lda a:$19AE
                and #$0038
                lsr a
                lsr a
                lsr a
                sta z:$02
                lda a:$19AE
                and #$0007
                asl a
                asl a
                asl a
                ora z:$00
                ora z:$02
                inc a:$19AE
                tax
                lda f:$7F0000,x                 ; the metatile number
                and #$00FF
                asl a
                asl a
                asl a
                asl a
                asl a
                clc
                adc #$8000
                sta a:$19B0
                lda #$0004
                sta z:$12
column_row:     lda #$007F                      ; $8A:E0C4: one row of the metatile
                sta z:$00
                lda a:$19B0
                ldx #$0008
                ldy a:$19B2
                jsl $808E37                     ; $8A:E0D2
column_row_ret: clc                             ; $8A:E0D6
                lda a:$19B0
                adc #$0008
                sta a:$19B0
                clc
                lda a:$19B2
                adc #$0020
                sta a:$19B2
                dec z:$12
                bne column_row
column_row_end: dec z:$10                       ; $8A:E0EE
                bne column_tile
column_end:     sec                             ; $8A:E0F2: the cursor on to the next column
                lda #$0008
                sbc z:$16
                clc
                adc a:$19AE
                sta a:$19AE
column_rts:     rts                             ; $8A:E0FF
.assert column_next = $8AE070, error
.assert column_right = $8AE073, error
.assert column_and + 2 = $8AE078, error         ; where AND #$1F ends at 8 bits
.assert column_next_end = $8AE080, error
.assert column = $8AE081, error
.assert column + 2 = $8AE083, error             ; where LDA #$07 ends at 8 bits
.assert column_tile = $8AE088, error
.assert column_row = $8AE0C4, error
.assert column_row_ret = $8AE0D6, error
.assert column_row_end = $8AE0EE, error
.assert column_end = $8AE0F2, error
.assert column_rts = $8AE0FF, error
.assert * = $8AE100, error                      ; the pan's palette cycling

.segment "R8AE076_M1X1"
.org $8AE076
.a8
.i8
                and #$1F
column_next_m1: brk                             ; $8A:E078: the interpreter goes on
.assert column_next_m1 = $8AE078, error

.segment "R8AE081_M1X1"
.org $8AE081
.a8
.i8
                lda #$07
column_m1:      brk                             ; $8A:E083: the interpreter goes on
.assert column_m1 = $8AE083, error
