; The score screen of the game mode $80:B2B4: the screen machine $8B:A2F2
; with its handler table at $8B:A302, the set-up submodes $8B:A314,
; $8B:A32A, $8B:A354, $8B:A375, $8B:A3B3 and $8B:A3D5 with the team
; objects' x pick $8B:A4A0, the closing submodes $8B:A4AE, $8B:A4C6 and
; $8B:A51C, the competition-table step $8B:A56C and its second entry
; $8B:A588.
;
; Fitted: submode 5 returns below three drawn rows through submode 4's
; RTL at $8B:A3D4 and subtracts 2 from the log count with the carry that
; its compares leave set; the x pick sets Y = 2 with two INYs. Submode 7
; reads its steps in their order with the sound choice after the press
; wait; the match word $00A8 and the submode word are on the direct page
; there, so that the load of $00A8 stands at $8B:A4F2 and the RTL at
; $8B:A51B. The competition-table step keeps only its test and its tail:
; its further reads decide nothing, and it branches to the tail at
; $8B:A588.
.include "reading.inc"

.segment "R8BA2F2"
.org $8BA2F2
.a16
.i16
machine:        lda a:$0072                     ; $8B:A2F2
                phx
                asl a
                tax
                lda f:$8BA302,x                 ; the handler table
                plx
                sta z:$00
machine_jmp:    jmp ($0000)                     ; $8B:A2FF
.assert machine = $8BA2F2, error
.assert machine_jmp = $8BA2FF, error
.assert * = $8BA302, error                      ; the handler table

; Submode 2's 8-bit reading branches back into the high byte of STA $00.
.segment "R8BA2FE_M1X1"
.org $8BA2FE
.a8
.i8
machine_m1_fe:  brk                             ; $8B:A2FE
.assert machine_m1_fe = $8BA2FE, error

.segment "R8BA314"
.org $8BA314
.a16
.i16
sub0:           stz a:$15B4                     ; $8B:A314
                jsl $86D464                     ; commentary director reset
                jsl $808EAE                     ; HDMA off
                jsl $80881C                     ; sprites 0-23 parked
                stz a:$006C
                inc a:$0072
                rtl
.assert sub0 = $8BA314, error
.assert * = $8BA32A, error

sub1:           jsl $809F23                     ; $8B:A32A: screen clear
sub1_zeros:     stz a:$1EA0                     ; $8B:A32E: brightness 0
                stz a:$17C4                     ; commentary off
                stz a:$13B0
                stz a:$13D0
                stz a:$13F0
                stz a:$13A0
                stz a:$13C0
                stz a:$13E0
                jsl $A49253                     ; the second timer block
                lda #$005A
                sta a:$1EB0                     ; BG3SC
                inc a:$0072
                rtl
.assert sub1 = $8BA32A, error
.assert sub1_zeros = $8BA32E, error
.assert * = $8BA354, error

sub2:           ldx #$8955                      ; $8B:A354
                jsl $80B527
                ldx #$8B4F
                jsl $80B527
                ldx #$8B04
                jsl $80B527
                jsl $A4920B                     ; both teams' colours
sub2_palette:   jsl $8BA890                     ; $8B:A36D
                inc a:$0072
                rtl
.assert sub2 = $8BA354, error
.assert sub2_palette = $8BA36D, error
.assert * = $8BA375, error

sub3:           jsl $8BA8B6                     ; $8B:A375
                jsl $809FB8                     ; VRAM $5C00-$5C5F
                jsl $A48E58                     ; the score panel
                jsl $A49665                     ; panel element 8
                jsr $A5A8                       ; the fixed tile rows
sub3_colour:    lda #$0063                      ; $8B:A388
                sta a:$1EDE                     ; CGADSUB
                lda #$0010
                sta a:$1EDC                     ; CGWSEL
                lda #$00A0
                sta a:$1EB8                     ; WOBJSEL
                lda #$0024
                sta a:$1EE2
                lda #$0043
                sta a:$1EE4
                lda #$0087
                sta a:$1EE6
                inc a:$0072
                stz a:$19A2
                rtl
.assert sub3 = $8BA375, error
.assert sub3_colour + 2 = $8BA38A, error
.assert * = $8BA3B3, error

sub4:           jsr $A5F7                       ; $8B:A3B3: the statistic row
                lda a:$19A2
                asl a
                tay
                ldx a:$F1DB,y                   ; the text list
sub4_cpx:       cpx #$FFFF                      ; $8B:A3BE
                beq sub4_end
sub4_print:     lda #$2000                      ; $8B:A3C3
                jsl $80A022
                inc a:$19A2
sub4_rtl:       rtl                             ; $8B:A3CD
sub4_end:       stz a:$19A4                     ; $8B:A3CE
                inc a:$0072
