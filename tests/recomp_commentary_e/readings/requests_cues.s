; The later requests and cues of bank $86: the replay word, the
; end-of-period cue with the indirect free-kick continuation $86:D52E, the
; stadium sound cues, the whistle cues, the start of the foul sound and of
; the booking list, and the three pushes without a closing word through the
; tail $86:DDD3.
.include "reading.inc"

; $86:D52E: the indirect free-kick word (into $86:DDD0) or the sound $16 by
; $7E:D854; only the end-of-period cue jumps here.
.segment "R86D52E"
.org $86D52E
.a16
.i16
indirect_cue:   lda f:$7ED854                   ; $86:D52E
                beq indirect_sound              ; $86:D532
                jmp $DDD0                       ; $86:D534
indirect_sound: lda #$0016                      ; $86:D537
                jml $80BF05                     ; $86:D53A
.assert indirect_cue = $86D52E, error
.assert indirect_sound = $86D537, error
.assert * = $86D53E, error                      ; the end of a period

; $86:DB4F "Replay".
.segment "R86DB4F"
.org $86DB4F
.a16
.i16
replay_word:    lda #$0015                      ; $86:DB4F
                jsr $D4A9                       ; $86:DB52
                rtl                             ; $86:DB55
.assert replay_word = $86DB4F, error
.assert replay_word + 2 = $86DB51, error        ; where LDA #$15 ends at 8 bits
.assert * = $86DB56, error                      ; the drop of the oldest word

.segment "R86DB4F_M1X1"
.org $86DB4F
.a8
.i8
                lda #$15
replay_word_m1:
.assert replay_word_m1 = $86DB51, error

; $86:DC03: the end-of-period cue by bit 0 of the period number: odd to
; $86:D52E, even to $86:D962.
.segment "R86DC03"
.org $86DC03
.a16
.i16
period_cue:     lda a:$00A8                     ; $86:DC03
                and #$0001                      ; $86:DC06
                beq period_cue_even             ; $86:DC09
                jmp $D52E                       ; $86:DC0B
period_cue_even: jmp $D962                      ; $86:DC0E
.assert period_cue = $86DC03, error
.assert period_cue + 5 = $86DC08, error         ; where AND #$01 ends at 8 bits
.assert period_cue_even = $86DC0E, error
.assert * <= $86DC46, error

.segment "R86DC03_M1X1"
.org $86DC03
.a8
.i8
                lda a:$00A8
                and #$01
period_cue_m1:
.assert period_cue_m1 = $86DC08, error

; $86:DC46: while $17CC is set, sound $33, the stadium's own sound, then
; the whistle cue $86:DC7E; then the start of $86:DC5B.
.segment "R86DC46"
.org $86DC46
.a16
.i16
stadium_cue:    lda a:$17CC                     ; $86:DC46
                beq $86DC7D                     ; $86:DC49
stadium_lda:    lda #$0033                      ; $86:DC4B
                jsl $80BF05                     ; $86:DC4E
                jsl $80B2E2                     ; $86:DC52
                jsl $86DC7E                     ; $86:DC56
                rtl                             ; $86:DC5A
foul_sound:     lda a:$00E8                     ; $86:DC5B
foul_sound_cmp: cmp #$0004                      ; $86:DC5E
.assert stadium_cue = $86DC46, error
.assert stadium_lda + 2 = $86DC4D, error        ; where LDA #$33 ends at 8 bits
.assert foul_sound = $86DC5B, error
.assert foul_sound_cmp + 2 = $86DC60, error
.assert * <= $86DC7D, error

.segment "R86DC46_M1X1"
.org $86DC46
.a8
.i8
                lda a:$17CC
                beq $86DC7D
                lda #$33
stadium_cue_m1:
.assert stadium_cue_m1 = $86DC4D, error

.segment "R86DC5B_M1X1"
.org $86DC5B
.a8
.i8
                lda a:$00E8
                cmp #$04
foul_sound_m1:
.assert foul_sound_m1 = $86DC60, error

; $86:DC7D: the RTL of the cues that do nothing; $86:DC7E sound 6 and
; $86:DC8E sound $33 then $86:DC7E, both for the ordinary match types.
.segment "R86DC7D"
.org $86DC7D
.a16
.i16
cue_ret:        rtl                             ; $86:DC7D
whistle_cue:    lda a:$00E8                     ; $86:DC7E
                cmp #$0004                      ; $86:DC81
                bcs cue_ret                     ; $86:DC84
                lda #$0006                      ; $86:DC86
                jsl $80BF05                     ; $86:DC89
                rtl                             ; $86:DC8D
whistles_cue:   lda a:$00E8                     ; $86:DC8E
                cmp #$0004                      ; $86:DC91
                bcs cue_ret                     ; $86:DC94
                lda #$0033                      ; $86:DC96
                jsl $80BF05                     ; $86:DC99
                jsl $86DC7E                     ; $86:DC9D
                rtl                             ; $86:DCA1
.assert cue_ret = $86DC7D, error
.assert whistle_cue = $86DC7E, error
.assert whistle_cue + 5 = $86DC83, error        ; where CMP #$04 ends at 8 bits
.assert whistles_cue = $86DC8E, error
.assert whistles_cue + 5 = $86DC93, error
.assert * <= $86DCDB, error                     ; the goal-log code

.segment "R86DC7E_M1X1"
.org $86DC7E
.a8
.i8
                lda a:$00E8
                cmp #$04
whistle_cue_m1:
.assert whistle_cue_m1 = $86DC83, error

.segment "R86DC8E_M1X1"
.org $86DC8E
.a8
.i8
                lda a:$00E8
                cmp #$04
whistles_cue_m1:
.assert whistles_cue_m1 = $86DC93, error

; $86:DD03: the start of the booking list's append (8-bit registers only;
; the high byte of the count's limit is not known).
.segment "R86DD03"
.org $86DD03
.a8
.i8
booking:        ldy a:$00C4                     ; $86:DD03
                phx                             ; $86:DD06
                lda f:$7ED7F4                   ; $86:DD07
                cmp #$5F                        ; $86:DD0B
booking_m1:
.assert booking = $86DD03, error
.assert booking_m1 = $86DD0D, error
.assert * <= $86DD25, error                     ; the scorer-list clear

; $86:DDC6 "Free Kick In Box!", $86:DDCB "Direct Free Kick!" and $86:DDD0
; "Indirect Free Kick!", each pushed alone through $86:DDD3.
.segment "R86DDC6"
.org $86DDC6
.a16
.i16
box_kick:       lda #$00B4                      ; $86:DDC6
                bra push_tail                   ; $86:DDC9
direct_kick:    lda #$00B7                      ; $86:DDCB
                bra push_tail                   ; $86:DDCE
indirect_kick:  lda #$00BA                      ; $86:DDD0
push_tail:      jsr $D482                       ; $86:DDD3
                rtl                             ; $86:DDD6
.assert box_kick = $86DDC6, error
.assert box_kick + 2 = $86DDC8, error           ; where LDA #$B4 ends at 8 bits
.assert direct_kick = $86DDCB, error
.assert direct_kick + 2 = $86DDCD, error
.assert indirect_kick = $86DDD0, error
.assert push_tail = $86DDD3, error
.assert * <= $86DE25, error                     ; the screen-object step position

.segment "R86DDC6_M1X1"
.org $86DDC6
.a8
.i8
                lda #$B4
box_kick_m1:
.assert box_kick_m1 = $86DDC8, error

.segment "R86DDCB_M1X1"
.org $86DDCB
.a8
.i8
                lda #$B7
direct_kick_m1:
.assert direct_kick_m1 = $86DDCD, error
