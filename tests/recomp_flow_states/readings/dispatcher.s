; The pre-match flow's dispatcher and its closing states 27-29. The closing
; states end a frame in which they do not advance at the RTL of the closing
; cue $83:B84D-$83:B858 (a routine of the flow helpers), state 27 runs on
; into that cue, and state 28 runs the flow step and then the code of
; state 29.
.include "reading.inc"

.segment "R83AFE0"
.org $83AFE0
.a16
.i16
flow_dispatch:  lda a:$0072                     ; $83:AFE0
                phx                             ; the table read keeps X
                asl a
                tax
                lda f:$83AFF0,x                 ; $83:AFE6
                plx
                sta z:$00
flow_jump:      jmp ($0000)                     ; $83:AFED
.assert flow_dispatch = $83AFE0, error
.assert flow_jump = $83AFED, error
.assert * = $83AFF0, error                      ; the flow state table

.segment "R83B834"
.org $83B834
.a16
.i16
commentary_wait: jsr $B87A                      ; $83:B834: the flow step
                dec a:$19A8                     ; $83:B837
                bpl $83B858
wait_silence:   lda a:$14A0                     ; $83:B83C
                ora a:$17A6
                bne $83B858
wait_done:      inc a:$0072                     ; $83:B844
wait_timer:     lda #$003C                      ; $83:B847
                sta a:$19A0
.assert commentary_wait = $83B834, error
.assert wait_silence = $83B83C, error
.assert wait_done = $83B844, error
.assert wait_timer + 2 = $83B849, error         ; where LDA #$3C ends at 8 bits
.assert * = $83B84D, error                      ; the closing cue

.segment "R83B847_M1X1"
.org $83B847
.a8
.i8
                lda #$3C
wait_m1_end:
.assert wait_m1_end = $83B849, error

.segment "R83B858"
.org $83B858
.a16
.i16
flow_return:    rtl                             ; $83:B858: the closing cue's RTL
fade_wait_step: jsr $B87A                       ; $83:B859: the flow step
fade_wait:      dec a:$19A0                     ; $83:B85C
                bpl flow_return
fade_done:      lda a:$19A2                     ; $83:B861
                sta a:$0086
                jsl $808EAE                     ; $83:B867
                jsl $8087A1                     ; $83:B86B
                jsl $8BA966                     ; $83:B86F
flow_end:       lda #$0001                      ; $83:B873
                jml $80B2F8                     ; $83:B876
.assert flow_return = $83B858, error
.assert fade_wait_step = $83B859, error
.assert fade_wait = $83B85C, error
.assert fade_done = $83B861, error
.assert flow_end = $83B873, error
.assert * = $83B87A, error                      ; the flow step

; With an 8-bit accumulator: LDA #$01, the immediate's high byte as BRK
; (which the interpreter passes over), then the same long jump.
.segment "R83B873_M1X1"
.org $83B873
.a8
.i8
                lda #$01
                brk
                jml $80B2F8
.assert * = $83B87A, error
