; The five operations of the window effects (advance, open, hold, close and
; stop, close and clear), the helpers that grow one extent towards its
; target and the close step with its per-extent move $00:C713. Entered
; from the dispatcher's jump with X = the record (D = 0).
.include "reading.inc"

.segment "R80C672"
.org $80C672
.a16
.i16
op_advance:     rep #$20                        ; $00:C672
                inc z:$02,x
                rts
op_open:        sep #$20                        ; $00:C677
open_ldy:       ldy #$0004
                lda z:$16,x                     ; $00:C67C
                jsr .loword(grow_h)
                sta z:$16,x                     ; $00:C681
                lda z:$18,x
                jsr .loword(grow_h)
                sta z:$18,x                     ; $00:C688
                lda z:$12,x
                jsr .loword(grow_v)
                sta z:$12,x                     ; $00:C68F
                lda z:$14,x
                jsr .loword(grow_v)
                sta z:$14,x                     ; $00:C696
                rep #$20
                jsr $C748
                tya                             ; $00:C69D
                beq op_advance
                rts                             ; $00:C6A0
.a8
grow_h:         clc                             ; $00:C6A1
                adc z:$20,x
                bmi grow_h_done
                cmp z:$10,x                     ; $00:C6A6
                bcc grow_h_done
                dey                             ; $00:C6AA
                lda z:$10,x
grow_h_done:    rts                             ; $00:C6AD
grow_v:         clc                             ; $00:C6AE
                adc z:$20,x
                bmi grow_v_done
                cmp z:$0E,x                     ; $00:C6B3
                bcc grow_v_done
                dey                             ; $00:C6B7
                lda z:$0E,x
grow_v_done:    rts                             ; $00:C6BA
.a16
op_hold:        stz z:$1E,x                     ; $00:C6BB
                rts
op_close_stop:  jsr .loword(close_step)         ; $00:C6BE
                beq $80C6FE
                rts                             ; $00:C6C3
op_close_clear: jsr .loword(close_step)         ; $00:C6C4
                beq $80C70E
                rts                             ; $00:C6C9
close_step:     sep #$20                        ; $00:C6CA
close_ldy:      ldy #$0004
                lda z:$04,x                     ; $00:C6CF
                sta z:$08
                lda z:$10,x
                sta z:$0A
                lda z:$16,x
                jsr .loword(close_move)
                sta z:$16,x                     ; $00:C6DC
                lda z:$18,x
                jsr .loword(close_move)
                sta z:$18,x                     ; $00:C6E3
                lda z:$0E,x
                sta z:$0A
                lda z:$12,x
                jsr .loword(close_move)
                sta z:$12,x                     ; $00:C6EE
                lda z:$14,x
                jsr .loword(close_move)
                sta z:$14,x                     ; $00:C6F5
                rep #$20
                jsr $C748
                tya                             ; $00:C6FC
                rts
.assert op_advance = $80C672, error
.assert op_open = $80C677, error
.assert open_ldy + 2 = $80C67B, error           ; where LDY #$04 ends with 8-bit index registers
.assert grow_h = $80C6A1, error
.assert grow_h_done = $80C6AD, error
.assert grow_v = $80C6AE, error
.assert grow_v_done = $80C6BA, error
.assert op_hold = $80C6BB, error
.assert op_close_stop = $80C6BE, error
.assert op_close_clear = $80C6C4, error
.assert close_step = $80C6CA, error
.assert close_ldy + 2 = $80C6CE, error
.assert * = $80C6FE, error                      ; the stop of one effect

.segment "R80C713"
.org $80C713
.a8
.i16
close_move:     sta z:$0C                       ; $00:C713
                lda z:$08
                lsr z:$08
                lsr z:$08
                and #$03
                beq move_jump
                cmp #$01                        ; $00:C71F
                beq move_shrink
                lda #$00                        ; $00:C723: modes 2 and 3
                sec
                sbc z:$0A
                sta z:$0E
                lda z:$0C
                sec
                sbc z:$20,x
                bpl move_done
                cmp z:$0E                       ; $00:C731
                bcs move_done
                lda z:$0E                       ; $00:C735
                dey
move_done:      rts                             ; $00:C738
move_jump:      lda z:$0A                       ; $00:C739
                dey
                rts
move_shrink:    lda z:$0C                       ; $00:C73D
                sec
                sbc z:$20,x
                bcs shrink_done
                lda #$00                        ; $00:C744
                dey
shrink_done:    rts                             ; $00:C747
.assert close_move = $80C713, error
.assert move_done = $80C738, error
.assert move_jump = $80C739, error
.assert move_shrink = $80C73D, error
.assert shrink_done = $80C747, error
.assert * = $80C748, error                      ; the table builder

; With 8-bit index registers LDY #$0004 reads as LDY #$04: the interpreter
; goes on at its high byte.
.segment "R80C679_M1X1"
.org $80C679
.a8
.i8
                ldy #$04
open_m1_end:    brk                             ; $00:C67B
.assert open_m1_end = $80C67B, error

.segment "R80C6CC_M1X1"
.org $80C6CC
.a8
.i8
                ldy #$04
close_m1_end:   brk                             ; $00:C6CE
.assert close_m1_end = $80C6CE, error
