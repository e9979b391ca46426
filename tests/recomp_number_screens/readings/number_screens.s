; The bank-$8A number screens and their neighbours, as far as their bytes
; are known: the game runs them with 16-bit registers (8-bit A at $8A:E5B7)
; in the interpreter; their native variants read the same bytes with 8-bit
; registers. The direct page is the caller's record.
.include "reading.inc"

; One row of a number screen: the number in the record word `word` printed
; at `pos` by `printer` (tile word $D983). Read with 8-bit registers the 12
; bytes are LDA #$83; CMP $..A6,Y; LDY #lo; TSB $22 and the printer's
; address bytes, and no call is made.
.macro number_row word, pos, printer
                lda #$D983
                ldx z:word
                ldy #pos
                jsl printer
.endmacro

; ---- Campaign kind test (the rest lies in the cartridge) ----
; Read with 8-bit registers the BNE's offset $07 opens an ORA [dp] whose
; operand is the first byte of that cartridge code.
campaign_set = $8AE31B
.segment "R8AE30C"
.org $8AE30C
.a16
.i16
campaign_test:  lda a:$1648                     ; $8A:E30C
                bit #$0400
                bne campaign_set
.assert campaign_test = $8AE30C, error
.assert * = $8AE314, error

; ---- The first team's identity word into D+$82 ----
.segment "R8AE349"
.org $8AE349
.a16
.i16
team_save:      lda a:$0DA0                     ; $8A:E349
                sta z:$82
                phb
                lda #$0013                      ; $8A:E34F
.assert team_save = $8AE349, error
.assert * = $8AE352, error

.segment "R8AE349_M1X1"
.org $8AE349
.a8
.i8
                lda a:$0DA0
                sta z:$82
                phb
                lda #$13
team_save_m1:   brk                             ; $8A:E351
.assert team_save_m1 = $8AE351, error

; ---- ... and back ----
.segment "R8AE36B"
.org $8AE36B
.a16
.i16
team_restore:   lda z:$82                       ; $8A:E36B
                sta a:$0DA0
                phd
                lda #$0000                      ; $8A:E371
.assert team_restore = $8AE36B, error
.assert * = $8AE374, error

.segment "R8AE36B_M1X1"
.org $8AE36B
.a8
.i8
                lda z:$82
                sta a:$0DA0
                phd
                lda #$00
team_restore_m1: brk                            ; $8A:E373
.assert team_restore_m1 = $8AE373, error

; ---- $8A:E3A1 opens with LDA #$0028 ----
.segment "R8AE3A1"
.org $8AE3A1
.a16
.i16
entry_e3a1:     lda #$0028                      ; $8A:E3A1
.assert entry_e3a1 = $8AE3A1, error

.segment "R8AE3A1_M1X1"
.org $8AE3A1
.a8
.i8
                lda #$28
entry_e3a1_m1:  brk                             ; $8A:E3A3
.assert entry_e3a1_m1 = $8AE3A3, error

; ---- Eleven rows of numbers: the six whose bytes are known, and the last two ----
.segment "R8AE4BF"
.org $8AE4BF
.a16
.i16
number_rows:    number_row $42, $0413, $859598  ; $8A:E4BF
                number_row $44, $0613, $859598
                number_row $46, $0813, $859498
                number_row $48, $0A11, $85950E
                number_row $4A, $0C11, $859538
                number_row $4C, $0E11, $85950E  ; then D+$4E, $50, $52 by printers not known here
.assert number_rows = $8AE4BF, error
.assert * = $8AE4BF + 6 * 12, error

.segment "R8AE52B"
.org $8AE52B
.a16
.i16
rows_last:      number_row $54, $1611, $85950E  ; $8A:E52B
                number_row $56, $1811, $85950E
rows_rtl:       rtl                             ; $8A:E543
.assert rows_last = $8AE4BF + 9 * 12, error
.assert rows_rtl = $8AE543, error

; ---- One number on eleven rows from the position table $A4:F8D1 ----
.segment "R8AE544"
.org $8AE544
.a16
.i16
row_column:     stz z:$C0                       ; $8A:E544
                lda z:$C0
                asl a
                tax
                lda f:$A4F8D1,x
                tay
                lda #$D983
                ldx z:$78
