; The campaign step dispatch $85:C8D8 and the counter step $85:CA23 with the
; home team-word branch $85:CA63, all read with 8-bit registers (their only
; variants); the interpreter goes on where each prefix ends.
;
; $85:C8D8 jumps through the three words at $85:C8E0 by $1662; entry 0
; ($85:C8E6) ends in JMP ($A900), entry 1 ($85:C90A) is an RTL, entry 2
; ($85:C90B) pushes D for the interpreted code.
;
; $85:CA63 reads BIT #$1000 as BIT #$00 and BPL, whose offset byte (the
; 16-bit branch's opcode $D0) goes back to $85:CA3D, and the 16-bit
; branch's offset byte with the next byte as TRB $89. Fitted: the JMP
; ($CA40,X) that the clear bit 7 takes stands at $85:CA3D, just before its
; table, where that BPL lands.
.include "reading.inc"

.segment "R85C8D8"
.org $85C8D8
.a8
.i8
step_dispatch:  lda a:$1662                     ; $85:C8D8
                asl a
                tax
step_jump:      jmp ($C8E0,x)                   ; $85:C8DD
.assert step_dispatch = $85C8D8, error
.assert step_jump = $85C8DD, error
.assert * = $85C8E0, error                      ; the three entries

.segment "R85C8E6"
.org $85C8E6
.a8
.i8
step_entry0:    ldy #$0C                        ; $85:C8E6
                ora $AD,s
                eor ($16)
                inc a
                tax
                lda #$83
                cmp a:$7D22,y
                sty z:$85,x
                lda a:$1652
                asl a
                asl a
                clc
                adc #$DF
                cmp a:$A2A8,y
step_vector:    jmp ($A900)                     ; $85:C900
.assert step_entry0 = $85C8E6, error
.assert * <= $85C90A, error

.segment "R85C90A"
.org $85C90A
.a8
.i8
step_entry1:    rtl                             ; $85:C90A
step_entry2:    lda a:$1682                     ; $85:C90B
                asl a
                tax
                phd
                lda #$00
step_entry2_end:                                ; $85:C913
.assert step_entry1 = $85C90A, error
.assert step_entry2 = $85C90B, error
.assert step_entry2_end = $85C913, error

.segment "R85CA23"
.org $85CA23
.a8
.i8
counter_step:   lda a:$1680                     ; $85:CA23
                asl a
                tay
counter_call:   jsl $85CA63                     ; $85:CA28
counter_count:  inc a:$1680                     ; $85:CA2C
                lda a:$1680
                cmp #$03
counter_end:                                    ; $85:CA34
.assert counter_step = $85CA23, error
.assert counter_call = $85CA28, error
.assert counter_count = $85CA2C, error
.assert counter_end = $85CA34, error

.segment "R85CA3D"
.org $85CA3D
.a8
.i8
branch_jump:    jmp ($CA40,x)                   ; $85:CA3D
.assert branch_jump = $85CA3D, error
.assert * = $85CA40, error                      ; the three entries

.segment "R85CA46"
.org $85CA46
.a8
.i8
branch_entry2:  lda a:$1680                     ; $85:CA46
                asl a
                tay
                ldx #$00
branch_entry2_end:                              ; $85:CA4D
.assert branch_entry2 = $85CA46, error
.assert branch_entry2_end = $85CA4D, error

.segment "R85CA62"
.org $85CA62
.a8
.i8
branch_rtl:     rtl                             ; $85:CA62
branch_entry:   stz a:$0002                     ; $85:CA63
                lda a:$0DD0
                bit #$00
                bpl $85CA3D                     ; $85:CA6B
branch_set:     trb z:$89                       ; $85:CA6D
branch_end:                                     ; $85:CA6F
.assert branch_rtl = $85CA62, error
.assert branch_entry = $85CA63, error
.assert branch_set = $85CA6D, error
.assert branch_end = $85CA6F, error
