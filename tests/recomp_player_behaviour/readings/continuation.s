; The one-shot continuation $84:B9D7: the code at +$6A runs once in place of
; the caller's return, unless play is stopped for the restarting player.
.include "reading.inc"

.segment "R84B9D7"
.org $84B9D7
.a16
.i16
resume:         ldy z:$6A                       ; $84:B9D7
                beq resume_rts
resume_clear:   stz z:$6A                       ; $84:B9DB
                lda a:$00C0
                bne resume_swap
resume_who:     tdc                             ; $84:B9E2
                cmp a:$00A6
                beq resume_rts
resume_swap:    plx                             ; $84:B9E8: the caller's return
                dey
                phy
resume_rts:     rts                             ; $84:B9EB
.assert resume = $84B9D7, error
.assert resume_clear = $84B9DB, error
.assert resume_who = $84B9E2, error
.assert resume_swap = $84B9E8, error
.assert resume_rts = $84B9EB, error
