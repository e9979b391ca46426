; The team colour blocks and the row moves of bank $A4: the 16-byte colour
; blocks of both teams copied from their colour records in bank $89 to
; $7E:E348/$7E:E358 ($A4:BC1B, one team each by $A4:BC28/$A4:BC30 and the
; tail $A4:BC38), the record's address by the team number and bit 3 of
; the control word ($A4:BC4D through the pointer tables $82:827A and
; $82:82D0, $A4:BC65/$A4:BC6D), the 32-byte copy $A4:BCD6 with its tail
; $A4:BCED, the 16-byte row move $A4:BCFE by the row tables of the data
; bank, the row moves of both teams by their switch words ($A4:BD28), and
; the long-call shims $A4:BC49, $A4:BC61, $A4:BCD2 and $A4:BCFA. The
; entries $A4:BC14, $A4:BC75 and $A4:BD0F exist only with 8-bit registers,
; as far as their first 16-bit immediate.
.include "reading.inc"

.segment "RA4BC14"
.org $A4BC14
.a8
.i8
blocks_bc14:    phd                             ; $A4:BC14
                lda #$00
bc14_m1_end:                                    ; $A4:BC17: the immediate's $00
.assert blocks_bc14 = $A4BC14, error
.assert bc14_m1_end = $A4BC17, error

.segment "RA4BC1B"
.org $A4BC1B
.a16
.i16
blocks:         phd                             ; $A4:BC1B
                lda #$0000
                tcd
                jsr .loword(block_team1)        ; $A4:BC20
                jsr .loword(block_team2)        ; $A4:BC23
                pld                             ; $A4:BC26
                rtl
block_team1:    ldx #$0D00                      ; $A4:BC28
                ldy #$E348
                bra block_tail
block_team2:    ldx #$0E00                      ; $A4:BC30
                ldy #$E358
                bra block_tail
block_tail:     jsr .loword(colour_pointer)     ; $A4:BC38
                clc
                adc #$000E                      ; record + 16
                tax
                phb
                lda #$000F
                mvn #$89, #$7E                  ; $A4:BC44
                plb
                rts                             ; $A4:BC48
pointer_shim:   jsr .loword(colour_pointer)     ; $A4:BC49
                rtl
; The colour record's address + 2 of the team page in X: the second table
; when bit 3 of the control word is set.
colour_pointer: lda z:$A4,x                     ; $A4:BC4D
pointer_bit:    bit #$0008                      ; $A4:BC4F
                bne pointer_second
                lda z:$A0,x
                jsr .loword(first_entry)
                bra pointer_rts
pointer_second: lda z:$A0,x                     ; $A4:BC5B
                jsr .loword(second_entry)
pointer_rts:    rts                             ; $A4:BC60
first_shim:     jsr .loword(first_entry)        ; $A4:BC61
                rtl
first_entry:    tax                             ; $A4:BC65
                lda f:$82827A,x
                inc a
                inc a
                rts
second_entry:   tax                             ; $A4:BC6D
                lda f:$8282D0,x
                inc a
                inc a
                rts                             ; $A4:BC74
.assert blocks = $A4BC1B, error
.assert block_team1 = $A4BC28, error
.assert block_team2 = $A4BC30, error
.assert block_tail = $A4BC38, error
.assert pointer_shim = $A4BC49, error
.assert colour_pointer = $A4BC4D, error
.assert pointer_bit + 2 = $A4BC51, error        ; where the 8-bit reading hands over
.assert pointer_rts = $A4BC60, error
.assert first_shim = $A4BC61, error
.assert first_entry = $A4BC65, error
.assert second_entry = $A4BC6D, error
.assert * = $A4BC75, error

.segment "RA4BC75"
.org $A4BC75
.a8
.i8
blocks_bc75:    phd                             ; $A4:BC75
                lda #$00
bc75_m1_end:                                    ; $A4:BC78
.assert blocks_bc75 = $A4BC75, error
.assert bc75_m1_end = $A4BC78, error

; The 32-byte copy (only with 8-bit registers): the team page, the copy's
; destination and the address for $8B:D151 from three byte tables of the
; data bank by Y. Its tail hands over at LDA #$1F's $00.
.segment "RA4BCD2"
.org $A4BCD2
.a8
.i8
long_copy_shim: jsr .loword(long_copy)          ; $A4:BCD2
                rtl
long_copy:      phy                             ; $A4:BCD6
                lda a:$EB0C,y
                tax
                lda a:$EB24,y
                tay
                phx
                jsr .loword(long_copy_tail)     ; $A4:BCE0
                ply                             ; $A4:BCE3
                plx
                lda a:$EB2C,x
                jsl $8BD151                     ; $A4:BCE8
                rts                             ; $A4:BCEC
