; The screen-script interpreter of bank $85: the start routine and the step
; loop ($85:9FD6-$85:9FFD), the opcode table's place ($85:9FFE-$85:A077,
; cartridge data that the tests put on the cartridge) and the six operand
; fetchers ($85:A078-$85:A0BD). Scripts are read through bank $87; the
; script pointer $1468 through the caller's data bank.
.include "reading.inc"

.segment "R859FD6"
.org $859FD6
.a16
.i16
script_start:   sta a:$1468                     ; $85:9FD6: A = script offset
                tax
                phd
zero_dp:        lda #$0000                      ; $85:9FDB
                tcd
step_call:      jsl script_step                 ; $85:9FDF
step_back:      pld                             ; $85:9FE3
                rtl
script_step:    inc a:$1468                     ; $85:9FE5
                lda f:$870000,x
opcode_mask:    and #$00FF                      ; $85:9FEC
                cmp #$00FF
                beq step_end
                tax
handler_call:   jsr ($9FFE,x)                   ; $85:9FF5
handler_back:   ldx a:$1468                     ; $85:9FF8
                bra script_step
step_end:       rtl                             ; $85:9FFD
.assert script_start = $859FD6, error
.assert zero_dp = $859FDB, error
.assert step_call = $859FDF, error
.assert step_back = $859FE3, error
.assert script_step = $859FE5, error
.assert opcode_mask = $859FEC, error
.assert handler_call = $859FF5, error
.assert handler_back = $859FF8, error
.assert step_end = $859FFD, error
.assert * = $859FFE, error                      ; the opcode table

.segment "R85A078"
.org $85A078
.a16
.i16
fetch_word:     phx                             ; $85:A078
                ldx a:$1468
                inc a:$1468
                inc a:$1468
                lda f:$870000,x
                plx
fetch_word_rts: rts                             ; $85:A087
fetch_byte:     phx                             ; $85:A088
                ldx a:$1468
                inc a:$1468
                lda f:$870000,x
                and #$00FF
                plx
fetch_byte_rts: rts                             ; $85:A097
fetch_bb:       jsr .loword(fetch_byte)         ; $85:A098: X = b1, Y = A = b2
                tax
                jsr .loword(fetch_byte)         ; $85:A09C
                tay
                rts                             ; $85:A0A0
fetch_ww:       jsr .loword(fetch_word)         ; $85:A0A1: X = w1, Y = A = w2
                tax
                jsr .loword(fetch_word)         ; $85:A0A5
                tay
                rts                             ; $85:A0A9
fetch_www:      jsr .loword(fetch_word)         ; $85:A0AA: Y = w1, X = w2, A = w3
                tay
                jsr .loword(fetch_word)         ; $85:A0AE
                tax
                bra fetch_word                  ; $85:A0B2
fetch_wwb:      jsr .loword(fetch_word)         ; $85:A0B4: Y = w1, X = w2, A = b3
                tay
                jsr .loword(fetch_word)         ; $85:A0B8
                tax
                bra fetch_byte                  ; $85:A0BC
.assert fetch_word = $85A078, error
.assert fetch_word_rts = $85A087, error
.assert fetch_byte = $85A088, error
.assert fetch_byte_rts = $85A097, error
.assert fetch_bb = $85A098, error
.assert fetch_ww = $85A0A1, error
.assert fetch_www = $85A0AA, error
.assert fetch_wwb = $85A0B4, error
.assert * <= $85A0CD, error                     ; the first handler
