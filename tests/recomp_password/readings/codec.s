; The campaign password codec of bank $83: the encoder $83:F46D, its second
; entry $83:F59A, the bit packer, the scrambler, the team-list halvings,
; the decoder $83:F674 with the check-byte verifier, the bit unpacker, the
; series pair bound and the team-list doublings. Descriptor lists and the
; symbol counts are cartridge data (the tests put them on the cartridge).
.include "reading.inc"

; Direct-page cells (D = 0): $00 bits left in the stream byte, $02 symbol
; count / running sum, $04 bytes left, $08 descriptor, $0C field bits, $0E
; field value, $10-$12 field pointer.

; The 8-bit shift of a campaign byte list with the data bank set to $7E.
.macro shift_bank7e op, a1, a2, a3, a4, a5
                phb
                pea $7E7E
                plb
                plb
                sep #$20
                op a:a1
                op a:a2
                op a:a3
.ifnblank a4
                op a:a4
                op a:a5
.endif
                plb
                rep #$20
.endmacro

.segment "R83F46D"
.org $83F46D
.a16
.i16
encode:         jsl $8089FD                     ; $83:F46D: the buffer cleared
enc_setup:      lda #$0008                      ; $83:F471
                sta z:$00
                lda z:$78
                sta a:$1700
                ldx #$1702
                lda a:$1648
                bit #$0020
                bne enc_series
                bit #$0004
                beq enc_not_cup
                jmp .loword(enc_cup)
enc_not_cup:    bit #$0002
                beq enc_not_bit1
                jmp .loword(enc_bit1)
enc_not_bit1:   bit #$0400
                beq enc_fifth
                jmp .loword(enc_bit10)
enc_fifth:      ldy #$B4DB
                jsr .loword(pack)
                lda #$0014
                jsr .loword(scramble)
                rtl
enc_series:     lda a:$1648
                bit #$0080
                beq enc_series_not7
                ldy #$B379
                jsr .loword(pack)
                lda #$0008
                jsr .loword(scramble)
                rtl
enc_series_not7: bit #$0100
                beq enc_series_plain
                ldy #$B393
                jsr .loword(pack)
                lda #$0006
                jsr .loword(scramble)
                rtl
enc_series_plain: ldy #$B2E4
                jsr .loword(pack)
                lda #$0025
                jsr .loword(scramble)
                rtl
enc_cup:        ldy #$B3A7
                jsr .loword(pack)
                lda a:$1648
                bit #$0008
                beq enc_cup_not3
                lsr a:$0DA0
                jsr .loword(halve_cup)
                ldy #$B3EF
                jsr .loword(pack)
                lda #$001D
                jsr .loword(scramble)
                asl a:$0DA0
                jsr .loword(double_cup)
                rtl
enc_cup_not3:   bit #$0200
                beq enc_cup_plain
                shift_bank7e lsr, $DC00, $DC01, $DC02
                ldy #$B3BB
                jsr .loword(pack)
                lda #$0009
                jsr .loword(scramble)
                shift_bank7e asl, $DC00, $DC01, $DC02
                rtl
enc_cup_plain:  shift_bank7e lsr, $DC00, $DC01, $DC02, $DC03, $DE56
                ldy #$B3CC
                jsr .loword(pack)
                lda #$000B
                jsr .loword(scramble)
                shift_bank7e asl, $DC00, $DC01, $DC02, $DC03, $DE56
                rtl
enc_bit1:       sep #$20
                lsr a:$1684
                lsr a:$1685
                lsr a:$1686
                lsr a:$1687
                lsr a:$1688
                lsr a:$1689
                rep #$20
                ldy #$B451
pack_pair:      jsr .loword(pack)                        ; $83:F59A
                ldy #$B468
pack_pair_2:    jsr .loword(pack)                        ; $83:F5A0
                lda #$000F
                jsr .loword(scramble)
                sep #$20
                asl a:$1684
                asl a:$1685
                asl a:$1686
                asl a:$1687
                asl a:$1688
                asl a:$1689
                rep #$20
