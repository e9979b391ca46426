; The one-event commentary requests of play from $86:D84D to $86:D98B: the
; queue-checked shots and the ball-control line, the wall or the bar, the
; crowd or the post, the foul and the penalty, no foul, the cards, the
; free kick or the shoot-out, the free-kick word or sound, the offside and
; the plain free kick. Eight of them exist only with 8-bit registers; their
; 16-bit bytes are read here as far as the steps give them, and the rest of
; each runs in the interpreter from the ROM.
.include "reading.inc"

; $86:D84D: the queue check, then the frame counter's bit 0.
.segment "R86D84D"
.org $86D84D
.a16
.i16
volley_pick:    jsr $D709                       ; $86:D84D
                bne $86D860                     ; $86:D850
                lda a:$003A                     ; $86:D852
volley_and:     and #$0001                      ; $86:D855
.assert volley_pick = $86D84D, error
.assert volley_and + 2 = $86D857, error         ; where AND #$01 ends at 8 bits
.assert * <= $86D860, error

.segment "R86D84D_M1X1"
.org $86D84D
.a8
.i8
                jsr $D709
                bne $86D860
                lda a:$003A
                and #$01
volley_pick_m1:
.assert volley_pick_m1 = $86D857, error

; $86:D860: the RTL the queue-checked requests of $86:D84D-$86:D87A leave by.
.segment "R86D860"
.org $86D860
.a16
.i16
checked_ret:    rtl                             ; $86:D860
.assert checked_ret = $86D860, error
.assert * <= $86D866, error

; $86:D866 "On The Volley!" and $86:D870 "Amazing Kick!" after the queue
; check.
.segment "R86D866"
.org $86D866
.a16
.i16
volley_word:    jsr $D709                       ; $86:D866
                bne $86D860
volley_lda:     lda #$0030                      ; $86:D86B
.assert volley_word = $86D866, error
.assert volley_lda + 2 = $86D86D, error
.assert * <= $86D870, error

.segment "R86D866_M1X1"
.org $86D866
.a8
.i8
                jsr $D709
                bne $86D860
                lda #$30
volley_word_m1:
.assert volley_word_m1 = $86D86D, error

.segment "R86D870"
.org $86D870
.a16
.i16
amazing_word:   jsr $D709                       ; $86:D870
                bne $86D860
amazing_lda:    lda #$0033                      ; $86:D875
.assert amazing_word = $86D870, error
.assert amazing_lda + 2 = $86D877, error
.assert * <= $86D87A, error

.segment "R86D870_M1X1"
.org $86D870
.a8
.i8
                jsr $D709
                bne $86D860
                lda #$33
amazing_word_m1:
.assert amazing_word_m1 = $86D877, error

; $86:D87A "You Win" after the queue check, while its repeat guard is zero.
.segment "R86D87A"
.org $86D87A
.a16
.i16
win_word:       jsr $D709                       ; $86:D87A
                bne $86D860
                lda a:$14F8                     ; $86:D87F
                bne $86D860                     ; $86:D882
win_lda:        lda #$003C                      ; $86:D884
.assert win_word = $86D87A, error
.assert win_lda + 2 = $86D886, error
.assert * <= $86D89E, error

.segment "R86D87A_M1X1"
.org $86D87A
.a8
.i8
                jsr $D709
                bne $86D860
                lda a:$14F8
                bne $86D860
                lda #$3C
win_word_m1:
.assert win_word_m1 = $86D886, error

; $86:D89E: the queue check, then the frame counter's bit 0.
.segment "R86D89E"
.org $86D89E
.a16
.i16
pick_8a8:       jsr $D709                       ; $86:D89E
                bne $86D8C2                     ; $86:D8A1
                lda a:$003A                     ; $86:D8A3
pick_8a8_and:   and #$0001                      ; $86:D8A6
.assert pick_8a8 = $86D89E, error
.assert pick_8a8_and + 2 = $86D8A8, error
.assert * <= $86D8B7, error

.segment "R86D89E_M1X1"
.org $86D89E
.a8
.i8
                jsr $D709
                bne $86D8C2
                lda a:$003A
                and #$01
pick_8a8_m1:
.assert pick_8a8_m1 = $86D8A8, error

; $86:D8B7 "Incredible Control!" after the queue check.
.segment "R86D8B7"
.org $86D8B7
.a16
.i16
control_word:   jsr $D709                       ; $86:D8B7
                bne $86D8C2
control_lda:    lda #$008A                      ; $86:D8BC
.assert control_word = $86D8B7, error
.assert control_lda + 2 = $86D8BE, error
.assert * <= $86D8C2, error

