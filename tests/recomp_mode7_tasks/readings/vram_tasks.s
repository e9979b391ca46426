; The three VRAM task slots ($1E70, $1E80, $1E90, 16 bytes each): the start
; in the first free slot $A4:B794, the start $A4:B7AF with its if-free
; entry $A4:B7D6, the slot clear $A4:B7E2, the vertical-blank runner
; $A4:B7F3 and the dispatch $A4:B81D through the handler table $A4:B82B;
; then the five handlers $A4:B837-$A4:B920 and the queue append $A4:B8D8
; that four of them share.
.include "reading.inc"

; $A4:B794: try the three slots through the if-free start.
.segment "RA4B794"
.org $A4B794
.a16
.i16
free_slot:      ldx #$1E70                      ; $A4:B794
free_try:       jsl $A4B7D6                     ; $A4:B797
                beq free_done
                txa                             ; $A4:B79D
                clc
free_add:       adc #$0010                      ; $A4:B79F
                tax
                cpx #$1EA0
                bcc free_try
                lda #$0001                      ; $A4:B7A8
free_done:      rtl                             ; $A4:B7AB
.assert free_slot = $A4B794, error
.assert free_try = $A4B797, error
.assert free_add + 2 = $A4B7A1, error           ; where the 8-bit reading hands over
.assert * <= $A4B7AF, error

; $A4:B7AF: start the descriptor at $A4:Y in the slot at X unless a task
; descriptor meets a busy slot.
.segment "RA4B7AF"
.org $A4B7AF
.a16
.i16
start:          phb                             ; $A4:B7AF
                pea $A400
                plb
                plb
                lda a:$0000,y
                beq start_fill
                lda z:$00,x                     ; $A4:B7BA
                bne start_busy
start_fill:     jsl $A4B7E2                     ; $A4:B7BE
                lda a:$0000,y                   ; $A4:B7C2
                sta z:$00,x
                lda a:$0002,y
                sta z:$02,x
                plb
start_done:     lda #$0000                      ; $A4:B7CD
                rtl
start_busy:     plb                             ; $A4:B7D1
start_refused:  lda #$0001                      ; $A4:B7D2
start_rtl:      rtl                             ; $A4:B7D5
.assert start = $A4B7AF, error
.assert start_fill = $A4B7BE, error
.assert start_done + 2 = $A4B7CF, error         ; the 8-bit started path hands over
.assert start_refused + 2 = $A4B7D4, error      ; the 8-bit refused path hands over

; $A4:B7D6: the same start only into a free slot; a busy slot returns its
; handler word through the refused path's RTL.
if_free:        lda z:$00,x                     ; $A4:B7D6
                bne start_rtl
                phb                             ; $A4:B7DA
                pea $A400
                plb
                plb
                bra start_fill
.assert if_free = $A4B7D6, error

; $A4:B7E2: zero the slot's eight words.
clear:          stz z:$00,x                     ; $A4:B7E2
                stz z:$02,x
                stz z:$04,x
                stz z:$06,x
                stz z:$08,x
                stz z:$0A,x
                stz z:$0C,x
                stz z:$0E,x
                rtl
.assert clear = $A4B7E2, error

; $A4:B7F3: run the busy slots in order; a pausable task waits while the
; pause word is set.
runner:         phb                             ; $A4:B7F3
                pea $A400
                plb
                plb
                ldx #$1E70
run_slot:       stx z:$FC                       ; $A4:B7FC
                lda z:$00,x
                beq run_next
                bpl run_call                    ; $A4:B802
                ldy a:$0068                     ; $A4:B804
                bne run_next
                asl a                           ; $A4:B809: bit 15 off
                lsr a
run_call:       jsl $A4B81D                     ; $A4:B80B
run_next:       lda z:$FC                       ; $A4:B80F
                clc
run_add:        adc #$0010                      ; $A4:B812
                tax
                cpx #$1EA0
                bcc run_slot
                plb                             ; $A4:B81B
                rtl
.assert runner = $A4B7F3, error
.assert run_slot = $A4B7FC, error
.assert run_add + 2 = $A4B814, error            ; where the 8-bit reading hands over

