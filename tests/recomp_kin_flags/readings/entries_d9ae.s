; Short 8-bit entries of the stretch $80:D9AE-$80:DA86: each runs a few
; instructions of the bytes at its address read with 8-bit registers and
; then leaves the rest to the interpreter. Only the instructions are known:
; a reading ends where they end.
.include "reading.inc"

.segment "R80D9AE"
.org $80D9AE
.a8
.i8
table_byte:     lda a:$9632,y                   ; $80:D9AE
table_end:                                      ; $80:D9B1: the interpreter goes on
.assert table_byte = $80D9AE, error
.assert table_end = $80D9B1, error

.segment "R80DA1E"
.org $80DA1E
.a8
.i8
store_x:        ldy a:$0088                     ; $80:DA1E
                txa
                sta a:$002C,y
                lda #$80
store_x_end:    brk                             ; $80:DA27
.assert store_x = $80DA1E, error
.assert store_x_end = $80DA27, error

.segment "R80DA3C"
.org $80DA3C
.a8
.i8
rotate_a0:      stz z:$82                       ; $80:DA3C
                lda #$20
                stz z:$14,x
                ror a:$00A0
rotate_end:                                     ; $80:DA45: the interpreter goes on
.assert rotate_a0 = $80DA3C, error
.assert rotate_end = $80DA45, error

.segment "R80DA65"
.org $80DA65
.a8
.i8
pick_load:      ldx a:$0088                     ; $80:DA65
pick_test:      lda a:$0012,x                   ; $80:DA68
                bit z:$80
                beq pick_clear
                lda z:$82
                cmp #$0B
pick_end:       brk                             ; $80:DA73
.assert pick_load = $80DA65, error
.assert pick_test = $80DA68, error
.assert pick_end = $80DA73, error

.segment "R80DA79"
.org $80DA79
.a8
.i8
pick_clear:     stz z:$80                       ; $80:DA79
pick_rtl:       rtl                             ; $80:DA7B
mark_42:        stz z:$42                       ; $80:DA7C
                dec z:$42
                tdc
                tax
                ldy #$00
                ora z:$C9
mark_end:       brk                             ; $80:DA86
.assert pick_clear = $80DA79, error
.assert pick_rtl = $80DA7B, error
.assert mark_42 = $80DA7C, error
.assert mark_end = $80DA86, error
