; The scenery maps: a TileMapBlock of bank $81 drawn at a VRAM address of
; the maps at $4000/$5000 (one queued transfer and one work-RAM copy per row,
; or one column), the VRAM-to-copy address conversion, and the clearing of
; map rows (a queued fill and zero words in the copy). The copy at
; $7F:D000-$7F:EFFF reads bank $87 where the transfer reads bank $81.
.include "reading.inc"

; ---- One block: X = the block in bank $81, Y = its top-left VRAM address ----
.segment "R8A988F"
.org $8A988F
.a16
.i16
block_draw:     lda #$0081                      ; $8A:988F: source bank $81, no extra VMAIN bits
                sta z:$00
                lda f:$810000,x                 ; the header word
                bit #$0080
                bne block_short
                inx                             ; long header: bytes per row, rows
                pha
                and #$007F
                sta z:$0A
                pla
                xba
                and #$00FF
                sta z:$0C
                bra block_rows
block_short:    pha                             ; $8A:98AD: words per row, rows in one byte
                and #$000F
                asl a
                sta z:$0A
                pla
                pha
                lsr a
                lsr a
                lsr a
                lsr a
                and #$0007
                sta z:$0C
                pla
                and #$007F
                cmp #$0021
                bne block_rows
                asl z:$0C                       ; $A1: one column of two words
                lsr z:$0A
                inx
block_column:   phx                             ; $8A:98CD
                phy
                txa
                ldx z:$0C
column_jsr:     jsr .loword(map_column)         ; $8A:98D2
                ply
                pla
                clc
                adc z:$0C
                tax
                iny
                dec z:$0A
                bne block_column
column_rtl:     rtl                             ; $8A:98E0
block_rows:     inx                             ; $8A:98E1
block_row:      phx                             ; $8A:98E2
                phy
                txa
                ldx z:$0A
row_jsr:        jsr .loword(map_row)            ; $8A:98E7
                pla
                clc
                adc #$0020
                tay
                pla
                clc
                adc z:$0A
                tax
                dec z:$0C
                bne block_row
rows_rtl:       rtl                             ; $8A:98F9
.assert block_draw = $8A988F, error
.assert block_draw + 2 = $8A9891, error         ; where LDA #$81 ends at 8 bits
.assert block_short = $8A98AD, error
.assert block_column = $8A98CD, error
.assert column_jsr = $8A98D2, error
.assert column_rtl = $8A98E0, error
.assert block_rows = $8A98E1, error
.assert block_row = $8A98E2, error
.assert row_jsr = $8A98E7, error
.assert rows_rtl = $8A98F9, error
.assert * <= $8A9903, error

.segment "R8A988F_M1X1"
.org $8A988F
.a8
.i8
                lda #$81
block_m1_end:   brk                             ; $8A:9891: the interpreter goes on
.assert block_m1_end = $8A9891, error

; ---- One row, one column and the address conversion, back to back ----
.segment "R8A9903"
.org $8A9903
.a16
.i16
map_row:        phb                             ; $8A:9903: A = source, X = bytes, Y = VRAM address
                phx
                pha
                phy
row_queue:      jsl $808E37                     ; $8A:9907: one transfer, VMAIN $80
                ply
row_convert:    jsr .loword(map_copy_address)   ; $8A:990C
                plx                             ; the source
                pla                             ; the byte count
                dec a
row_move:       mvn #$87, #$7F                  ; $8A:9912: bank $87 into the copy
                plb
row_rts:        rts                             ; $8A:9916
.assert map_row = $8A9903, error
.assert row_queue = $8A9907, error
.assert row_convert = $8A990C, error
.assert row_move = $8A9912, error
.assert row_rts = $8A9916, error
map_copy_address:
                ldx #$0FFF                      ; $8A:9917: the map at $4000
                lda #$D000
                cpy #$5000
                bcc copy_set
                ldx #$07FF                      ; the map at $5000
                lda #$E000
copy_set:       stx z:$02                       ; $8A:9928
                sta z:$04
                tya
                and z:$02
                asl a
                adc z:$04
                tay
