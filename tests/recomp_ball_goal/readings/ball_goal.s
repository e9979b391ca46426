; The ball behind the goal lines: the pitch-bounds pass $83:8BAB with its
; side-net rebound helpers $83:8C3B and $83:8C51, the back-net step
; $83:8C7C, the position helpers $83:8D08 and $83:8D18, the bar bounce
; $83:8D23, the goal-line test $83:8D61 and the goal-mouth step $83:8D82
; with the goal-mouth entry in front of it. X = $0400 (the ball page),
; D = 0, data bank $81, 16-bit registers.

.include "reading.inc"

; ---- $83:8BAB-$83:8CFC: pass, rebound helpers, back-net step ---------------------

.segment "R838BAB"
.org $838BAB
.a16
.i16
pass:           lda z:$2C,x                     ; $83:8BAB: pitch y
                cmp a:$1C80
                bcc end_line_tail               ; beside the goal
                cmp a:$1C86
                bcc pass_frame
end_line_tail:  jsr $8DDC                       ; $83:8BB7: the end-line exit step
                rts
pass_frame:     cmp a:$1C82
                bcc post_band
                cmp a:$1C84
                bcs post_band
pass_mouth:     jmp .loword(mouth_entry)        ; $83:8BC5
post_band:      lda z:$10,x                     ; height
                bpl side_net
                cmp #$FFC0
                bcc end_line_tail               ; over the goal
                ldy z:$36,x                     ; vertical velocity
                bmi side_net                    ; rising
                cmp #$FFC8
                bcs side_net                    ; under the frame top
                lda z:$2A,x                     ; falling onto the frame top
                bpl frame_top_far
                cmp #$FFC0
                bcs to_bar_bounce
pass_out:       rts
frame_top_far:  cmp a:$1C8A
                bcs pass_out
side_net:       lda z:$2A,x
                bpl side_net_far
                cmp #$FFC0
                bcs side_rebound
side_out:       rts
side_net_far:   cmp a:$1C8A
                bcs side_out
side_rebound:   stz a:$1B90                     ; $83:8BF8
side_back_net:  jsr .loword(back_net)           ; $83:8BFB
side_along_x:   jsr .loword(along_x)            ; $83:8BFE
                jsr $9073
                jsr $90CB
                jsr $A90E
                jsr .loword(undo_move)
                lda f:$7FFF98                   ; camera scroll x
net_limit:      cmp #$0400                      ; $83:8C11: operand $83:8C12
                bcs net_out
                lda a:$16BA
                bne net_out
                inc a:$16BA
                lda a:$0052,x                   ; direction
                and #$001F
                beq net_out
                lda a:$0008,x
                ora a:$000C,x
                and #$FF00
                bne net_out                     ; off the screen
                lda #$000B
                jsr $A000                       ; net animation 11
net_out:        rts
to_bar_bounce:  jmp .loword(bar_bounce)         ; $83:8C38
.assert pass = $838BAB, error
.assert end_line_tail = $838BB7, error
.assert pass_mouth = $838BC5, error
.assert side_back_net = $838BFB, error
.assert side_along_x = $838BFE, error
.assert net_limit + 1 = $838C12, error
.assert to_bar_bounce = $838C38, error

; $83:8C3B: a ball without y velocity bounces back along the pitch x.
along_x:        lda a:$0026,x
                ora a:$0028,x
                bne along_x_out
                stz a:$00A4
along_x_call:   jsr .loword(x_rebound)          ; $83:8C46
                jsr $A900
                jsl $838726                     ; the frame's move again
along_x_out:    rts
.assert along_x = $838C3B, error
.assert along_x_call = $838C46, error

; $83:8C51: the x velocity reversed and halved, or set to one unit.
x_rebound:      lda z:$24,x
                bpl x_size
                eor #$FFFF
                inc a
x_size:         cmp #$0002
                bcc x_slow
                jsr $90B3
                rts
x_slow:         lda #$0001
                ldy z:$28,x
                beq x_by_place
                bpl x_store
                lda #$FFFF
                bra x_store
