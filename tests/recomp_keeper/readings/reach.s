; The ball reach test of bank $84: the ball within the player's reach box
; (a larger box for the goalkeeper unless the carrier at $00C8 is of its
; own team). Carry clear = in reach.
.include "reading.inc"

.segment "R84E8B0"
.org $84E8B0
.a16
.i16
ball_reach:     lda a:$11FA                     ; $84:E8B0
                bmi reach_no
reach_hold:     lda z:$3E                       ; $84:E8B5
                bne reach_no
reach_slot:     lda z:$68                       ; $84:E8B9
                beq reach_keeper
reach_field:    lda z:$10                       ; $84:E8BD
                sec
                sbc a:$0410
                cmp #$0018
                bcs reach_field_out
reach_field_x:  lda #$000C                      ; $84:E8C8
                clc
                adc z:$08
                sec
                sbc a:$0408
                cmp #$0018
                bcs reach_field_out
reach_field_y:  lda #$0008                      ; $84:E8D7
                clc
                adc z:$0C
                sec
                sbc a:$040C
                cmp #$0010
reach_field_out:
                rts                             ; $84:E8E4
.assert ball_reach = $84E8B0, error
.assert reach_hold = $84E8B5, error
.assert reach_slot = $84E8B9, error
.assert reach_field = $84E8BD, error
.assert reach_field_x = $84E8C8, error
.assert reach_field_y = $84E8D7, error
.assert reach_field_out = $84E8E4, error

.segment "R84E8E7"
.org $84E8E7
.a16
.i16
reach_no:       sec                             ; $84:E8E7
                rts
reach_keeper:   ldy a:$00C8                     ; $84:E8E9
                lda z:$9A
                cmp a:$009A,y
                beq reach_field
reach_keeper_h: lda a:$0410                     ; $84:E8F3
                sec
                sbc z:$10
                beq reach_keeper_x
                bpl reach_no
                cmp #$FFD0
                bcc reach_no
reach_keeper_x: lda #$000E                      ; $84:E902
                clc
                adc z:$08
                sec
                sbc a:$0408
                cmp #$001C
                bcs reach_keeper_out
reach_keeper_y: lda #$000A                      ; $84:E911
                clc
                adc z:$0C
                sec
                sbc a:$040C
                cmp #$0014
reach_keeper_out:
                rep #$20                        ; $84:E91E
                rts
.assert reach_no = $84E8E7, error
.assert reach_keeper = $84E8E9, error
.assert reach_keeper_h = $84E8F3, error
.assert reach_keeper_x = $84E902, error
.assert reach_keeper_y = $84E911, error
.assert reach_keeper_out = $84E91E, error
.assert * = $84E921, error
