; The bounce damping $83:898D, its dampers $83:8F0D, $83:8F1B, $83:8F59 and
; $83:8FDD, and the code tails $83:8F4B, $83:8FCF and $83:93C3 that the
; choice jumps to. The steps, the named call and branch sites ($83:89DD,
; $83:8F10, $83:8F15, $83:8F4E, $83:8F53, $83:8FD2, $83:8FD7), the shared
; ending at $83:8FF7 and the routines that follow ($83:89E3, $83:9003,
; $83:93F2) fix the bytes; the bounce-flag test (BIT #$0001) and the order
; of the sign tests' two paths are fitted to them. The routines of the
; ball-state package it uses ($83:9003, $83:9045, $83:9059, $83:93F2 and
; the shared ending $83:9033 of $83:9019) are not part of this reading.
.include "reading.inc"

.segment "R83898D"
.org $83898D
.a16
.i16
bounce:         lda a:$1E4C                     ; $83:898D: match setting
                beq three_q
bounce_flag:    lda a:$046E                     ; $83:8992
                bit #$0001
                bne by_setting
bounce_state:   ldy a:$0430                     ; $83:899A
                cpy #$0002
                beq three_q
bounce_state5:  cpy #$0005                      ; $83:89A2
                beq seven_e
by_setting:     lda a:$1E4C                     ; $83:89A7
                cmp #$0002
                beq half
three_q:        lda a:$0456                     ; $83:89AF
                lsr a
                sta a:$0456
                lsr a
                clc
                adc a:$0456
                sta a:$0456
three_q_x:      jsr $9003                       ; $83:89BE
three_q_y:      jmp .loword(tail_3q)            ; $83:89C1
half:           lda a:$0456                     ; $83:89C4
                lsr a
                sta a:$0456
                jmp .loword(tail_half)
seven_e:        lda a:$0456                     ; $83:89CE
                lsr a
                sta a:$0456
                lsr a
                clc
                adc a:$0456
                sta a:$0456
seven_e_x:      jsr .loword(damp_x7)            ; $83:89DD
                jmp .loword(tail_7)
.assert bounce = $83898D, error
.assert bounce_flag = $838992, error
.assert bounce_state = $83899A, error
.assert bounce_state5 = $8389A2, error
.assert by_setting = $8389A7, error
.assert three_q = $8389AF, error
.assert three_q_x = $8389BE, error
.assert three_q_y = $8389C1, error
.assert half = $8389C4, error
.assert seven_e = $8389CE, error
.assert seven_e_x = $8389DD, error
.assert * = $8389E3, error

.segment "R838F0D"
.org $838F0D
.a16
.i16
damp_x7:        lda a:$0424                     ; $83:8F0D
damp_x7_bpl:    bpl damp_x7_pos
                jsr $9045
damp_x7_jsr:    jsr .loword(damp_x7_pos)        ; $83:8F15
                jmp $9045
damp_x7_pos:    lsr a:$0424                     ; $83:8F1B
                ror a:$0422
                lda a:$0424
                sta z:$00
                lda a:$0422
                lsr a:$0424
                ror a:$0422
                clc
                adc a:$0422
                sta z:$02
                lda z:$00
                adc a:$0424
                sta z:$00
                lsr a:$0424
                ror a:$0422
                lda z:$02
                clc
                adc a:$0422
                jmp $9033                       ; the x damper's ending
tail_7:         lda a:$0428                     ; $83:8F4B
tail_7_bpl:     bpl damp_y7_pos
                jsr $9059
tail_7_jsr:     jsr .loword(damp_y7_pos)        ; $83:8F53
                jmp $9059
damp_y7_pos:    lsr a:$0428                     ; $83:8F59
                ror a:$0426
                lda a:$0428
                sta z:$00
                lda a:$0426
                lsr a:$0428
                ror a:$0426
                clc
                adc a:$0426
                sta z:$02
                lda z:$00
                adc a:$0428
                sta z:$00
                lsr a:$0428
                ror a:$0426
                lda z:$02
                clc
                adc a:$0426
                jmp .loword(y_sum)
.assert damp_x7 = $838F0D, error
.assert damp_x7_bpl = $838F10, error
.assert damp_x7_jsr = $838F15, error
.assert damp_x7_pos = $838F1B, error
.assert tail_7 = $838F4B, error
.assert tail_7_bpl = $838F4E, error
.assert tail_7_jsr = $838F53, error
.assert damp_y7_pos = $838F59, error

.segment "R838FCF"
.org $838FCF
.a16
.i16
tail_3q:        lda a:$0428                     ; $83:8FCF
tail_3q_bpl:    bpl damp_y3
                jsr $9059
tail_3q_jsr:    jsr .loword(damp_y3)            ; $83:8FD7
                jmp $9059
damp_y3:        lsr a:$0428                     ; $83:8FDD
                ror a:$0426
                lda a:$0428
                sta z:$00
                lda a:$0426
                sta z:$02
                lsr a:$0428
                ror a:$0426
                clc
                adc a:$0426
y_sum:          sta a:$0426                     ; $83:8FF7
                lda z:$00
                adc a:$0428
                sta a:$0428
damp_y3_rts:    rts                             ; $83:9002
.assert tail_3q = $838FCF, error
.assert tail_3q_bpl = $838FD2, error
.assert tail_3q_jsr = $838FD7, error
.assert damp_y3 = $838FDD, error
.assert y_sum = $838FF7, error
.assert damp_y3_rts = $839002, error
.assert * = $839003, error

.segment "R8393C3"
.org $8393C3
.a16
.i16
tail_half:      jsr $93F2                       ; $83:93C3: y halved, sign kept
                lda z:$24,x
                bpl half_x_pos
                sec
                lda #$0000
                sbc z:$22,x
                sta z:$02
                lda #$0000
                sbc z:$24,x
                sta z:$00
                lsr z:$00
                ror z:$02
                sec
                lda #$0000
                sbc z:$02
                sta z:$22,x
                lda #$0000
                sbc z:$00
                sta z:$24,x
half_x_neg_rts: rts                             ; $83:93EC
half_x_pos:     lsr z:$24,x                     ; $83:93ED
                ror z:$22,x
half_x_pos_rts: rts                             ; $83:93F1
.assert tail_half = $8393C3, error
.assert half_x_neg_rts = $8393EC, error
.assert half_x_pos = $8393ED, error
.assert half_x_pos_rts = $8393F1, error
.assert * = $8393F2, error
