; Entries of the height-step block that run only with 8-bit registers: the
; pointer read of $80:DBCE, the height step $80:DC7B (the 16.16 vertical
; velocity added to the 16.16 height), the vertical-velocity byte entries
; $80:DC89 and $80:DC99, the down-counter $80:DD9F and the offset entry
; $80:DDB6. The main chunks read the bytes as the 16-bit code does; the
; bytes between them are not read.
.include "reading.inc"

.segment "R80DBCE"
.org $80DBCE
.a16
.i16
pointer_read:   tdc                             ; $80:DBCE
                tax
                ldy z:$88                       ; the other side's record
                lda a:$00CA,y
                sta z:$40
                lda a:$00C8,y
                sta z:$42
                stz z:$44
                ldy z:$44
                lda ($42),y
pointer_mask:   and #$00FF                      ; $80:DBE2
.assert pointer_read = $80DBCE, error
.assert pointer_mask + 2 = $80DBE4, error       ; where AND #$00FF ends at 8 bits
.assert * <= $80DC15, error

.segment "R80DC7B"
.org $80DC7B
.a16
.i16
height_step:    lda z:$0E                       ; $80:DC7B: height fraction
                clc
                adc z:$34
                sta z:$0E
                lda z:$10                       ; whole height
                adc z:$36
                sta z:$10
height_rtl:     rtl                             ; $80:DC88
lift_jump:      lda z:$34                       ; $80:DC89
                clc
lift_adc:       adc #$0000                      ; $80:DC8C
lift_end:                                       ; $80:DC8F: a jump to $80:DC15
.assert height_step = $80DC7B, error
.assert height_rtl = $80DC88, error
.assert lift_jump = $80DC89, error
.assert lift_adc = $80DC8C, error
.assert lift_end = $80DC8F, error
.assert * <= $80DC99, error

.segment "R80DC99"
.org $80DC99
.a16
.i16
lift_rti:       lda z:$34                       ; $80:DC99
                clc
                adc #$0000
lift_rti_op:    rti                             ; $80:DC9F
.assert lift_rti = $80DC99, error
.assert lift_rti_op = $80DC9F, error
.assert * <= $80DCA9, error

.segment "R80DD9F"
.org $80DD9F
.a16
.i16
count_down:     dec z:$72                       ; $80:DD9F
                bpl $80DD9D                     ; the shared exit
count_limit:    lda z:$64                       ; $80:DDA3
                cmp z:$62
                bcs $80DD9D
count_value:    lda z:$66                       ; $80:DDA9
count_mask:     and #$00FF                      ; $80:DDAB
.assert count_down = $80DD9F, error
.assert count_limit = $80DDA3, error
.assert count_value = $80DDA9, error
.assert count_mask + 2 = $80DDAD, error
.assert * <= $80DDB6, error

.segment "R80DDB6"
.org $80DDB6
.a16
.i16
offset_add:     lda z:$64                       ; $80:DDB6
                clc
offset_adc:     adc #$002B                      ; $80:DDB9
.assert offset_add = $80DDB6, error
.assert offset_adc + 2 = $80DDBB, error
.assert * <= $80DDBE, error

; With 8-bit registers.
.segment "R80DBE2_M1X1"
.org $80DBE2
.a8
.i8
                and #$FF
pointer8_end:                                   ; $80:DBE4: the interpreter goes on
.assert pointer8_end = $80DBE4, error

; ADC #$00, then the immediate's high byte runs as BRK; the jump to
; $80:DC15 that follows is not read (its form is not known).
.segment "R80DC8C_M1X1"
.org $80DC8C
.a8
.i8
                adc #$00
lift8_brk:      brk                             ; $80:DC8E
lift8_end:                                      ; $80:DC8F
.assert lift8_brk = $80DC8E, error
.assert lift8_end = $80DC8F, error

.segment "R80DC9C_M1X1"
.org $80DC9C
.a8
.i8
                adc #$00
rti8_brk:       brk                             ; $80:DC9E
                rti
.assert rti8_brk = $80DC9E, error

.segment "R80DDAB_M1X1"
.org $80DDAB
.a8
.i8
                and #$FF
count8_end:                                     ; $80:DDAD
.assert count8_end = $80DDAD, error

.segment "R80DDB9_M1X1"
.org $80DDB9
.a8
.i8
                adc #$2B
offset8_end:                                    ; $80:DDBB
.assert offset8_end = $80DDBB, error
