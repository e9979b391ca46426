; The per-frame APU protocol step $80:C14F with its compressed chunk
; $80:C19C and raw slice $80:C1F2, and the blocking compressed stream
; $80:C0DB of the foreground block upload. Cells are direct page $1D00.
.include "reading.inc"

; ---- $80:C0DB send a compressed block whole, 1,024 bytes a pass ----
.segment "R80C0DB"
.org $80C0DB
.a8
.i8
stream:         rep #$30                        ; $80:C0DB
                lda #$0400
                jsl $80B72C                     ; $80:C0E0: the next chunk
st_chunk:       stz z:$15                       ; $80:C0E4: the ring through $7E:0000 + Y
                ldx #$0000                      ; the counter
                sep #$20
                lda #$7E
                sta z:$17
st_word:        rep #$20                        ; $80:C0EF
                lda [$15],y
                sta a:$2142                     ; ports 2 and 3
                sep #$20
                txa
                sta a:$2141                     ; the counter, with its echo
st_wait:        cmp a:$2141                     ; $80:C0FC
                bne st_wait
st_next:        inx                             ; $80:C101
                inx
                iny
                iny
                cpy z:$20
                bne st_word
st_end:         ldy z:$13                       ; $80:C109
                sty z:$18
                lda z:$02
                bpl stream                      ; the block goes on: the next pass
st_done:        txy                             ; $80:C111
                rep #$20
                rts                             ; $80:C114
.assert stream = $80C0DB, error
.assert st_chunk = $80C0E4, error
.assert st_word = $80C0EF, error
.assert st_wait = $80C0FC, error
.assert st_next = $80C101, error
.assert st_end = $80C109, error
.assert st_done = $80C111, error
.assert * = $80C115, error                      ; the word sender

; ---- $80:C14F the per-frame step; $80:C19C compressed; $80:C1F2 raw ----
.segment "R80C14F"
.org $80C14F
.a16
.i16
frame_step:     ldx a:$1D00                     ; $80:C14F: a transfer active?
                beq fs_idle
fs_active:      phd                             ; $80:C154
fs_dp:          lda #$1D00                      ; $80:C155
                tcd
                sep #$30
                lda z:$30
                beq fs_packed
fs_raw:         lda a:$004C                     ; $80:C15F: the pending command
                beq fs_raw_go
fs_pending:     cmp a:$2140                     ; $80:C164: taken by the sound CPU?
                bne fs_raw_go
fs_taken:       stz a:$004C                     ; $80:C169
fs_raw_go:      jsr .loword(start_mark)                 ; $80:C16C
fs_raw_mark:    jsr .loword(raw_slice)                  ; $80:C16F
fs_raw_sent:    pld                             ; $80:C172
                lda a:$004C
                beq fs_raw_out
fs_again:       sta a:$2140                     ; $80:C178: presented again
fs_raw_out:     rep #$30                        ; $80:C17B
                rtl
fs_packed:      rep #$30                        ; $80:C17E
                lda #$0100
                jsl $80B72C                     ; $80:C183: at most 256 bytes
fs_p_chunk:     sty z:$2A                       ; $80:C187
                stz z:$15
                sep #$10
                ldx #$7E
                stx z:$17
                jsr .loword(start_mark)                 ; $80:C191
fs_p_mark:      jsr .loword(chunk)                      ; $80:C194
fs_p_sent:      rep #$30                        ; $80:C197
                pld
                rtl                             ; $80:C19A
fs_idle:        rtl                             ; $80:C19B
.assert frame_step = $80C14F, error
.assert fs_active = $80C154, error
.assert fs_dp = $80C155, error
.assert fs_raw = $80C15F, error
.assert fs_pending = $80C164, error
.assert fs_taken = $80C169, error
.assert fs_raw_go = $80C16C, error
.assert fs_raw_mark = $80C16F, error
.assert fs_raw_sent = $80C172, error
.assert fs_again = $80C178, error
.assert fs_raw_out = $80C17B, error
.assert fs_packed = $80C17E, error
.assert fs_p_chunk = $80C187, error
.assert fs_p_mark = $80C194, error
.assert fs_p_sent = $80C197, error
.assert fs_idle = $80C19B, error

.a16
.i8
chunk:          rep #$10                        ; $80:C19C
                ldy z:$2A
                ldx #$0000
