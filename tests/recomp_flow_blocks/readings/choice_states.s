; The kick-off choice states 19 to 26 ($83:B5C4-$83:B833): the pauses and
; the move after the toss, the choice set-up $83:B623 running on into the
; start of a choice $83:B6BD, the side fields $83:B6CF, the option sprite
; words $83:B6EE, the colour cycle $83:B74D, the option to blink $83:B7C5,
; and the states' shared tails (the confirmation at $83:B740, the blink
; toggle at $83:B774, the common end at $83:B818). State 19 returns
; through state 18's RTL at $83:B5C3.
.include "reading.inc"

.segment "R83B5C3"
.org $83B5C3
.a16
.i16
toss_rtl:       rtl                             ; $83:B5C3: the end of state 18
; State 19: a pause after the toss result.
state19:        jsr $B87A                       ; $83:B5C4: the flow step
s19_lda:        lda #$0007                      ; $83:B5C7
                jsr $BBFD                       ; $83:B5CA
s19_dec:        dec a:$19A0                     ; $83:B5CD: the flow timer
                bpl toss_rtl
s19_end:        lda #$000F                      ; $83:B5D2
                sta a:$19A0
                inc a:$0072
                rtl                             ; $83:B5DB
; State 20: option object 0 moves 4 right and 3 up.
state20:        jsr $B87A                       ; $83:B5DC
s20_ldx:        ldx #$0600                      ; $83:B5DF
s20_x:          lda z:$08,x                     ; $83:B5E2
                adc #$0004                      ; $83:B5E4: with the flow step's carry
                sta z:$08,x                     ; $83:B5E7
                clc
                lda z:$0C,x
                adc #$FFFD
                sta z:$0C,x
                dec a:$19A0                     ; $83:B5F1
                bpl s20_rtl
s20_end:        lda #$0060                      ; $83:B5F6
                sta a:$19A0
                inc z:$72
s20_rtl:        rtl                             ; $83:B5FE
; State 21: a pause, then phase 4 and effect state 3.
state21:        jsr $B87A                       ; $83:B5FF
s21_lda:        lda #$0010                      ; $83:B602
                jsr $BBFD                       ; $83:B605
s21_dec:        dec a:$19A0                     ; $83:B608
                bpl s20_rtl
s21_end:        lda #$0020                      ; $83:B60D
                sta a:$19A0
                inc a:$19B4                     ; the phase index
                jsl $83B4DA                     ; $83:B616: phase load
s21_effect:     lda #$0003                      ; $83:B61A
                sta a:$10A2                     ; the HDMA effect's state
                inc z:$72
                rtl                             ; $83:B622
; State 22: a pause, then the choice screen.
state22:        jsr $B87A                       ; $83:B623
s22_dec:        dec a:$19A0                     ; $83:B626
                bpl s20_rtl
s22_setup:      jsl $80C4D7                     ; $83:B62B: both effects stopped
s22_ldy:        ldy #$0004                      ; $83:B62F
                jsl $808E8A                     ; $83:B632: channel entry 4 off
s22_window:     ldy #$815C                      ; $83:B636
                jsl $808AA3                     ; $83:B639: the window record
s22_side:       lda a:$19AC                     ; $83:B63D: the toss call
                cmp a:$19B8                     ; against the outcome
                beq s22_bands
s22_flip:       lda a:$19B0                     ; $83:B645
                eor #$0002
                sta a:$19B0
s22_bands:      stz a:$19BA                     ; $83:B64E
                jsr $C0AC                       ; $83:B651: the band table
s22_channel:    ldy #$0012                      ; $83:B654
                jsl $808E70                     ; $83:B657: the band channel on
s22_options:    stz a:$19BC                     ; $83:B65B: all three shown
                stz a:$19BE
                stz a:$19C0
                lda #$0088
                sta a:$0608
                sta a:$0708
                sta a:$0808
                lda #$002C
                sta a:$060C
                lda #$005C
                sta a:$070C
                lda #$007E
                sta a:$080C
                jsr .loword(option_sprites)     ; $83:B682
s22_pointer:    stz a:$19C2                     ; $83:B685
                lda #$0600
                sta a:$0602
                ldy a:$19B0                     ; $83:B68E: the chooser
                phy
                jsr .loword(side_fields)        ; $83:B692
s22_colours:    jsr $BCAE                       ; $83:B695
s22_control:    ply                             ; $83:B698
                lda a:$0DA4
                cpy #$0002
                bne s22_test
s22_away:       lda a:$0EA4                     ; $83:B6A1
s22_test:       and #$0002                      ; $83:B6A4: computer-controlled?
                beq s22_first
