; The presentation's sub-steps: the dispatcher $83:BA36 through the table
; $83:BA46 (cartridge data between the two chunks), the nine sub-steps
; $83:BA58-$83:BBA5 with their shared tails (tail A $83:BAD5, the slide
; tail $83:BAE9, the RTS $83:BB43, tail B $83:BB6A), the slide step
; $83:BBA6, and the stray entry $83:BF0D inside $83:BEF3's bytes.
.include "reading.inc"

; ---- $83:BA36-$83:BA45 ----
.segment "R83BA36"
.org $83BA36
.a16
.i16
sub_dispatch:   lda a:$19A6                     ; $83:BA36
                phx
                asl a
                tax
                lda f:$83BA46,x                 ; the sub-step table
                plx
                sta z:$00
sub_jump:       jmp ($0000)                     ; $83:BA43
.assert sub_dispatch = $83BA36, error
.assert sub_jump = $83BA43, error
.assert * = $83BA46, error

; ---- $83:BA58-$83:BBCC ----
.segment "R83BA58"
.org $83BA58
.a16
.i16
; Sub-step 0: the four objects off screen, the hidden centre object, the
; teams' colours.
place:          ldx a:$0DA0                     ; $83:BA58
                lda f:$82F59A,x
                sta a:$0AA0
                lda #$E886
                sta a:$0AD0
                lda #$0800
                sta a:$0AD2
                lda #$0108
                sta a:$0AA8
                lda #$0158
                sta a:$0AD8
                lda #$0600
                sta a:$0AA2
                sta a:$0BA2
                ldx a:$0EA0
                lda f:$82F59A,x
                sta a:$0BA0
                lda #$E88F
                sta a:$0BD0
                lda #$0A00
                sta a:$0BD2
place_cd2:      lda #$0200                      ; $83:BA99
                sta a:$0CD2
                lda #$FFB0
                sta a:$0BA8
                lda #$FF90
                sta a:$0BD8
                lda #$0040
                sta a:$0AAC
                sta a:$0ADC
                sta a:$0BAC
                sta a:$0BDC
                sta a:$0CDC
                stz a:$0CD0
                jsl $A4920B                     ; $83:BAC0: both teams' colours
                lda #$002A
                ldy #$E360
                jsl $A4922A                     ; $83:BACA
                jsl $80A310                     ; $83:BACE: the upload request
                lda #$0020
tail_a:         sta a:$19A8                     ; $83:BAD5
                inc a:$19A6
                rts                             ; $83:BADB
; Sub-step 1: the slide in; A, B, X or Y ends it at once.
slide_in:       lda a:$00F8                     ; $83:BADC
                bit #$C0C0
                bne snap
                dec a:$19A8
                bmi snap
slide_tail:     lda #$0008                      ; $83:BAE9
                jsr .loword(slide)              ; $83:BAEC
                rts                             ; $83:BAEF
snap:           lda #$0078                      ; $83:BAF0
                sta a:$0CD8
                lda #$575C
                sta a:$0CD0
                lda #$00B0
                sta a:$0BA8
                lda #$0094
                sta a:$0BD8
                lda #$0008
                sta a:$0AA8
                lda #$0054
                sta a:$0AD8
                lda #$0020
                bra tail_a
; Sub-step 2: the picture held, the centre object hidden, the tally.
hold:           dec a:$19A8                     ; $83:BB19
                bpl wait_rts
                stz a:$0CD0
                lda a:$1E4C
hold_cmp:       cmp #$0001                      ; $83:BB24
                bne hold_frame
                lda a:$1E5C
                cmp #$0002
                beq hold_count
hold_frame:     lda a:$003A                     ; $83:BB31
                and #$0001
                bne hold_end
hold_count:     inc a:$19DC
                bra hold_end
hold_end:       lda #$0020                      ; $83:BB3E
                bra tail_a
wait_rts:       rts                             ; $83:BB43
; Sub-step 3: the slide out, the objects hidden, further colours.
slide_out:      dec a:$19A8                     ; $83:BB44
                bpl slide_tail
                stz a:$0AA0
                stz a:$0AD0
                stz a:$0BA0
                stz a:$0BD0
out_ldy:        ldy #$A2A0                      ; $83:BB55
                lda #$0016
                jsl $A4922A                     ; $83:BB5B
                jsl $A4BFC7                     ; $83:BB5F: the home team's colour tables
                jsl $80A310                     ; $83:BB63
out_lda:        lda #$0020                      ; $83:BB67
tail_b:         sta a:$19A8                     ; $83:BB6A
                inc a:$19A6
                rts                             ; $83:BB70
; Sub-step 4: a wait, then the commentary request.
ask:            dec a:$19A8                     ; $83:BB71
                bpl wait_rts
                jsl $86D4F3                     ; $83:BB76
                beq tail_b
                inc a:$19DC
                bra tail_b
; Sub-step 5: a wait (none when the request was refused).
wait5:          dec a:$19A8                     ; $83:BB81
                bpl wait_rts
                bra $83BB8D
.assert * = $83BB88, error
.assert wait5 = $83BB81, error
.assert tail_a = $83BAD5, error
.assert slide_in = $83BADC, error
.assert slide_tail = $83BAE9, error
.assert snap = $83BAF0, error
.assert hold = $83BB19, error
.assert hold_cmp + 2 = $83BB26, error
.assert hold_end = $83BB3E, error
.assert wait_rts = $83BB43, error
.assert slide_out = $83BB44, error
.assert out_lda + 2 = $83BB69, error
.assert tail_b = $83BB6A, error
.assert ask = $83BB71, error
.assert place_cd2 + 2 = $83BA9B, error

