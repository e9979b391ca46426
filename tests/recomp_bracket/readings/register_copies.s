; The campaign register copies of bank $85, all entered with 8-bit
; registers: four bytes of the register ($1684, $1686, $1688, $168A) to the
; campaign values at $7E:DC00-$7E:DC06 ($85:E4CA, and $85:E483 around it),
; those on to $7E:C100 with the data bank at $7E ($85:E090), and the
; register filled with one computed byte ($85:DDB5).
;
; The 16-bit bytes of $85:E483, $85:E090 and $85:E4CA past their hand-overs
; are not given: those chunks are the 8-bit readings themselves. $85:DDB5's
; bytes are given at both widths (LDA #$FFFF and word stores from $1684).
.include "reading.inc"

.segment "R85E090"
.org $85E090
.a8
.i8
to_c100:        sta a:$164A                     ; $85:E090
                stz a:$164C
                stz a:$168C
                phb
                pea $7E7E
                plb
                plb                             ; the caller's bank stays pushed
                lda a:$DC00
                sta a:$C100
                lda a:$DC02
                sta a:$C102
                lda a:$DC04
                sta a:$C104
                lda a:$DC06
                sta a:$C106
                ldx #$05
to_c100_end:                                    ; $85:E0B9: the interpreter goes on
.assert to_c100 = $85E090, error
.assert to_c100_end = $85E0B9, error

.segment "R85E483"
.org $85E483
.a8
.i8
to_dc00_clear:  jsr .loword(to_dc00)            ; $85:E483
                stz a:$164A
                ldy #$08
to_dc00_clear_end:                              ; $85:E48B
.assert to_dc00_clear = $85E483, error
.assert to_dc00_clear_end = $85E48B, error

.segment "R85E4CA"
.org $85E4CA
.a8
.i8
to_dc00:        lda a:$1684                     ; $85:E4CA
                sta f:$7EDC00
                lda a:$1686
                sta f:$7EDC02
                lda a:$1688
                sta f:$7EDC04
                lda a:$168A
                sta f:$7EDC06
to_dc00_rts:    rts                             ; $85:E4E6
.assert to_dc00 = $85E4CA, error
.assert to_dc00_rts = $85E4E6, error

.segment "R85DDB5"
.org $85DDB5
.a16
.i16
fill:           lda #$FFFF                      ; $85:DDB5
                sta a:$1684
                sta a:$1686
                sta a:$1688
                sta a:$168A
                sta a:$168C
                sta a:$168E
                sta a:$1690
                sta a:$1692
                lda #$0001
.assert fill = $85DDB5, error
.assert * = $85DDD3, error

; The same bytes with 8-bit registers: LDA #$FF, SBC $16:848D,X over the
; high byte and the first store, seven byte stores and LDA #$01.
.segment "R85DDB5_M1X1"
.org $85DDB5
.a8
.i8
                lda #$FF
                sbc f:$16848D,x
                sta a:$1686
                sta a:$1688
                sta a:$168A
                sta a:$168C
                sta a:$168E
                sta a:$1690
                sta a:$1692
                lda #$01
fill_m1_end:    brk                             ; $85:DDD2
.assert fill_m1_end = $85DDD2, error
