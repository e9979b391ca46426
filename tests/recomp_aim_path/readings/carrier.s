.include "reading.inc"

; A word of the squad record of the player at D, the ball's ground travel
; over a number of frames on the PPU multiplier, and the ball put at its
; carrier from the carrier's pose table.

.segment "R80E8AD"
.org $80E8AD
.a16
.i16
squad_word:     sta z:$40                       ; $80:E8AD: the offset in the record
                ldx #$3F90                      ; team 1's line-up
                ldy #$0000
                tdc
squad_cmp:      cmp #$1000                      ; $80:E8B6
squad_side:     bcc squad_lineup                ; $80:E8B9
                ldx #$3FA4                      ; team 2's line-up ...
                ldy #$00C8                      ; ... and its squad block
squad_lineup:   txa                             ; $80:E8C1
                clc
                adc z:$68
                tax
                lda f:$7E0000,x
                and #$001F                      ; the roster index
                asl a
                tax
                tya
                clc
                adc a:$95EB,x
                clc
                adc z:$40
                tax
                lda f:$7E0000,x
squad_rtl:      rtl                             ; $80:E8DC
.assert squad_word = $80E8AD, error
.assert squad_cmp = $80E8B6, error
.assert squad_side = $80E8B9, error
.assert squad_lineup = $80E8C1, error
.assert squad_rtl = $80E8DC, error
.assert * <= $80E940, error

; The same bytes with 8-bit registers: LDX #$90, then the line-up's high
; byte and LDY's bytes read as AND $0000A0,X; CMP's high byte is a BPL
; whose offset is BCC's opcode, into the code of $80:E83F.
.segment "R80E8AD_M1X1"
.org $80E8AD
.a8
.i8
                sta z:$40
                ldx #$90
                and f:$0000A0,x
                tdc
                cmp #$00
squad_bpl:      bpl record_index                ; $80:E8B8
                asl z:$A2                       ; $80:E8BA
                ldy z:$3F
                ldy #$C8
squad_m1_end:   brk                             ; $80:E8C0: the interpreter goes on
.assert squad_bpl = $80E8B8, error
.assert squad_m1_end = $80E8C0, error

; Bytes of the routine $80:E83F from $80:E84A on, as far as the 8-bit run
; above reads them: the team record's +$CC times 8 plus $19DA indexes the
; first-level table $9AC3, mirrored (EOR 4) for the side bit. The routine
; itself is entered only with 8-bit registers and runs in the interpreter.
.segment "R80E84A"
.org $80E84A
.a16
.i16
record_index:   lda a:$00CC,y                   ; $80:E84A
                asl a
                asl a
                asl a
                adc a:$19DA
                tay
                lda z:$6E
                lsr a
record_side:    bcs record_far                  ; $80:E857
record_near:    lda a:$9AC3,y                   ; $80:E859
                and #$00FF
                rtl                             ; $80:E85F
record_far:     lda a:$9AC3,y                   ; $80:E860
                and #$00FF
                eor #$0004
                rtl                             ; $80:E869
.assert record_index = $80E84A, error
.assert record_side = $80E857, error
.assert record_near = $80E859, error
.assert record_far = $80E860, error
.assert * = $80E86A, error                      ; the next routine

.segment "R80E84A_M1X1"
.org $80E84A
.a8
.i8
                lda a:$00CC,y
                asl a
                asl a
                asl a
                adc a:$19DA
                tay
                lda z:$6E
                lsr a
                bcs record_far_m1
                lda a:$9AC3,y
                and #$FF
record_near_end: brk                            ; $80:E85E: the interpreter goes on
                rtl
record_far_m1:  lda a:$9AC3,y                   ; $80:E860
                and #$FF
record_far_end: brk                             ; $80:E865: the interpreter goes on
                eor #$04
                brk
                rtl
.assert record_near_end = $80E85E, error
.assert record_far_m1 = $80E860, error
.assert record_far_end = $80E865, error

