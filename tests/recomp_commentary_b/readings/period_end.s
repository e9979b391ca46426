; $86:DBC0: the period-end trigger. Once the game clock has run out, no
; restart is under way and the ball is in none of five states, play is
; stopped, the end-of-period cue queued and the event pass set to state 6.
.include "reading.inc"

.segment "R86DBC0"
.org $86DBC0
.a16
.i16
period_end:     lda a:$16D0                     ; $86:DBC0
                bne period_end_ret              ; $86:DBC3
                lda a:$00BC                     ; $86:DBC5
                bne period_end_ret              ; $86:DBC8
                lda a:$0430                     ; $86:DBCA
                cmp #$0004                      ; $86:DBCD
                beq period_end_ret              ; $86:DBD0
                cmp #$0005                      ; $86:DBD2
                beq period_end_ret
                cmp #$0006                      ; $86:DBD7
                beq period_end_ret
                cmp #$0018                      ; $86:DBDC
                beq period_end_ret
                cmp #$0016                      ; $86:DBE1
                beq period_end_ret
                lda #$0006                      ; $86:DBE6
                sta a:$00BA
                jsl $86DC03                     ; $86:DBEC
                lda #$0006                      ; $86:DBF0
                sta a:$17AA
                lda #$003C
                sta a:$17AC
                lda #$0001
                sta a:$14E6
period_end_ret: rts                             ; $86:DC02
.assert period_end = $86DBC0, error
.assert period_end_ret = $86DC02, error
.assert * = $86DC03, error

; With 8-bit registers: the three loads and the first compare, whose
; immediate's high byte at $86:DBCF is where the interpreter goes on.
.segment "R86DBC0_M1X1"
.org $86DBC0
.a8
.i8
                lda a:$16D0
                bne $86DC02
                lda a:$00BC
                bne $86DC02
                lda a:$0430
                cmp #$04
period_end_m1:
.assert period_end_m1 = $86DBCF, error
