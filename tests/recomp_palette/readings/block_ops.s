; Colour-block sequences: operation 1 ($80:A4CE, body $80:A4D4: one block,
; then the slot clear), the block-descriptor copy $80:A4E5 (runs on into
; the colour-block copy $80:A4EF), operation 2 ($80:A51F, body $80:A529:
; a timed list of blocks, an upload every pass).
.include "reading.inc"

.segment "R80A4CE"
.org $80A4CE
.a16
.i16
op1:            tax                             ; $80:A4CE
                jsl $80A4D4
op1_rts:        rts                             ; $80:A4D3
op1_body:       ldy z:$04,x                     ; $80:A4D4: the block
                lda z:$06,x                     ; the selector
                jsl $80A4DF
op1_clear:      jmp $A2D9                       ; $80:A4DC
.assert op1 = $80A4CE, error
.assert op1_rts = $80A4D3, error
.assert op1_body = $80A4D4, error
.assert op1_clear = $80A4DC, error
.assert * = $80A4DF, error

.segment "R80A4E5"
.org $80A4E5
.a16
.i16
descriptor:     phb                             ; $80:A4E5
                phx
                phy
                tax
                ldy a:$0000,x                   ; W
                lda a:$0002,x                   ; I
.assert descriptor = $80A4E5, error
.assert * = $80A4EF, error                      ; on into the colour-block copy

.segment "R80A51F"
.org $80A51F
.a16
.i16
op2:            tax                             ; $80:A51F
                jsl $80A529
op2_upload:     jsl $80A310                     ; $80:A524
op2_rts:        rts                             ; $80:A528
seq:            lda z:$02,x                     ; $80:A529
                beq seq_step
seq_wait:       dec z:$02,x                     ; $80:A52D
                rtl
seq_step:       lda z:$04,x                     ; $80:A530: the list
                sta z:$00
                lda ($00)
                and #$00FF                      ; p
                sta z:$02,x
seq_next:       inc z:$08,x                     ; $80:A53B
                inc z:$08,x
                ldy z:$08,x
                lda ($00),y                     ; e
                bne seq_entry
seq_end:        inc z:$06,x                     ; $80:A545: one run more
                stz z:$08,x
                lda ($00)
                xba                             ; the flags byte
                bit #$0080
                bne seq_next                    ; endless
seq_count:      and #$007F                      ; $80:A551
                cmp z:$06,x
                bcs seq_next
seq_done:       jmp $A2D9                       ; $80:A558
seq_entry:      bmi seq_inline                  ; $80:A55B
seq_ref:        ora #$8000                      ; $80:A55D
seq_copy:       jsl $80A4E5                     ; $80:A560
                bra seq
seq_inline:     lda z:$00                       ; $80:A566: the entry itself
                clc
                adc z:$08,x
                inc z:$08,x
                bra seq_copy
.assert op2 = $80A51F, error
.assert op2_upload = $80A524, error
.assert op2_rts = $80A528, error
.assert seq = $80A529, error
.assert seq_wait = $80A52D, error
.assert seq_step = $80A530, error
.assert seq_next = $80A53B, error
.assert seq_end = $80A545, error
.assert seq_count = $80A551, error
.assert seq_done = $80A558, error
.assert seq_entry = $80A55B, error
.assert seq_ref = $80A55D, error
.assert seq_copy = $80A560, error
.assert seq_inline = $80A566, error
.assert * <= $80A572, error                     ; operation 3

.segment "R80A530_M1X1"
.org $80A530
.a8
.i8
                lda z:$04,x
                sta z:$00
                lda ($00)
                and #$FF
seq_m1:         brk                             ; $80:A538
.assert seq_m1 = $80A538, error

.segment "R80A4E5_M1X1"
.org $80A4E5
.a8
.i8
                phb
                phx
                phy
                tax
                ldy a:$0000,x
                lda a:$0002,x
.assert * = $80A4EF, error
