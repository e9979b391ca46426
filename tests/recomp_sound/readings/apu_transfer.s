; The APU transfer primitives: the block upload $80:C08F with its word
; sender $80:C115, and the handshake entries $80:C323-$80:C330. Cells are
; the caller's direct page (the uploads use D = $1D00).
.include "reading.inc"

; ---- $80:C08F upload one block to the resident sound driver ----
.segment "R80C08F"
.org $80C08F
.a16
.i16
upload:         ldx z:$06                       ; $80:C08F: the table entry in bank $82
                lda f:$820000,x
                beq up_done                     ; nothing to send
up_clear:       stz z:$02                       ; $80:C097
                stz z:$0A
                lda z:$30
                beq packed
up_plain:       lda f:$820002,x                 ; $80:C09F
                sep #$30
                asl a                           ; bit 7 of entry byte 2
                lda #$F0
                adc #$00                        ; $F0 or $F1
                jsr .loword(port0_sync)
up_p_cmd:       stz a:$2140                     ; $80:C0AD
                jsr .loword(start_mark)
up_p_mark:      jsr .loword(send_words)         ; $80:C0B3
up_p_words:     bra up_end                      ; $80:C0B6
packed:         sep #$30                        ; $80:C0B8
                lda #$FE
                jsr .loword(port0_sync)
up_c_cmd:       stz a:$2140                     ; $80:C0BF
                jsr .loword(start_mark)
up_c_mark:      jsr $C0DB                       ; $80:C0C5: the compressed chunks
up_end:         sep #$30                        ; $80:C0C8
                iny
                iny
                jsr .loword(port1_y)            ; the end mark
up_release:     stz a:$2141                     ; $80:C0CF
up_rel_wait:    lda a:$2141
                bne up_rel_wait
up_rel_done:    rep #$30                        ; $80:C0D7
up_done:        rts                             ; $80:C0D9
.assert upload = $80C08F, error
.assert up_clear = $80C097, error
.assert up_plain = $80C09F, error
.assert up_p_cmd = $80C0AD, error
.assert up_p_mark = $80C0B3, error
.assert up_p_words = $80C0B6, error
.assert packed = $80C0B8, error
.assert up_c_cmd = $80C0BF, error
.assert up_c_mark = $80C0C5, error
.assert up_end = $80C0C8, error
.assert up_release = $80C0CF, error
.assert up_rel_wait = $80C0D2, error
.assert up_rel_done = $80C0D7, error
.assert up_done = $80C0D9, error
.assert * <= $80C0DB, error                     ; the compressed transfer

; ---- $80:C115 send a plain block as words (entered 8-bit) ----
.segment "R80C115"
.org $80C115
.a8
.i8
send_words:     rep #$30                        ; $80:C115
.a16
.i16
                ldx z:$06
                lda f:$820000,x
                sta z:$15
                lda f:$820001,x
                and #$3FFF
                ora #$8000                      ; bank $80 + bits 0-5
                sta z:$16
                lda [$15]                       ; the length word L
                dec a
                lsr a
                tax                             ; (L - 1) / 2 words
                inc z:$15
                inc z:$15                       ; the bank byte is not carried into
                ldy #$0000
sw_loop:        lda [$15],y                     ; $80:C137
                sta a:$2142                     ; ports 2 and 3
                sep #$20
                tya
                sta a:$2141                     ; the counter, with its echo
sw_wait:        cmp a:$2141
                bne sw_wait
sw_next:        rep #$20                        ; $80:C147
                iny
                iny
                dex
                bne sw_loop
sw_done:        rts                             ; $80:C14E
.assert send_words = $80C115, error
.assert sw_loop = $80C137, error
.assert sw_wait = $80C142, error
.assert sw_next = $80C147, error
.assert sw_done = $80C14E, error
.assert * = $80C14F, error                      ; the per-frame APU step

; ---- $80:C323-$80:C339 the handshake entries ----
.segment "R80C323"
.org $80C323
.a8
.i16
counter_sync:   lda z:$2A                       ; $80:C323
port0_sync:     sta a:$2140                     ; $80:C325
p0_wait:        cmp a:$2140
                bne p0_wait
p0_done:        rts                             ; $80:C32D
.i8
start_mark:     ldy #$CC                        ; $80:C32E
port1_y:        nop                             ; $80:C330
                sty a:$2141
p1_wait:        cpy a:$2141
                bne p1_wait
p1_done:        rts                             ; $80:C339
.assert counter_sync = $80C323, error
.assert port0_sync = $80C325, error
.assert p0_wait = $80C328, error
.assert p0_done = $80C32D, error
.assert start_mark = $80C32E, error
.assert port1_y = $80C330, error
.assert p1_done = $80C339, error
.assert * = $80C33A, error
