; The player update orders $84:8288, $84:82D5, $84:8322 and $84:836F: the
; keeper's step $84:BC6F, then the player step $84:BC91 for the ten outfield
; pages, the last by a jump; and the pending-step dispatch $84:83BC through
; the table $84:83BF (its step-0 word is the jump's own operand).
.include "reading.inc"

.segment "R848288"
.org $848288
.a16
.i16
team1_up:       lda #$0500                     ; $84:8288
                tcd
                jsr $BC6F                       ; the keeper
                lda #$0600
                tcd
                jsr $BC91
                lda #$0700
                tcd
                jsr $BC91
                lda #$0800
                tcd
                jsr $BC91
                lda #$0900
                tcd
                jsr $BC91
                lda #$0A00
                tcd
                jsr $BC91
                lda #$0B00
                tcd
                jsr $BC91
                lda #$0C00
                tcd
                jsr $BC91
                lda #$0D00
                tcd
                jsr $BC91
                lda #$0E00
                tcd
                jsr $BC91
                lda #$0F00
                tcd
                jmp $BC91                       ; its return is the order's
team2_up:       lda #$1000                     ; $84:82D5
                tcd
                jsr $BC6F                       ; the keeper
                lda #$1100
                tcd
                jsr $BC91
                lda #$1200
                tcd
                jsr $BC91
                lda #$1300
                tcd
                jsr $BC91
                lda #$1400
                tcd
                jsr $BC91
                lda #$1500
                tcd
                jsr $BC91
                lda #$1600
                tcd
                jsr $BC91
                lda #$1700
                tcd
                jsr $BC91
                lda #$1800
                tcd
                jsr $BC91
                lda #$1900
                tcd
                jsr $BC91
                lda #$1A00
                tcd
                jmp $BC91                       ; its return is the order's
team1_down:     lda #$0500                     ; $84:8322
                tcd
                jsr $BC6F                       ; the keeper
                lda #$0F00
                tcd
                jsr $BC91
                lda #$0E00
                tcd
                jsr $BC91
                lda #$0D00
                tcd
                jsr $BC91
                lda #$0C00
                tcd
                jsr $BC91
                lda #$0B00
                tcd
                jsr $BC91
                lda #$0A00
                tcd
                jsr $BC91
                lda #$0900
                tcd
                jsr $BC91
                lda #$0800
                tcd
                jsr $BC91
                lda #$0700
                tcd
                jsr $BC91
                lda #$0600
                tcd
                jmp $BC91                       ; its return is the order's
team2_down:     lda #$1000                     ; $84:836F
                tcd
                jsr $BC6F                       ; the keeper
                lda #$1A00
                tcd
                jsr $BC91
                lda #$1900
                tcd
                jsr $BC91
                lda #$1800
                tcd
                jsr $BC91
                lda #$1700
                tcd
                jsr $BC91
                lda #$1600
                tcd
                jsr $BC91
                lda #$1500
                tcd
                jsr $BC91
                lda #$1400
                tcd
                jsr $BC91
                lda #$1300
                tcd
                jsr $BC91
                lda #$1200
                tcd
                jsr $BC91
                lda #$1100
                tcd
                jmp $BC91                       ; its return is the order's
.assert team1_up = $848288, error
.assert team2_up = $8482D5, error
.assert team1_down = $848322, error
.assert team2_down = $84836F, error
pending_step:   asl a                           ; $84:83BC
                tax
pending_jmp:    jmp ($83BF,x)                   ; $84:83BE
.assert pending_step = $8483BC, error
.assert pending_jmp = $8483BE, error
.assert * = $8483C1, error                      ; the step 1 word of the table
