; Box tests: is a point inside the $0300 by $0180 box around a reference
; point of the object in D? Carry clear: inside.
.include "reading.inc"

.segment "R80D953"
.org $80D953
.a16
.i16
probe_box:      ldy #$1B90                      ; $80:D953: the ball's next position
                bra box_x
ball_box:       ldy #$0400                      ; $80:D958: the ball
box_x:          lda #$0180                      ; $80:D95B
                clc
                adc z:$8C                       ; formation x
                sbc a:$002A,y                   ; the carry of the addition stays
                sec
                sbc #$0300
                bcs box_rtl
                lda #$00C0
                clc
                adc z:$8E                       ; formation y
                sbc a:$002C,y
                sec
                sbc #$0180
box_rtl:        rtl                             ; $80:D977
other_end:      ldy a:$12A2                     ; $80:D978: the far end line ...
                lda z:$6E
                lsr a
                bcc end_box
                ldy #$0000                      ; ... or the near one by bit 0
                bra end_box
own_end:        ldy #$0000                      ; $80:D985
                lda z:$6E
                lsr a
                bcc end_box
                ldy a:$12A2
end_box:        sty z:$40                       ; $80:D990
                lda #$0180
                clc
                adc z:$40
                sbc z:$2A
                sec
                sbc #$0300
                bcs end_rtl
                lda #$00C0
                clc
                adc a:$12D8                     ; half the pitch width
                sbc z:$2C
                sec
                sbc #$0180
end_rtl:        rtl                             ; $80:D9AD
.assert probe_box = $80D953, error
.assert ball_box = $80D958, error
.assert box_x = $80D95B, error
.assert box_rtl = $80D977, error
.assert other_end = $80D978, error
.assert own_end = $80D985, error
.assert end_box = $80D990, error
.assert end_rtl = $80D9AD, error

; The same bytes with 8-bit registers, up to the first BRK (the entries
; decode apart until they meet at $80:D95F).
.segment "R80D953_M1X1"
.org $80D953
.a8
.i8
                ldy #$90                        ; $80:D953
                tcs
                bra box_x_m1
.assert * = $80D958, error

.segment "R80D958_M1X1"
.org $80D958
.a8
.i8
                ldy #$00                        ; $80:D958
                tsb z:$A9
                bra box_adc_m1                  ; $80:D95C
.assert * = $80D95E, error

.segment "R80D95B_M1X1"
.org $80D95B
.a8
.i8
box_x_m1:       lda #$80                        ; $80:D95B
                ora ($18,x)
box_adc_m1:     adc z:$8C                       ; $80:D95F
                sbc a:$002A,y
                sec
                sbc #$00
                ora $B0,s
                ora a:$C0A9
box_m1_end:     brk                             ; $80:D96C
.assert box_x_m1 = $80D95B, error
.assert box_adc_m1 = $80D95F, error
.assert box_m1_end = $80D96C, error

.segment "R80D978_M1X1"
.org $80D978
.a8
.i8
                ldy a:$12A2                     ; $80:D978
                lda z:$6E
                lsr a
                bcc end_box_m1
                ldy #$00                        ; $80:D980
other_m1_end:   brk                             ; $80:D982
.assert other_m1_end = $80D982, error

.segment "R80D985_M1X1"
.org $80D985
.a8
.i8
                ldy #$00                        ; $80:D985
own_m1_end:     brk                             ; $80:D987
.assert own_m1_end = $80D987, error

.segment "R80D990_M1X1"
.org $80D990
.a8
.i8
end_box_m1:     sty z:$40                       ; $80:D990
                lda #$80
                ora ($18,x)
                adc z:$40
                sbc z:$2A
                sec
                sbc #$00
                ora $B0,s
                ora a:$C0A9
end_m1_end:     brk                             ; $80:D9A2
.assert end_box_m1 = $80D990, error
.assert end_m1_end = $80D9A2, error
