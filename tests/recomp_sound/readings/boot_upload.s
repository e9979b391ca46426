; The boot-ROM sound upload $80:C24D-$80:C2F3 (reached by the loader's
; sound-data command; the dispatch table names $80:C260, the load of $CC
; in the opening) and its compressed stream $80:C2F4. Cells are the
; loader's direct page; the list is read through DB.
.include "reading.inc"

; The handshake entries (the APU transfer primitives).
counter_port0 = $80C323
port0_echo = $80C325

.segment "R80C24D"
.org $80C24D
.a16
.i16
boot_upload:    rep #$30                        ; $80:C24D
                stz z:$2A
ready:          lda a:$2140                     ; $80:C251: the boot ROM's signature
                cmp #$BBAA
                bne ready                       ; no limit of its own
ready_seen:     sep #$20                        ; $80:C259
                lda #$01
                sta a:$2141
opening:        lda #$CC                        ; $80:C260
                jsr .loword(port0_echo)
open_cc:        lda #$00                        ; $80:C265
                jsr .loword(port0_echo)
open_done:      inc z:$2A                       ; $80:C26A: a first block of one byte
entry:          rep #$30                        ; $80:C26C
                ldx z:$06
                lda a:$0000,x                   ; the destination
                cmp #$FFFF
                beq jump
block_start:    sta a:$2142                     ; $80:C278
                sep #$20
                lda #$01
                sta a:$2141
                lda z:$2A
                clc
                adc #$01                        ; the kick value
                jsr .loword(port0_echo)
kicked:         stz z:$2A                       ; $80:C28A
                rep #$20
                lda a:$0000,x
                cmp #$0200
                beq packed
plain:          lda a:$0002,x                   ; $80:C296: the source
                sta z:$15
                lda a:$0003,x
                sta z:$16
                txa
                clc
                adc #$0005
                sta z:$06                       ; the next entry
                lda [$15]                       ; the length L
                sec
                sbc #$0002
                tax
                inc z:$15
                inc z:$15                       ; the bank byte is not carried into
                ldy #$0000
                sep #$20
plain_byte:     lda [$15],y                     ; $80:C2B7
                sta a:$2141
                tya                             ; its index
                jsr .loword(port0_echo)
plain_next:     iny                             ; $80:C2C0
                dex
                bne plain_byte
plain_done:     sep #$30                        ; $80:C2C4
                sty z:$2A                       ; bytes sent, mod 256
                jmp .loword(entry)
.a16
.i16
packed:         inx                             ; $80:C2CB
                inx
                stx z:$06                       ; the BlockReference
                jsr .loword(packed_stream)      ; $80:C2CF
packed_done:    bra entry                       ; $80:C2D2
.a16
.i16
jump:           lda z:$06                       ; $80:C2D4: the last entry's destination
                sec
                sbc #$0005
                tax
                lda a:$0000,x
                sta a:$2142
                sep #$20
                stz a:$2141
                inc z:$2A
                jsr .loword(counter_port0)      ; $80:C2E8
close:          stz a:$2140                     ; $80:C2EB
                rep #$20
exit:           jml $80BB9D                     ; $80:C2F0: the loader's exit
.assert boot_upload = $80C24D, error
.assert ready = $80C251, error
.assert ready_seen = $80C259, error
.assert opening = $80C260, error
.assert open_cc = $80C265, error
.assert open_done = $80C26A, error
.assert entry = $80C26C, error
.assert block_start = $80C278, error
.assert kicked = $80C28A, error
.assert plain = $80C296, error
.assert plain_byte = $80C2B7, error
.assert plain_next = $80C2C0, error
.assert plain_done = $80C2C4, error
.assert packed = $80C2CB, error
.assert packed_done = $80C2D2, error
.assert jump = $80C2D4, error
.assert close = $80C2EB, error
.assert exit = $80C2F0, error
.assert * = $80C2F4, error

; ---- $80:C2F4 the compressed stream: chunk after chunk, one byte a handshake ----
.a16
.i16
packed_stream:  lda z:$2A                       ; $80:C2F4: the running counter
                pha
                lda #$0400
                jsl $80B72C                     ; $80:C2FA: the next chunk
ps_chunk:       plx                             ; $80:C2FE
                stz z:$15
                sep #$20
                lda #$7E
                sta z:$17
ps_byte:        lda [$15],y                     ; $80:C307
                sta a:$2141
                txa                             ; the counter's low byte
                jsr .loword(port0_echo)
ps_next:        inx                             ; $80:C310
                iny
                cpy z:$20
                bne ps_byte
ps_end:         stx z:$2A                       ; $80:C316
                rep #$30
                lda z:$13
                sta z:$18
                lda z:$01
                bpl packed_stream               ; the block goes on
ps_done:        rts                             ; $80:C322
.assert packed_stream = $80C2F4, error
.assert ps_chunk = $80C2FE, error
.assert ps_byte = $80C307, error
.assert ps_next = $80C310, error
.assert ps_end = $80C316, error
.assert ps_done = $80C322, error
.assert * = $80C323, error                      ; the handshake entries

; $80:C260 read with a 16-bit accumulator: LDA #$20CC; AND dp $C3;
; LDA #$2000; AND dp $C3; INC dp $2A.
.segment "R80C260_M0X0"
.org $80C260
.a16
.i16
                lda #$20CC
                and z:$C3
                lda #$2000
                and z:$C3
                inc z:$2A
.assert * = $80C26C, error
