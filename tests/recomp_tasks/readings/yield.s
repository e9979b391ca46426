; The screen-task yield $85:865A-$85:86C5 and the stub $85:862E. Only the
; bytes the native routines run are read; the rest of the entries $85:8670,
; $85:8687, $85:86A3, $85:86BC and $85:86C3 and the tail of $85:8693 run in
; the interpreter from the cartridge. Absolute operands go through the
; data bank; $38/$3A are the calling task's direct page.
.include "reading.inc"

; ---- $85:862E: only its 8-bit opening is native ----
.segment "R85862E"
.org $85862E
.a8
.i8
stub_2e:        ldx #$A0                        ; $85:862E
                ora ($B5),y
stub_2e_end:    brk                             ; $85:8632: the interpreter goes on
.assert stub_2e = $85862E, error
.assert stub_2e_end = $858632, error

; ---- $85:865A the yield body, and the opening of $85:8670 ----
.segment "R85865A"
.org $85865A
.a16
.i16
yield_body:     lda 3,s                         ; $85:865A: the caller's return address
                inc a
                inc a
                sta a:$1446                     ; the resume point
                lda 5,s                         ; its bank, and the byte above it
                sta a:$1448
                stx a:$1460                     ; the yield kind
                lda #$0200
                tsb a:$1406                     ; a yield happened
yield_rts:      rts                             ; $85:866F
yield_1a:       ldx #$0001                      ; $85:8670
.assert yield_body = $85865A, error
.assert yield_rts = $85866F, error
.assert yield_1a = $858670, error

.segment "R858670_M1X1"
.org $858670
.a8
.i8
                ldx #$01
yield_1a_end:   brk                             ; $85:8672
.assert yield_1a_end = $858672, error

; ---- $85:867C continuation $85:86DD, and the opening of $85:8687 ----
.segment "R85867C"
.org $85867C
.a16
.i16
cont_dd:        lda #$86DD                      ; $85:867C
                sta z:$38
                lda #$0085
                sta z:$3A
cont_dd_rtl:    rtl                             ; $85:8686
yield_1b:       ldx #$0001                      ; $85:8687
.assert cont_dd = $85867C, error
.assert cont_dd_rtl = $858686, error
.assert yield_1b = $858687, error

; The same bytes with 8-bit registers: LDA #$DD; STX $85; SEC; LDA #$85,
; then the $00 of the bank word.
.segment "R85867C_M1X1"
.org $85867C
.a8
.i8
                lda #$DD
                stx z:$85
                sec
                lda #$85
cont_dd_m1_end: brk                             ; $85:8683
.assert cont_dd_m1_end = $858683, error

.segment "R858687_M1X1"
.org $858687
.a8
.i8
                ldx #$01
yield_1b_end:   brk                             ; $85:8689
.assert yield_1b_end = $858689, error

; ---- $85:8693 continuation $85:86D7 (its last three bytes are not read) ----
.segment "R858693"
.org $858693
.a16
.i16
cont_d7:        lda #$86D7                      ; $85:8693
                sta z:$38
                lda #$0085
.assert cont_d7 = $858693, error
.assert * = $85869B, error

.segment "R858693_M1X1"
.org $858693
.a8
.i8
                lda #$D7
                stx z:$85
                sec
                lda #$85
cont_d7_m1_end: brk                             ; $85:869A
.assert cont_d7_m1_end = $85869A, error

; ---- $85:869E yield kind 2, and the opening of $85:86A3 (kind 3) ----
.segment "R85869E"
.org $85869E
.a16
.i16
yield_2:        ldx #$0002                      ; $85:869E
                bra yield_body
yield_3:        ldx #$0003                      ; $85:86A3
.assert yield_2 = $85869E, error
.assert yield_3 = $8586A3, error

.segment "R85869E_M0X1"
.org $85869E
.a16
.i8
                ldx #$02
yield_2_x8_end: brk                             ; $85:86A0
.assert yield_2_x8_end = $8586A0, error

.segment "R85869E_M1X1"
.org $85869E
.a8
.i8
                ldx #$02
yield_2_m1_end: brk                             ; $85:86A0
.assert yield_2_m1_end = $8586A0, error

.segment "R8586A3_M1X1"
.org $8586A3
.a8
.i8
                ldx #$03
yield_3_m1_end: brk                             ; $85:86A5
.assert yield_3_m1_end = $8586A5, error

; ---- $85:86A8-$85:86B7 the long forms, and the opening of $85:86BC ----
.segment "R8586A8"
.org $8586A8
.a16
.i16
long_2dd:       jsr .loword(yield_2)            ; $85:86A8
long_2dd_bra:   bra cont_dd                     ; $85:86AB
long_2d7:       jsr .loword(yield_2)            ; $85:86AD
long_2d7_bra:   bra cont_d7                     ; $85:86B0
long_3dd:       jsr .loword(yield_3)            ; $85:86B2
long_3dd_bra:   bra cont_dd                     ; $85:86B5
long_3d7:       jsr .loword(yield_3)            ; $85:86B7
long_3d7_bra:   bra cont_d7                     ; $85:86BA
yield_3b:       ldx #$0003                      ; $85:86BC
.assert long_2dd = $8586A8, error
.assert long_2dd_bra = $8586AB, error
.assert long_2d7 = $8586AD, error
.assert long_2d7_bra = $8586B0, error
.assert long_3dd = $8586B2, error
.assert long_3dd_bra = $8586B5, error
.assert long_3d7 = $8586B7, error
.assert long_3d7_bra = $8586BA, error
.assert yield_3b = $8586BC, error

.segment "R8586BC_M1X1"
.org $8586BC
.a8
.i8
                ldx #$03
yield_3b_end:   brk                             ; $85:86BE
.assert yield_3b_end = $8586BE, error

.segment "R8586C3"
.org $8586C3
.a16
.i16
yield_2b:       ldx #$0002                      ; $85:86C3
.assert yield_2b = $8586C3, error

.segment "R8586C3_M1X1"
.org $8586C3
.a8
.i8
                ldx #$02
yield_2b_end:   brk                             ; $85:86C5
.assert yield_2b_end = $8586C5, error