pack_pair_rtl:  rtl                             ; $83:F5BF
enc_bit10:      jsr .loword(halve_bit10)                 ; $83:F5C0
                dec a:$167C
                ldy #$B451
                jsr .loword(pack)
                ldy #$B4A6
                jsr .loword(pack)
                lda #$0012
                jsr .loword(scramble)
                jsr .loword(double_bit10)
                inc a:$167C
                rtl
.assert encode = $83F46D, error
.assert enc_setup = $83F471, error
.assert pack_pair = $83F59A, error
.assert pack_pair_2 = $83F5A0, error
.assert pack_pair_rtl = $83F5BF, error
.assert enc_bit10 = $83F5C0, error

; Pack: Y = first descriptor, X = stream byte, $00 = bits free in it.
pack:           lda #$007E                      ; $83:F5DF
                sta z:$12
                sty z:$08
pack_next:      ldy z:$08
                lda a:$0000,y
                beq pack_done
                sta z:$10
                lda a:$0002,y
                and #$00FF
                sta z:$0C
                iny
                iny
                iny
                sty z:$08
                lda [$10]
                sep #$20
                sta z:$0E
pack_bit:       lsr z:$0E
                ror z:$00,x
                dec z:$00
                bne pack_count
                inx
                lda #$08
                sta z:$00
pack_count:     dec z:$0C
                bne pack_bit
                rep #$20
                bra pack_next
pack_done:      rts
.assert pack = $83F5DF, error

; Scramble: A = n; bytes 2 to n-1 exclusive-or the key, the check byte.
scramble:       dec a                           ; $83:F618
                dec a
                sta z:$04
                sep #$20
                stz z:$02
                ldx #$1702
scramble_byte:  lda z:$00,x
                eor a:$1700
                sta z:$00,x
                clc
                adc z:$02
                sta z:$02
                inx
                dec z:$04
                bne scramble_byte
                lda z:$02
                clc
                adc a:$1700
                sta a:$1701
                rep #$20
                rts
.assert scramble = $83F618, error

; The team lists halved before packing: $7E:DDB0-$7E:DDCD, $7E:DDC0-$7E:DDCE.
halve_cup:      phb                             ; $83:F640
                phx
                pea $7E7E
                plb
                plb
                sep #$20
                ldx #$DDB0
halve_cup_byte: lsr a:$0000,x
                inx
                cpx #$DDCE
                bcc halve_cup_byte
                rep #$20
                plx
                plb
                rts
halve_bit10:    phb                             ; $83:F65A
                phx
                pea $7E7E
                plb
                plb
                sep #$20
                ldx #$DDC0
halve_bit10_byte: lsr a:$0000,x
                inx
                cpx #$DDCF
                bcc halve_bit10_byte
                rep #$20
                plx
                plb
                rts
.assert halve_cup = $83F640, error
.assert halve_bit10 = $83F65A, error

; Decode: A = symbol count; carry clear = accepted.
decode:         sta z:$02                       ; $83:F674
                stz a:$1652
                stz a:$1640
                stz a:$0DA0
                stz a:$1644
                stz a:$1646
                stz a:$1680
                stz a:$167C
                stz a:$1642
                stz a:$1656
                stz a:$1682
                sep #$20
                lda a:$1702
                eor a:$1700
                sta a:$1648
                lda a:$1703
                eor a:$1700
                sta a:$1649
                rep #$20
dec_kind:       lda a:$1648                     ; $83:F6AA
                bit #$0020
                beq dec_not_series
                jmp .loword(dec_series)
dec_not_series: bit #$0004
                beq dec_not_cup
                jmp .loword(dec_cup)
dec_not_cup:    bit #$0002
                beq dec_not_bit1
                jmp .loword(dec_bit1)
dec_not_bit1:   bit #$0400
                beq dec_not_bit10
                jmp .loword(dec_bit10)
dec_not_bit10:  bit #$1000
                beq dec_refuse_a
                jmp .loword(dec_bit12)
dec_refuse_a:   sec                             ; $83:F6D5
                rtl
dec_cup:        stz a:$1F9C                     ; $83:F6D7
                lda a:$1648
                bit #$0008
                beq dec_cup_not3
                jmp .loword(dec_cup3)
