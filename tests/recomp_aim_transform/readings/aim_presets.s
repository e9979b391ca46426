; Aim-word presets: one body with three entries sets the page words +$40
; and +$42 to a small pair, refreshes the object's pitch coordinates and
; goes on in code that runs in the interpreter. Only the 8-bit forms are
; entered, so the chunks read the bytes with an 8-bit accumulator and
; index registers; they end at the one-byte LDA #$C0.
.include "reading.inc"

.segment "R80DFFB"
.org $80DFFB
.a8
.i8
preset_restart: tdc                             ; $80:DFFB: the page in D ...
                cmp a:$00A6                     ; ... against the restart player (low bytes)
                beq preset_zero
                stz z:$40                       ; $80:E001: (0, 1)
                stz z:$42
                inc z:$42
                bra preset_refresh              ; $80:E007
preset_zero:    stz z:$40                       ; $80:E009: (0, 0)
                bra preset_y
preset_one:     stz z:$40                       ; $80:E00D: (1, 0)
                inc z:$40
preset_y:       stz z:$42                       ; $80:E011
preset_refresh: jsl $80DCA9                     ; $80:E013: the pitch coordinates
preset_load:    lda #$C0                        ; $80:E017
preset_end:                                     ; $80:E019: the interpreter goes on
.assert preset_restart = $80DFFB, error
.assert preset_restart + 6 = $80E001, error
.assert preset_restart + 12 = $80E007, error
.assert preset_zero = $80E009, error
.assert preset_one = $80E00D, error
.assert preset_y = $80E011, error
.assert preset_refresh = $80E013, error
.assert preset_load = $80E017, error
.assert preset_end = $80E019, error

; $80:E086: the first instruction of the routine that the position update
; goes on into when the byte $00D0 is zero.
.segment "R80E086"
.org $80E086
.a8
.i8
clear_y:        ldy #$00                        ; $80:E086
clear_y_end:                                    ; $80:E088: the interpreter goes on
.assert clear_y = $80E086, error
.assert clear_y_end = $80E088, error
