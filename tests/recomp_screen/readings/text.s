; The background text printer: the run writer $80:A00E (8-bit registers)
; and the three entries $80:A022, $80:A02B and $80:A031 with their shared
; body from $80:A03B.
.include "reading.inc"

.segment "R80A00E"
.org $80A00E
.a8
.i8
text_run:       phx                             ; $80:A00E
                pha
                jsl $808DE8
                pla                             ; $80:A014
                plx
                txy
text_run_loop:  jsl $808E17                     ; $80:A017
                dey
                bne text_run_loop
                jml $808E22                     ; $80:A01E
.assert text_run = $80A00E, error
.assert text_run_loop = $80A017, error
.assert * = $80A022, error

.a16
.i16
text_attr:      sta z:$04                       ; $80:A022
                lda #$0001
                sta z:$02
                bra text_body
text_more:      stz z:$02                       ; $80:A02B
                sta z:$04
                bra text_body
text_fixed:     lda #$0001                      ; $80:A031
                sta z:$02
                lda #$2300
                sta z:$04
text_body:      stx z:$00                       ; $80:A03B
                lda z:$02
                beq text_loop
text_header:    ldx z:$00                       ; $80:A041
                ldy a:$0000,x
                lda a:$0002,x
                and #$00FF
                cmp #$00FC
                bne text_right
                inx                             ; $80:A051
                lda #$7E81
                bra text_open
text_right:     lda #$7E80                      ; $80:A057
text_open:      inx                             ; $80:A05A
                inx
                stx z:$00
                jsl $808DEB
                stz z:$02                       ; $80:A062
text_loop:      ldx z:$00                       ; $80:A064
                lda a:$0000,x
                and #$00FF
                inx
                stx z:$00
                cmp #$00FF
                bne text_not_end
                stz z:$7A                       ; $80:A074
                jsl $808E22
                rtl                             ; $80:A07A
text_not_end:   cmp #$00FE                      ; $80:A07B
                bne text_not_row
                jsl $808E22                     ; $80:A080
                bra text_header                 ; $80:A084
text_not_row:   cmp #$00FD                      ; $80:A086
                bne text_tile
                lda a:$0000,x                   ; $80:A08B
                sta z:$05
                inx
                stx z:$00
                bra text_loop
text_tile:      ldy z:$7A                       ; $80:A095
                beq text_keep
                lda #$0000                      ; $80:A099
text_keep:      ora z:$04                       ; $80:A09C
                jsl $808E17
                bra text_loop                   ; $80:A0A2
.assert text_attr = $80A022, error
.assert text_more = $80A02B, error
.assert text_fixed = $80A031, error
.assert text_body = $80A03B, error
.assert text_header = $80A041, error
.assert text_right = $80A057, error
.assert text_open = $80A05A, error
.assert text_loop = $80A064, error
.assert text_not_end = $80A07B, error
.assert text_not_row = $80A086, error
.assert text_tile = $80A095, error
.assert text_keep = $80A09C, error
.assert * <= $80A0A8, error                     ; the attract step follows

; With an 8-bit accumulator: $80:A022 stores the low byte and loads A = 1,
; $80:A031 loads A = 1; the interpreter goes on from there. $80:A02B runs
; on into the body, where each 16-bit immediate ends after its low byte and
; its high byte $00 reads as BRK: the header as far as CMP #$FC, the tile
; loop as far as CMP #$FF.
.segment "R80A022_M1X1"
.org $80A022
.a8
.i8
                sta z:$04
                lda #$01
.assert * = $80A026, error
.segment "R80A031_M1X1"
.org $80A031
.a8
.i8
                lda #$01
.assert * = $80A033, error
.segment "R80A02B_M1X1"
.org $80A02B
.a8
.i8
                stz z:$02
                sta z:$04
                bra text_body
.segment "R80A03B_M1X1"
.org $80A03B
.a8
.i8
                stx z:$00
                lda z:$02
                beq text8_loop
                ldx z:$00                       ; $80:A041
                ldy a:$0000,x
                lda a:$0002,x
                and #$FF
                brk
                cmp #$FC
                brk
text8_header_end:                               ; $80:A04F
.assert text8_header_end = $80A04F, error
.segment "R80A064_M1X1"
.org $80A064
.a8
.i8
text8_loop:     ldx z:$00                       ; $80:A064
                lda a:$0000,x
                and #$FF
                brk
                inx
                stx z:$00
                cmp #$FF
                brk
text8_tile_end:                                 ; $80:A072
.assert text8_tile_end = $80A072, error
