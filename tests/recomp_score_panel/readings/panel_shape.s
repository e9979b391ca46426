; The score panel's window shape: the bands of the HDMA table that the
; reveal state's growth value $15B2 shapes in four stages, written into
; the half of the double buffer at $7E:EF10/$7E:EF30 that the toggle
; $7E:EF00 picks; the toggle flipped.
.include "reading.inc"

.segment "R8BB495"
.org $8BB495
.a16
.i16
shape_build:    sep #$20                        ; $0B:B495
.a8
shape_ldx:      ldx #$EF10                      ; $0B:B497
                lda f:$7EEF00
                bne shape_stage
                ldx #$EF30                      ; $0B:B4A0
shape_stage:    lda a:$15B2                     ; $0B:B4A3
                cmp #$38
                bcs shape_open
                cmp #$30
                bcs shape_near
                cmp #$20
                bcs shape_half
                jmp .loword(shape_low)
shape_half:     lda #$30                        ; $20 to $2F
                sta f:$7E0003,x
                lda #$20
                sta f:$7E0006,x
                lda a:$15B2
                sec
                sbc #$20
                sta z:$00
                lda #$10
                sec
                sbc z:$00
                sta f:$7E0009,x
                lda #$20
                clc
                adc z:$00
                sta f:$7E0006,x
                lda #$08
                sta f:$7E000C,x
                rep #$20
.a16
                lda #$0001
                sta f:$7E0007,x
                lda #$F808
                sta f:$7E000A,x
                lda #$A857
                sta f:$7E000D,x
                bra shape_flip
.a8
shape_near:     lda #$30                        ; $30 to $37
                sta f:$7E0003,x
                lda #$20
                sta f:$7E0006,x
                lda #$10
                sta f:$7E0009,x
                rep #$20
.a16
                lda #$0001
                sta f:$7E0007,x
                sta f:$7E000A,x
                lda #$A857
                sta f:$7E000D,x
                bra shape_flip
.a8
shape_open:     lda #$30                        ; $38 and above
                sta f:$7E0003,x
                lda #$20
                sta f:$7E0006,x
                lda #$10
                sta f:$7E0009,x
                rep #$20
.a16
                lda #$0001
                sta f:$7E0007,x
                sta f:$7E000A,x
                sta f:$7E000D,x
shape_flip:     sep #$20
.a8
                lda f:$7EEF00
                eor #$01
                sta f:$7EEF00
                rep #$20
.a16
                rts
.a8
shape_low:      clc                             ; below $20
                adc #$30
                sta f:$7E0003,x
                sec
                lda #$20
                sbc a:$15B2
                sta f:$7E0006,x
                lda #$10
                sta f:$7E0009,x
                lda #$08
                sta f:$7E000C,x
                sta f:$7E000F,x
                rep #$20
.a16
                lda #$A857
                sta f:$7E0007,x
                lda #$F808
                sta f:$7E000A,x
                lda #$A857
                sta f:$7E000D,x
                lda #$0001
                sta f:$7E0010,x
                bra shape_flip
.assert shape_build = $8BB495, error
.assert shape_ldx + 2 = $8BB499, error          ; where LDX #$10 ends at 8 bits
.assert shape_stage = $8BB4A3, error
.assert * <= $8BB59E, error                     ; the band reset

; With 8-bit index registers the buffer's address reads as one byte: the
; interpreter goes on at its high byte.
.segment "R8BB495_M0X1"
.org $8BB495
.a16
.i8
                sep #$20
.a8
                ldx #$10
.assert * = $8BB499, error
