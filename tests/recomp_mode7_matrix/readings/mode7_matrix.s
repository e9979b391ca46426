; The per-frame Mode 7 step $A4:B4E1: nothing, the whole-screen matrix
; ($A4:B542 with the term pair $A4:B561) or one state of the per-line
; matrix tables through the state table $A4:B4FC (start $A4:B502, continue
; $A4:B52A, empty $A4:B541), whose line step is $A4:B5D1.
.include "reading.inc"

; $A4:B4E1: by the enable word: 0 nothing, 1 the whole-screen matrix,
; anything else the line-table state $1C62 through the table $A4:B4FC.
.segment "RA4B4E1"
.org $A4B4E1
.a16
.i16
step:           lda a:$1C60                     ; $A4:B4E1
                beq step_done
                dec a                           ; $A4:B4E6
                beq whole_screen
step_state:     lda a:$1C62                     ; $A4:B4E9
                phx                             ; the table read keeps X
                asl a
                tax
                lda f:$A4B4FC,x
                plx
                sta z:$00
step_jump:      jmp ($0000)                     ; $A4:B4F6
step_done:      rtl                             ; $A4:B4F9
.assert step = $A4B4E1, error
.assert step_state = $A4B4E9, error
.assert step_jump = $A4B4F6, error
.assert step_done = $A4B4F9, error
.assert * <= $A4B4FC, error                     ; the state table

; $A4:B502 on: the start, continue and empty states, the whole-screen
; matrix, its term pair and the line step, one run of bytes.
.segment "RA4B502"
.org $A4B502
.a16
.i16
lines_start:    lda f:$7EEF00                   ; $A4:B502
                lsr a
lines_y_odd:    ldy #$EF40                      ; $A4:B507
lines_x_odd:    ldx #$F740                      ; $A4:B50A
                bcs lines_bases                 ; $A4:B50D
lines_y_even:   ldy #$F340                      ; $A4:B50F
                ldx #$FB40                      ; $A4:B512
lines_bases:    sty a:$1C80                     ; $A4:B515
                stx a:$1C82
lines_first:    lda #$00B0                      ; $A4:B51B
                sta a:$1C74
                lda #$005E
                sta a:$1C72
                inc a:$1C62
lines_more:     jsr .loword(line_step)          ; $A4:B52A
                bcc lines_wait
                lda f:$7EEF00                   ; $A4:B52F
                eor #$0001
                sta f:$7EEF00
                sta f:$7EEF20
                stz a:$1C62
lines_wait:     rtl                             ; $A4:B541
whole_screen:   lda a:$1C6E                     ; $A4:B542
                jsl $A4B561
                sty a:$1EC8                     ; $A4:B549: M7A
                sta a:$1ECA                     ; M7B
                lda a:$1C70
                jsl $A4B561
                sty a:$1ECE                     ; $A4:B556: M7D
whole_negate:   eor #$FFFF                      ; $A4:B559
                inc a
                sta a:$1ECC                     ; M7C
                rtl
pair:           stz z:$0E                       ; $A4:B561
                clc
pair_add:       adc #$0080                      ; $A4:B564
                bpl pair_doubled
                eor #$FFFF
                inc a
                inc z:$0E
pair_doubled:   stz z:$00                       ; $A4:B56F
                tay
pair_divisor:   lda #$0080                      ; $A4:B572
                jsl $808B7E                     ; $A4:B575: 2v
                sta z:$08
                lda a:$1ED4
                asl a
                tax
                phx
                lda f:$8CCE01,x
                ldy z:$08
                jsl $808AE9                     ; $A4:B587
                lda a:$1ED4                     ; $A4:B58B: the cosine's sign
                clc
                adc #$0080
                and #$01FF
                cmp #$0100
                lda z:$0E
                and #$0001
                bcc pair_cos_sign
                eor #$0001
pair_cos_sign:  lsr a                           ; $A4:B5A2
                lda z:$01
                bcc pair_cos
                eor #$FFFF
                inc a
