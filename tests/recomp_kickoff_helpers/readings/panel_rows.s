; The panel, row and palette-copy helpers of bank $A4: the palette-table
; copy under data bank $81, the short cell steps that hand over after their
; first instructions, the row of eight cells, the panel line with its text
; call, and the campaign-state tests.
.include "reading.inc"

; ---- $A4:C065: the colour-block copy with DB = $81 ----
.segment "RA4C065"
.org $A4C065
.a16
.i16
colour_copy:    phb                             ; $A4:C065
                pea $8100
                plb                             ; DB := $00
                plb                             ; DB := $81
colour_call:    jsl $A4922A                     ; $A4:C06B
colour_back:    plb                             ; $A4:C06F: the caller's DB
colour_rtl:     rtl                             ; $A4:C070
.assert colour_copy = $A4C065, error
.assert colour_call = $A4C06B, error
.assert colour_back = $A4C06F, error
.assert colour_rtl = $A4C070, error

; ---- $A4:C1CA and $A4:C1FE (8-bit registers): cell set-up prefixes ----
.segment "RA4C1CA"
.org $A4C1CA
.a8
.i8
cell_bank_c:    stx a:$0000                     ; $A4:C1CA
                phb
                lda #$0C
cell_bank_c_end:                                ; $A4:C1D0: the interpreter goes on
.assert cell_bank_c = $A4C1CA, error
.assert cell_bank_c_end = $A4C1D0, error

.segment "RA4C1FE"
.org $A4C1FE
.a8
.i8
cell_bank_7:    stx a:$0000                     ; $A4:C1FE
                phb
                lda #$07
cell_bank_7_end:                                ; $A4:C204: the interpreter goes on
.assert cell_bank_7 = $A4C1FE, error
.assert cell_bank_7_end = $A4C204, error

; ---- $A4:C3F2 (8-bit registers): the campaign limit into the record ----
.segment "RA4C3F2"
.org $A4C3F2
.a8
.i8
limit_copy:     lda a:$167C                     ; $A4:C3F2
                sta z:$44
                sep #$20
                ldx #$00
limit_copy_end:                                 ; $A4:C3FB: the interpreter goes on
.assert limit_copy = $A4C3F2, error
.assert limit_copy_end = $A4C3FB, error

; ---- $A4:C473 (8-bit registers): the row of cells; $A4:C4C0 the cell ----
; Read with 16-bit index registers the same bytes load word immediates
; $3870 ... $A870, whose high bytes are the SEC ... TAY below.
.segment "RA4C473"
.org $A4C473
.a8
.i8
row:            ldx z:$46                       ; $A4:C473
                ldy #$70
                sec
row_call_1:     jsl $A4C4C0                     ; $A4:C478
row_2:          ldx z:$48                       ; $A4:C47C
                ldy #$70
                pha
                jsl $A4C4C0
row_3:          ldx z:$4A                       ; $A4:C485
                ldy #$70
                cli
                jsl $A4C4C0
row_4:          ldx z:$4C                       ; $A4:C48E
                ldy #$70
                pla
                jsl $A4C4C0
row_5:          ldx z:$4E                       ; $A4:C497
                ldy #$70
                sei
                jsl $A4C4C0
row_6:          ldx z:$50                       ; $A4:C4A0
                ldy #$70
                dey
                jsl $A4C4C0
row_flag:       lda z:$42                       ; $A4:C4A9
                beq row_rtl
row_8:          ldx z:$52                       ; $A4:C4AD
                ldy #$70
                tya
                jsl $A4C4C0
row_9:          ldx z:$54                       ; $A4:C4B6
                ldy #$70
                tay
                jsl $A4C4C0
row_rtl:        rtl                             ; $A4:C4BF
cell:           stx a:$0000                     ; $A4:C4C0
                tya
cell_end:                                       ; $A4:C4C4: the interpreter goes on
.assert row = $A4C473, error
.assert row_call_1 = $A4C478, error
.assert row_2 = $A4C47C, error
.assert row_3 = $A4C485, error
.assert row_4 = $A4C48E, error
.assert row_5 = $A4C497, error
.assert row_6 = $A4C4A0, error
.assert row_flag = $A4C4A9, error
.assert row_8 = $A4C4AD, error
.assert row_9 = $A4C4B6, error
.assert row_rtl = $A4C4BF, error
.assert cell = $A4C4C0, error
.assert cell_end = $A4C4C4, error

; ---- $A4:C4F4 (8-bit registers) ----
.segment "RA4C4F4"
.org $A4C4F4
.a8
.i8
cell_zero:      lda #$00                        ; $A4:C4F4
cell_zero_end:                                  ; $A4:C4F6: the interpreter goes on
.assert cell_zero = $A4C4F4, error
.assert cell_zero_end = $A4C4F6, error

