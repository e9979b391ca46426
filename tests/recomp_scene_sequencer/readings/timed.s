; The timed object steps: step 4 $83:E328 with its timer-end entry
; $83:E330, the tile-strip animation $83:E36E, which lies between the
; step's two parts, the strip frame upload $83:E40C and the wait $83:E427.
.include "reading.inc"

record_load = $83E095

; ---- $83:E328-$83:E449 ----
.segment "R83E328"
.org $83E328
.a16
.i16
; Step 4: the count $19A4; at its end the screen change with the record
; $81:B2BD; while it runs the strip animation and the object at $0400.
step4:          dec a:$19A4                     ; $83:E328
                bne step4_run
                ldy #$B2BD                      ; $83:E32D
; The screen change: the record at $81:Y, BG3 scrolled to $0100, palette
; script $8871 in slot 0, 60 frames of the next step, colours 1-15 of the
; first four sub-palettes of the second buffer white, script $87BE in slot 1.
screen_change:  jsr .loword(record_load)        ; $83:E330
                lda #$0100                      ; $83:E333
                sta a:$13E0
                ldy #$8871
                jsl $80A34A                     ; $83:E33C
                lda #$003C                      ; $83:E340
                sta a:$19A4
                inc a:$19A0
change_ldx:     ldx #$0000                      ; $83:E349
                lda #$7FFF
change_loop:    sta f:$7E2E02,x                 ; $83:E34F
                sta f:$7E2E22,x
                sta f:$7E2E42,x
                sta f:$7E2E62,x
                inx
                inx
                cpx #$001E
                bne change_loop
                ldy #$87BE                      ; $83:E366
                jsl $80A345
                rtl                             ; $83:E36D
.assert step4 = $83E328, error
.assert screen_change = $83E330, error
.assert change_ldx = $83E349, error
.assert change_loop = $83E34F, error
.assert * = $83E36E, error

; Every third call the strip frame $19A2 goes to VRAM and the next of the
; four frames is chosen.
strip_step:     inc a:$19B4                     ; $83:E36E
                lda a:$19B4
                cmp #$0003
                bcc strip_rts
                stz a:$19B4                     ; $83:E379
                jsr .loword(strip_frame)
                lda a:$19A2                     ; $83:E37F
                inc a
                and #$0003
                sta a:$19A2
strip_rts:      rts                             ; $83:E389
.assert strip_step = $83E36E, error
.assert strip_rts = $83E389, error
.assert * = $83E38A, error

; Step 4 while its count runs: the strip, then the object at $0400 by the
; sub-state $19A6.
step4_run:      jsr .loword(strip_step)         ; $83:E38A
                ldx #$0400                      ; $83:E38D
                lda a:$19A6
                bne step4_sub1
                lda a:$1EBE
                cmp #$0016
                beq step4_show
                lda a:$11A0
                bne step4_show
                ldy #$B2B5
                jsr .loword(record_load)        ; $83:E3A5
                stz z:$00,x                     ; $83:E3A8
step4_show:     lda a:$19A4                     ; $83:E3AA
                cmp #$00FF
                bne step4_rtl0
                lda #$4074
                sta z:$00,x
                lda #$0080
                sta z:$08,x
                lda #$0068
                sta z:$0C,x
                lda #$B000
                sta z:$04,x
                lda #$0F00
                sta z:$02,x
                ldy #$B2B9
                jsr .loword(record_load)        ; $83:E3CE
                ldy #$87C6                      ; $83:E3D1
                jsl $80A34A
                lda #$0001                      ; $83:E3D8
                sta a:$19A6
step4_rtl0:     rtl                             ; $83:E3DE
step4_sub1:     cmp #$0001                      ; $83:E3DF
                bne step4_sub2
                lda a:$19A4
                cmp #$0078
                bne step4_rtl1
                ldy #$87E2
                jsl $80A34A                     ; $83:E3EF
                ldy #$B2B9                      ; $83:E3F3
                jsr .loword(record_load)
                lda #$0002                      ; $83:E3F9
                sta a:$19A6
step4_rtl1:     rtl                             ; $83:E3FF
step4_sub2:     lda z:$00,x                     ; $83:E400
                beq step4_rtl2
                lda a:$11A0
                bne step4_rtl2
                stz z:$00,x
step4_rtl2:     rtl                             ; $83:E40B
.assert step4_run = $83E38A, error
.assert step4_show = $83E3AA, error
.assert step4_sub1 = $83E3DF, error
.assert step4_sub2 = $83E400, error
.assert * = $83E40C, error

; The strip frame $19A2 (512 bytes from $7F:2800 + 32 x frame) to VRAM
; word $3000.
strip_frame:    lda #$007F                      ; $83:E40C
                sta z:$00
                lda a:$19A2
                xba
                lsr a
                lsr a
                lsr a
                clc
                adc #$2800
                ldy #$3000
                ldx #$0200
                jsl $808E37                     ; $83:E422
                rts                             ; $83:E426
.assert strip_frame = $83E40C, error
.assert * = $83E427, error

; Step 5: 60 frames; palette script $8879 in slot 1 at 50, the strip while
; the step word is 5.
step5:          lda a:$19A4                     ; $83:E427
                cmp #$0032
                bne step5_strip
                ldy #$8879
                jsl $80A345                     ; $83:E432
step5_strip:    lda a:$19A0                     ; $83:E436
                cmp #$0005
                bne step5_count
                jsr .loword(strip_step)         ; $83:E43E
step5_count:    dec a:$19A4                     ; $83:E441
                bne step5_rtl
                inc a:$19A0                     ; $83:E446
step5_rtl:      rtl                             ; $83:E449
.assert step5 = $83E427, error
.assert step5_strip = $83E436, error
.assert step5_count = $83E441, error
.assert * = $83E44A, error

; ---- $83:E330 with 8-bit index registers: Y = $71 and DEY, then the BRK
; byte of LDX #$0000 ----
.segment "R83E330_M1X1"
.org $83E330
.a8
.i8
change8:        jsr .loword(record_load)        ; $83:E330: returns with 16-bit A
.a16
                lda #$0100
                sta a:$13E0
                ldy #$71
                dey                             ; $83:E33B
                jsl $80A34A                     ; $83:E33C
                lda #$003C
                sta a:$19A4
                inc a:$19A0
                ldx #$00                        ; $83:E349
change8_end:    brk                             ; $83:E34B: the interpreter goes on
.assert change8_end = $83E34B, error
