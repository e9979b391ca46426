; Two-row glyph text: the single-line entry $85:8B13, the multi-line entries
; $85:8B3A/$85:8B3D and their copies $85:8BB4/$85:8BB7 with the multi-line
; ending and row upload of the tilemap buffer, the line set-up $85:8C2E and
; the glyph expansion $85:8C4B (GlyphFont at $87:BE6A).
.include "reading.inc"
.include "text.inc"

.segment "R858B13"
.org $858B13
.a16
.i16
glyph_line:     sta a:$0008                     ; $85:8B13: columns
                text_frame
                lda #$2000
                sta z:$06
glyph_pos:      position_setup                  ; $85:8B26
                jsr .loword(line_setup)
glyph_after:    plb                             ; $85:8B34
glyph_ldx:      ldx #$0080                      ; $85:8B35
                bra row_upload_a
glyph_gap0:     stz a:$0000                     ; $85:8B3A
glyph_lines:    pha                             ; $85:8B3D
glyph_and:      and #$00FF                      ; $85:8B3E
                sta a:$0008
                line_count
                text_frame
glyph_stride:   stride $0080                    ; JSL at $85:8B5E
                lda #$2000
                sta z:$06
glyph_pos2:     position_setup                  ; $85:8B6D
                pei ($0E)
glyph_loop:     jsr .loword(line_setup)         ; $85:8B7A
glyph_next:     txa                             ; $85:8B7D
                clc
                adc $03,s
                tax
                lda $01,s
                dec a
                sta $01,s
                bpl glyph_loop
rows_end_a:     rows_upload                     ; $85:8B89
row_upload_a:   row_upload                      ; $85:8B94
; The second copy, $7A bytes further on.
glyph_gap0_b:   stz a:$0000                     ; $85:8BB4
glyph_lines_b:  pha                             ; $85:8BB7
glyph_and_b:    and #$00FF
                sta a:$0008
                line_count
                text_frame
                stride $0080
                lda #$2000
                sta z:$06
                position_setup
                pei ($0E)
glyph_loop_b:   jsr .loword(line_setup)         ; $85:8BF4
                txa
                clc
                adc $03,s
                tax
                lda $01,s
                dec a
                sta $01,s
                bpl glyph_loop_b
rows_end_b:     rows_upload                     ; $85:8C03
row_upload_b:   row_upload                      ; $85:8C0E
; Line set-up: X = buffer offset, Y = text.
line_setup:     stx z:$1A                       ; $85:8C2E
                phx
                lda #$0001
                sta z:$10
                stz z:$14
                lda z:$08
                jsr .loword(glyph_expand)
line_setup_ret: plx                             ; $85:8C3D
                rts
; Code $00 while D+$10 is zero: counted, no column, one more blank at the end.
code_zero:      ldx z:$10                       ; $85:8C3F
                bne glyph_draw
code_zero_skip: inc z:$14                       ; $85:8C43
                plx
                dex
                dex
                jmp .loword(next_column)
; Glyph expansion.
glyph_expand:   dec a                           ; $85:8C4B
                sta z:$12
glyph_head:     lda a:$0000,y                   ; $85:8C4E
                and #$00FF
                cmp #$00FB
                bcc glyph
glyph_ge_fb:    bne glyph_control               ; $85:8C59
glyph_skip:     iny                             ; $85:8C5B: $FB n
                lda a:$0000,y
                and #$00FF
                pha
                lda z:$12
                sec
                sbc $01,s
                sta z:$12
                txa
                clc
                adc $01,s
                clc
                adc $01,s
                tax
                pla
                iny
                lda a:$0000,y
                and #$00FF
glyph_control:  cmp #$00FC                      ; $85:8C7A
                beq next_column
glyph_not_fc:   cmp #$00FD                      ; $85:8C7F
                bne glyph_symbol_test
glyph_attr:     lda a:$0000,y                   ; $85:8C84: $FD a
                and #$FF00
                sta z:$06
                iny
                iny
                lda a:$0000,y
                and #$00FF
glyph_symbol_test: cmp #$00FE                   ; $85:8C94
                bcc glyph
glyph_to_symbol: jmp .loword(symbol)            ; $85:8C99
glyph:          phx                             ; $85:8C9C
                and #$00FF
                beq code_zero
glyph_draw:     asl a                           ; $85:8CA2
                tax
                lda #$0001
                sta z:$10
glyph_cpx:      cpx #$0138                      ; $85:8CA9: codes $9C and up
                bcs glyph_high
glyph_low:      lda a:$BE6A,x                   ; $85:8CAE
                and #$00FF
                ora z:$06
                sta z:$18
                lda a:$BE6B,x
                and #$00FF
                ora z:$06
                cpx #$00BC                      ; code $5E
                bne glyph_store
glyph_flip:     ora #$8000                      ; $85:8CC5
glyph_store:    plx                             ; $85:8CC8
                sta f:$7F0040,x
                lda z:$18
                sta f:$7F0000,x
next_column:    iny                             ; $85:8CD3
                inx
                inx
                dec z:$12
                bmi line_end
glyph_again:    jmp .loword(glyph_head)         ; $85:8CDA
line_end:       dec z:$14                       ; $85:8CDD
                bmi line_done
line_blank:     lda #$2000                      ; $85:8CE1
                sta f:$7F0040,x
                sta f:$7F0000,x
                inx
                inx
                dec z:$14
                bpl line_blank
line_done:      rts                             ; $85:8CF2
glyph_high:     lda a:$BE6A,x                   ; $85:8CF3
                and #$00FF
                cmp #$00F8
                beq high_upper_zero
high_upper:     clc                             ; $85:8CFE
                adc #$00F4
                ora z:$06
                sta z:$18
