; Pad input channels $85:81A5-$85:828A: the reset (16-bit, absolute through
; the data bank with the record at $1400) and the per-call pad reading
; (8-bit, the record at D); the code between the hand-overs runs in the
; interpreter and is not read here.
.include "reading.inc"

.segment "R8581A5"
.org $8581A5
.a16
.i16
reset:          stz a:$1418                     ; $85:81A5
                stz a:$1426
                stz a:$1410
                stz a:$141E
                stz a:$1412
                stz a:$1420
                lda #$000F
                sta a:$1414
                sta a:$1422
                stz a:$1416
                stz a:$1424
                lda #$FF00                      ; the hold mask
                sta a:$145E
reset_rtl:      rtl                             ; $85:81CC
.assert reset = $8581A5, error
.assert reset_rtl = $8581CC, error

.segment "R8581E3"
.org $8581E3
.a8
.i8
read_pads:      lda a:$0020                     ; $85:81E3: pad 1 held
                sta z:$0C
                and z:$5E
                ora a:$0028
                sta z:$0E
                lda z:$06                       ; pad selection
                bpl chan_b_pad2
chan_a_pad2:    lda a:$0022                     ; $85:81F3
                sta z:$0C
                and z:$5E
                ora a:$002A
                sta z:$0E
                lda z:$06
                lsr a
                bcc chan_b_pad2
chan_b_pad1:    lda a:$0020                     ; $85:8204
                sta z:$1A
                and z:$5E
                ora a:$0028
                sta z:$1C
                bra chan_b_test
chan_b_pad2:    lda a:$0022                     ; $85:8212
                sta z:$1A
                and z:$5E
                ora a:$002A
                sta z:$1C
chan_b_test:    lda z:$1C                       ; $85:821E
                cmp z:$1E
                beq chan_b_same
chan_b_new:     jmp .loword(chan_b_changed)     ; $85:8224
chan_b_same:    inc z:$20                       ; $85:8227
                ldx z:$20
                cpx #$14
chan_b_end:                                     ; $85:822D: the interpreter goes on
.assert read_pads = $8581E3, error
.assert chan_a_pad2 = $8581F3, error
.assert chan_b_pad1 = $858204, error
.assert chan_b_pad2 = $858212, error
.assert chan_b_test = $85821E, error
.assert chan_b_new = $858224, error
.assert chan_b_same = $858227, error
.assert chan_b_end = $85822D, error

; $85:81E7 lies inside STA $0C: from there the bytes read TSB $5E25.
.segment "R8581E7_M1X1"
.org $8581E7
.a8
.i8
second_entry:   tsb a:$5E25                     ; $85:81E7
.assert second_entry = $8581E7, error
.assert * = $8581EA, error

.segment "R85823C"
.org $85823C
.a8
.i8
chan_a:         lda z:$0E                       ; $85:823C
                bne chan_a_input
chan_a_idle:    stz z:$10                       ; $85:8240
                stz z:$18
                stz z:$16
                lda z:$14
                sta z:$12
chan_a_idle_rts: rts                            ; $85:824A
chan_a_input:   cmp z:$10                       ; $85:824B
                bne chan_a_other
chan_a_held:    inc z:$12                       ; $85:824F
                ldx z:$12
                cpx #$14
chan_a_held_end:                                ; $85:8255
.assert chan_a = $85823C, error
.assert chan_a_idle = $858240, error
.assert chan_a_idle_rts = $85824A, error
.assert chan_a_input = $85824B, error
.assert chan_a_held = $85824F, error
.assert chan_a_held_end = $858255, error

.segment "R858262"
.org $858262
.a8
.i8
chan_a_other:   stz z:$10                       ; $85:8262
                ldx z:$16
                bne chan_a_strip
chan_a_kept:    cmp z:$18                       ; $85:8268
                beq chan_a_strip
chan_a_keep:    sta z:$18                       ; $85:826C
chan_a_keep_rts: rts                            ; $85:826E
chan_a_strip:   tay                             ; $85:826F
                lda z:$5E
                trb z:$0E                       ; the held buttons out of the input
                inc z:$16
                ldx z:$16
                cpx #$0C
chan_a_strip_end:                               ; $85:827A
.assert chan_a_other = $858262, error
.assert chan_a_kept = $858268, error
.assert chan_a_keep = $85826C, error
.assert chan_a_keep_rts = $85826E, error
.assert chan_a_strip = $85826F, error
.assert chan_a_strip_end = $85827A, error

.segment "R858285"
.org $858285
.a8
.i8
chan_b_changed: sta z:$1E                       ; $85:8285
                stz z:$20
                bra chan_a
.assert chan_b_changed = $858285, error
.assert * = $85828B, error
