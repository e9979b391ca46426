; The short campaign entries of bank $85 between $85:C929 and $85:DA5C, read
; with 8-bit registers (their only variants): each runs a few instructions
; and the interpreter goes on at the address where its bytes part from the
; 16-bit code, mostly the high byte of a 16-bit immediate.
;
; Fitted: $85:D590's BNE after PHP is never taken at 8 bits (BIT #$00 sets
; Z); its offset is not given and is read here as a branch to $85:D59D.
; $85:DA5C's LDA #$00 stands where the 16-bit code has LDA #$0000: its high
; byte reads as BRK, which the interpreter passes over, before the BRA.
.include "reading.inc"

.macro push_page_clear
                phd
                lda #$00
.endmacro

.segment "R85C929"
.org $85C929
.a8
.i8
stage_test:     lda a:$1662                     ; $85:C929
                cmp #$01
stage_test_end:                                 ; $85:C92E
.assert stage_test = $85C929, error
.assert stage_test_end = $85C92E, error

.segment "R85C952"
.org $85C952
.a8
.i8
page_c952:      push_page_clear                 ; $85:C952
page_c952_end:                                  ; $85:C955
.assert page_c952 = $85C952, error
.assert page_c952_end = $85C955, error

.segment "R85C994"
.org $85C994
.a8
.i8
index_c994:     ldy #$00                        ; $85:C994
index_c994_end:                                 ; $85:C996
.assert index_c994_end = $85C996, error

.segment "R85C9AC"
.org $85C9AC
.a8
.i8
offset_c9ac:    pea $0000                       ; $85:C9AC
                lda $01,s
                cmp a:$165E
                beq $85C9D1
                tax                             ; $85:C9B6
                ldy #$00
offset_c9ac_end:                                ; $85:C9B9
.assert offset_c9ac = $85C9AC, error
.assert offset_c9ac_end = $85C9B9, error

.segment "R85C9D1"
.org $85C9D1
.a8
.i8
offset_c9ac_zero: lda $01,s                     ; $85:C9D1
                clc
                adc #$02
offset_c9ac_two:                                ; $85:C9D6
.assert offset_c9ac_zero = $85C9D1, error
.assert offset_c9ac_two = $85C9D6, error

.segment "R85C9E1"
.org $85C9E1
.a8
.i8
index_c9e1:     ldy #$00                        ; $85:C9E1
index_c9e1_end:                                 ; $85:C9E3
.assert index_c9e1_end = $85C9E3, error

.segment "R85C9F4"
.org $85C9F4
.a8
.i8
offset_c9f4:    pea $0000                       ; $85:C9F4
                lda $01,s
                cmp a:$165E
                beq $85CA14
                tax                             ; $85:C9FE
                ldy #$00
offset_c9f4_end:                                ; $85:CA01
.assert offset_c9f4 = $85C9F4, error
.assert offset_c9f4_end = $85CA01, error

.segment "R85CA14"
.org $85CA14
.a8
.i8
offset_c9f4_zero: lda $01,s                     ; $85:CA14
                clc
                adc #$02
offset_c9f4_two:                                ; $85:CA19
.assert offset_c9f4_zero = $85CA14, error
.assert offset_c9f4_two = $85CA19, error

.segment "R85CCA5"
.org $85CCA5
.a8
.i8
group_ccA5:     phx                             ; $85:CCA5
                phy
                lda a:$1656
                and #$0F
group_ccA5_end:                                 ; $85:CCAC
.assert group_ccA5 = $85CCA5, error
.assert group_ccA5_end = $85CCAC, error

.segment "R85CE7C"
.org $85CE7C
.a8
.i8
long_rts:       jsr $CE80                       ; $85:CE7C
long_rtl:       rtl                             ; $85:CE7F
near_rts:       rts                             ; $85:CE80
.assert long_rts = $85CE7C, error
.assert long_rtl = $85CE7F, error
.assert near_rts = $85CE80, error

.segment "R85CEFD"
.org $85CEFD
.a8
.i8
load_cefd:      lda #$04                        ; $85:CEFD
load_cefd_end:                                  ; $85:CEFF
.assert load_cefd_end = $85CEFF, error

