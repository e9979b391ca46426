; The replay streamer step: the frame's re-basing offsets cleared, the
; difference between the played-back scroll position and background 2's
; scroll (the previous frame's position) kept per axis, and with the data
; bank at $7F each non-zero difference committed whole and answered by a
; row or a column (the vertical axis first).
.include "reading.inc"

.segment "R8B858A"
.org $8B858A
.a16
.i16
replay_step:    lda #$0000                      ; $0B:858A
replay_clear:   sta a:$00A2                     ; $0B:858D
                sta a:$00A0
                lda f:$7FFF9A
                sec
                sbc a:$13D0
                sta f:$7FFFD4                   ; the frame's vertical step
                lda f:$7FFF98
                sec
                sbc a:$13C0
                sta f:$7FFFD2                   ; the frame's horizontal step
                phb
                pea $7F00
                plb
                plb
                ldx a:$FFD4
                bpl replay_down
                jsr $831D                       ; the vertical commit tail
                jsr $8460                       ; a row above
replay_down:    ldx a:$FFD4
                beq replay_horiz
                bmi replay_horiz
                jsr $831D
                jsr $84AE                       ; a row below
replay_horiz:   ldx a:$FFD2
                bpl replay_right
                jsr $8361                       ; the horizontal commit tail
                jsr $84FC                       ; a column left
replay_right:   ldx a:$FFD2
                beq replay_done
                bmi replay_done
                jsr $8361
                jsr $8547                       ; a column right
replay_done:    plb
                rtl
.assert replay_step = $8B858A, error
.assert replay_clear - 1 = $8B858C, error       ; where LDA #$0000 ends at 8 bits
.assert * = $8B85E3, error

; With an 8-bit accumulator LDA #$00 ends at the immediate's high byte.
.segment "R8B858A_M1X1"
.org $8B858A
.a8
.i8
                lda #$00
replay8_end:    brk                             ; $0B:858C
.assert replay8_end = $8B858C, error
