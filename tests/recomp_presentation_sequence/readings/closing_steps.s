; Steps 12 to 17 of the presentation sequence in bank $0B: the entry loop
; of fourteen objects and the two closing objects; the loop of steps 13-15
; that moves, blinks and re-places the object $0800; the closing blink
; after a skip, which waits for the countdown $19C0; and the last step,
; which switches to top-level state 3, or 5 after a skip.
.include "reading.inc"

.segment "R8BD43C"
.org $8BD43C
.a16
.i16
step12:         jsr .loword($8BD59C)            ; $0B:D43C
                bmi step12_go
                rtl
step12_go:      dec a:$19B4
                beq step12_end
                ldx #$0480
                lda #$000E
                sta z:$10
entry_loop:     dec z:$10
                bmi step12_return
                lda z:$3E,x
                sec
                sbc #$0011
                bmi entry_near
                dec z:$3E,x
                bra entry_next
entry_near:     lda z:$3E,x
                beq entry_next
                dec z:$3E,x
entry_seq:      jsl $8A9816
entry_move:     jsl $8BD919
entry_next:     txa
                clc
                adc #$0040
                tax
                bra entry_loop
step12_end:     ldx #$F617
                lda #$0400
step12_text:    jsl $80A022
                ldx #$0800
                lda #$EDD5
                sta z:$00,x
                ldy #$0080
step12_place1:  jsr .loword($8BD8D6)
                lda #$0600
                sta z:$02,x
                ldx #$0840
                lda #$EE12
                sta z:$00,x
                ldy #$0088
step12_place2:  jsr .loword($8BD8D6)
                lda #$0600
                sta z:$02,x
                lda #$0005
                sta a:$19B0
                lda #$0030
                sta a:$19B4
                inc a:$0034
step12_return:  rtl
step13:         jsr .loword($8BD59C)            ; $0B:D4B5
                bmi step13_go
                rtl
step13_go:      ldx #$0800
step13_move1:   jsl $8BD919
                ldx #$0840
step13_move2:   jsl $8BD919
                dec a:$19B4
                bne step13_return
                stz a:$0864
                stz a:$0862
                lda #$00C0
                sta a:$19B4
                inc a:$0034
step13_return:  rtl
step14:         jsr .loword($8BD59C)            ; $0B:D4DE
                bmi step14_go
                rtl
step14_go:      dec a:$19B4
                bne step14_blink
                lda #$0030
                sta a:$19B4
                inc a:$0034
                rtl
step14_blink:   lda a:$19B4
                and #$001F
                bne step14_show
                stz a:$0800
                bra step14_return
step14_show:    cmp #$0018
                bne step14_return
                lda #$EDD5
                sta a:$0800
step14_return:  rtl
step15:         jsr .loword($8BD59C)            ; $0B:D50C
                bmi step15_go
                rtl
step15_go:      ldx #$0800
step15_move:    jsl $8BD919
                dec a:$19B4
                bpl step15_return
                dec a:$19B0
                bmi step15_last
                ldy #$0080
step15_place:   jsr .loword($8BD8D6)
                lda #$0600
                sta z:$02,x
                lda #$0030
                sta a:$19B4
                lda a:$0034
                dec a
                dec a
                sta a:$0034
                rtl
step15_last:    lda #$0020
                sta a:$19B4
step15_fade:    jsl $80A294
                lda #$0011
                sta a:$0034
step15_return:  rtl
step16:         lda a:$19B4                     ; $0B:D54E
                beq step16_wait
                dec a:$19B4
                and #$0007
                bne step16_show
                stz a:$0800
                bra step16_return
step16_show:    cmp #$0002
                bne step16_return
                lda #$EDD5
                sta a:$0800
step16_return:  rtl
step16_wait:    lda a:$19C0
                beq step16_fade
                rtl
step16_fade:    lda #$0020
                sta a:$19B4
step16_op8:     jsl $80A294
                inc a:$0034
                rtl
step17:         dec a:$19B4                     ; $0B:D580
                bmi step17_go
                rtl
step17_go:      lda #$0003
                ldx a:$19B6
                beq step17_switch
                lda #$0005
step17_switch:  jsl $8085CE
                stz a:$0044
                stz a:$0068
                rtl
.assert step12 = $8BD43C, error
.assert step13 = $8BD4B5, error
.assert step14 = $8BD4DE, error
.assert step15 = $8BD50C, error
.assert step16 = $8BD54E, error
.assert step17 = $8BD580, error
.assert * = $8BD59C, error                      ; the skip check
