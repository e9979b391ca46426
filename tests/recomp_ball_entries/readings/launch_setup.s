; The launch set-up $83:9604 shared by the entry handlers: the slow-down
; amounts $83:960B (1/512 of each ground-velocity component's magnitude,
; through the magnitude routine $83:961E), then the probe set-up $83:9B3F.
.include "reading.inc"

.segment "R839604"
.org $839604
.a16
.i16
launch_setup:   jsr .loword(slow_down)          ; $83:9604
setup_probe:    jsr $9B3F                       ; $83:9607
setup_rtl:      rtl                             ; $83:960A
slow_down:      lda z:$22,x                     ; $83:960B
                ldy z:$24,x                     ; the sign last, in N
                jsr .loword(magnitude)
slow_x:         sta z:$78,x                     ; $83:9612
                lda z:$26,x
                ldy z:$28,x
                jsr .loword(magnitude)
slow_y:         sta z:$7A,x                     ; $83:961B
slow_rts:       rts                             ; $83:961D
magnitude:      sta z:$02                       ; $83:961E: fraction
                sty z:$00                       ; integer
                bpl mag_shift
                sec
mag_negate:     lda #$0000                      ; $83:9625
                sbc z:$02
                sta z:$02
                lda #$0000
                sbc z:$00
                sta z:$00
mag_shift:      ldy #$0009                      ; $83:9633
mag_loop:       lsr z:$00                       ; $83:9636
                ror z:$02
                dey
                bne mag_loop
                lda z:$02
mag_rts:        rts                             ; $83:963F
.assert launch_setup = $839604, error
.assert setup_probe = $839607, error
.assert setup_rtl = $83960A, error
.assert slow_down = $83960B, error
.assert slow_x = $839612, error
.assert slow_y = $83961B, error
.assert slow_rts = $83961D, error
.assert magnitude = $83961E, error
.assert mag_negate + 2 = $839627, error         ; where LDA #$0000 ends at 8 bits
.assert mag_shift = $839633, error
.assert mag_shift + 2 = $839635, error          ; where LDY #$0009 ends at 8 bits
.assert mag_loop = $839636, error
.assert mag_rts = $83963F, error
.assert * = $839640, error                      ; the row index

; $83:961E with 8-bit registers: the stores as bytes; with N set SEC and
; LDA #$00 (the interpreter goes on at $83:9627), else LDY #$09 (at $83:9635).
.segment "R83961E_M1X1"
.org $83961E
.a8
.i8
                sta z:$02
                sty z:$00
                bpl mag_m1_shift
                sec
                lda #$00
mag_m1_neg_end: brk                             ; $83:9627
.assert mag_m1_neg_end = $839627, error

.segment "R839633_M1X1"
.org $839633
.a8
.i8
mag_m1_shift:   ldy #$09                        ; $83:9633
mag_m1_end:     brk                             ; $83:9635
.assert mag_m1_shift = $839633, error
.assert mag_m1_end = $839635, error
