; The table request $86:D4F3 and its word look-up $86:D50D; the end-of-match
; sound cues $86:D5A8 (with the RTL at $86:D5A7 that it returns through for
; the special match types), the result commentary $86:D5D4, the count of
; computer-controlled teams $86:D5EF and the win-or-lose line $86:D608.
.include "reading.inc"

.segment "R86D4F3"
.org $86D4F3
.a16
.i16
table_request:  lda f:$7EDE07                   ; $86:D4F3: the competition word
table_bits:     bit #$0404                      ; $86:D4F7
                beq table_none
                bit #$0418
                beq table_none
table_call:     jsl table_word                  ; $86:D501
table_made:     lda #$0060                      ; $86:D505
                rtl
table_none:     lda #$0000                      ; $86:D509
table_none_rtl: rtl                             ; $86:D50C
table_word:     bit #$0400                      ; $86:D50D
                beq table_lookup
                lda f:$7EDE11
                bne table_none
table_lookup:   lda f:$7EDE11                   ; $86:D518: the table index
                asl a
                tay
                lda a:$9411,y
                beq table_none
                jsr $D4A9
table_word_rtl: rtl                             ; $86:D526
.assert table_request = $86D4F3, error
.assert table_bits = $86D4F7, error
.assert table_call = $86D501, error
.assert table_made + 2 = $86D507, error         ; where LDA #$60 ends at 8 bits
.assert table_none = $86D509, error
.assert table_none + 2 = $86D50B, error
.assert table_none_rtl = $86D50C, error
.assert table_word = $86D50D, error
.assert table_lookup = $86D518, error
.assert table_word_rtl = $86D526, error
.assert * = $86D527, error                      ; the kick-off words

; With 8-bit registers BIT #$04 takes one byte of the mask: the bytes after
; it read as TSB $F0, ORA $1889, TSB $F0 and PHP, and the JSL is in step.
.segment "R86D4F7_M1X1"
.org $86D4F7
.a8
.i8
                bit #$04                        ; $86:D4F7
                tsb z:$F0
                ora a:$1889
                tsb z:$F0
                php                             ; $86:D500
                jsl table_word                  ; $86:D501
                lda #$60
table_m1_end:   brk                             ; $86:D507
.assert table_m1_end = $86D507, error

.segment "R86D509_M1X1"
.org $86D509
.a8
.i8
                lda #$00
none_m1_end:    brk                             ; $86:D50B
.assert none_m1_end = $86D50B, error

; BIT #$00, then the bytes of the bit-10 test read as TSB $F0, ASL $AF,
; ORA ($DE),Y and ROR $F1D0,X, back in step at $86:D518.
.segment "R86D50D_M1X1"
.org $86D50D
.a8
.i8
                bit #$00                        ; $86:D50D
                tsb z:$F0
                asl z:$AF
                ora ($DE),y
                ror a:$F1D0,x
word_m1_step:                                   ; $86:D518
.assert word_m1_step = $86D518, error

.segment "R86D5A7"
.org $86D5A7
.a16
.i16
cues_long_rtl:  rtl                             ; $86:D5A7
end_cues:       lda a:$00E8                     ; $86:D5A8: the match type
                cmp #$0004
                bcs cues_long_rtl
                lda a:$1EA0                     ; the brightness shadow
                cmp #$000F
                bne cues_result
                lda #$0009
                jsl $80BF05
cues_result:    lda a:$0DA2                     ; $86:D5BF
                cmp a:$0EA2
                bcc cues_behind
                lda #$000B
                bra cues_send
cues_behind:    lda #$000C                      ; $86:D5CC
cues_send:      jsl $80BF05                     ; $86:D5CF
                rts                             ; $86:D5D3
result_words:   lda a:$0DA0                     ; $86:D5D4
                ldy a:$0DA2
                cpy a:$0EA2
                beq result_draw
                bcs result_side
                lda a:$0EA0
result_side:    jsr .loword(win_or_lose)        ; $86:D5E4
                rtl
result_draw:    lda #$003F                      ; $86:D5E8
                jsr $D4A9
                rtl                             ; $86:D5EE
control_count:  lda a:$0DA4                     ; $86:D5EF
control_and:    and #$0002                      ; $86:D5F2
                sta z:$00
                lda a:$0EA4
                and #$0002
                clc
                adc z:$00
                cmp #$0002
control_rts:    rts                             ; $86:D603
.assert cues_long_rtl = $86D5A7, error
.assert end_cues = $86D5A8, error
.assert cues_result = $86D5BF, error
.assert cues_behind = $86D5CC, error
.assert cues_send = $86D5CF, error
.assert result_words = $86D5D4, error
.assert result_side = $86D5E4, error
.assert result_draw = $86D5E8, error
.assert result_draw + 2 = $86D5EA, error        ; where LDA #$3F ends at 8 bits
.assert control_count = $86D5EF, error
.assert control_and + 2 = $86D5F4, error        ; where AND #$02 ends at 8 bits
.assert control_rts = $86D603, error
.assert * = $86D604, error                      ; the count's long-call entry

.segment "R86D5E8_M1X1"
.org $86D5E8
.a8
.i8
                lda #$3F
draw_m1_end:    brk                             ; $86:D5EA
.assert draw_m1_end = $86D5EA, error

.segment "R86D5F2_M1X1"
.org $86D5F2
.a8
.i8
                and #$02
count_m1_end:   brk                             ; $86:D5F4
.assert count_m1_end = $86D5F4, error

.segment "R86D608"
.org $86D608
.a16
.i16
win_or_lose:    jsr .loword(control_count)      ; $86:D608
                beq win_scores
win_line:       lda #$003C                      ; $86:D60D: "You Win"
                jsr $D4A9
                rts
win_scores:     lda a:$0DA2                     ; $86:D614
                cmp a:$0EA2
                bcs win_line
lose_line:      lda #$0039                      ; $86:D61C: "You Lose"
                jsr $D4A9
                rts                             ; $86:D622
.assert win_or_lose = $86D608, error
.assert win_line = $86D60D, error
.assert win_line + 2 = $86D60F, error
.assert win_scores = $86D614, error
.assert lose_line = $86D61C, error
.assert lose_line + 2 = $86D61E, error
.assert * <= $86D644, error

.segment "R86D60D_M1X1"
.org $86D60D
.a8
.i8
                lda #$3C
win_m1_end:     brk                             ; $86:D60F
.assert win_m1_end = $86D60F, error

.segment "R86D61C_M1X1"
.org $86D61C
.a8
.i8
                lda #$39
lose_m1_end:    brk                             ; $86:D61E
.assert lose_m1_end = $86D61E, error