dec_cup_not3:   bit #$0200
                beq dec_cup_plain
dec_cup9:       lda z:$02                       ; $83:F6EA
                cmp #$000C
                bne dec_refuse_a
                lda #$0009
                jsr .loword(verify)
                bne dec_refuse_a
dec_cup9_ldx:   ldx #$1708                      ; $83:F6F9
                lda #$0002
                sta z:$00
                ldy #$B3C4
                jsr .loword(unpack)
                ldy #$B3B3
                jsr .loword(unpack)
                shift_bank7e asl, $DC00, $DC01, $DC02
                lda f:$7EDC00
                and #$00FF
                sta a:$0DA0
                clc
                rtl
dec_refuse_b:   sec                             ; $83:F72D
                rtl
dec_cup_plain:  lda z:$02                       ; $83:F72F
                cmp #$000F
                bne dec_refuse_b
                lda #$000B
                jsr .loword(verify)
                bne dec_refuse_b
dec_cupn_ldx:   ldx #$170A                      ; $83:F73E
                lda #$0007
                sta z:$00
                ldy #$B3E7
                jsr .loword(unpack)
                ldy #$B3B3
                jsr .loword(unpack)
                shift_bank7e asl, $DC00, $DC01, $DC02, $DC03, $DE56
                lda f:$7EDC00
                and #$00FF
                sta a:$0DA0
                clc
                rtl
dec_cup3:       lda z:$02                       ; $83:F778
                cmp #$0027
                bne dec_refuse_b
                lda #$001D
                jsr .loword(verify)
                bne dec_refuse_b
                stz a:$0DA0
dec_cup3_ldx:   ldx #$171C                      ; $83:F78A
                lda #$0008
                sta z:$00
                ldy #$B449
                jsr .loword(unpack)
                ldy #$B3B3
                jsr .loword(unpack)
                asl a:$0DA0
                jsr .loword(double_cup)
                clc
                rtl
dec_series:     stz a:$1F9C                     ; $83:F7A6
                lda #$0000
                sta f:$7EDC24
                sta f:$7EDD00
                sta f:$7EDD02
                sta f:$7EDD04
                lda a:$1648
                bit #$0080
                bne dec_series7
                bit #$0100
                bne dec_series8
dec_series_plain: lda z:$02                     ; $83:F7C9
                cmp #$0032
                bne dec_refuse_c
                lda #$0025
                jsr .loword(verify)
                bne dec_refuse_c
dec_seriesn_ldx: ldx #$1724                     ; $83:F7D8
                lda #$0008
                sta z:$00
                ldy #$B371
                jsr .loword(unpack)
                jsr .loword(pair_bound)
                clc
                rtl
dec_refuse_c:   sec                             ; $83:F7EB
                rtl
dec_series7:    lda z:$02                       ; $83:F7ED
                cmp #$000B
                bne dec_refuse_c
                lda #$0008
                jsr .loword(verify)
                bne dec_refuse_c
dec_series7_ldx: ldx #$1707                     ; $83:F7FC
                lda #$0004
                sta z:$00
                ldy #$B38B
                jsr .loword(unpack)
                clc
                rtl
dec_series8:    lda z:$02                       ; $83:F80C
                cmp #$0008
                bne dec_refuse_c
                lda #$0006
                jsr .loword(verify)
                bne dec_refuse_c
dec_series8_ldx: ldx #$1705                     ; $83:F81B
                lda #$0006
                sta z:$00
                ldy #$B39F
                jsr .loword(unpack)
                clc
                rtl
dec_bit1:       stz a:$1F9C                     ; $83:F82B
                lda z:$02
                cmp #$0014
                bne dec_refuse_c
                lda #$000F
                jsr .loword(verify)
                bne dec_refuse_c
dec_bit1_ldx:   ldx #$170E                      ; $83:F83D
                lda #$0001
                sta z:$00
                ldy #$B49E
                jsr .loword(unpack)
                ldy #$B460
                jsr .loword(unpack)
                sep #$20
                asl a:$1684
                asl a:$1685
                asl a:$1686
                asl a:$1687
                asl a:$1688
                asl a:$1689
                rep #$20
                clc
                rtl
