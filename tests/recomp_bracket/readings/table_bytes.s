; The table byte lookups of bank $85, entered with 8-bit registers: the
; work byte at twice the round counter past the offset $85:C231 finds
; (with DB = $8B), its store at $0000, and the register byte $168C + X.
;
; Fitted: the Part gives steps, not bytes. $85:DFBA's steps fill
; $85:DFBA-$85:DFD1 with the looked-up byte read absolute through DB = $8B
; (the PLB after it sets N and Z from the restored bank); the byte loads
; before the hand-overs $85:DFB8 and $85:DFDE are masked by the 16-bit code
; (AND #$00FF, read AND #$FF).
.include "reading.inc"

.segment "R85DFB3"
.org $85DFB3
.a8
.i8
variant_byte:   lda a:$168C,x                   ; $85:DFB3
                and #$FF
variant_byte_end:                               ; $85:DFB8
.assert variant_byte = $85DFB3, error
.assert variant_byte_end = $85DFB8, error

.segment "R85DFBA"
.org $85DFBA
.a8
.i8
table_byte:     phb                             ; $85:DFBA
                pea $8B00
                plb
                plb
table_byte_call: jsr $C231                      ; $85:DFC0
                tya
                clc
                adc a:$1680
                clc
                adc a:$1680
                tax
                lda a:$0000,x
                plb
table_byte_rtl: rtl                             ; $85:DFD1
.assert table_byte = $85DFBA, error
.assert table_byte_call = $85DFC0, error
.assert table_byte_rtl = $85DFD1, error

stored_byte:    stz a:$0002                     ; $85:DFD2
                jsl table_byte
                sta a:$0000
                and #$FF
stored_byte_end:                                ; $85:DFDE
.assert stored_byte = $85DFD2, error
.assert stored_byte_end = $85DFDE, error
