; The ball reach tests of bank $85 and the offsets they use: the box around
; the player in D (ReachBox at Y of the data bank) against the ball, the
; offsets from the facing direction, and the per-player table pick that
; follows them in the bank.
.include "reading.inc"

.segment "R85FA91"
.org $85FA91
.a16
.i16
; $85:FA91: the x, y and height offsets of the record at Y, turned by the
; direction's code byte ($9623 + direction).
reach_offsets:  ldx z:$2E                       ; $85:FA91
                sty z:$40
                sep #$20
                stz z:$39
                stz z:$3B
                stz z:$3D
                lda a:$0008,y                   ; the height offset
                bpl height_pos
                dec z:$3D
height_pos:     sta z:$3C                       ; $85:FAA4
                lda a:$9623,x                   ; the direction's code byte
                sta z:$42
                and #$3E
                lsr a
                lsr a
                tay
                sep #$10
                lda ($40),y                     ; x offset
                bpl x_pos
                dec z:$39
x_pos:          sta z:$38                       ; $85:FAB8
                iny
                lda ($40),y                     ; y offset
                bpl y_pos
                dec z:$3B
y_pos:          sta z:$3A                       ; $85:FAC1
                rep #$30
                asl z:$41                       ; bit 7 of the code: negate x
                bcc x_done
                lda z:$38
                eor #$FFFF
                inc a
                sta z:$38
x_done:         asl z:$41                       ; $85:FAD1: bit 6: negate y
                bcc y_done
                lda z:$3A
                eor #$FFFF
                inc a
                sta z:$3A
y_done:         rtl                             ; $85:FADD

; $85:FADE: the x and y axes only, unless the ball is held for a restart.
reach_xy:       lda a:$11FA                     ; $85:FADE
                bpl axis_x
reach_fail:     sec                             ; $85:FAE3
                rtl
; $85:FAE5: fails while a restart player is set.
reach_restart:  lda a:$00A6                     ; $85:FAE5
                bne reach_fail
; $85:FAEA: fails when the reach flag is already set.
reach_once:     lda z:$6E                       ; $85:FAEA
once_bit:       bit #$0400                      ; $85:FAEC
                bne reach_fail
; $85:FAF1: the three axes, unless play is held or the ball is held.
reach_box:      lda a:$00C0                     ; $85:FAF1
hold_test:      bne reach_fail                  ; $85:FAF4
                lda a:$11FA
                bmi reach_fail
axis_height:    lda a:$0008,y                   ; $85:FAFB
                clc
                adc z:$10
                clc
                adc z:$3C
                sbc a:$0410
                sec
                sbc a:$000A,y
                bcs reach_rtl
axis_x:         lda a:$0000,y                   ; $85:FB0D
                clc
                adc z:$08
                clc
                adc z:$38
                sbc a:$0408
                sec
                sbc a:$0002,y
                bcs reach_rtl
axis_y:         lda a:$0004,y                   ; $85:FB1F
                clc
                adc z:$0C
                clc
                adc z:$3A
                sbc a:$040C
                sec
                sbc a:$0006,y
                bcs reach_rtl
in_reach:       lda #$0400                      ; $85:FB31
                tsb z:$6E
reach_rtl:      rtl                             ; $85:FB36

; $85:FB37: a byte of the row table of the player's team, picked by the
; line-up value from $80:E8AD, the base row $12DA and the idle sum $0078.
table_pick:     lda #$0008                      ; $85:FB37
                jsl $80E8AD
                and #$000F
                sec
                sbc #$0004
                eor #$FFFF
                inc a
                sta z:$42                       ; 4 - (value AND 15)
                ldy z:$9A
                lda a:$00E2,y
                asl a
                tay
                lda a:$DB82,y
                sta z:$40                       ; the row table
                lda a:$0078
                and #$0003
                clc
                adc z:$40
                sta z:$40                       ; plus the column
                lda a:$12DA
                adc z:$42                       ; the carry of the column sum stays
                asl a
                asl a
                tay
                lda ($40),y
                and #$00FF
                rtl                             ; $85:FB6F
.assert reach_offsets = $85FA91, error
.assert height_pos = $85FAA4, error
.assert x_done = $85FAD1, error
.assert y_done = $85FADD, error
.assert reach_xy = $85FADE, error
.assert reach_fail = $85FAE3, error
.assert reach_restart = $85FAE5, error
.assert reach_once = $85FAEA, error
.assert once_bit = $85FAEC, error
.assert reach_box = $85FAF1, error
.assert hold_test = $85FAF4, error
.assert axis_height = $85FAFB, error
.assert axis_x = $85FB0D, error
.assert axis_y = $85FB1F, error
.assert in_reach = $85FB31, error
.assert reach_rtl = $85FB36, error
.assert table_pick = $85FB37, error
.assert * = $85FB70, error

; The reach flag test with 8-bit registers: BIT #$00, then the bytes of
; BIT's high byte and of BNE read as TSB $D0, SBC ($AD) and CPY #$00; in
; step again at the BNE of $85:FAF4.
.segment "R85FAEC_M1X1"
.org $85FAEC
.a8
.i8
                bit #$00                        ; $85:FAEC
                tsb z:$D0
                sbc ($AD)
                cpy #$00
once_m1_end:
.assert once_m1_end = $85FAF4, error

; In reach with 8-bit registers: LDA #$00, TSB $04, ROR $A96B, PHP; the
; interpreter goes on at $85:FB39 (the high byte of the table pick's LDA).
.segment "R85FB31_M1X1"
.org $85FB31
.a8
.i8
                lda #$00                        ; $85:FB31
                tsb z:$04
                ror a:$A96B
                php
in_reach_m1_end:                                ; $85:FB39
.assert in_reach_m1_end = $85FB39, error

; The axes' failure branch lands on the RTL at $85:FB36, inside ROR $A96B
; of the 8-bit decoding.
.segment "R85FB36_M1X1"
.org $85FB36
.a8
.i8
                rtl                             ; $85:FB36

; The table pick with 8-bit registers: LDA #$08, then the interpreter.
.segment "R85FB37_M1X1"
.org $85FB37
.a8
.i8
                lda #$08
pick_m1_end:
.assert pick_m1_end = $85FB39, error
