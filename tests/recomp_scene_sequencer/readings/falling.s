; The falling objects: the load step $83:E6BC, the step $83:E6EB with its
; spawner $83:E722, mover $83:E793 and bottom-edge check $83:E7B8, and the
; load step $83:E7D5 with picture 6.
.include "reading.inc"

scroll_clear = $83E07E
record_b2a9 = $83E092
y_add = $83E31A
screen_change = $83E330
picture_load = $83E4EA

; ---- $83:E6BC-$83:E80D ----
.segment "R83E6BC"
.org $83E6BC
.a16
.i16
; Step 11: the falling objects' graphics, scroll 0, palette script $8858
; in slot 3, four layers, the spawn words.
falling_load:   jsl $808305
                jsl $809F33
                ldx #$9BC1
                jsl $80B527
                jsr .loword(scroll_clear)
                ldy #$8858
                jsl $80A33B
                lda #$0017
                sta a:$1EBE
                lda #$0001
                sta a:$19AC
                stz a:$19AE
                stz a:$19A6
                inc a:$19A0
                rtl
.assert falling_load = $83E6BC, error
.assert * = $83E6EB, error

; Step 12 by its phase: spawning and moving; moving until the last one's
; centre reaches line 112; 20 frames of hold, then the screen change with
; the record $81:B2C1.
falling:        lda a:$19A6
                bne falling_wait
                jsr .loword(spawner)
                jsr .loword(mover)
                rtl
falling_wait:   cmp #$0001
                bne falling_hold
                jsr .loword(mover)
                ldx a:$19B0
                lda z:$0C,x
                bmi falling_rtl
                cmp #$0070
                bcc falling_rtl
                inc a:$19A6
                lda #$0014
                sta a:$19A4
falling_rtl:    rtl
falling_hold:   dec a:$19A4
                bne falling_rtl
                ldy #$B2C1
                jsl screen_change
                rtl
.assert falling = $83E6EB, error
.assert * = $83E722, error

; Every tenth frame the next entry of the spawn list $81:B257 into the
; first free record: a kind, a gap ($FE) or the end ($FF).
spawner:        dec a:$19AC
                bne spawn_rts
                lda #$000A
                sta a:$19AC
                lda a:$19AE
                asl a
                tay
                ldx #$0400
spawn_find:     lda z:$00,x
                beq spawn_entry
                txa
                clc
                adc #$0040
                tax
                cpx #$0680
                bne spawn_find
spawn_rts:      rts
spawn_entry:    lda a:$B257,y
                and #$00FF
                cmp #$00FF
                beq spawn_end
                cmp #$00FE
                beq spawn_next
                sta z:$30,x
                lda a:$B258,y
                and #$00FF
                sta z:$08,x
                ldy z:$30,x
                lda a:$B294,y
                and #$00FF
                lsr a
                eor #$FFFF
                inc a
                sta z:$0C,x
                lda z:$30,x
                asl a
                tay
                lda a:$B24D,y
                sta z:$00,x
                stz z:$0A,x
                lda #$0C00
                sta z:$02,x
                lda #$B000
                sta z:$04,x
                lda #$0004
                sta z:$28,x
                stx a:$19B0
spawn_next:     inc a:$19AE
                rts
spawn_end:      inc a:$19A6
                rts
.assert spawner = $83E722, error
.assert * = $83E793, error

; Every live record falls faster by 3/16 pixel a frame and is switched off
; once it has left the bottom of the screen.
mover:          ldx #$0400
mover_record:   lda z:$00,x
                beq mover_next
                lda z:$26,x
                clc
                adc #$3000
                sta z:$26,x
                bcc mover_move
                inc z:$28,x
mover_move:     jsr .loword(y_add)
                jsr .loword(edge_check)
mover_next:     txa
                clc
                adc #$0040
                tax
                cpx #$0680
                bcc mover_record
                rts
.assert mover = $83E793, error
.assert * = $83E7B8, error

; The object at X off once its centre is 224 + h/2 to 224 + 3h/2.
edge_check:     ldy z:$30,x
                lda a:$B294,y
                and #$00FF
                sta z:$00
                lsr a
                clc
                adc #$00E0
                sta z:$02
                lda z:$0C,x
                sec
                sbc z:$02
                cmp z:$00
                bcs edge_rts
                stz z:$00,x
edge_rts:       rts
.assert edge_check = $83E7B8, error
.assert * = $83E7D5, error

; Step 13: two resource lists, the screen record $81:B2A9, scroll and
; backdrop colour 0, picture 6 for 10 frames.
picture6_load:  jsl $808305
                jsl $809F33
                ldx #$9BD3
                jsl $80B527
                ldx #$9C91
                jsl $80B527
                jsr .loword(record_b2a9)
                stz a:$13E0
                lda #$0000
                sta f:$7E2C00
                lda #$0006
                sta a:$19A2
                stz a:$19A6
                lda #$000A
                sta a:$19A4
                jsr .loword(picture_load)
                inc a:$19A0
                rtl
.assert picture6_load = $83E7D5, error
.assert * = $83E80E, error