s22_computer:   lda a:$0078                     ; $83:B6A9: the match word
                and #$0003
                asl a
                tay
                lda a:$ABE1,y
                sta a:$19C2                     ; the computer's choice
s22_first:      lda #$0000                      ; $83:B6B7
                sta a:$19C8
; The start of a choice: A = the option the pointer starts on.
choice_start:   jsr $C098                       ; $83:B6BD: the pointer's y
cs_lda:         lda #$0001                      ; $83:B6C0
                sta a:$19C6
                stz a:$19C4
                jsr $C024                       ; $83:B6C9: the computer's delay
cs_next:        inc z:$72                       ; $83:B6CC
cs_rtl:         rtl                             ; $83:B6CE
; The side fields of the option objects and the pointer; Y = the chooser.
side_fields:    lda #$0400                      ; $83:B6CF
                sta a:$0702
                sta a:$0802
                sta a:$1B92
                lda a:$ABE9,y                   ; the pointer's x
                sta a:$1B98
                lda a:$ABAD,y                   ; its sprite word
                sta a:$1B90
                lda #$B000
                sta a:$1B94
                rts                             ; $83:B6ED
; The option sprite words from the hide flags.
option_sprites: lda #$56AE                      ; $83:B6EE
os_ldy0:        ldy a:$19BC                     ; $83:B6F1
                beq os_store0
os_hide0:       lda #$0000                      ; $83:B6F6
os_store0:      sta a:$0600                     ; $83:B6F9
                lda #$B000
                sta a:$0604
                lda #$56C0                      ; $83:B702
                ldy a:$19BE
                beq os_store1
os_hide1:       lda #$0000                      ; $83:B70A
os_store1:      sta a:$0700                     ; $83:B70D
                lda #$B000
                sta a:$0704
                lda #$56DC                      ; $83:B716
                ldy a:$19C0
                beq os_store2
os_hide2:       lda #$0000                      ; $83:B71E
os_store2:      sta a:$0800                     ; $83:B721
                lda #$B000
                sta a:$0804
                rts                             ; $83:B72A
; State 23: the first choice's input.
state23:        jsr $B87A                       ; $83:B72B
s23_cycle:      jsl $83B74D                     ; $83:B72E
s23_input:      jsr $C02B                       ; $83:B732
s23_bands:      jsr $C0B3                       ; $83:B735
s23_test:       lda a:$19C4                     ; $83:B738: confirmed?
                beq cs_rtl
s23_apply:      jsr $BF54                       ; $83:B73D: the team-control choice
s23_confirm:    jsr $BFE3                       ; $83:B740: the confirm sound
s23_next:       inc a:$0072                     ; $83:B743
s23_lda:        lda #$0030                      ; $83:B746
                sta a:$19A0
s23_rtl:        rtl                             ; $83:B74C
; The colour cycle: four colour words from $7E:2D58 rotate every fourth frame.
colour_cycle:   ldx #$2D58                      ; $83:B74D
cc_ldy:         ldy #$0003                      ; $83:B750
                lda #$0003
                jml $83C1DF                     ; $83:B756
; State 24: the blink, then the second choice or the end.
state24:        jsr $B87A                       ; $83:B75A
s24_cycle:      jsl $83B74D                     ; $83:B75D
s24_options:    jsr .loword(option_sprites)     ; $83:B761
s24_bands:      jsr $C0B3                       ; $83:B764
s24_dec:        dec a:$19A0                     ; $83:B767
                bmi s24_over
s24_frame:      lda a:$003A                     ; $83:B76C: every fourth frame
                and #$0003
                bne s23_rtl
s24_toggle:     jsr .loword(blink_option)       ; $83:B774
s24_flag:       asl a                           ; $83:B777
                tay
                lda a:$19BC,y
                eor #$0001
                sta a:$19BC,y
                rtl                             ; $83:B782
s24_over:       inc a:$19BA                     ; $83:B783: the blink is over
                jsr .loword(blink_option)       ; $83:B786
s24_show:       asl a                           ; $83:B789
                tay
s24_lda:        lda #$0000                      ; $83:B78B
                sta a:$19BC,y
                lda a:$19C8                     ; $83:B791: the choice word
                bne s24_end
s24_second:     lda a:$19B0                     ; $83:B796: the other side chooses
                eor #$0002
                sta a:$19B0
                tay
                jsr .loword(side_fields)        ; $83:B7A0