.segment "R86D8B7_M1X1"
.org $86D8B7
.a8
.i8
                jsr $D709
                bne $86D8C2
                lda #$8A
control_word_m1:
.assert control_word_m1 = $86D8BE, error

; $86:D8C2: the RTL of $86:D89E and $86:D8B7; then $86:D8C3 "Wall Is Set"
; or "Over The Bar!" and $86:D8D6 "Stadium Crowd Roar" or "Past The Post!"
; by bit 0 of the frame counter, chosen in Y and submitted through the
; tail $86:D8D1; then the foul with a penalty $86:D8E6.
.segment "R86D8C2"
.org $86D8C2
.a16
.i16
pick_ret:       rtl                             ; $86:D8C2
wall_or_bar:    ldy #$00BD                      ; $86:D8C3
                lda a:$003A                     ; $86:D8C6
                and #$0001
                bne pick_submit                 ; $86:D8CC
                ldy #$004B                      ; $86:D8CE
pick_submit:    tya                             ; $86:D8D1
                jsr $D4A9                       ; $86:D8D2
                rtl                             ; $86:D8D5
crowd_or_post:  ldy #$00DE                      ; $86:D8D6
                lda a:$003A                     ; $86:D8D9
                and #$0001
                bne pick_submit                 ; $86:D8DF
                ldy #$004E                      ; $86:D8E1
                bra pick_submit                 ; $86:D8E4
penalty_foul:   jsl $86D90D                     ; $86:D8E6
penalty_lda:    lda #$000F                      ; $86:D8EA
.assert pick_ret = $86D8C2, error
.assert wall_or_bar = $86D8C3, error
.assert wall_or_bar + 2 = $86D8C5, error        ; where LDY #$BD ends at 8 bits
.assert pick_submit = $86D8D1, error
.assert crowd_or_post = $86D8D6, error
.assert crowd_or_post + 2 = $86D8D8, error
.assert penalty_foul = $86D8E6, error
.assert penalty_lda + 2 = $86D8EC, error
.assert * <= $86D8F1, error

.segment "R86D8C3_M1X1"
.org $86D8C3
.a8
.i8
                ldy #$BD
wall_or_bar_m1:
.assert wall_or_bar_m1 = $86D8C5, error

.segment "R86D8D6_M1X1"
.org $86D8D6
.a8
.i8
                ldy #$DE
crowd_or_post_m1:
.assert crowd_or_post_m1 = $86D8D8, error

.segment "R86D8E6_M1X1"
.org $86D8E6
.a8
.i8
                jsl $86D90D
                lda #$0F
penalty_foul_m1:
.assert penalty_foul_m1 = $86D8EC, error

; $86:D8F1 "No Foul": with at most one word queued, $1E50 zero and an odd
; frame; then the foul $86:D90D: the booking list, the foul sound, the
; queue emptied, "Foul!".
.segment "R86D8F1"
.org $86D8F1
.a16
.i16
no_foul:        lda a:$17A2                     ; $86:D8F1
                cmp #$0004                      ; $86:D8F4
                bcs no_foul_ret                 ; $86:D8F7
                ldy a:$1E50                     ; $86:D8F9
                bne no_foul_ret                 ; $86:D8FC
                lda a:$003A                     ; $86:D8FE
                and #$0001
                beq no_foul_ret                 ; $86:D904
                lda #$0060                      ; $86:D906
                jsr $D4A9                       ; $86:D909
no_foul_ret:    rtl                             ; $86:D90C
foul:           jsl $86DD03                     ; $86:D90D
                jsl $86DC5B                     ; $86:D911
                jsl $86D46D                     ; $86:D915
foul_lda:       lda #$0078                      ; $86:D919
.assert no_foul = $86D8F1, error
.assert no_foul + 5 = $86D8F6, error            ; where CMP #$04 ends at 8 bits
.assert no_foul_ret = $86D90C, error
.assert foul = $86D90D, error
.assert foul_lda + 2 = $86D91B, error
.assert * <= $86D920, error

.segment "R86D8F1_M1X1"
.org $86D8F1
.a8
.i8
                lda a:$17A2
                cmp #$04
no_foul_m1:
.assert no_foul_m1 = $86D8F6, error

.segment "R86D90D_M1X1"
.org $86D90D
.a8
.i8
                jsl $86DD03
                jsl $86DC5B
                jsl $86D46D
                lda #$78
foul_m1:
.assert foul_m1 = $86D91B, error

