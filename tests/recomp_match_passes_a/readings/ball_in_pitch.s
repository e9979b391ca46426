; The ball-in-pitch test $83:D4B6-$83:D4F1: the ball's pitch position
; against the pitch rectangle and the words $00C8 and $12A0, the answer in
; the carry. Bit 0 of the ball's flag word chooses the mode. The layout is
; fitted: the two modes' tests and their returns fill the bytes up to the
; view-anchored object's set-up at $83:D4F2. No immediates: the 8-bit copy
; reads the same instructions.
.include "reading.inc"

.segment "R83D4B6"
.org $83D4B6
.a16
.i16
in_pitch:       lda a:$046E                     ; $83:D4B6
                lsr a
                bcs mode_one
                lda a:$042A                     ; mode 0
                cmp a:$12A2
                bcs done                        ; beyond the length: carry set
                lda a:$042C
                cmp a:$12A4
                bcc done                        ; inside: carry clear
                lda z:$C8
                cmp a:$12A0
                beq same
                clc
done:           rtl                             ; $83:D4D4
same:           sec                             ; $83:D4D5
                rtl
mode_one:       lda a:$042A                     ; $83:D4D7
                cmp a:$12A2
                bcs outside
                lda a:$042C
                cmp a:$12A4
                bcs outside
                lda a:$12A0
                cmp z:$C8
                beq same
                sta z:$C8
outside:        clc                             ; $83:D4F0
                rtl
.assert in_pitch = $83D4B6, error
.assert * = $83D4F2, error
