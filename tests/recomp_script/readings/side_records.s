; Per-side drawing records A and B ($85:A958-$85:A9D1), the set-up of the
; fixed record $1280 that script opcode $56 jumps into ($85:A9D2) and the
; opening of $85:A9E9. Absolute operands go through the caller's data bank.
.include "reading.inc"

.segment "R85A958"
.org $85A958
.a16
.i16
record_a:       lda a:$1522                     ; $85:A958
record_a_side:  stx a:$0000                     ; $85:A95B: A = side
                asl a
                tax
                phd
                lda f:$82F7BB,x                 ; the side's record A
                tcd
                txa
                ldx a:$0000
                jsl fill_a                      ; $85:A96A
                tdc                             ; $85:A96E
                tax
                pld
                rtl                             ; $85:A971
fill_a:         pha                             ; $85:A972: A = 2 x side
                stx z:$08
                tya
                jsl $859EC4                     ; $85:A976
                plx                             ; $85:A97A
                lda a:$D8C9,x
                sta z:$02
                lda f:$82F486,x
                sta z:$00
                rtl                             ; $85:A986
keep_x:         stx a:$0000                     ; $85:A987
                ldx #$0000
keep_x_end:                                     ; $85:A98D
.assert record_a = $85A958, error
.assert record_a_side = $85A95B, error
.assert fill_a = $85A972, error
.assert keep_x = $85A987, error
.assert keep_x_end = $85A98D, error

.segment "R85A99D"
.org $85A99D
.a16
.i16
record_b:       lda a:$1522                     ; $85:A99D
record_b_side:  stx a:$0000                     ; $85:A9A0: A = side
                asl a
                tax
record_b_x:     phd                             ; $85:A9A5: X = 2 x side
                lda f:$82F7BF,x                 ; the side's record B
                tcd
                txa
                ldx a:$0000
                jsl fill_b                      ; $85:A9AF
                tdc                             ; $85:A9B3
                tax
                pld
                rtl                             ; $85:A9B6
fill_b:         pha                             ; $85:A9B7: A = 2 x side
                stx z:$08
                tya
                jsl $859EC4                     ; $85:A9BB
                lda #$0A00                      ; $85:A9BF
                sta z:$02
                plx
                ldy a:$D8D9,x                   ; the side's team block
                ldx a:$00A0,y                   ; its team number x 2
                lda f:$82F59A,x
                sta z:$00
                rtl                             ; $85:A9D1
fixed_record:   phd                             ; $85:A9D2: X = x, Y = y
                lda #$1280
                tcd
                stx z:$08
                tya
                jsl $859EC4                     ; $85:A9DA
                lda #$4528                      ; $85:A9DE
                sta z:$00
                jsl $859ED9                     ; $85:A9E3
                pld                             ; $85:A9E7
                rts                             ; $85:A9E8
fixed_x:        ldy #$1280                      ; $85:A9E9
                lda a:$0008,y
fixed_x_end:                                    ; $85:A9EF
.assert record_b = $85A99D, error
.assert record_b_side = $85A9A0, error
.assert record_b_x = $85A9A5, error
.assert fill_b = $85A9B7, error
.assert fixed_record = $85A9D2, error
.assert fixed_x = $85A9E9, error
.assert fixed_x_end = $85A9EF, error