.segment "R80E940"
.org $80E940
.a16
.i16
ball_travel:    tya                             ; $80:E940: frames x 16
                asl a
                asl a
                asl a
                asl a
                tay
ball_travel16:  lda a:$0423                     ; $80:E946
                lsr a
                lsr a
                lsr a
                lsr a
                tax
                tya
                sep #$20
                sta a:$211B
                xba
                sta a:$211B
                txa
                sta a:$211C
                sta a:$211C
travel_x_rep:   rep #$20                        ; $80:E95F
                lda a:$2135
                sta z:$40
                lda a:$0427
                lsr a
                lsr a
                lsr a
                lsr a
                sep #$20
                sta a:$211C
                sta a:$211C
                rep #$20
                lda a:$2135
                sta z:$42
travel_rtl:     rtl                             ; $80:E97C
.assert ball_travel = $80E940, error
.assert ball_travel16 = $80E946, error
.assert travel_x_rep = $80E95F, error
.assert travel_rtl = $80E97C, error
.assert * = $80E97D, error

.segment "R80E97D"
.org $80E97D
.a16
.i16
carrier:        lda z:$1A                       ; $80:E97D
                dec a
                dec a
carrier_step:   sta z:$42                       ; $80:E981
                lsr a
                adc z:$42                       ; v + v/2 + the bit shifted out
                tax
                sty z:$40
                lda ($2E),y                     ; the facing's byte in the pose table
carrier_and:    and #$00FF                      ; $80:E98B
                clc
                adc z:$40
                dec a
                sta z:$40
                lda z:$03
                asl a
                asl a                           ; C: bit 6 of the byte +$04
                txy
                lda ($40),y
                and #$FF00
                bpl carrier_dx
                ora #$00FF
carrier_dx:     xba                             ; $80:E9A3
                bcc carrier_x
                eor #$FFFF
                inc a
carrier_x:      clc                             ; $80:E9AA
                adc z:$08
                sta a:$0408
                iny
                lda ($40),y
                and #$FF00
                bpl carrier_dy
                ora #$00FF
carrier_dy:     xba                             ; $80:E9BB
                clc
                adc z:$0C
                sta a:$040C
                iny
carrier_dz_read: lda ($40),y                    ; $80:E9C3
                and #$FF00
                bpl carrier_dz
                ora #$00FF
carrier_dz:     xba                             ; $80:E9CD
                clc
                adc z:$10
                sta a:$0410
carrier_rtl:    rtl                             ; $80:E9D4
.assert carrier = $80E97D, error
.assert carrier_step = $80E981, error
.assert carrier_and = $80E98B, error
.assert carrier_dx = $80E9A3, error
.assert carrier_x = $80E9AA, error
.assert carrier_dy = $80E9BB, error
.assert carrier_dz_read = $80E9C3, error
.assert carrier_dz = $80E9CD, error
.assert carrier_rtl = $80E9D4, error
.assert * = $80E9D5, error

.segment "R80E97D_M1X1"
.org $80E97D
.a8
.i8
                lda z:$1A
                dec a
                dec a
                sta z:$42
                lsr a
                adc z:$42
                tax
                sty z:$40
                lda ($2E),y
                and #$FF
carrier_m1_end: brk                             ; $80:E98D: the interpreter goes on
.assert carrier_m1_end = $80E98D, error

; The height's tail read with 8-bit registers, as the 8-bit run of $80:E9E7
; enters it: AND's immediate splits and its high byte, BPL and ORA read as
; two long subtractions.
.segment "R80E9C3_M1X1"
.org $80E9C3
.a8
.i8
                lda ($40),y
                and #$00
                sbc f:$090310,x
                sbc f:$18EB00,x
                adc z:$10
                sta a:$0410
carrier_m1_rtl: rtl                             ; $80:E9D4
.assert carrier_m1_rtl = $80E9D4, error
