; The target position $84:C5CE (a point chosen from the team record and the
; player's place) and $84:C631 (the point in X, Y with the box selector in
; A), both stored through the mirrored store from $84:C633. The blocks
; $84:C638 and $84:C63D are the game bridge's hook sites.
.include "reading.inc"

.segment "R84C5CE"
.org $84C5CE
.a16
.i16
target_choice:  ldx z:$9A                       ; $84:C5CE
                lda z:$57
                and #$00FF
                lsr a
                tay
                lda a:$CA69,y                   ; the team's selection byte
                and #$00FF
                and a:$00BE,x
                bne target_lines
target_goal:    ldx a:$12A2                     ; $84:C5E2: the goal centre
                ldy a:$12D8
                jmp $C633
target_lines:   lda z:$9E                       ; $84:C5EB
                bit #$4000
                bne target_line
target_band:    lda #$0080                      ; $84:C5F2: the central band
                clc
                adc a:$12D8
                sbc z:$2C
                sec
                sbc #$0100
                bcc target_goal
target_line:    ldy z:$9A                       ; $84:C601
                lda a:$00FA,y
                cmp a:$12B4
                bcs target_own_y
target_touch:   clc                             ; $84:C60B
                adc #$0100
                tax
                ldy #$0000
                lda z:$8E
                bmi target_touch_go
target_far:     ldy a:$12A4                     ; $84:C617
target_touch_go: bra target_store               ; $84:C61A
target_own_y:   clc                             ; $84:C61C
                adc #$0100
                tax
                ldy z:$2C
                lda z:$6E
                lsr a
                bcc target_own_go
target_mirror_y: lda a:$12A4                    ; $84:C628
                sec
                sbc z:$2C
                tay
target_own_go:  bra target_store                ; $84:C62F
target_set:     sta z:$54                       ; $84:C631
target_store:   lda z:$6E                       ; $84:C633
                lsr a
                bcs target_mirrored
target_plain:   stx z:$50                       ; $84:C638
                sty z:$52
                rts
target_mirrored: stx z:$40                      ; $84:C63D
                sty z:$42
                lda a:$12A2
                sec
                sbc z:$40
                sta z:$50
                lda a:$12A4
                sec
                sbc z:$42
                sta z:$52
target_rts:     rts                             ; $84:C651
.assert target_choice = $84C5CE, error
.assert target_goal = $84C5E2, error
.assert target_lines = $84C5EB, error
.assert target_band = $84C5F2, error
.assert target_line = $84C601, error
.assert target_touch = $84C60B, error
.assert target_far = $84C617, error
.assert target_touch_go = $84C61A, error
.assert target_own_y = $84C61C, error
.assert target_mirror_y = $84C628, error
.assert target_own_go = $84C62F, error
.assert target_set = $84C631, error
.assert target_store = $84C633, error
.assert target_plain = $84C638, error
.assert target_mirrored = $84C63D, error
.assert target_rts = $84C651, error