; ---- $83:BB8D-$83:BBCC (the bytes $83:BB88-$83:BB8C are not read) ----
.segment "R83BB8D"
.org $83BB8D
.a16
.i16
wait5_end:      lda #$0078                      ; $83:BB8D
                bra $83BB6A
; Sub-step 6: a wait.
wait6:          dec a:$19A8                     ; $83:BB92
                bpl $83BB43
wait6_lda:      lda #$0078                      ; $83:BB97
                bra $83BB6A
; Sub-step 7: the last wait.
wait7:          dec a:$19A8                     ; $83:BB9C
                bpl $83BB43
                inc a:$19A6
                rts                             ; $83:BBA4
; Sub-step 8: where the sequence rests.
rest:           rts                             ; $83:BBA5
; The slide: the home objects left, the away objects right, by A.
slide:          sta z:$00                       ; $83:BBA6
                sec
                lda a:$0AA8
                sbc z:$00
                sta a:$0AA8
                sec
                lda a:$0AD8
                sbc z:$00
                sta a:$0AD8
                clc
                lda a:$0BA8
                adc z:$00
                sta a:$0BA8
                clc
                lda a:$0BD8
                adc z:$00
                sta a:$0BD8
slide_rts:      rts                             ; $83:BBCC
.assert wait5_end = $83BB8D, error
.assert wait6 = $83BB92, error
.assert wait6_lda + 2 = $83BB99, error
.assert wait7 = $83BB9C, error
.assert rest = $83BBA5, error
.assert slide = $83BBA6, error
.assert slide_rts = $83BBCC, error
.assert * = $83BBCD, error

; ---- $83:BF0D-$83:BF1C: the bytes of $83:BEF3 read from its last byte ----
.segment "R83BF0D"
.org $83BF0D
.a16
.i16
stray:          cpx #$868D                      ; $83:BF0D
                sbc f:$1000A9,x
                sta a:$FF88
                jsl $8B85E3                     ; $83:BF17
                plb
stray_rtl:      rtl                             ; $83:BF1C
.assert stray = $83BF0D, error
.assert stray_rtl = $83BF1C, error
.assert * = $83BF1D, error

; ---- 8-bit readings ----
; Sub-step 0: byte stores among misread immediates, to the high byte of
; LDA #$0200.
.segment "R83BA62_M1X1"
.org $83BA62
.a8
.i8
                lda #$86                        ; $83:BA62
                inx
                sta a:$0AD0
                lda #$00
                php
                sta a:$0AD2
                lda #$08
                ora ($8D,x)
                tay
                asl a
                lda #$58
                ora ($8D,x)
                cld
                asl a
                lda #$00
                asl z:$8D
                ldx #$0A
                sta a:$0BA2
                ldx a:$0EA0
                lda f:$82F59A,x
                sta a:$0BA0
                lda #$8F
                inx
                sta a:$0BD0
                lda #$00
                asl a
                sta a:$0BD2
                lda #$00                        ; $83:BA99
place_m1_end:                                   ; $83:BA9B
.assert place_m1_end = $83BA9B, error

; Sub-step 1: BIT #$C0, then the branch and the decrement read as other
; instructions, to LDA #$08.
.segment "R83BADF_M1X1"
.org $83BADF
.a8
.i8
                bit #$C0                        ; $83:BADF
                cpy #$D0
                tsb a:$A8CE
                ora a:$0730,y
slide_m1_lda:   lda #$08                        ; $83:BAE9
slide_m1_end:                                   ; $83:BAEB
.assert slide_m1_lda = $83BAE9, error
.assert slide_m1_end = $83BAEB, error

.segment "R83BB24_M1X1"
.org $83BB24
.a8
.i8
                cmp #$01                        ; $83:BB24
hold_m1_end:                                    ; $83:BB26
.assert hold_m1_end = $83BB26, error

.segment "R83BB55_M1X1"
.org $83BB55
.a8
.i8
                ldy #$A0                        ; $83:BB55
                ldx #$A9
                asl z:$00,x
                jsl $A4922A                     ; $83:BB5B
                jsl $A4BFC7
                jsl $80A310
                lda #$20                        ; $83:BB67
out_m1_end:                                     ; $83:BB69
.assert out_m1_end = $83BB69, error

.segment "R83BB8D_M1X1"
.org $83BB8D
.a8
.i8
                lda #$78                        ; $83:BB8D
wait5_m1_end:                                   ; $83:BB8F
.assert wait5_m1_end = $83BB8F, error

.segment "R83BB97_M1X1"
.org $83BB97
.a8
.i8
                lda #$78                        ; $83:BB97
wait6_m1_end:                                   ; $83:BB99
.assert wait6_m1_end = $83BB99, error

; The stray entry at 8 bits: the BPL is always taken, into $83:BEA2, where
; the nine-record runner's bytes go on at 8 bits up to $83:BEBC (their
; chunk lies beside the runner, in tests/recomp_flow_step).
.segment "R83BF0D_M1X1"
.org $83BF0D
.a8
.i8
                cpx #$8D                        ; $83:BF0D
                stx z:$FF
                lda #$00
stray_m1_bpl:   bpl $83BEA2                     ; $83:BF13
.assert stray_m1_bpl = $83BF13, error
