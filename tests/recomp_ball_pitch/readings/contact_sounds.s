; The bounce sound: queued when the rebound is faster than one pixel a
; frame, the ball lies in the 256 x 256 area at the view origin and its
; pitch y in -32 ... 495; the command by the match setting word $1E4C and
; by whether the ball has bounced since its launch.
;
; The bytes are fitted between the addresses the descriptions name: the
; entries $83:88BC and $83:88F9 and the sound choice's call at $83:88E6.
.include "reading.inc"

.segment "R8388BC"
.org $8388BC
.a16
.i16
bounce_sound:   lda a:$0436                     ; $83:88BC: vertical velocity
                beq bounce_rts
                cmp #$FFFF                      ; $83:88C1
                beq bounce_rts
                clc                             ; $83:88C6
                lda a:$040C                     ; y
                adc a:$0410                     ; + height
                ora a:$0408                     ; | x
                and #$FF00
                bne bounce_rts
                lda a:$042C                     ; $83:88D5: pitch y
                bpl bounce_y_pos
                cmp #$FFE0                      ; $83:88DA
                bcc bounce_rts
                bra bounce_queue                ; $83:88DF
bounce_y_pos:   cmp #$01F0                      ; $83:88E1
                bcs bounce_rts
bounce_queue:   jsr .loword(sound_choice)       ; $83:88E6
                tya                             ; $83:88E9
                jsl $80BF05
bounce_rts:     rts                             ; $83:88EE
.assert bounce_sound = $8388BC, error
.assert bounce_y_pos = $8388E1, error
.assert bounce_queue = $8388E6, error
.assert bounce_rts = $8388EE, error
.assert * <= $8388F9, error

.segment "R8388F9"
.org $8388F9
.a16
.i16
sound_choice:   ldy a:$1E4C                     ; $83:88F9: match setting
                cpy #$0002
                beq choice_second
                ldy #$001F                      ; $83:8901
                lda z:$6E,x                     ; ball flags
                lsr a
                bcc choice_rts
                ldy #$0020                      ; $83:8909
choice_rts:     rts                             ; $83:890C
choice_second:  ldy #$0021                      ; $83:890D
                lda z:$6E,x
                lsr a
                bcc choice_second_rts
                ldy #$0022                      ; $83:8915
choice_second_rts: rts                          ; $83:8918
.assert sound_choice = $8388F9, error
.assert choice_rts = $83890C, error
.assert choice_second = $83890D, error
.assert choice_second_rts = $838918, error
.assert * <= $838941, error                     ; the contact damping