; $86:D920 "Yellow Card!" and $86:D92E "Red Card!", "He's Off!", each after
; the card sound; the sending-off also queues sound $41.
.segment "R86D920"
.org $86D920
.a16
.i16
yellow_card:    lda #$0033                      ; $86:D920
                jsl $80BF05                     ; $86:D923
                lda #$007B                      ; $86:D927
                jsr $D4A9                       ; $86:D92A
                rtl                             ; $86:D92D
red_card:       lda #$0033                      ; $86:D92E
                jsl $80BF05                     ; $86:D931
                lda #$0041                      ; $86:D935
                jsl $80BF05                     ; $86:D938
                lda #$007E                      ; $86:D93C
                jsr $D4A9                       ; $86:D93F
                lda #$0081                      ; $86:D942
                jsr $D4A9                       ; $86:D945
                rtl                             ; $86:D948
.assert yellow_card = $86D920, error
.assert yellow_card + 2 = $86D922, error        ; where LDA #$33 ends at 8 bits
.assert red_card = $86D92E, error
.assert red_card + 2 = $86D930, error
.assert * <= $86D94E, error

.segment "R86D920_M1X1"
.org $86D920
.a8
.i8
                lda #$33
yellow_card_m1:
.assert yellow_card_m1 = $86D922, error

.segment "R86D92E_M1X1"
.org $86D92E
.a8
.i8
                lda #$33
red_card_m1:
.assert red_card_m1 = $86D930, error

; $86:D94E "Free Kick" or "Penalty Shootout" by bit 0 of the frame counter;
; $86:D962 the free-kick word (into $86:DDCB) or the free-kick sound $15 by
; $7E:D854; $86:D972 the offside: queue emptied, the free-kick cue, the
; whistle cues, "Offside"; $86:D985 the plain "Free Kick".
.segment "R86D94E"
.org $86D94E
.a16
.i16
kick_or_shootout: lda a:$003A                   ; $86:D94E
kick_and:       and #$0001                      ; $86:D951
                bne kick_shootout               ; $86:D954
                lda #$000C                      ; $86:D956
kick_submit:    jsr $D4A9                       ; $86:D959
                rtl                             ; $86:D95C
kick_shootout:  lda #$00C9                      ; $86:D95D
                bra kick_submit                 ; $86:D960
free_kick_cue:  lda f:$7ED854                   ; $86:D962
                beq free_kick_sound             ; $86:D966
                jmp $DDCB                       ; $86:D968
free_kick_sound: lda #$0015                     ; $86:D96B
                jml $80BF05                     ; $86:D96E
offside:        jsl $86D46D                     ; $86:D972
                jsl $86D962                     ; $86:D976
                jsl $86DC8E                     ; $86:D97A
offside_lda:    lda #$0012                      ; $86:D97E
                jsr $D4A9                       ; $86:D981
                rtl                             ; $86:D984
free_kick:      lda #$000C                      ; $86:D985
                jsr $D4A9                       ; $86:D988
                rtl                             ; $86:D98B
.assert kick_or_shootout = $86D94E, error
.assert kick_and + 2 = $86D953, error
.assert kick_submit = $86D959, error
.assert kick_shootout = $86D95D, error
.assert free_kick_cue = $86D962, error
.assert free_kick_sound = $86D96B, error
.assert free_kick_sound + 2 = $86D96D, error
.assert offside = $86D972, error
.assert offside_lda + 2 = $86D980, error
.assert free_kick = $86D985, error
.assert free_kick + 2 = $86D987, error
.assert * = $86D98C, error                      ; the goal follow-up

.segment "R86D94E_M1X1"
.org $86D94E
.a8
.i8
                lda a:$003A
                and #$01
kick_or_shootout_m1:
.assert kick_or_shootout_m1 = $86D953, error

.segment "R86D962_M1X1"
.org $86D962
.a8
.i8
                lda f:$7ED854
                beq free_kick_sound_m1
                jmp $DDCB
free_kick_sound_m1: lda #$15
free_kick_cue_m1:
.assert free_kick_sound_m1 = $86D96B, error
.assert free_kick_cue_m1 = $86D96D, error

.segment "R86D972_M1X1"
.org $86D972
.a8
.i8
                jsl $86D46D
                jsl $86D962
                jsl $86DC8E
                lda #$12
offside_m1:
.assert offside_m1 = $86D980, error

.segment "R86D985_M1X1"
.org $86D985
.a8
.i8
                lda #$0C
free_kick_m1:
.assert free_kick_m1 = $86D987, error