; $A4:B81D: jump to the handler that the table names for A.
dispatch:       dec a                           ; $A4:B81D
                phx
                asl a
                tax
                lda f:$A4B82B,x
                plx
                sta z:$00
dispatch_jump:  jmp ($0000)                     ; $A4:B828
.assert dispatch = $A4B81D, error
.assert dispatch_jump = $A4B828, error
.assert * = $A4B82B, error                      ; the handler table

; $A4:B837: the transfer script: every delay period the next block.
.segment "RA4B837"
.org $A4B837
.a16
.i16
script:         lda z:$08,x                     ; $A4:B837
                beq script_step
                dec z:$08,x                     ; $A4:B83B
                rtl
script_step:    lda z:$02,x                     ; $A4:B83E
                sta z:$00
                tay
                lda a:$0000,y
                sta z:$08,x
script_next:    inc z:$06,x                     ; $A4:B848
                inc z:$06,x
                ldy z:$06,x
                lda ($00),y
                beq script_pass
                tay                             ; $A4:B852
                ldx z:$48
script_record:  lda a:$0000,y                   ; $A4:B855
                beq script_queued
                sta z:$02                       ; $A4:B85A
                lda a:$0002,y
                sta f:$7E0002,x
                lda a:$0004,y
                sta f:$7E0004,x
                lda a:$0006,y
                sta f:$7E0006,x
                lda a:$0007,y
script_and:     and #$FF00                      ; $A4:B874
                ora z:$02
script_sta:     sta f:$7E0000,x                 ; $A4:B879
                lda a:$0009,y
                sta f:$7E0008,x
                tya
                clc
                adc #$000B
                tay
                txa
                clc
                adc #$000A
                tax
                bra script_record
script_queued:  stx z:$48                       ; $A4:B892
                ldx z:$FC
                bra script
script_pass:    inc z:$04,x                     ; $A4:B898
                stz z:$06,x
script_ldy:     ldy #$0002                      ; $A4:B89C
                lda ($00),y
                bmi script_next
                cmp z:$04,x                     ; $A4:B8A3
                bcs script_next
                jmp $B7E2                       ; $A4:B8A7
.assert script = $A4B837, error
.assert script_and = $A4B874, error
.assert script_sta + 1 = $A4B87A, error         ; the 8-bit record copy hands over
.assert script_ldy + 2 = $A4B89E, error         ; the 8-bit pass end hands over

; $A4:B8AA: one record, then the task ends.
single:         lda z:$02,x                     ; $A4:B8AA
                phx
                jsl $A4B8D8
                plx                             ; $A4:B8B1
                jmp $B7E2
.assert single = $A4B8AA, error

; $A4:B8B5 and $A4:B8BF: a record list, one a frame while fewer than four
; sprite-tile transfers are queued.
paced:          lda a:$11E0                     ; $A4:B8B5
paced_cmp:      cmp #$0004
                bcs append_rtl
                bra paced_list                  ; $A4:B8BD
paced_b:        lda a:$11E0                     ; $A4:B8BF
paced_b_cmp:    cmp #$0004
                bcs append_rtl
paced_list:     lda z:$02,x                     ; $A4:B8C7
                sta z:$00
                ldy z:$06,x
                lda ($00),y
                bne list_append
                jmp $B7E2                       ; $A4:B8D1
list_append:    inc z:$06,x                     ; $A4:B8D4
                inc z:$06,x
.assert paced = $A4B8B5, error
.assert paced_cmp + 2 = $A4B8BA, error          ; where the 8-bit reading hands over
.assert paced_b = $A4B8BF, error
.assert paced_b_cmp + 2 = $A4B8C4, error
.assert paced_list = $A4B8C7, error
.assert list_append = $A4B8D4, error

; $A4:B8D8: append the record at $A4:A to the VRAM transfer queue.
append:         ldx z:$48                       ; $A4:B8D8
                tay
                lda a:$0000,y
                sta z:$02
                lda a:$0002,y
                sta f:$7E0002,x
                lda a:$0004,y
                sta f:$7E0004,x
                lda a:$0006,y
                sta f:$7E0006,x
                lda a:$0007,y
