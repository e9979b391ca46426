; The two-row tile writers, read with an 8-bit accumulator (the only
; widths they have variants for): the string writer $80:9E77 and its row
; opener $00:9EA1 as far as the interpreter takes over, the row entry
; $00:9ED0 (both paths up to where they leave) and the column writer
; $80:9EF3 whole.
.include "reading.inc"

.segment "R809E77"
.org $809E77
.a8
.i8
two_rows:       stz z:$06                       ; $80:9E77
                ldy a:$1E48
                lda a:$1E46
                jsr .loword(open_row)
                inc z:$06                       ; $80:9E82
                ldy a:$1E48
                lda a:$1E46
                clc
                adc #$20
two_rows_rest:                                  ; $80:9E8D: the interpreter goes on
.assert two_rows = $809E77, error
.assert two_rows_rest = $809E8D, error

.segment "R809EA1"
.org $809EA1
.a8
.i8
open_row:       sty a:$000A                     ; $00:9EA1
                tay
                jsl $808DE8
                ldy a:$000A                     ; $00:9EA9
                lda a:$0000,y
open_row_rest:                                  ; $00:9EAF: the interpreter goes on
.assert open_row = $809EA1, error
.assert open_row_rest = $809EAF, error

; The row entry: the item code in direct page $02; code 0 branches into
; the byte $80:9F53 (BRA $9F77, the fill preset).
.segment "R809ED0"
.org $809ED0
.a8
.i8
row_entry:      lda z:$02                       ; $00:9ED0
                bne row_lookup
row_zero:       and $22,s                       ; $00:9ED4
                ora [$8E],y
                bra $809F53
.assert row_entry = $809ED0, error
.assert row_zero = $809ED4, error

.segment "R809EE1"
.org $809EE1
.a8
.i8
row_lookup:     clc                             ; $00:9EE1
                adc z:$06
                tay
                lda a:$8496,y
row_lookup_rest:                                ; $00:9EE8: the interpreter goes on
.assert row_lookup = $809EE1, error
.assert row_lookup_rest = $809EE8, error

.segment "R809EF3"
.org $809EF3
.a8
.i8
column:         ldy a:$1E46                     ; $80:9EF3
                phb
                pea $8100
                plb
                plb
                jsl $808DE3
                stz z:$06                       ; $80:9F00
                jsr .loword(row_entry)
                inc z:$06                       ; $80:9F05
                jsr .loword(row_entry)
                jsl $808E22                     ; $80:9F0A
                inc a:$1E46                     ; $80:9F0E
                plb
                rtl
.assert column = $809EF3, error
.assert * = $809F13, error
