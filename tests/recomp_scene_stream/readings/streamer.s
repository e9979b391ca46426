; The scene streamer: the row streamer, the column streamer and their two
; helpers (the world-map byte and the tile-map address of the strip's first
; metatile). 16-bit registers, the data bank $7F, the direct page 0 (the
; queue pointers $48/$4A); both streamers end with a long jump to the queue's
; close routine, whose RTL returns to their caller.
;
; The 8-bit hand-overs fix the openings: the row streamer's AND #$00FF after
; both strip coordinates ends at $0B:85F9 at 8 bits, the column streamer's
; after the y coordinate alone at $0B:86F5.
.include "reading.inc"

; One metatile's four tile words of the current row or column into the
; queue data at $7E:X: the world-map byte at [$FF8E] picks the metatile;
; [$FF8C] is added `times` times (rows once: the tile row x 8; columns twice:
; the tile column x 2), and `step` is the distance between two of the four
; words.
.macro metatile_words times, step
                ldy a:$FF8E
                lda a:$0000,y                   ; the world-map byte
                and #$00FF
                asl a
                asl a
                asl a
                asl a
                asl a
                clc
                adc a:$FF84                     ; + the metatile set
                .repeat times
                clc
                adc a:$FF8C                     ; + the row or column offset
                .endrepeat
                tay
                lda a:$0000,y
                sta f:$7E0000,x
                inx
                inx
                lda a:$0000 + step,y
                sta f:$7E0000,x
                inx
                inx
                lda a:$0000 + 2 * step,y
                sta f:$7E0000,x
                inx
                inx
                lda a:$0000 + 3 * step,y
                sta f:$7E0000,x
                inx
                inx
.endmacro

; The last metatile written (the tile-map address less `back`): its base
; (AND $F000) kept in $FF94, its offset in the layer's four screens (AND
; $0FFF) compared with the bottom half.
.macro split_last back
                lda a:$FF88
                sec
                sbc #back
                pha
                and #$F000
                sta a:$FF94
                pla
                and #$0FFF
                cmp #$0800
.endmacro

.segment "R8B85E3"
.org $8B85E3
.a16
.i16
row_streamer:   lda a:$FF9A                     ; $0B:85E3
                clc
                adc a:$FF80
                sta a:$FF90                     ; the strip's y
                lda a:$FF98
                clc
                adc a:$FF82
                sta a:$FF92                     ; the strip's x
row_and:        and #$00FF
                sta a:$FF8A                     ; x within the screen
                jsr .loword(map_address)
                jsr .loword(tilemap_address)
                lda a:$FF90
                and #$0018                      ; the tile row x 8
                sta a:$FF8C
                lda #$000C
                sta a:$FF9C                     ; twelve metatiles
row_open:       lda a:$FF8C                     ; a queue entry at the tile row
                asl a
                asl a
                clc
                adc a:$FF88
                tay
                jsl $808DE8
row_data:       ldx z:$4A
row_metatile:   metatile_words 1, 2
                dec a:$FF9C
                bne row_next
                stx z:$4A
                jml $808E22                     ; close; its RTL is ours
row_next:       inc a:$FF8E
                lda a:$FF88
                clc
                adc #$0004
                sta a:$FF88
                lda a:$FF8A
                clc
                adc #$0020
                sta a:$FF8A
                cmp #$0100
                bcc row_metatile
                and #$00FF                      ; into the next screen
                sta a:$FF8A
                stx z:$4A
                jsl $808E22
                lda a:$FF8E
                clc
                adc #$0038                      ; column 0 of the next page
                sta a:$FF8E
                split_last $0004                ; the last metatile written
                bcs row_bottom
                clc
                adc #$03E4
                and #$07FF
                bra row_join
row_bottom:     clc
                adc #$03E4
                cmp #$1000
                bcc row_join
                eor #$1800
row_join:       ora a:$FF94
                sta a:$FF88
                jmp .loword(row_open)
.assert row_streamer = $8B85E3, error
.assert row_and + 2 = $8B85F9, error            ; where AND #$00FF ends at 8 bits
.assert * <= $8B86E9, error

.segment "R8B86E9"
.org $8B86E9
.a16
.i16
col_streamer:   lda a:$FF9A                     ; $0B:86E9
                clc
                adc a:$FF80
                sta a:$FF90                     ; the strip's y