ch_word:        lda [$15],y                     ; $80:C1A3
                sta a:$2142
                sep #$10                        ; the counter counts in 8 bits
                stx a:$2141                     ; the data is complete
                txy
                inx
                inx
                lda z:$2A
                clc
                adc #$0002
                sta z:$2A
                cmp z:$20
                bcs ch_last
ch_ack:         sty a:$2141                     ; $80:C1BC: the counter again, with its echo
ch_ack_wait:    cpy a:$2141                     ; $80:C1BF
                bne ch_ack_wait
ch_more:        rep #$10                        ; $80:C1C4
                ldy z:$2A
                bra ch_word
ch_last:        lda z:$13                       ; $80:C1CA
                sta z:$18
                sty a:$2141
ch_last_wait:   cpy a:$2141                     ; $80:C1D1
                bne ch_last_wait
ch_tested:      sep #$30                        ; $80:C1D6
                lda z:$02
                bpl ch_release
ch_finished:    stz z:$00                       ; $80:C1DC: the channel is free
                stz z:$01
                iny
                iny
                iny
                iny
                jsr .loword(port1_y)                    ; $80:C1E4: the end mark
ch_release:     lda #$00                        ; $80:C1E7
                sta a:$2141
ch_rel_wait:    cmp a:$2141                     ; $80:C1EC
                bne ch_rel_wait
ch_done:        rts                             ; $80:C1F1
.assert chunk = $80C19C, error
.assert ch_word = $80C1A3, error
.assert ch_ack = $80C1BC, error
.assert ch_ack_wait = $80C1BF, error
.assert ch_more = $80C1C4, error
.assert ch_last = $80C1CA, error
.assert ch_last_wait = $80C1D1, error
.assert ch_tested = $80C1D6, error
.assert ch_finished = $80C1DC, error
.assert ch_release = $80C1E7, error
.assert ch_rel_wait = $80C1EC, error
.assert ch_done = $80C1F1, error

.a8
.i8
raw_slice:      rep #$20                        ; $80:C1F2
                ldy #$00
                lda [$15],y
                iny
rs_group:       sta a:$2141                     ; $80:C1F9: bytes 0 and 1 on ports 1 and 2
                lda [$15],y
                sta a:$2142                     ; bytes 1 and 2 on ports 2 and 3
                iny
                sty a:$2140                     ; the counter 3k + 2
                tyx
                iny
                dec z:$1A
                beq rs_last
rs_full_test:   cpy #$7E                        ; $80:C20B: 42 groups this frame?
                beq rs_full
rs_next:        lda [$15],y                     ; $80:C20F
                iny
                stx a:$2140
rs_next_wait:   cpx a:$2140                     ; $80:C215
                bne rs_next_wait
rs_next_go:     bra rs_group                    ; $80:C21A
rs_full:        lda z:$15                       ; $80:C21C: 126 bytes on
                clc
                adc #$007E
                sta z:$15
                stx a:$2140
rs_full_wait:   cpx a:$2140                     ; $80:C227
                bne rs_full_wait
rs_full_go:     bra rs_release                  ; $80:C22C
rs_last:        stz z:$00                       ; $80:C22E: the channel is free
                iny
                iny
                iny
                tya                             ; the end mark, 0 on port 1
                stx a:$2140
rs_last_wait:   cpx a:$2140                     ; $80:C237
                bne rs_last_wait
rs_mark:        jsr .loword(port0_sync)                 ; $80:C23C
rs_release:     sep #$30                        ; $80:C23F
                stz a:$2141
                stz a:$2140
rs_rel_wait:    lda a:$2140                     ; $80:C247
                bne rs_rel_wait
rs_done:        rts                             ; $80:C24C
.assert raw_slice = $80C1F2, error
.assert rs_group = $80C1F9, error
.assert rs_full_test = $80C20B, error
.assert rs_next = $80C20F, error
.assert rs_next_wait = $80C215, error
.assert rs_next_go = $80C21A, error
.assert rs_full = $80C21C, error
.assert rs_full_wait = $80C227, error
.assert rs_full_go = $80C22C, error
.assert rs_last = $80C22E, error
.assert rs_last_wait = $80C237, error
.assert rs_mark = $80C23C, error
.assert rs_release = $80C23F, error
.assert rs_rel_wait = $80C247, error
.assert rs_done = $80C24C, error
.assert * = $80C24D, error                      ; the boot-ROM sound upload

; The handshake entries this code calls ($80:C325, $80:C32E, $80:C330).
start_mark = $80C32E
port1_y = $80C330
port0_sync = $80C325
