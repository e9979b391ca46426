; The series screens: the two submode dispatchers ($0B:9CA0, $0B:9CB4),
; their steps (set-up $0B:9CCA, row step $0B:9D0E, pause $0B:9D1C, redraw
; $0B:9D25, row step with step back $0B:9D54), the per-frame routine
; $0B:9D8B and the number-printing entries $0B:9DA9/$0B:9DAF/$0B:9DB2.
; Only the routines' own stretches are read: the jump tables after each
; dispatcher, the bytes between the redraw's branch and the RTL at
; $0B:9D42, and what the steps hand over to ($0B:9D18, $0B:9D64, $0B:9D98)
; come from the cartridge.
.include "reading.inc"

; The dispatchers: the submode byte picks the low byte of a table word,
; stored over the low byte of the pointer $0000 (its high byte is what the
; caller left there); the jump goes through that word within this bank.
.segment "R8B9CA0"
.org $8B9CA0
.a8
.i8
first_screen:   lda a:$0072                     ; $0B:9CA0
                phx
                asl a
                tax
                lda f:$8B9CB0,x
                plx
                sta z:$00
first_jump:     jmp ($0000)                     ; $0B:9CAD
.assert first_screen = $8B9CA0, error
.assert first_jump = $8B9CAD, error
.assert * = $8B9CB0, error                      ; its table: two words

.segment "R8B9CB4"
.org $8B9CB4
.a8
.i8
second_screen:  lda a:$0072                     ; $0B:9CB4
                phx
                asl a
                tax
                lda f:$8B9CC4,x
                plx
                sta z:$00
second_jump:    jmp ($0000)                     ; $0B:9CC1
.assert second_screen = $8B9CB4, error
.assert second_jump = $8B9CC1, error
.assert * = $8B9CC4, error                      ; its table: three words

; The set-up step: the ranking sort comes back with 16-bit registers.
.segment "R8B9CCA"
.org $8B9CCA
.a8
.i8
setup_step:     jsr $9F19       ; $0B:9CCA
.a16
.i16
setup_placing:  jsr $9F83      ; $0B:9CCD
                stz a:$19A8
                jsl $A4D36C                     ; $0B:9CD3
                jsr $A040                       ; $0B:9CD7
                jsr .loword(print_progress)     ; $0B:9CDA
                ldy #$D962                      ; $0B:9CDD
                lda a:$1648
                bit #$0040
                beq setup_title
                ldy #$D966                      ; $0B:9CE8
setup_title:    ldx #$004A                      ; $0B:9CEB
                lda #$0202
                jsl $858DA4
                lda a:$1652                     ; $0B:9CF5
                cmp #$0023
setup_skip:     beq setup_page                  ; $0B:9CFB
                lda #$B6B5                      ; $0B:9CFD
                jsl $859FD6
setup_page:     jsr $9EC8         ; $0B:9D04
                jsr $9DB7         ; $0B:9D07
                inc a:$0072                     ; $0B:9D0A
setup_rtl:      rtl                             ; $0B:9D0D
.assert setup_step = $8B9CCA, error
.assert setup_placing = $8B9CCD, error
.assert setup_skip + 1 = $8B9CFC, error         ; the redraw's branch lands on its offset
.assert setup_page = $8B9D04, error
.assert setup_rtl = $8B9D0D, error

; Row step: one page row per call; after the sixth the cartridge goes on.
.a8
.i8
row_step:       jsr .loword(frame_routine)      ; $0B:9D0E
                jsr $9E34           ; $0B:9D11
                bcc setup_rtl                   ; $0B:9D14
                lda #$08                        ; $0B:9D16
row_step_done:                                  ; $0B:9D18: the interpreter goes on
.assert row_step = $8B9D0E, error
.assert row_step_done = $8B9D18, error

; Pause step: steps on when the counter turns negative.
.segment "R8B9D1C"
.org $8B9D1C
.a8
.i8
pause_step:     dec a:$19A2                     ; $0B:9D1C
                bpl pause_rtl
                inc a:$0072                     ; $0B:9D21