.segment "R85CF29"
.org $85CF29
.a8
.i8
load_cf29:      lda #$01                        ; $85:CF29
load_cf29_end:                                  ; $85:CF2B
.assert load_cf29_end = $85CF2B, error

.segment "R85D505"
.org $85D505
.a8
.i8
page_d505:      push_page_clear                 ; $85:D505
page_d505_end:                                  ; $85:D508
.assert page_d505_end = $85D508, error

.segment "R85D573"
.org $85D573
.a8
.i8
page_d573:      push_page_clear                 ; $85:D573
page_d573_end:                                  ; $85:D576
.assert page_d573_end = $85D576, error

.segment "R85D590"
.org $85D590
.a8
.i8
flags_d590:     lda a:$14A6                     ; $85:D590
                bit #$00
                php
                bne $85D59D                     ; $85:D596
flags_kind:     lda a:$1648                     ; $85:D598
                bit #$10
flags_d590_end:                                 ; $85:D59D
.assert flags_d590 = $85D590, error
.assert flags_kind = $85D598, error
.assert flags_d590_end = $85D59D, error

.segment "R85D60A"
.org $85D60A
.a8
.i8
page_d60a:      tdc                             ; $85:D60A
                sta a:$0008
                push_page_clear
page_d60a_end:                                  ; $85:D611
.assert page_d60a_end = $85D611, error

.segment "R85D756"
.org $85D756
.a8
.i8
page_d756:      push_page_clear                 ; $85:D756
page_d756_end:                                  ; $85:D759
.assert page_d756_end = $85D759, error

.segment "R85D7B4"
.org $85D7B4
.a8
.i8
round_test:     lda a:$1652                     ; $85:D7B4
                cmp #$03
round_test_end:                                 ; $85:D7B9
.assert round_test_end = $85D7B9, error

.segment "R85D88E"
.org $85D88E
.a8
.i8
rotate_d88e:    phb                             ; $85:D88E
                lda #$FF
                sbc f:$DDB08F,x
                ror a:$40A9,x
rotate_d88e_end:                                ; $85:D898
.assert rotate_d88e = $85D88E, error
.assert rotate_d88e_end = $85D898, error

.segment "R85D8B8"
.org $85D8B8
.a8
.i8
bank_d8b8:      phx                             ; $85:D8B8
                phy
                phb
                pea $7E7E
                plb
                plb
                ldy #$00
bank_d8b8_end:                                  ; $85:D8C2
.assert bank_d8b8_end = $85D8C2, error

.segment "R85D8E8"
.org $85D8E8
.a8
.i8
count_d8e8:     ldx #$0F                        ; $85:D8E8
count_d8e8_end:                                 ; $85:D8EA
.assert count_d8e8 = $85D8E8, error
.assert count_d8e8_end = $85D8EA, error

.segment "R85D8FE"
.org $85D8FE
.a8
.i8
clear_d8fe:     stz a:$165E                     ; $85:D8FE
                lda a:$0DA0
clear_d8fe_call: jsr $D8E8                      ; $85:D904
clear_d8fe_cpx: cpx #$08                        ; $85:D907
clear_d8fe_end:                                 ; $85:D909
.assert clear_d8fe = $85D8FE, error
.assert clear_d8fe_call = $85D904, error
.assert clear_d8fe_cpx = $85D907, error
.assert clear_d8fe_end = $85D909, error

.segment "R85D913"
.org $85D913
.a8
.i8
home_d913:      lda a:$0DA0                     ; $85:D913
                ldx #$1D
home_d913_end:                                  ; $85:D918
.assert home_d913_end = $85D918, error

.segment "R85DA5C"
.org $85DA5C
.a8
.i8
shift_da5c:     stz a:$0002                     ; $85:DA5C
                lda #$00
                brk                             ; $85:DA61: LDA #$0000's high byte
                bra $85DA6F                     ; $85:DA62
.assert * <= $85DA6F, error

.segment "R85DA6F"
.org $85DA6F
.a8
.i8
shift_da5c_push: pha                            ; $85:DA6F
                asl z:$A9,x
shift_da5c_end:                                 ; $85:DA72
.assert shift_da5c_push = $85DA6F, error
.assert shift_da5c_end = $85DA72, error
