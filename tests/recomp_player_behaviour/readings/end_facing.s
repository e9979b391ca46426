; The facing towards the reference point near a pitch end, $84:C820.
.include "reading.inc"

.segment "R84C820"
.org $84C820
.a16
.i16
end_facing:     stz z:$82                       ; $84:C820
                lda z:$6E
                bit #$2000
                bne facing_mark
facing_4000:    bit #$4000                      ; $84:C829
                bne facing_mark
facing_side:    jsl $80E770                     ; $84:C82E: the side test
facing_side_c:  bcc facing_mark                 ; $84:C832
facing_point:   jsl $80E7B0                     ; $84:C834: the reference point
facing_dir:     jsl $80F455                     ; $84:C838
facing_eight:   jsl $80DE35                     ; $84:C83C
facing_keep:    sta z:$84                       ; $84:C840
facing_mark:    lda #$0010                      ; $84:C842
                tsb z:$6E
                lda z:$84
                jsl $80E48D
facing_test:    bmi facing_rts                  ; $84:C84D
facing_active:  lda z:$30                       ; $84:C84F
                cmp #$0001
                bne facing_rts
facing_turn:    lda z:$84                       ; $84:C856
                sta z:$2E
                stz z:$86
facing_rts:     rts                             ; $84:C85C
.assert end_facing = $84C820, error
.assert facing_4000 = $84C829, error
.assert facing_side = $84C82E, error
.assert facing_side_c = $84C832, error
.assert facing_point = $84C834, error
.assert facing_dir = $84C838, error
.assert facing_eight = $84C83C, error
.assert facing_keep = $84C840, error
.assert facing_mark = $84C842, error
.assert facing_test = $84C84D, error
.assert facing_active = $84C84F, error
.assert facing_turn = $84C856, error
.assert facing_rts = $84C85C, error
.assert * = $84C85D, error
