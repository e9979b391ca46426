; The scroll-band HDMA tables: the band set-up reset $A4:96A1, the
; panel-sequence reset $A4:96C4, the reset and build $A4:96D3 (which runs on
; into the frame build $A4:96DA), and the three builders and the ring
; parameters they share, as the 16-bit readings; the 8-bit readings of the
; four entries follow. The builders' code ends before the next routine where
; a gap is marked.
.include "reading.inc"

; Selector byte and the four table halves of bank $7E; every entry is a
; count byte and a value word, three bytes from the half's start.
SELECTOR        = $7EEF50
TABLES          = $7E0000

.segment "RA496A1"
.org $A496A1
.a16
.i16
setup_reset:    lda a:$0070                     ; $A4:96A1: the game mode
setup_cmp:      cmp #$000F                      ; $A4:96A4
                beq setup_done
                lda a:$15FE                     ; $A4:96A9
                bne setup_done
                jsl reset_build                 ; $A4:96AE
                stz a:$15DE                     ; $A4:96B2
                ldy #$000E
                jsl $808E70                     ; $A4:96B8
                ldy #$0010                      ; $A4:96BC
                jsl $808E70                     ; $A4:96BF
setup_done:     rtl                             ; $A4:96C3
panel_reset:    jsl reset_build                 ; $A4:96C4
                stz a:$15DE                     ; $A4:96C8
panel_ldy:      ldy #$0010                      ; $A4:96CB
                jsl $808E70                     ; $A4:96CE
                rtl                             ; $A4:96D2
reset_build:    lda #$0000                      ; $A4:96D3
                sta f:SELECTOR                  ; $A4:96D6 (and the byte after it)
frame_build:    lda a:$1E4C                     ; $A4:96DA: the match option word
frame_cmp:      cmp #$0001                      ; $A4:96DD
                bne frame_pitch
                jsr .loword(fixed_vertical)     ; $A4:96E2
                bra frame_flip                  ; $A4:96E5
frame_pitch:    jsr .loword(horizontal)         ; $A4:96E7
                jsr .loword(vertical)           ; $A4:96EA
frame_flip:     sep #$20                        ; $A4:96ED
                lda f:SELECTOR
                eor #$01
                sta f:SELECTOR
                rep #$20
                rtl                             ; $A4:96FB
.assert setup_reset = $A496A1, error
.assert setup_cmp + 2 = $A496A6, error          ; where CMP #$0F ends at 8 bits
.assert setup_done = $A496C3, error
.assert panel_reset = $A496C4, error
.assert panel_ldy + 2 = $A496CD, error          ; where LDY #$10 ends at 8 bits
.assert reset_build = $A496D3, error
.assert reset_build + 2 = $A496D5, error        ; where LDA #$00 ends at 8 bits
.assert frame_build = $A496DA, error
.assert frame_cmp + 2 = $A496DF, error          ; where CMP #$01 ends at 8 bits
.assert frame_pitch = $A496E7, error
.assert frame_flip = $A496ED, error
.assert * = $A496FC, error

; The vertical-scroll table: the ring parameters, then by the band
; half-height s ($15DE) one of four shapes into the half the selector names
; (non-zero: $EFA0, zero: $EFC0). Counts are 8-bit; the running total
; below the top strip lives in the low byte of $10, t in $18, b in $1A.
.segment "RA496FC"
.org $A496FC
.a16
.i16
vertical:       jsr .loword(ring)               ; $A4:96FC
                ldx #$EFA0                      ; $A4:96FF
                lda f:SELECTOR
                and #$00FF
                bne v_test
                ldx #$EFC0
v_test:         lda a:$15DE
                bne v_band
                sep #$20                        ; no band: 32/$FFFF, p/h, h/q, 1/$FFFF
                lda #$20
                sta f:TABLES+0,x
                lda z:$08
                sta f:TABLES+3,x
                lda z:$0A
                sta f:TABLES+6,x
                lda #$01
                sta f:TABLES+9,x
                lda #$00
                sta f:TABLES+12,x
                rep #$20
                lda #$FFFF
                sta f:TABLES+1,x
                sta f:TABLES+10,x
                lda z:$0A
                sta f:TABLES+4,x
                lda z:$0C
                sta f:TABLES+7,x
                rts
