; The decompressor: the driver $80:BBA6, its six state routines (entered
; through the word table $80:BBD8, which is cartridge data and stays out of
; the reading), the zero-paired run $00:BC5D they share, and the MvnStub
; set-up $00:BE68. All cells are the caller's direct page; DB = $7E, so the
; single-byte stores and the block moves reach the ring in bank $7E.
;   B = dp $11 ring base, p = dp $13 write position, L = dp $20 limit.
.include "reading.inc"

; ---- $80:BBA6 driver (JSL, 16-bit A; X as the caller has it) ----
.segment "R80BBA6"
.org $80BBA6
.a16
.i16
driver:         sep #$20                        ; $80:BBA6
                lda #$7E
                sta f:$001E41                   ; the stub's destination bank
                stz z:$1C                       ; the stop flag
dispatch:       ldx z:$22                       ; $80:BBB0: the state
state_call:     jsr ($BBD8,x)                   ; $80:BBB2
after_state:    lda z:$22                       ; $80:BBB5
                bne stop_test                   ; a command is cut off
end_test:       ldx z:$0D                       ; $80:BBB9
                cpx z:$0F
                bne stop_test
complete:       lda #$80                        ; $80:BBBF: the block is complete
                sta z:$02
                bra result
stop_test:      lda z:$1C                       ; $80:BBC5
                beq dispatch
result:         rep #$20                        ; $80:BBC9
                lda z:$13
                bne counted
                lda #$0400                      ; the ring filled to its end
counted:        sec                             ; $80:BBD2
                sbc z:$18
                sta z:$1A
                rtl                             ; $80:BBD7
.assert driver = $80BBA6, error
.assert dispatch = $80BBB0, error
.assert state_call = $80BBB2, error
.assert after_state = $80BBB5, error
.assert end_test = $80BBB9, error
.assert complete = $80BBBF, error
.assert stop_test = $80BBC5, error
.assert result = $80BBC9, error
.assert counted = $80BBD2, error
.assert * = $80BBD8, error                      ; the state table

; ---- $00:BBE4 command fetch (state 0), entered 8-bit A ----
.segment "R80BBE4"
.org $80BBE4
.a8
.i16
fetch:          ldy z:$0D                       ; $00:BBE4
                lda [$0A],y                     ; the command byte g
                cmp #$80
                bcs not_history
                lsr a                           ; history copy: (g >> 2) + 2 bytes
                lsr a
                inc a
                inc a
                sta z:$28
                rep #$20
                lda [$0A],y                     ; g, then s in the high byte
                xba
                sec
                sbc #$03DF
                and #$03FF
                sta z:$25                       ; the source position in the ring
                iny
                iny
                sty z:$0D
                sep #$20
                jmp .loword(history)
not_history:    cmp #$A0                        ; $00:BC09
                bcs not_literal
                iny                             ; literal copy: g AND $1F bytes
                sty z:$0D
                and #$1F
                sta z:$28
                beq literal_none                ; $80: nothing to copy
                jmp .loword(literal)
literal_none:   rts
not_literal:    cmp #$C0                        ; $00:BC1A
                bcc pairs_count
                cmp #$E0
                bcs zeros
                and #$1F                        ; fill: (g AND $1F) + 2 copies of v
                inc a
                inc a
                sta z:$28
                iny
                lda [$0A],y
                sta z:$24
                bra fill_advance
zeros:          stz z:$24                       ; $00:BC2F: zero runs
                cmp #$FF
                beq long_zeros
                and #$1F
                inc a
                inc a
                sta z:$28
fill_advance:   iny                             ; $00:BC3B
                sty z:$0D
                jmp .loword(fill)
long_zeros:     iny                             ; $00:BC41: $FF n, n + 2 zeros
                lda [$0A],y
                rep #$20
                and #$00FF
                clc
                adc #$0002
                sta z:$28
                sep #$20
                bra fill_advance
pairs_count:    and #$1F                        ; $00:BC53: (g AND $1F) + 2 pairs
                clc
                adc #$02
                sta z:$28
                iny
                sty z:$0D
.assert fetch = $80BBE4, error
.assert not_history = $80BC09, error
.assert literal_none = $80BC19, error
.assert not_literal = $80BC1A, error
.assert zeros = $80BC2F, error
.assert fill_advance = $80BC3B, error
.assert long_zeros = $80BC41, error
.assert pairs_count = $80BC53, error

; ---- $00:BC5D zero-paired run: A = the pairs count (8-bit A) ----
pairs:          rep #$20                        ; $00:BC5D
                and #$00FF
                asl a                           ; two bytes a pair
                clc
                adc z:$13
                cmp z:$20
                bcc pairs_whole
                bne pairs_cut
                inc z:$1C                       ; the run fills the call exactly
pairs_whole:    lda z:$11                       ; $00:BC6E
                ora z:$13
                tax
                sep #$20
                ldy z:$0D
