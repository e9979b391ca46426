; The palette task runner $80:A3B1, its shared steps (store-next-operation
; $80:A411, pointer-save $80:A415, the bare return $80:A417 that is also
; operations 0 and 10-16) and the next-operation step $80:A8DF with the end
; of a script at $80:A901 (operations 17 and 18). Slots are reached as
; direct page + X (D = $0000); the operations run with data bank $81.
.include "reading.inc"

.segment "R80A3B1"
.org $80A3B1
.a16
.i16
runner:         phb                             ; $80:A3B1
                pea $8181
                plb
                plb                             ; DB := $81
                lda z:$68                       ; the pause word, kept for the call
                pha
                ldx #$11A0
runner_slot:    lda 1,s                         ; $80:A3BD
                beq runner_run                  ; not paused
runner_paused:  lda z:$00,x                     ; $80:A3C1
                bmi runner_next                 ; a pausable task stands still
runner_run:     ldy z:$04,x                     ; $80:A3C5
                stx z:$FC                       ; the current slot
                lda z:$00,x
                asl a                           ; 2 x the operation; the pause flag drops out
                tax
                lda #$2C00
                sta z:$84                       ; the colour-buffer base
                lda z:$FC
runner_call:    jsr ($A476,x)                   ; $80:A3D4
runner_back:    ldx z:$FC                       ; $80:A3D7
runner_next:    txa                             ; $80:A3D9
                clc
                adc #$0010
                tax
                cpx #$11E0
                bne runner_slot
runner_end:     pla                             ; $80:A3E4
                plb
                rtl
.assert runner = $80A3B1, error
.assert runner_slot = $80A3BD, error
.assert runner_paused = $80A3C1, error
.assert runner_run = $80A3C5, error
.assert runner_call = $80A3D4, error
.assert runner_back = $80A3D7, error
.assert runner_next = $80A3D9, error
.assert runner_end = $80A3E4, error
.assert * <= $80A411, error

.segment "R80A411"
.org $80A411
.a16
.i16
store_next:     sta z:$00,x                     ; $80:A411: the new operation word
                stz z:$08,x
save_pointer:   sty z:$04,x                     ; $80:A415
op_none:        rts                             ; $80:A417: operations 0, 10-16
.assert store_next = $80A411, error
.assert save_pointer = $80A415, error
.assert op_none = $80A417, error
.assert * <= $80A476, error                     ; the operation table

.segment "R80A8DF"
.org $80A8DF
.a16
.i16
next_op:        lda a:$0000,y                   ; $80:A8DF: the next operation number
                iny
next_op_n:      and #$00FF                      ; $80:A8E3: entry with A's low byte = n
                beq op17_end
next_op_store:  bit z:$00,x                     ; $80:A8E8: the old pause flag
                bpl next_op_free
next_op_flag:   ora #$8000                      ; $80:A8EC
next_op_free:   sta z:$00,x                     ; $80:A8EF
                stz z:$08,x
                phx
                asl a
                tax
                pla                             ; A = the slot
next_op_jump:   jmp ($A476,x)                   ; $80:A8F7
op18:           pha                             ; $80:A8FA: upload request, then operation 17
                jsl $80A310
                pla
op17:           tax                             ; $80:A900
op17_end:       ldy z:$0C,x                     ; $80:A901: the return pointer
                bne op17_return
op17_free:      stz z:$00,x                     ; $80:A905: the slot is free
                rts
op17_return:    lda z:$0E,x                     ; $80:A908
                sta z:$02,x
                sta z:$08,x
                stz z:$0C,x
                jmp .loword(next_op)            ; $80:A910
.assert next_op = $80A8DF, error
.assert next_op_n = $80A8E3, error
.assert next_op_store = $80A8E8, error
.assert next_op_flag = $80A8EC, error
.assert next_op_free = $80A8EF, error
.assert next_op_jump = $80A8F7, error
.assert op18 = $80A8FA, error
.assert op17 = $80A900, error
.assert op17_end = $80A901, error
.assert op17_free = $80A905, error
.assert op17_return = $80A908, error
.assert * = $80A913, error                      ; operation 41

; The next-operation step with 8-bit registers, as far as the operations'
; 8-bit variants run it: the AND's high operand byte starts an instruction.
.segment "R80A8DF_M1X1"
.org $80A8DF
.a8
.i8
                lda a:$0000,y
                iny
                and #$FF
next_op_m1:     brk                             ; $80:A8E5
.assert next_op_m1 = $80A8E5, error
