; The colour-block copy: the entry $80:A4DF pushes DB, X and Y and jumps
; into the body $80:A4EF, which copies one block of bank $89 (length word
; L, then L + 1 bytes) to the bank-$7E address picked from the destination
; table at $9176 in the data bank.
.include "reading.inc"

.segment "R80A4DF"
.org $80A4DF
.a16
.i16
block_entry:    phb                             ; $80:A4DF
                phx
                phy
block_jmp:      jmp .loword(block_copy)         ; $80:A4E2
.assert block_entry = $80A4DF, error
.assert block_jmp = $80A4E2, error
.assert * = $80A4E5, error

.segment "R80A4EF"
.org $80A4EF
.a16
.i16
block_copy:     and #$00FE                      ; $80:A4EF: the selector
                tax
                lda a:$9176,x                   ; the destination
                pha
                pea $0089                       ; DB := $89, P := $00
                plb
                plp
.a16
.i16
                lda a:$0000,y                   ; L
                iny
                iny
                tyx
                ply
block_mvn:      mvn #$89, #$7E                  ; $80:A503
                ply
                plx
                plb
block_rtl:      rtl                             ; $80:A509
.assert block_copy = $80A4EF, error
.assert block_mvn = $80A503, error
.assert block_rtl = $80A509, error
.assert * <= $80A51F, error

.segment "R80A4EF_M1X1"
.org $80A4EF
.a8
.i8
                and #$FE
block_m1_end:   brk                             ; $80:A4F1: the interpreter goes on
.assert block_m1_end = $80A4F1, error
