; The pause menu of play mode 8 (bank $A4 $A64A-$A7A9): the close $A4:A64A,
; the open $A4:A696 that runs on into the menu body $A4:A69F, both mark
; positions for the choice $A4:A70A or as unchosen $A4:A734 (with their
; shared tail $A4:A72D), one mark position $A4:A741, the teams' marks
; $A4:A766 and one option row $A4:A785.
;
; The steps are known; the entries, the tail and the hand-over addresses of
; the 8-bit variants fix where the 16-bit immediates stand, and every
; routine's instructions are fitted between them. The mark position loads
; its flag into Y (which it does not keep); the option row tests the blank
; flag with LDX.
.include "reading.inc"

.segment "RA4A64A"
.org $A4A64A
.a16
.i16
menu_close:     lda #$0001                      ; $A4:A64A: blank the texts
                sta z:$18
close_marks:    jsl $A4A734                     ; $A4:A64F: both marks unchosen
close_body:     jsl $A4A69F                     ; $A4:A653: the body once more, blank
                ldy #$592A                      ; $A4:A657: four zero words in a column
close_open:     jsl $808DE3
                ldy #$0000
close_zero:     lda #$0000                      ; $A4:A661
close_append:   jsl $808E17
                iny
                cpy #$0004
                bne close_zero
close_close:    jsl $808E22                     ; $A4:A66E
                lda #$0020                      ; WOBJSEL
                sta a:$1EB8
                ldy #$001A
close_off:      jsl $808E8A                     ; $A4:A67B: HDMA entry $1A off
                lda a:$1E4C
                cmp #$0001
                beq close_done
                ldy #$000E                      ; $A4:A687
close_on1:      jsl $808E70
                ldy #$0010
close_on2:      jsl $808E70                     ; $A4:A691
close_done:     rtl                             ; $A4:A695
menu_open:      stz z:$18                       ; $A4:A696: draw the texts
                stz a:$14EE                     ; choice 0
open_marks:     jsl $A4A70A                     ; $A4:A69B
menu_body:      lda a:$1E4C                     ; $A4:A69F
body_cmp:       cmp #$0001                      ; $A4:A6A2
                beq body_rows
                jsl $83AE74                     ; $A4:A6A7: ten blocks to $5F80
                ldy #$000E
body_off1:      jsl $808E8A
                ldy #$0010
body_off2:      jsl $808E8A
body_rows:      ldy #$592D                      ; the first option
                ldx #$E947
body_row1:      jsr .loword(option_row)
                ldy #$594D
                ldx #$E955
body_row2:      jsr .loword(option_row)
                ldy #$598D                      ; the second option
                ldx #$E963
body_row3:      jsr .loword(option_row)
                ldy #$59AD
                ldx #$E971
body_row4:      jsr .loword(option_row)
                lda #$00AA                      ; source bank $AA, no extra VMAIN bits
                sta z:$00
                lda #$DDC6
                ldx #$0020
                ldy #$5D80
body_block:     jsl $808E37
                lda #$0007
                ldx #$D8E4
                ldy #$5D00
body_empty:     jsl $8598F7
                lda #$00A0                      ; WOBJSEL
                sta a:$1EB8
                ldy #$001A
body_on:        jsl $808E70                     ; HDMA entry $1A on
body_rtl:       rtl                             ; $A4:A709
marks_choice:   lda a:$14EE                     ; $A4:A70A
                bne marks_second
                stz z:$1A                       ; choice 0: the first position empty
                ldy #$592C
marks_c1:       jsr .loword(mark_cell)
                inc z:$1A
                ldy #$598C
marks_c2:       jsr .loword(mark_cell)
                rtl
marks_second:   lda #$0001                      ; $A4:A720: any other choice
                sta z:$1A
                ldy #$592C
marks_s1:       jsr .loword(mark_cell)
                stz z:$1A
marks_tail:     ldy #$598C                      ; $A4:A72D
marks_t2:       jsr .loword(mark_cell)
marks_rtl:      rtl
marks_unchosen: lda #$0001                      ; $A4:A734
                sta z:$1A
                ldy #$592C
marks_u1:       jsr .loword(mark_cell)
                bra marks_tail