copy_rts:       rts                             ; $8A:9933
.assert map_copy_address = $8A9917, error
.assert copy_set = $8A9928, error
.assert copy_rts = $8A9933, error
map_column:     phb                             ; $8A:9934
                stx z:$06
                pha
                phy
column_queue:   jsl $808E46                     ; $8A:9939: one transfer, VMAIN $81
                ply
column_convert: jsr .loword(map_copy_address)   ; $8A:993E
                plx
                pea $7F7F
                plb
                plb
column_word:    lda f:$870000,x                 ; $8A:9947
                sta a:$0000,y
                inx
                inx
                tya
                clc
                adc #$0040                      ; the next row of the copy
                tay
                dec z:$06
                dec z:$06
                bne column_word
                plb
column_rts:     rts                             ; $8A:995D
.assert map_column = $8A9934, error
.assert column_queue = $8A9939, error
.assert column_convert = $8A993E, error
.assert column_word = $8A9947, error
.assert column_rts = $8A995D, error
.assert * <= $8A9AB3, error

; ---- A queued fill of VRAM with $0000: A = bytes, Y = VRAM address ----
.segment "R8A9AB3"
.org $8A9AB3
.a16
.i16
fill_queue:     ldx #$0000                      ; $8A:9AB3
                pha
                phx
fill_open:      jsl $808DB9                     ; $8A:9AB8
                pla
fill_word:      jsl $808E17                     ; $8A:9ABD: the fill word
                pla
fill_count:     jsl $808E30                     ; $8A:9AC2: the byte count
fill_rtl:       rtl                             ; $8A:9AC6
.assert fill_queue = $8A9AB3, error
.assert fill_queue + 2 = $8A9AB5, error         ; where LDX #$00 ends at 8 bits
.assert fill_open = $8A9AB8, error
.assert fill_word = $8A9ABD, error
.assert fill_count = $8A9AC2, error
.assert fill_rtl = $8A9AC6, error
.assert * <= $8A9ADE, error

.segment "R8A9AB3_M1X1"
.org $8A9AB3
.a8
.i8
                ldx #$00
fill_m1_end:    brk                             ; $8A:9AB5
.assert fill_m1_end = $8A9AB5, error

; ---- Rows cleared: A = words per row x 256 + rows, Y = the first row ----
.segment "R8A9AEE"
.org $8A9AEE
.a16
.i16
rows_clear:     pha                             ; $8A:9AEE
                and #$00FF
                sta z:$08                       ; rows
                pla
                xba
                and #$00FF
                asl a
                sta z:$0A                       ; bytes per row
clear_next:     lda z:$0A                       ; $8A:9AFC
                phy
clear_jsr:      jsr .loword(row_clear)          ; $8A:9AFF
                pla
                clc
                adc #$0020
                tay
                dec z:$08
                bne clear_next
clear_rtl:      rtl                             ; $8A:9B0C
.assert rows_clear = $8A9AEE, error
.assert rows_clear + 3 = $8A9AF1, error         ; where AND #$FF ends at 8 bits
.assert clear_next = $8A9AFC, error
.assert clear_jsr = $8A9AFF, error
.assert clear_rtl = $8A9B0C, error
.assert * = $8A9B0D, error
row_clear:      pha                             ; $8A:9B0D: A = bytes, Y = VRAM address
                phy
row_fill:       jsl $8A9AB3                     ; $8A:9B0F
                ply
row_clear_conv: jsr .loword(map_copy_address)   ; $8A:9B14
                tyx
                pla
                lsr a
                tay                             ; words
                lda #$0000
row_zero:       sta f:$7F0000,x                 ; $8A:9B1E
                inx
                inx
                dey
                bne row_zero
row_clear_rts:  rts                             ; $8A:9B27
.assert row_clear = $8A9B0D, error
.assert row_fill = $8A9B0F, error
.assert row_clear_conv = $8A9B14, error
.assert row_zero = $8A9B1E, error
.assert row_clear_rts = $8A9B27, error
.assert * <= $8A9CC2, error

.segment "R8A9AEE_M1X1"
.org $8A9AEE
.a8
.i8
                pha
                and #$FF
rows_m1_end:    brk                             ; $8A:9AF1
.assert rows_m1_end = $8A9AF1, error
