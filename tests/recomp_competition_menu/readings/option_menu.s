; The competition screens' option menu of bank $0B, read with 8-bit A and
; index registers (the only widths the native code is entered with; the game
; runs these bytes with 16-bit ones in the interpreter). Where a 16-bit
; immediate stands, the 8-bit reading stops at its high byte and the
; interpreter goes on there; the cartridge's bytes after those stops stay out
; of the reading. The menu's variables are direct-page words of the running
; screen task: $42 table selector, $44 cursor, $46 the cursor before the last
; move, $48 wrap amount, $4A forward bound, $6B the input code.
.include "reading.inc"

; The input dispatch and its handlers, up to the set-up.
.segment "R8BC29C"
.org $8BC29C
.a8
.i8
input_dispatch: sta z:$6B                       ; $0B:C29C
                jsl $858151                     ; key sound: X selects the handler
input_jump:     jmp ($C2A5,x)                   ; $0B:C2A2
.assert input_dispatch = $8BC29C, error
.assert input_jump = $8BC2A2, error
.assert * = $8BC2A5, error                      ; its 13-word table
.segment "R8BC2BF"
.org $8BC2BF
.a8
.i8
no_action:      rtl                             ; $0B:C2BF
menu_yield:     jsl $8586A8                     ; $0B:C2C0: resumes at $0B:C2C5
                rtl
menu_resume:                                    ; $0B:C2C5: the cartridge's code
.assert no_action = $8BC2BF, error
.assert menu_yield = $8BC2C0, error
.assert menu_resume = $8BC2C5, error
.segment "R8BC2D0"
.org $8BC2D0
.a8
.i8
confirm:        jsl $8BC3AD                     ; $0B:C2D0
                jmp .loword(confirm_tail)
no_action_2:    rtl                             ; $0B:C2D7
cursor_back:    lda z:$44                       ; $0B:C2D8
                sta z:$46
                dec a
                dec a
                bpl back_store
                clc
                lda z:$44
                adc z:$48
back_store:     sta z:$44
                jsl $8BC35F
                rtl
cursor_fwd:     lda z:$44                       ; $0B:C2EC
                sta z:$46
                inc a
                inc a
                cmp z:$4A
                bmi fwd_store
                sec
                lda z:$44
                sbc z:$48
fwd_store:      sta z:$44
                jsl $8BC35F
                rtl
change_a:       lda z:$44                       ; $0B:C302
                sta z:$46
                jsl $8BC351
                jsl $8BC35F
                rtl
change_b:       lda z:$44                       ; $0B:C30F
                sta z:$46
                jsl $8BC351
                jsl $8BC35F
                rtl
.assert confirm = $8BC2D0, error
.assert no_action_2 = $8BC2D7, error
.assert cursor_back = $8BC2D8, error
.assert back_store = $8BC2E5, error
.assert cursor_fwd = $8BC2EC, error
.assert fwd_store = $8BC2FB, error
.assert change_a = $8BC302, error
.assert change_b = $8BC30F, error

; The set-up: its first fifteen bytes (STZ $42; LDA $1648; AND #$0400; BEQ
; over LDA #$0001; STA $42 with 16-bit registers) read with 8-bit ones.
menu_setup:     stz z:$42                       ; $0B:C31C
                lda a:$1648
                and #$00
                tsb z:$F0
                ora z:$A9
                ora ($00,x)
                sta z:$42
setup_cursor:   lda a:$167C                     ; $0B:C32B
                bne setup_lookup
                stz z:$44
                rtl
setup_lookup:   dec a
                asl a
                tax
                lda z:$42
                bne setup_second
                lda f:$A4F899,x
                sta z:$44
                rtl
setup_second:   lda f:$A4F8A5,x
                sta z:$44
                rtl
.assert menu_setup = $8BC31C, error
.assert setup_cursor = $8BC32B, error
.assert * <= $8BC351, error

; The cursor's low bit (AND #$0001 at 16 bits).
.segment "R8BC351"
.org $8BC351
.a8
.i8
cursor_bit:     lda z:$44                       ; $0B:C351
                and #$01
cursor_bit_end:                                 ; $0B:C355
.assert cursor_bit = $8BC351, error
.assert cursor_bit_end = $8BC355, error

; The redraw: Y := 5 (LDY #$0005 at 16 bits) on either path.
.segment "R8BC35F"
.org $8BC35F
.a8
.i8
redraw:         lda z:$42                       ; $0B:C35F
                bne redraw_second
                ldy #$05
redraw_first_end:                               ; $0B:C365
.assert redraw = $8BC35F, error
.assert redraw_first_end = $8BC365, error
.segment "R8BC388"
.org $8BC388
.a8
.i8
redraw_second:  ldy #$05                        ; $0B:C388
redraw_second_end:                              ; $0B:C38A
.assert redraw_second = $8BC388, error
.assert redraw_second_end = $8BC38A, error

; The chosen value stored, and the display value of the cursor.
.segment "R8BC3AD"
.org $8BC3AD
.a8
.i8
store_value:    lda z:$44                       ; $0B:C3AD
                asl a
                tax
                lda z:$42
                bne store_second
                lda f:$A4F87D,x
                sta a:$167C
                rtl
store_second:   lda f:$A4F889,x
                sta a:$167C
                rtl
display_value:  lda z:$42                       ; $0B:C3C5
                bne display_second
                lda z:$44
                asl a
                tax
                lda f:$A4F861,x
                bra display_end
display_second: lda z:$44
                asl a
                tax
                lda f:$A4F86D,x
display_end:    ldx #$08                        ; $0B:C3DB
display_end_hi:                                 ; $0B:C3DD
.assert store_value = $8BC3AD, error
.assert store_second = $8BC3BD, error
.assert display_value = $8BC3C5, error
.assert display_second = $8BC3D3, error
.assert display_end = $8BC3DB, error
.assert display_end_hi = $8BC3DD, error

; The confirmation's tail: Y := $EB (LDY #$00EB at 16 bits).
.segment "R8BC3E6"
.org $8BC3E6
.a8
.i8
confirm_tail:   ldy #$EB                        ; $0B:C3E6
confirm_end:                                    ; $0B:C3E8
.assert confirm_tail = $8BC3E6, error
.assert confirm_end = $8BC3E8, error
