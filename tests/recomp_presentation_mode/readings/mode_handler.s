; The presentation mode's handler, its lone-RTS and lone-RTL routines and
; the closing step.
.include "reading.inc"

; $8A:D47C: jump over four bytes, the empty call, the commentary director,
; then the step of the submode through the table at $8A:D49A.
.segment "R8AD47C"
.org $8AD47C
.a16
.i16
handler:        jmp .loword(handler_body)       ; $8A:D47C
.assert handler = $8AD47C, error
.assert * = $8AD47F, error

.segment "R8AD483"
.org $8AD483
.a16
.i16
handler_body:   jsr .loword(empty_call)         ; $8A:D483
director:       jsl $86D4B9                     ; $8A:D486
step_pick:      lda a:$0072                     ; $8A:D48A
                phx
                asl a
                tax
                lda f:$8AD49A,x
                plx
                sta z:$00
step_jump:      jmp ($0000)                     ; $8A:D497
.assert handler_body = $8AD483, error
.assert director = $8AD486, error
.assert step_pick = $8AD48A, error
.assert step_jump = $8AD497, error
.assert * = $8AD49A, error                      ; the submode table

; $8A:DCA6: the closing step: count $19B4 down; once negative, pass the
; option word on and request mode $0B.
.segment "R8ADCA6"
.org $8ADCA6
.a16
.i16
closing_step:   dec a:$19B4                     ; $8A:DCA6
                bpl closing_end
                lda f:$7EDE13                   ; $8A:DCAB
                sta a:$1408
closing_mode:   lda #$000B                      ; $8A:DCB2
                jsl $80B2F8                     ; $8A:DCB5
closing_end:    rtl                             ; $8A:DCB9
idle_step:      rtl                             ; $8A:DCBA
.assert closing_step = $8ADCA6, error
.assert closing_mode + 2 = $8ADCB4, error       ; where LDA #$0B ends at 8 bits
.assert closing_end = $8ADCB9, error
.assert idle_step = $8ADCBA, error
.assert * = $8ADCBB, error

.segment "R8ADCB2_M1X1"
.org $8ADCB2
.a8
.i8
                lda #$0B
closing_m1_end: brk                             ; $8A:DCB4: the interpreter goes on
.assert closing_m1_end = $8ADCB4, error

; $8A:DEEA: a lone RTS.
.segment "R8ADEEA"
.org $8ADEEA
.a16
.i16
empty_call:     rts                             ; $8A:DEEA
.assert empty_call = $8ADEEA, error