sub4_end_rtl:   rtl                             ; $8B:A3D4
.assert sub4 = $8BA3B3, error
.assert sub4_cpx = $8BA3BE, error
.assert sub4_print + 1 = $8BA3C4, error
.assert sub4_end_rtl = $8BA3D4, error
.assert * = $8BA3D5, error

sub5:           lda f:$7ED702                   ; $8B:A3D5: the log count
                cmp a:$19A4
                beq sub5_setup
                lda a:$19A4
                tay
                jsl $80CDAE                     ; one row of the list
                inc a:$19A4
                lda a:$19A4
sub5_cmp:       cmp #$0003                      ; $8B:A3EC
                bcc sub4_end_rtl
sub5_setup:     stz a:$19A6                     ; $8B:A3F1
                stz a:$19A8
                stz a:$19AC
                stz a:$19B2
                lda f:$7ED702
                sbc #$0002                      ; the carry is set here
                bpl sub5_mul
sub5_zero:      lda #$0000                      ; $8B:A406
sub5_mul:       ldy #$0018                      ; $8B:A409
                jsl $808AD8
                sta a:$19AA                     ; the scroll limit
sub5_first:     jsr $A713                       ; $8B:A413
                ldy #$0010
                jsl $808E70
                lda #$E886
                sta a:$06A0
                lda #$E88F
                sta a:$07A0
                lda #$000C
                sta a:$06AC
                sta a:$07AC
                lda #$0800
                sta a:$06A2
                lda #$0A00
                sta a:$07A2
                lda a:$0DA4
                jsr .loword(x_pick)
                sta a:$06A8
                lda a:$0EA4
                jsr .loword(x_pick)
                sta a:$07A8
                lda #$0000
                sta f:$7EEF00
                ldx #$EF10
sub5_upper1:    jsr $A8C1                       ; $8B:A45A
                ldx #$EF30
sub5_upper2:    jsr $A8C1                       ; $8B:A460
                ldy #$000C
                jsl $808E70
                lda f:$7ED702
                beq sub5_fade
                cmp #$0003
                bcc sub5_list
sub5_marks:     jsr $A933                       ; $8B:A475
sub5_list:      lda #$0000
                sta f:$7EEFE0
                ldx #$EFF0
sub5_list1:     jsr $A8F8                       ; $8B:A482
                ldx #$F010
sub5_list2:     jsr $A8F8                       ; $8B:A488
                ldy #$0014
                jsl $808E70
sub5_fade:      jsl $80A2A3                     ; the fade-in
                lda #$0010
                sta a:$19A0
                inc a:$0072
                rtl
.assert sub5 = $8BA3D5, error
.assert sub5_cmp + 2 = $8BA3EE, error
.assert sub5_zero + 2 = $8BA408, error
.assert sub5_mul + 2 = $8BA40B, error
.assert sub5_first = $8BA413, error
.assert sub5_upper1 = $8BA45A, error
.assert sub5_upper2 = $8BA460, error
.assert sub5_marks = $8BA475, error
.assert sub5_list1 = $8BA482, error
.assert sub5_list2 = $8BA488, error
.assert * = $8BA4A0, error

x_pick:         ldy #$0000                      ; $8B:A4A0
                bit #$8000
                beq x_pick_read
                iny
                iny
x_pick_read:    lda a:$F2B1,y
                rts
.assert x_pick = $8BA4A0, error
.assert * = $8BA4AE, error

sub6:           jsr $A71A                       ; $8B:A4AE: the window table
                dec a:$19A0
                bpl sub6_rtl
                stz a:$19B6
sub6_lda:       lda #$0030                      ; $8B:A4B9
                sta a:$19A0
                jsr .loword(table_step)
                inc a:$0072
sub6_rtl:       rtl                             ; $8B:A4C5
.assert sub6 = $8BA4AE, error
.assert sub6_lda + 2 = $8BA4BB, error
.assert sub6_rtl = $8BA4C5, error

sub7:           jsr $A7E3                       ; $8B:A4C6: the list scroll
sub7_table:     jsr $A71A                       ; $8B:A4C9
                lda a:$19A0
                beq sub7_press
sub7_count:     dec a:$19A0                     ; $8B:A4D1
sub7_rtl:       rtl                             ; $8B:A4D4
sub7_press:     lda a:$19B6                     ; $8B:A4D5
                bne sub7_silent
                lda a:$0028
sub7_and:       and #$D0C0                      ; $8B:A4DD: B, Y, Start, A, X
                beq sub7_rtl
                inc a:$19B6
                jsl $86D46D                     ; the commentary queue emptied
                rtl
sub7_silent:    lda a:$17A6                     ; $8B:A4EA
                bne sub7_rtl
sub7_sound:     lda #$00EC                      ; $8B:A4EF
sub7_a8:        ldy z:$A8                       ; $8B:A4F2
                cpy #$0003
                bcc sub7_below
                ldx a:$0DA2
                cpx a:$0EA2
                beq sub7_fade
                bra sub7_queue
sub7_below:     ldx a:$14DE
                bne sub7_queue
                lda #$000E