v_band:         clc                             ; b := $40 + s, t := $40 - s (words)
                adc #$0040
                sta z:$1A
                lda #$0040
                sec
                sbc a:$15DE
                sta z:$18
                stz z:$10
                lda z:$08
                cmp z:$18
                bcc v_above                     ; p < t
                lda z:$1A
                cmp z:$08
                bcs v_inside                    ; p <= b
                jmp .loword(v_below)
v_above:        sep #$20                        ; 32/$FFFF, p/h, t-p/q, k/$00B0, $7F-(t+k)/q, 1/$FFFF
                lda #$20
                sta f:TABLES+0,x
                lda z:$08
                sta f:TABLES+3,x
                clc
                adc z:$10
                sta z:$10
                lda z:$18
                sec
                sbc z:$08
                sta z:$1A
                sta f:TABLES+6,x
                clc
                adc z:$10
                sta z:$10
                lda a:$15DE
                asl a
                dec a
                sta f:TABLES+9,x
                clc
                adc z:$10
                sta z:$10
                lda #$7F
                sec
                sbc z:$10
                sta f:TABLES+12,x
                lda #$01
                sta f:TABLES+15,x
                lda #$00
                sta f:TABLES+18,x
                rep #$20
                lda #$FFFF
                sta f:TABLES+1,x
                sta f:TABLES+16,x
                lda z:$0A
                sta f:TABLES+4,x
                lda z:$0C
                sta f:TABLES+7,x
                sta f:TABLES+13,x
                lda #$00B0
                sta f:TABLES+10,x
                rts
v_inside:       sep #$20                        ; 32/$FFFF, t/h, k/$00B0, $7F-(t+k)/q, 1/$FFFF
                lda #$20
                sta f:TABLES+0,x
                lda z:$18
                sta f:TABLES+3,x
                clc
                adc z:$10
                sta z:$10
                lda a:$15DE
                asl a
                dec a
                sta f:TABLES+6,x
                clc
                adc z:$10
                sta z:$10
                lda #$7F
                sec
                sbc z:$10
                sta f:TABLES+9,x
                lda #$01
                sta f:TABLES+12,x
                lda #$00
                sta f:TABLES+15,x
                rep #$20
                lda #$FFFF
                sta f:TABLES+1,x
                sta f:TABLES+13,x
                lda z:$0A
                sta f:TABLES+4,x
                lda #$00B0
                sta f:TABLES+7,x
                lda z:$0C
                sta f:TABLES+10,x
                rts
v_below:        sep #$20                        ; 32/$FFFF, t/h, k/$00B0, p-(t+k)/h, h/q, 1/$FFFF
                lda #$20
                sta f:TABLES+0,x
                lda z:$18
                sta f:TABLES+3,x
                clc
                adc z:$10
                sta z:$10
                lda a:$15DE
                asl a
                dec a
                sta f:TABLES+6,x
                clc
                adc z:$10
                sta z:$10
                lda z:$08
                sec
                sbc z:$10
                sta f:TABLES+9,x
                lda z:$0A
                sta f:TABLES+12,x
                lda #$01
                sta f:TABLES+15,x
                lda #$00
                sta f:TABLES+18,x
                rep #$20
                lda #$FFFF
                sta f:TABLES+1,x
                sta f:TABLES+16,x
                lda z:$0A
                sta f:TABLES+4,x
                sta f:TABLES+10,x
                lda #$00B0
                sta f:TABLES+7,x
                lda z:$0C
                sta f:TABLES+13,x
                rts
.assert vertical = $A496FC, error
.assert * <= $A4989B, error                     ; a gap, then the ring parameters

; Ring parameters: h := $13D0 AND $7F with 0 made 1 ($0A), p := $7F - h
; with 0 made 1 ($08), q := h + $0180 ($0C).
.segment "RA4989B"
.org $A4989B
.a16
.i16
ring:           lda a:$13D0                     ; $A4:989B
                and #$00FF
                beq ring_one
                cmp #$0080
                bcc ring_h
                sbc #$0080
                bne ring_h
ring_one:       lda #$0001
ring_h:         sta z:$0A
                lda #$007F
                sec
                sbc z:$0A
                bne ring_p
                lda #$0001
