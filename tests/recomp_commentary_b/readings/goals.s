; The goal path of the match events: the count of computer-controlled
; teams, the goal commentary, the goal difference and the goal routine.
; The goal commentary's layout between its entry and $86:DA7A is fitted
; to its steps (no other-width variant fixes its immediates).
.include "reading.inc"

; $86:DA1E: how many of the two teams the computer controls (0, 1 or 2).
.segment "R86DA1E"
.org $86DA1E
.a16
.i16
cpu_count:      lda a:$0DA4                     ; $86:DA1E
                and #$0002
                beq cpu_first_human             ; $86:DA24
                lda a:$0EA4                     ; $86:DA26
                and #$0002
                beq cpu_one                     ; $86:DA2C
                lda #$0002                      ; $86:DA2E
                rts                             ; $86:DA31
cpu_first_human: lda a:$0EA4                    ; $86:DA32
                and #$0002
                beq cpu_none                    ; $86:DA38
cpu_one:        lda #$0001                      ; $86:DA3A
                rts                             ; $86:DA3D
cpu_none:       lda #$0000                      ; $86:DA3E
                rts                             ; $86:DA41
.assert cpu_count = $86DA1E, error
.assert cpu_first_human = $86DA32, error
.assert cpu_one = $86DA3A, error
.assert cpu_none = $86DA3E, error
.assert * = $86DA42, error

; $86:DA42: the goal commentary by the low bits of the mode's frame
; counter, then the closing word through the submission.
.segment "R86DA42"
.org $86DA42
.a16
.i16
goal_words:     lda a:$0076                     ; $86:DA42
                and #$0003
                beq goal_choice0                ; $86:DA48
                cmp #$0002                      ; $86:DA4A
                beq goal_choice2                ; $86:DA4D
                cmp #$0001                      ; $86:DA4F
                beq goal_choice1                ; $86:DA52
                lda #$00A5                      ; $86:DA54: choice 3
                jsr $D482                       ; $86:DA57
goal_choice1:   lda #$008D                      ; $86:DA5A
                jsr $D482                       ; $86:DA5D
                bra goal_submit                 ; $86:DA60
goal_choice0:   lda #$00A5                      ; $86:DA62
                bra goal_push                   ; $86:DA65
goal_choice2:   lda #$0090                      ; $86:DA67
goal_push:      jsr $D482                       ; $86:DA6A
goal_submit:    lda #$00A8                      ; $86:DA6D
                jsr $D4A9                       ; $86:DA70
                rts                             ; $86:DA73
.assert goal_words = $86DA42, error
.assert goal_choice1 = $86DA5A, error
.assert goal_choice0 = $86DA62, error
.assert goal_choice2 = $86DA67, error
.assert goal_push = $86DA6A, error
.assert goal_submit = $86DA6D, error
.assert * <= $86DA7A, error

; $86:DB41: |$0DA2 - $0EA2|, the carry of the subtraction kept.
.segment "R86DB41"
.org $86DB41
.a16
.i16
goal_diff:      sec                             ; $86:DB41
                lda a:$0DA2
                sbc a:$0EA2
                bcs goal_diff_done              ; $86:DB48
                eor #$FFFF                      ; $86:DB4A
                inc a
goal_diff_done: rts                             ; $86:DB4E
.assert goal_diff = $86DB41, error
.assert goal_diff_done = $86DB4E, error
.assert * = $86DB4F, error

; $86:DB79: the goal routine. The side of the pitch the ball is on picks
; the scoring team, whose score word goes up by one; the last toucher is
; kept and an own goal told apart. $86:DBBE (the PLX) is the score site.
.segment "R86DB79"
.org $86DB79
.a16
.i16
goal_score:     stz a:$17C6                     ; $86:DB79
                phx                             ; $86:DB7C
                lda #$8000                      ; $86:DB7D
                ldy a:$042A                     ; $86:DB80
                bmi goal_side                   ; $86:DB83
                cpy #$0280                      ; $86:DB85
                bcs goal_side                   ; $86:DB88
                lda #$0000                      ; $86:DB8A
goal_side:      sta z:$00                       ; $86:DB8D
                ldx #$0D00                      ; $86:DB8F
                lda a:$0DA4                     ; $86:DB92
                and #$8000
                cmp z:$00                       ; $86:DB98
                bne goal_team                   ; $86:DB9A
                ldx #$0E00                      ; $86:DB9C
goal_team:      stx a:$14D2                     ; $86:DB9F
                inc a:$00A2,x                   ; $86:DBA2
                ldy a:$045C                     ; $86:DBA5
                sty a:$14FA                     ; $86:DBA8
                lda a:$009A,y                   ; $86:DBAB
                cmp a:$14D2                     ; $86:DBAE
                beq goal_scored                 ; $86:DBB1
                lda a:$0430                     ; $86:DBB3
                cmp #$0019                      ; $86:DBB6
                beq goal_scored                 ; $86:DBB9
                inc a:$17C6                     ; $86:DBBB
goal_scored:    plx                             ; $86:DBBE
                rts                             ; $86:DBBF
.assert goal_score = $86DB79, error
.assert goal_side = $86DB8D, error
.assert goal_team = $86DB9F, error
.assert goal_scored = $86DBBE, error
.assert * = $86DBC0, error
