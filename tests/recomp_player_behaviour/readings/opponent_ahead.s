; The opponent-ahead test $84:C67D (the opposing player of the other team's
; record inside the window DB:$CFCB, shifted by the heading's offset pair)
; and the offset loader $84:E94E. The test runs on in the two-object box
; test at $84:E929 (its reading: tests/recomp_keeper).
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