x_by_place:     ldy z:$2A,x
                bmi x_store
                lda #$FFFF
x_store:        sta z:$24,x
                stz z:$22,x
                rts
.assert x_rebound = $838C51, error

; $83:8C7C: the back-net step: stop on the back-net line, or bounce.
back_net:       lda z:$2A,x
                bpl back_far
                cmp #$FFD0                      ; near band $FFC0..$FFCF
                bcs back_out
back_near_low:  cmp #$FFC0
                bcc back_out
back_near_in:   lda z:$24,x
                bmi stop_near
                lda z:$28,x
                beq back_bounce
                bpl stop_near
                bra back_bounce
back_far:       cmp a:$1C8C                     ; far band $1C8C..$1C8A-1
                bcc back_out
                cmp a:$1C8A
                bcs back_out
                lda z:$24,x
                bpl stop_far
                lda z:$28,x
                bmi stop_far
back_bounce:    jsr $9011
                jsr $A900
back_out:       rts
stop_near:      lda #$FFD0                      ; $83:8CAF
                bra back_stop
stop_far:       lda a:$1C8C
back_stop:      jsr .loword(onto_line)
                lda a:$0030,x                   ; ball state
                bne back_live
                rts
back_live:      lda a:$002C,x
                cmp a:$1C82
back_handover:  bcc back_restore                ; $83:8CC6
                cmp a:$1C84
                bcs back_restore
                lda a:$16BA
                bne back_restore
                jsr $9FE9                       ; the net animation
back_restore:   jsr .loword(undo_move)
                lda z:$82                       ; net sound latch
                bne back_state
                inc z:$82
                lda a:$0008,x
                ora a:$000C,x
                and #$FF00
                bne back_state                  ; off the screen
                lda #$0034
                jsl $80BF05
back_state:     stz z:$00
                lda #$0000
                tay
                jsl $8394A4                     ; ball state 0
                rts
.assert back_net = $838C7C, error
.assert back_near_in = $838C8A, error
.assert stop_near = $838CAF, error
.assert back_handover = $838CC6, error
.assert * <= $838D08, error

; The back-net step read with 8-bit registers, where it parts from the
; 16-bit bytes: the high bytes of the near-band limits read as SBC long,X
; and CPY #, which end where the 16-bit reading goes on at $83:8C8A; the
; near line's LDA # ends at its immediate's high byte.
.segment "R838C7C_M1X1"
.org $838C7C
.a8
.i8
                lda z:$2A,x
                bpl back_far
                cmp #$D0
                sbc f:$C929B0,x
                cpy #$FF
                bcc back_out
.assert * = $838C8A, error

.segment "R838CAF_M1X1"
.org $838CAF
.a8
.i8
                lda #$D0
.assert * = $838CB1, error                      ; the interpreter goes on

; ---- $83:8D08-$83:8DDB: position helpers, bar bounce, goal line, goal mouth ----------

.segment "R838D08"
.org $838D08
.a16
.i16
; $83:8D08: the ball back where the play frame began, pitch coordinates again.
undo_move:      jsr $8A65
                lda #$0400
                tcd
                jsl $80DCA9
                lda #$0000
                tcd
                rts
.assert undo_move = $838D08, error

; $83:8D18: A = the pitch x to put the ball on; the x position follows.
onto_line:      sta z:$2A,x
                clc
                adc z:$2C,x
                sec
                sbc z:$98
                sta z:$08,x
                rts
.assert onto_line = $838D18, error

; $83:8D23: the bar bounce, the tail both the pass and the goal-mouth step
; jump to.
bar_bounce:     stz a:$1B90
                lda z:$36,x
                bmi bar_height
                cmp #$0003
                bcc bar_height
                lsr z:$36,x                     ; halve a fast fall
                ror z:$34,x
bar_height:     lda a:$19E8                     ; the previous height
                bpl bar_keep
                cmp #$FFC0
                bcc bar_keep
                cmp #$FFC8
                bcs bar_keep
                ldy z:$36,x                     ; already at bar height
                bpl bar_above
                lda #$FFC9                      ; rising: just below the bar
                bra bar_keep
