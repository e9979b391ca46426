; The composite squad builder $A4:9C89 (twenty 8-byte slices, each from
; the squad data of the team its slice entry names) with its slice copy
; $A4:9CC4, and the four short routines at the end of the bank, which exist
; only for 8-bit registers and hand the rest of their work to the
; interpreter.
.include "reading.inc"

.segment "RA49C89"
.org $A49C89
.a16
.i16
squad_build:    sty z:$12                       ; $A4:9C89: the destination
                sec
build_sbc:      sbc #$0048
.assert build_sbc + 2 = $A49C8E, error          ; where SBC #$48 ends at 8 bits
                tay
                lda #$0014                      ; twenty slices
                sta z:$14
                phb
                pea $A400
                plb
                plb
                lda a:$F643,y                   ; the team's slice list
                sta z:$10
build_loop:     tay                             ; $A4:9CA0: A = the slice entry
                lda a:$0000,y                   ; the source team word
                pha
                lda a:$0002,y                   ; the offset
                ply
                ldx z:$12
build_jsr:      jsr .loword(slice_copy)         ; $A4:9CAB
                lda z:$12
                clc
                adc #$0008
                sta z:$12
                lda z:$10
                clc
                adc #$0004
                sta z:$10
                dec z:$14
                bne build_loop
                plb
build_rtl:      rtl                             ; $A4:9CC3
.assert squad_build = $A49C89, error
.assert build_loop = $A49CA0, error
.assert build_jsr = $A49CAB, error
.assert build_rtl = $A49CC3, error

slice_copy:     phx                             ; $A4:9CC4: X = the destination
                pha
                tyx
                lda f:$878138,x                 ; the source team's squad data
                sta z:$16
                pla
                clc
                adc z:$16
                tax
                ply
                phb
                pea $7E00
                plb
                plb
                lda f:$870000,x
                sta a:$0000,y
                lda f:$870002,x
                sta a:$0002,y
                lda f:$870004,x
                sta a:$0004,y
                lda f:$870006,x
                sta a:$0006,y
                plb
slice_rts:      rts                             ; $A4:9CF6
.assert slice_copy = $A49CC4, error
.assert slice_rts = $A49CF6, error

.segment "RA49C89_M1X1"
.org $A49C89
.a8
.i8
                sty z:$12
                sec
                sbc #$48
build_m1_end:   brk                             ; $A4:9C8E: the interpreter goes on
.assert build_m1_end = $A49C8E, error

; The bank-end routines (8-bit registers only).
.segment "RA49F44"
.org $A49F44
.a8
.i8
end_pair:       jsl $A49F90                     ; $A4:9F44
                jsl $A49FFD
end_pair_rtl:   rtl                             ; $A4:9F4C
.assert end_pair = $A49F44, error
.assert end_pair_rtl = $A49F4C, error

.segment "RA49F90"
.org $A49F90
.a8
.i8
end_mark:       lda #$7F                        ; $A4:9F90
end_mark_end:                                   ; $A4:9F92: the interpreter goes on
.assert end_mark = $A49F90, error
.assert end_mark_end = $A49F92, error

; $A4:9FF8 saves D and branches into the middle of the ORA [$48] of
; $A4:9FFD, whose operand byte reads as PHA.
.segment "RA49FF8"
.org $A49FF8
.a8
.i8
view_pick_d:    lda #$0F                        ; $A4:9FF8
                phd
                bra view_ora + 1                ; the PHA at $A4:A003
.assert view_pick_d = $A49FF8, error
.assert * = $A49FFD, error

view_pick:      jsr $A031                       ; $A4:9FFD
view_ret:       lda #$12                        ; $A4:A000
view_ora:       ora [$48]
                lda z:$4C                       ; $A4:A004
                asl a
                tax
                pha
view_table:     lda f:$82FAED,x                 ; $A4:A009: a stadium profile patches the operand
view_end:                                       ; $A4:A00D: the interpreter goes on
.assert view_pick = $A49FFD, error
.assert view_ret = $A4A000, error
.assert view_ora = $A4A002, error
.assert view_table = $A4A009, error
.assert view_end = $A4A00D, error

.segment "RA4A003_M1X1"
.org $A4A003
.a8
.i8
view_push:      pha                             ; $A4:A003
                lda z:$4C
                asl a
                tax
                pha
                lda f:$82FAED,x
.assert view_push = $A4A003, error
.assert * = $A4A00D, error
