; The goalkeeper's ball tests of bank $84: the ball's side of the team's
; line, the step limits by distance, the steep-ball test and the ball
; counter's limit by team level. Each answers in the carry.
.include "reading.inc"

.segment "R84DF7F"
.org $84DF7F
.a16
.i16
; $84:DF7F: the ball's view x on the player's side of its TeamRecord +$F8
; line; no while the play word $00C0 is set.
ball_side:      lda a:$00C0                     ; $84:DF7F
                bne ball_side_no
ball_side_line: ldy z:$9A                       ; $84:DF84
                lda a:$00F8,y
                cmp a:$042A
                rol a
                eor z:$6E
                lsr a
                rts
ball_side_no:   clc                             ; $84:DF91
                rts
; $84:DF93 / $84:DF97: `work_76` near (or at most) the step limit of the
; distance in A; $84:DF93 takes the sign from the caller's N flag.
step_near:      stz z:$44                       ; $84:DF93
                bra step_abs
step_within:    tay                             ; $84:DF97
                stz z:$44
                inc z:$44
                tya
step_abs:       bpl step_band                   ; $84:DF9D
                eor #$FFFF
                inc a
step_band:      lsr a                           ; $84:DFA3
                lsr a
                lsr a
                cmp #$000C
                bcc step_limit
                lda #$000B
step_limit:     tax                             ; $84:DFAE
                lda a:$CD70,x
                and #$00FF
                tay
step_side:      lda a:$040C                     ; $84:DFB6
                cmp z:$0C
                rol a
                eor z:$6E
                lsr a
                bcs step_compare
step_wide:      iny                             ; $84:DFC1
                iny
                iny
                iny
step_compare:   tya                             ; $84:DFC5
                sec
                sbc z:$76
                bcc step_out
step_mode:      lsr z:$44                       ; $84:DFCB
                bcs step_yes_rts
step_close:     cmp #$0003                      ; $84:DFCF
                bcs step_no
step_yes:       sec                             ; $84:DFD4
step_yes_rts:   rts
step_no:        clc                             ; $84:DFD6
step_out:       rts                             ; $84:DFD7
; $84:DFD8: `work_76` at most the step limit of the distance band and the
; ball state; the sign from the caller's N flag.
shot_limit:     bpl shot_band                   ; $84:DFD8
                eor #$FFFF                      ; $84:DFDA
                inc a
shot_band:      lsr a                           ; $84:DFDE
                lsr a
                cmp #$000C
                bcc shot_state
                lda #$000B
shot_state:     tax                             ; $84:DFE8
                lda a:$0430
                cmp #$0002
                bcc shot_table_b
shot_table_a:   lda a:$CD70,x                   ; $84:DFF1
                and #$00FF
                cmp z:$76
                rts
shot_table_b:   lda a:$CD7C,x                   ; $84:DFFA
                and #$00FF
                cmp z:$76
                rts
; $84:E003: the ball's vertical distance (or its view y near the edge) at
; least twice the horizontal one.
steep_ball:     lda a:$042A                     ; $84:E003
                sec
                sbc z:$2A
                bpl steep_dx
                eor #$FFFF                      ; $84:E00B
                inc a
steep_dx:       asl a                           ; $84:E00F
                sta z:$40
steep_y:        lda a:$042C                     ; $84:E012
                cmp #$0060
                bcc steep_compare
                sec                             ; $84:E01A
                sbc z:$2C
                bpl steep_compare
                eor #$FFFF
                inc a
steep_compare:  cmp z:$40                       ; $84:E023
                rts
; $84:E026: the ball counter at the limit of the team level (level 4: no
; limit).
counter_limit:  lda z:$76                       ; $84:E026
                cmp #$0005
                bcc counter_out
counter_level:  ldy z:$9A                       ; $84:E02D
                lda a:$00E2,y
                cmp #$0004
                beq counter_out
counter_test:   asl a                           ; $84:E037
                tay
                lda a:$046C
                cmp a:$CD68,y
                rts                             ; $84:E03F
counter_out:    rts                             ; $84:E040
.assert ball_side = $84DF7F, error
.assert ball_side_line = $84DF84, error
.assert ball_side_no = $84DF91, error
.assert step_near = $84DF93, error
.assert step_within = $84DF97, error
.assert step_abs = $84DF9D, error
.assert step_band = $84DFA3, error
.assert step_limit = $84DFAE, error
.assert step_side = $84DFB6, error
.assert step_wide = $84DFC1, error
.assert step_compare = $84DFC5, error
.assert step_mode = $84DFCB, error
.assert step_close = $84DFCF, error
.assert step_yes = $84DFD4, error
.assert step_no = $84DFD6, error
.assert step_out = $84DFD7, error
.assert shot_limit = $84DFD8, error
.assert shot_band = $84DFDE, error
.assert shot_state = $84DFE8, error
.assert shot_table_a = $84DFF1, error
.assert shot_table_b = $84DFFA, error
.assert steep_ball = $84E003, error
.assert steep_dx = $84E00F, error
.assert steep_y = $84E012, error
.assert steep_compare = $84E023, error
.assert counter_limit = $84E026, error
.assert counter_level = $84E02D, error
.assert counter_test = $84E037, error
.assert counter_out = $84E040, error
.assert * <= $84E043, error
