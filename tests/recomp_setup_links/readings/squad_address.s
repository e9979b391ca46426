; The squad-record routines of bank $83: the high nibble of A into the low
; one ($83:CA74) and the address of a roster index's squad record from the
; base in $0006 ($83:CA79, data bank $7E).
.include "reading.inc"

.segment "R83CA74"
.org $83CA74
.a16
.i16
nibble:         lsr a                           ; $83:CA74
                lsr a
                lsr a
                lsr a
nibble_rts:     rts                             ; $83:CA78
.assert nibble = $83CA74, error
.assert nibble_rts = $83CA78, error

; ---- $83:CA79: X = A = $0006 + 10 (X + 1); $000A = 10 (X + 1) ---------------
record_addr:    stz a:$000A                     ; $83:CA79
record_loop:    lda a:$000A
                clc
                adc #$000A
                sta a:$000A
                dex
                bpl record_loop                 ; while X stays non-negative
                clc
                adc a:$0006                     ; the base (records minus 10)
                tax
record_rts:     rts                             ; $83:CA8E
.assert record_addr = $83CA79, error
.assert record_loop = $83CA7C, error
.assert record_rts = $83CA8E, error
.assert * = $83CA8F, error                      ; the condition step

