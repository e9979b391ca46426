; The ball put at a player's feet: the player's position plus the offset
; record of his facing, from the table DB:$97C2 ($80:DE3D, or $80:DE3F with
; the facing in A) or DB:$97E2 ($80:DE55). No immediates: the 8-bit
; variants decode the same bytes.

.include "reading.inc"

.segment "R80DE3D"
.org $80DE3D
.a16
.i16
ball_at_feet:   lda z:$2E                       ; $80:DE3D: the facing
ball_feet_a:    asl a                           ; $80:DE3F: the facing in A
                asl a
                tay
                lda z:$08
                clc
                adc a:$97C2,y
                sta a:$0408
                lda z:$0C
                clc
                adc a:$97C4,y
                sta a:$040C
                rtl
ball_feet_2:    lda z:$2E                       ; $80:DE55: the second table
                asl a
                asl a
                tay
                lda z:$08
                clc
                adc a:$97E2,y
                sta a:$0408
                lda z:$0C
                clc
                adc a:$97E4,y
                sta a:$040C
                rtl
.assert ball_at_feet = $80DE3D, error
.assert ball_feet_a = $80DE3F, error
.assert ball_feet_2 = $80DE55, error
.assert * = $80DE6D, error                      ; the ball kept at an offset
