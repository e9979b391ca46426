; The run heading $84:BC2D: the target point (the corner past the other
; team's line, else the target choice), the facing towards it, a deviation
; when an opponent is ahead, and the touchline and goal-line corrections.
.include "reading.inc"

.segment "R84BC2D"
.org $84BC2D
.a16
.i16
run_heading:    jsl $98FE5B                     ; $84:BC2D: past the other team's line?
                bcc heading_choose
heading_corner: ldx a:$12A2                     ; $84:BC33
                ldy a:$12A4
                jsr $C631
heading_back:   bra heading_dir                 ; $84:BC3C
heading_choose: jsr $C5CE                       ; $84:BC3E
heading_dir:    jsl $80F43D                     ; $84:BC41
heading_eight:  jsl $80DE35                     ; $84:BC45
heading_keep:   sta z:$84                       ; $84:BC49
                jsr $C67D
heading_test:   lda z:$84                       ; $84:BC4E
                bcs heading_edges
heading_dodge:  lda a:$0078                     ; $84:BC52
                and #$000F
                tay
                lda a:$C961,y
                and #$0007
                clc
                adc z:$84
                and #$0007
heading_edges:  jsl $80D197                     ; $84:BC65
heading_goal:   jsl $80D16E                     ; $84:BC69
heading_rts:    rts                             ; $84:BC6D
.assert run_heading = $84BC2D, error
.assert heading_corner = $84BC33, error
.assert heading_back = $84BC3C, error
.assert heading_choose = $84BC3E, error
.assert heading_dir = $84BC41, error
.assert heading_eight = $84BC45, error
.assert heading_keep = $84BC49, error
.assert heading_test = $84BC4E, error
.assert heading_dodge = $84BC52, error
.assert heading_edges = $84BC65, error
.assert heading_goal = $84BC69, error
.assert heading_rts = $84BC6D, error
.assert * <= $84BC6F, error