long_copy_tail: jsr .loword(colour_pointer)     ; $A4:BCED
                tax                             ; $A4:BCF0
                phb
                lda #$1F
tail_m1_end:                                    ; $A4:BCF4
.assert long_copy_shim = $A4BCD2, error
.assert long_copy = $A4BCD6, error
.assert long_copy_tail = $A4BCED, error
.assert tail_m1_end = $A4BCF4, error

; One 16-byte row move within bank $7E by the row tables $EB14 (source)
; and $EB34 (destination) of the data bank.
.segment "RA4BCFA"
.org $A4BCFA
.a16
.i16
row_shim:       jsr .loword(row_move)           ; $A4:BCFA
                rtl
row_move:       lda a:$EB14,y                   ; $A4:BCFE
                tax
                lda a:$EB34,y
                tay
                phb
row_count:      lda #$000F                      ; $A4:BD07
                mvn #$7E, #$7E                  ; $A4:BD0A
                plb
                rts                             ; $A4:BD0E
.assert row_shim = $A4BCFA, error
.assert row_move = $A4BCFE, error
.assert row_count + 2 = $A4BD09, error          ; where the 8-bit reading hands over
.assert * = $A4BD0F, error

.segment "RA4BD0F"
.org $A4BD0F
.a8
.i8
rows_bd0f:      ldy #$02                        ; $A4:BD0F
bd0f_m1_end:                                    ; $A4:BD11
.assert rows_bd0f = $A4BD0F, error
.assert bd0f_m1_end = $A4BD11, error

; The row moves of both teams: the rows at Y = 0 and 2 when team 1's switch
; word is 2, those at Y = 4 and 6 when team 2's is.
.segment "RA4BD28"
.org $A4BD28
.a16
.i16
row_moves:      lda f:$7ED450                   ; $A4:BD28
switch_cmp:     cmp #$0002
                bne row_moves_team2
                ldy #$0000
                jsr .loword(row_move)           ; $A4:BD34
                ldy #$0002
                jsr .loword(row_move)           ; $A4:BD3A
row_moves_team2: lda f:$7ED452                  ; $A4:BD3D
                cmp #$0002
                bne row_moves_rtl
                ldy #$0004
                jsr .loword(row_move)           ; $A4:BD49
                ldy #$0006
                jsr .loword(row_move)           ; $A4:BD4F
row_moves_rtl:  rtl                             ; $A4:BD52
.assert row_moves = $A4BD28, error
.assert switch_cmp + 2 = $A4BD2E, error         ; where the 8-bit reading hands over
.assert row_moves_team2 = $A4BD3D, error
.assert row_moves_rtl = $A4BD52, error

; The same bytes at other widths, as far as they differ.
.segment "RA4BC1B_M1X1"
.org $A4BC1B
.a8
.i8
                phd
                lda #$00
bc1b_m1_end:
.assert bc1b_m1_end = $A4BC1E, error

; With a 16-bit accumulator and 8-bit index registers the two team loads
; read LDX #$00 and the rest of each LDX as ORA $48A0 or ASL $58A0, the LDY
; as a stack-relative SBC, and BRA's opcode as its offset; team 1's bytes
; run on into team 2's, whose BRA offset $00 is where the interpreter goes
; on.
.segment "RA4BC28_M0X1"
.org $A4BC28
.a16
.i8
                ldx #$00
                ora a:$48A0
                sbc $80,s
                php
                ldx #$00                        ; $A4:BC30
                asl a:$58A0
                sbc $80,s
bc28_x1_end:                                    ; $A4:BC37
.assert bc28_x1_end = $A4BC37, error

.segment "RA4BC4D_M1X1"
.org $A4BC4D
.a8
.i8
                lda z:$A4,x
                bit #$08
bc4d_m1_end:
.assert bc4d_m1_end = $A4BC51, error

.segment "RA4BCFE_M1X1"
.org $A4BCFE
.a8
.i8
                lda a:$EB14,y
                tax
                lda a:$EB34,y
                tay
                phb
                lda #$0F
bcfe_m1_end:
.assert bcfe_m1_end = $A4BD09, error

.segment "RA4BD28_M1X1"
.org $A4BD28
.a8
.i8
                lda f:$7ED450
                cmp #$02
bd28_m1_end:
.assert bd28_m1_end = $A4BD2E, error

.segment "RA4BD28_M1X0"
.org $A4BD28
.a8
.i16
                lda f:$7ED450
                cmp #$02
bd28_m1x0_end:
.assert bd28_m1x0_end = $A4BD2E, error