pair_loop:      stz a:$0000,x                   ; $00:BC77
                lda [$0A],y
                sta a:$0001,x
                iny
                inx
                inx
                dec z:$28
                bne pair_loop
                stz z:$22
                bra pairs_store
.a16
pairs_cut:      inc z:$1C                       ; $00:BC8A
                lda z:$28                       ; pairs not finished in this call
                asl a
                clc
                adc z:$13
                sec
                sbc z:$20
                inc a
                lsr a
                sta z:$28
                lda z:$11
                ora z:$13
                tax
                lda z:$11
                clc
                adc z:$20
                sta z:$2A                       ; the end address B + L
                sep #$20
                ldy z:$0D
cut_zero:       stz a:$0000,x                   ; $00:BCA9
                inx
                cpx z:$2A
                bcs cut_half
cut_data:       lda [$0A],y                     ; $00:BCB1
                sta a:$0000,x
                iny
                inx
                cpx z:$2A
                bcc cut_zero
                lda #$0A                        ; stopped after a whole pair
                bra cut_state
cut_half:       lda #$08                        ; $00:BCC0: stopped after a zero byte
cut_state:      sta z:$22                       ; $00:BCC2
pairs_store:    sty z:$0D                       ; $00:BCC4
                rep #$20
                txa
                and #$03FF
                sta z:$13
                sep #$20
                rts                             ; $00:BCD0
.assert pairs = $80BC5D, error
.assert pairs_whole = $80BC6E, error
.assert pair_loop = $80BC77, error
.assert pairs_cut = $80BC8A, error
.assert cut_zero = $80BCA9, error
.assert cut_data = $80BCB1, error
.assert cut_half = $80BCC0, error
.assert cut_state = $80BCC2, error
.assert pairs_store = $80BCC4, error
.assert * <= $80BCDA, error

; ---- $00:BCDA pair tail (state 8), $00:BCFB pair resume (state 10) ----
.segment "R80BCDA"
.org $80BCDA
.a8
.i16
pair_tail:      rep #$20                        ; $00:BCDA
                lda z:$11
                ora z:$13
                tax
                sep #$20
                ldy z:$0D
                lda [$0A],y                     ; the data byte of the cut pair
                sta a:$0000,x
                rep #$20
                inc z:$0D
                inx
                txa
                and #$03FF
                sta z:$13
                dec z:$28
                sep #$20
                beq tail_done
pair_resume:    lda z:$28                       ; $00:BCFB
                jmp .loword(pairs)
tail_done:      stz z:$22                       ; $00:BD00
                rts
.assert pair_tail = $80BCDA, error
.assert pair_resume = $80BCFB, error
.assert tail_done = $80BD00, error
.assert * <= $80BD05, error

; ---- $00:BD05 literal copy (state 6) ----
.segment "R80BD05"
.org $80BD05
.a8
.i16
literal:        rep #$20                        ; $00:BD05
                lda z:$28
                clc
                adc z:$13
                cmp z:$20
                bcc lit_whole
                bne lit_cut
                inc z:$1C
lit_whole:      lda z:$11                       ; $00:BD14
                ora z:$13
                tay
                ldx z:$0D
                sep #$20
                lda z:$0C
                sta f:$001E42                   ; the stub's source bank
                rep #$20
                lda z:$28
                dec a
lit_move:       jsl $001E40                     ; $00:BD28: the MvnStub
lit_moved:      stx z:$0D                       ; $00:BD2C
                tya
                and #$03FF
                sta z:$13
                sep #$20
                stz z:$22
                rts
.a16
lit_cut:        inc z:$1C                       ; $00:BD39
                lda z:$20
                sec
                sbc z:$13                       ; m = L - p
                tax
                lda z:$28
                clc
                adc z:$13
                sec
                sbc z:$20
                sta z:$28                       ; bytes left for the next call
                lda z:$11
                ora z:$13
                tay
                sep #$20
                lda z:$0C
                sta f:$001E42
                rep #$20
                txa
                dec a
                ldx z:$0D
lit_cut_move:   jsl $001E40                     ; $00:BD5E
lit_cut_moved:  stx z:$0D                       ; $00:BD62
                tya
                and #$03FF
                sta z:$13
                sep #$20
                lda #$06
                sta z:$22
                rts
.assert literal = $80BD05, error
.assert lit_whole = $80BD14, error
.assert lit_move = $80BD28, error
.assert lit_moved = $80BD2C, error
.assert lit_cut = $80BD39, error
.assert lit_cut_move = $80BD5E, error
.assert lit_cut_moved = $80BD62, error
.assert * = $80BD71, error

; ---- $00:BD71 fill and zero runs (state 4) ----
fill:           rep #$20                        ; $00:BD71
                lda z:$28
                clc
                adc z:$13
                cmp z:$20
                bcc fill_whole
                bne fill_cut
                inc z:$1C
