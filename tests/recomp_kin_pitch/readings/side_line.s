; The secondary object $05A0 placed 10 units beyond a side line, at the
; pitch x of one team record's word +$C4: the side line by the view origin
; y against the stadium's starting view y, the record by bit 15 of team 1's
; control word (reversed between the two lines); the point goes through the
; inverse view transform $80:E19B into the object's whole x and y.
.include "reading.inc"

.segment "R80D088"
.org $80D088
.a16
.i16
side_place:     phd                             ; $80:D088
                lda #$05A0
                tcd
                lda a:$009A
                cmp a:$12D0
                bpl side_far
side_near:      ldx a:$0DC4                     ; $80:D095: pitch y = -10
                ldy a:$0DA4
                bpl side_near_y
                ldx a:$0EC4
side_near_y:    ldy #$FFF6                      ; $80:D0A0
                bra side_convert
side_far:       ldx a:$0DC4                     ; $80:D0A5: pitch y = width + 10
                ldy a:$0DA4
                bmi side_far_y
                ldx a:$0EC4
side_far_y:     lda a:$12A4                     ; $80:D0B0
                clc
                adc #$000A
                tay
side_convert:   jsl $80E19B                     ; $80:D0B8: to object coordinates
side_store:     stx z:$08                       ; $80:D0BC
                sty z:$0C
                pld
                rtl
.assert side_place = $80D088, error
.assert side_near = $80D095, error
.assert side_near_y = $80D0A0, error
.assert side_far = $80D0A5, error
.assert side_far_y = $80D0B0, error
.assert side_convert = $80D0B8, error
.assert side_store = $80D0BC, error
.assert * <= $80D0CF, error                     ; the next entry
