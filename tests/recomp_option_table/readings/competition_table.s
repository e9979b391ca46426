; The competition table of bank $A4: the match update $A4:AD74, the rows of
; the two teams $A4:AD9F, the cell writers $A4:AE16 (word add), $A4:AE2E
; (byte add), $A4:AE4D (byte store) and $A4:AE64 (running maximum), the
; scratch clear $A4:AE8C, the result columns $A4:AEA0 and the total columns
; $A4:AF46. Every cell goes through a cell writer with A = the row offset,
; X = the column and Y = the value.
.include "reading.inc"

.segment "RA4AD74"
.org $A4AD74
.a16
.i16
match_update:   jsl $A4AD9F                     ; $A4:AD74: the two rows
                stx a:$0004
                sty a:$0006
update_results: jsl $A4AEA0                     ; $A4:AD7E
                jsl $A4AF46                     ; $A4:AD82
                jsl $A4B049                     ; $A4:AD86: the row steps of the bests
                jsl $A4B13A
                jsl $A4B1E7
                jsl $A4B257
                jsl $A4B2CA
                jsl $A4B34D
update_rtl:     rtl                             ; $A4:AD9E
.assert match_update = $A4AD74, error
.assert update_results = $A4AD7E, error
.assert update_rtl = $A4AD9E, error

; The rows: 0 and 1, the numbers themselves, or the numbers' entries in the
; row table $7E:DE4B; each offset is 40 x row through the multiply.
rows:           lda f:$7EDE07                   ; $A4:AD9F
                bit #$0400
                bne rows_numbers
                lda f:$7EDE07                   ; $A4:ADA8
                bit #$0002
                bne rows_table
                ldx #$0000
                ldy #$0028
                rtl
rows_numbers:   lda f:$7EDE37                   ; $A4:ADB8
                tay
                lda #$0028
                jsl $808AD8
                sta a:$0000
                lda f:$7EDE39
                tay
                lda #$0028
                jsl $808AD8
                sta a:$0008
                ldx a:$0000
                ldy a:$0008
                rtl
rows_table:     lda f:$7EDE37                   ; $A4:ADDD
                tax
                lda f:$7EDE4B,x
                and #$00FF
                tay
                lda #$0028
                jsl $808AD8
                sta a:$0000
                lda f:$7EDE39
                tax
                lda f:$7EDE4B,x
                and #$00FF
                tay
                lda #$0028
                jsl $808AD8
                sta a:$0008
                ldx a:$0000
                ldy a:$0008
                rtl
.assert rows = $A4AD9F, error
.assert rows_numbers = $A4ADB8, error           ; BNE's offset $10: the 8-bit BPL's $AF
.assert * <= $A4AE16, error

