; The handler entries of bank $83 from $83:EB59 to $83:EFE9, as the game
; enters them with 8-bit registers: short prefixes of 16-bit code, read
; with one-byte immediates, up to where the interpreter carries on. The
; 16-bit bytes past each prefix are the cartridge's and stay out.
.include "reading.inc"

; $83:EB59: the page's team byte, then a byte of the page it names.
.segment "R83EB59"
.org $83EB59
.a8
.i8
team_byte:      ldy z:$9A                       ; $83:EB59
                lda a:$00C8,y
                tay
                lda a:$0000,y
team_byte_end:                                  ; $83:EB62: the interpreter goes on
.assert team_byte = $83EB59, error
.assert team_byte_end = $83EB62, error

; $83:EB85: with $00A8 zero LDA #$10 at $83:EBBC; else the page's byte of
; $00A4 and BIT #$02.
.segment "R83EB85"
.org $83EB85
.a8
.i8
flag_pick:      lda a:$00A8                     ; $83:EB85
                beq flag_none
                ldy z:$9A
                lda a:$00A4,y
                bit #$02
flag_pick_end:                                  ; $83:EB91
.assert flag_pick = $83EB85, error
.assert flag_pick_end = $83EB91, error

.segment "R83EBBC"
.org $83EBBC
.a8
.i8
flag_none:      lda #$10                        ; $83:EBBC
flag_none_end:                                  ; $83:EBBE
.assert flag_none = $83EBBC, error
.assert flag_none_end = $83EBBE, error

; $83:EBC2: LDA #$0400, TRB $6E and the long load of $7E:D43A read as
; LDA #$00, TSB $14, ROR $3AAF and PEI ($7E).
.segment "R83EBC2"
.org $83EBC2
.a8
.i8
bit_clear:      lda #$00                        ; $83:EBC2
                tsb z:$14
                ror a:$3AAF
                pei ($7E)
                tay
                lda a:$D06C,y
bit_clear_end:                                  ; $83:EBCF
.assert bit_clear = $83EBC2, error
.assert bit_clear_end = $83EBCF, error

; $83:EBE0: D against $00C8. Not equal: LDA #$0100 and TRB $049E read as
; LDA #$00, ORA ($1C,X) and two STZ; equal (BEQ $83:EBEC): LDA $049E and
; BIT #$00 (a chunk of its own below), then the BNE's bytes as ORA ($D0,X)
; and on to an RTI.
.segment "R83EBE0"
.org $83EBE0
.a8
.i8
page_test:      tdc                             ; $83:EBE0
                cmp a:$00C8
                beq page_same
                lda #$00                        ; $83:EBE6
                ora ($1C,x)
                stz a:$AD04,x
                stz a:$8904,x
page_other_end: brk                             ; $83:EBF0: the interpreter goes on
                ora ($D0,x)                     ; $83:EBF1
                ora a:$5B22,x
                inc a:$9098,x
                ora [$A5],y
page_rti:       rti                             ; $83:EBFB
.assert page_test = $83EBE0, error
.assert page_other_end = $83EBF0, error
.assert page_rti = $83EBFB, error

.segment "R83EBEC_M1X1"
.org $83EBEC
.a8
.i8
page_same:      lda a:$049E                     ; $83:EBEC
                bit #$00
.assert page_same = $83EBEC, error
.assert * = $83EBF1, error

; $83:EC1B and $83:EC26: a byte against the page's $009A byte, through the
; tail $83:EC2B; the returns are the RTL at $83:EC54.
.segment "R83EC1B"
.org $83EC1B
.a8
.i8
side_check:     lda a:$0077                     ; $83:EC1B
                bmi side_done
                ldy z:$4C
                beq side_done
                bra side_tail                   ; $83:EC24
side_caller:    ldy a:$00D8                     ; $83:EC26
                beq side_done
side_tail:      ldy z:$9A                       ; $83:EC2B
                cmp a:$009A,y
                beq side_done
                lda a:$046C
                cmp #$18
side_tail_end:                                  ; $83:EC37
.assert side_check = $83EC1B, error
.assert side_caller = $83EC26, error
.assert side_tail = $83EC2B, error
.assert side_tail_end = $83EC37, error

.segment "R83EC54"
.org $83EC54
.a8
.i8
side_done:      rtl                             ; $83:EC54
.assert side_done = $83EC54, error

; $83:ECA0: both teams through $83:ECBA with DB = $7E. With 8-bit
; registers LDA #$3F90 and LDX #$3E00 read as LDA #$90 and a long AND,
; likewise for the second team.
.segment "R83ECA0"
.org $83ECA0
.a8
.i8
two_teams:      phb                             ; $83:ECA0
                pea $7E00
                plb
                plb
                lda #$90
                and f:$3E00A2,x
call_one:       jsr .loword(team_add)           ; $83:ECAC
                lda #$A4                        ; $83:ECAF
                and f:$3EC8A2,x
call_two:       jsr .loword(team_add)           ; $83:ECB5
                plb                             ; $83:ECB8
two_teams_rtl:  rtl                             ; $83:ECB9
team_add:       sta z:$04                       ; $83:ECBA
                clc
                adc #$0B
team_add_end:                                   ; $83:ECBF
.assert two_teams = $83ECA0, error
.assert call_one + 2 = $83ECAE, error
.assert call_two + 2 = $83ECB7, error
.assert two_teams_rtl = $83ECB9, error
.assert team_add = $83ECBA, error
.assert team_add_end = $83ECBF, error

; $83:ED72: the page's byte of $00D4 into X, LDY #$0A.
.segment "R83ED72"
.org $83ED72
.a8
.i8
page_x:         ldy z:$9A                       ; $83:ED72
                ldx a:$00D4,y
                ldy #$0A
