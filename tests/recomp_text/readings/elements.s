; Element drawing: $85:91D5 looks up the record of ElementTable ($87:AC80)
; and draws the four edges of its frame; $85:9237 draws a horizontal edge,
; $85:9285 a side; each edge is queued word by word ($80:8DE3/8DE8/8E17/8E22).
.include "reading.inc"

.segment "R8591D5"
.org $8591D5
.a16
.i16
element:        asl a                           ; $85:91D5
                asl a
                tax
                bne element_draw
element_none:   jmp .loword(element_rtl)        ; $85:91DA
element_draw:   phb                             ; $85:91DD
                pea $8700
                plb
                plb
                phd
element_lda0:   lda #$0000                      ; $85:91E4
                tcd
                stx z:$02
                lda #$007F
                sta z:$1A
                lda a:$AC80,x                   ; the corner
                sta z:$18
                ldy #$0000
                jsr .loword(edge_row)
element_left:   lda z:$18                       ; $85:91FA
                clc
                adc #$0040
                sta z:$18
                ldy #$0000
                jsr .loword(edge_side)
element_right:  lda a:$AC82,x                   ; $85:9208: w
                and #$00FF
                asl a
                clc
                adc z:$18
                sta z:$18
                ldy #$4000
                jsr .loword(edge_side)
element_bottom: lda a:$AC83,x                   ; $85:921A: h
                inc a
                inc a
                and #$00FF
                asl a
                asl a
                asl a
                asl a
                asl a
                asl a
                clc
                adc a:$AC80,x
                sta z:$18
                ldy #$8000
                jsr .loword(edge_row)
element_done:   pld                             ; $85:9234
                plb
element_rtl:    rtl                             ; $85:9236
edge_row:       sty z:$00                       ; $85:9237
                sec
                adc #$3000
                lsr a
                tay
                jsl $808DE8
row_corner:     lda #$1C07                      ; $85:9243
                ora z:$00
                sta [$18]
                jsl $808E17
row_count:      ldx z:$02                       ; $85:924E
                lda a:$AC82,x
                dec a
                dec a
                and #$00FF
                cmp #$0040
                bcs row_close
row_fill:       sta z:$04                       ; $85:925D
                ldy #$0002
row_loop:       lda #$1C08                      ; $85:9262
                ora z:$00
                sta [$18],y
                jsl $808E17
row_step:       iny                             ; $85:926D
                iny
                dec z:$04
                bpl row_loop
row_right:      lda #$5C07                      ; $85:9273
                ora z:$00
                sta [$18],y
                jsl $808E17
row_close:      jsl $808E22                     ; $85:927E
row_ret:        ldx z:$02                       ; $85:9282
                rts
edge_side:      sty z:$00                       ; $85:9285
                sec
                adc #$3000
                lsr a
                tay
                jsl $808DE3
side_count:     ldx z:$02                       ; $85:9291
                lda a:$AC83,x
                and #$00FF
                cmp #$0040
                bcs side_close
side_fill:      sta z:$04                       ; $85:929E
                ldy #$0000
side_loop:      lda #$1C09                      ; $85:92A3
                ora z:$00
                sta [$18],y
                jsl $808E17
side_step:      tya                             ; $85:92AE
                clc
                adc #$0040
                tay
                dec z:$04
                bpl side_loop
side_close:     jsl $808E22                     ; $85:92B8
side_ret:       ldx z:$02                       ; $85:92BC
                rts
.assert element = $8591D5, error
.assert element_none = $8591DA, error
.assert element_draw = $8591DD, error
.assert element_lda0 = $8591E4, error
.assert element_lda0 + 2 = $8591E6, error
.assert element_left = $8591FA, error
.assert element_right = $859208, error
.assert element_bottom = $85921A, error
.assert element_done = $859234, error
.assert element_rtl = $859236, error
.assert edge_row = $859237, error
.assert row_corner = $859243, error
.assert row_count = $85924E, error
.assert row_fill = $85925D, error
.assert row_loop = $859262, error
.assert row_step = $85926D, error
.assert row_right = $859273, error
.assert row_close = $85927E, error
.assert row_ret = $859282, error
.assert edge_side = $859285, error
.assert side_count = $859291, error
.assert side_fill = $85929E, error
.assert side_loop = $8592A3, error
.assert side_step = $8592AE, error
.assert side_close = $8592B8, error
.assert side_ret = $8592BC, error
.assert * = $8592BF, error

; With 8-bit registers: the opening as far as $85:91E6, the $00 of LDA #$0000.
.segment "R8591D5_M1X1"
.org $8591D5
.a8
.i8
                asl a
                asl a
                tax
                bne element_draw_m1
                jmp .loword(element_rtl)
element_draw_m1: phb
                pea $8700
                plb
                plb
                phd
                lda #$00
element_m1_end: brk                             ; $85:91E6
.assert element_m1_end = $8591E6, error
