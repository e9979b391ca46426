; The match timer set-up $86:D200, the music-upload clear $86:D217, the
; match sound cues $86:D222 and the restart cue word $86:D78E.
.include "reading.inc"

.segment "R86D200"
.org $86D200
.a16
.i16
timer_setup:    lda f:$7EE52A                   ; $86:D200: the situation index
                asl a
                tay
                lda a:$93DD,y
                sta a:$16E8
                lda a:$93F5,y
                sta a:$16EA
timer_redraw:   jsl $A49434                     ; $86:D212
                rtl
.assert timer_setup = $86D200, error
.assert timer_redraw = $86D212, error
.assert * = $86D217, error

; $86:D217 has only its 8-bit variant; the bytes after LDA #$14 are the
; interpreter's.
.segment "R86D217"
.org $86D217
.a8
.i8
music_clear:    stz a:$1D32                     ; $86:D217
                lda #$14
music_end:
.assert music_clear = $86D217, error
.assert music_end = $86D21C, error

.segment "R86D222"
.org $86D222
.a16
.i16
sound_cues:     lda a:$00E8                     ; $86:D222: the match type
                cmp #$0004
                bcs cue_options
                lda f:$7EDE07
                bit #$1000
                beq cue_options
                lda #$0005
                jsl $80BF05
cue_options:    lda f:$7EDE07                   ; $86:D23A
                bit #$1000
                bne cue_done
                lda a:$0044
                bne cue_done
                lda #$000A
                jsl $80BF05
cue_done:       rtl                             ; $86:D24F
.assert sound_cues = $86D222, error
.assert cue_options = $86D23A, error
.assert cue_done = $86D24F, error
.assert * = $86D250, error                      ; the match event pass

.segment "R86D225_M1X1"
.org $86D225
.a8
.i8
                cmp #$04
cues_m1_end:    brk                             ; $86:D227
.assert cues_m1_end = $86D227, error

.segment "R86D78E"
.org $86D78E
.a16
.i16
restart_cue:    lda #$0080                      ; $86:D78E
                sta a:$1CB6
                rtl
.assert restart_cue = $86D78E, error
.assert * = $86D795, error

.segment "R86D78E_M1X1"
.org $86D78E
.a8
.i8
                lda #$80
restart_m1_end: brk                             ; $86:D790
.assert restart_m1_end = $86D790, error
