; The window-effect records' per-frame step: both records through the
; operation dispatcher $00:C64E, whose operation table $80:C667 is cartridge
; data (not part of the reading) and whose own return sits after it at
; $80:C671; the stop of both effects $80:C4D7, of one effect $00:C6FE and
; the record clear $00:C70E. Records at $10A0 and $10D0, fields reached as
; direct-page operands indexed by X (D = 0).
.include "reading.inc"

.segment "R80C4D7"
.org $80C4D7
.a16
.i16
stop_both:      ldx #$10A0                      ; $80:C4D7
                jsr .loword(stop_one)
                ldx #$10D0                      ; $80:C4DD
                jsr .loword(stop_one)
                rtl                             ; $80:C4E3
.assert stop_both = $80C4D7, error
.assert * <= $80C4ED, error

; With 8-bit index registers: LDX #$A0, a BPL that N never lets through,
; INC $A2C6,X and a BNE to $80:C4F0 (JSL $80:8AA0 of the next entry).
.segment "R80C4D7_M1X1"
.org $80C4D7
.a8
.i8
                ldx #$A0
                bpl $80C4FB
stop_m1_inc:    inc a:$A2C6,x                   ; $80:C4DB
                bne $80C4F0
stop_m1_jsr:    jsr $C6FE                       ; $80:C4E0
                rtl
.assert stop_m1_inc = $80C4DB, error
.assert stop_m1_jsr = $80C4E0, error
.assert * = $80C4E4, error

.segment "R80C641"
.org $80C641
.a16
.i16
effect_step:    ldx #$10A0                      ; $80:C641
                jsr .loword(effect_op)
                ldx #$10D0                      ; $80:C647
                jsr .loword(effect_op)
                rtl                             ; $80:C64D
effect_op:      lda z:$00,x                     ; $00:C64E
                beq op_skip
                stx z:$1E                       ; $00:C652
                lda z:$0C,x
                bne op_skip
                lda z:$02,x                     ; $00:C658
op_index:       phx                             ; $00:C65A
                asl a
                tax
                lda f:$80C667,x
                plx
                sta z:$00
op_jump:        jmp ($0000)                     ; $00:C664
.assert effect_step = $80C641, error
.assert effect_op = $80C64E, error
.assert op_index = $80C65A, error
.assert op_jump = $80C664, error
.assert * = $80C667, error                      ; the operation table

.segment "R80C671"
.org $80C671
op_skip:        rts                             ; $00:C671
.assert op_skip = $80C671, error
.assert * = $80C672, error                      ; operation 0

; With 8-bit index registers: LDX #$A0, a BPL that N never lets through,
; LSR $A2C6 and a BNE into the dispatcher at $00:C65A.
.segment "R80C641_M1X1"
.org $80C641
.a8
.i8
                ldx #$A0
                bpl $80C665
step_m1_lsr:    lsr a:$A2C6                     ; $80:C645
                bne $80C65A
step_m1_jsr:    jsr .loword(effect_op)          ; $80:C64A
                rtl
.assert step_m1_lsr = $80C645, error
.assert step_m1_jsr = $80C64A, error
.assert * = $80C64E, error

.segment "R80C6FE"
.org $80C6FE
.a16
.i16
stop_one:       rep #$20                        ; $00:C6FE
                lda z:$00,x
                jsr .loword(clear_record)
                beq stop_done                   ; $00:C705
                ldy z:$0A,x                     ; $00:C707
                jsl $808E8A
stop_done:      rts                             ; $00:C70D
clear_record:   stz z:$1E,x                     ; $00:C70E
                stz z:$00,x
                rts
.assert stop_one = $80C6FE, error
.assert stop_done = $80C70D, error
.assert clear_record = $80C70E, error
.assert * = $80C713, error
