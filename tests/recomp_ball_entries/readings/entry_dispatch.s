; The entry dispatcher $83:956E (the entry handler of the page's state
; through the table $83:957D, by a jump that keeps the caller's frame) and
; the entry handlers that take nothing from the launch tables: at rest
; $83:95BB with its second entry $83:95C0, $83:9823, the fixed downward
; launch $83:9871 and the stop-and-lift handlers $83:98B1 and $83:98C3.
; $83:98B1 writes its zero fraction with LDA #$0000 (fitted to $83:98C3).
.include "reading.inc"

.segment "R83956E"
.org $83956E
.a16
.i16
entry_dispatch: lda z:$30,x                     ; $83:956E: the page's state
                phx
                asl a
                tax
                lda f:$83957D,x                 ; the entry table, bank $83
                plx
                sta z:$00
entry_jmp:      jmp ($0000)                     ; $83:957A
.assert entry_dispatch = $83956E, error
.assert entry_jmp = $83957A, error
.assert * = $83957D, error                      ; the entry table

.segment "R8395BB"
.org $8395BB
.a16
.i16
at_rest:        lda #$2000                      ; $83:95BB
                sta z:$58,x                     ; gravity
at_rest_keep:   stz z:$24,x                     ; $83:95C0
                stz z:$22,x
                stz z:$28,x
                stz z:$26,x
                stz z:$36,x
                stz z:$34,x
                stz a:$1B90                     ; the probe's first word
at_rest_rtl:    rtl                             ; $83:95CF
.assert at_rest = $8395BB, error
.assert at_rest_keep = $8395C0, error
.assert at_rest_rtl = $8395CF, error
.assert * = $8395D0, error                      ; the next entry handler

; $83:95BB with an 8-bit accumulator: LDA #$00, then the immediate's high
; byte $20 reads as JSR $5895, into the register area; the interpreter
; makes that call.
.segment "R8395BB_M1X1"
.org $8395BB
.a8
.i8
                lda #$00
at_rest_m1_jsr: jsr $5895                       ; $83:95BD
.assert at_rest_m1_jsr = $8395BD, error
.assert * = $8395C0, error

.segment "R839823"
.org $839823
.a16
.i16
rest_keep:      jmp $95C0                       ; $83:9823
.assert rest_keep = $839823, error
.assert * = $839826, error

.segment "R839871"
.org $839871
.a16
.i16
drop:           stz a:$1B90                     ; $83:9871
drop_lda:       lda #$8000
                sta z:$34,x                     ; vertical velocity 1.5, down
                lda #$0001
                sta z:$36,x
                stz z:$60,x
                lda #$2000
                sta z:$58,x
drop_rtl:       rtl                             ; $83:9885
.assert drop = $839871, error
.assert drop_rtl = $839885, error
.assert * = $839886, error

; $83:9871 with 8-bit registers: LDA #$00, then the immediate's high byte
; $80 reads as BRA $980D, into the bytes of $83:9808 (their 8-bit run up to
; $83:981C is read with $83:9808, tests/recomp_ball_launch_tables).
.segment "R839871_M1X1"
.org $839871
.a8
.i8
                stz a:$1B90
                lda #$00
drop_m1_bra:    bra $83980D                     ; $83:9876
.assert drop_m1_bra = $839876, error

.segment "R8398B1"
.org $8398B1
.a16
.i16
lift2:          jsl $8395BB                     ; $83:98B1
                lda #$FFFE
                sta z:$36,x                     ; vertical velocity -2.0
lift2_frac:     lda #$0000                      ; $83:98BA
                sta z:$34,x
lift2_move:     jsr $9B83                       ; $83:98BF: movement step
lift2_rtl:      rtl                             ; $83:98C1
lift35:         jsl $8395BB                     ; $83:98C3
                lda #$FFFC
                sta z:$36,x                     ; vertical velocity -3.5
lift35_frac:    lda #$8000                      ; $83:98CC
                sta z:$34,x
                jsr $9B83
lift35_rtl:     rtl                             ; $83:98D4
.assert lift2 = $8398B1, error
.assert lift2_frac + 1 = $8398BB, error         ; where the 8-bit reading stops
.assert lift2_move = $8398BF, error
.assert lift2_rtl = $8398C2, error
.assert lift35 = $8398C3, error
.assert lift35_frac + 1 = $8398CD, error        ; where the 8-bit reading stops
.assert lift35_rtl = $8398D4, error
.assert * = $8398D5, error

; 8-bit readings after the JSL: LDA #$FE or #$FC, then the immediate's high
; byte $FF reads as SBC long,X over STA $36,X and the next opcode.
.segment "R8398B1_M1X1"
.org $8398B1
.a8
.i8
                jsl $8395BB
                lda #$FE
                sbc f:$A93695,x
lift2_m1_end:   brk                             ; $83:98BB
.assert lift2_m1_end = $8398BB, error

.segment "R8398C3_M1X1"
.org $8398C3
.a8
.i8
                jsl $8395BB
                lda #$FC
                sbc f:$A93695,x
lift35_m1_end:  brk                             ; $83:98CD
.assert lift35_m1_end = $8398CD, error