col_and:        and #$00FF
                sta a:$FF8A                     ; y within the screen
                lda a:$FF98
                clc
                adc a:$FF82
                sta a:$FF92                     ; the strip's x
                jsr .loword(map_address)
                jsr .loword(tilemap_address)
                lda a:$FF92
                lsr a
                lsr a
                lsr a
                and #$0003                      ; the tile column
                sta a:$FF8C
                lda #$000C
                sta a:$FF9C
col_open:       lda a:$FF8C                     ; a queue entry at the tile column
                clc
                adc a:$FF88
                tay
                jsl $808DE3
col_data:       ldx z:$4A
col_metatile:   metatile_words 2, 8
                dec a:$FF9C
                bne col_next
                stx z:$4A
                jml $808E22
col_next:       lda a:$FF8E
                clc
                adc #$0008                      ; the metatile row below
                sta a:$FF8E
                lda a:$FF88
                clc
                adc #$0080
                sta a:$FF88
                lda a:$FF8A
                clc
                adc #$0020
                sta a:$FF8A
                cmp #$0100
                bcc col_metatile
                and #$00FF                      ; into the other half
                sta a:$FF8A
                stx z:$4A
                jsl $808E22
                lda a:$FF8E
                clc
                adc a:$FFCA                     ; row 0 of the page below
                sta a:$FF8E
                split_last $0080                ; the last metatile written
                bcs col_bottom
                clc
                adc #$0480
                bra col_join
col_bottom:     clc
                adc #$0480
                sec
                sbc #$1000
col_join:       ora a:$FF94
                sta a:$FF88
                jmp .loword(col_open)
.assert col_streamer = $8B86E9, error
.assert col_and + 2 = $8B86F5, error            ; where AND #$00FF ends at 8 bits
.assert * <= $8B87E7, error

.segment "R8B87E7"
.org $8B87E7
.a16
.i16
; The world-map byte of the strip's first metatile into $FF8E.
map_address:    lda a:$FF90                     ; $0B:87E7
                xba
                and #$00FF
                tay                             ; the page row
                lda a:$FFCC                     ; x the page-row stride
                phb
                pea $8100
                plb
                plb
                jsl $808AFC
                plb
                sta a:$FF8C
                lda a:$FF90
                and #$00E0
                lsr a
                lsr a                           ; the metatile row x 8
                clc
                adc a:$FF8C
                sta a:$FF94
                lda a:$FF92
                and #$FF00
                lsr a
                lsr a                           ; the page column x 64
                sta a:$FF8E
                lda a:$FF92
                and #$00FF
                lsr a
                lsr a
                lsr a
                lsr a
                lsr a                           ; the metatile column
                clc
                adc a:$FF8E
                adc a:$FF94
                adc a:$FF86
                sta a:$FF8E
                rts
.assert map_address = $8B87E7, error
.assert * <= $8B8838, error

.segment "R8B8838"
.org $8B8838
.a16
.i16
; The VRAM word address of the strip's first metatile into $FF88.
tilemap_address:
                lda a:$FF90                     ; $0B:8838
                and #$01FF
                lsr a
                lsr a
                lsr a
                lsr a
                lsr a                           ; the metatile row of the 512-pixel map
                asl a
                tax
                lda f:$81EDC1,x                 ; the metatile row's offset
                sta a:$FF94
                lda a:$FF92
                and #$01FF
                lsr a
                lsr a
                lsr a
                lsr a
                lsr a                           ; the metatile column
                asl a
                tax
                lda f:$81EDA1,x                 ; the metatile column's offset
                clc
                adc a:$FF94
                adc a:$FF88
                sta a:$FF88
                rts
.assert tilemap_address = $8B8838, error
.assert * = $8B8868, error

; The 8-bit openings: the strip's coordinates on the low bytes, then AND #$FF.
.segment "R8B85E3_M1X1"
.org $8B85E3
.a8
.i8
                lda a:$FF9A
                clc
                adc a:$FF80
                sta a:$FF90
                lda a:$FF98
                clc
                adc a:$FF82
                sta a:$FF92
                and #$FF
row8_end:       brk                             ; $0B:85F9
.assert row8_end = $8B85F9, error

.segment "R8B86E9_M1X1"
.org $8B86E9
.a8
.i8
                lda a:$FF9A
                clc
                adc a:$FF80
                sta a:$FF90
                and #$FF
col8_end:       brk                             ; $0B:86F5
.assert col8_end = $8B86F5, error
