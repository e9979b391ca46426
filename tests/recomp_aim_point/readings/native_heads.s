; Short heads of routines written for 16-bit registers, read with 8-bit
; ones: each runs its first instructions and the interpreter goes on.
.include "reading.inc"

; ---- $80:E42B: the object's or the ball's pitch x less 16. It runs on into
; the tail of $80:E424 ($80:E430 and $80:E43A), read here as that routine
; has it.
.segment "R80E42B"
.org $80E42B
.a16
.i16
less16:         lda a:$00A4,x                   ; $80:E42B
                bmi ball_less16
.assert less16 = $80E42B, error
.assert * = $80E430, error

.segment "R80E430"
.org $80E430
.a16
.i16
own_less16:     lda z:$2A                       ; $80:E430
                sec
                sbc #$0010
                cmp a:$042A
                rtl
ball_less16:    lda a:$042A                     ; $80:E43A
                sec
                sbc #$0010
                cmp z:$2A
                rtl
.assert own_less16 = $80E430, error
.assert ball_less16 = $80E43A, error
.assert * = $80E444, error

.segment "R80E430_M1X1"
.org $80E430
.a8
.i8
                lda z:$2A
                sec
                sbc #$10
own_m1_end:     brk                             ; $80:E435
.assert own_m1_end = $80E435, error

.segment "R80E43A_M1X1"
.org $80E43A
.a8
.i8
                lda a:$042A
                sec
                sbc #$10
ball_m1_end:    brk                             ; $80:E440
.assert ball_m1_end = $80E440, error

; ---- $80:E4AD: the active byte compared with 1.
.segment "R80E4AD"
.org $80E4AD
.a8
.i8
active_one:     lda z:$30                       ; $80:E4AD
                cmp #$01
.assert active_one = $80E4AD, error
.assert * = $80E4B1, error

; ---- $80:E561: returns at once for the matching side while $00B4 is set,
; else tests bit 4 of `flags`.
.segment "R80E561"
.org $80E561
.a8
.i8
side_return:    lda a:$00B4                     ; $80:E561
                beq flag4_e561
                lda z:$9A
                cmp a:$19D6
                bne flag4_e561
                rts                             ; $80:E56D
flag4_e561:     lda z:$6E                       ; $80:E56E
                bit #$10
.assert side_return = $80E561, error
.assert flag4_e561 = $80E56E, error
.assert * = $80E572, error

; ---- $80:E5D5: the byte +$34 cleared, bit 4 of `flags` tested.
.segment "R80E5D5"
.org $80E5D5
.a8
.i8
clear34:        stz z:$34                       ; $80:E5D5
                lda z:$6E
                bit #$10
.assert clear34 = $80E5D5, error
.assert * = $80E5DB, error

; ---- $80:E6A8: a pointer read, then bytes that read as a move of the
; direct page. Y = 0 comes from LDY #$00, whose 16-bit immediate's high byte
; is fitted as the BRK at $80:E6B9.
.segment "R80E6A8"
.org $80E6A8
.a8
.i8
pointer_read:   sta z:$40                       ; $80:E6A8
                lda ($40),y
                sta a:$0000
                lda z:$6E
                bit #$00
                ora ($D0,x)
                tcd
                tax
                ldy #$00
                brk                             ; $80:E6B9
                ora z:$C9                       ; on the new direct page
.assert pointer_read = $80E6A8, error
.assert * = $80E6BC, error

; ---- $80:E70A: bit 4 of `flags` tested.
.segment "R80E70A"
.org $80E70A
.a8
.i8
flag4_e70a:     lda z:$6E                       ; $80:E70A
                bit #$10
.assert flag4_e70a = $80E70A, error
.assert * = $80E70E, error

; ---- $80:E78F: A = 8.
.segment "R80E78F"
.org $80E78F
.a8
.i8
load_eight:     lda #$08                        ; $80:E78F
.assert load_eight = $80E78F, error
.assert * = $80E791, error
