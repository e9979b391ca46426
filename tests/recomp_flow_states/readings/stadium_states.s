; States 4-7 of the pre-match flow ($83:B11A-$83:B230). The last two
; instructions of state 4 are the common exit $83:B15B of states 0 to 6;
; state 7 has its own. State 5 stores the scene layout by a direct-page
; operand, which lets its listed steps end at $83:B17E with the JMP to the
; common exit.
.include "reading.inc"

.segment "R83B11A"
.org $83B11A
.a16
.i16
stadium_start:  jsl $8B8C90                     ; $83:B11A
                lda a:$1E5C                     ; $83:B11E
                asl a
                asl a
                clc
                adc a:$1E4C
                asl a
                tay
                ldx a:$A9D7,y
                jsl $80B527                     ; $83:B12C
                lda a:$1E4C                     ; $83:B130
                asl a
                tay
                ldx a:$AC7D,y
                beq start_scroll
                jsl $80B527                     ; $83:B13A
start_scroll:   sec                             ; $83:B13E
                lda f:$7FFF98
                sbc #$0008                      ; $83:B143
                sta a:$13C0
                sec
                lda f:$7FFF9A
                sbc #$00E0
                sta a:$13D0
                sta a:$19A4
                jsl $8B8CEC                     ; $83:B157
advance:        inc z:$72                       ; $83:B15B: the common exit
                rtl
.assert stadium_start = $83B11A, error
.assert start_scroll = $83B13E, error
.assert start_scroll + 5 + 2 = $83B145, error   ; where SBC #$08 ends at 8 bits
.assert advance = $83B15B, error

scene_fill:     jsl $8B8C0D                     ; $83:B15E
                bcs fill_done
                rtl                             ; $83:B164
fill_done:      lda #$0008                      ; $83:B165: a stadium hook site
                sta z:$86
                jsl $8B8000                     ; $83:B16A
                jsl $83C298                     ; $83:B16E
                ldx #$0080
                ldy #$0000
                jsl $8B8BA0                     ; $83:B178
                jmp .loword(advance)            ; $83:B17C
.assert scene_fill = $83B15E, error
.assert fill_done = $83B165, error

scene_objects:  jsl $8B8BED                     ; $83:B17F
                bcs objects_done
                rtl                             ; $83:B185
objects_done:   jsl $98FA90                     ; $83:B186
                jsl $83C223                     ; $83:B18A
                lda a:$04AC                     ; $83:B18E
                clc
                adc #$0220                      ; $83:B192
                sta a:$04AC
                lda a:$050C
                clc
                adc #$0220
                sta a:$050C
                lda a:$100C
                clc
                adc #$0220
                sta a:$100C
                lda a:$19A2
                asl a
                tay
                jsl $8B8CC5                     ; $83:B1B1
                jmp .loword(advance)            ; $83:B1B5
.assert scene_objects = $83B17F, error
.assert objects_done = $83B186, error
.assert objects_done + 14 = $83B194, error      ; where ADC #$20 ends at 8 bits

scene_colours:  jsl $86D222                     ; $83:B1B8
                jsl $80A2EA                     ; $83:B1BC
colour_first:   ldy #$A414                      ; $83:B1C0
                lda #$0012
                jsl $A4922A                     ; $83:B1C6
                ldy #$8928
                jsl $80A31D                     ; $83:B1CD
colour_index:   lda a:$1E5C                     ; $83:B1D1
                asl a
                asl a
                clc
                adc a:$1E4C
                asl a
                tax
                lda f:$81A9AB,x
                tay
colour_08:      lda #$0008                      ; $83:B1E1
                jsl $A4922A                     ; $83:B1E4
                lda f:$81A9C1,x
                tay
                lda #$000A
                jsl $A4922A                     ; $83:B1F0
                cpx #$0008
                beq colour_0c
                cpx #$000C                      ; $83:B1F9
                bcc colour_14
colour_0c:      ldy #$A27E                      ; $83:B1FE
                lda #$000C
                jsl $A4922A                     ; $83:B204
colour_14:      lda f:$81A995,x                 ; $83:B208
                beq colour_1e_test
                tay
                lda #$0014
                jsl $A4922A                     ; $83:B212
colour_1e_test: cpx #$0012                      ; $83:B216
                bne colour_pick
                ldy #$BE82
                lda #$001E
                jsl $A4922A                     ; $83:B221
colour_pick:    lda a:$1E4C                     ; $83:B225
                asl a
                tay
                jsl $8B8DC8                     ; $83:B22A
                inc z:$72                       ; $83:B22E
                rtl                             ; $83:B230
.assert scene_colours = $83B1B8, error
.assert colour_first = $83B1C0, error
.assert colour_index = $83B1D1, error
.assert colour_08 + 2 = $83B1E3, error          ; where LDA #$08 ends at 8 bits
.assert colour_0c = $83B1FE, error
.assert colour_14 = $83B208, error
.assert colour_1e_test = $83B216, error
.assert colour_pick = $83B225, error
.assert * = $83B231, error                      ; state 8

.segment "R83B143_M1X1"
.org $83B143
.a8
.i8
                sbc #$08
fill_m1_end:
.assert fill_m1_end = $83B145, error

.segment "R83B165_M1X1"
.org $83B165
.a8
.i8
                lda #$08
scene_m1_end:
.assert scene_m1_end = $83B167, error

.segment "R83B192_M1X1"
.org $83B192
.a8
.i8
                adc #$20
objects_m1_end:
.assert objects_m1_end = $83B194, error

; State 7 with 8-bit registers: the first colour copy's bytes and the
; palette script's start read as other instructions, then the setting index
; and the first table read as in the 16-bit reading, up to LDA #$08.
.segment "R83B1C0_M1X1"
.org $83B1C0
.a8
.i8
                ldy #$14                        ; $83:B1C0
                ldy z:$A9
                ora ($00)
                jsl $A4922A                     ; $83:B1C6
                ldy #$28                        ; $83:B1CA
                bit #$22
                ora a:$80A3,x
                lda a:$1E5C                     ; $83:B1D1
                asl a
                asl a
                clc
                adc a:$1E4C
                asl a
                tax
                lda f:$81A9AB,x
                tay
                lda #$08                        ; $83:B1E1
colours_m1_end:
.assert colours_m1_end = $83B1E3, error