page_x_end:                                     ; $83:ED79
.assert page_x = $83ED72, error
.assert page_x_end = $83ED79, error

; The loop step $83:EDD7 that $83:EDEF and $83:EE1F enter: $83:EE2E, then
; the direction lookup and EOR #$04; its ends, the RTL at $83:EDEA and
; LDX #$00 at $83:EDEB.
.segment "R83EDD7"
.org $83EDD7
.a8
.i8
loop_step:      jsl $83EE2E                     ; $83:EDD7
                bcs loop_none                   ; $83:EDDB
                lda a:$007E,x
                jsl $80DE35                     ; $83:EDE0
                eor #$04                        ; $83:EDE4
loop_step_end:                                  ; $83:EDE6
.assert loop_step = $83EDD7, error
.assert loop_step_end = $83EDE6, error

.segment "R83EDEA"
.org $83EDEA
.a8
.i8
loop_done:      rtl                             ; $83:EDEA
loop_none:      ldx #$00                        ; $83:EDEB
loop_none_end:                                  ; $83:EDED
.assert loop_done = $83EDEA, error
.assert loop_none = $83EDEB, error
.assert loop_none_end = $83EDED, error

; $83:EDEF: the page's byte of $00C0, unless D's low byte equals it or it
; is zero, into X for the loop step.
.segment "R83EDEF"
.org $83EDEF
.a8
.i8
own_entry:      tdc                             ; $83:EDEF
                ldy z:$9A
                cmp a:$00C0,y
                beq loop_done
                lda a:$00C0,y
                beq loop_done
                tax
                bra loop_step
.assert own_entry = $83EDEF, error
.assert * <= $83EE1F, error

; $83:EE1F: the page's byte of $00F4, the mate test $80:E408, then the
; loop step; $83:EE2E: the test the loop step makes first.
.segment "R83EE1F"
.org $83EE1F
.a8
.i8
mate_entry:     ldy z:$9A                       ; $83:EE1F
                lda a:$00F4,y
                beq loop_done
                jsl $80E408                     ; $83:EE26
                bmi loop_none                   ; $83:EE2A
                bra loop_step
loop_test:      lda a:$1E4A                     ; $83:EE2E
                bne loop_test_clear
                lda a:$007C,x
                cmp #$60
loop_test_end:                                  ; $83:EE38
.assert mate_entry = $83EE1F, error
.assert loop_test = $83EE2E, error
.assert loop_test_end = $83EE38, error

.segment "R83EE51"
.org $83EE51
.a8
.i8
loop_test_clear: clc                            ; $83:EE51
loop_test_rtl:  rtl                             ; $83:EE52
.assert loop_test_rtl = $83EE52, error
.assert * <= $83EE55, error

; $83:EE55: LDA #$03.
.segment "R83EE55"
.org $83EE55
.a8
.i8
three:          lda #$03                        ; $83:EE55
three_end:                                      ; $83:EE57
.assert three = $83EE55, error
.assert three_end = $83EE57, error

; $83:EEC6: the restart quadrant doubled into Y, CMP #$04.
.segment "R83EEC6"
.org $83EEC6
.a8
.i8
quadrant:       lda a:$00BE                     ; $83:EEC6
                asl a
                tay
                cmp #$04
quadrant_end:                                   ; $83:EECD
.assert quadrant = $83EEC6, error
.assert quadrant_end = $83EECD, error

; $83:EF16: the page's counter +$72 up by one, CMP #$80.
.segment "R83EF16"
.org $83EF16
.a8
.i8
count_up:       inc z:$72                       ; $83:EF16
                lda z:$72
                cmp #$80
count_up_end:                                   ; $83:EF1C
.assert count_up = $83EF16, error
.assert count_up_end = $83EF1C, error

; $83:EF42 and $83:EF69: LDA #$FFF8 / #$FFE0, BCC and LDA #$0008 / #$0020
; read as LDA #$F8 / #$E0 and a long SBC; $83:EF69's high byte $20 and the
; next two bytes as JSR $AA00.
.segment "R83EF42"
.org $83EF42
.a8
.i8
side_offset:    jsl $85F9CE                     ; $83:EF42
                lda z:$6E                       ; $83:EF46
                lsr a
                lda #$F8
                sbc f:$A90390,x
                php
side_offset_end:                                ; $83:EF50
.assert side_offset = $83EF42, error
.assert side_offset_end = $83EF50, error

.segment "R83EF69"
.org $83EF69
.a8
.i8
wide_offset:    tdc                             ; $83:EF69
                sta a:$11E8
                lda z:$6E
                lsr a
                lda #$E0
                sbc f:$A90390,x
wide_call:      jsr $AA00                       ; $83:EF76
                clc                             ; $83:EF79
                adc #$80
wide_offset_end:                                ; $83:EF7C
.assert wide_offset = $83EF69, error
.assert wide_call + 2 = $83EF78, error
.assert wide_offset_end = $83EF7C, error

; $83:EF87: the same steps as $83:EB59.
.segment "R83EF87"
.org $83EF87
.a8
.i8
team_byte_2:    ldy z:$9A                       ; $83:EF87
                lda a:$00C8,y
                tay
                lda a:$0000,y
team_byte_2_end:                                ; $83:EF90
.assert team_byte_2 = $83EF87, error
.assert team_byte_2_end = $83EF90, error

; $83:EFE9: LDA #$C0.
.segment "R83EFE9"
.org $83EFE9
.a8
.i8
top_bits:       lda #$C0                        ; $83:EFE9
top_bits_end:                                   ; $83:EFEB
.assert top_bits = $83EFE9, error
.assert top_bits_end = $83EFEB, error
