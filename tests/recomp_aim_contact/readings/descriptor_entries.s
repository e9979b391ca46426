; Two 8-bit entries that make the first byte of a record the direct page:
; $80:F584 takes the record at Y and keeps its address in $1458,
; $80:F5F2 takes it up again. Both leave D (and $80:F5F2 also Y) pushed
; for the rest of the routine, which the interpreter runs.
.include "reading.inc"

.segment "R80F584"
.org $80F584
.a8
.i8
record_page:    phd                             ; $80:F584
                sty a:$1458
                lda a:$0000,y
                tcd
                lda a:$0003,y
                and #$FF
record_end:                                     ; $80:F591: the interpreter goes on
.assert record_page = $80F584, error
.assert record_end = $80F591, error

.segment "R80F5F2"
.org $80F5F2
.a8
.i8
kept_record:    phd                             ; $80:F5F2
                stz a:$0018
                ldy a:$1458
                lda a:$0000,y
                tcd
                phy
                lda z:$0F
                and #$FF
kept_end:                                       ; $80:F602: the interpreter goes on
.assert kept_record = $80F5F2, error
.assert kept_end = $80F602, error