pair_cos:       sta z:$0A                       ; $A4:B5AB
                plx
                lda f:$8CCD01,x
                ldy z:$08
                jsl $808AE9                     ; $A4:B5B4
                lda a:$1ED4                     ; $A4:B5B8: the sine's sign
                cmp #$0100
                lda z:$0E
                bcc pair_sin_sign
                eor #$0001
pair_sin_sign:  lsr a                           ; $A4:B5C5
                lda z:$01
                bcc pair_sin
                eor #$FFFF
                inc a
pair_sin:       ldy z:$0A                       ; $A4:B5CE
                rtl
.assert lines_start = $A4B502, error
.assert lines_y_odd = $A4B507, error
.assert lines_y_even = $A4B50F, error
.assert lines_bases = $A4B515, error
.assert lines_first + 2 = $A4B51D, error        ; where the 8-bit start hands over
.assert lines_more = $A4B52A, error
.assert lines_wait = $A4B541, error
.assert whole_screen = $A4B542, error
.assert whole_negate = $A4B559, error
.assert pair = $A4B561, error
.assert pair_add + 2 = $A4B566, error           ; where the 8-bit pair hands over
.assert pair_divisor + 2 = $A4B574, error       ; where the 8-bit step's run hands over
.assert * = $A4B5D1, error                      ; the line step

; $A4:B5D1: the line step, up to 96 lines from $1C74 down to $1C72.
line_step:      rep #$30                        ; $A4:B5D1
                lda a:$1EDA
                asl a
                tax
                lda f:$8CCE01,x
                ldy #$0080
                jsl $808AD8
                xba
                and #$00FF
                sta z:$0A                       ; cb / 2
                lda f:$8CCD01,x
                and #$00FF
                sta z:$0C                       ; sb
                lda a:$1ED4
                asl a
                tax
                stx z:$0E
                lda f:$8CCD01,x
                and #$00FF
                sta z:$10                       ; sa
                stz z:$12
                lda a:$1ED4
                and #$0100
                beq ls_sin_sign
                inc z:$12
ls_sin_sign:    ldx z:$0E
                lda f:$8CCE01,x
                and #$00FF
                sta z:$14                       ; ca
                stz z:$16
                lda a:$1ED4
                clc
                adc #$0080
                and #$0100
                beq ls_cos_sign
                inc z:$16
ls_cos_sign:    stz z:$0E
                lda a:$1C6E
                clc
                adc #$0080
                bpl ls_scale_sign
                eor #$FFFF
                inc a
                inc z:$0E
ls_scale_sign:  sta z:$08                       ; |h|
                lda #$0060
                sta z:$06
                ldy a:$1C74
ls_line:        sty z:$1E
                tya
                asl a
                asl a
                tay
                clc
                adc a:$1C80
                sta a:$1C84
                tya
                clc
                adc a:$1C82
                sta a:$1C86
                lda z:$0E
                sta z:$18
                stz z:$1A
                lda a:$1ED2
                sec
                sbc a:$13B0
                sec
                sbc z:$1E
                bpl ls_distance
                eor #$FFFF
                inc a
                inc z:$18
                inc z:$1A
ls_distance:    sta z:$1C                       ; |d|
                ldy z:$08
                jsl $808AFF                     ; P1 = |d| x |h|
                lda z:$1C
                ldy z:$0C
                jsl $808AD8
                xba
                and #$00FF                      ; e
                cmp z:$0A
                bcs ls_saturate
                lsr z:$1A
                bcs ls_denominator
                eor #$FFFF
                inc a
ls_denominator: clc
                adc z:$0A
                ldy z:$01
                jsl $808B7E                     ; Q = P1 / denominator
                cpy #$0000
                bne ls_saturate
                tay
                lda z:$0C
                jsl $808AFF
                lda z:$01                       ; T
                lsr z:$18
                bcc ls_correction
                eor #$FFFF
                inc a
ls_correction:  sta z:$00
                stz z:$18
                lda z:$0E
                lsr a
                lda z:$08
                bcc ls_signed_h
                eor #$FFFF
                inc a
