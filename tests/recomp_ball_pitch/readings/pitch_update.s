; The ball against the pitch, once per play frame: the ball-owner hold, the
; stadium-layout obstacles, the touch lines (throw-in), the goal lines
; (pitch-bounds pass), and at the goal frame the end-line exit beside the
; goal, the post bands and the bar, with the rebound that undoes the
; frame's move and reverses the ball along the pitch x.
;
; The bytes are fitted between the addresses the routine's description
; names: the touch-line handling from $83:8A87 (before the entry), the entry
; $83:8ABF, the jump into the pitch-bounds pass at $83:8AE7, its call at
; $83:8AFB with the return point $83:8AFE, the far-post comparison whose
; operand word lies at $83:8B28, the x-velocity rebound's call at $83:8B8B,
; the routine's last byte $83:8BAA (the pitch-bounds pass starts at
; $83:8BAB), and the end-line exit tail $83:8BB7-$83:8BBA inside that pass.
.include "reading.inc"

.segment "R838A87"
.org $838A87
.a16
.i16
; Pitch y 0 or more (from $83:8ACE): inside below 5, or while y - 4 (the
; carry still set by the comparison) is below the pitch width.
touch_pos:      cmp #$0005                      ; $83:8A87
                bcc goal_line
                sbc #$0004                      ; $83:8A8C
                cmp a:$12A4                     ; width_units
                bcc goal_line
; Over a touch line: the throw-in.
throw_in:       lda a:$0430                     ; $83:8A94: ball state
                cmp #$000F
                bne throw_in_other
                lda a:$0410                     ; $83:8A9C: height
                ora a:$00BA                     ; stop word
                bne update_rts
                lda #$0002                      ; $83:8AA4
                sta a:$00BA
                stz a:$00BC                     ; restart kind
                bra throw_in_call
throw_in_other: lda a:$00BC                     ; $83:8AAF
                bne update_rts
                lda #$0002                      ; $83:8AB4
                jsr $8F04                       ; the stop-word setter
throw_in_call:  jsl $86D75B                     ; $83:8ABA: "Throw In"
update_rts:     rts                             ; $83:8ABE

; The entry: nothing while the ball-owner word holds the ball; then the
; stadium layout's obstacles, which set the carry when they bounced it.
ball_update:    ldx #$0400                      ; $83:8ABF
                lda a:$11F9
                bmi update_rts
                jsr $A07C                       ; $83:8AC7
                bcs update_rts                  ; $83:8ACA
                lda z:$2C,x                     ; $83:8ACC: pitch y
                bpl touch_pos
                cmp #$FFFC                      ; $83:8AD0
                bcc throw_in
; The goal lines by pitch x.
goal_line:      lda z:$2A,x                     ; $83:8AD5: pitch x
                bmi goal_line_neg
                cmp #$0005                      ; $83:8AD9
                bcc goal_frame
                sec                             ; $83:8ADE
                sbc #$0004
                cmp a:$12A2                     ; length_units
                bcc goal_line_far
pass_jump:      jmp $8BAB                       ; $83:8AE7: the pitch-bounds pass
goal_line_far:  lda z:$2A,x                     ; $83:8AEA
                clc
                adc #$0005
                cmp a:$12A2
                bcs goal_frame
open_play_rts:  rts                             ; $83:8AF5
goal_line_neg:  cmp #$FFFC                      ; $83:8AF6
                bcs goal_frame
pass_call:      jsr $8BAB                       ; $83:8AFB
pass_rts:       rts                             ; $83:8AFE

; The goal frame across the pitch.
goal_frame:     lda z:$2C,x                     ; $83:8AFF
                cmp a:$1C86
                bcs beside_goal
                cmp a:$1C80                     ; $83:8B06
                bcc beside_goal
                cmp a:$1C82                     ; $83:8B0B
                bcc post_band
                cmp a:$1C84                     ; $83:8B10
                bcc goal_mouth
; A post band: over the posts above height -64; the near post for pitch x
; -8 ... 4, the far post below the limit word.
post_band:      lda z:$10,x                     ; $83:8B15: height
                bpl post_x
                cmp #$FFC0                      ; $83:8B19
                bcc pass_rts
