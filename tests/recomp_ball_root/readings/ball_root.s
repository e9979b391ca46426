; The per-play-frame ball root $83:8737: the two frame countdowns, the
; ball's position at the start of the frame, the ball handler, the frames
; in the ball state, the height graphic, the pitch coordinates, the ball
; against the pitch, the shadow's sprite word, the projection and the high
; ball's sprite bits. $83:881D derives the pitch coordinates of any object
; page; $83:8A65 puts the start-of-frame position back into the ball page.
.include "reading.inc"

.segment "R838737"
.org $838737
.a16
.i16
ball_root:      lda a:$00EE                     ; $83:8737: countdown in play frames
                beq root_ball_count
root_ee_dec:    dec a:$00EE                     ; $83:873C
root_ball_count: lda a:$0484                    ; $83:873F: the ball's countdown
                beq root_prev
root_84_dec:    dec a:$0484                     ; $83:8744
root_prev:      ldx #$0400                      ; $83:8747: the ball page
                lda z:$08,x
                sta a:$19E0                     ; x integer
                lda z:$06,x
                sta a:$19E2                     ; x fraction
                lda z:$0C,x
                sta a:$19E4                     ; y integer
                lda z:$0A,x
                sta a:$19E6                     ; y fraction
                lda z:$10,x
                sta a:$19E8                     ; height integer
                lda z:$0E,x
                sta a:$19EA                     ; height fraction
root_handler:   jsl $838798                     ; $83:8768: the ball handler dispatch
root_state_frames: inc a:$046C                  ; $83:876C
root_graphic:   jsl $839D26                     ; $83:876F: the height graphic
root_coords:    lda #$0400                      ; $83:8773
                tcd
                jsl $80DCA9                     ; $83:8777: pitch coordinates
root_pitch:     lda #$0000                      ; $83:877B
                tcd
                jsr $8ABF                       ; $83:877F: the ball against the pitch
root_shadow:    lda #$A000                      ; $83:8782
                sta a:$1BC4                     ; the shadow's sprite word
                lda #$0400
                tcd
                jsl $80DCBD                     ; $83:878C: projection
root_high:      lda #$0000                      ; $83:8790
                tcd
                jsr $A91C                       ; $83:8794: high ball near an end
root_rtl:       rtl                             ; $83:8797
.assert ball_root = $838737, error
.assert root_ee_dec = $83873C, error
.assert root_ball_count = $83873F, error
.assert root_84_dec = $838744, error
.assert root_prev = $838747, error
.assert root_handler = $838768, error
.assert root_state_frames = $83876C, error
.assert root_graphic = $83876F, error
.assert root_coords = $838773, error
.assert root_pitch = $83877B, error
.assert root_pitch + 2 = $83877D, error          ; where the 8-bit reading stops
.assert root_shadow = $838782, error
.assert root_high = $838790, error
.assert root_rtl = $838797, error
.assert * = $838798, error                      ; the ball handler dispatch

; With 8-bit registers the index load takes a one-byte immediate: its high
; byte $04 reads as TSB $B5 over the first load's opcode, whose operand $08
; is a PHP; the copies then run at 8 bits with X = 0. The pitch step's
; loads stop at the $00 of LDA #$0000's high byte.
.segment "R838747_M1X1"
.org $838747
.a8
.i8
                ldx #$00                        ; $83:8747
                tsb z:$B5
                php
                sta a:$19E0                     ; $83:874C
                lda z:$06,x
                sta a:$19E2
                lda z:$0C,x
                sta a:$19E4
                lda z:$0A,x
                sta a:$19E6
                lda z:$10,x
                sta a:$19E8
                lda z:$0E,x
                sta a:$19EA
                jsl $838798                     ; $83:8768
                inc a:$046C
                jsl $839D26
                lda #$00                        ; $83:8773
                tsb z:$5B
                jsl $80DCA9                     ; $83:8777
                lda #$00                        ; $83:877B
root8_end:                                      ; $83:877D
.assert root8_end = $83877D, error

; The pitch coordinates of the object page whose base is in A.
.segment "R83881D"
.org $83881D
.a16
.i16
page_coords:    tcd                             ; $83:881D
                jsl $80DCA9
page_coords_end: lda #$0000                     ; $83:8822
                tcd
                rts                             ; $83:8826
.assert page_coords = $83881D, error
.assert page_coords_end = $838822, error
.assert * <= $83882A, error                     ; the height step

; The ball's position from the start of the frame, integer words first.
.segment "R838A65"
.org $838A65
.a16
.i16
prev_restore:   ldx #$0400                      ; $83:8A65
                lda a:$19E0
                sta z:$08,x
                lda a:$19E2
                sta z:$06,x
                lda a:$19E4
                sta z:$0C,x
                lda a:$19E6
                sta z:$0A,x
                lda a:$19E8
                sta z:$10,x
                lda a:$19EA
                sta z:$0E,x
prev_rts:       rts                             ; $83:8A86
.assert prev_restore = $838A65, error
.assert prev_rts = $838A86, error
.assert * = $838A87, error                      ; the touch-line handling of the ball update