ring_p:         sta z:$08
                clc
                lda z:$0A
                adc #$0180
                sta z:$0C
                rts
.assert ring = $A4989B, error
.assert * = $A498C8, error

; The horizontal-scroll table into the half the selector names (non-zero:
; $EF60, zero: $EF80): with no band 32/$0000, 127/$13C0, 1/$0000; with a
; band 32/$0000, $40-s/$13C0, 2s/$0000, $7F-($40+s)/$13C0, 1/$0000.
.segment "RA498C8"
.org $A498C8
.a16
.i16
horizontal:     ldx #$EF60                      ; $A4:98C8
                lda f:SELECTOR
                and #$00FF
                bne h_test
                ldx #$EF80
h_test:         lda a:$15DE
                bne h_band
                sep #$20
                lda #$20
                sta f:TABLES+0,x
                lda #$7F
                sta f:TABLES+3,x
                lda #$01
                sta f:TABLES+6,x
                lda #$00
                sta f:TABLES+9,x
                rep #$20
                lda #$0000
                sta f:TABLES+1,x
                sta f:TABLES+7,x
                lda a:$13C0
                sta f:TABLES+4,x
                rts
h_band:         stz z:$10
                sep #$20
                lda #$20
                sta f:TABLES+0,x
                lda #$40
                sec
                sbc a:$15DE
                sta f:TABLES+3,x
                clc
                adc z:$10
                sta z:$10
                lda a:$15DE
                asl a
                sta f:TABLES+6,x
                clc
                adc z:$10
                sta z:$10
                lda #$7F
                sec
                sbc z:$10
                sta f:TABLES+9,x
                lda #$01
                sta f:TABLES+12,x
                lda #$00
                sta f:TABLES+15,x
                rep #$20
                lda #$0000
                sta f:TABLES+1,x
                sta f:TABLES+7,x
                sta f:TABLES+13,x
                lda a:$13C0
                sta f:TABLES+4,x
                sta f:TABLES+10,x
                rts
.assert horizontal = $A498C8, error
.assert * <= $A49976, error                     ; a gap, then the fixed layout

; The fixed layout's vertical table into the half the selector names:
; c/$FFFF, k/$00B0, 1/$FFFF with c := ($60, or $68 while $15A4 is 0) - s
; and k := 2s - 1, at most $47 (0 for 2s = 0).
.segment "RA49976"
.org $A49976
.a16
.i16
fixed_vertical: sep #$20                        ; $A4:9976
                ldx #$EFA0
                lda f:SELECTOR
                bne f_kind
                ldx #$EFC0
f_kind:         lda #$60
                ldy a:$15A4
                bne f_top
                lda #$68
f_top:          sec
                sbc a:$15DE
                sta f:TABLES+0,x
                lda a:$15DE
                asl a
                beq f_band
                dec a
                cmp #$47
                bcc f_band
                lda #$47
f_band:         sta f:TABLES+3,x
                lda #$01
                sta f:TABLES+6,x
                lda #$00
                sta f:TABLES+9,x
                rep #$20
                lda #$FFFF
                sta f:TABLES+1,x
                sta f:TABLES+7,x
                lda #$00B0
                sta f:TABLES+4,x
                rts
.assert fixed_vertical = $A49976, error
.assert * = $A499C7, error                      ; the side-switch set-up follows

; ---- The same bytes read with an 8-bit accumulator and index ------------------------
.segment "RA496A1_M1X1"
.org $A496A1
.a8
.i8
                lda a:$0070
                cmp #$0F
setup_m1_end:   brk                             ; $A4:96A6
.assert setup_m1_end = $A496A6, error

.segment "RA496C4_M1X1"
.org $A496C4
.a8
.i8
                jsl $A496D3
                stz a:$15DE
                ldy #$10
panel_m1_end:   brk                             ; $A4:96CD
.assert panel_m1_end = $A496CD, error

.segment "RA496D3_M1X1"
.org $A496D3
.a8
.i8
                lda #$00
reset_m1_end:   brk                             ; $A4:96D5
.assert reset_m1_end = $A496D5, error

.segment "RA496DA_M1X1"
.org $A496DA
.a8
.i8
                lda a:$1E4C
                cmp #$01
frame_m1_end:   brk                             ; $A4:96DF
.assert frame_m1_end = $A496DF, error
