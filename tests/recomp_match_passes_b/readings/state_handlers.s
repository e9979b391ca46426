; The object state handlers at $83:D774, which exist natively only for
; 8-bit registers: the dispatcher (A := $A0, the byte +$5B shifted, the
; state +$32 doubled into X, JMP ($D77F,X)), the seven handlers and the
; subroutine $83:D854. Each reading is the 8-bit code as far as the native
; variant runs; the 16-bit bytes past the hand-overs are the cartridge's.
.include "reading.inc"

.segment "R83D774"
.org $83D774
.a8
.i8
obj_states:     lda #$A0                        ; $83:D774
                asl z:$5B
                lda z:$32                       ; the state
                asl a
                tax
obj_jmp:        jmp ($D77F,x)                   ; $83:D77C
.assert obj_states = $83D774, error
.assert obj_jmp = $83D77C, error
.assert * = $83D77F, error                      ; the eight-word table

.segment "R83D78F"
.org $83D78F
.a8
.i8
obj_state0:     ldy a:$00C6                     ; $83:D78F
                lda a:$002A,y
                ldx #$30
obj_state0_end:                                 ; $83:D797
.assert obj_state0 = $83D78F, error
.assert obj_state0_end = $83D797, error

.segment "R83D82C"
.org $83D82C
.a8
.i8
obj_state1:     dec z:$08                       ; $83:D82C
                dec z:$0C
obj_s1_jsr:     jsr $D854                       ; $83:D830
                ldx a:$00C6
                lda a:$000C,x
                sec
                sbc #$10
obj_state1_end:                                 ; $83:D83C
.assert obj_state1 = $83D82C, error
.assert obj_s1_jsr = $83D830, error
.assert obj_state1_end = $83D83C, error

.segment "R83D854"
.org $83D854
.a8
.i8
obj_x_step:     lda z:$08                       ; $83:D854
                clc
                adc #$0F
obj_x_step_end:                                 ; $83:D859
.assert obj_x_step = $83D854, error
.assert obj_x_step_end = $83D859, error

.segment "R83D881"
.org $83D881
.a8
.i8
obj_state2:     jsl $84E8A0                     ; $83:D881: the frame timer
                ldy z:$1A
                lda a:$B051,y
                sta a:$07A0
                lda a:$B047,y
                sta a:$08A0
                cpy #$06
obj_state2_end:                                 ; $83:D895
.assert obj_state2 = $83D881, error
.assert obj_state2_end = $83D895, error

.segment "R83D8A8"
.org $83D8A8
.a8
.i8
obj_state3:     rtl                             ; $83:D8A8: states 3 and 7
obj_state4:     jsl $84E8A0                     ; $83:D8A9
obj_s4_ret:     beq obj_s4_zero                 ; $83:D8AD
                ldy z:$1A
                lda a:$B051,y
                sta a:$07A0
                lda a:$B047,y
                sta a:$08A0
                lda z:$36
                bne obj_s6_tail
                cpy #$08
obj_state4_end:                                 ; $83:D8C3
.assert obj_state3 = $83D8A8, error
.assert obj_state4 = $83D8A9, error
.assert obj_s4_ret = $83D8AD, error
.assert obj_state4_end = $83D8C3, error

; The zero-flag path of $83:D8A9 runs on into state 5.
.segment "R83D8D7"
.org $83D8D7
.a8
.i8
obj_s4_zero:    inc z:$32                       ; $83:D8D7
                lda #$5D
                sbc a:$63A0
                sbc a:$9022
                inx
                sty z:$4C
                eor z:$D8
obj_state5:     dec z:$08                       ; $83:D8E6
                dec z:$0C
obj_s5_jsr:     jsr $D854                       ; $83:D8EA
                ldy a:$00C6
                lda z:$08
                clc
                adc #$08
obj_state5_end:                                 ; $83:D8F5
.assert obj_s4_zero = $83D8D7, error
.assert obj_state5 = $83D8E6, error
.assert obj_s5_jsr = $83D8EA, error
.assert obj_state5_end = $83D8F5, error

.segment "R83D910"
.org $83D910
.a8
.i8
obj_state6:     jsl $83D881                     ; $83:D910
obj_s6_tail:    ldy z:$1A                       ; $83:D914
                ldx a:$00C6
                lda a:$B05D,y
                sta a:$0010,x
obj_s6_rtl:     rtl                             ; $83:D91F
.assert obj_state6 = $83D910, error
.assert obj_s6_tail = $83D914, error
.assert obj_s6_rtl = $83D91F, error
.assert * = $83D920, error
