; Fixed colour, video-mode and window records: each pair of entries shares
; one body (the first entry loads its default and runs on into the second).
.include "reading.inc"

.segment "R808A2B"
.org $808A2B
.a16
.i16
colour_black:   lda #$0000                      ; $80:8A2B
colour_set:     sta a:$1EE0                     ; $80:8A2E
colour_and:     and #$001F
                ora #$0020
                sta a:$1EE2
                lda a:$1EE0
                lsr a
                lsr a
                lsr a
                lsr a
                lsr a
                and #$001F
                ora #$0040
                sta a:$1EE4
                lda a:$1EE0
                xba
                lsr a
                lsr a
                and #$001F
                ora #$0080
                sta a:$1EE6
                rtl
mode_default:   ldy #$812A                      ; $80:8A5B
mode_load:      sty a:$1EEC                     ; $80:8A5E
                phb
                sep #$20
                lda #$81
                pha
                plb
                lda a:$0000,y
                sta a:$1EDC
                lda a:$0001,y
                sta a:$1EDE
                lda a:$0002,y
                sta a:$1EBE
                lda a:$0003,y
                sta a:$1EC0
                lda a:$0004,y
                cmp #$FF
                beq mode_done
mode_bgmode:    sta a:$1EA4
                lda a:$0005,y
                sta a:$1EAC
                lda a:$0006,y
                sta a:$1EAE
                lda a:$0007,y
                sta a:$1EB0
mode_done:      rep #$20
                plb
                rtl
window_default: ldy #$8155                      ; $80:8AA0
window_load:    phb                             ; $80:8AA3
                sep #$20
                lda #$81
                pha
                plb
                lda a:$0000,y
                sta a:$1EB4
                lda a:$0001,y
                sta a:$1EB6
                lda a:$0002,y
                sta a:$1EB8
                lda a:$0003,y
                sta a:$1EBA
                lda a:$0004,y
                sta a:$1EBC
                lda a:$0005,y
                sta a:$1EC2
                lda a:$0006,y
                sta a:$1EC4
                rep #$20
                plb
                rtl
.assert colour_black = $808A2B, error
.assert colour_set = $808A2E, error
.assert mode_default = $808A5B, error
.assert mode_load = $808A5E, error
.assert mode_bgmode = $808A87, error
.assert mode_done = $808A9C, error
.assert window_default = $808AA0, error
.assert window_load = $808AA3, error
.assert * = $808AD8, error                      ; the 8 x 8 product follows

; 8-bit accumulator: LDA #$00 ends at $8A2D; from $8A2E STA $1EE0 and
; AND #$1F end at $8A33, inside the 16-bit AND's operand.
.segment "R808A2B_M1X1"
.org $808A2B
.a8
.i8
                lda #$00
m1_black_end:   brk                             ; $80:8A2D: the interpreter carries on
.assert m1_black_end = $808A2D, error

.segment "R808A2E_M1X1"
.org $808A2E
.a8
.i8
                sta a:$1EE0
                and #$1F
m1_colour_end:  brk                             ; $80:8A33
.assert m1_colour_end = $808A33, error

; 8-bit index: LDY #$2A, and the record's bank byte and the body's first
; bytes read as STA ($8C,X) and CPX $8B1E, which swallows the PHB.
.segment "R808A5B_M1X1"
.org $808A5B
.a8
.i8
                ldy #$2A
                sta ($8C,x)
                cpx a:$8B1E
.assert * = $808A62, error
.segment "R808A5B_M0X1"
.org $808A5B
.a16
.i8
                ldy #$2A
                sta ($8C,x)
                cpx a:$8B1E
.assert * = $808A62, error
; LDY #$55, then $81 $8B: STA ($8B,X), with the body's PHB as its operand.
.segment "R808AA0_M1X1"
.org $808AA0
.a8
.i8
                ldy #$55
                sta ($8B,x)
.assert * = $808AA4, error