post_x:         lda z:$2A,x                     ; $83:8B1E
                bmi post_x_neg
                cmp #$0005                      ; $83:8B22
                bcc near_post
far_post_cmp:   cmp #$0608                      ; $83:8B27: the far-post limit word
                bcs pass_rts
                lda z:$24,x                     ; $83:8B2C: x velocity
                bmi pass_rts
                bra post_hit                    ; $83:8B30
post_x_neg:     cmp #$FFF8                      ; $83:8B32
                bcc pass_rts
near_post:      lda z:$24,x                     ; $83:8B37
                bpl pass_rts
post_hit:       stz a:$00A4                     ; $83:8B3B
                lda z:$24,x
                beq rebound
                lda a:$00BA                     ; $83:8B42
                bne rebound
                lda #$002C                      ; $83:8B47
                jsl $80BF05
                bra rebound                     ; $83:8B4E
; Beside the goal: out over the end line when past it.
beside_goal:    lda z:$2A,x                     ; $83:8B50
                bmi end_line_exit
                cmp a:$12A2                     ; $83:8B54
                bcs end_line_exit
beside_rts:     rts                             ; $83:8B59
; The goal mouth: the bar at heights -64 ... -57.
goal_mouth:     lda a:$0410                     ; $83:8B5A
                bpl beside_rts
                cmp #$FFC0                      ; $83:8B5F
                bcc beside_rts
                cmp #$FFC8                      ; $83:8B64
                bcs beside_rts
                lda a:$042A                     ; $83:8B69
                bmi bar_near_neg
                cmp #$0004                      ; $83:8B6E
                bcc bar_hit
                bra bar_far                     ; $83:8B73
bar_hit:        lda z:$24,x                     ; $83:8B75
                beq rebound
                lda a:$00BA                     ; $83:8B79
                bne rebound
                lda #$002C                      ; $83:8B7E
                jsl $80BF05
; Posts and bar: back to the frame's start, y velocity halved, x velocity
; reversed, direction mirrored, and the move made again.
rebound:        jsr $8D08                       ; $83:8B85
                jsr $909E                       ; $83:8B88
rebound_x:      jsr $8C51                       ; $83:8B8B
                jsr $A900                       ; $83:8B8E
                jsl $838726                     ; $83:8B91
                rts                             ; $83:8B95
; The bar at the far end: |x - length| below 5 (the carry still set by the
; comparison with 4).
bar_far:        sbc a:$12A2                     ; $83:8B96
                bpl bar_far_cmp
                eor #$FFFF                      ; $83:8B9B
                inc a
bar_far_cmp:    cmp #$0005                      ; $83:8B9F
                bcc bar_hit
                rts                             ; $83:8BA4
bar_near_neg:   cmp #$FFFC                      ; $83:8BA5
                bcs bar_hit
                rts                             ; $83:8BAA
.assert touch_pos = $838A87, error
.assert throw_in = $838A94, error
.assert throw_in_other = $838AAF, error
.assert throw_in_call = $838ABA, error
.assert update_rts = $838ABE, error
.assert ball_update = $838ABF, error
.assert goal_line = $838AD5, error
.assert pass_jump = $838AE7, error
.assert goal_line_far = $838AEA, error
.assert open_play_rts = $838AF5, error
.assert pass_call = $838AFB, error
.assert pass_rts = $838AFE, error
.assert goal_frame = $838AFF, error
.assert post_band = $838B15, error
.assert far_post_cmp + 1 = $838B28, error
.assert post_hit = $838B3B, error
.assert beside_goal = $838B50, error
.assert goal_mouth = $838B5A, error
.assert bar_hit = $838B75, error
.assert rebound = $838B85, error
.assert rebound_x = $838B8B, error
.assert bar_far = $838B96, error
.assert bar_near_neg = $838BA5, error
.assert * = $838BAB, error                      ; the pitch-bounds pass

; The end-line exit tail inside the pitch-bounds pass.
.segment "R838BB7"
.org $838BB7
.a16
.i16
end_line_exit:  jsr $8DDC                       ; $83:8BB7: the end-line exit step
end_line_rts:   rts                             ; $83:8BBA
.assert end_line_exit = $838BB7, error
.assert end_line_rts = $838BBA, error
