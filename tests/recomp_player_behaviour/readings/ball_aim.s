; The run to the predicted ball point $84:9C7F: the ball's ground position
; $047C - $046C - +$76 frames ahead, in view form as the target, the box
; record at offset 8, and a run towards it at speed $1E.
.include "reading.inc"

.segment "R849C7F"
.org $849C7F
.a16
.i16
ball_aim:       lda a:$047C                     ; $84:9C7F
                sec
                sbc a:$046C
                sec
                sbc z:$76
                tax
                jsl $80EA2D                     ; the ball's point X frames ahead
aim_view:       lda a:$009A                     ; $84:9C8E
                clc
                adc z:$42
                sta z:$52
                lda a:$0098
                clc
                adc z:$40
                sec
                sbc z:$52
                sta z:$50
                lda #$0008
                sta z:$54
                jsl $80F477                     ; direction to (+$40, +$42)
aim_run:        ldy #$001E                      ; $84:9CAA
                jsl $80DDC6
aim_rts:        rts                             ; $84:9CB1
.assert ball_aim = $849C7F, error
.assert aim_view = $849C8E, error
.assert aim_run = $849CAA, error
.assert aim_rts = $849CB1, error
