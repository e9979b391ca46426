; The streamer's strip steps: the two diagonal follow-ups, then a row above,
; a row below, a column left and a column right, each with its unchanged-
; position test eight bytes ahead of the direct entry that the replay uses.
; 16-bit registers and the data bank $7F throughout; the streamers are long
; calls to their FastROM mirror.
.include "reading.inc"

; Both layers of one strip: the metatile set, world map and tile-map base of
; layer 1, the streamer, then the same for layer 2.
.macro both_layers streamer
                lda #$8000
                sta a:$FF84
                lda #$D000
                sta a:$FF86
                lda #$0000
                sta a:$FF88
                jsl streamer
                lda #$A000
                sta a:$FF84
                lda #$E000
                sta a:$FF86
                lda #$1000
                sta a:$FF88
                jsl streamer
.endmacro

; A strip's body: its offsets from the scroll position, both layers, and the
; axis accumulator moved back by 8 (`carry`, `op`: CLC, ADC or SEC, SBC).
.macro strip_body dy, dx, streamer, acc, carry, op
                lda #dy
                sta a:$FF80
                lda #dx
                sta a:$FF82
                both_layers streamer
                lda a:acc
                carry
                op #$0008
                sta a:acc
.endmacro

; A diagonal follow-up: with bit 0 of $00F0 (under the data bank) set and the
; bound of the new y against x as `refuse` says, x moves by the vertical
; reference step, the move is committed, and the column on that side follows.
.macro follow_up bound, refuse, column, rts_at
                lda a:$00F0
                and #$0001
                beq rts_at
                lda a:$FF9A
                jsr .loword(bound)
                cmp a:$FF98
                refuse rts_at
                ldx a:$FFB2
                txa
                clc
                adc a:$FF98
                sta a:$FF98
                jsr $8361                       ; the horizontal commit tail
                jsr .loword(column)
rts_at:         rts
.endmacro

.segment "R8B840E"
.org $8B840E
.a16
.i16
follow_below:   follow_up $8B83EE, bcc, col_right, follow_below_rts     ; $0B:840E
follow_above:   follow_up $8B83FD, bcs, col_left, follow_above_rts      ; $0B:8433
.assert follow_below = $8B840E, error
.assert follow_above = $8B8433, error

row_above:      lda a:$FF9A                     ; $0B:8458
                cmp a:$FFC0
                beq row_above_follow            ; y as the previous frame left it
row_above_now:  strip_body $FFE0, $FFD8, $8B85E3, $FF9E, clc, adc    ; $0B:8460: 32 above, from 40 left
row_above_follow:
                jsr .loword(follow_above)
                rts
.assert row_above = $8B8458, error
.assert row_above_now = $8B8460, error

row_below:      lda a:$FF9A                     ; $0B:84A6
                cmp a:$FFC0
                beq row_below_follow
row_below_now:  strip_body $0120, $FFD8, $8B85E3, $FF9E, sec, sbc    ; $0B:84AE: 288 below, from 40 left
row_below_follow:
                jsr .loword(follow_below)
                rts
.assert row_below = $8B84A6, error
.assert row_below_now = $8B84AE, error

col_left:       lda a:$FF98                     ; $0B:84F4
                cmp a:$FFBE
                beq col_left_rts                ; x as the previous frame left it
col_left_now:   strip_body $FFD8, $FFE0, $8B86E9, $FFA0, clc, adc    ; $0B:84FC: 32 left, from 40 above
col_left_rts:   rts
.assert col_left = $8B84F4, error
.assert col_left_now = $8B84FC, error

col_right:      lda a:$FF98                     ; $0B:853F
                cmp a:$FFBE
                beq col_right_rts
col_right_now:  strip_body $FFD8, $0120, $8B86E9, $FFA0, sec, sbc    ; $0B:8547: 288 right, from 40 above
col_right_rts:  rts
.assert col_right = $8B853F, error
.assert col_right_now = $8B8547, error
.assert * = $8B858A, error
