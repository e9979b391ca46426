; The score panel's closing state and its band step, and the score step
; that chooses the next panel (by the match situation $00C0, then a result
; panel by the control words or the scores) or finishes the sequence,
; with the event selector that fires the situation's requests.
.include "reading.inc"

; The closing state: the band narrowed every frame; every fifth frame
; (third for kind 0) the next rows of the kind's row lists and a colour
; step; once the lists have ended, the window off and the next state.
.segment "R8BB257"
.org $8BB257
.a16
.i16
panel_close:    jsr .loword(band_narrow)        ; $0B:B257
                jsr $B5A8                       ; $0B:B25A
                dec a:$15B6                     ; $0B:B25D
                bpl $8BB256                     ; the countdown reload's RTL
                jsl $8BB248                     ; $0B:B262
                lda a:$15A4                     ; $0B:B266
                ldy a:$15A6
                jsr $B5FE                       ; $0B:B26C
                bne close_first                 ; $0B:B26F
                ldy #$9BD4
                lda #$004C
                jsl $A4922A                     ; $0B:B277
                jsl $80A310                     ; $0B:B27B
                lda #$0001                      ; $0B:B27F
                tsb a:$15B0
close_first:    lda z:$18                       ; $0B:B285
                sta a:$15A6
                sec
                lda a:$15BC
                sbc z:$18
                sta a:$15DE
                ldy a:$15A4
                lda a:$AD7F,y
                beq close_both
                jsr $B815
                lda a:$15B0
                cmp #$0001
                beq close_done
                rtl
close_both:     ldy a:$15A4
                lda a:$AE1B,y
                ldy a:$15AE
                jsr $B5FE
                bne close_second
                lda #$0002
                tsb a:$15B0
close_second:   lda z:$18
                sta a:$15AE
                jsr $B815
                lda a:$15B0
                cmp #$0003
                bne close_return
                ldy a:$15A4
                lda a:$AD7F,y
                bne close_done
                stz a:$00F2
close_done:     lda #$0020
                sta a:$1EB8
                ldy #$0014
                jsl $808E8A
                inc a:$15A0
close_return:   rtl
.assert panel_close = $8BB257, error
.assert close_first = $8BB285, error
.assert * <= $8BB2FA, error                     ; the band step

; The band's half-height 3 lines smaller, not below 0.
.segment "R8BB2FA"
.org $8BB2FA
.a16
.i16
band_narrow:    sec                             ; $0B:B2FA
                lda a:$15BA
narrow_sbc:     sbc #$0003                      ; $0B:B2FE
                bpl narrow_store
                lda #$0000
narrow_store:   sta a:$15BA
                rts
.assert band_narrow = $8BB2FA, error
.assert narrow_sbc + 2 = $8BB300, error         ; where SBC #$03 ends at 8 bits
.assert * <= $8BB344, error                     ; the score step

.segment "R8BB2FA_M1X1"
.org $8BB2FA
.a8
.i8
                sec
                lda a:$15BA
                sbc #$03
.assert * = $8BB300, error

; The score step. Its result choice does not fit before the rest state's
; handler $0B:B41A: it stands behind it, reached by jumps.
.segment "R8BB344"
.org $8BB344
.a16
.i16
score_step:     lda a:$00C0                     ; $0B:B344
score_cmp:      cmp #$000C                      ; $0B:B347
                bcc score_go
                cmp #$000E
                bcs score_go
                lda a:$04DE
                and #$0800
                bne score_go
                rtl
score_go:       lda a:$0DD0
                and #$1800
                beq score_by_scores
                lda a:$15B8
                beq score_first
                cmp #$0001
                bne score_finish
                jmp .loword(result_by_flags)
score_by_scores:
                lda a:$15B8
                beq score_first
                cmp #$0001
                bne score_finish
                lda a:$00C0
                cmp #$000A
                bne score_finish
                lda a:$0DA2
                cmp a:$0EA2
                beq score_finish
                jmp .loword(result_by_scores)
score_first:    ldy a:$15A4
                lda a:$AD7F,y
                bne first_situation
                stz a:$00F2
first_situation:
                lda a:$00C0
                cmp #$000A
                bne first_index
                lda a:$0DD0
                and #$1800
                beq first_ten
                lda #$000D
                bra first_index
first_ten:      lda a:$00C0
first_index:    asl a
                tay
                lda a:$AD37,y
                beq score_finish
                ldx a:$00C2
                cpx #$0006
                bne first_store
                lda #$000E
first_store:    sta a:$15A4
                jsr .loword(event_select)
score_next:     lda #$0002
                sta a:$15A0
                inc a:$15B8
                rtl
score_finish:   ldy #$9BD4
                lda #$004C
                jsl $A4922A
                jsl $80A310
                lda a:$1E4C
                cmp #$0001
                bne finish_panels
                ldy #$0010
                jsl $808E8A
finish_panels:  lda a:$15A4
                cmp #$0022
                beq finish_state
                lda a:$00C0
                cmp #$0009
                beq finish_state
                cmp #$000A
                beq finish_state
                stz a:$006C
                jsl $80CA81
finish_state:   inc a:$15A0
                rtl
.assert score_step = $8BB344, error
.assert score_cmp + 2 = $8BB349, error          ; where CMP #$0C ends at 8 bits
.assert * <= $8BB41A, error                     ; the rest state

; The rest state that follows the score step, and the result choice: $001A
; or $001C as the rule's test holds or fails, 4 more when exactly one of the
; control words has bit 1 set.
.segment "R8BB41A"
.org $8BB41A
.a16
.i16
score_rest:     rtl                             ; $0B:B41A
result_by_flags:
                lda a:$0DD0                     ; $0B:B41B
                and #$1000
                beq result_lower
result_higher:  ldy #$001A
                bra result_mix
result_by_scores:
                lda a:$0DA2
                cmp a:$0EA2
                bcs result_higher
result_lower:   ldy #$001C
result_mix:     lda a:$0DA4
                and #$0002
                sta z:$00
                lda a:$0EA4
                and #$0002
                clc
                adc z:$00
                cmp #$0002
                bne result_store
                iny
                iny
                iny
                iny
result_store:   sty a:$15A4
                jmp .loword(score_next)
.assert score_rest = $8BB41A, error
.assert result_by_flags = $8BB41B, error
.assert * <= $8BB45A, error                     ; the event selector

; The events of the match situation: selector 1 or 2 a commentary line and
; the ending check, 4 or 5 a booking's sound, line and panel marks.
.segment "R8BB45A"
.org $8BB45A
.a16
.i16
event_select:   lda a:$AD5F,y                   ; $0B:B45A
                cmp #$0001
                beq event_free_kick
                cmp #$0002
                beq event_kick
                cmp #$0004
                beq event_booking
                cmp #$0005
                bne event_done
                jsl $86D92E
                jsl $80CD38
event_done:     rts
event_free_kick:
                jsl $86D94E
                jsl $A4E02D
                rts
event_kick:     jsl $86D985
                jsl $A4E02D
                rts
event_booking:  jsl $86D920
                jsl $80CD38
                rts
.assert event_select = $8BB45A, error
.assert * = $8BB495, error                      ; the window shape

.segment "R8BB344_M1X1"
.org $8BB344
.a8
.i8
                lda a:$00C0
                cmp #$0C
.assert * = $8BB349, error
