; The view-anchored object $83:D4F2-$83:D5B3: the page-top record at
; $09A0 (X) set up, its animation timer stepped, its frame streamed through
; the VRAM queue, and the object placed on the pitch boundary point nearest
; the view. Three entries share the body: the set-up $83:D4F2, the step
; $83:D508 and the step $83:D50D that holds the timer while the object is
; outside its window. The layout is fitted to the entries, the 8-bit
; copies' hand-overs ($83:D4F9, $83:D56A with an 8-bit index, $83:D573) and
; the next routine at $83:D5B4: the placement starts at $83:D56A, and the
; bit-15 tests of the placement read CPY and CMP where the steps subtract.
.include "reading.inc"

.segment "R83D4F2"
.org $83D4F2
.a16
.i16
set_up:         ldx #$09A0                      ; $83:D4F2
                lda #$55D8
set_up_sta:     sta z:$00,x                     ; $83:D4F8
                lda #$B000
                sta z:$04,x
                lda #$0E00
                sta z:$02,x
                stz z:$18,x
                bra change
every_frame:    ldx #$09A0                      ; $83:D508
                bra timer
when_shown:     ldx #$09A0                      ; $83:D50D
                lda z:$1E,x
                bne place
timer:          dec z:$16,x                     ; $83:D514
                bne place
                lda a:$11E0                     ; $83:D518
                cmp #$0002
                bcc change
                lda #$0001                      ; $83:D520: deferred a step
                sta z:$16,x
                bra place
change:         lda #$00A1                      ; $83:D527
                sta z:$00
                lda z:$18,x
                inc z:$18,x
                and #$0003
                asl a
                sta z:$02
                tax
                lda a:$B0A3,x
                ldy #$7EC0
                ldx #$0040
                jsl $808E37
                ldx z:$02                       ; $83:D544
                lda a:$B0AB,x
                ldy #$7FC0
                ldx #$0040
                jsl $808E37
                ldx z:$02                       ; $83:D553
                lda a:$B0B3,x
                ldy #$7EF0
                ldx #$0020
                jsl $808E37
                ldx #$09A0                      ; $83:D562
                lda #$0006
                sta z:$16,x
place:          lda z:$9A                       ; $83:D56A
                clc
                adc #$0080
                sta z:$2C,x
                sec
place_x:        lda z:$98                       ; $83:D573
                sbc z:$9A
                sta z:$2A,x                     ; $98 + $80 - ($9A + $80)
                lda a:$12A4
                ldy z:$2C,x
                cpy a:$12D8
                bpl edge_y
                lda #$0000
edge_y:         sta z:$00                       ; $83:D586
                sec
                sbc z:$9A
                sta z:$0C,x
                ldy #$0000
                lda z:$2A,x
                cmp #$0180
                bmi edge_x
                lda a:$12A2
                sec
                sbc #$0180
                cmp z:$2A,x
                bmi far_end
                ldy a:$12F2
                bra edge_x
far_end:        ldy a:$12A2                     ; $83:D5A7
edge_x:         tya                             ; $83:D5AA
                clc
                adc z:$00
                sec
                sbc z:$98
                sta z:$08,x
                rtl
.assert set_up = $83D4F2, error
.assert set_up_sta + 1 = $83D4F9, error         ; the 8-bit set-up hands over here
.assert every_frame = $83D508, error
.assert when_shown = $83D50D, error
.assert place = $83D56A, error
.assert place_x = $83D573, error
.assert * = $83D5B4, error

; The set-up with 8-bit registers: LDX #$A0, then the bytes misread up to
; the $00 at $83:D4F9.
.segment "R83D4F2_M1X1"
.org $83D4F2
.a8
.i8
                ldx #$A0
                ora #$A9
                cld
                eor z:$95,x
set_up_m1_end:
.assert set_up_m1_end = $83D4F9, error

; The steps with 8-bit registers. From $83:D508: LDX #$A0, ORA #$80, then
; the BRA's offset and the next LDX read ORA [$A2] and LDY #$09, and the
; reading meets $83:D50D's at $83:D510. From $83:D50D: LDX #$A0, ORA #$B5
; and ASL $56D0,X up to the timer at $83:D514. The immediates' $00 bytes
; read BRK; the change's VRAM addresses read LDY #$C0 and a ROR or ADC of
; $40A2/$20A2 indexed, and the reading comes back to the placement, which
; it runs up to $83:D573.
.segment "R83D508_M1X1"
.org $83D508
.a8
.i8
                ldx #$A0
                ora #$80
                ora [$A2]
                ldy #$09
                lda z:$1E,x                     ; $83:D510
                bne place_m1
.assert * = $83D514, error

.segment "R83D50D_M1X1"
.org $83D50D
.a8
.i8
                ldx #$A0
                ora #$B5
                asl a:$56D0,x
timer_m1:       dec z:$16,x                     ; $83:D514
                bne place_m1
                lda a:$11E0
                cmp #$02
                brk
                bcc change_m1                   ; $83:D51E
                lda #$01
                brk
                sta z:$16,x
                bra place_m1
change_m1:      lda #$A1                        ; $83:D527
                brk
                sta z:$00
                lda z:$18,x
                inc z:$18,x
                and #$03
                brk
                asl a
                sta z:$02
                tax
                lda a:$B0A3,x
                ldy #$C0
                ror a:$40A2,x
                brk
                jsl $808E37                     ; $83:D540
                ldx z:$02
                lda a:$B0AB,x
                ldy #$C0
                adc f:$0040A2,x
                jsl $808E37                     ; $83:D54F
                ldx z:$02
                lda a:$B0B3,x
                ldy #$F0
                ror a:$20A2,x
                brk
                jsl $808E37                     ; $83:D55E
                ldx #$A0
                ora #$A9
                asl z:$00
                sta z:$16,x
place_m1:       lda z:$9A                       ; $83:D56A
                clc
                adc #$80
                brk
                sta z:$2C,x
                sec
place_m1_end:
.assert timer_m1 = $83D514, error
.assert change_m1 = $83D527, error
.assert place_m1 = $83D56A, error
.assert place_m1_end = $83D573, error

; $83:D50D with a 16-bit accumulator and an 8-bit index: LDX #$A0, then
; ORA #$1EB5, whose result is never zero, so the BNE always goes to the
; placement, where the interpreter goes on.
.segment "R83D50D_M0X1"
.org $83D50D
.a16
.i8
                ldx #$A0
                ora #$1EB5
                bne place_m0x1
.assert * = $83D514, error
place_m0x1 = $83D56A
