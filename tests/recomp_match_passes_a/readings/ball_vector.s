; The ball vector toward an aim target, $83:D2EE-$83:D4A9: two entries
; form the difference between the target and the ball's integer position
; ($83:D2EE from a pitch point, $83:D322 from an aim point or an object),
; and from $83:D374 on one body derives the direction (one division, three
; ROM tables) and the velocity (a scale table and the picture processor's
; multiplier). The bytes up to $83:D3B0 follow the 8-bit listing (EOR
; #$FFFF; INC A negates, the $FF reading SBC long,X at 8 bits); from there
; the layout is fitted to the calls at $83:D391 and $83:D3C1: each side
; forms the dividend as XBA; AND #$FF00, and the y side joins the angle's
; store at $83:D3DA.
.include "reading.inc"

.segment "R83D2EE"
.org $83D2EE
.a16
.i16
to_point:       sta z:$0A                       ; $83:D2EE: the speed
                stz z:$08
point_lda:      lda #$0001                      ; $83:D2F2
                sta z:$0C                       ; the scale table of this entry
                lda z:$AE
                clc
                adc z:$B0
                sec
                sbc z:$98
                sec
                sbc z:$08,x
                bpl point_dx
                inc z:$08
                eor #$FFFF
                inc a
point_dx:       sta z:$00                       ; $83:D30A
                lda z:$B0
                sec
                sbc z:$9A
                sec
                sbc z:$0C,x
                bpl point_dy
                inc z:$08
                inc z:$08
                eor #$FFFF
                inc a
point_dy:       sta z:$02                       ; $83:D31E
                bra major
to_object:      sta z:$0A                       ; $83:D322
                stz z:$08
                stz z:$0C
                ldy z:$AC
                lda z:$D4
                beq aim_object
                sec                             ; $83:D32E: the aim point
                sbc z:$08,x
                bpl aim_dx
                inc z:$08
                eor #$FFFF
                inc a
aim_dx:         sta z:$00                       ; $83:D339
                lda z:$D6
                sec
                sbc z:$0C,x
                bpl aim_dy
                inc z:$08
                inc z:$08
                eor #$FFFF
                inc a
aim_dy:         sta z:$02                       ; $83:D34A
                stz z:$D4
                stz z:$D6
                bra major
aim_object:     lda a:$0008,y                   ; $83:D352
                sec
                sbc z:$08,x
                bpl object_dx
                inc z:$08
                eor #$FFFF
                inc a
object_dx:      sta z:$00                       ; $83:D360
                lda a:$000C,y
                sec
                sbc z:$0C,x
                bpl object_dy
                inc z:$08
                inc z:$08
                eor #$FFFF
                inc a
object_dy:      sta z:$02                       ; $83:D372
major:          stz z:$06                       ; $83:D374
                cmp z:$00
                bcc x_major
                inc z:$06                       ; $83:D37A: y is the major axis
                inc z:$06
y_halve:        cmp #$0080                      ; $83:D37E
                bcc y_scaled
                lsr a
                lsr z:$00
                bra y_halve
y_scaled:       sta z:$02                       ; $83:D388
                tay
                lda z:$00
                xba
                and #$FF00
y_divide:       jsl $808B4C                     ; $83:D391
                cmp #$0100
                bcc y_ratio
                lda #$00FF
y_ratio:        sta z:$00                       ; $83:D39D
                lsr a
                lsr a
                lsr a
                lsr a
                tay
                lda a:$B08E,y
                and #$00FF
                bra angle
x_major:        lda z:$00                       ; $83:D3AC
x_halve:        cmp #$0080                      ; $83:D3AE
                bcc x_scaled
                lsr a
                lsr z:$02
                bra x_halve
x_scaled:       sta z:$00                       ; $83:D3B8
                tay
                lda z:$02
                xba
                and #$FF00
x_divide:       jsl $808B4C                     ; $83:D3C1
                cmp #$0100
                bcc x_ratio
                lda #$00FF
x_ratio:        sta z:$02                       ; $83:D3CD
                lsr a
                lsr a
                lsr a
                lsr a
                tay
                lda a:$B07D,y
                and #$00FF
angle:          sta z:$04                       ; $83:D3DA
                lda z:$08
                inc a
                and #$0002
                beq direction                   ; quadrants 0 and 3
                lda #$0010
                sec
                sbc z:$04
                sta z:$04
direction:      ldy z:$08                       ; $83:D3EC
                lda a:$B09F,y
                clc
                adc z:$04
                and #$003F
                sta z:$04
                sta a:$0452
                stz z:$22,x
                stz z:$24,x
                stz z:$26,x
                stz z:$28,x
                and #$001F
                asl a
                asl a
                clc
                adc z:$06
                tay
                lda z:$0C
                beq scale_object
                lda a:$A657,y
                bra scale
scale_object:   lda a:$A5D7,y                   ; $83:D416
scale:          beq y_component                 ; $83:D419: no scale: the speed itself
                sep #$20
                sta a:$211B
                xba
                sta a:$211B
                lda z:$0A
                sta a:$211C
                sta a:$211C
                rep #$20
                lda a:$2135
                sta z:$0A
                ldy z:$06
                beq x_store                     ; x major: the first product
                sep #$20                        ; y major: times the ratio
                sta a:$211B
                xba
                sta a:$211B
                lda z:$00
                bpl x_multiplier
                lsr a
x_multiplier:   sta a:$211C                     ; $83:D445
                sta a:$211C
                rep #$20
                lda a:$2135
                ldy z:$00
                cpy #$0080
                bcc x_store
                asl a
x_store:        tay                             ; $83:D458
                beq y_component
                lda z:$08
                lsr a
                tya
                bcc x_positive
                dec z:$24,x
                eor #$FFFF
                inc a
x_positive:     sta z:$23,x                     ; $83:D467
y_component:    lda z:$0A                       ; $83:D469
                ldy z:$06
                bne y_store                     ; y major: the product itself
                sep #$20                        ; x major: times the ratio
                lda a:$2135
                sta a:$211B
                xba
                sta a:$211B
                lda z:$02
                bpl y_multiplier
                lsr a
y_multiplier:   sta a:$211C                     ; $83:D480
                sta a:$211C
                rep #$20
                lda a:$2135
                ldy z:$02
                cpy #$0080
                bcc y_store
                asl a
y_store:        tay                             ; $83:D493
                beq aimed
                lda z:$08
                lsr a
                lsr a
                tya
                bcc y_positive
                dec z:$28,x
                eor #$FFFF
                inc a
y_positive:     sta z:$27,x                     ; $83:D4A3
aimed:          stz z:$AC                       ; $83:D4A5
                stz z:$AE
                rtl
.assert to_point = $83D2EE, error
.assert point_lda + 2 = $83D2F4, error          ; the 8-bit copy hands over here
.assert to_object = $83D322, error
.assert major = $83D374, error
.assert y_halve + 2 = $83D380, error
.assert y_divide = $83D391, error
.assert x_major = $83D3AC, error
.assert x_halve + 2 = $83D3B0, error
.assert x_divide = $83D3C1, error
.assert angle = $83D3DA, error
.assert * <= $83D4B6, error

; ---- With 8-bit registers ------------------------------------------------------------
.segment "R83D2EE_M1X1"
.org $83D2EE
.a8
.i8
                sta z:$0A
                stz z:$08
                lda #$01
.assert * = $83D2F4, error

; $83:D322 as its 8-bit listing: EOR #$FF, then the $FF of EOR #$FFFF and
; the INC A and STA after it read SBC long,X.
.segment "R83D322_M1X1"
.org $83D322
.a8
.i8
                sta z:$0A
                stz z:$08
                stz z:$0C
                ldy z:$AC
                lda z:$D4
                beq aim_object_m1
                sec                             ; $83:D32E
                sbc z:$08,x
                bpl aim_dx_m1
                inc z:$08
                eor #$FF
                sbc f:$00851A,x
                lda z:$D6                       ; $83:D33B
                sec
                sbc z:$0C,x
                bpl aim_dy_m1
                inc z:$08
                inc z:$08
                eor #$FF
                sbc f:$02851A,x
                stz z:$D4                       ; $83:D34C
                stz z:$D6
                bra major_m1
aim_object_m1:  lda a:$0008,y                   ; $83:D352
                sec
                sbc z:$08,x
                bpl object_dx_m1
                inc z:$08
                eor #$FF
                sbc f:$00851A,x
                lda a:$000C,y                   ; $83:D362
                sec
                sbc z:$0C,x
                bpl object_dy_m1
                inc z:$08
                inc z:$08
                eor #$FF
                sbc f:$02851A,x
major_m1:       stz z:$06                       ; $83:D374
                cmp z:$00
                bcc x_major_m1
                inc z:$06
                inc z:$06
                cmp #$80
.assert * = $83D380, error
x_major_m1 = $83D3AC
aim_dx_m1 = $83D339
aim_dy_m1 = $83D34A
object_dx_m1 = $83D360
object_dy_m1 = $83D372

; The BPL landings inside the SBC long,X of the 8-bit reading.
.segment "R83D339_M1X1"
.org $83D339
.a8
.i8
                sta z:$00
.assert * = $83D33B, error
.segment "R83D34A_M1X1"
.org $83D34A
.a8
.i8
                sta z:$02
.assert * = $83D34C, error
.segment "R83D360_M1X1"
.org $83D360
.a8
.i8
                sta z:$00
.assert * = $83D362, error
.segment "R83D372_M1X1"
.org $83D372
.a8
.i8
                sta z:$02
.assert * = $83D374, error

.segment "R83D3AC_M1X1"
.org $83D3AC
.a8
.i8
                lda z:$00
                cmp #$80
.assert * = $83D3B0, error
