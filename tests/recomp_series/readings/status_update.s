; The after-match status update $0B:9FC3 (both squads' status bytes through
; the rule $0B:9FF8). The loop keeps the player index in A from the compare
; to the next multiply, which is why it opens with LDA #$0000; both
; routines fitted between the named addresses: the 8-bit hand-over
; $0B:9FC5, the RTL at $0B:9FF7 and the rule's returns at $0B:A023,
; $0B:A027 and $0B:A02B with its loads of 0 at $0B:A024 and $0B:A028.
.include "reading.inc"

.segment "R8B9FC3"
.org $8B9FC3
.a16
.i16
status_update:  lda #$0000                      ; $0B:9FC3
                sta z:$18
status_loop:    ldy #$000A                      ; $0B:9FC8
                jsl $808AD8                     ; A := i x 10
                tax
                lda f:$7E3E07,x
                jsr .loword(status_rule)
                sep #$20
                sta f:$7E3E07,x
                rep #$20
                lda f:$7E3ECF,x
                jsr .loword(status_rule)
                sep #$20
                sta f:$7E3ECF,x
                rep #$20
                inc z:$18
                lda z:$18
                cmp #$0014
                bcc status_loop
status_rtl:     rtl                             ; $0B:9FF7
.assert status_update = $8B9FC3, error
.assert status_loop = $8B9FC8, error
.assert status_rtl = $8B9FF7, error

status_rule:    and #$00FF                      ; $0B:9FF8
                bit #$0008
                bne rule_zero_mark
                bit #$0080
                bne rule_zero
                bit #$0030
                beq rule_rts
                pha
                and #$0003
                sta z:$1A
                pla
                and #$0030
                lsr a
                lsr a
                lsr a
                lsr a
                clc
                adc z:$1A
                cmp #$0003
                bne rule_rts
                ora #$000B
rule_three_rts: rts                             ; $0B:A023
rule_zero:      lda #$0000                      ; $0B:A024
rule_zero_rts:  rts                             ; $0B:A027
rule_zero_mark: lda #$0000                      ; $0B:A028
rule_rts:       rts                             ; $0B:A02B
.assert status_rule = $8B9FF8, error
.assert rule_three_rts = $8BA023, error
.assert rule_zero = $8BA024, error
.assert rule_zero_rts = $8BA027, error
.assert rule_zero_mark = $8BA028, error
.assert rule_rts = $8BA02B, error
.assert * = $8BA02C, error

.segment "R8B9FC3_M1X1"
.org $8B9FC3
.a8
.i8
                lda #$00
status8_end:                                    ; $0B:9FC5
.assert status8_end = $8B9FC5, error