dec_bit10:      stz a:$1F9C                     ; $83:F869
                lda z:$02
                cmp #$0018
                bne dec_refuse_d
                lda #$0012
                jsr .loword(verify)
                bne dec_refuse_d
dec_bit10_ldx:  ldx #$1711                      ; $83:F87B
                lda #$0005
                sta z:$00
                ldy #$B4D3
                jsr .loword(unpack)
                ldy #$B460
                jsr .loword(unpack)
                jsr .loword(double_bit10)
                inc a:$167C
                lda a:$1646
                cmp #$0003
                bcs dec_refuse_d
                clc
                rtl
dec_refuse_d:   sec                             ; $83:F89F
                rtl
dec_bit12:      lda z:$02                       ; $83:F8A1
                cmp #$001B
                bne dec_refuse_d
                lda #$0014
                jsr .loword(verify)
                bne dec_refuse_d
dec_bit12_ldx:  ldx #$1713                      ; $83:F8B0
                lda #$0008
                sta z:$00
                ldy #$B50E
                jsr .loword(unpack)
                lda #$FFFF
                sta f:$7EE52A
                clc
                rtl
.assert decode = $83F674, error
.assert dec_kind = $83F6AA, error
.assert dec_refuse_a = $83F6D5, error
.assert dec_cup = $83F6D7, error
.assert dec_cup9 = $83F6EA, error
.assert dec_cup9_ldx + 4 = $83F6FD, error      ; the 8-bit index's COP
.assert dec_refuse_b = $83F72D, error
.assert dec_cup_plain = $83F72F, error
.assert dec_cupn_ldx + 2 = $83F740, error
.assert dec_cup3 = $83F778, error
.assert dec_cup3_ldx + 5 = $83F78F, error      ; the 8-bit index's BRK
.assert dec_series = $83F7A6, error
.assert dec_series_plain = $83F7C9, error
.assert dec_seriesn_ldx + 5 = $83F7DD, error
.assert dec_refuse_c = $83F7EB, error
.assert dec_series7_ldx + 2 = $83F7FE, error
.assert dec_series8_ldx + 2 = $83F81D, error
.assert dec_bit1_ldx + 2 = $83F83F, error
.assert dec_bit10_ldx + 2 = $83F87D, error
.assert dec_refuse_d = $83F89F, error
.assert dec_bit12 = $83F8A1, error
.assert dec_bit12_ldx + 5 = $83F8B5, error

; Verify: A = n; bytes 2 to n-1 unscrambled; Z set when the check matches.
verify:         dec a                           ; $83:F8C7
                dec a
                sta z:$04
                sep #$20
                stz z:$02
verify_ldx:     ldx #$1702                      ; $83:F8CF
verify_byte:    lda z:$00,x                     ; $83:F8D2
                clc
                adc z:$02
                sta z:$02
                lda z:$00,x
                eor a:$1700
                sta z:$00,x
                inx
                dec z:$04
                bne verify_byte
                lda z:$02
                clc
                adc a:$1700
                cmp a:$1701
                rep #$20
                rts
.assert verify = $83F8C7, error
.assert verify_byte = $83F8D2, error

; Unpack: Y = last descriptor, X = last stream byte with unread bits, $00
; = unread bits in it; walks the list backward.
unpack:         lda #$007E                      ; $83:F8F1
                sta z:$12
                sty z:$08
unpack_next:    ldy z:$08
                lda a:$0000,y
                beq unpack_done
                sta z:$10
                lda a:$0002,y
                and #$00FF
                sta z:$0C
                dey
                dey
                dey
                sty z:$08
                sep #$20
                stz z:$0E
unpack_bit:     asl z:$00,x
                rol z:$0E
                dec z:$00
                bne unpack_count
                dex
                lda #$08
                sta z:$00
unpack_count:   dec z:$0C
                bne unpack_bit
                lda z:$0E
                sta [$10]
                rep #$20
                bra unpack_next
unpack_done:    rts
.assert unpack = $83F8F1, error

