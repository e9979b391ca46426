; The name rows of the team panels: both rows of a name to VRAM ($80:CB8E),
; the name's place in its squad block ($80:CBA7), the rows of the panel
; player's name ($80:CBB6), one row as a queue entry ($80:CBDA), one
; character's two tile words ($80:CC1C) and a run of characters ($80:CC38).
.include "reading.inc"

.segment "R80CB8E"
.org $80CB8E
.a16
.i16
both_rows:      phy                             ; $80:CB8E: the upper row's VRAM address
both_first:     jsl $80CBDA                     ; $80:CB8F
                clc                             ; $80:CB93
                lda z:$1A
both_adc:       adc #$0010                      ; $80:CB96
                sta z:$1A
                pla
                clc
                adc #$0020                      ; the next map row
                tay
both_second:    jsl $80CBDA                     ; $80:CBA1
                sec                             ; $80:CBA5
                rtl
name_offset:    pea $8700                       ; $80:CBA7: DB := $00, then $87
                plb
                plb
                lda a:$16E4
                asl a
                asl a
                clc
                adc z:$16
                tax
                rts
name_build:     phb                             ; $80:CBB6
name_call:      jsr .loword(name_offset)        ; $80:CBB7
name_side:      lda #$0090                      ; $80:CBBA
                ldy a:$16E0
                beq name_store
                lda #$0098
name_store:     sta z:$10                       ; $80:CBC5
                ldy #$1CC0
                sty z:$1A
                lda #$0008
                sta z:$08
                stz z:$16
                stz z:$0A
name_convert:   jsr .loword(chars_to_tiles)     ; $80:CBD5
                plb                             ; $80:CBD8
                rts
row_queue:      jsl $808DE8                     ; $80:CBDA: open an entry at VRAM Y
                ldy z:$1A                       ; $80:CBDE
                lda a:$0000,y
                jsl $808E17
                lda a:$0002,y
                jsl $808E17
                lda a:$0004,y
                jsl $808E17
                lda a:$0006,y
                jsl $808E17
                lda a:$0008,y
                jsl $808E17
                lda a:$000A,y
                jsl $808E17
                lda a:$000C,y
                jsl $808E17
                lda a:$000E,y
row_last:       jsl $808E17                     ; $80:CC14
row_close:      jml $808E22                     ; $80:CC18: its RTL returns to our caller
char_tiles:     phx                             ; $80:CC1C
                and #$00FF
                asl a
                tax
                lda a:$8000,x                   ; the upper half's tile number
                and #$00FF
                ora #$2000
                sta z:$18
                lda a:$8001,x                   ; the lower half's
                and #$00FF
                ora #$2000
                plx
                rts                             ; $80:CC37
chars_to_tiles: lda f:$7E0000,x                 ; $80:CC38: this character and the next
                sta z:$1E
                and #$00FF
chars_call:     jsr .loword(char_tiles)         ; $80:CC41
                sta a:$0010,y                   ; $80:CC44: the lower row
                lda z:$18
                sta a:$0000,y                   ; the upper row
                iny
                iny
                inx
                dec z:$08
                bne chars_to_tiles
                lda a:$15B4                     ; $80:CC53
                rts
.assert both_rows = $80CB8E, error
.assert both_first = $80CB8F, error
.assert both_adc + 2 = $80CB98, error           ; where ADC #$10 ends with 8-bit A
.assert both_second = $80CBA1, error
.assert name_offset = $80CBA7, error
.assert name_build = $80CBB6, error
.assert name_side + 2 = $80CBBC, error          ; where LDA #$90 ends with 8-bit A
.assert name_store = $80CBC5, error
.assert name_convert = $80CBD5, error
.assert row_queue = $80CBDA, error
.assert row_last = $80CC14, error
.assert row_close = $80CC18, error
.assert char_tiles = $80CC1C, error
.assert chars_to_tiles = $80CC38, error
.assert chars_call = $80CC41, error
.assert * <= $80CC59, error                     ; the marker tiles follow

; With 8-bit registers: PHY pushes one byte, ADC #$10 ends at the $00 of
; $80:CB98.
.segment "R80CB8E_M1X1"
.org $80CB8E
.a8
.i8
                phy
                jsl $80CBDA
                clc
                lda z:$1A
                adc #$10
both8_end:      brk                             ; $80:CB98
.assert both8_end = $80CB98, error

; With 8-bit A, LDA #$90 ends at the $00 of $80:CBBC.
.segment "R80CBB6_M1X1"
.org $80CBB6
.a8
.i8
                phb
                jsr $CBA7
                lda #$90
name8_end:      brk                             ; $80:CBBC
.assert name8_end = $80CBBC, error
