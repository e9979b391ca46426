; The touchline object $05A0: the per-frame dispatcher $84:FC6B (the
; held-back uploads, then the state through the table $84:FC92), state 0
; $84:FC9E with the return to standing $84:FCA8, state 1 $84:FCB8 with the
; start of a turn $84:FCF8/$84:FCFD and the turning animation $84:FD07,
; state 2 $84:FD0D with the slow-down $84:FD21, the moving states 3 $84:FD4B
; (its animation step $84:FD74, its speed-up $84:FD80) and 4 $84:FD97, the
; one-shot state 5 $84:FE2A, the target update $84:FE47 (the table $84:FE53
; for a play stoppage, its own steps at $84:FE71) and the two direction
; helpers $84:FF72 and $84:FF7D. The x half of the mover, $84:F90B, is read
; with the mover $84:F8F8.
.include "reading.inc"

.segment "R84FC6B"
.org $84FC6B
.a16
.i16
touch_step:     lda z:$1E                       ; $84:FC6B: the upload hold
                bne touch_hold
                lda z:$20
                beq touch_state
                lda z:$2C                       ; tiles held back: beyond line B
                bmi touch_requeue               ; with the pitch x negative, the
                lda z:$2A                       ; object goes to mid-pitch
                bpl touch_requeue
                lda a:$12F2
                sta z:$2A
                jsl $80E1AF
touch_requeue:  stz z:$20                       ; $84:FC84
                jmp $E6C2                       ; the frame's tiles again
touch_hold:     sta z:$20                       ; $84:FC89
touch_state:    lda z:$32                       ; $84:FC8B
                asl a
                tax
touch_jmp:      jmp ($FC92,x)                   ; $84:FC8F
.assert touch_step = $84FC6B, error
.assert touch_requeue = $84FC84, error
.assert touch_jmp = $84FC8F, error
.assert * = $84FC92, error                      ; the state table

.segment "R84FC9E"
.org $84FC9E
.a16
.i16
touch_setup:    lda #$0D68                      ; $84:FC9E: state 0
                sta z:$02
                lda #$0008
                sta z:$30
touch_stand:    lda #$0001                      ; $84:FCA8: back to standing
                sta z:$32
                lda #$0004
                sta z:$36
                ldx #$0018                      ; the standing animation
                jmp $FF8A
.assert touch_setup = $84FC9E, error
.assert touch_stand = $84FCA8, error
.assert * = $84FCB8, error

.segment "R84FCB8"
.org $84FCB8
.a16
.i16
touch_wait:     lda a:$0076                     ; $84:FCB8: state 1
                and #$000F
                bne wait_face
                jsr $FE47                       ; every 16th frame: the target
                jsr $DA64                       ; and its window
                bcs touch_turn
                jsr $FF72                       ; inside: face into the pitch
                sta z:$38
                ldx z:$1E
                beq wait_face
                jsl $80DD82                     ; out of view: the sprite only
wait_face:      lda z:$1E                       ; $84:FCD5
                bne wait_rts
                dec z:$36
                bne wait_anim
                lda #$0004
                sta z:$36
                jsr $FF72
                cmp z:$2E
                beq wait_anim
                jsl $80DD47                     ; a facing step
                jmp $E619                       ; the step's frame, new facing
wait_anim:      jsl $98FDC4                     ; $84:FCF0: the extra tile
wait_frame:     jmp $E641                       ; $84:FCF4
wait_rts:       rts                             ; $84:FCF7
touch_turn:     jsr $FF7D                       ; $84:FCF8: towards the target
                sta z:$38
turn_start:     lda #$0004                      ; $84:FCFD
                sta z:$36
                lda #$0002
                sta z:$32
turn_anim:      ldx #$0014                      ; $84:FD07: the turning animation
                jmp $FF8A
