; The presentation roll: its start $0C:AFC9, the frame step $0C:AFE8 with
; its two cue tables ($8C:C7A5, 7-byte records; $8C:C810, 6-byte records),
; the row blanking $0C:B05A, the byte-list drawing $0C:B078 and the first
; two instructions of the game-mode handler body $0C:B0A4. The cue tables,
; the byte lists and the record address table $8C:CA6D are cartridge data.
.include "reading.inc"

.segment "R8CAFC9"
.org $8CAFC9
.a16
.i16
roll_start:     stz a:$19B6                     ; $0C:AFC9
                stz a:$19B8
                stz a:$13E0
                stz a:$13F0
                stz a:$13F4
                stz a:$13F2
roll_speed:     lda #$0000                      ; $0C:AFDB
                sta a:$13F8
                lda #$8000                      ; half a line per frame
                sta a:$13F6
                rtl
roll_frame:     lda a:$13F2                     ; $0C:AFE8: the position, 16.16
                clc
                adc a:$13F6
                sta a:$13F2
                lda a:$13F4
                adc a:$13F8
                sta a:$13F4
                sta a:$13F0
cue_a:          lda a:$19B6                     ; $0C:AFFE: record n of table A at 7 n
                asl a
                asl a
                asl a
                sec
                sbc a:$19B6
                tax
                lda a:$13F4
                sec
                sbc f:$8CC7A5,x
                bmi cue_b
cue_a_fire:     lda f:$8CC7A9,x                 ; $0C:B013
                tay
                lda f:$8CC7A7,x
                tax
cue_a_draw:     jsl $8A988F
cue_a_next:     lda #$0001                      ; $0C:B021
                clc
                adc a:$19B6
                sta a:$19B6
                bra cue_a
cue_b:          lda a:$19B8                     ; $0C:B02D: record n of table B at 6 n
                asl a
                sta z:$00
                asl a
                asl a
                sec
                sbc z:$00
                tax
                lda a:$13F4
                sec
                sbc f:$8CC810,x
                bmi roll_rows
                lda f:$8CC812,x
                sta z:$10
                lda f:$8CC814,x
                sta z:$12
cue_b_draw:     jsl $8CB078
                inc a:$19B8
roll_rows:      jsr .loword(blank_row)          ; $0C:B055
                rtl
blank_row:      lda a:$13F0                     ; $0C:B05A
                clc
blank_add:      adc #$0180
                bit #$0007
                bne blank_done
                and #$01F8
                asl a
                asl a
                clc
                adc #$5000
                tay
                lda #$1F01
blank_call:     jsl $8A9AEE
blank_done:     rts                             ; $0C:B077
byte_list:      stz z:$14                       ; $0C:B078
                lda #$0C0C
                sta z:$16
list_entry:     ldy z:$12                       ; $0C:B07F
                lda [$14],y
list_mask:      and #$00FF
                cmp #$00FF
                beq list_done
                cmp #$00FE
                beq list_next
                asl a
                tax
                lda f:$8CCA6D,x
                tax
                ldy z:$10
list_draw:      jsl $8A988F
list_next:      inc z:$10                       ; $0C:B09D
                inc z:$12
                bra list_entry
list_done:      rtl                             ; $0C:B0A3
.assert roll_start = $8CAFC9, error
.assert roll_speed + 2 = $8CAFDD, error          ; where LDA #$00 ends at 8 bits
.assert roll_frame = $8CAFE8, error
.assert cue_a_next + 2 = $8CB023, error          ; where LDA #$01 ends at 8 bits
.assert blank_row = $8CB05A, error
.assert blank_add + 2 = $8CB060, error           ; where ADC #$80 ends at 8 bits
.assert byte_list = $8CB078, error
.assert list_mask + 2 = $8CB085, error           ; where AND #$FF ends at 8 bits
.assert * = $8CB0A4, error                       ; the mode handler's body

; With 8-bit registers: the six low bytes, LDA #$00 and the interpreter at
; the high byte of LDA #$0000.
.segment "R8CAFC9_M1X1"
.org $8CAFC9
.a8
.i8
                stz a:$19B6
                stz a:$19B8
                stz a:$13E0
                stz a:$13F0
                stz a:$13F4
                stz a:$13F2
                lda #$00
roll_m1_start_end: brk                          ; $0C:AFDD: the interpreter goes on
.assert roll_m1_start_end = $8CAFDD, error

; The frame with 8-bit registers: the same steps with one-byte sums and
; table reads, up to LDA #$01 when a cue of table A fires.
.segment "R8CAFE8_M1X1"
.org $8CAFE8
.a8
.i8
                lda a:$13F2
                clc
                adc a:$13F6
                sta a:$13F2
                lda a:$13F4
                adc a:$13F8
                sta a:$13F4
                sta a:$13F0
cue_a_m1:       lda a:$19B6
                asl a
                asl a
                asl a
                sec
                sbc a:$19B6
                tax
                lda a:$13F4
                sec
                sbc f:$8CC7A5,x
                bmi cue_b_m1
                lda f:$8CC7A9,x
                tay
                lda f:$8CC7A7,x
                tax
                jsl $8A988F
                lda #$01
cue_a_m1_end:   brk                             ; $0C:B023: the interpreter goes on
                clc
                adc a:$19B6
                sta a:$19B6
                bra cue_a_m1
cue_b_m1:       lda a:$19B8
                asl a
                sta z:$00
                asl a
                asl a
                sec
                sbc z:$00
                tax
                lda a:$13F4
                sec
                sbc f:$8CC810,x
                bmi rows_m1
                lda f:$8CC812,x
                sta z:$10
                lda f:$8CC814,x
                sta z:$12
                jsl $8CB078
                inc a:$19B8
rows_m1:        jsr .loword(blank_row)
                rtl
.assert cue_a_m1_end = $8CB023, error
.assert rows_m1 = $8CB056, error

; The row blanking with an 8-bit accumulator: ADC #$80, and the bytes after
; it read as other instructions, which the interpreter runs.
.segment "R8CB05A_M1X1"
.org $8CB05A
.a8
.i8
                lda a:$13F0
                clc
                adc #$80
blank_m1_end:                                   ; $0C:B060: the interpreter goes on
.assert blank_m1_end = $8CB060, error

; The byte list with 8-bit registers: LDA #$0C, the rest of the load and
; the STA as TSB $1685, the list read, AND #$FF and the interpreter at the
; mask's high byte.
.segment "R8CB078_M1X1"
.org $8CB078
.a8
.i8
                stz z:$14
                lda #$0C
list_m1_tsb:    tsb a:$1685
                ldy z:$12
                lda [$14],y
                and #$FF
list_m1_end:    brk                             ; $0C:B085: the interpreter goes on
.assert list_m1_tsb = $8CB07C, error
.assert list_m1_end = $8CB085, error

; The game-mode handler's body with 8-bit A and X: the submode against 5;
; the rest of the handler is the cartridge's.
.segment "R8CB0A4"
.org $8CB0A4
.a8
.i8
mode_body:      lda z:$72                       ; $0C:B0A4
                cmp #$05
mode_body_end:                                  ; $0C:B0A8: the interpreter goes on
.assert mode_body = $8CB0A4, error
.assert mode_body_end = $8CB0A8, error