s24_colours:    jsr $BCAE                       ; $83:B7A3
s24_pick:       lda a:$0078                     ; $83:B7A6
                and #$0001
                inc a
                sta a:$19C2                     ; the computer's second choice
                lda #$0001
                sta a:$19C8
                jsl $83B6BD                     ; $83:B7B6: at option 1
s24_rtl:        rtl                             ; $83:B7BA
s24_end:        lda #$001B                      ; $83:B7BB: the commentary wait
                sta a:$0072
                jmp .loword(common_end)         ; $83:B7C1
s25_rtl:        rtl                             ; $83:B7C4
; The option to blink: the computer's choice for a computer chooser.
blink_option:   ldy a:$19B0                     ; $83:B7C5
                lda a:$0DA4
bo_cpy:         cpy #$0002                      ; $83:B7CB
                bne bo_test
bo_away:        lda a:$0EA4                     ; $83:B7D0
bo_test:        and #$0002                      ; $83:B7D3
                beq bo_choice
bo_computer:    lda a:$19C2                     ; $83:B7D8
                rts
bo_choice:      lda a:$19C8                     ; $83:B7DC
                rts                             ; $83:B7DF
; State 25: the second choice's input.
state25:        jsr $B87A                       ; $83:B7E0
s25_cycle:      jsl $83B74D                     ; $83:B7E3
s25_input:      jsr $C02B                       ; $83:B7E7
s25_bands:      jsr $C0B3                       ; $83:B7EA
s25_test:       lda a:$19C4                     ; $83:B7ED
                beq s25_rtl
s25_apply:      jsr $BF54                       ; $83:B7F2
s25_confirm:    jmp .loword(s23_confirm)        ; $83:B7F5
; State 26: the blink, then the end.
state26:        jsr $B87A                       ; $83:B7F8
s26_cycle:      jsl $83B74D                     ; $83:B7FB
s26_options:    jsr .loword(option_sprites)     ; $83:B7FF
s26_bands:      jsr $C0B3                       ; $83:B802
s26_dec:        dec a:$19A0                     ; $83:B805
                bmi s26_over
s26_frame:      lda a:$003A                     ; $83:B80A
                and #$0003
                bne s25_rtl
s26_toggle:     jmp .loword(s24_toggle)         ; $83:B812
s26_over:       inc a:$0072                     ; $83:B815
common_end:     stz a:$0600                     ; $83:B818: the option objects
                stz a:$0700
                stz a:$0800
                stz a:$1B90                     ; the pointer
                stz a:$051E
                stz a:$101E
                stz a:$04BE
ce_lda:         lda #$003C                      ; $83:B82D
                sta a:$19A8                     ; state 27's wait
                rtl                             ; $83:B833
.assert toss_rtl = $83B5C3, error
.assert state19 = $83B5C4, error
.assert s19_lda + 2 = $83B5C9, error            ; where LDA #$07 ends at 8 bits
.assert s19_dec = $83B5CD, error
.assert s19_end = $83B5D2, error
.assert state20 = $83B5DC, error
.assert s20_ldx = $83B5DF, error
.assert s20_x = $83B5E2, error
.assert s20_x + 4 = $83B5E6, error              ; where the 8-bit reading stops
.assert s20_end = $83B5F6, error
.assert s20_rtl = $83B5FE, error
.assert state21 = $83B5FF, error
.assert s21_lda + 2 = $83B604, error
.assert s21_end = $83B60D, error
.assert s21_effect = $83B61A, error
.assert state22 = $83B623, error
.assert s22_setup = $83B62B, error
.assert s22_ldy + 2 = $83B631, error            ; where LDY #$04 ends at 8 bits
.assert s22_flip = $83B645, error
.assert s22_bands = $83B64E, error
.assert s22_first = $83B6B7, error
.assert choice_start = $83B6BD, error
.assert cs_lda + 2 = $83B6C2, error
.assert cs_rtl = $83B6CE, error
.assert side_fields = $83B6CF, error
.assert option_sprites = $83B6EE, error
.assert os_hide0 + 1 = $83B6F7, error           ; where the 8-bit reading stops
.assert state23 = $83B72B, error
.assert s23_confirm = $83B740, error
.assert s23_lda + 2 = $83B748, error
.assert s23_rtl = $83B74C, error
.assert colour_cycle = $83B74D, error
.assert cc_ldy + 2 = $83B752, error             ; where the 8-bit reading stops
.assert state24 = $83B75A, error
.assert s24_frame = $83B76C, error
.assert s24_frame + 5 = $83B771, error          ; where AND #$03 ends at 8 bits
.assert s24_toggle = $83B774, error
.assert s24_over = $83B783, error
.assert s24_lda + 2 = $83B78D, error
.assert s24_rtl = $83B7BA, error
.assert s24_end = $83B7BB, error
.assert s25_rtl = $83B7C4, error
.assert blink_option = $83B7C5, error
.assert bo_cpy + 2 = $83B7CD, error
.assert state25 = $83B7E0, error
.assert state26 = $83B7F8, error
.assert s26_frame + 5 = $83B80F, error
.assert s26_over = $83B815, error
.assert common_end = $83B818, error
.assert ce_lda + 2 = $83B82F, error
.assert * = $83B834, error                      ; the closing states