; $A4:AD9F with 8-bit registers: BIT #$00, the $04 as TSB $D0 and BNE's
; offset $10 as BPL, whose operand (LDA's $AF) lands on $A4:AD58; when it
; does not branch, ORA [$DE] and ROR $0289,X, then the interpreter at the
; $00 of BIT #$0002.
.segment "RA4AD9F_M1X1"
.org $A4AD9F
.a8
.i8
                lda f:$7EDE07
                bit #$00
                tsb z:$D0
                bpl $A4AD58
                ora [$DE]
                ror a:$0289,x
rows_m1_end:                                    ; $A4:ADAE
.assert rows_m1_end = $A4ADAE, error

; The cell writers: X into $0000, Y into $0002, the cell index A + X.
.segment "RA4AE16"
.org $A4AE16
.a16
.i16
word_add:       stx a:$0000                     ; $A4:AE16
                sty a:$0002
                clc
                adc a:$0000
                tax
                lda f:$7EE3E8,x
                clc
                adc a:$0002
                sta f:$7EE3E8,x
                rtl
byte_add:       stx a:$0000                     ; $A4:AE2E
                sty a:$0002
                clc
                adc a:$0000
                tax
                lda f:$7EE3E8,x
                and #$00FF
                clc
                adc a:$0002
                sep #$20
                sta f:$7EE3E8,x
                rep #$20
                rtl
byte_store:     stx a:$0000                     ; $A4:AE4D
                sty a:$0002
                clc
                adc a:$0000
                tax
                lda a:$0002
                sep #$20
                sta f:$7EE3E8,x
                rep #$20
                rtl
running_max:    stx a:$0000                     ; $A4:AE64
                sty a:$0002
                clc
                adc a:$0000
                tax
                lda f:$7EE3E8,x
                and #$00FF
                cmp a:$0002
                bmi max_store
                clc
                rtl
max_store:      lda a:$0002
                sep #$20
                sta f:$7EE3E8,x
                rep #$20
                sec
                rtl
.a16
.assert word_add = $A4AE16, error
.assert byte_add = $A4AE2E, error
.assert byte_store = $A4AE4D, error
.assert running_max = $A4AE64, error
.assert * <= $A4AE8C, error

; $A4:AE2E and $A4:AE64 with 8-bit registers: the cell byte loaded, AND #$FF,
; then the interpreter at the mask's $00.
.segment "RA4AE2E_M1X1"
.org $A4AE2E
.a8
.i8
                stx a:$0000
                sty a:$0002
                clc
                adc a:$0000
                tax
                lda f:$7EE3E8,x
                and #$FF
byte_add_m1_end:                                ; $A4:AE3F
.assert byte_add_m1_end = $A4AE3F, error

.segment "RA4AE64_M1X1"
.org $A4AE64
.a8
.i8
                stx a:$0000
                sty a:$0002
                clc
                adc a:$0000
                tax
                lda f:$7EE3E8,x
                and #$FF
max_m1_end:                                     ; $A4:AE75
.assert max_m1_end = $A4AE75, error

; The scratch clear, then the result columns.
.segment "RA4AE8C"
.org $A4AE8C
.a16
.i16
scratch_clear:  lda #$0000                      ; $A4:AE8C
                ldx #$0000
                sep #$20
clear_loop:     stz a:$0008,x
                inx
                inc a
                cmp #$18
                bcc clear_loop
                rep #$20
                rtl
.assert scratch_clear = $A4AE8C, error
.assert * = $A4AEA0, error

results:        lda a:$0004                     ; $A4:AEA0: played +1 in both rows
                ldx #$0013
                ldy #$0001
                jsl $A4AE2E
                lda a:$0006
                ldx #$0013
                ldy #$0001
                jsl $A4AE2E
                lda f:$7EDE07                   ; $A4:AEBA: the result rule
                bit #$0002
                bne result_league
                bit #$0010
                bne result_knockout
                bit #$0008
                bne result_knockout
                bit #$0004
                bne result_league
result_knockout: jsl $85DAD6                    ; $A4:AED2
                bcc team1_won
                bra team2_won
result_league:  lda a:$0DD0                     ; $A4:AEDA
                bit #$1000
                bne team1_won
                bit #$0800
                bne team2_won
                lda a:$0DA2
                cmp a:$0EA2
                beq result_draw
                bcs team1_won
team2_won:      lda a:$0004                     ; $A4:AEF1
                ldx #$0001
                ldy #$0001
                jsl $A4AE2E
                lda a:$0006
                ldx #$0000
                ldy #$0001
                jsl $A4AE2E
                rtl
team1_won:      lda a:$0004                     ; $A4:AF0C
                ldx #$0000
                ldy #$0001
                jsl $A4AE2E
                lda a:$0006
                ldx #$0001
                ldy #$0001
                jsl $A4AE2E
                rtl
result_draw:    lda a:$0004                     ; $A4:AF27
                ldx #$0002
                ldy #$0001
                jsl $A4AE2E
                lda a:$0006
                ldx #$0002
                ldy #$0001
                jsl $A4AE2E
                rtl
.assert results = $A4AEA0, error
.assert result_knockout = $A4AED2, error
.assert result_league = $A4AEDA, error
.assert team2_won = $A4AEF1, error
.assert team1_won = $A4AF0C, error
.assert result_draw = $A4AF27, error
.assert * <= $A4AF46, error

.segment "RA4AE8C_M1X1"
.org $A4AE8C
.a8
.i8
                lda #$00
clear_m1_end:                                   ; $A4:AE8E
.assert clear_m1_end = $A4AE8E, error

.segment "RA4AEA0_M1X1"
.org $A4AEA0
.a8
.i8
                lda a:$0004
                ldx #$13
results_m1_end:                                 ; $A4:AEA5
.assert results_m1_end = $A4AEA5, error

; The total columns: goals, difference, the five count bytes (the high
; byte of each word read cleared) and the formation's low byte, team 1's
; row, then team 2's.
.macro totals row, score, other, cae, caf, cab, cac, cad, formation
                lda a:row
                ldx #$0003
                ldy a:score
                jsl $A4AE16
                lda a:score
                sec
                sbc a:other
                tay
                lda a:row
                ldx #$0005
                jsl $A4AE16
                count row, cae, $0009
                count row, caf, $000B
                count row, cab, $000D
                count row, cac, $000F
                count row, cad, $0011
                lda a:row
                ldx #$0014
                ldy a:formation
                jsl $A4AE4D
.endmacro
.macro count row, byte, column
                lda a:byte
                and #$00FF
                tay
                lda a:row
                ldx #column
                jsl $A4AE16
.endmacro

.segment "RA4AF46"
.org $A4AF46
.a16
.i16
totals_team1:   totals $0004, $0DA2, $0EA2, $0DAE, $0DAF, $0DAB, $0DAC, $0DAD, $0DA6
totals_team2:   totals $0006, $0EA2, $0DA2, $0EAE, $0EAF, $0EAB, $0EAC, $0EAD, $0EA6
totals_rtl:     rtl                             ; $A4:B048
.assert totals_team1 = $A4AF46, error
.assert totals_team2 = $A4AFC7, error
.assert totals_rtl = $A4B048, error
.assert * = $A4B049, error                      ; the per-match bests

.segment "RA4AF46_M1X1"
.org $A4AF46
.a8
.i8
                lda a:$0004
                ldx #$03
totals_m1_end:                                  ; $A4:AF4B
.assert totals_m1_end = $A4AF4B, error
