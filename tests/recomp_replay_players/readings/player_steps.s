; The player steps of bank $98 from $98:FDAF to $98:FEA8: the countdown
; step's return and its carried-ball reset, the animated tile of the
; secondary object within the sprite-upload budget, the steering towards
; the ball, the check against a pitch line and the ball-holder test.
;
; Fitted readings: the steps fix every instruction between the named
; addresses. $98:FDC4 ends in its RTL at $98:FE0E, right before $98:FE0F,
; with the budget test's and the counter test's exits both branching to
; it; $98:FE0F ends at $98:FE5A; $98:FE5B keeps its carry-clear exit at
; $98:FE6A, between the two subtractions, where the band test's
; carry-clear exit reaches it too, and its carry-set return at $98:FE8B.
; The holder test $98:FE8D exists only with 8-bit registers: its bytes
; are its 8-bit reading, two SEC; RTL exits and then the misread 16-bit
; bytes up to $98:FEA9.
.include "reading.inc"

.segment "R98FDAF"
.org $98FDAF
.a8
.i8
count_rtl:      rtl                             ; $98:FDAF: the countdown step's return
.assert count_rtl = $98FDAF, error

; $98:FDB0 (JSR from $98:FD3D): the carried-ball motion cleared, D+$42
; from D+$84.
ball_reset:     stz z:$76                       ; $98:FDB0
                stz z:$78
                stz z:$7A
                stz z:$34
                stz z:$36
                stz z:$3A
                lda z:$84
                asl a
                asl a
                tax
                stx z:$42
                rts                             ; $98:FDC3
.assert ball_reset = $98FDB0, error

; $98:FDC4: the secondary object's animated tile, one of four images every
; eighth step with room in the budget.
.a16
.i16
tile_step:      lda a:$11E0                     ; $98:FDC4
                cmp a:$11E2
                bcs tile_done
                inc z:$5C
                lda z:$5C
tile_bit:       bit #$0007                      ; $98:FDD0
                bne tile_done
                and #$0018
                asl a
                asl a
                ldy z:$5E
                adc a:$D51B,y
                ldx a:$0048
                sta f:$7E0006,x
                lda #$00A4
                ora #$8000
                xba
                sta f:$7E0000,x
                lda #$0020
                sta f:$7E0008,x
                lda #$7FF0
                sta f:$7E0004,x
                lda #$1801
                sta f:$7E0002,x
                txa
                clc
                adc #$000A
                sta a:$0048
tile_done:      rtl                             ; $98:FE0E
.assert tile_step = $98FDC4, error
.assert tile_bit = $98FDD0, error
.assert tile_done = $98FE0E, error

; $98:FE0F: steer the player towards the ball or a point on its path.
steer:          lda #$0002                      ; $98:FE0F
                sta z:$70
                jsl $80EB5B
                sta z:$78                       ; $98:FE18
                jsl $80F46D
                tax                             ; $98:FE1E
                eor #$0020
                sec
                sbc z:$78
                and #$003F
                tay
                lda a:$9702,y
                and #$003F
                cmp #$0005
                txa
                bcc steer_store
                ldx #$0008                      ; $98:FE35
                jsl $80E9E7
                jsl $80F477                     ; $98:FE3C
steer_store:    sta z:$58                       ; $98:FE40
                jsl $80E46B
                ldy #$6924                      ; $98:FE46
                lda z:$85
                bpl steer_facing
                ldy #$69A6                      ; $98:FE4D
steer_facing:   ldx z:$7E                       ; $98:FE50
                lda a:$963A,x
                and #$000F
                sta z:$2E
                rtl                             ; $98:FE5A
.assert steer = $98FE0F, error
.assert steer_store = $98FE40, error
.assert steer_facing = $98FE50, error

; $98:FE5B: is the player past the x line in his direction, and the ball
; near the middle of the pitch's width?
line_check:     lda z:$6E                       ; $98:FE5B
                lsr a
                ldy z:$88
                bcs line_reversed
                lda z:$2A                       ; $98:FE62
                sec
                sbc a:$00F8,y
                bpl line_past
line_behind:    clc                             ; $98:FE6A
                rtl
line_reversed:  lda a:$00F8,y                   ; $98:FE6C
                sec
                sbc z:$2A
                bmi line_behind
line_past:      sta z:$40                       ; $98:FE74
line_far:       cmp #$0080                      ; $98:FE76
                bcs line_set
                lda #$00C0                      ; $98:FE7B
                clc
                adc a:$12D8
                sec
                sbc a:$042C
                cmp #$0180
                bcs line_behind
                sec                             ; $98:FE8B
line_set:       rtl                             ; $98:FE8C
.assert line_check = $98FE5B, error
.assert line_behind = $98FE6A, error
.assert line_reversed = $98FE6C, error
.assert line_past = $98FE74, error
.assert line_far + 2 = $98FE78, error           ; where the 8-bit reading hands over
.assert line_set = $98FE8C, error

; $98:FE8D (8-bit registers only): is the player the restart player, or
; the pending-phase player when there is none?
.a8
.i8
holder_check:   tdc                             ; $98:FE8D
                sta z:$40
                ldx a:$00A6
                bne holder_compare
                ldx a:$00A4                     ; $98:FE95
                bne holder_compare
                sec                             ; $98:FE9A
                rtl
holder_compare: cpx z:$40                       ; $98:FE9C
                bne holder_other
                sec                             ; $98:FEA0
                rtl
holder_other:   lda a:$006C,x                   ; $98:FEA2
                ora ($D0,x)
                sbc ($B9)
holder_end:
.assert holder_check = $98FE8D, error
.assert holder_compare = $98FE9C, error
.assert holder_other = $98FEA2, error
.assert holder_end = $98FEA9, error

; The tile step with 8-bit registers, as far as BIT #$07.
.segment "R98FDC4_M1X1"
.org $98FDC4
.a8
.i8
                lda a:$11E0
                cmp a:$11E2
                bcs tile8_done
                inc z:$5C
                lda z:$5C
                bit #$07
tile8_end:                                      ; $98:FDD2
.assert tile8_end = $98FDD2, error
tile8_done = $98FE0E

; The steering with 8-bit registers: LDA #$02, then the interpreter.
.segment "R98FE0F_M1X1"
.org $98FE0F
.a8
.i8
                lda #$02
steer8_end:
.assert steer8_end = $98FE11, error

; The line check with 8-bit registers, up to CMP #$80.
.segment "R98FE5B_M1X1"
.org $98FE5B
.a8
.i8
                lda z:$6E
                lsr a
                ldy z:$88
                bcs line8_reversed
                lda z:$2A
                sec
                sbc a:$00F8,y
                bpl line8_past
                clc
                rtl
line8_reversed: lda a:$00F8,y
                sec
                sbc z:$2A
                bmi line8_reversed - 2
line8_past:     sta z:$40
                cmp #$80
line8_end:
.assert line8_end = $98FE78, error
