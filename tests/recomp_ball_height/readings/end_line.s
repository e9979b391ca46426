; The end-line exit step: the ball has left the pitch over an end line
; without entering the goal. Play stops with the stop word 1, the restart
; side is recorded, the panel sequence starts, and the sounds and the
; commentary follow from the ball's distance to the middle in y, its state
; and whether it left within the goal frame's span.
;
; The bytes are fitted between the addresses the routines' descriptions
; name: the entries $83:8DDC, $83:8E67 (sound $41), $83:8E81 (restart call,
; also the step's tail jump), $83:8EA0 (distance), $83:8EB5 (zone test) and
; $83:8EE4 (stadium sound), and the zone test's operand words at $83:8EBA
; (W1), $83:8ECD (W2), $83:8ED7 (W3) and $83:8EDC (W4). The distance and
; the restart call fill their spans exactly; the zone test's opening
; (SEC; LDA $12A2; SBC #W1; STA $00, $83:8EB5-$83:8EBD) is read with the
; match-event countdown (tests/recomp_ball_pitch/readings/stop_words.s),
; whose 8-bit form runs into it.
.include "reading.inc"

.segment "R838DDC"
.org $838DDC
.a16
.i16
end_line:       lda a:$00BA                     ; $83:8DDC: stop word
                ora a:$00BC                     ; restart kind
                bne end_line_rts
                lda #$0001                      ; $83:8DE4
                jsr $8F04                       ; the stop-word setter
                jsr $A056                       ; $83:8DEA: restart side
                lda #$0014                      ; $83:8DED: kind 20
                jsl $8BB0C4                     ; the panel sequence
                jsr .loword(distance)           ; $83:8DF4
                cmp #$0070                      ; 112
                bcs restart
                lda a:$0430                     ; $83:8DFC: ball state
                cmp #$0004
                bcc restart
                cmp #$0006                      ; $83:8E04
                bcs restart
                lda a:$042C                     ; $83:8E09: pitch y
                cmp a:$1C80
                bcc wide
                cmp a:$1C86                     ; $83:8E11
                bcs wide
                jsr .loword(stadium_sound)      ; $83:8E16
                jsr .loword(sound_41)           ; $83:8E19
                jsr $8EB5                       ; $83:8E1C: zone test
                bcs restart
                jsl $86D8C3                     ; $83:8E21: over the bar
end_line_rts:   rts                             ; $83:8E25
wide:           jsl $86D8D6                     ; $83:8E26: wide
                jsr .loword(sound_41)           ; $83:8E2A
                rts                             ; $83:8E2D
restart:        jmp .loword(restart_call)       ; $83:8E2E
.assert end_line = $838DDC, error
.assert end_line_rts = $838E25, error
.assert wide = $838E26, error
.assert restart = $838E2E, error
.assert * <= $838E67, error

.segment "R838E67"
.org $838E67
.a16
.i16
sound_41:       lda a:$00E8                     ; $83:8E67: match type
                cmp #$0004
                bcs sound_41_rts
                lda #$0041                      ; $83:8E6F
                jsl $80BF05
sound_41_rts:   rts                             ; $83:8E76
.assert sound_41 = $838E67, error
.assert sound_41_rts = $838E76, error
.assert * <= $838E81, error

.segment "R838E81"
.org $838E81
.a16
.i16
restart_call:   lda a:$19F0                     ; $83:8E81: restart side
                beq restart_same
                jsl $86D76E                     ; $83:8E86: event $06
                rts                             ; $83:8E8A
restart_same:   lda #$7000                      ; $83:8E8B
                sta a:$00F4
                lda a:$048C                     ; countdown
                bne restart_late
                jsl $86D767                     ; $83:8E96: event $03
                rts                             ; $83:8E9A
restart_late:   jsl $86D762                     ; $83:8E9B: event $9C
                rts                             ; $83:8E9F
; |pitch y - half the width|; the carry is the subtraction's.
distance:       sec                             ; $83:8EA0
                lda a:$042C
                sbc a:$1C88
                bcs distance_rts
                eor #$FFFF                      ; $83:8EA9
                inc a
distance_rts:   rts                             ; $83:8EAD
.assert restart_call = $838E81, error
.assert restart_same = $838E8B, error
.assert restart_late = $838E9B, error
.assert distance = $838EA0, error
.assert distance_rts = $838EAD, error
.assert * = $838EAE, error                      ; the match-event countdown

; The zone test from its launch-point x on: inside the far zone
; [$12A2 - W1, $12A2) or the near one [0, W2), and within [W3, W4) in y.
.segment "R838EBE"
.org $838EBE
.a16
.i16
zone_x:         lda a:$19EC                     ; $83:8EBE: launch point x
                bmi zone_out
                cmp a:$12A2                     ; $83:8EC3
                bcs zone_out
                cmp z:$00                       ; $83:8EC8: the far zone's start
                bcs zone_y
zone_w2:        cmp #$0080                      ; $83:8ECC: W2
                bcs zone_out
zone_y:         lda a:$19EE                     ; $83:8ED1: launch point y
                bmi zone_out
zone_w3:        cmp #$0100                      ; $83:8ED6: W3
                bcc zone_out
zone_w4:        cmp #$0180                      ; $83:8EDB: W4
                bcs zone_out
                sec                             ; $83:8EE0
                rts
zone_out:       clc                             ; $83:8EE2
                rts
stadium_sound:  jsl $80B2E8                     ; $83:8EE4: the stadium's sound word
                rts                             ; $83:8EE8
.assert zone_x = $838EBE, error
.assert zone_w2 + 1 = $838ECD, error
.assert zone_y = $838ED1, error
.assert zone_w3 + 1 = $838ED7, error
.assert zone_w4 + 1 = $838EDC, error
.assert zone_out = $838EE2, error
.assert stadium_sound = $838EE4, error
.assert * <= $838F04, error                     ; the stop-word setter