sub7_queue:     jsl $80BF05
sub7_fade:      jsl $80A294                     ; the fade-out
                lda #$0028
                sta a:$19A0
                inc z:$72
                rtl
.assert sub7 = $8BA4C6, error
.assert sub7_table = $8BA4C9, error
.assert sub7_count = $8BA4D1, error
.assert sub7_rtl = $8BA4D4, error
.assert sub7_a8 = $8BA4F2, error
.assert * = $8BA51C, error

sub8:           dec a:$19A0                     ; $8B:A51C
                bpl sub8_rtl
                jsl $808EAE                     ; HDMA off
                lda a:$00A8
sub8_cmp:       cmp #$0003                      ; $8B:A528
                bne sub8_other
                lda a:$0DA2
                cmp a:$0EA2
                bne sub8_other
                lda #$000A
                sta a:$1408
                lda #$000B
                jsl $80B2F8                     ; game mode $0B
sub8_rtl:       rtl
sub8_other:     lda #$000B
                jsl $80B2F8
                lda a:$0DA4
                eor #$8000                      ; the screen sides swapped
                sta a:$0DA4
                lda a:$0EA4
                eor #$8000
                sta a:$0EA4
                lda #$0001
                ldx a:$14DE
                beq sub8_store
                lda f:$7EDE13
sub8_store:     sta a:$1408
                rtl
.assert sub8 = $8BA51C, error
.assert sub8_cmp + 2 = $8BA52A, error
.assert * = $8BA56C, error

table_step:     lda a:$14DE                     ; $8B:A56C
                bne table_tail
                rts
.assert table_step = $8BA56C, error

.segment "R8BA588"
.org $8BA588
.a16
.i16
table_tail:     jsl $A4AD74                     ; $8B:A588: the competition table
                jsl $8B9FC3
                rts
.assert table_tail = $8BA588, error

; ---- The same bytes with 8-bit registers, where they read otherwise ----

.segment "R8BA354_M1X1"
.org $8BA354
.a8
.i8
sub2_m1:        ldx #$55                        ; $8B:A354
                bit #$22
                and [$B5]
                bra $8BA2FE                     ; into the high byte of STA $00
.assert sub2_m1 = $8BA354, error

.segment "R8BA388_M1X1"
.org $8BA388
.a8
                lda #$63
sub3_m1_end:    brk                             ; $8B:A38A
.assert sub3_m1_end = $8BA38A, error

.segment "R8BA3B6_M1X1"
.org $8BA3B6
.a8
.i8
                lda a:$19A2
                asl a
                tay
                ldx a:$F1DB,y
                cpx #$FF
                sbc f:$A90BF0,x                 ; the high byte, BEQ and its offset
sub4_m1_end:    brk                             ; $8B:A3C4
.assert sub4_m1_end = $8BA3C4, error

.segment "R8BA3E6_M1X1"
.org $8BA3E6
.a8
.i8
                inc a:$19A4
                lda a:$19A4
                cmp #$03
sub5_m1_row:    brk                             ; $8B:A3EE
.assert sub5_m1_row = $8BA3EE, error

.segment "R8BA3FD_M1X1"
.org $8BA3FD
.a8
.i8
                lda f:$7ED702
                sbc #$02
                brk
                bpl sub5_m1_mul
                lda #$00
sub5_m1_zero:   brk                             ; $8B:A408
sub5_m1_mul:    ldy #$18                        ; $8B:A409
sub5_m1_mul_end: brk                            ; $8B:A40B
.assert sub5_m1_zero = $8BA408, error
.assert sub5_m1_mul = $8BA409, error
.assert sub5_m1_mul_end = $8BA40B, error

.segment "R8BA4B9_M1X1"
.org $8BA4B9
.a8
                lda #$30
sub6_m1_end:    brk                             ; $8B:A4BB
.assert sub6_m1_end = $8BA4BB, error

; Submode 7 with 8-bit registers: AND #$C0, then the immediate's high
; byte $D0 reads as BNE back to the countdown; otherwise the BEQ's bytes
; read as SBC ($EE) and LDX $19,Y before the queue call. The wait for the
; commentary reads LDA #$EC with the immediate's high byte and goes on
; at $8B:A4F2.
.segment "R8BA4DD_M1X1"
.org $8BA4DD
.a8
.i8
                and #$C0
                bne $8BA4D1
                sbc ($EE)
                ldx z:$19,y
                jsl $86D46D
                rtl
                lda a:$17A6                     ; $8B:A4EA
                bne $8BA4D4
                lda #$EC
sub7_m1_end:    brk                             ; $8B:A4F1
.assert sub7_m1_end + 1 = $8BA4F2, error

.segment "R8BA528_M1X1"
.org $8BA528
.a8
                cmp #$03
sub8_m1_end:    brk                             ; $8B:A52A
.assert sub8_m1_end = $8BA52A, error