pause_rtl:      rtl                             ; $0B:9D24
.assert pause_step = $8B9D1C, error
.assert pause_rtl = $8B9D24, error

; Redraw step: its branch lands inside the set-up step's skip branch.
redraw_step:    lda a:$00F8                     ; $0B:9D25
                bit #$80
                bra setup_skip + 1              ; $0B:9D2A
.assert redraw_step = $8B9D25, error
.assert * = $8B9D2C, error

; From the redraw's branch on, with an 8-bit accumulator the set-up step's
; bytes read otherwise: the skip branch's offset $07 and the script load
; become ORA [$A9] and LDA $B6,X.
.segment "R8B9CFC_M1X1"
.org $8B9CFC
.a8
.i8
redraw_join:    ora [$A9]                       ; $0B:9CFC
                lda z:$B6,x
                jsl $859FD6                     ; $0B:9D00
                jsr $9EC8         ; $0B:9D04
                jsr $9DB7         ; $0B:9D07
                inc a:$0072                     ; $0B:9D0A
                rtl                             ; $0B:9D0D
.assert redraw_join = $8B9CFC, error
.assert * = $8B9D0E, error

; The row step with step back returns through an RTL whose neighbours no
; routine here reads.
.segment "R8B9D42"
.org $8B9D42
.a8
.i8
back_rtl:       rtl                             ; $0B:9D42
.assert back_rtl = $8B9D42, error

.segment "R8B9D54"
.org $8B9D54
.a8
.i8
back_row_step:  jsr .loword(frame_routine)      ; $0B:9D54
                jsr $9E34           ; $0B:9D57
                bcc back_rtl                    ; $0B:9D5A
                jsr $9EC8         ; $0B:9D5C
                dec a:$0072                     ; $0B:9D5F
                lda #$08                        ; $0B:9D62
back_row_done:                                  ; $0B:9D64: the interpreter goes on
.assert back_row_step = $8B9D54, error
.assert back_row_done = $8B9D64, error

; The per-frame routine: the page's byte from the table at $F0C7.
.segment "R8B9D8B"
.org $8B9D8B
.a8
.i8
frame_routine:  lda a:$19A8                     ; $0B:9D8B
                asl a
                tay
                lda a:$F0C7,y
                sta a:$0E00
                lda #$80                        ; $0B:9D96
frame_done:                                     ; $0B:9D98: the interpreter goes on
.assert frame_routine = $8B9D8B, error
.assert frame_done = $8B9D98, error

; The number-printing entries: the progress at its place, a number in X at
; the place in Y, or with A set as well.
.segment "R8B9DA9"
.org $8B9DA9
.a16
.i16
print_progress: ldy #$0408                      ; $0B:9DA9
                ldx a:$1652
print_number:   lda #$D983                      ; $0B:9DAF
print_call:     jsl $859495                     ; $0B:9DB2
print_rts:      rts                             ; $0B:9DB6
.assert print_progress = $8B9DA9, error
.assert print_number = $8B9DAF, error
.assert print_call = $8B9DB2, error
.assert print_rts = $8B9DB6, error
.assert * = $8B9DB7, error

; With 8-bit registers the same bytes read as LDY #$08, TSB $AE, EOR ($16),
; LDA #$83, CMP $9522,Y, STY $85,X.
.segment "R8B9DA9_M1X1"
.org $8B9DA9
.a8
.i8
                ldy #$08
                tsb z:$AE
                eor ($16)
                lda #$83                        ; $0B:9DAF
                cmp a:$9522,y
                sty z:$85,x
                rts                             ; $0B:9DB6

.segment "R8B9DAF_M1X0"
.org $8B9DAF
.a8
.i16
                lda #$83                        ; $0B:9DAF
                cmp a:$9522,y
                sty z:$85,x
                rts                             ; $0B:9DB6