ls_signed_h:    clc
                adc z:$00
                bpl ls_sum
                eor #$FFFF
                inc a
                inc z:$18
ls_sum:         tay
                lda #$0080
                stz z:$00
                jsl $808B7E                     ; s = 2 |h + T|
                bra ls_scale
ls_saturate:    lda #$7FFF
ls_scale:       sta z:$1A
                tay
                lda z:$14
                jsl $808AFF
                lda z:$16
                eor z:$18
                lsr a
                lda z:$01
                bcc ls_cos_term
                eor #$FFFF
                inc a
ls_cos_term:    ldx a:$1C84
                sta f:$7E0000,x                 ; table 1: M7A
                ldx a:$1C86
                sta f:$7E0002,x                 ; table 2: M7D
                ldy z:$1A
                lda z:$10
                jsl $808AFF
                lda z:$12
                eor z:$18
                lsr a
                lda z:$01
                bcc ls_sin_term
                eor #$FFFF
                inc a
ls_sin_term:    ldx a:$1C84
                sta f:$7E0002,x                 ; table 1: M7B
                eor #$FFFF
                inc a
                ldx a:$1C86
                sta f:$7E0000,x                 ; table 2: M7C
                ldy z:$1E
                cpy a:$1C72
                bne ls_next
                sec
                rts
ls_next:        dey
                dec z:$06
                beq ls_budget
                jmp .loword(ls_line)
ls_budget:      sty a:$1C74
                clc
                rts
.assert line_step = $A4B5D1, error
.assert * <= $A4B741, error                     ; the upload

; The 8-bit start: LDY #$EF40 reads as LDY #$40 and SBC $F7:40A2, and on
; the borrow path LDY #$F340 as LDY #$40, SBC ($A2,S),Y and RTI.
.segment "RA4B502_M1X1"
.org $A4B502
.a8
.i8
                lda f:$7EEF00
                lsr a
                ldy #$40
lines8_sbc:     sbc f:$F740A2                   ; $A4:B509
                bcs lines8_bases
                ldy #$40                        ; $A4:B50F
lines8_sbc_sr:  sbc ($A2,s),y                   ; $A4:B511
lines8_rti:     rti                             ; $A4:B513
                xce
lines8_bases:   sty a:$1C80                     ; $A4:B515
                stx a:$1C82
                lda #$B0
lines8_end:     brk                             ; $A4:B51D
.assert lines8_sbc = $A4B509, error
.assert lines8_sbc_sr = $A4B511, error
.assert lines8_rti = $A4B513, error
.assert lines8_bases = $A4B515, error
.assert lines8_end = $A4B51D, error

; The 8-bit whole-screen step from the negation on: EOR #$FFFF splits into
; EOR #$FF and a long indexed SBC, and the bytes run on into the term pair up to
; the high byte of its LDA #$0080.
.segment "RA4B559_M1X1"
.org $A4B559
.a8
.i8
                eor #$FF
                sbc f:$CC8D1A,x                 ; $A4:B55B
                asl a:$646B,x                   ; $A4:B55F
                asl a:$6918                     ; $A4:B562
                bra whole8_bpl                  ; $A4:B565
whole8_bpl:     bpl whole8_stz                  ; $A4:B567
                eor #$FF
                sbc f:$0EE61A,x                 ; $A4:B56B
whole8_stz:     stz z:$00                       ; $A4:B56F
                tay
                lda #$80
whole8_end:     brk                             ; $A4:B574
.assert whole8_bpl = $A4B567, error
.assert whole8_stz = $A4B56F, error
.assert whole8_end = $A4B574, error

; The 8-bit term pair: STZ, CLC and ADC #$80, then the interpreter.
.segment "RA4B561_M1X1"
.org $A4B561
.a8
.i8
                stz z:$0E
                clc
                adc #$80
pair8_end:      brk                             ; $A4:B566
.assert pair8_end = $A4B566, error