; The series pairs bounded by the round index $1652.
pair_bound:     phb                             ; $83:F92C
                pea $7E7E
                plb
                plb
                sep #$20
                ldx #$DC26
pair_next:      lda a:$1652
                cmp a:$0000,x
                beq pair_second
                bcs pair_second
                sta a:$0000,x
pair_second:    lda a:$1652
                sec
                sbc a:$0000,x
                sta a:$0001,x
                inx
                inx
                cpx #$DC6E
                bcc pair_next
                rep #$20
                plb
                rts
.assert pair_bound = $83F92C, error

; The team lists doubled back after packing and unpacking: a value of $54
; or more (no team) becomes $FF.
double_cup:     phb                             ; $83:F959
                phx
                pea $7E7E
                plb
                plb
                sep #$20
                ldx #$DDB0
double_cup_byte: asl a:$0000,x
                lda a:$0000,x
                cmp #$54
                bcc double_cup_next
                lda #$FF
                sta a:$0000,x
double_cup_next: inx
                cpx #$DDCE
                bcc double_cup_byte
                rep #$20
                plx
                plb
                rts
double_bit10:   phb                             ; $83:F97F
                phx
                pea $7E7E
                plb
                plb
                sep #$20
double_bit10_ldx: ldx #$DDC0                    ; $83:F988
double_bit10_byte: asl a:$0000,x
                lda a:$0000,x
                cmp #$54
                bcc double_bit10_next
                lda #$FF
                sta a:$0000,x
double_bit10_next: inx
                cpx #$DDCF
                bcc double_bit10_byte
                rep #$20
                plx
                plb
double_bit10_rts: rts
.assert double_cup = $83F959, error
.assert double_bit10 = $83F97F, error

; ---- The 8-bit readings ---------------------------------------------------

; The encoder with 8-bit registers: the clear routine's 8-bit variant.
.segment "R83F46D_M1X1"
.org $83F46D
.a8
.i8
                jsl $8089FD
.assert * = $83F471, error

; The second pack entry with 8-bit registers: LDY #$68, then the high byte
; $B4 and the JSR read as LDY $20,X and CMP $0F:A9F5,X.
.segment "R83F59A_M1X1"
.org $83F59A
.a8
.i8
                jsr .loword(pack)
                ldy #$68
                ldy z:$20,x
                cmp f:$0FA9F5,x
.assert * = $83F5A5, error

.segment "R83F5DF_M1X1"
.org $83F5DF
.a8
.i8
                lda #$7E
.assert * = $83F5E1, error

; The decoder with 8-bit registers: one byte of the symbol count, the low
; bytes of the cleared words; 16-bit A from step 3 on, with 8-bit index
; registers, so each path's load of X takes one byte and the next bytes
; read as ORA [$A9],Y and, for the count 8, PHP before a BRK (for the count
; 2, the COP).
.segment "R83F674_M1X1"
.org $83F674
.a8
.i8
                sta z:$02
                stz a:$1652
                stz a:$1640
                stz a:$0DA0
                stz a:$1644
                stz a:$1646
                stz a:$1680
                stz a:$167C
                stz a:$1642
                stz a:$1656
                stz a:$1682
                sep #$20
                lda a:$1702
                eor a:$1700
                sta a:$1648
                lda a:$1703
                eor a:$1700
                sta a:$1649
                rep #$20
                lda a:$1648
                bit #$0020
                beq dec8_not_series
                jmp .loword(dec_series)
dec8_not_series: bit #$0004
                beq dec8_not_cup
                jmp .loword(dec_cup)
dec8_not_cup:   bit #$0002
                beq dec8_not_bit1
                jmp .loword(dec_bit1)
dec8_not_bit1:  bit #$0400
                beq dec8_not_bit10
                jmp .loword(dec_bit10)
dec8_not_bit10: bit #$1000
                beq dec8_refuse_a
                jmp .loword(dec_bit12)
dec8_refuse_a:  sec
                rtl
                stz a:$1F9C
                lda a:$1648
                bit #$0008
                beq dec8_cup_not3
                jmp .loword(dec_cup3)
