; The highlight-bar tables in the double buffer $7E:EF00-$7E:EF4F: the
; three-bar table $83:C0B3 (clearing entry $83:C0AC), the two-bar table
; $83:C149 (clearing entry $83:C142) and their shared tail $83:C1D0, which
; flips the selector byte $7E:EF00.
.include "reading.inc"

.macro half_select
                sep #$20
                ldx #$EF10                      ; half A
                lda f:$7EEF00                   ; the selector
                bne :+
                ldx #$EF30                      ; half B
:
.endmacro

.macro put_byte value, offset
                lda #value
                sta f:$7E0000 + offset,x
.endmacro

; One bar of the three-bar table: left edge $58 when its word is 0, else
; $FF; right edge $B7.
.macro three_bar word, offset
                lda #$58
                ldy a:word
                beq :+
                lda #$FF
:               sta f:$7E0000 + offset,x
                lda #$B7
                sta f:$7E0000 + offset + 1,x
.endmacro

.segment "R83C0AC"
.org $83C0AC
.a16
.i16
three_clear:    lda #$0000                      ; $83:C0AC
                sta f:$7EEF00
three_bars:     half_select                     ; $83:C0B3
three_fixed:    put_byte $1C, $00               ; $83:C0C1
                put_byte $20, $03
                put_byte $02, $06
                put_byte $20, $09
                put_byte $02, $0C
                put_byte $20, $0F
                put_byte $01, $12
                put_byte $00, $15
three_bar0:     three_bar $19BC, $04            ; $83:C0F1
                three_bar $19BE, $0A
                three_bar $19C0, $10
three_gaps:     rep #$20                        ; $83:C12A
                lda #$0001
                sta f:$7E0001,x
                sta f:$7E0007,x
                sta f:$7E000D,x
                sta f:$7E0013,x
three_jmp:      jmp .loword(bars_tail)          ; $83:C13F
.assert three_clear = $83C0AC, error
.assert three_bars = $83C0B3, error
.assert three_fixed = $83C0C1, error
.assert three_jmp = $83C13F, error

two_clear:      lda #$0000                      ; $83:C142
                sta f:$7EEF00
two_bars:       half_select                     ; $83:C149
two_fixed:      put_byte $10, $00               ; $83:C157
                put_byte $20, $03
                put_byte $02, $06
                put_byte $20, $09
                put_byte $01, $0C
                put_byte $00, $0F
; The upper bar: hidden when the choice byte is 0 and the blink byte is not.
two_upper:      lda a:$19AE                     ; $83:C17B
                beq upper_left
                lda a:$19AC
                bne upper_left
                lda #$FF
                bra upper_store
upper_left:     clc
                lda #$78
                adc a:$19AA                     ; the inset
upper_store:    sta f:$7E0004,x
                sec
                lda #$98
                sbc a:$19AA
                sta f:$7E0005,x
; The lower bar: hidden when both bytes are non-zero.
two_lower:      lda a:$19AE
                beq lower_left
                lda a:$19AC
                beq lower_left
                lda #$FF
                bra lower_store
lower_left:     clc
                lda #$78
                adc a:$19AA
lower_store:    sta f:$7E000A,x
                sec
                lda #$98
                sbc a:$19AA
                sta f:$7E000B,x
two_gaps:       rep #$20
                lda #$0001
                sta f:$7E0001,x
                sta f:$7E0007,x
                sta f:$7E000D,x
; The shared tail: the selector's bit 0 flips.
bars_tail:      sep #$20                        ; $83:C1D0
                lda f:$7EEF00
                eor #$01
                sta f:$7EEF00
                rep #$20
bars_rts:       rts                             ; $83:C1DE
.assert two_clear = $83C142, error
.assert two_bars = $83C149, error
.assert two_fixed = $83C157, error
.assert two_upper = $83C17B, error
.assert bars_tail = $83C1D0, error
.assert bars_rts = $83C1DE, error
.assert * = $83C1DF, error

; With 8-bit registers from $83:C0B3: LDX #$10, the LDX's high byte as a
; long subtraction over the selector load, its last byte as ROR $03D0,X
; over the branch, LDX #$30 and a second long subtraction.
.segment "R83C0B3_M1X1"
.org $83C0B3
.a8
.i8
                sep #$20                        ; $83:C0B3
                ldx #$10                        ; $83:C0B5
                sbc f:$EF00AF                   ; $83:C0B7
                ror a:$03D0,x                   ; $83:C0BB
                ldx #$30                        ; $83:C0BE
                sbc f:$9F1CA9                   ; $83:C0C0
three8_end:     brk                             ; $83:C0C4: the interpreter goes on
.assert three8_end = $83C0C4, error

.segment "R83C149_M1X1"
.org $83C149
.a8
.i8
                sep #$20                        ; $83:C149
                ldx #$10                        ; $83:C14B
                sbc f:$EF00AF                   ; $83:C14D
                ror a:$03D0,x                   ; $83:C151
                ldx #$30                        ; $83:C154
                sbc f:$9F10A9                   ; $83:C156
two8_end:       brk                             ; $83:C15A
.assert two8_end = $83C15A, error
