; The pitch scale factors: the length factor $12A6 = ($5000 / bits 4-11 of
; the pitch length $12A2) >> 4 and the width factor $12A8 = ($3800 / bits
; 4-11 of the width $12A4) >> 4, through the CPU divider ($80:8B4C).
.include "reading.inc"

.segment "R83CB5B"
.org $83CB5B
.a16
.i16
scale:          lda a:$12A2                     ; $83:CB5B: the pitch length
                lsr a
                lsr a
                lsr a
                lsr a
                tay
len_lda:        lda #$5000                      ; $83:CB63
len_div:        jsl $808B4C                     ; $83:CB66
                lsr a                           ; $83:CB6A
                lsr a
                lsr a
                lsr a
                sta a:$12A6
                lda a:$12A4                     ; $83:CB71: the width
                lsr a
                lsr a
                lsr a
                lsr a
                tay
                lda #$3800
wid_div:        jsl $808B4C                     ; $83:CB7C
                lsr a                           ; $83:CB80
                lsr a
                lsr a
                lsr a
                sta a:$12A8
scale_rtl:      rtl                             ; $83:CB87
.assert scale = $83CB5B, error
.assert len_lda = $83CB63, error
.assert len_div = $83CB66, error
.assert wid_div = $83CB7C, error
.assert scale_rtl = $83CB87, error
.assert * = $83CB88, error

; With 8-bit registers LDA #$5000 reads as LDA #$00 and the $50 after it as
; a branch on the overflow flag (to $83:CB89, or on into the call's bytes,
; which read as JMP $808B): the variant hands over at that branch.
.segment "R83CB5B_M1X1"
.org $83CB5B
.a8
.i8
                lda a:$12A2
                lsr a
                lsr a
                lsr a
                lsr a
                tay
                lda #$00                        ; $83:CB63
scale_m1_bvc:   bvc $83CB89                     ; $83:CB65
scale_m1_jmp:   jmp $808B                       ; $83:CB67
.assert scale_m1_bvc = $83CB65, error
.assert scale_m1_jmp = $83CB67, error
