.include "reading.inc"

; The heading of the ball's motion, the side number of the page at D, the
; follower records' clear and the scratch saves that begin two routines of
; the interpreter.

.segment "R80EB5B"
.org $80EB5B
.a16
.i16
heading:        ldx a:$00A6                     ; $80:EB5B
                beq heading_ball
heading_status: lda a:$0060,x                   ; $80:EB60
heading_and:    and #$8000                      ; $80:EB63
heading_held:   bne heading_player              ; $80:EB66
                ldy a:$002E,x                   ; $80:EB68
                lda a:$9632,y
                and #$00FF
heading_table_rtl: rtl                          ; $80:EB71
heading_player: lda a:$0058,x                   ; $80:EB72
heading_player_rtl: rtl                         ; $80:EB75
heading_ball:   lda a:$0452                     ; $80:EB76
heading_ball_rtl: rtl                           ; $80:EB79
.assert heading = $80EB5B, error
.assert heading_status = $80EB60, error
.assert heading_and = $80EB63, error
.assert heading_held = $80EB66, error
.assert heading_table_rtl = $80EB71, error
.assert heading_player = $80EB72, error
.assert heading_player_rtl = $80EB75, error
.assert heading_ball = $80EB76, error
.assert heading_ball_rtl = $80EB79, error
.assert * = $80EB7A, error

; With 8-bit registers: AND #$8000 reads as AND #$00 and a BRA whose offset
; is BNE's opcode, into the routine after the step ($80:EB37).
.segment "R80EB5B_M1X1"
.org $80EB5B
.a8
.i8
                ldx a:$00A6
                beq heading_ball_m1
                lda a:$0060,x
                and #$00
heading_m1_bra: bra $80EB37                     ; $80:EB65
                asl a                           ; BNE's offset
                ldy a:$002E,x
                lda a:$9632,y
                and #$FF
                brk
                rtl
                lda a:$0058,x
                rtl
heading_ball_m1: lda a:$0452                    ; $80:EB76
                rtl
.assert heading_m1_bra = $80EB65, error
.assert heading_ball_m1 = $80EB76, error
.assert * = $80EB7A, error

; Entered with 8-bit registers only. Read with a 16-bit accumulator it is
; STZ $00D2, TDC, CMP #$1000, BCC $EB86, INC $00D2, RTL (the interpreter
; runs that reading).
.segment "R80EB7A"
.org $80EB7A
.a8
.i8
side_number:    stz a:$00D2                     ; $80:EB7A
                tdc
                cmp #$00
side_bpl:       bpl $80EB12                     ; $80:EB80
                ora $EE,s                       ; $80:EB82
                cmp ($00)
side_rtl:       rtl                             ; $80:EB86
.assert side_number = $80EB7A, error
.assert side_bpl = $80EB80, error
.assert side_rtl = $80EB86, error

; Entered with 8-bit registers only.
.segment "R80EB87"
.org $80EB87
.a8
.i8
follower_clear: stz a:$1BF0                     ; $80:EB87
                stz a:$1C20
                stz a:$1C50
follower_rtl:   rtl                             ; $80:EB90
save_word:      sta a:$0010                     ; $80:EB91
                tdc
                pha
                lda #$00
save_end:                                       ; $80:EB98: the interpreter goes on
.assert follower_clear = $80EB87, error
.assert follower_rtl = $80EB90, error
.assert save_word = $80EB91, error
.assert save_end = $80EB98, error

.segment "R80EBBF"
.org $80EBBF
.a8
.i8
save_param:     lda z:$76                       ; $80:EBBF
save_word2:     sta a:$0010                     ; $80:EBC1
                tdc
                pha
                lda #$00
save2_end:                                      ; $80:EBC8: the interpreter goes on
.assert save_param = $80EBBF, error
.assert save_word2 = $80EBC1, error
.assert save2_end = $80EBC8, error
