; Page words from a pitch point: A into +$08, X and Y into +$00 and +$02,
; +$0A cleared or set to all ones. Both entries are read with 8-bit
; registers only, as far as the interpreter takes over.
.include "reading.inc"

.segment "R80E2E1"
.org $80E2E1
.a8
.i8
page_point:     sta z:$08                       ; $80:E2E1
                ldx z:$CA
                ldy z:$CE
page_convert:   jsl $80E19B                     ; $80:E2E7: pitch to object coordinates
page_bra:       bra page_clear                  ; $80:E2EB
page_given:     sta z:$08                       ; $80:E2ED
                stz z:$0A
                dec z:$0A
                bra page_store
.assert page_point = $80E2E1, error
.assert page_convert = $80E2E7, error
.assert page_bra = $80E2EB, error
.assert page_given = $80E2ED, error
.assert * <= $80E2F7, error                     ; two bytes no reading gives

.segment "R80E2F7"
.org $80E2F7
.a8
.i8
page_clear:     stz z:$0A                       ; $80:E2F7
page_store:     stx z:$00                       ; $80:E2F9
                sty z:$02
page_lda:       lda #$0A                        ; $80:E2FD
page_end:
.assert page_clear = $80E2F7, error
.assert page_store = $80E2F9, error
.assert page_lda = $80E2FD, error
.assert page_end = $80E2FF, error               ; the interpreter goes on