column_jsl:     jsl $859498                     ; $8A:E554
column_ret:     inc z:$C0                       ; $8A:E558
                lda z:$C0
                cmp #$000B                      ; $8A:E55C
.assert row_column = $8AE544, error
.assert column_jsl = $8AE554, error
.assert column_ret = $8AE558, error
.assert * = $8AE55F, error

.segment "R8AE544_M1X1"
.org $8AE544
.a8
.i8
                stz z:$C0
                lda z:$C0
                asl a
                tax
                lda f:$A4F8D1,x
                tay
                lda #$83
                cmp a:$78A6,y                   ; the immediate's high byte, LDX $78
                jsl $859498
                inc z:$C0
                lda z:$C0
                cmp #$0B
row_column_m1:  brk                             ; $8A:E55E
.assert row_column_m1 = $8AE55E, error

; ---- Seven rows of numbers: the first two and the fourth are known ----
.segment "R8AE562"
.org $8AE562
.a16
.i16
rows_b:         number_row $58, $A30E, $859424  ; $8A:E562
                number_row $5C, $260F, $859598  ; then D+$60 at a position not known here
.assert rows_b = $8AE562, error

.segment "R8AE586"
.org $8AE586
.a16
.i16
rows_b4:        number_row $66, $2D0F, $859498  ; $8A:E586
.assert rows_b4 = $8AE562 + 3 * 12, error

; ---- 5 x D+$7A + 13 (8-bit accumulator, 16-bit index registers) ----
.segment "R8AE5B7"
.org $8AE5B7
.a8
.i16
kit_index:      lda z:$7A                       ; $8A:E5B7
                asl a
                asl a
                clc
                adc z:$7A
                clc
                adc #$0D
                phx
                tay
                ldx #$0038                      ; $8A:E5C3
.assert kit_index = $8AE5B7, error
.assert * = $8AE5C6, error

.segment "R8AE5B7_M1X1"
.org $8AE5B7
.a8
.i8
                lda z:$7A
                asl a
                asl a
                clc
                adc z:$7A
                clc
                adc #$0D
                phx
                tay
                ldx #$38
kit_index_m1:   brk                             ; $8A:E5C5
.assert kit_index_m1 = $8AE5C5, error

; ---- Three word pairs, each drawn through $8A:E79A when set ----
; Read with 8-bit registers each LDX's high byte opens a TSB, ORA or ASL on
; the direct page whose operand is the first byte of the cartridge code
; that follows.
.segment "R8AE5CE"
.org $8AE5CE
.a16
.i16
pairs:          lda z:$58                       ; $8A:E5CE
                beq pair_2
                ldy z:$5A
                jsl $8AE79A
                txa
                ldx #$0475
.assert pairs = $8AE5CE, error
.assert * = $8AE5DC, error

.segment "R8AE5E3"
.org $8AE5E3
.a16
.i16
pair_2:         lda z:$60                       ; $8A:E5E3
                beq pair_3
                ldy z:$62
                jsl $8AE79A
                txa
                ldx #$0535
.assert pair_2 = $8AE5F2 - 15, error

.segment "R8AE5F8"
.org $8AE5F8
.a16
.i16
pair_3:         lda z:$6A                       ; $8A:E5F8
                beq pairs_none
                ldy z:$6C
                jsl $8AE79A
                txa
                ldx #$0615
.assert pair_3 = $8AE607 - 15, error

.segment "R8AE60D"
.org $8AE60D
.a16
.i16
pairs_none:     jsl $8AE7B5                     ; $8A:E60D
pairs_rtl:      rtl                             ; $8A:E611
entry_e612:     lda #$0000                      ; $8A:E612
.assert pairs_none = $8AE60D, error
.assert pairs_rtl = $8AE611, error
.assert entry_e612 = $8AE612, error

.segment "R8AE612_M1X1"
.org $8AE612
.a8
.i8
                lda #$00
entry_e612_m1:  brk                             ; $8A:E614
.assert entry_e612_m1 = $8AE614, error

