; Task routines of the competition screens in bank $0B ($0B:C943-$0B:CFA4),
; read with 8-bit A and index registers: the game runs these bytes with
; 16-bit ones in the interpreter. Each reading stops where the interpreter
; goes on, mostly at the high byte of a 16-bit immediate; the cartridge's
; bytes after it stay out. Where no immediate comes before the routine's
; return, the 8-bit reading is the whole routine.
.include "reading.inc"

; The two-table look-up by the selector, then LDX #$0008.
.segment "R8BC943"
.org $8BC943
.a8
.i8
pair_pick:      lda z:$42                       ; $0B:C943
                bne pair_second
                lda z:$44
                asl a
                tax
                lda a:$F418,x
                bra pair_done
pair_second:    lda z:$44                       ; $0B:C950
                asl a
                tax
                lda a:$F41E,x
pair_done:      ldx #$08                        ; $0B:C957
pair_pick_end:                                  ; $0B:C959
.assert pair_pick = $8BC943, error
.assert pair_second = $8BC950, error
.assert pair_done = $8BC957, error
.assert pair_pick_end = $8BC959, error

; LDY #$0013 on either path of the selector.
.segment "R8BC962"
.org $8BC962
.a8
.i8
sel_row:        lda z:$42                       ; $0B:C962
                bne sel_row_second
                ldy #$13
sel_row_first_end:                              ; $0B:C968
.assert sel_row = $8BC962, error
.assert sel_row_first_end = $8BC968, error
.segment "R8BC989"
.org $8BC989
.a8
.i8
sel_row_second: ldy #$13                        ; $0B:C989
sel_row_second_end:                             ; $0B:C98B
.assert sel_row_second = $8BC989, error
.assert sel_row_second_end = $8BC98B, error

; The selection clamp: below the selector's limit it stays, else the limit
; less one; kept in $14A0, returned plus one.
.segment "R8BC9C0"
.org $8BC9C0
.a8
.i8
clamp:          lda z:$42                       ; $0B:C9C0
                asl a
                tax
                lda z:$44
                cmp a:$F412,x
                bcc clamp_store
                lda a:$F412,x
                dec a
clamp_store:    sta a:$14A0                     ; $0B:C9CF
                inc a
clamp_rtl:      rtl                             ; $0B:C9D3
.assert clamp = $8BC9C0, error
.assert clamp_store = $8BC9CF, error
.assert clamp_rtl = $8BC9D3, error

; LDA $1648; BIT #$0020.
.segment "R8BCB53"
.org $8BCB53
.a8
.i8
kind_bit5:      lda a:$1648                     ; $0B:CB53
                bit #$20
kind_bit5_end:                                  ; $0B:CB58
.assert kind_bit5 = $8BCB53, error
.assert kind_bit5_end = $8BCB58, error

; LDA $1648; BIT #$0400; BNE with 16-bit registers, then the cartridge's
; next test; at 8 bits BIT #$00, TSB $D0, PHP and BIT #$02.
.segment "R8BCB6E"
.org $8BCB6E
.a8
.i8
kind_bit10:     lda a:$1648                     ; $0B:CB6E
                bit #$00
                tsb z:$D0
                php
                bit #$02
kind_bit10_end:                                 ; $0B:CB78
.assert kind_bit10 = $8BCB6E, error
.assert kind_bit10_end = $8BCB78, error

; The count of leading non-zero words $0090-$0096 into $60, the old count
; kept in $6A; then the count's compare with 4.
.segment "R8BCB84"
.org $8BCB84
.a8
.i8
count:          lda z:$60                       ; $0B:CB84
                sta z:$6A
                stz z:$60
                lda a:$0090
                beq count_done
                inc z:$60
                lda a:$0092
                beq count_done
                inc z:$60
                lda a:$0094
                beq count_done
                inc z:$60
                lda a:$0096
                beq count_done
                inc z:$60
count_done:     rtl                             ; $0B:CBA6
count_cmp:      lda z:$60                       ; $0B:CBA7
                cmp #$04
count_cmp_end:                                  ; $0B:CBAB
.assert count = $8BCB84, error
.assert count_done = $8BCBA6, error
.assert count_cmp = $8BCBA7, error
.assert count_cmp_end = $8BCBAB, error

; The flag-driven steps, then the first record of $F442.
.segment "R8BCBCB"
.org $8BCBCB
.a8
.i8
flag_steps:     lda z:$64                       ; $0B:CBCB
                beq flag_second
                jsl $8BCC1D
                jsl $8BCC3B
flag_second:    lda z:$68                       ; $0B:CBD7
                beq flag_third
                jsl $8BCC56
flag_third:     lda a:$00C0                     ; $0B:CBDF
                beq flag_done
                jsl $8BCC3B
flag_done:      rtl                             ; $0B:CBE8
rec_f442:       lda z:$62                       ; $0B:CBE9
                asl a
                asl a
                tax
                lda a:$F442,x
                ldy a:$F444,x
                ldx #$10