; ---- $A4:C5CA (8-bit registers): a cell with its doubled index ----
.segment "RA4C5CA"
.org $A4C5CA
.a8
.i8
cell_pair:      sta a:$0018                     ; $A4:C5CA
                txa
                asl a
                sta a:$0000
                tya
cell_pair_end:                                  ; $A4:C5D3: the interpreter goes on
.assert cell_pair = $A4C5CA, error
.assert cell_pair_end = $A4C5D3, error

; ---- $A4:CBA4 (8-bit registers): the set index against 4 ----
.segment "RA4CBA4"
.org $A4CBA4
.a8
.i8
set_test:       lda a:$11E6                     ; $A4:CBA4
                cmp #$04
set_test_end:                                   ; $A4:CBA9: the interpreter goes on
.assert set_test = $A4CBA4, error
.assert set_test_end = $A4CBA9, error

; ---- $A4:D10E (8-bit registers): the panel line; $A4:D1C1 its text call ----
.segment "RA4D10E"
.org $A4D10E
.a8
.i8
panel_line:     ldx z:$24                       ; $A4:D10E
                lda f:$82FB59,x
                sep #$20
                ldy z:$14
                lda a:$EBA9,y
                rep #$20
                tay
                phy
                lda a:$EBA6,x
                tax
                lda z:$00,x
                pha
                lsr a
                tax
                lda #$20D3
panel_number:   jsl $8595A2                     ; $A4:D12B
panel_back:     lda z:$24                       ; $A4:D12F
                plx
                ply
                iny
                iny
                iny
panel_jump:     jmp $D1C1                       ; $A4:D136
.assert panel_line = $A4D10E, error
.assert panel_number = $A4D12B, error
.assert panel_back = $A4D12F, error
.assert panel_jump = $A4D136, error

.segment "RA4D1C1"
.org $A4D1C1
.a16
.i8
text_call:      sta a:$0006                     ; $A4:D1C1
                phd
                lda #$0000
                tcd
                stx z:$18
                sty z:$1C
                lda a:$0006
                asl a
                tax
                lda f:$82FB13,x
                sta z:$1E
                lda #$0007
text_print:     jsl $85B28E                     ; $A4:D1DB
text_back:      pld                             ; $A4:D1DF
text_rtl:       rtl                             ; $A4:D1E0
.assert text_call = $A4D1C1, error
.assert text_print = $A4D1DB, error
.assert text_back = $A4D1DF, error
.assert text_rtl = $A4D1E0, error

; ---- $A4:D29A (8-bit registers): a zero word on the stack ----
.segment "RA4D29A"
.org $A4D29A
.a8
.i8
zero_pair:      pea $0000                       ; $A4:D29A
                lda $01,s
                tax
                lda #$00
zero_pair_end:                                  ; $A4:D2A2: the interpreter goes on
.assert zero_pair = $A4D29A, error
.assert zero_pair_end = $A4D2A2, error

; ---- $A4:D2E5, $A4:D2EA, $A4:D2F4 and their copy at $A4:D32B/$A4:D335 ----
.segment "RA4D2E5"
.org $A4D2E5
.a8
.i8
zero_call:      jsl $A4D29A                     ; $A4:D2E5
zero_call_rtl:  rtl                             ; $A4:D2E9
side_first:     ldy #$00                        ; $A4:D2EA
side_first_end:                                 ; $A4:D2EC: the interpreter goes on
.assert zero_call = $A4D2E5, error
.assert zero_call_rtl = $A4D2E9, error
.assert side_first = $A4D2EA, error
.assert side_first_end = $A4D2EC, error

.segment "RA4D2F4"
.org $A4D2F4
.a8
.i8
side_test:      ldx a:$1678,y                   ; $A4:D2F4
                lda a:$1648
                bit #$02
side_test_end:                                  ; $A4:D2FC: the interpreter goes on
.assert side_test = $A4D2F4, error
.assert side_test_end = $A4D2FC, error

.segment "RA4D32B"
.org $A4D32B
.a8
.i8
side_first_2:   ldy #$00                        ; $A4:D32B
side_first_2_end:                               ; $A4:D32D: the interpreter goes on
.assert side_first_2 = $A4D32B, error
.assert side_first_2_end = $A4D32D, error

.segment "RA4D335"
.org $A4D335
.a8
.i8
side_test_2:    ldx a:$1678,y                   ; $A4:D335
                lda a:$1648
                bit #$02
side_test_2_end:                                ; $A4:D33D: the interpreter goes on
.assert side_test_2 = $A4D335, error
.assert side_test_2_end = $A4D33D, error
