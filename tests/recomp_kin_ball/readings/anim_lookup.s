; The step from which an object's next animation starts: its own step when
; +$30 is 1, else the entry of a step table at its step's byte offset.

.include "reading.inc"

.segment "R80DFD9"
.org $80DFD9
.a16
.i16
anim_step_a:    lda z:$30                       ; $80:DFD9
anim_cmp_a:     cmp #$0001
                bne anim_table_a
                ldx z:$1A
                rtl
anim_table_a:   ldy z:$1A
                lda a:$99F2,y
                tax
                rtl
anim_step_b:    lda z:$30                       ; $80:DFEA
anim_cmp_b:     cmp #$0001
                bne anim_table_b
                ldx z:$1A
                rtl
anim_table_b:   ldy z:$1A
                lda a:$9A06,y
                tax
                rtl
.assert anim_step_a = $80DFD9, error
.assert anim_cmp_a + 2 = $80DFDD, error         ; where CMP #$0001 ends at 8 bits
.assert anim_step_b = $80DFEA, error
.assert anim_cmp_b + 2 = $80DFEE, error

.segment "R80DFD9_M1X1"
.org $80DFD9
.a8
.i8
                lda z:$30
                cmp #$01
anim8_end_a:    brk                             ; $80:DFDD: the interpreter goes on
.assert anim8_end_a = $80DFDD, error

.segment "R80DFEA_M1X1"
.org $80DFEA
.a8
.i8
                lda z:$30
                cmp #$01
anim8_end_b:    brk                             ; $80:DFEE
.assert anim8_end_b = $80DFEE, error