fill_whole:     lda z:$11                       ; $00:BD80
                ora z:$13
                tax
                tay
                iny
                sep #$20
                lda z:$24
                sta a:$0000,x                   ; the first byte
                rep #$20
                lda z:$28
                dec a
                beq fill_done
                dec a
fill_spread:    mvn #$7E, #$7E                  ; $00:BD96: the rest, one byte behind
fill_done:      tya                             ; $00:BD99
                and #$03FF
                sta z:$13
                sep #$20
                stz z:$29
                stz z:$22
                rts
.a16
fill_cut:       inc z:$1C                       ; $00:BDA6
                sec                             ; A = p + n
                sbc z:$20
                sta z:$28                       ; n - m: left for the next call
                lda z:$11
                ora z:$13
                tax
                sep #$20
                lda z:$24
                sta a:$0000,x
                rep #$20
                txy
                iny
                lda z:$20
                sec
                sbc z:$13                       ; m = L - p
                dec a
                beq fill_cut_done
                dec a
fill_cut_spread: mvn #$7E, #$7E                 ; $00:BDC6
fill_cut_done:  tya                             ; $00:BDC9
                and #$03FF
                sta z:$13
                sep #$20
                lda #$04
                sta z:$22
                rts
.assert fill = $80BD71, error
.assert fill_whole = $80BD80, error
.assert fill_spread = $80BD96, error
.assert fill_done = $80BD99, error
.assert fill_cut = $80BDA6, error
.assert fill_cut_spread = $80BDC6, error
.assert fill_cut_done = $80BDC9, error
.assert * <= $80BDDB, error

; ---- $00:BDDB history copy (state 2) ----
.segment "R80BDDB"
.org $80BDDB
.a8
.i16
history:        rep #$20                        ; $00:BDDB
                lda z:$28
                clc
                adc z:$13
                cmp z:$20
                bcc hist_whole
                bne hist_cut
                inc z:$1C
hist_whole:     lda z:$11                       ; $00:BDEA
                ora z:$25
                tax
                lda z:$11
                ora z:$13
                tay
                lda #$0400
                sec
                sbc z:$25                       ; r: bytes to the ring's end
                cmp z:$28
                bcs hist_one
                sta z:$2A
                dec a
hist_first:     mvn #$7E, #$7E                  ; $00:BE01: up to the ring's end
                lda z:$28
                sec
                sbc z:$2A
                ldx z:$11                       ; then from the ring's start
                bra hist_last
hist_one:       lda z:$28                       ; $00:BE0D
hist_last:      dec a                           ; $00:BE0F
hist_move:      mvn #$7E, #$7E                  ; $00:BE10
                tya
                and #$03FF
                sta z:$13
                sep #$20
                stz z:$22
                rts
.a16
hist_cut:       inc z:$1C                       ; $00:BE1E
                sec                             ; A = p + n
                sbc z:$20
                sta z:$28                       ; n - m: left for the next call
                lda z:$11
                ora z:$25
                tax
                lda z:$11
                ora z:$13
                tay
                lda z:$20
                sec
                sbc z:$13
                sta z:$2C                       ; m = L - p
                lda #$0400
                sec
                sbc z:$25
                cmp z:$2C
                bcs hcut_one
                sta z:$2A
                dec a
hcut_first:     mvn #$7E, #$7E                  ; $00:BE43
                lda z:$2C
                sec
                sbc z:$2A
                ldx z:$11
                bra hcut_last
hcut_one:       lda z:$2C                       ; $00:BE4F
hcut_last:      dec a                           ; $00:BE51
hcut_move:      mvn #$7E, #$7E                  ; $00:BE52
                tya
                and #$03FF
                sta z:$13
                txa
                and #$03FF
                sta z:$25                       ; where the copy resumes
                sep #$20
                lda #$02
                sta z:$22
                rts
.assert history = $80BDDB, error
.assert hist_whole = $80BDEA, error
.assert hist_first = $80BE01, error
.assert hist_one = $80BE0D, error
.assert hist_last = $80BE0F, error
.assert hist_move = $80BE10, error
.assert hist_cut = $80BE1E, error
.assert hcut_first = $80BE43, error
.assert hcut_one = $80BE4F, error
.assert hcut_last = $80BE51, error
.assert hcut_move = $80BE52, error
.assert * <= $80BE68, error

; ---- $00:BE68 MvnStub set-up (JSR, 16-bit A) ----
.segment "R80BE68"
.org $80BE68
.a16
.i16
stub_setup:     lda #$7E54                      ; $00:BE68: MVN, destination $7E
                sta f:$001E40
                lda #$6B00                      ; source $00, RTL
                sta f:$001E42
                rts                             ; $00:BE76
.assert stub_setup = $80BE68, error
.assert * = $80BE77, error                      ; the context tables
