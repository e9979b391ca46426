; The opponent-ahead test $84:C67D (the opposing player of the other team's
; record inside the window DB:$CFCB, shifted by the heading's offset pair)
; and the offset loader $84:E94E. The test runs on in the two-object box
; test at $84:E929, whose bytes up to its RTS are read here as well.
.include "reading.inc"

.segment "R84C67D"
.org $84C67D
.a16
.i16
ahead_test:     ldy z:$9A                       ; $84:C67D
                lda a:$00CC,y
                beq ahead_off
ahead_pick:     ldy z:$88                       ; $84:C684
                lda a:$00EC,y
                bne ahead_page
ahead_other:    lda a:$00C0,y                   ; $84:C68B
ahead_page:     tax                             ; $84:C68E
                sta z:$4E
                lda a:$00FA,y
                cmp #$01C0
                bcc ahead_near
ahead_far:      lda z:$84                       ; $84:C699
                ldy #$D027
ahead_load:     jsr $E94E                       ; $84:C69E
ahead_box:      ldy #$CFCB                      ; $84:C6A1
                jmp $E929
ahead_near:     lda z:$84                       ; $84:C6A7
                ldy #$D007
                bra ahead_load
ahead_off:      rts                             ; $84:C6AE
.assert ahead_test = $84C67D, error
.assert ahead_pick = $84C684, error
.assert ahead_other = $84C68B, error
.assert ahead_page = $84C68E, error
.assert ahead_far = $84C699, error
.assert ahead_load = $84C69E, error
.assert ahead_box = $84C6A1, error
.assert ahead_near = $84C6A7, error
.assert ahead_off = $84C6AE, error

.segment "R84E94E"
.org $84E94E
.a16
.i16
offset_pair:    sty z:$40                       ; $84:E94E
                asl a
                asl a
                adc z:$40
                tay
                lda a:$0000,y
                sta z:$38
                lda a:$0002,y
                sta z:$3A
offset_rts:     rts                             ; $84:E95F
.assert offset_pair = $84E94E, error
.assert offset_rts = $84E95F, error

; The two-object box test from $84:E929 (after its clearing step): the
; object at X against the one at D shifted by the offsets, through the box
; record at Y; carry clear inside.
.segment "R84E929"
.org $84E929
.a16
.i16
box_shifted:    lda a:$0000,y                   ; $84:E929
                clc
                adc z:$08
                clc
                adc z:$38
                sbc a:$0008,x
                sec
                sbc a:$0002,y
                bcs box_out
box_shifted_y:  lda a:$0004,y                   ; $84:E93B
                clc
                adc z:$0C
                clc
                adc z:$3A
                sbc a:$000C,x
                sec
                sbc a:$0006,y
box_out:        rts                             ; $84:E94B
.assert box_shifted = $84E929, error
.assert box_shifted_y = $84E93B, error
.assert box_out = $84E94B, error
.assert * <= $84E94E, error