rec_f442_end:                                   ; $0B:CBF6
.assert flag_steps = $8BCBCB, error
.assert flag_second = $8BCBD7, error
.assert flag_third = $8BCBDF, error
.assert flag_done = $8BCBE8, error
.assert rec_f442 = $8BCBE9, error
.assert rec_f442_end = $8BCBF6, error

.segment "R8BCC03"
.org $8BCC03
.a8
.i8
rec_f472:       lda z:$62                       ; $0B:CC03
                asl a
                asl a
                tax
                lda a:$F472,x
                ldy a:$F474,x
                ldx #$1C
rec_f472_end:                                   ; $0B:CC10
.assert rec_f472 = $8BCC03, error
.assert rec_f472_end = $8BCC10, error

.segment "R8BCC1D"
.org $8BCC1D
.a8
.i8
rec_f48a:       stz z:$66                       ; $0B:CC1D
                lda z:$66
                asl a
                asl a
                tax
                lda a:$F48A,x
                ldy a:$F48C,x
                ldx #$10
rec_f48a_end:                                   ; $0B:CC2C
.assert rec_f48a = $8BCC1D, error
.assert rec_f48a_end = $8BCC2C, error

.segment "R8BCC3B"
.org $8BCC3B
.a8
.i8
set_a0:         lda #$88                        ; $0B:CC3B
                tsb z:$A0
set_a0_end:                                     ; $0B:CC3F
.assert set_a0 = $8BCC3B, error
.assert set_a0_end = $8BCC3F, error

.segment "R8BCC56"
.org $8BCC56
.a8
.i8
second_step:    jsl $8BCC3B                     ; $0B:CC56
second_cmp:     lda a:$11E6                     ; $0B:CC5A
                cmp #$04
second_step_end:                                ; $0B:CC5F
.assert second_step = $8BCC56, error
.assert second_cmp = $8BCC5A, error
.assert second_step_end = $8BCC5F, error

; The five-way dispatch on $60; its table $0B:CC9E follows.
.segment "R8BCC97"
.org $8BCC97
.a8
.i8
five_way:       lda z:$60                       ; $0B:CC97
                asl a
                tax
five_way_jmp:   jmp ($CC9E,x)                   ; $0B:CC9B
.assert five_way = $8BCC97, error
.assert five_way_jmp = $8BCC9B, error
.assert * = $8BCC9E, error

.segment "R8BCCA8"
.org $8BCCA8
.a8
.i8
branch0:        lda z:$1C                       ; $0B:CCA8
                eor #$08
branch0_end:                                    ; $0B:CCAC
.assert branch0 = $8BCCA8, error
.assert branch0_end = $8BCCAC, error

.segment "R8BCCB5"
.org $8BCCB5
.a8
.i8
branch1:        lda z:$1C                       ; $0B:CCB5
                beq sound_check
                eor #$08
branch1_end:                                    ; $0B:CCBB
.assert branch1 = $8BCCB5, error
.assert branch1_end = $8BCCBB, error

.segment "R8BCCC4"
.org $8BCCC4
.a8
.i8
branch2:        lda z:$1C                       ; $0B:CCC4
                eor #$08
branch2_end:                                    ; $0B:CCC8
.assert branch2 = $8BCCC4, error
.assert branch2_end = $8BCCC8, error

.segment "R8BCCD8"
.org $8BCCD8
.a8
.i8
branch3:        lda z:$1C                       ; $0B:CCD8
                eor #$08
branch3_end:                                    ; $0B:CCDC
.assert branch3 = $8BCCD8, error
.assert branch3_end = $8BCCDC, error

; The sound check answers the inverse of its test's carry; the chooser asks
; the test that the first non-zero flag names; the first test opens.
.segment "R8BCCEC"
.org $8BCCEC
.a8
.i8
sound_check:    jsl $8BCCFE                     ; $0B:CCEC
                bcc check_clear
                jsl $85807B
                clc
check_rtl1:     rtl                             ; $0B:CCF7
check_clear:    jsl $858063                     ; $0B:CCF8: sound $3A
                sec
check_rtl2:     rtl                             ; $0B:CCFD
chooser:        lda z:$64                       ; $0B:CCFE
                beq chooser_second
                jsl $8BCD17
                bra chooser_done
chooser_second: lda z:$68                       ; $0B:CD08
                beq chooser_third
                jsl $8BCD27
                bra chooser_done
chooser_third:  jsl $8BCD3D                     ; $0B:CD12
chooser_done:   rtl                             ; $0B:CD16
first_test:     lda z:$1C                       ; $0B:CD17
                eor #$08
first_test_end:                                 ; $0B:CD1B
.assert sound_check = $8BCCEC, error
.assert check_rtl1 = $8BCCF7, error
.assert check_clear = $8BCCF8, error
.assert check_rtl2 = $8BCCFD, error
.assert chooser = $8BCCFE, error
.assert chooser_second = $8BCD08, error
.assert chooser_third = $8BCD12, error
.assert chooser_done = $8BCD16, error
.assert first_test = $8BCD17, error
.assert first_test_end = $8BCD1B, error

.segment "R8BCD27"
.org $8BCD27
.a8
.i8
second_test:    lda a:$11E6                     ; $0B:CD27
                cmp #$04
