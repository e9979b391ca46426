; The scrolling backdrop: the load step $83:E564 with the first 36 map
; columns, the pan $83:E5A0, the column upload $83:E5E3 and its builders
; $83:E60E/$83:E617, the colour flash $83:E664 and its colour set
; $83:E694.
.include "reading.inc"

scroll_clear = $83E07E

; ---- $83:E564-$83:E6BB ----
.segment "R83E564"
.org $83E564
.a16
.i16
; Step 8: the backdrop's graphics, palette script $880D in slot 3, four
; layers on the main screen, scroll 0, colour 5 white, columns 0-35 sent.
backdrop_load:  jsl $808305                     ; $83:E564
                jsl $809F33
                ldx #$9BAA
                jsl $80B527
                ldy #$880D
                jsl $80A33B
                lda #$0017
                sta a:$1EBE
                jsr .loword(scroll_clear)
                lda #$7FFF
                sta f:$7E2C0A
                stz z:$10
load_columns:   jsr .loword(column_upload)
                jsl $808D5E
                inc z:$10
                lda z:$10
                cmp #$0024
                bne load_columns
                inc a:$19A0
                rtl
.assert backdrop_load = $83E564, error
.assert * = $83E5A0, error

; Step 9: BG3 pans right by 2 a frame, a new column every 8 pixels; at
; $0400 the flash is set up.
backdrop_pan:   inc a:$13E0
                inc a:$13E0
                lda a:$13E0
                cmp #$0400
                bcc pan_column
                stz a:$13E0
                lda #$0100
                sta a:$13F0
                lda #$0014
                sta a:$1EBE
                jsl $80A310
                lda #$003C
                sta a:$19A4
                stz a:$19A2
                inc a:$19A0
                rtl
pan_column:     and #$0007
                bne pan_rtl
                lda a:$13E0
                lsr a
                lsr a
                lsr a
                clc
                adc #$0023
                sta z:$10
                jsr .loword(column_upload)
pan_rtl:        rtl
.assert backdrop_pan = $83E5A0, error
.assert * = $83E5E3, error

; Column $10 built and queued to its place in BG3's map ($5000 or $5400).
column_upload:  jsr .loword(column_full)
                lda #$007F
                sta z:$00
                ldx #$5000
                lda z:$10
                and #$0020
                beq column_left
                ldx #$5400
column_left:    stx z:$12
                lda z:$10
                and #$001F
                clc
                adc z:$12
                tay
                lda #$3080
                ldx #$0040
                jsl $808E46
                rts
.assert column_upload = $83E5E3, error
.assert * = $83E60E, error

; All eight metatile rows of column $10, map offset 0, buffer offset 0.
column_full:    lda #$0008
                ldx #$0000
                ldy #$0000
; A metatile rows of column $10 from map offset X into the column buffer
; at Y.
column_build:   sta z:$00
                stx z:$02
                phb
                pea $7F00
                plb
                plb
                lda z:$10
                asl a
                and #$FFF8
                sta z:$08
build_row:      lda z:$08
                clc
                adc z:$02
                tax
                lda a:$E000,x
                and #$00FF
                asl a
                asl a
                asl a
                asl a
                sta z:$04
                lda z:$10
                and #$0003
                clc
                adc z:$04
                asl a
                tax
                lda #$0004
                sta z:$04
build_word:     lda a:$C000,x
                sta a:$3080,y
                iny
                iny
                txa
                clc
                adc #$0008
                tax
                dec z:$04
                bne build_word
                inc z:$08
                dec z:$00
                bne build_row
                plb
                rts
.assert column_full = $83E60E, error
.assert column_build = $83E617, error
.assert * = $83E664, error

; Step 10: 60 frames; every fourth frame the next of three colour sets.
flash:          lda a:$19A4
                and #$0003
                bne flash_count
                ldx a:$19A2
                lda a:$B299,x
                tax
                jsr .loword(colour_set)
                lda a:$19A2
                clc
                adc #$0002
                cmp #$0006
                bcc flash_index
                lda #$0000
flash_index:    sta a:$19A2
flash_count:    dec a:$19A4
                bne flash_rtl
                inc a:$19A0
                stz a:$2C00                     ; through the data bank, not the buffer
flash_rtl:      rtl
.assert flash = $83E664, error
.assert * = $83E694, error

; The colour set at $89:X into colours 0, 5, 6 and 7 of the working buffer,
; sent at the next vertical blank.
colour_set:     phb
                pea $7E00
                plb
                plb
                lda f:$890000,x
                sta a:$2C00
                lda f:$890002,x
                sta a:$2C0A
                lda f:$890004,x
                sta a:$2C0C
                lda f:$890006,x
                sta a:$2C0E
                plb
                jsl $80A310
                rts
.assert colour_set = $83E694, error
.assert * = $83E6BC, error