.assert touch_wait = $84FCB8, error
.assert wait_face = $84FCD5, error
.assert wait_anim = $84FCF0, error
.assert wait_frame = $84FCF4, error
.assert touch_turn = $84FCF8, error
.assert turn_start = $84FCFD, error
.assert turn_anim = $84FD07, error
.assert * = $84FD0D, error

.segment "R84FD0D"
.org $84FD0D
.a16
.i16
touch_turning:  dec z:$36                       ; $84:FD0D: state 2
                bne turning_rts
                lda #$0004
                sta z:$36
                lda z:$38
                jsl $80DD47                     ; a facing step
                beq turning_done
                jmp $FD07                       ; not there yet
slow_down:      jsl $80DFEA                     ; $84:FD21: the step to go on at
                lda #$ECC8
                bra walk_start
turning_done:   lda f:$7ED854                   ; $84:FD2A
                beq turning_walk
                lda #$EFC0
                bra turning_first
turning_walk:   lda #$ECC8
turning_first:  ldx #$0000
walk_start:     jsr $E608                       ; $84:FD3B: the walking sequence
                lda #$0003
                sta z:$32
                ldy #$001E                      ; speed 30
                jsl $80DDBE
turning_rts:    rts                             ; $84:FD4A
.assert touch_turning = $84FD0D, error
.assert slow_down = $84FD21, error
.assert turning_done = $84FD2A, error
.assert walk_start = $84FD3B, error
.assert turning_rts = $84FD4A, error
.assert * = $84FD4B, error

.segment "R84FD4B"
.org $84FD4B
.a16
.i16
touch_walk:     jsr $F90B                       ; $84:FD4B: state 3
                lda a:$0076
                and #$000F
                bne walk_anim
                jsr $FE47
                jsr $DA64
                bcs walk_outside
                jmp $FCA8                       ; inside: stand
walk_outside:   jsr $FF7D                       ; $84:FD61
                sta z:$38
                cmp z:$2E
                beq walk_ahead
                jmp $FCFD                       ; the target is behind: turn
walk_ahead:     lda z:$54                       ; $84:FD6D
                bpl walk_anim
                jmp $FD80                       ; far: run
walk_anim:      lda z:$1E                       ; $84:FD74: the animation step
                bne walk_rts
                jsl $98FDC4
walk_frame:     jmp $E641                       ; $84:FD7C
walk_rts:       rts                             ; $84:FD7F
speed_up:       jsl $80DFD9                     ; $84:FD80: the step to go on at
                lda #$ECA0
run_start:      jsr $E608                       ; $84:FD87: the running sequence
                lda #$0004
                sta z:$32
                ldy #$0024                      ; speed 36
                jsl $80DDBE
                rts
.assert touch_walk = $84FD4B, error
.assert walk_outside = $84FD61, error
.assert walk_ahead = $84FD6D, error
.assert walk_anim = $84FD74, error
.assert walk_frame = $84FD7C, error
.assert walk_rts = $84FD7F, error
.assert speed_up = $84FD80, error
.assert run_start = $84FD87, error
.assert * = $84FD97, error

.segment "R84FD97"
.org $84FD97
.a16
.i16
touch_run:      jsr $F90B                       ; $84:FD97: state 4
                lda a:$0076
                and #$000F
                bne walk_anim
                jsr $FE47
                jsr $DA64
                bcs run_outside
                jmp $FCA8                       ; inside: stand
run_outside:    jsr $FF7D                       ; $84:FDAD
                sta z:$38
                cmp z:$2E
                beq run_ahead
                jmp $FCFD                       ; the target is behind: turn
run_ahead:      lda z:$54                       ; $84:FDB9
                bmi walk_anim                   ; far: run on
                jmp $FD21                       ; near: walk
.assert touch_run = $84FD97, error
.assert run_outside = $84FDAD, error
.assert run_ahead = $84FDB9, error
.assert * <= $84FE2A, error