dec8_cup_not3:  bit #$0200
                beq dec_cup_plain
                lda z:$02
                cmp #$000C
                bne dec8_refuse_a
                lda #$0009
                jsr .loword(verify)
                bne dec8_refuse_a
                ldx #$08
                ora [$A9],y
.assert * = $83F6FD, error

.segment "R83F72F_M1X1"
.org $83F72F
.a16
.i8
                lda z:$02
                cmp #$000F
                bne dec_refuse_b
                lda #$000B
                jsr .loword(verify)
                bne dec_refuse_b
                ldx #$0A
.assert * = $83F740, error

.segment "R83F778_M1X1"
.org $83F778
.a16
.i8
                lda z:$02
                cmp #$0027
                bne dec_refuse_b
                lda #$001D
                jsr .loword(verify)
                bne dec_refuse_b
                stz a:$0DA0
                ldx #$1C
                ora [$A9],y
                php
.assert * = $83F78F, error

.segment "R83F7A6_M1X1"
.org $83F7A6
.a16
.i8
                stz a:$1F9C
                lda #$0000
                sta f:$7EDC24
                sta f:$7EDD00
                sta f:$7EDD02
                sta f:$7EDD04
                lda a:$1648
                bit #$0080
                bne dec_series7
                bit #$0100
                bne dec_series8
                lda z:$02
                cmp #$0032
                bne dec_refuse_c
                lda #$0025
                jsr .loword(verify)
                bne dec_refuse_c
                ldx #$24
                ora [$A9],y
                php
.assert * = $83F7DD, error

.segment "R83F7ED_M1X1"
.org $83F7ED
.a16
.i8
                lda z:$02
                cmp #$000B
                bne dec_refuse_c
                lda #$0008
                jsr .loword(verify)
                bne dec_refuse_c
                ldx #$07
.assert * = $83F7FE, error

.segment "R83F80C_M1X1"
.org $83F80C
.a16
.i8
                lda z:$02
                cmp #$0008
                bne dec_refuse_c
                lda #$0006
                jsr .loword(verify)
                bne dec_refuse_c
                ldx #$05
.assert * = $83F81D, error

.segment "R83F82B_M1X1"
.org $83F82B
.a16
.i8
                stz a:$1F9C
                lda z:$02
                cmp #$0014
                bne dec_refuse_c
                lda #$000F
                jsr .loword(verify)
                bne dec_refuse_c
                ldx #$0E
.assert * = $83F83F, error

.segment "R83F869_M1X1"
.org $83F869
.a16
.i8
                stz a:$1F9C
                lda z:$02
                cmp #$0018
                bne dec_refuse_d
                lda #$0012
                jsr .loword(verify)
                bne dec_refuse_d
                ldx #$11
.assert * = $83F87D, error

.segment "R83F8A1_M1X1"
.org $83F8A1
.a16
.i8
                lda z:$02
                cmp #$001B
                bne dec_refuse_d
                lda #$0014
                jsr .loword(verify)
                bne dec_refuse_d
                ldx #$13
                ora [$A9],y
                php
.assert * = $83F8B5, error

; The verifier with 8-bit index registers: X := $02, then the high byte
; $17 and the next opcode read as ORA [$B5],Y.
.segment "R83F8C7_M0X1"
.org $83F8C7
.a16
.i8
                dec a
                dec a
                sta z:$04
                sep #$20
                stz z:$02
                ldx #$02
                ora [$B5],y
.assert * = $83F8D3, error

; The bit-10 list's doubling with 8-bit index registers: LDX #$C0, then the
; bytes to the RTS as they read.
.segment "R83F97F_M0X1"
.org $83F97F
.a16
.i8
                phb
                phx
                pea $7E7E
                plb
                plb
                sep #$20
                ldx #$C0
                cmp a:$001E,x
                brk
                lda a:$0000,x
                cmp #$54
                bcc double8_next
                lda #$FF
                sta a:$0000,x
double8_next:   inx
                cpx #$CF
                cmp a:$EB90,x
                rep #$20
                plx
                plb
                rts
.assert * = double_bit10_rts + 1, error