bar_above:      lda #$FFBF                      ; falling: just above it
bar_keep:       sta z:$10,x
                lda a:$19EA
                sta z:$0E,x
                sec                             ; vertical velocity negated
                tdc
                sbc z:$34,x
                sta z:$34,x
                tdc
                sbc z:$36,x
                sta z:$36,x
                rts
.assert bar_bounce = $838D23, error

; $83:8D61: carry clear when the ball is past a goal line.
goal_line:      lda z:$2A,x
                sec
                sbc #$0004
                bpl goal_line_far
                cmp #$FFF8
                rts
goal_line_far:  cmp a:$12A2
                bcs goal_line_past
                sec
                rts
goal_line_past: clc
                rts
.assert goal_line = $838D61, error

; $83:8D76: the goal-mouth entry of the pass (no entry of its own).
mouth_entry:    lda z:$2A,x
                bmi mouth_near
                cmp a:$1C8A
                bcc mouth_step
                jmp .loword(end_line_tail)
; $83:8D82: the goal-mouth step.
goal_mouth:     bra mouth_step
mouth_near:     cmp #$FFC1
                bcs goal_mouth
                jmp .loword(end_line_tail)
mouth_step:     lda z:$10,x                     ; $83:8D8C: height
                bpl mouth_net
                cmp #$FFC0
                bcs mouth_low
                jmp .loword(end_line_tail)      ; over the bar
mouth_low:      cmp #$FFC8
                bcs mouth_net
mouth_bar:      jmp .loword(bar_bounce)         ; $83:8D9D
mouth_net:      jsr .loword(back_net)           ; $83:8DA0
                lda a:$00BA
                bne mouth_out                   ; play has stopped
mouth_line:     jsr .loword(goal_line)          ; $83:8DA8
mouth_hook:     bcs mouth_out                   ; $83:8DAB: hooked
                lda #$0005
                jsr $8F04                       ; stop word 5
                lda a:$00E8
                cmp #$0004
                bcs mouth_goal
                lda a:$1EA0
                cmp #$000F
                bne mouth_goal
                lda #$0009
                jsl $80BF05
                lda #$004C
                jsl $80BF05
mouth_goal:     jsl $86D98C                     ; the goal
                lda #$0040
                sta a:$00EE
mouth_out:      rts
.assert mouth_entry = $838D76, error
.assert goal_mouth = $838D82, error
.assert mouth_step = $838D8C, error
.assert mouth_bar = $838D9D, error
.assert mouth_net = $838DA0, error
.assert mouth_hook = $838DAB, error
.assert * <= $838DDC, error

; The goal-line test with 8-bit registers: the interpreter goes on at the
; high byte of SBC #$0004.
.segment "R838D61_M1X1"
.org $838D61
.a8
.i8
                lda z:$2A,x
                sec
                sbc #$04
goal_line_m1:   brk                             ; $83:8D66: the interpreter goes on
.assert goal_line_m1 = $838D66, error

; The goal-mouth step with 8-bit registers: the high bytes of the height
; limits read as SBC long,X, the JMP operands as LDA [$8B],Y and AND $8D,S,
; and the step meets the 16-bit bytes again at $83:8DA0; the interpreter
; goes on at the high byte of LDA #$0005.
.segment "R838D82_M1X1"
.org $838D82
.a8
.i8
                bra mouth_step
                cmp #$C1
                sbc f:$4CF9B0,x
                lda [$8B],y
                lda z:$10,x
                bpl mouth_net
                cmp #$C0
                sbc f:$4C03B0,x
                lda [$8B],y
                cmp #$C8
                sbc f:$4C03B0,x
                and $8D,s
                jsr .loword(back_net)
                lda a:$00BA
                bne mouth_out
                jsr .loword(goal_line)
                bcs mouth_out
                lda #$05
mouth_m1_end:   brk                             ; $83:8DAF: the interpreter goes on
.assert mouth_m1_end = $838DAF, error