.segment "R84FE2A"
.org $84FE2A
.a16
.i16
touch_once:     jsr $E5D1                       ; $84:FE2A: state 5
                beq once_ended
                jsl $98FDC4                     ; the sequence goes on
                rts
once_ended:     lda #$0002                      ; $84:FE34: face into the pitch
                ldy z:$2C
                bmi once_face
                lda #$0006
once_face:      sta z:$2E                       ; $84:FE3E
                jsl $80DD82
                jmp $FCA8                       ; stand
.assert touch_once = $84FE2A, error
.assert once_ended = $84FE34, error
.assert once_face = $84FE3E, error
.assert * = $84FE47, error

.segment "R84FE47"
.org $84FE47
.a16
.i16
touch_target:   lda a:$00C0                     ; $84:FE47: play stopped?
                bne target_stopped
                bra target_line
target_stopped: asl a                           ; $84:FE4E
                tax
target_jmp:     jmp ($FE53,x)                   ; $84:FE50
.assert touch_target = $84FE47, error
.assert target_stopped = $84FE4E, error
.assert target_jmp = $84FE50, error
.assert * = $84FE53, error                      ; the stoppage table

.segment "R84FE71"
.org $84FE71
.a16
.i16
target_line:    lda a:$009A                     ; $84:FE71: the line by the view
                sec
                sbc a:$12D0
                bpl line_b
                ldy #$0D00                      ; line A: team 1's player
                lda a:$0DA4
                bpl line_a_team
                ldy #$0E00
line_a_team:    ldx a:$00C6,y                   ; $84:FE85
                lda a:$002A,x
                sta z:$50
                lda #$FFF0
                sta z:$2C
                sec
                sbc a:$009A
                sta z:$0C
                lda a:$009A
                bmi target_window
                bra target_x
line_b:         ldy #$0E00                      ; $84:FE9F: line B: team 2's player
                lda a:$0DA4
                bpl line_b_team
                ldy #$0D00
line_b_team:    ldx a:$00C6,y                   ; $84:FEAA
                lda a:$002A,x
                sta z:$50
                lda a:$12A4
                clc
                adc #$0010
                sta z:$2C
                sec
                sbc a:$009A
                sta z:$0C
                lda a:$009A
                sec
                sbc a:$12D8
                bpl target_window
target_x:       lda z:$50                       ; $84:FECA: straight to the target's x
                clc
                adc z:$2C
                sec
                sbc a:$0098
                sta z:$08
target_window:  lda f:$7ED854                   ; $84:FED5
                bne window_near
                lda z:$50
                sec
                sbc z:$2A
                clc
                adc #$0040
                cmp #$0080
                bcc window_near
                lda #$8000
                bra window_set
window_near:    lda #$0020                      ; $84:FEEE
window_set:     sta z:$54                       ; $84:FEF1
                rts
.assert target_line = $84FE71, error
.assert line_a_team = $84FE85, error
.assert line_b = $84FE9F, error
.assert line_b_team = $84FEAA, error
.assert target_x = $84FECA, error
.assert target_window = $84FED5, error
.assert window_near = $84FEEE, error
.assert window_set = $84FEF1, error
.assert * <= $84FF00, error                     ; the stoppage code follows

.segment "R84FF72"
.org $84FF72
.a16
.i16
pitch_facing:   lda #$0002                      ; $84:FF72: 2 beyond line A
                ldy z:$2C
                bmi pitch_rts
                lda #$0006                      ; 6 beyond line B
pitch_rts:      rts                             ; $84:FF7C
target_dir:     lda #$0000                      ; $84:FF7D: 0 when the target
                ldx z:$2A                       ; lies at a greater x
                cpx z:$50
                bmi target_rts
                lda #$0004
target_rts:     rts                             ; $84:FF89
.assert pitch_facing = $84FF72, error
.assert pitch_rts = $84FF7C, error
.assert target_dir = $84FF7D, error
.assert target_rts = $84FF89, error
.assert * = $84FF8A, error
