; The end-of-frame sound step $80:BEBA and the voice-line request $80:BFAE.
.include "reading.inc"

; ---- $80:BEBA the end-of-frame sound step ----
.segment "R80BEBA"
.org $80BEBA
.a16
.i16
frame_end:      lda a:$1D00                     ; $80:BEBA: a transfer in progress?
                bne voice
fe_upload:      lda a:$1D34                     ; $80:BEBF: a deferred upload?
                beq voice
fe_kind:        bpl background                  ; $80:BEC4
fe_immediate:   and #$7FFF                      ; $80:BEC6: the immediate upload's offset
                jsl $80BF3A
fe_after_up:    lda a:$1D04                     ; $80:BECD: its sound number, queued
                and #$00FF
                jsl $80BF05
fe_after_q:     bra voice                       ; $80:BED7
background:     jsl $80C048                     ; $80:BED9
voice:          lda a:$1D2E                     ; $80:BEDD: a deferred voice line?
                beq fe_ret
fe_busy:        ldx a:$1D00                     ; $80:BEE2: the channel free again?
                bne fe_ret
fe_request:     jsl $80BFAE                     ; $80:BEE7
fe_ret:         rtl                             ; $80:BEEB
.assert frame_end = $80BEBA, error
.assert fe_upload = $80BEBF, error
.assert fe_kind = $80BEC4, error
.assert fe_immediate = $80BEC6, error
.assert fe_after_up = $80BECD, error
.assert fe_after_q = $80BED7, error
.assert background = $80BED9, error
.assert voice = $80BEDD, error
.assert fe_busy = $80BEE2, error
.assert fe_request = $80BEE7, error
.assert fe_ret = $80BEEB, error
.assert * = $80BEEC, error                      ; the sound reset

; ---- $80:BFAE request voice line A ----
.segment "R80BFAE"
.org $80BFAE
.a16
.i16
voice_line:     phx                             ; $80:BFAE
                ldx a:$1D00                     ; channel busy?
                bne defer
vl_same:        cmp a:$1D08                     ; $80:BFB4: the line started last?
                beq again
vl_range:       cmp #$0041                      ; $80:BFB9
vl_status:      bit a:$2142                     ; $80:BFBC: N, V = port 3 bits 7, 6
                bcs vl_high
vl_low:         bmi defer                       ; $80:BFC1: lines 0-64: either bit defers
vl_low_v:       bvs defer                       ; $80:BFC3
vl_low_go:      bra new_line                    ; $80:BFC5
vl_high:        bpl new_line                    ; $80:BFC7: lines from 65: both bits defer
vl_high_v:      bvs defer                       ; $80:BFC9
new_line:       phd                             ; $80:BFCB
                pea $1D00
                pld
                stz z:$2E                       ; a waiting line is dropped
                sta z:$08                       ; the line started last
                asl a
                clc
                adc z:$08
                clc
                adc #$9D98                      ; the table entry at $82:9D98 + 3n
                tax
                stx z:$00                       ; the channel is busy
                lda f:$820000,x
                sta z:$15
                lda f:$820001,x
                sta z:$16
                lda [$15]                     ; groups of three bytes that follow
                sta z:$1A
                inc z:$15
                inc z:$15
                lda #$0001
                sta z:$30                       ; sent as stored
                pld
                lda a:$1D08
                sep #$20
                sta a:$2142                     ; the line number
                xba
                and #$03
                asl a
                ora #$F0
                bra send
again:          phd                             ; $80:BFFF
                pea $1D00
                pld
                stz z:$2E
                pld
                sep #$20
                sta a:$2142
                xba
                and #$03
                asl a
                ora #$F1
send:           sta a:$2141                     ; the command, with its echo
send_wait:      cmp a:$2141
                bne send_wait
send_done:      stz a:$2141
                rep #$20
                bra vl_ret
defer:          ldx a:$1D2E                     ; a line already waiting?
                bne vl_ret
defer_store:    sta a:$1D2E
vl_ret:         plx
                rtl
.assert voice_line = $80BFAE, error
.assert vl_same = $80BFB4, error
.assert vl_range = $80BFB9, error
.assert vl_status = $80BFBC, error
.assert * <= $80C035, error                     ; the upload of a music

; With 8-bit A the range test's operand is one byte: its high byte
; ($80:BFBB) starts another instruction.
.segment "R80BFB9_M1X1"
.org $80BFB9
.a8
.i8
                cmp #$41
vl_m1_end:      brk
.assert vl_m1_end = $80BFBB, error
