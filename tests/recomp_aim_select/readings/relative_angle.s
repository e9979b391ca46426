; Relative-angle lookups: the accumulator's angle or direction less one of
; the object's own words, reduced to a table's size and looked up in a
; bank-$81 table.
.include "reading.inc"

.segment "R80E46B"
.org $80E46B
.a16
.i16
sector:         sec                             ; $80:E46B: 16 sectors from +$7E
                sbc z:$7E
                inc a
                inc a
                lsr a
                lsr a
sector_and:     and #$000F
                tay
                lda a:$9A52,y
                and #$00FF
                sta z:$86
sector_rtl:     rtl                             ; $80:E47E
rel_dir:        sec                             ; $80:E47F: 64 steps from +$58
                sbc z:$58
rel_dir_and:    and #$003F
                tay
                lda a:$96C2,y
                and #$00FF
rel_dir_rtl:    rtl                             ; $80:E48C
facing_rel:     sec                             ; $80:E48D: 8 directions from +$2E
                sbc z:$2E
facing_and:     and #$0007
                asl a
                tay
                lda a:$96B2,y
                sta z:$86
facing_rtl:     rtl                             ; $80:E49A
facing_rel2:    sec                             ; $80:E49B: the same head
                sbc z:$2E
facing2_and:    and #$0007
.assert sector = $80E46B, error
.assert sector_and + 2 = $80E474, error         ; where AND #$000F ends at 8 bits
.assert sector_rtl = $80E47E, error
.assert rel_dir = $80E47F, error
.assert rel_dir_and + 2 = $80E484, error
.assert rel_dir_rtl = $80E48C, error
.assert facing_rel = $80E48D, error
.assert facing_and + 2 = $80E492, error
.assert facing_rtl = $80E49A, error
.assert facing_rel2 = $80E49B, error
.assert facing2_and + 2 = $80E4A0, error
.assert * = $80E4A1, error                      ; the rest of $80:E49B is not read here

.segment "R80E46B_M1X1"
.org $80E46B
.a8
.i8
                sec                             ; $80:E46B
                sbc z:$7E
                inc a
                inc a
                lsr a
                lsr a
                and #$0F
sector_m1_end:  brk                             ; $80:E474: the interpreter goes on
.assert sector_m1_end = $80E474, error

.segment "R80E47F_M1X1"
.org $80E47F
.a8
.i8
                sec                             ; $80:E47F
                sbc z:$58
                and #$3F
rel_dir_m1_end: brk                             ; $80:E484
.assert rel_dir_m1_end = $80E484, error

.segment "R80E48D_M1X1"
.org $80E48D
.a8
.i8
                sec                             ; $80:E48D
                sbc z:$2E
                and #$07
facing_m1_end:  brk                             ; $80:E492
.assert facing_m1_end = $80E492, error

.segment "R80E49B_M1X1"
.org $80E49B
.a8
.i8
                sec                             ; $80:E49B
                sbc z:$2E
                and #$07
facing2_m1_end: brk                             ; $80:E4A0
.assert facing2_m1_end = $80E4A0, error
