; The decompress-to-WRAM entries and the block commands: the two list-entry
; starts $80:B631 (video-memory lists) and $80:B6EF (work-RAM lists), the
; chunk entry $80:B72C and the block set-up with its three entries $80:B756,
; $80:B76D and $80:B76F and their common part $80:B788. Cells are the
; consumer's direct page (a load context, or $1D00 for the sound path).
.include "reading.inc"

; ---- $80:B631 start a video-memory list entry (8-bit A, 16-bit X/Y, DB = $82) ----
.segment "R80B631"
.org $80B631
.a8
.i16
vram_entry:     ldx z:$06                       ; $80:B631: the entry
                lda a:$0000,x
                sta z:$15                       ; video-memory word address
                lda a:$0001,x
                sta z:$16
                inx
                inx
                jsr .loword(setup_flags)        ; $80:B63F: the reference
.a16
ve_size:        lda #$0080                      ; $80:B642
                bit z:$07                       ; mode bit 7 (bit 15 of the word)
                bpl ve_store
ve_big:         lda #$0400                      ; $80:B649
ve_store:       sta z:$1E                       ; $80:B64C: chunk size
                inc z:$02                       ; the entry is in progress
                rts                             ; $80:B650
.assert vram_entry = $80B631, error
.assert ve_size = $80B642, error
.assert ve_big = $80B649, error
.assert ve_store = $80B64C, error
.assert * = $80B651, error                      ; the loader's own code

; ---- $80:B6EF start a work-RAM list entry (8-bit A, 16-bit X/Y, DB = $82) ----
.segment "R80B6EF"
.org $80B6EF
.a8
.i16
wram_entry:     rep #$20                        ; $80:B6EF
.a16
                bit z:$07                       ; mode bit 7: destinations from the table
                bmi we_table
we_inline:      ldx z:$06                       ; $80:B6F5: {24-bit destination, reference}
                lda a:$0000,x
                sta z:$15
                lda a:$0001,x
                sta z:$16                       ; overlapping: $15, $16, $17
                inx
                inx
                inx
                bra we_setup
we_table:       ldx z:$2E                       ; $80:B706: row of the destination table
                lda f:$80BE83,x
                sta z:$15
                lda f:$80BE84,x
                sta z:$16
                ldx z:$06                       ; the reference alone
we_setup:       jsr .loword(setup_entry)        ; $80:B716
we_size:        lda #$0080                      ; $80:B719
                sta z:$1E
                lda z:$08
                and #$0001
                asl a
                adc #$0006                      ; 6, or 8 for a deferred list
                sta z:$00
                inc z:$02
                rts                             ; $80:B72B
.assert wram_entry = $80B6EF, error
.assert we_inline = $80B6F5, error
.assert we_table = $80B706, error
.assert we_setup = $80B716, error
.assert we_size = $80B719, error
.assert * = $80B72C, error                      ; the chunk entry

; ---- $80:B72C decompress the next chunk into the ring at $7E:2800 ----
.segment "R80B72C"
.org $80B72C
.a16
.i16
next_chunk:     sta z:$1E                       ; $80:B72C: chunk size
                phb
                pea $7E82
                plb                             ; DB = $82, $7E stays on the stack
                lda z:$02
                bne nc_limit                    ; set up already
nc_setup:       jsr .loword(setup_sound)        ; $80:B737
.a16
nc_limit:       plb                             ; $80:B73A: DB = $7E
                lda z:$1E
                clc
                adc z:$18
                sta z:$20                       ; stop position in the ring
nc_decode:      jsl $80BBA6                     ; $80:B742: the decompressor
nc_end:         lda z:$11                       ; $80:B746
                ora z:$18
                tay                             ; the chunk's first byte
                clc
                adc z:$1A
                inc a
                and #$FFFE                      ; just past the chunk, rounded up to even
                sta z:$20
                plb
                rtl                             ; $80:B755
.assert next_chunk = $80B72C, error
.assert nc_setup = $80B737, error
.assert nc_limit = $80B73A, error
.assert nc_decode = $80B742, error
.assert nc_end = $80B746, error
.assert * = $80B756, error                      ; the set-up

; ---- $80:B756-$80:B7B6 set up a block: three entries, one common part ----
.segment "R80B756"
.org $80B756
.a16
.i16
setup_sound:    rep #$20                        ; $80:B756: from the chunk entry
                lda #$2800
                sta z:$11                       ; the sound path's ring
                sep #$20
.a8
                inc z:$02
                ldx z:$06
                ldy a:$0000,x                   ; block address
                lda a:$0002,x
                sta z:$0C                       ; bank, unmasked
                bra setup_common
setup_entry:    sep #$20                        ; $80:B76D: from the list entries
setup_flags:    ldy a:$0000,x                   ; $80:B76F
                lda a:$0002,x
                and #$BF
                sta z:$0C                       ; bank without the link flag
                iny
                lda [$0A],y                     ; header high byte
                dey
                and #$80
                sta z:$05                       ; bit 7: the layout flag
                lda a:$0002,x
                and #$40
                tsb z:$05                       ; bit 6: the link flag
setup_common:   rep #$20                        ; $80:B788
.a16
                lda [$0A],y                     ; the header
                asl a
                lsr a                           ; the length (carry now clear)
                sty z:$0D
                adc z:$0D
                sta z:$0F                       ; block end
                inc z:$0D
                inc z:$0D                       ; the first command
                inx
                inx
                inx
                stx z:$06                       ; past the reference
                stz z:$13
                stz z:$18
                stz z:$22
                ldx z:$11                       ; clear the ring
                lda #$0000
                sta f:$7E0000,x
                txy
                inx
                iny
                iny
                lda #$03FD
setup_clear:    mvn #$7E, #$7E                  ; $80:B7B3: the zero word spreads
                rts                             ; $80:B7B6
.assert setup_sound = $80B756, error
.assert setup_entry = $80B76D, error
.assert setup_flags = $80B76F, error
.assert setup_common = $80B788, error
.assert setup_clear = $80B7B3, error
.assert * = $80B7B7, error                      ; the video-memory payload transfer
