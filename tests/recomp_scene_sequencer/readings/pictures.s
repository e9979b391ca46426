; The picture steps: the first picture with the tile-map frame $83:E44A,
; the middle-column filler $83:E474, the picture cycle $83:E4A3 (its body
; $83:E4A9 is entered with other counts too) and the picture loader
; $83:E4EA.
.include "reading.inc"

scroll_clear = $83E07E
record_b2a9 = $83E092

; ---- $83:E44A-$83:E563 ----
.segment "R83E44A"
.org $83E44A
.a16
.i16
; Step 6: screen cleared, picture 0 with 16 frames, the middle columns,
; the screen record $81:B2A9.
pictures_open:  jsl $808305                     ; $83:E44A
                jsl $809F33                     ; $83:E44E
                jsr .loword(scroll_clear)       ; $83:E452
                lda #$0017                      ; $83:E455
                sta a:$1EBE
                stz a:$19A2
                stz a:$19A6
                lda #$0010
                sta a:$19A4
                inc a:$19A0
                jsr .loword(picture_load)       ; $83:E46A
                jsr .loword(middle_fill)        ; $83:E46D
                jsr .loword(record_b2a9)        ; $83:E470
                rtl                             ; $83:E473
.assert pictures_open = $83E44A, error
.assert * = $83E474, error

; The tile-map columns 8-23 of rows 0-27 at VRAM word 0 filled with $206B.
middle_fill:    ldx #$0000                      ; $83:E474
fill_words:     lda #$206B                      ; $83:E477
                sta f:$7F3000,x
                inx
                inx
                cpx #$0040
                bne fill_words
                lda #$007F                      ; $83:E485
                sta z:$00
                ldx #$0010
                ldy #$0008
fill_columns:   phx                             ; $83:E490
                lda #$3000
                ldx #$0038
                phy
                jsl $808E46                     ; $83:E498
                ply                             ; $83:E49C
                iny
                plx
                dex
                bne fill_columns
                rts                             ; $83:E4A2
.assert middle_fill = $83E474, error
.assert fill_words = $83E477, error
.assert fill_columns = $83E490, error
.assert * = $83E4A3, error

; ---- $83:E4A3-$83:E4A8: the cycle's own counts ----
.segment "R83E4A3"
.org $83E4A3
.a16
.i16

; Step 7: pictures up to 5, 16 frames each, two blank frames between them,
; through the picture cycle at $83:E4A9 (read with the later steps).
pictures_run:   lda #$0005                      ; $83:E4A3
                ldx #$0010
.assert pictures_run = $83E4A3, error
.assert * = $83E4A9, error

; ---- $83:E4EA-$83:E563 ----
.segment "R83E4EA"
.org $83E4EA
.a16
.i16
; Picture $19A2: its four colours to colours 4-7 of the working buffer,
; its 4 x 4-tile blocks from the store in bank $7F to the tile map, all
; sent at once.
picture_load:   lda a:$19A2                     ; $83:E4EA
                asl a
                asl a
                tay
                ldx a:$B17D,y
                phy
                phb
                pea $7E00
                plb
                plb
                lda f:$890000,x                 ; $83:E4FA
                sta a:$2C08
                lda f:$890002,x
                sta a:$2C0A
                lda f:$890004,x
                sta a:$2C0C
                lda f:$890006,x
                sta a:$2C0E
                plb                             ; $83:E516
                jsl $80A310                     ; $83:E517
                ply                             ; $83:E51B
                lda #$007F
                sta z:$00
                ldx a:$B17B,y
load_block:     lda f:$820000,x                 ; $83:E524
                beq load_done
                tay
                lda #$0004
                sta z:$08
                lda f:$820002,x
                asl a
                asl a
                asl a
                asl a
                asl a
                clc
                adc #$C000
                phx
load_row:       pha                             ; $83:E53E
                phy
                ldx #$0008
                jsl $808E37                     ; $83:E543
                pla                             ; $83:E547
                clc
                adc #$0020
                tay
                pla
                clc
                adc #$0008
                dec z:$08
                bne load_row
                plx                             ; $83:E556
                inx
                inx
                inx
                inx
                bra load_block
load_done:      jsl $808D5E                     ; $83:E55D
                stz z:$3E                       ; $83:E561
                rts                             ; $83:E563
.assert picture_load = $83E4EA, error
.assert load_block = $83E524, error
.assert load_row = $83E53E, error
.assert load_done = $83E55D, error
.assert * = $83E564, error
