; The scene object update $83:E2BA and the position adders $83:E30D (x
; and y) and $83:E31A (y alone).
.include "reading.inc"

pos_add = $83E30D

; ---- $83:E2BA-$83:E327 ----
.segment "R83E2BA"
.org $83E2BA
.a16
.i16
; One frame of the object at X: moved, its sequence stepped; at each new
; entry the next of its nine graphics frames goes to VRAM with that
; frame's palette script; off once the sequence has ended.
obj_update:     lda z:$00,x                     ; $83:E2BA
                beq obj_rtl
                jsr .loword(pos_add)            ; $83:E2BE
                jsl $8A9816                     ; $83:E2C1
                bcc obj_ended                   ; $83:E2C5
                lda #$007F
                sta z:$00
                lda z:$2E,x
                cmp #$0009
                bcs obj_ended
                phx                             ; $83:E2D3
                asl a
                pha
                asl a
                asl a
                tay
                lda z:$34,x
                sta z:$02
                lda z:$36,x
                sta z:$04
                phy
                lda a:$B11F,y
                ldx a:$B121,y
                ldy z:$02
                jsl $808E37                     ; $83:E2EA
                ply                             ; $83:E2EE
                lda a:$B123,y
                ldx a:$B125,y
                ldy z:$04
                jsl $808E37                     ; $83:E2F7
                plx                             ; $83:E2FB
                ldy a:$B167,x
                jsl $80A345                     ; $83:E2FF
                plx                             ; $83:E303
                inc z:$2E,x
obj_ended:      lda z:$18,x                     ; $83:E306
                bne obj_rtl
                stz z:$00,x
obj_rtl:        rtl                             ; $83:E30C
.assert obj_update = $83E2BA, error
.assert obj_ended = $83E306, error
.assert obj_rtl = $83E30C, error
.assert * = $83E30D, error

; x += x velocity, then y += y velocity (32-bit adds).
x_add:          clc                             ; $83:E30D
                lda z:$06,x
                adc z:$22,x
                sta z:$06,x
                lda z:$08,x
                adc z:$24,x
                sta z:$08,x
y_add:          clc                             ; $83:E31A
                lda z:$0A,x
                adc z:$26,x
                sta z:$0A,x
                lda z:$0C,x
                adc z:$28,x
                sta z:$0C,x
                rts                             ; $83:E327
.assert x_add = $83E30D, error
.assert y_add = $83E31A, error
.assert * = $83E328, error

; ---- $83:E2BA with 8-bit registers: the immediates' high bytes read as BRK ----
.segment "R83E2BA_M1X1"
.org $83E2BA
.a8
.i8
obj8:           lda z:$00,x                     ; $83:E2BA
                beq obj8_rtl
                jsr .loword(pos_add)
                jsl $8A9816
                bcc obj8_ended
                lda #$7F
                brk                             ; $83:E2C9
                sta z:$00
                lda z:$2E,x
                cmp #$09
                brk                             ; $83:E2D0
                bcs obj8_ended
                phx
                asl a
                pha
                asl a
                asl a
                tay
                lda z:$34,x
                sta z:$02
                lda z:$36,x
                sta z:$04
                phy
                lda a:$B11F,y
                ldx a:$B121,y
                ldy z:$02
                jsl $808E37
                ply
                lda a:$B123,y
                ldx a:$B125,y
                ldy z:$04
                jsl $808E37
                plx
                ldy a:$B167,x
                jsl $80A345
                plx
                inc z:$2E,x
obj8_ended:     lda z:$18,x                     ; $83:E306
                bne obj8_rtl
                stz z:$00,x
obj8_rtl:       rtl                             ; $83:E30C
.assert obj8_ended = $83E306, error
.assert * = $83E30D, error
