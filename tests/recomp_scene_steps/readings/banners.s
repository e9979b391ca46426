; The scrolling banners: the set-up step $83:E817 (running on into the
; template copy $83:E86C), the scroll step $83:E882, the HDMA table writer
; $83:E8C1 and the two band column builders $83:E8E9 and $83:E91D.
.include "reading.inc"

.segment "R83E817"
.org $83E817
.a16
.i16
; ---- $83:E817: set-up, one frame ----
banner_setup:   jsl $808305                     ; $83:E817: screen off at once
                jsl $809F33                     ; $83:E81B: screen-clear sequence
                ldx #$9BAA
block_list:     jsl $80B527                     ; $83:E822: block list $82:9BAA
                stz a:$19A8                     ; $83:E826
                lda #$0400
                sta a:$19AA
                lda #$0017
                sta a:$1EBE
                inc a:$19A0
                ldy #$880D
script_start:   jsl $80A33B                     ; $83:E83B: palette script in slot 3
                lda #$0020
                sta z:$10
setup_column:   jsr .loword(upper_column)       ; $83:E844
                jsl $808D5E                     ; $83:E847: the queue sent at once
                inc z:$10                       ; $83:E84B
                lda z:$10
                cmp #$0024
                bcc setup_column
                ldy #$000A                      ; $83:E854
hdma_on:        jsl $808E7D                     ; $83:E857: the band channel on
                lda #$0000                      ; $83:E85B
                sta f:$7EEF00
                ldx #$EF10
first_copy:     jsl template_copy               ; $83:E865
                ldx #$EF30                      ; $83:E869: runs on into the copy
; ---- $83:E86C: the 10-byte HDMA table template to $7E:X ----
template_copy:  sep #$20                        ; $83:E86C
copy_ldy:       ldy #$0000
copy_byte:      lda a:$B243,y                   ; $83:E871
                sta f:$7E0000,x
                inx
                iny
                cpy #$000A
                bne copy_byte
                rep #$20
copy_rtl:       rtl                             ; $83:E881
; ---- $83:E882: scroll, each frame ----
scroll_step:    inc a:$19A8                     ; $83:E882
                inc a:$19A8
                dec a:$19AA
                dec a:$19AA
                lda a:$19A8
                cmp #$0400
                bcs scroll_done
                and #$0007
                bne scroll_hdma
                lda a:$19A8                     ; $83:E89B
                lsr a
                lsr a
                lsr a
                clc
                adc #$0023
                sta z:$10
                jsr .loword(upper_column)       ; $83:E8A7
                lda a:$19AA                     ; $83:E8AA
                lsr a
                lsr a
                lsr a
                sec
                sbc #$0005
                sta z:$10
                jsr .loword(lower_column)       ; $83:E8B6
scroll_hdma:    jsr .loword(hdma_values)        ; $83:E8B9
scroll_rtl:     rtl                             ; $83:E8BC
scroll_done:    inc a:$19A0                     ; $83:E8BD
done_rtl:       rtl                             ; $83:E8C0
; ---- $83:E8C1: the band positions into the half the flipped selector names ----
hdma_values:    ldx #$EF10                      ; $83:E8C1
                lda f:$7EEF00
                eor #$0001
                sta f:$7EEF00
                beq hdma_store
                ldx #$EF30                      ; $83:E8D1
hdma_store:     lda a:$19A8                     ; $83:E8D4
                and #$01FF
                sta f:$7E0001,x
                lda a:$19AA
                and #$01FF
                sta f:$7E0004,x
hdma_rts:       rts                             ; $83:E8E8
; ---- $83:E8E9: the upper band's column $10 into the queue ----
upper_column:   lda #$0004                      ; $83:E8E9
                ldx #$0000
                ldy #$0000
                jsr $E617                       ; $83:E8F2: four blocks from block row 0
                ldy #$5000                      ; $83:E8F5
                lda z:$10
                and #$0020
                beq upper_base
                ldy #$5400                      ; $83:E8FF
upper_base:     sty z:$12                       ; $83:E902
                lda z:$10
                and #$001F
                clc
                adc z:$12
                tay
                lda #$007F
                sta z:$00
                lda #$3080
                ldx #$001C
                jsl $808E46                     ; $83:E918: 28 bytes down the column
upper_rts:      rts                             ; $83:E91C
; ---- $83:E91D: the lower band's column $10 into the queue ----
lower_column:   lda #$0004                      ; $83:E91D
                ldx #$0004
                ldy #$0040
                jsr $E617                       ; $83:E926: four blocks from block row 4
                ldy #$5200                      ; $83:E929
                lda z:$10
                and #$0020
                beq lower_base
                ldy #$5600                      ; $83:E933
lower_base:     sty z:$12                       ; $83:E936
                lda z:$10
                and #$001F
                clc
                adc z:$12
                tay
                lda #$007F
                sta z:$00
                lda #$30C0
                ldx #$0018
                jsl $808E46                     ; $83:E94C: 24 bytes down the column
lower_rts:      rts                             ; $83:E950
.assert banner_setup = $83E817, error
.assert banner_setup + 4 = $83E81B, error
.assert block_list = $83E822, error
.assert script_start = $83E83B, error
.assert setup_column = $83E844, error
.assert setup_column + 3 = $83E847, error
.assert hdma_on = $83E857, error
.assert first_copy = $83E865, error
.assert template_copy = $83E86C, error
.assert copy_ldy + 2 = $83E870, error
.assert copy_rtl = $83E881, error
.assert scroll_step = $83E882, error
.assert scroll_hdma - 3 = $83E8B6, error
.assert scroll_hdma = $83E8B9, error
.assert scroll_rtl = $83E8BC, error
.assert done_rtl = $83E8C0, error
.assert hdma_values = $83E8C1, error
.assert hdma_rts = $83E8E8, error
.assert upper_column = $83E8E9, error
.assert upper_column + 9 = $83E8F2, error
.assert upper_rts - 4 = $83E918, error
.assert upper_rts = $83E91C, error
.assert lower_column = $83E91D, error
.assert lower_column + 9 = $83E926, error
.assert lower_rts - 4 = $83E94C, error
.assert lower_rts = $83E950, error
.assert * = $83E951, error

; The template copy with 8-bit index registers: LDY #$00 reads short and the
; interpreter goes on at the immediate's high byte.
.segment "R83E86C_M1X1"
.org $83E86C
.a8
.i8
                sep #$20                        ; $83:E86C
                ldy #$00
copy_m1_end:                                    ; $83:E870
.assert copy_m1_end = $83E870, error