append_and:     and #$FF00                      ; $A4:B8F8
                ora z:$02
append_sta:     sta f:$7E0000,x                 ; $A4:B8FD
                lda a:$0009,y
                sta f:$7E0008,x
                txa
                clc
                adc #$000A
                tax
                stx z:$48
append_rtl:     rtl                             ; $A4:B910
.assert append = $A4B8D8, error
.assert append_and = $A4B8F8, error
.assert append_sta + 1 = $A4B8FE, error         ; where the 8-bit reading hands over
.assert append_rtl = $A4B910, error

; $A4:B911: a record list, one a frame; its end clears the panel wait flag.
flagged:        lda z:$02,x                     ; $A4:B911
                sta z:$00
                ldy z:$06,x
                lda ($00),y
                bne list_append
                stz a:$15A2                     ; $A4:B91B
                jmp $B7E2
.assert flagged = $A4B911, error
.assert * = $A4B921, error

; The same bytes with 8-bit registers, where they read otherwise.
; $A4:B794: LDX #$70; the rest of the 16-bit load and the call read as a
; shift of the byte at $D622 + X and a long-indirect load.
.segment "RA4B794_M1X1"
.org $A4B794
.a8
.i8
                ldx #$70
                asl a:$D622,x
                lda [$A4],y
                beq $A4B7AB
                txa
                clc
                adc #$10
free_m1_end:
.assert free_m1_end = $A4B7A1, error

; $A4:B7AF (and the if-free start's started path): byte-wide up to the
; high bytes of the two result loads.
.segment "RA4B7AF_M1X1"
.org $A4B7AF
.a8
.i8
                phb
                pea $A400
                plb
                plb
                lda a:$0000,y
                beq start_m1_fill
                lda z:$00,x
                bne $A4B7D1
start_m1_fill:  jsl $A4B7E2
                lda a:$0000,y
                sta z:$00,x
                lda a:$0002,y
                sta z:$02,x
                plb
                lda #$00
start_m1_end:
.assert start_m1_fill = $A4B7BE, error
.assert start_m1_end = $A4B7CF, error

.segment "RA4B7D1_M1X1"
.org $A4B7D1
.a8
.i8
                plb
                lda #$01
busy_m1_end:
.assert busy_m1_end = $A4B7D4, error

; $A4:B7F3: LDX #$70, whose high byte and the STX read as a shift of the
; byte at $FC86 + X; then the slot test at byte width.
.segment "RA4B7F3_M1X1"
.org $A4B7F3
.a8
.i8
                phb
                pea $A400
                plb
                plb
                ldx #$70
                asl a:$FC86,x
                lda z:$00,x                     ; $A4:B7FE
                beq run_m1_next
                bpl run_m1_call
                ldy a:$0068
                bne run_m1_next
                asl a
                lsr a
run_m1_call:    jsl $A4B81D
run_m1_next:    lda z:$FC
                clc
                adc #$10
run_m1_end:
.assert run_m1_call = $A4B80B, error
.assert run_m1_next = $A4B80F, error
.assert run_m1_end = $A4B814, error

; The record copies' AND #$FF00: its high byte and the ORA read as a
; subtraction of the byte at $9F:0205 + X.
.segment "RA4B874_M1X1"
.org $A4B874
.a8
.i8
                and #$00
                sbc f:$9F0205,x
script_m1_end:
.assert script_m1_end = $A4B87A, error

.segment "RA4B89C_M1X1"
.org $A4B89C
.a8
.i8
                ldy #$02
pass_m1_end:
.assert pass_m1_end = $A4B89E, error

.segment "RA4B8B8_M1X1"
.org $A4B8B8
.a8
.i8
                cmp #$04
paced_m1_end:
.assert paced_m1_end = $A4B8BA, error

.segment "RA4B8C2_M1X1"
.org $A4B8C2
.a8
.i8
                cmp #$04
paced_b_m1_end:
.assert paced_b_m1_end = $A4B8C4, error

.segment "RA4B8F8_M1X1"
.org $A4B8F8
.a8
.i8
                and #$00
                sbc f:$9F0205,x
append_m1_end:
.assert append_m1_end = $A4B8FE, error
