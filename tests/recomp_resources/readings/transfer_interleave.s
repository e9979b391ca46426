; The copy of a decompressed chunk to its work-RAM destination, $80:B969:
; byte spread (every second byte), plane interleave (16-byte tiles as
; row pairs) or a plain block move through the MvnStub, chosen by the
; layout flags in dp $05. Cells are the load context's direct page.
.include "reading.inc"
.include "transfer_steps.inc"

.segment "R80B969"
.org $80B969
.a16
.i16
copy_chunk:     rep #$30                        ; $80:B969
                phb
                lda z:$1A
                beq cc_end                      ; an empty chunk: nothing to copy
cc_layout:      bit z:$04                       ; $80:B970: N bit 15, V bit 14
                bvs spread
cc_flags:       bmi tiles                       ; $80:B974
; plain copy: one block move from the ring to [dp $15-$17]
plain:          lda z:$17                       ; $80:B976: the destination bank
                and #$00FF
                ora #$7E00                      ; source bank $7E
                sta a:$1E41
                lda z:$11
                ora z:$18
                tax
                ldy z:$15
                lda z:$1A
                dec a
                jsl $001E40                     ; the MvnStub
pl_back:        sty z:$15                       ; past the bytes written
                bra cc_end
; byte spread: chunk byte i to destination offset 2i, last byte first
spread:         dec a                           ; A = dp $1A from the test above
                asl a
                tay                             ; 2 x (length - 1)
                lsr a                           ; carry clear
                adc z:$11
                clc
                adc z:$18
                tax                             ; the chunk's last byte
                sep #$20
.a8
sp_loop:        lda a:$0000,x
                sta [$15],y
                dex
                dey
                dey
                bpl sp_loop
sp_done:        rep #$20
.a16
                lda z:$1A
                asl a
                clc
                adc z:$15
                sta z:$15
cc_end:         lda z:$13
                sta z:$18                       ; the next chunk starts here
                plb
                rtl
; plane interleave: each 16-byte group as eight (plane 0, plane 1) pairs
tiles:          lda z:$11
                ora z:$18
                tax
                ldy z:$15
                lda z:$1A
                lsr a
                lsr a
                lsr a
                lsr a                           ; whole groups
                sep #$20
.a8
                sta z:$2A
                bne ti_bank
ti_none:        jmp .loword(ti_done)            ; no whole group: nothing to copy
ti_bank:        lda z:$17
                pha
                plb                             ; DB = the destination bank
ti_group:       lda f:$7E0000,x
                sta a:$0000,y
                lda f:$7E0008,x
                sta a:$0001,y
                lda f:$7E0001,x
                sta a:$0002,y
                lda f:$7E0009,x
                sta a:$0003,y
                lda f:$7E0002,x
                sta a:$0004,y
                lda f:$7E000A,x
                sta a:$0005,y
                lda f:$7E0003,x
                sta a:$0006,y
                lda f:$7E000B,x
                sta a:$0007,y
                lda f:$7E0004,x
                sta a:$0008,y
                lda f:$7E000C,x
                sta a:$0009,y
                lda f:$7E0005,x
                sta a:$000A,y
                lda f:$7E000D,x
                sta a:$000B,y
                lda f:$7E0006,x
                sta a:$000C,y
                lda f:$7E000E,x
                sta a:$000D,y
                lda f:$7E0007,x
                sta a:$000E,y
                lda f:$7E000F,x
                sta a:$000F,y
                next_group16
                dec z:$2A
                beq ti_done
ti_loop:        jmp .loword(ti_group)           ; $80:BA57
ti_done:        sty z:$15                       ; past the groups written
                rep #$20
.a16
                jmp .loword(cc_end)
.assert copy_chunk = $80B969, error
.assert cc_layout = $80B970, error
.assert cc_flags = $80B974, error
.assert plain = $80B976, error
.assert pl_back = $80B98F, error
.assert spread = $80B993, error
.assert sp_loop = $80B99F, error
.assert sp_done = $80B9A9, error
.assert cc_end = $80B9B3, error
.assert tiles = $80B9B9, error
.assert ti_none = $80B9CC, error
.assert ti_bank = $80B9CF, error
.assert ti_group = $80B9D3, error
.assert ti_loop = $80BA57, error
.assert ti_done = $80BA5A, error
.assert * <= $80BA62, error                     ; the loader's next-entry reader
