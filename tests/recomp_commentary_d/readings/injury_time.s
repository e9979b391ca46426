; The camera window test $86:D795 and the injury-time line $86:D7AB of the
; event pass's main step.
.include "reading.inc"

.segment "R86D795"
.org $86D795
.a16
.i16
camera_window:  lda a:$0086                     ; $86:D795: the base layout
                asl a
                tay
                lda a:$13C0                     ; the camera word
                cmp a:$9399,y
                bcc window_out
                cmp a:$93A9,y
                bcs window_out
                sec
                rts
window_out:     clc                             ; $86:D7A9
                rts
injury_time:    lda a:$16D2                     ; $86:D7AB: the on-screen clock
                bne injury_done
                lda a:$16D0                     ; the game clock
                beq injury_done
                lda a:$00BC                     ; the play state
                bne injury_done
                lda a:$17C0                     ; the event bits
injury_bit:     and #$0100                      ; $86:D7BD
                bne injury_done
                jsr .loword(camera_window)
                bcc injury_done
                lda #$001B                      ; "Injury Time"
                jsr $D4A9
                lda a:$17C0
                ora #$0100
                sta a:$17C0
injury_done:    rts                             ; $86:D7D6
.assert camera_window = $86D795, error
.assert window_out = $86D7A9, error
.assert injury_time = $86D7AB, error
.assert injury_bit + 2 = $86D7BF, error         ; where AND #$00 ends at 8 bits
.assert injury_done = $86D7D6, error
.assert * = $86D7D7, error                      ; the request $86:D7D7

.segment "R86D7BD_M1X1"
.org $86D7BD
.a8
.i8
                and #$00
injury_m1_end:                                  ; $86:D7BF
.assert injury_m1_end = $86D7BF, error
