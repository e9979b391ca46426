; The timed value sequences: the step $8A:9816, which counts the current
; entry's frames down and loads the next entry, and the start $8A:986B,
; which loads a list into an object record. The step runs on into the start
; after a jump code. The record is at D+X, the list in the data bank.
.include "reading.inc"

.segment "R8A9816"
.org $8A9816
.a16
.i16
seq_step:       ldy z:$18,x                     ; $8A:9816: entry 0's address, 0 = stopped
                beq step_idle
                sep #$20
                dec z:$16,x                     ; frames left
                bne step_idle
                inc z:$1A,x                     ; the next entry
                rep #$20
                lda z:$1A,x
                and #$00FF
                sta z:$08
                asl a
                clc
                adc z:$08
                sta z:$08                       ; 3 x index: the entry's offset
                lda ($08),y
                cmp #$FFFE
                beq step_jump
                cmp #$FFFF
                bne step_load
                stz z:$08                       ; end of list: entry 0 again
                sep #$20
                stz z:$1A,x
                lda z:$1C,x
                bmi step_load                   ; endless
                dec z:$1C,x
                bne step_load
                rep #$20
                stz z:$18,x                     ; the last play is over
step_end_rtl:   rtl                             ; $8A:984F, carry set by the compare
step_load:      rep #$20                        ; $8A:9850
                lda ($08),y
                sta z:$00,x
                sep #$20
                iny
                iny
                lda ($08),y
                sta z:$16,x
                rep #$20
                sec
step_load_rtl:  rtl                             ; $8A:9861
step_idle:      rep #$20                        ; $8A:9862
                clc
step_idle_rtl:  rtl                             ; $8A:9865
step_jump:      iny                             ; $8A:9866
                iny
                lda ($08),y
                tay                             ; $8A:986A: the new list, run on into the start
.assert seq_step = $8A9816, error
.assert step_end_rtl = $8A984F, error
.assert step_load = $8A9850, error
.assert step_load_rtl = $8A9861, error
.assert step_idle = $8A9862, error
.assert step_idle_rtl = $8A9865, error
.assert step_jump = $8A9866, error
.assert * = $8A986B, error
.a16
.i16
seq_start:      sep #$20                        ; $8A:986B
                stz z:$1A,x
                lda a:$0000,y                   ; the repeat byte
                sta z:$1C,x
                lda a:$0003,y                   ; entry 0's frames
                sta z:$16,x
                rep #$20
                lda a:$0001,y                   ; entry 0's value
                sta z:$00,x
                iny
                sty z:$18,x
start_rtl:      rtl                             ; $8A:9883
.assert seq_start = $8A986B, error
.assert start_rtl = $8A9883, error
.assert * <= $8A988F, error                     ; the block drawing follows
