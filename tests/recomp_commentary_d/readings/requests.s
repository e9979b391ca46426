; The one-event commentary requests of bank $86 from $86:D644 to $86:D843
; and the tails they share. Entries that exist only with 8-bit registers
; are read at those widths up to where the interpreter carries on; the
; bytes after them are the interpreter's.
.include "reading.inc"

.segment "R86D644"
.org $86D644
.a8
.i8
pick_a:         lda a:$003A                     ; $86:D644: the frame counter
                and #$01
pick_a_end:                                     ; $86:D649
.assert pick_a = $86D644, error
.assert pick_a_end = $86D649, error

.segment "R86D656"
.org $86D656
.a16
.i16
dirty_play:     lda #$0069                      ; $86:D656: "Dirty Play Ref!"
                bra submit_a
down_the_wing:  lda #$006C                      ; $86:D65B: "Down The Wing!"
                bra submit_a
.a8
.i8
pick_b:         jsr $D709                       ; $86:D660
                bne submit_a_rtl
                lda a:$003A
                and #$01
pick_b_end:                                     ; $86:D66A
.assert dirty_play = $86D656, error
.assert down_the_wing = $86D65B, error
.assert pick_b = $86D660, error
.assert pick_b_end = $86D66A, error

.segment "R86D656_M1X1"
.org $86D656
.a8
.i8
                lda #$69
dirty_m1_end:   brk                             ; $86:D658
.assert dirty_m1_end = $86D658, error

.segment "R86D65B_M1X1"
.org $86D65B
.a8
.i8
                lda #$6C
wing_m1_end:    brk                             ; $86:D65D
.assert wing_m1_end = $86D65D, error

.segment "R86D670"
.org $86D670
.a16
.i16
submit_a:       jsr $D4A9                       ; $86:D670
submit_a_rtl:   rtl                             ; $86:D673
.assert submit_a = $86D670, error
.assert submit_a_rtl = $86D673, error

.segment "R86D679"
.org $86D679
.a8
.i8
foul_check:     jsr $D719                       ; $86:D679
                bne submit_b_rtl
                lda a:$14FE                     ; the repeat guard
                bne submit_b_rtl
                lda #$78
foul_end:                                       ; $86:D685
.assert foul_check = $86D679, error
.assert foul_end = $86D685, error

.segment "R86D698"
.org $86D698
.a16
.i16
submit_b:       jsr $D4A9                       ; $86:D698
submit_b_rtl:   rtl                             ; $86:D69B
good_ball:      lda a:$00BC                     ; $86:D69C: the play state
                bne submit_b_rtl
                lda a:$0488
good_ora:       ora #$0001                      ; $86:D6A4
                sta a:$0488
                lda a:$003A
                and #$0001
                beq great_cross
                lda #$0021                      ; "Good Ball!"
                bra submit_b
great_cross:    lda #$0027                      ; "Great Cross!"
                bra submit_b
.assert submit_b = $86D698, error
.assert submit_b_rtl = $86D69B, error
.assert good_ball = $86D69C, error
.assert good_ora + 2 = $86D6A6, error           ; where ORA #$01 ends at 8 bits
.assert * <= $86D6CB, error

.segment "R86D6A4_M1X1"
.org $86D6A4
.a8
.i8
                ora #$01
good_m1_end:    brk                             ; $86:D6A6
.assert good_m1_end = $86D6A6, error

.segment "R86D6CB"
.org $86D6CB
.a8
.i8
one_two:        jsr $D709                       ; $86:D6CB
                bne long_ball_rtl
                lda #$66
one_two_end:                                    ; $86:D6D2
.assert one_two = $86D6CB, error
.assert one_two_end = $86D6D2, error

.segment "R86D6D6"
.org $86D6D6
long_ball_rtl:  rtl                             ; $86:D6D6
.assert long_ball_rtl = $86D6D6, error

.segment "R86D6EB"
.org $86D6EB
.a16
.i16
long_ball:      jsr $D709                       ; $86:D6EB
                bne long_ball_rtl
                lda a:$003A
long_ball_and:  and #$0003                      ; $86:D6F3
                beq long_ball_rtl
                cmp #$0001
                bne long_ball_word
                lda #$00D5                      ; "Cup Winners!"
                bra submit_b
long_ball_word: lda #$0024                      ; "Long Ball"
                bra submit_b
.assert long_ball = $86D6EB, error
.assert long_ball_and + 2 = $86D6F5, error
.assert * <= $86D709, error                     ; the queue check

.segment "R86D6F3_M1X1"
.org $86D6F3
.a8
.i8
                and #$03
long_m1_end:    brk                             ; $86:D6F5
.assert long_m1_end = $86D6F5, error

.segment "R86D720"
.org $86D720
.a8
.i8
pass_check:     jsr $D74D                       ; $86:D720
                bne clearance_rtl
                lda a:$1CB0                     ; the repeat guard
                bne clearance_rtl
                lda #$20
