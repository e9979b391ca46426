; The game-mode dispatcher and the mode switch. Every instruction of the
; dispatcher reads alike at both widths (no immediates): with 8-bit
; registers it doubles the low byte of the mode, reads one byte of the
; table entry and jumps through $0000 with whatever $0001 holds.
.include "reading.inc"

.segment "R80AF02"
.org $80AF02
.a16
.i16
dispatch_demo:  jsl $A4B481                     ; $80:AF02 the demo countdown
dispatch:       jsl $80B306                     ; $80:AF06 the pause toggle
                lda z:$68
                beq run_handler
paused_step:    jsl $80B372                     ; $80:AF0E
                rtl
run_handler:    inc z:$76                       ; $80:AF13
                lda z:$70
                phx
                asl a
                tax
                lda f:$80AF24,x
                plx
                sta z:$00
handler_jump:   jmp ($0000)                     ; $80:AF21
.assert dispatch_demo = $80AF02, error
.assert dispatch = $80AF06, error
.assert paused_step = $80AF0E, error
.assert run_handler = $80AF13, error
.assert handler_jump = $80AF21, error
.assert * = $80AF24, error                      ; the handler table

; The mode switch: $80:B2F5 requests the next mode and runs on into $80:B2F8.
.segment "R80B2F5"
.org $80B2F5
.a16
.i16
next_mode:      lda z:$70                       ; $80:B2F5
                inc a
set_mode:       sta z:$70                       ; $80:B2F8
                lda #$0001
set_pending:    sta z:$66                       ; $80:B2FD
                stz z:$72
                stz z:$74
                stz z:$76
                rtl
.assert next_mode = $80B2F5, error
.assert set_mode = $80B2F8, error
.assert set_pending = $80B2FD, error
.assert * = $80B306, error                      ; the pause toggle

; With an 8-bit accumulator LDA #$0001 reads LDA #$01: the interpreter goes
; on at $80:B2FC, in its high byte.
.segment "R80B2F5_M1X1"
.org $80B2F5
.a8
.i8
                lda z:$70
                inc a
                sta z:$70
                lda #$01
switch_m1_end:
.assert switch_m1_end = $80B2FC, error
