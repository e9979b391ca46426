; The caption rows of bank $A4 $A7AA-$A8B4, read with 8-bit registers: the
; game runs all of them with 16-bit registers in the interpreter, and only
; their 8-bit copies are native.
;
; Each chunk is the 8-bit reading as far as the bytes are known: the entries
; $A4:A7AA and $A4:A7B1 up to their stated hand-overs; the rows $A4:A7D5,
; $A4:A816, $A4:A850 and $A4:A885 up to the high byte of their first tile
; word, whose priority and flip bits are the cartridge's and decide which
; instruction the 8-bit copy reads there (the interpreter goes on at that
; byte); the captions $A4:A807 whole (the same bytes at both widths).
.include "reading.inc"

.segment "RA4A7AA"
.org $A4A7AA
.a8
.i8
caption_a:      lda #$01                        ; $A4:A7AA
caption_a_end:
.assert caption_a = $A4A7AA, error
.assert caption_a_end = $A4A7AC, error

.segment "RA4A7B1"
.org $A4A7B1
.a8
.i8
caption_b:      lda #$A6                        ; $A4:A7B1
caption_b_end:
.assert caption_b = $A4A7B1, error
.assert caption_b_end = $A4A7B3, error

; LDY #$5851 reads as LDY #$51 and CLI.
.segment "RA4A7D5"
.org $A4A7D5
.a8
.i8
caption_row:    stz z:$18                       ; $A4:A7D5
                ldy #$51
                cli
row_open:       jsl $808DE8                     ; $A4:A7DA
                lda #$C0                        ; tile $1C0
caption_row_end:                                ; $A4:A7E0: the tile word's high byte
.assert caption_row = $A4A7D5, error
.assert row_open = $A4A7DA, error
.assert caption_row_end = $A4A7E0, error

.segment "RA4A807"
.org $A4A807
.a8
.i8
captions:       stz z:$18                       ; $A4:A807: the rows are drawn
captions_1:     jsl $A4A816
captions_2:     jsl $A4A850
captions_3:     jsl $A4A885
captions_rtl:   rtl                             ; $A4:A815
.assert captions = $A4A807, error
.assert captions_1 = $A4A809, error
.assert * = $A4A816, error

.segment "RA4A816"
.org $A4A816
.a8
.i8
rows_top:       ldy #$2F                        ; $A4:A816: LDY #$582F
                cli
top_open:       jsl $808DE8
                lda #$D1                        ; tile $1D1
rows_top_end:                                   ; $A4:A81F
.assert rows_top = $A4A816, error
.assert rows_top_end = $A4A81F, error

.segment "RA4A850"
.org $A4A850
.a8
.i8
rows_mid:       ldy #$71                        ; $A4:A850: LDY #$5871
                cli
mid_open:       jsl $808DE8
                lda #$C7                        ; tile $1C7
rows_mid_end:                                   ; $A4:A859
.assert rows_mid = $A4A850, error
.assert rows_mid_end = $A4A859, error

.segment "RA4A885"
.org $A4A885
.a8
.i8
rows_end:       ldy #$53                        ; $A4:A885: LDY #$5853
                cli
end_open:       jsl $808DE8
                lda #$CA                        ; tile $1CA
rows_end_end:                                   ; $A4:A88E
.assert rows_end = $A4A885, error
.assert rows_end_end = $A4A88E, error