pass_end:                                       ; $86:D72C
.assert pass_check = $86D720, error
.assert pass_end = $86D72C, error

.segment "R86D742"
.org $86D742
.a16
.i16
clearance:      jsl $86D46D                     ; $86:D742: empty the queue
clearance_lda:  lda #$0045                      ; $86:D746: "Good Clearance!"
                jsr $D482
clearance_rtl:  rtl                             ; $86:D74C
.assert clearance = $86D742, error
.assert clearance_lda + 2 = $86D748, error
.assert clearance_rtl = $86D74C, error
.assert * = $86D74D, error                      ; the queue check

.segment "R86D746_M1X1"
.org $86D746
.a8
.i8
                lda #$45
clearance_m1_end: brk                           ; $86:D748
.assert clearance_m1_end = $86D748, error

.segment "R86D75B"
.org $86D75B
.a16
.i16
throw_in:       lda #$0009                      ; $86:D75B: "Throw In"
                jsr $D4A9
                rtl                             ; $86:D761
golden_goal:    lda #$009C                      ; $86:D762: "Golden Goal!"
                bra submit_c
corner_kick:    lda #$0003                      ; $86:D767: "Corner Kick"
submit_c:       jsr $D4A9                       ; $86:D76A
                rtl                             ; $86:D76D
goal_kick:      lda #$0006                      ; $86:D76E: "Goal Kick"
                bra submit_c
.assert throw_in = $86D75B, error
.assert golden_goal = $86D762, error
.assert corner_kick = $86D767, error
.assert submit_c = $86D76A, error
.assert goal_kick = $86D76E, error
.assert * <= $86D78E, error                     ; the restart cue word

.segment "R86D75B_M1X1"
.org $86D75B
.a8
.i8
                lda #$09
throw_m1_end:   brk                             ; $86:D75D
.assert throw_m1_end = $86D75D, error

.segment "R86D762_M1X1"
.org $86D762
.a8
.i8
                lda #$9C
golden_m1_end:  brk                             ; $86:D764
.assert golden_m1_end = $86D764, error

.segment "R86D767_M1X1"
.org $86D767
.a8
.i8
                lda #$03
corner_m1_end:  brk                             ; $86:D769
.assert corner_m1_end = $86D769, error

.segment "R86D76E_M1X1"
.org $86D76E
.a8
.i8
                lda #$06
kick_m1_end:    brk                             ; $86:D770
.assert kick_m1_end = $86D770, error

.segment "R86D7D7"
.org $86D7D7
.a8
.i8
pick_c:         lda a:$00BC                     ; $86:D7D7: the play state
                bne pick_c_rtl
                lda a:$003A
                and #$01
pick_c_end:                                     ; $86:D7E1
.assert pick_c = $86D7D7, error
.assert pick_c_end = $86D7E1, error

.segment "R86D7EA"
.org $86D7EA
pick_c_rtl:     rtl                             ; $86:D7EA
.assert pick_c_rtl = $86D7EA, error

.segment "R86D7F0"
.org $86D7F0
.a8
.i8
one_on_one:     lda #$63                        ; $86:D7F0
one_on_one_end:                                 ; $86:D7F2
.assert one_on_one = $86D7F0, error
.assert one_on_one_end = $86D7F2, error

.segment "R86D7F5"
.org $86D7F5
.a8
.i8
keeper_fumble:  lda #$48                        ; $86:D7F5
keeper_fumble_end:                              ; $86:D7F7
.assert keeper_fumble = $86D7F5, error
.assert keeper_fumble_end = $86D7F7, error

.segment "R86D7FA"
.org $86D7FA
.a8
.i8
save_cue:       jsl $86D46D                     ; $86:D7FA: empty the queue
                jsl $86DC5B                     ; $86:D7FE
                rtl                             ; $86:D802
pick_d:         jsl $86D46D                     ; $86:D803
                jsl $86DC5B                     ; $86:D807
                lda a:$003A                     ; $86:D80B
                and #$01
pick_d_end:                                     ; $86:D810
.assert save_cue = $86D7FA, error
.assert pick_d = $86D803, error
.assert pick_d_end = $86D810, error

.segment "R86D81F"
.org $86D81F
.a8
.i8
blocked_shot:   lda #$5D                        ; $86:D81F
blocked_shot_end:                               ; $86:D821
.assert blocked_shot = $86D81F, error
.assert blocked_shot_end = $86D821, error

.segment "R86D83D"
.org $86D83D
.a16
.i16
player_change:  lda #$0042                      ; $86:D83D: "Player Change"
                jsr $D4A9
                rtl                             ; $86:D843
.assert player_change = $86D83D, error
.assert * = $86D844, error

.segment "R86D83D_M1X1"
.org $86D83D
.a8
.i8
                lda #$42
change_m1_end:  brk                             ; $86:D83F
.assert change_m1_end = $86D83F, error
