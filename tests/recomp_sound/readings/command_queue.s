; The sound command queue: the per-frame sender $80:BE95, the sound reset
; $80:BEEC, queueing a command $80:BF05 and the $1EF4 command $80:BF2C.
; The ring is $7E:E680; read index dp $4E, write index dp $4F, pending
; byte dp $4C (D = $0000).
.include "reading.inc"

; ---- $80:BE95 the per-frame sender (it sets 8-bit registers itself) ----
.segment "R80BE95"
.org $80BE95
.a16
.i16
sender:         sep #$30                        ; $80:BE95
                lda z:$4C                       ; pending byte
                beq send
sender_echo:    cmp a:$2140                     ; $80:BE9B: echoed yet?
                bne put                         ; no: write it again
sender_clear:   stz z:$4C                       ; $80:BEA0
                stz a:$2140
send:           ldx z:$4E                       ; $80:BEA5
                cpx z:$4F
                beq out                         ; queue empty
sender_take:    lda f:$7EE680,x                 ; $80:BEAB
                inx
                stx z:$4E
                sta z:$4C
put:            sta a:$2140                     ; $80:BEB4
out:            rep #$30                        ; $80:BEB7
                rtl
.assert sender = $80BE95, error
.assert sender_echo = $80BE9B, error
.assert sender_clear = $80BEA0, error
.assert send = $80BEA5, error
.assert sender_take = $80BEAB, error
.assert put = $80BEB4, error
.assert out = $80BEB7, error
.assert * = $80BEBA, error                      ; the end-of-frame sound step

; ---- $80:BEEC sound reset ----
.segment "R80BEEC"
.org $80BEEC
.a16
.i16
reset:          sep #$20                        ; $80:BEEC
                lda #$EF
                sta a:$2140
reset_wait:     cmp a:$2140                     ; $80:BEF3: the echo wait
                bne reset_wait
reset_done:     stz z:$4C                       ; $80:BEF8
                rep #$20
                stz z:$4E                       ; both indices
                stz a:$1D00                     ; no transfer in progress
                rtl
.assert reset = $80BEEC, error
.assert reset_wait = $80BEF3, error
.assert reset_done = $80BEF8, error
.assert * <= $80BF05, error

; ---- $80:BF05 queue the command in A's low byte ----
.segment "R80BF05"
.org $80BF05
.a16
.i16
queue:          phx                             ; $80:BF05
                phy
                php
                sep #$30
                ldx z:$4E
dup_loop:       cpx z:$4F                       ; $80:BF0C
                beq store
dup_cmp:        cmp f:$7EE680,x                 ; $80:BF10
                beq done                        ; already pending
dup_next:       inx                             ; $80:BF16
                bra dup_loop
store:          sta f:$7EE680,x                 ; $80:BF19: X = write index
                inx
                stx z:$4F
                cpx z:$4E
                bne done
drop_oldest:    inc z:$4E                       ; $80:BF24: ring full
done:           plp                             ; $80:BF26
.a16
.i16
                ply
                plx
queue_rtl:      rtl                             ; $80:BF29
.assert queue = $80BF05, error
.assert dup_loop = $80BF0C, error
.assert dup_cmp = $80BF10, error
.assert dup_next = $80BF16, error
.assert store = $80BF19, error
.assert drop_oldest = $80BF24, error
.assert done = $80BF26, error
.assert queue_rtl = $80BF29, error
.assert * <= $80BF2C, error

; ---- $80:BF2C queue $E9, or $E8 when bit 0 of $1EF4 is set ----
.segment "R80BF2C"
.org $80BF2C
.a16
.i16
warm_cmd:       lda a:$1EF4                     ; $80:BF2C
                lsr a
                lda #$00E9
                bcc warm_queue
warm_e8:        lda #$00E8                      ; $80:BF35
warm_queue:     bra queue                       ; $80:BF38: runs on into $80:BF05
.assert warm_cmd = $80BF2C, error
.assert warm_e8 = $80BF35, error
.assert warm_queue = $80BF38, error
.assert * = $80BF3A, error                      ; the immediate data-block upload

; The same bytes with 8-bit registers: LDA #$E9 ends at $80:BF32.
.segment "R80BF2C_M1X1"
.org $80BF2C
.a8
.i8
                lda a:$1EF4
                lsr a
                lda #$E9
warm_m1_end:    brk
.assert warm_m1_end = $80BF32, error
