; The 8-step facing of a 64-step direction: bits 0-3 of the byte at
; DB:$963A + direction. $80:DE31 takes the direction to the ball first.

.include "reading.inc"

.segment "R80DE31"
.org $80DE31
.a16
.i16
facing_to_ball: jsl $80F46D                     ; $80:DE31: direction to the ball
facing_of_a:    tay                             ; $80:DE35: the direction in A
facing_of_y:    lda a:$963A,y                   ; $80:DE36: the direction in Y
facing_and:     and #$000F
                rtl
.assert facing_to_ball = $80DE31, error
.assert facing_of_a = $80DE35, error
.assert facing_of_y = $80DE36, error
.assert facing_and + 2 = $80DE3B, error         ; where AND #$000F ends at 8 bits
.assert * = $80DE3D, error                      ; the ball at the feet

.segment "R80DE31_M1X1"
.org $80DE31
.a8
.i8
                jsl $80F46D
                tay
                lda a:$963A,y
                and #$0F
facing8_end:    brk                             ; $80:DE3B: the interpreter goes on
.assert facing8_end = $80DE3B, error
