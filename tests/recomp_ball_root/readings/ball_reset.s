; The ball reset: $83:86A1 clears only the net-animation count, just in front of
; $83:86A5, which puts the ball's integer position at (128, 128) on the
; ground and clears the handler index and a set of latches; $83:86F4 runs
; it, stops the ball in state 0 with its display and shadow words and runs
; on into the full move step $83:8726.
.include "reading.inc"

.segment "R8386A1"
.org $8386A1
.a16
.i16
net_clear:      stz a:$16BA                     ; $83:86A1
net_clear_rtl:  rtl                             ; $83:86A4
place:          ldx #$0400                      ; $83:86A5
                lda #$0080
                sta z:$08,x                     ; x integer
                sta z:$0C,x                     ; y integer
                stz z:$10,x                     ; height integer
                stz a:$007E                     ; the movement-step latch
                stz z:$50,x                     ; handler index
                stz z:$6E,x                     ; bounce flags
                stz a:$16BA                     ; net-animation count
                stz a:$0082                     ; back-net latch
place_rtl:      rtl                             ; $83:86BE
.assert net_clear = $8386A1, error
.assert net_clear_rtl = $8386A4, error
.assert place = $8386A5, error
.assert place_rtl = $8386BE, error
.assert * = $8386BF, error                      ; the pitch boundary words

.segment "R8386F4"
.org $8386F4
.a16
.i16
reset:          jsl $8386A5                     ; $83:86F4
reset_state:    stz z:$30,x                     ; $83:86F8: ball state 0
                lda #$A000
                sta a:$0404                     ; sprite word
                jsl $8395C0                     ; $83:8700: velocities and probe cleared
reset_words:    lda #$FFFF                      ; $83:8704
                sta a:$1BDA                     ; height graphic selector
                lda #$2000
                sta a:$0458                     ; gravity
                lda #$558A
                sta z:$00,x                     ; display word
                lda #$0E00
                sta z:$02,x
                lda #$5590
                sta a:$1BC0                     ; the shadow's display word
                lda #$0000
                sta a:$1BC2
reset_end:                                      ; $83:8726: runs on into the full move step
.assert reset = $8386F4, error
.assert reset_state = $8386F8, error
.assert reset_words = $838704, error
.assert reset_end = $838726, error

; With 8-bit registers: the immediates' high bytes read as other
; instructions, the stack-relative ORA and long SBC among them, up to the
; JSR $588D that the high byte $20 of LDA #$2000 makes and the $00 of
; STA $00,X.
.segment "R8386F8_M1X1"
.org $8386F8
.a8
.i8
                stz z:$30,x                     ; $83:86F8
                lda #$00
                ldy #$8D
                tsb z:$04
                jsl $8395C0                     ; $83:8700
                lda #$FF                        ; $83:8704
                sbc f:$1BDA8D,x
                lda #$00                        ; $83:870A
reset8_jsr:     jsr $588D                       ; $83:870C
                tsb z:$A9
                txa
                eor z:$95,x
reset8_end:                                     ; $83:8714
.assert reset8_jsr = $83870C, error
.assert reset8_end = $838714, error