high_lower_get: lda a:$BE6B,x                   ; $85:8D06
                and #$00FF
                cmp #$00F8
                beq high_lower_zero
high_lower:     clc                             ; $85:8D11
                adc #$00F4
                ora z:$06
high_store:     plx                             ; $85:8D17
                sta f:$7F0040,x
                lda z:$18
                sta f:$7F0000,x
                lda #$0001
                sta z:$10
                bra next_column
high_upper_zero: stz z:$18                      ; $85:8D29
                bra high_lower_get
high_lower_zero: lda #$0000                     ; $85:8D2D
                bra high_store
symbol:         dec z:$12                       ; $85:8D32: $FE n / $FF n
                lda a:$0000,y
                iny
                xba
                and #$01FF
                beq symbol_blank
symbol_draw:    dec a                           ; $85:8D3E
                asl a
                asl a
                clc
                adc #$01C0
                ora z:$06
                sta f:$7F0000,x
                inc a
                sta f:$7F0040,x
                inx
                inx
                inc a
                sta f:$7F0000,x
                inc a
                sta f:$7F0040,x
                lda #$0001
                sta z:$10
                jmp .loword(next_column)
symbol_blank:   lda #$2000                      ; $85:8D64
                sta f:$7F0000,x
                sta f:$7F0040,x
                inx
                inx
                sta f:$7F0000,x
                sta f:$7F0040,x
                jmp .loword(next_column)
.assert glyph_line = $858B13, error
.assert glyph_pos = $858B26, error
.assert glyph_after = $858B34, error
.assert glyph_ldx = $858B35, error
.assert glyph_gap0 = $858B3A, error
.assert glyph_lines = $858B3D, error
.assert glyph_and + 2 = $858B40, error
.assert glyph_stride + 6 = $858B5E, error
.assert glyph_pos2 = $858B6D, error
.assert glyph_loop = $858B7A, error
.assert glyph_next = $858B7D, error
.assert rows_end_a = $858B89, error
.assert rows_end_a + 6 = $858B8F, error
.assert row_upload_a = $858B94, error
.assert row_upload_a + 8 = $858B9C, error
.assert row_upload_a + 26 = $858BAE, error
.assert row_upload_a + 30 = $858BB2, error
.assert glyph_gap0_b = $858BB4, error
.assert glyph_lines_b = $858BB7, error
.assert glyph_and_b + 2 = $858BBA, error
.assert glyph_loop_b = $858BF4, error
.assert rows_end_b = $858C03, error
.assert rows_end_b + 6 = $858C09, error
.assert row_upload_b = $858C0E, error
.assert row_upload_b + 8 = $858C16, error
.assert row_upload_b + 26 = $858C28, error
.assert row_upload_b + 30 = $858C2C, error
.assert line_setup = $858C2E, error
.assert line_setup_ret = $858C3D, error
.assert code_zero = $858C3F, error
.assert code_zero_skip = $858C43, error
.assert glyph_expand = $858C4B, error
.assert glyph_head = $858C4E, error
.assert glyph_ge_fb = $858C59, error
.assert glyph_skip = $858C5B, error
.assert glyph_control = $858C7A, error
.assert glyph_not_fc = $858C7F, error
.assert glyph_attr = $858C84, error
.assert glyph_symbol_test = $858C94, error
.assert glyph_to_symbol = $858C99, error
.assert glyph = $858C9C, error
.assert glyph_draw = $858CA2, error
.assert glyph_cpx = $858CA9, error
.assert glyph_low = $858CAE, error
.assert glyph_flip = $858CC5, error
.assert glyph_store = $858CC8, error
.assert next_column = $858CD3, error
.assert glyph_again = $858CDA, error
.assert line_end = $858CDD, error
.assert line_blank = $858CE1, error
.assert line_done = $858CF2, error
.assert glyph_high = $858CF3, error
.assert high_upper = $858CFE, error
.assert high_lower_get = $858D06, error
.assert high_lower = $858D11, error
.assert high_store = $858D17, error
.assert high_upper_zero = $858D29, error
.assert high_lower_zero = $858D2D, error
.assert symbol = $858D32, error
.assert symbol_draw = $858D3E, error
.assert symbol_blank = $858D64, error
.assert * = $858D7C, error

; The 8-bit openings of the entries: each ends at the $00 of a 16-bit
; immediate, where the interpreter goes on.
.segment "R858B13_M1X1"
.org $858B13
.a8
.i8
                sta a:$0008
                phd
                lda #$00
glyph_line_m1:  brk                             ; $85:8B19
.assert glyph_line_m1 = $858B19, error

.segment "R858B3A_M1X1"
.org $858B3A
.a8
.i8
                stz a:$0000
                pha
                and #$FF
glyph_gap0_m1:  brk                             ; $85:8B40
.assert glyph_gap0_m1 = $858B40, error

.segment "R858BB4_M1X1"
.org $858BB4
.a8
.i8
                stz a:$0000
                pha
                and #$FF
glyph_gap0_b_m1: brk                            ; $85:8BBA
.assert glyph_gap0_b_m1 = $858BBA, error

; $85:8B13 with 8-bit index registers: the line is drawn, then LDX #$80
; ends at $85:8B37.
.segment "R858B35_M0X1"
.org $858B35
.a16
.i8
                ldx #$80
glyph_line_x8:  brk                             ; $85:8B37
.assert glyph_line_x8 = $858B37, error

; The glyph expansion with 8-bit index registers: CPX #$38 and what its
; immediate's high byte starts, as far as $85:8CB3.
.segment "R858CA9_M0X1"
.org $858CA9
.a16
.i8
                cpx #$38
                ora ($B0,x)
                eor z:$BD
                ror a
                ldx $FF29,y
glyph_x8_end:   brk                             ; $85:8CB3
.assert glyph_x8_end = $858CB3, error