; ---- 8-bit readings ---------------------------------------------------------------

.segment "R83B5C7_M1X1"
.org $83B5C7
.a8
.i8
                lda #$07                        ; $83:B5C7
s19_m1_end:                                     ; $83:B5C9
.assert s19_m1_end = $83B5C9, error

; LDX #$0600 reads short: its high byte is ASL $B5, the load's operand a PHP.
.segment "R83B5DF_M1X1"
.org $83B5DF
.a8
.i8
                ldx #$00                        ; $83:B5DF
                asl z:$B5
                php
                adc #$04                        ; $83:B5E4
s20_m1_end:                                     ; $83:B5E6
.assert s20_m1_end = $83B5E6, error

.segment "R83B602_M1X1"
.org $83B602
.a8
.i8
                lda #$10                        ; $83:B602
s21_m1_end:                                     ; $83:B604
.assert s21_m1_end = $83B604, error

.segment "R83B626_M1X1"
.org $83B626
.a8
.i8
                dec a:$19A0                     ; $83:B626
                bpl s20_rtl
                jsl $80C4D7                     ; $83:B62B
                ldy #$04                        ; $83:B62F
s22_m1_end:                                     ; $83:B631
.assert s22_m1_end = $83B631, error

.segment "R83B6C0_M1X1"
.org $83B6C0
.a8
.i8
                lda #$01                        ; $83:B6C0
cs_m1_end:                                      ; $83:B6C2
.assert cs_m1_end = $83B6C2, error

; LDA #$56AE reads short; the rest of its bytes and of LDY $19BC and the
; branch read as LSR $AC,X, LDY $F019,X and ORA $A9,S.
.segment "R83B6EE_M1X1"
.org $83B6EE
.a8
.i8
                lda #$AE                        ; $83:B6EE
                lsr z:$AC,x
                ldy $F019,x
                ora $A9,s                       ; $83:B6F5
os_m1_end:                                      ; $83:B6F7
.assert os_m1_end = $83B6F7, error

.segment "R83B746_M1X1"
.org $83B746
.a8
.i8
                lda #$30                        ; $83:B746
s23_m1_end:                                     ; $83:B748
.assert s23_m1_end = $83B748, error

; LDX #$2D58 reads short: its high byte and LDY #$0003 read as AND $03A0.
.segment "R83B74D_M1X1"
.org $83B74D
.a8
.i8
                ldx #$58                        ; $83:B74D
                and a:$03A0
cc_m1_end:                                      ; $83:B752
.assert cc_m1_end = $83B752, error

.segment "R83B76C_M1X1"
.org $83B76C
.a8
.i8
                lda a:$003A                     ; $83:B76C
                and #$03
s24_m1_frame_end:                               ; $83:B771
.assert s24_m1_frame_end = $83B771, error

.segment "R83B78B_M1X1"
.org $83B78B
.a8
.i8
                lda #$00                        ; $83:B78B
s24_m1_show_end:                                ; $83:B78D
.assert s24_m1_show_end = $83B78D, error

.segment "R83B7C5_M1X1"
.org $83B7C5
.a8
.i8
                ldy a:$19B0                     ; $83:B7C5
                lda a:$0DA4
                cpy #$02
bo_m1_end:                                      ; $83:B7CD
.assert bo_m1_end = $83B7CD, error

.segment "R83B80A_M1X1"
.org $83B80A
.a8
.i8
                lda a:$003A                     ; $83:B80A
                and #$03
s26_m1_frame_end:                               ; $83:B80F
.assert s26_m1_frame_end = $83B80F, error

.segment "R83B818_M1X1"
.org $83B818
.a8
.i8
                stz a:$0600                     ; $83:B818
                stz a:$0700
                stz a:$0800
                stz a:$1B90
                stz a:$051E
                stz a:$101E
                stz a:$04BE
                lda #$3C                        ; $83:B82D
ce_m1_end:                                      ; $83:B82F
.assert ce_m1_end = $83B82F, error
