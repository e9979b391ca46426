; $86:DDA9: the scorer hook. The roster index and the scorer's team (0 for
; team 1, 1 for any other page) go to $85:C230. Its bytes end before
; $86:DDC6; the rest of the gap is no part of it.
.include "reading.inc"

.segment "R86DDA9"
.org $86DDA9
.a16
.i16
scorer_hook:    and #$001F                      ; $86:DDA9
                pha                             ; $86:DDAC
                lda #$0000
                ldx a:$009A,y                   ; $86:DDB0
                cpx #$0D00
                beq scorer_team1                ; $86:DDB6
                lda #$0001                      ; $86:DDB8
scorer_team1:   ply                             ; $86:DDBB
                jsl $85C230                     ; $86:DDBC
                rts                             ; $86:DDC0
.assert scorer_hook = $86DDA9, error
.assert scorer_team1 = $86DDBB, error
.assert * <= $86DDC6, error

; With 8-bit registers: AND #$1F, then $86:DDAB (the immediate's high
; byte) where the interpreter goes on.
.segment "R86DDA9_M1X1"
.org $86DDA9
.a8
.i8
                and #$1F
scorer_hook_m1:
.assert scorer_hook_m1 = $86DDAB, error