mark_cell:      jsl $808DE3                     ; $A4:A741: a column entry at Y
                lda #$0000
                ldy z:$1A
                beq mark_upper
                lda #$21B0
mark_upper:     jsl $808E17
                lda #$0000
                ldy z:$1A
                beq mark_lower
                lda #$21B1
mark_lower:     jsl $808E17
mark_close:     jsl $808E22
                rts
team_marks:     ldx #$0D00                      ; $A4:A766: team 1
team1_load:     lda a:$00D0,x                   ; $A4:A769
                bit #$4000
                beq team2_marks
team1_draw:     jsl $A49519
team2_marks:    ldx #$0E00
                lda a:$00D0,x
                bit #$4000
                beq team_marks_rts
team2_draw:     jsl $A49519
team_marks_rts: rts                             ; $A4:A784
option_row:     phx                             ; $A4:A785: X = the list
row_open:       jsl $808DE8
row_ply:        ply
row_word:       lda a:$0000,y
                cmp #$FFFF
                beq row_end
                ldx z:$18                       ; blank: zero words
                beq row_tile
                lda #$0000
row_tile:       ora #$2000
row_append:     jsl $808E17
                iny
                iny
                bra row_word
row_end:        jsl $808E22
row_rts:        rts
.assert menu_close = $A4A64A, error
.assert close_marks = $A4A64F, error
.assert close_zero = $A4A661, error
.assert menu_open = $A4A696, error
.assert menu_body = $A4A69F, error
.assert body_cmp + 2 = $A4A6A4, error           ; where CMP #$01 ends at 8 bits
.assert body_rtl = $A4A709, error
.assert marks_choice = $A4A70A, error
.assert marks_second = $A4A720, error
.assert marks_second + 2 = $A4A722, error       ; where LDA #$01 ends at 8 bits
.assert marks_tail = $A4A72D, error
.assert marks_unchosen = $A4A734, error
.assert marks_unchosen + 2 = $A4A736, error
.assert mark_cell = $A4A741, error
.assert team_marks = $A4A766, error
.assert team1_load + 2 = $A4A76B, error         ; where the 8-bit reading meets an instruction start
.assert option_row = $A4A785, error
.assert * = $A4A7AA, error                      ; the caption entries

; The 8-bit entries: each hands over where its first 16-bit immediate
; reads short.
.segment "RA4A64A_M1X1"
.org $A4A64A
.a8
.i8
                lda #$01
close_m1_end:
.assert close_m1_end = $A4A64C, error

.segment "RA4A696_M1X1"
.org $A4A696
.a8
.i8
                stz z:$18
                stz a:$14EE
open_m1_marks:  jsl $A4A70A
                lda a:$1E4C
                cmp #$01
open_m1_end:
.assert open_m1_marks + 4 = $A4A69F, error
.assert open_m1_end = $A4A6A4, error

.segment "RA4A69F_M1X1"
.org $A4A69F
.a8
.i8
                lda a:$1E4C
                cmp #$01
body_m1_end:
.assert body_m1_end = $A4A6A4, error

; With a byte choice the first path reads the position's LDY and JSR bytes
; as LDY #$2C, EOR $4120,Y, LDA [$E6], INC A and the same for the second
; position (LDA [$6B] from the RTL's byte), and meets the second path at
; LDA #$01: both hand over at $A4:A722.
.segment "RA4A70A_M1X1"
.org $A4A70A
.a8
.i8
                lda a:$14EE
                bne marks_m1_second
                stz z:$1A
                ldy #$2C
                eor a:$4120,y
                lda [$E6]
                inc a
                ldy #$8C
                eor a:$4120,y
                lda [$6B]
marks_m1_second: lda #$01                       ; $A4:A720
marks_m1_end:
.assert marks_m1_second = $A4A720, error
.assert marks_m1_end = $A4A722, error

.segment "RA4A734_M1X1"
.org $A4A734
.a8
.i8
                lda #$01
unchosen_m1_end:
.assert unchosen_m1_end = $A4A736, error

; LDX #$00, then the page's high byte and LDA's opcode and operand low byte
; read as ORA $D0BD.
.segment "RA4A766_M1X1"
.org $A4A766
.a8
.i8
                ldx #$00
                ora a:$D0BD
teams_m1_end:
.assert teams_m1_end = $A4A76B, error
