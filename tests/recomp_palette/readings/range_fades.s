; Range colour fades: operation 3 ($80:A572, body $80:A578, one unit
; darker per step through $80:A5C9, the fixed colour through $80:A5BE) and
; operation 5 ($80:A6B6, body $80:A6BC, one unit brighter through $80:A71C
; with the units in $08/$0A/$0C, the fixed colour through $80:A711).
; Parameter block at +4: delay and fixed-colour flag, range start, end.
.include "reading.inc"


.segment "R80A572"
.org $80A572
.a16
.i16
op3:            tax                             ; $80:A572
                jsl $80A578
                rts
darken:         lda z:$02,x                     ; $80:A578
                beq darken_due
darken_wait:    dec z:$02,x                     ; $80:A57C
                rtl
darken_due:     jsl $80A310                     ; $80:A57F
                inc z:$06,x
                lda z:$06,x
                cmp #$0020
                bcc darken_step
darken_end:     jmp $A2D9                       ; $80:A58C
darken_step:    ldy z:$04,x                     ; $80:A58F
                lda a:$0000,y
                pha
                bit #$0080
                beq darken_delay
darken_fixed:   jsr .loword(darken_fix)         ; $80:A59A
darken_delay:   pla                             ; $80:A59D
                and #$007F
                sta z:$02,x
                lda a:$0003,y
                sta z:$00                       ; E
                lda a:$0001,y
                tax                             ; S
darken_loop:    lda f:$7E0000,x                 ; $80:A5AC
                jsr .loword(darken_one)
darken_back:    sta f:$7E0000,x                 ; $80:A5B3
                inx
                inx
                cpx z:$00
                bcc darken_loop
darken_rtl:     rtl                             ; $80:A5BD
darken_fix:     lda a:$1EE0                     ; $80:A5BE: the fixed colour
                jsr .loword(darken_one)
darken_set:     jsl $808A2E                     ; $80:A5C4
darken_fix_rts: rts                             ; $80:A5C8
darken_one:     sec                             ; $80:A5C9
                bit #$001F
                beq darken_green
darken_red:     dec a                           ; $80:A5CF
darken_green:   bit #$03E0                      ; $80:A5D0
                beq darken_blue
darken_g1:      sbc #$0020                      ; $80:A5D5
darken_blue:    bit #$7C00                      ; $80:A5D8
                beq darken_one_rts
darken_b1:      sbc #$0400                      ; $80:A5DD
darken_one_rts: rts                             ; $80:A5E0
.assert op3 = $80A572, error
.assert darken = $80A578, error
.assert darken_wait = $80A57C, error
.assert darken_due = $80A57F, error
.assert darken_end = $80A58C, error
.assert darken_step = $80A58F, error
.assert darken_fixed = $80A59A, error
.assert darken_delay = $80A59D, error
.assert darken_loop = $80A5AC, error
.assert darken_back = $80A5B3, error
.assert darken_rtl = $80A5BD, error
.assert darken_fix = $80A5BE, error
.assert darken_set = $80A5C4, error
.assert darken_fix_rts = $80A5C8, error
.assert darken_one = $80A5C9, error
.assert darken_red = $80A5CF, error
.assert darken_green = $80A5D0, error
.assert darken_g1 = $80A5D5, error
.assert darken_blue = $80A5D8, error
.assert darken_b1 = $80A5DD, error
.assert darken_one_rts = $80A5E0, error
.assert * = $80A5E1, error                      ; operation 4

.segment "R80A6B6"
.org $80A6B6
.a16
.i16
op5:            tax                             ; $80:A6B6
                jsl $80A6BC
                rts
brighten:       lda z:$02,x                     ; $80:A6BC
                beq brighten_due
brighten_wait:  dec z:$02,x                     ; $80:A6C0
                rtl
brighten_due:   jsl $80A310                     ; $80:A6C3
                inc z:$06,x
                lda z:$06,x
                cmp #$0020
                bcc brighten_step
brighten_end:   jmp $A2D9                       ; $80:A6D0
brighten_step:  lda #$0001                      ; $80:A6D3: the units
                sta z:$08
                lda #$0020
                sta z:$0A
                lda #$0400
                sta z:$0C
                ldy z:$04,x
                lda a:$0000,y
                pha
                bit #$0080
                beq brighten_delay
brighten_fixed: jsr .loword(brighten_fix)       ; $80:A6ED
brighten_delay: pla                             ; $80:A6F0
                and #$007F
                sta z:$02,x
                lda a:$0003,y
                sta z:$00
                lda a:$0001,y
                tax
brighten_loop:  lda f:$7E0000,x                 ; $80:A6FF
                jsr .loword(brighten_one)
brighten_back:  sta f:$7E0000,x                 ; $80:A706
                inx
                inx
                cpx z:$00
                bcc brighten_loop
brighten_rtl:   rtl                             ; $80:A710
brighten_fix:   lda a:$1EE0                     ; $80:A711
                jsr .loword(brighten_one)
brighten_set:   jsl $808A2E                     ; $80:A717
brighten_fix_rts: rts                           ; $80:A71B
brighten_one:   sta z:$04                       ; $80:A71C
                and #$001F
                clc
                adc z:$08
                bit #$FFE0
                beq brighten_r
brighten_r31:   lda #$001F                      ; $80:A729
brighten_r:     sta z:$0E                       ; $80:A72C
                lda z:$04
                and #$03E0
                clc
                adc z:$0A
                bit #$FC00
                beq brighten_g
brighten_g31:   lda #$03E0                      ; $80:A73B
brighten_g:     ora z:$0E                       ; $80:A73E
                sta z:$0E
                lda z:$04
                and #$7C00
                clc
                adc z:$0C
                bpl brighten_b
brighten_b31:   lda #$7C00                      ; $80:A74C
brighten_b:     ora z:$0E                       ; $80:A74F
                rts
.assert op5 = $80A6B6, error
.assert brighten = $80A6BC, error
.assert brighten_wait = $80A6C0, error
.assert brighten_due = $80A6C3, error
.assert brighten_end = $80A6D0, error
.assert brighten_step = $80A6D3, error
.assert brighten_fixed = $80A6ED, error
.assert brighten_delay = $80A6F0, error
.assert brighten_loop = $80A6FF, error
.assert brighten_back = $80A706, error
.assert brighten_rtl = $80A710, error
.assert brighten_fix = $80A711, error
.assert brighten_set = $80A717, error
.assert brighten_fix_rts = $80A71B, error
.assert brighten_one = $80A71C, error
.assert brighten_r31 = $80A729, error
.assert brighten_r = $80A72C, error
.assert brighten_g31 = $80A73B, error
.assert brighten_g = $80A73E, error
.assert brighten_b31 = $80A74C, error
.assert brighten_b = $80A74F, error
.assert * <= $80A753, error                     ; operation 6

; The pass frames with 8-bit A: CMP #$20, then the operand's high byte
; starts an instruction.
.segment "R80A583_M1X1"
.org $80A583
.a8
.i8
                inc z:$06,x
                lda z:$06,x
                cmp #$20
darken_m1:      brk                             ; $80:A589
.assert darken_m1 = $80A589, error

.segment "R80A6C7_M1X1"
.org $80A6C7
.a8
.i8
                inc z:$06,x
                lda z:$06,x
                cmp #$20
brighten_m1:    brk                             ; $80:A6CD
.assert brighten_m1 = $80A6CD, error
