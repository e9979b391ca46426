; The score-offset routine of the results mode and the routines around it
; in bank $8A, as the game runs them with 16-bit registers, and the same
; bytes read with 8-bit registers as far as their native variants go.
.include "reading.inc"

; ---- X := 0 and the first word of the score list ----
.segment "R8AA6F4"
.org $8AA6F4
.a16
.i16
score_base:     ldx #$0000                      ; $8A:A6F4
                lda f:$7ED88C
score_base_rts: rts                             ; $8A:A6FB
.assert score_base = $8AA6F4, error
.assert score_base_rts = $8AA6FB, error
.assert * = $8AA6FC, error

.segment "R8AA6F4_M1X1"
.org $8AA6F4
.a8
.i8
                ldx #$00
score_base_m1:  brk                             ; $8A:A6F6: the interpreter goes on
.assert score_base_m1 = $8AA6F6, error

; ---- The 8-bit opening of $8A:A88E (the rest lies in the cartridge) ----
.segment "R8AA88E"
.org $8AA88E
.a8
.i8
entry_a88e:     lda #$10                        ; $8A:A88E
entry_a88e_end:                                 ; $8A:A890
.assert entry_a88e = $8AA88E, error
.assert entry_a88e_end = $8AA890, error

; ---- Score offset: X := index + 2, A := the score byte there ----
.segment "R8AA927"
.org $8AA927
.a16
.i16
score_offset:   sta z:$42                       ; $8A:A927
                lda f:$7EE528                   ; a situation word, replaced at once
offset_jsr:     jsr .loword(score_base)         ; $8A:A92D
offset_ret:     inx                             ; $8A:A930
                inx
                txa
                clc
                adc z:$42
                tax
                lda f:$7ED88C,x
offset_and:     and #$00FF                      ; $8A:A93B
offset_rtl:     rtl                             ; $8A:A93E
.assert score_offset = $8AA927, error
.assert offset_jsr = $8AA92D, error
.assert offset_ret = $8AA930, error
.assert offset_and = $8AA93B, error
.assert offset_rtl = $8AA93E, error

.segment "R8AA927_M1X1"
.org $8AA927
.a8
.i8
                sta z:$42
                lda f:$7EE528
                jsr .loword(score_base)
                inx
                inx
                txa
                clc
                adc z:$42
                tax
                lda f:$7ED88C,x
                and #$FF
offset_m1:      brk                             ; $8A:A93D
.assert offset_m1 = $8AA93D, error

; ---- $8A:A9A2 opens with LDX #$0400 (the rest lies in the cartridge) ----
.segment "R8AA9A2"
.org $8AA9A2
.a16
.i16
entry_a9a2:     ldx #$0400                      ; $8A:A9A2
.assert entry_a9a2 = $8AA9A2, error

; ---- Countdown: D+$6E down by one, early returns ----
.segment "R8AABC7"
.org $8AABC7
.a16
.i16
countdown:      dec z:$6E                       ; $8A:ABC7
                bne countdown_rtl
countdown_y:    ldy z:$50                       ; $8A:ABCB
                bpl countdown_rtl
countdown_cmp:  cmp #$0005                      ; $8A:ABCF
.assert countdown = $8AABC7, error
.assert countdown_y = $8AABCB, error
.assert countdown_cmp = $8AABCF, error
.assert * = $8AABD2, error

.segment "R8AABC7_M1X1"
.org $8AABC7
.a8
.i8
                dec z:$6E
                bne countdown_rtl
                ldy z:$50
                bpl countdown_rtl
                cmp #$05
countdown_m1:   brk                             ; $8A:ABD1
.assert countdown_m1 = $8AABD1, error

.segment "R8AABE9"
.org $8AABE9
countdown_rtl:  rtl                             ; $8A:ABE9
.assert countdown_rtl = $8AABE9, error

; ---- Score match: the value $8A:B706 leaves, against $7E:DA82 ----
; No immediates: the bytes read the same with 8-bit registers.
.segment "R8AB6DE"
.org $8AB6DE
.a16
.i16
score_match:    jsr .loword(score_list)         ; $8A:B6DE
match_ret:      sta z:$42                       ; $8A:B6E1
                lda z:$42
                beq match_next
match_cmp:      lda f:$7EDA82                   ; $8A:B6E7
                cmp z:$42
                bne match_next
match_rtl:      rtl                             ; $8A:B6EF
match_next:                                     ; $8A:B6F0: the next routine's entry
.assert score_match = $8AB6DE, error
.assert match_ret = $8AB6E1, error
.assert match_cmp = $8AB6E7, error
.assert match_rtl = $8AB6EF, error
.assert match_next = $8AB6F0, error

; ---- Score list: D+$42 := $D8BE, A := $007E, then the cartridge code ----
.segment "R8AB706"
.org $8AB706
.a16
.i16
score_list:     lda #$D8BE                      ; $8A:B706
                sta z:$42
                lda #$007E
.assert score_list = $8AB706, error
.assert * = $8AB70E, error

.segment "R8AB706_M1X1"
.org $8AB706
.a8
.i8
                lda #$BE
                cld                             ; the immediate's high byte $D8
                sta z:$42
                lda #$7E
score_list_m1:  brk                             ; $8A:B70D
.assert score_list_m1 = $8AB70D, error

; ---- Results words clear: three STZ, the same at either width ----
.segment "R8AB97F"
.org $8AB97F
.a8
.i8
results_clear:  stz a:$19A0                     ; $8A:B97F
                stz a:$19A2
                stz a:$19A4
results_rtl:    rtl                             ; $8A:B988
.assert results_clear = $8AB97F, error
.assert results_rtl = $8AB988, error
.assert * = $8AB989, error                      ; the results mode handler