second_test_end:                                ; $0B:CD2C
.assert second_test = $8BCD27, error
.assert second_test_end = $8BCD2C, error

; The third test: carry clear at once without $00C0, else $1C's compare,
; which the interpreter makes.
.segment "R8BCD3D"
.org $8BCD3D
.a8
.i8
third_test:     lda a:$00C0                     ; $0B:CD3D
                bne third_compare
                clc
third_rtl:      rtl                             ; $0B:CD43
third_compare:  lda z:$1C                       ; $0B:CD44
third_test_end:                                 ; $0B:CD46
.assert third_test = $8BCD3D, error
.assert third_rtl = $8BCD43, error
.assert third_compare = $8BCD44, error
.assert third_test_end = $8BCD46, error

.segment "R8BCD4D"
.org $8BCD4D
.a8
.i8
first_f442:     stz z:$66                       ; $0B:CD4D
                lda z:$66
                asl a
                asl a
                tax
                lda a:$F442,x
                ldy a:$F444,x
                ldx #$0C
first_f442_end:                                 ; $0B:CD5C
.assert first_f442 = $8BCD4D, error
.assert first_f442_end = $8BCD5C, error

.segment "R8BCD6B"
.org $8BCD6B
.a8
.i8
first_f472:     stz z:$66                       ; $0B:CD6B
                lda z:$66
                asl a
                asl a
                tax
                lda a:$F472,x
                ldy a:$F474,x
                ldx #$08
first_f472_end:                                 ; $0B:CD7A
.assert first_f472 = $8BCD6B, error
.assert first_f472_end = $8BCD7A, error

; LDA $1648; BIT #$0400; BNE +6 with 16-bit registers.
.segment "R8BCD89"
.org $8BCD89
.a8
.i8
kind_bit10b:    lda a:$1648                     ; $0B:CD89
                bit #$00
                tsb z:$D0
                asl z:$89
kind_bit10b_end:                                ; $0B:CD92
.assert kind_bit10b = $8BCD89, error
.assert kind_bit10b_end = $8BCD92, error

.segment "R8BCEAE"
.org $8BCEAE
.a8
.i8
sel_page:       lda z:$42                       ; $0B:CEAE
                asl a
                tax
                lda a:$F4C8,x
                tax
                phd
                lda #$00
sel_page_end:                                   ; $0B:CEB9
.assert sel_page = $8BCEAE, error
.assert sel_page_end = $8BCEB9, error

; The screen script of the selector, and the text call after it (LDY
; #$0A10; LDX $44; LDA #$D983; JSL $85:947D; RTL with 16-bit registers).
.segment "R8BCEE5"
.org $8BCEE5
.a16
.i16
script_start:   lda z:$42                       ; $0B:CEE5
                asl a
                tax
                lda a:$F4F2,x
                jsl $859FD6
script_rtl:     rtl                             ; $0B:CEF0
text_call:      ldy #$0A10                      ; $0B:CEF1
                ldx z:$44
                lda #$D983
                jsl $85947D
text_rtl:       rtl                             ; $0B:CEFD
.assert script_start = $8BCEE5, error
.assert script_rtl = $8BCEF0, error
.assert text_call = $8BCEF1, error
.assert text_rtl = $8BCEFD, error

.segment "R8BCEE5_M1X1"
.org $8BCEE5
.a8
.i8
                lda z:$42
                asl a
                tax
                lda a:$F4F2,x
                jsl $859FD6
                rtl
text_m1:        ldy #$10                        ; $0B:CEF1
                asl a
                ldx z:$44
                lda #$83
                cmp a:$7D22,y
                sty z:$85,x
text_m1_rtl:    rtl                             ; $0B:CEFD
.assert text_m1 = $8BCEF1, error
.assert text_m1_rtl = $8BCEFD, error

; $44 := $1F9C + 1, then LDA $1648; BIT #$0100; BNE with 16-bit registers;
; at 8 bits BIT #$00, ORA ($D0,X), ORA ($89), and a branch on the result:
; LDA #$03 (zero clear), or BIT #$20.
.segment "R8BCF39"
.org $8BCF39
.a8
.i8
setting:        lda a:$1F9C                     ; $0B:CF39
                inc a
                sta z:$44
                lda a:$1648
                bit #$00
                ora ($D0,x)
                ora ($89)
                beq setting_bit5
                bra setting_three
setting_bit5:   bit #$20                        ; $0B:CF4C
setting_end:                                    ; $0B:CF4E
.assert setting = $8BCF39, error
.assert setting_bit5 = $8BCF4C, error
.assert setting_end = $8BCF4E, error
.segment "R8BCF75"
.org $8BCF75
.a8
.i8
setting_three:  lda #$03                        ; $0B:CF75
setting_three_end:                              ; $0B:CF77
.assert setting_three = $8BCF75, error
.assert setting_three_end = $8BCF77, error

.segment "R8BCFA0"
.org $8BCFA0
.a8
.i8
sel_one:        lda z:$42                       ; $0B:CFA0
                cmp #$01
sel_one_end:                                    ; $0B:CFA4
.assert sel_one = $8BCFA0, error
.assert sel_one_end = $8BCFA4, error