; ---- One of six 35-byte blocks per set word ----
; Each test is 14 bytes: LDA dp; BEQ to the next; LDA #block; LDX #imm;
; then cartridge code. Only its first eight bytes are known here (the LDX's
; operand is not), so they are read with 8-bit registers, as the native
; variant reads them: the block's high byte opens INC $A2 ($E6) or
; SBC [$A2] ($E7) with the LDX opcode as its operand.
.macro block_test word, k, next
                lda z:word
                beq next
                lda #.lobyte($E68B + 35 * k)
                .if .hibyte($E68B + 35 * k) = $E6
                inc z:$A2
                .else
                sbc [$A2]
                .endif
.endmacro

.segment "R8AE636"
.org $8AE636
.a8
.i8
block_tests:    block_test $5C, 0, block_1      ; $8A:E636
.assert block_tests = $8AE636, error
.segment "R8AE644"
.org $8AE644
.a8
.i8
block_1:        block_test $60, 1, block_2      ; $8A:E644
.segment "R8AE652"
.org $8AE652
.a8
.i8
block_2:        block_test $66, 2, block_3      ; $8A:E652
.segment "R8AE660"
.org $8AE660
.a8
.i8
block_3:        block_test $6A, 3, block_4      ; $8A:E660
.segment "R8AE66E"
.org $8AE66E
.a8
.i8
block_4:        block_test $70, 4, block_5      ; $8A:E66E
.segment "R8AE67C"
.org $8AE67C
.a8
.i8
block_5:        block_test $74, 5, blocks_rtl   ; $8A:E67C
.segment "R8AE68A"
.org $8AE68A
blocks_rtl:     rtl                             ; $8A:E68A
.assert blocks_rtl = $8AE636 + 6 * 14, error
.assert block_5 = $8AE636 + 5 * 14, error

; ---- Y into the scratch word $0000, X := 0 (the rest lies in the cartridge) ----
.segment "R8AE79A"
.org $8AE79A
.a16
.i16
entry_e79a:     sty a:$0000                     ; $8A:E79A
                ldx #$0000
.assert entry_e79a = $8AE79A, error

.segment "R8AE79A_M1X1"
.org $8AE79A
.a8
.i8
                sty a:$0000
                ldx #$00
entry_e79a_m1:  brk                             ; $8A:E79F
.assert entry_e79a_m1 = $8AE79F, error

.segment "R8AE7B5"
.org $8AE7B5
.a16
.i16
entry_e7b5:     ldy #$0008                      ; $8A:E7B5
.assert entry_e7b5 = $8AE7B5, error

.segment "R8AE7B5_M1X1"
.org $8AE7B5
.a8
.i8
                ldy #$08
entry_e7b5_m1:  brk                             ; $8A:E7B7
.assert entry_e7b5_m1 = $8AE7B7, error

.segment "R8AE8F3"
.org $8AE8F3
.a16
.i16
entry_e8f3:     ldy #$0011                      ; $8A:E8F3
.assert entry_e8f3 = $8AE8F3, error

.segment "R8AE8F3_M1X1"
.org $8AE8F3
.a8
.i8
                ldy #$11
entry_e8f3_m1:  brk                             ; $8A:E8F5
.assert entry_e8f3_m1 = $8AE8F5, error

; ---- Screen script by number: the offset from $A4:F8BB, no bound check ----
; No immediates: the bytes read the same with 8-bit registers.
.segment "R8AE918"
.org $8AE918
.a16
.i16
script_pick:    lda z:$42                       ; $8A:E918
                asl a
                tax
                lda f:$A4F8BB,x
script_jsl:     jsl $859FD6                     ; $8A:E920
script_rtl:     rtl                             ; $8A:E924
.assert script_pick = $8AE918, error
.assert script_jsl = $8AE920, error
.assert script_rtl = $8AE924, error

.segment "R8AE980"
.org $8AE980
.a16
.i16
entry_e980:     ldx #$0000                      ; $8A:E980
.assert entry_e980 = $8AE980, error

.segment "R8AE980_M1X1"
.org $8AE980
.a8
.i8
                ldx #$00
entry_e980_m1:  brk                             ; $8A:E982
.assert entry_e980_m1 = $8AE982, error
