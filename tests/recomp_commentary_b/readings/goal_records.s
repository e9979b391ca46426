; The goal records and follow-ups: the goal follow-up in the frame of the
; goal, the delayed goal step with its own-goal tail, the scoring-side
; copy and the lead-taking goal, the player page and player code, the code
; for the goal log, the scorer-list append and the clears of the two
; per-match lists. Where only steps are given, the layout is fitted to the
; hand-over PCs of the 8-bit copies and the calls named at their addresses.
.include "reading.inc"

; $86:D824-$86:D83C: the own-goal commentary tail ("Oh No!", then "What A
; Goal!" through the submission) and the own-goal caption; the delayed
; goal step jumps here, the request before it runs on into it.
.segment "R86D824"
.org $86D824
.a16
.i16
own_goal_tail:  lda #$0093                      ; $86:D824
                jsr $D482                       ; $86:D827
                lda #$0096                      ; $86:D82A
                jsr $D4A9                       ; $86:D82D
                lda #$0080                      ; $86:D830
                sta a:$14E8
                lda #$0258
                sta a:$19CE
                rtl                             ; $86:D83C
.assert own_goal_tail = $86D824, error
.assert * = $86D83D, error

.segment "R86D824_M1X1"
.org $86D824
.a8
.i8
                lda #$93
own_goal_m1:
.assert own_goal_m1 = $86D826, error

; $86:D98C: the goal follow-up.
.segment "R86D98C"
.org $86D98C
.a16
.i16
goal_follow:    jsl $86D46D                     ; $86:D98C
                lda a:$00E8                     ; $86:D990
                cmp #$0004                      ; $86:D993
                bcs follow_clear                ; $86:D996
                lda #$0001                      ; $86:D998
                sta a:$006C
follow_clear:   stz a:$17BC                     ; $86:D99E
                lda #$0708
                sta a:$14DA
                jsr $DB79                       ; $86:D9A7
                lda a:$17C0                     ; $86:D9AA
                ora #$0400
                sta a:$17C0
                lda #$001C
                sta a:$14D6
                lda a:$17C6                     ; $86:D9B9
                beq follow_scored               ; $86:D9BC
                rtl                             ; $86:D9BE
follow_scored:  lda a:$1E64                     ; $86:D9BF
                bne follow_clock                ; $86:D9C2
                lda a:$00A8                     ; $86:D9C4
                cmp #$0002
                bcs follow_cpu                  ; $86:D9CA
follow_clock:   lda a:$16D2                     ; $86:D9CC
                bne follow_words                ; $86:D9CF
follow_cpu:     jsr $DA1E                       ; $86:D9D1
                cmp #$0001                      ; $86:D9D4
                bne follow_words                ; $86:D9D7
                ldy #$0D00                      ; $86:D9D9
                lda a:$0DA4
                and #$0002
                beq follow_human                ; $86:D9E2
                ldy #$0E00                      ; $86:D9E4
follow_human:   cpy a:$14D2                     ; $86:D9E7
                beq follow_words                ; $86:D9EA
                lda a:$00A8                     ; $86:D9EC
                and #$0001
                beq follow_words                ; $86:D9F2
                jsr $DB41                       ; $86:D9F4
                beq follow_withhold             ; $86:D9F7
                cmp #$0002                      ; $86:D9F9
                bcs follow_words                ; $86:D9FC
                lda a:$14D2                     ; $86:D9FE
                cmp a:$17CE
                bne follow_words                ; $86:DA04
                cmp a:$0EA0                     ; $86:DA06
                bne follow_words                ; $86:DA09
                lda a:$0EA2                     ; $86:DA0B
                cmp a:$0DA2
                bcc follow_words                ; $86:DA11
follow_withhold: inc a:$17BC                    ; $86:DA13
                rtl                             ; $86:DA16
follow_words:   jsr $DA42                       ; $86:DA17
                rtl                             ; $86:DA1A
.assert goal_follow = $86D98C, error
.assert follow_clear = $86D99E, error
.assert follow_scored = $86D9BF, error
.assert follow_clock = $86D9CC, error
.assert follow_cpu = $86D9D1, error
.assert follow_human = $86D9E7, error
.assert follow_withhold = $86DA13, error
.assert follow_words = $86DA17, error
.assert * <= $86DA1E, error

.segment "R86D98C_M1X1"
.org $86D98C
.a8
.i8
                jsl $86D46D
                lda a:$00E8
                cmp #$04
follow_m1:
.assert follow_m1 = $86D995, error

; $86:DA7A: the scorer's player page.
.segment "R86DA7A"
.org $86DA7A
.a16
.i16
scorer_page:    ldy a:$00A6                     ; $86:DA7A
                bne scorer_page_ret             ; $86:DA7D
                ldy a:$14DC                     ; $86:DA7F
scorer_page_ret: rts                            ; $86:DA82
.assert scorer_page = $86DA7A, error
.assert scorer_page_ret = $86DA82, error

; $86:DA83: the delayed goal step, then the scoring-side copy $86:DAF7
; inside it and its lead check up to the branch into $86:DB25.
delayed_goal:   jsl $8BA6CA                     ; $86:DA83
                stz a:$14E8                     ; $86:DA87
                lda a:$17C6                     ; $86:DA8A
                beq delayed_scorer              ; $86:DA8D
                jmp $D824                       ; $86:DA8F
delayed_scorer: jsr $DA7A                       ; $86:DA92
                jsr $DD3F                       ; $86:DA95
                bne delayed_final               ; $86:DA98
                inc a:$1C8E                     ; $86:DA9A
                lda a:$1E64                     ; $86:DA9D
                bne delayed_caption             ; $86:DAA0
                lda a:$00A8                     ; $86:DAA2
                cmp #$0002                      ; $86:DAA5
                bcc delayed_caption             ; $86:DAA8
delayed_end:    jsl $86DB25                     ; $86:DAAA
                inc a:$14DE                     ; $86:DAAE
                rtl                             ; $86:DAB1
delayed_caption: ldy a:$14D2                    ; $86:DAB2
                lda a:$00A4,y                   ; $86:DAB5
                and #$0002                      ; $86:DAB8
                bne delayed_final               ; $86:DABB
                lda a:$14FC                     ; $86:DABD
                and #$001F
                beq delayed_final               ; $86:DAC3
                cmp #$000B                      ; $86:DAC5
                beq delayed_final               ; $86:DAC8
                inc a:$1C8E                     ; $86:DACA
                lda #$0084
                sta a:$14E8
                lda #$0258
                sta a:$19CE
delayed_final:  lda a:$1E64                     ; $86:DAD9
                bne delayed_lead                ; $86:DADC
                lda a:$00A8                     ; $86:DADE
                cmp #$0002                      ; $86:DAE1
                bcs delayed_end                 ; $86:DAE4
delayed_lead:   lda a:$0DA2                     ; $86:DAE6
                cmp a:$0EA2
                beq side_copy                   ; $86:DAEC
                clc                             ; $86:DAEE
                adc a:$0EA2
                cmp #$0001                      ; $86:DAF2
                bne delayed_diff                ; $86:DAF5
side_copy:      lda a:$14D2                     ; $86:DAF7
                sta a:$17CE
                rtl                             ; $86:DAFD
delayed_diff:   jsr $DB41                       ; $86:DAFE
                cmp #$0001
                bne side_copy                   ; $86:DB04
                lda a:$14D2                     ; $86:DB06
                cmp a:$17CE
                bne side_copy                   ; $86:DB0C
                ldy a:$14D2                     ; $86:DB0E
                ldx #$0E00                      ; $86:DB11
                cpy #$0D00
                beq delayed_other               ; $86:DB17
                ldx #$0D00                      ; $86:DB19
delayed_other:  lda a:$00A2,y                   ; $86:DB1C
                cmp a:$00A2,x                   ; $86:DB1F
                bcs lead_goal                   ; $86:DB22
                rtl                             ; $86:DB24

; $86:DB25: the lead-taking goal: the side copy, then caption $82 for a
; team the computer does not control.
lead_goal:      jsl $86DAF7                     ; $86:DB25
                ldy a:$14D2                     ; $86:DB29
                lda a:$00A4,y
                and #$0002                      ; $86:DB2F
                bne lead_goal_ret               ; $86:DB32
                lda #$0082
                sta a:$14E8
                lda #$0258
                sta a:$19CE
lead_goal_ret:  rtl                             ; $86:DB40
.assert delayed_goal = $86DA83, error
.assert delayed_scorer = $86DA92, error
.assert delayed_end = $86DAAA, error
.assert delayed_caption = $86DAB2, error
.assert delayed_final = $86DAD9, error
.assert delayed_lead = $86DAE6, error
.assert side_copy = $86DAF7, error
.assert delayed_diff = $86DAFE, error
.assert delayed_other = $86DB1C, error
.assert lead_goal = $86DB25, error
.assert lead_goal_ret = $86DB40, error
.assert * = $86DB41, error

; With 8-bit registers each path of the delayed step reads up to its first
; 16-bit immediate; the lead-taking goal up to AND #$02.
.segment "R86DA83_M1X1"
.org $86DA83
.a8
.i8
                jsl $8BA6CA
                stz a:$14E8
                lda a:$17C6
                beq $86DA92
                jmp $D824
                jsr $DA7A
                jsr $DD3F
                bne $86DAD9
                inc a:$1C8E
                lda a:$1E64
                bne $86DAB2
                lda a:$00A8
                cmp #$02
delayed_m1_a7:  brk
                bcc $86DAB2
                jsl $86DB25
                inc a:$14DE
                rtl
                ldy a:$14D2
                lda a:$00A4,y
                and #$02
delayed_m1_ba:
.assert delayed_m1_a7 = $86DAA7, error
.assert delayed_m1_ba = $86DABA, error

.segment "R86DAD9_M1X1"
.org $86DAD9
.a8
.i8
                lda a:$1E64
                bne $86DAE6
                lda a:$00A8
                cmp #$02
delayed_m1_e3:  brk
                bcs $86DAAA
                lda a:$0DA2
                cmp a:$0EA2
                beq $86DAF7
                clc
                adc a:$0EA2
                cmp #$01
delayed_m1_f4:
.assert delayed_m1_e3 = $86DAE3, error
.assert delayed_m1_f4 = $86DAF4, error

.segment "R86DB25_M1X1"
.org $86DB25
.a8
.i8
                jsl $86DAF7
                ldy a:$14D2
                lda a:$00A4,y
                and #$02
lead_goal_m1:
.assert lead_goal_m1 = $86DB31, error

; $86:DCDB: the scorer's code for the goal log, bit 6 set for an own goal.
.segment "R86DCDB"
.org $86DCDB
.a16
.i16
log_code:       lda #$0000                      ; $86:DCDB
                ldx a:$17C6                     ; $86:DCDE
                beq log_code_own                ; $86:DCE1
                lda #$0040                      ; $86:DCE3
log_code_own:   sta z:$18                       ; $86:DCE6
                jsr $DA7A                       ; $86:DCE8
                jsr $DD8E                       ; $86:DCEB
                ora z:$18                       ; $86:DCEE
                rtl                             ; $86:DCF0
.assert log_code = $86DCDB, error
.assert log_code_own = $86DCE6, error

; $86:DCF1: the second player list $7E:D7F4-$7E:D853 cleared.
clear_second:   ldx #$0000                      ; $86:DCF1
                lda #$0000                      ; $86:DCF4
clear_second_loop: sta f:$7ED7F4,x              ; $86:DCF7
                inx
                inx
                cpx #$0060                      ; $86:DCFD
                bcc clear_second_loop           ; $86:DD00
                rtl                             ; $86:DD02
.assert clear_second = $86DCF1, error
.assert clear_second_loop = $86DCF7, error
.assert * = $86DD03, error

.segment "R86DCDB_M1X1"
.org $86DCDB
.a8
.i8
                lda #$00
log_code_m1:
.assert log_code_m1 = $86DCDD, error

.segment "R86DCF1_M0X1"
.org $86DCF1
.a16
.i8
                ldx #$00
clear_second_m1:
.assert clear_second_m1 = $86DCF3, error

; $86:DD25: the scorer list, its count and the special-goal count cleared,
; then the goal log.
.segment "R86DD25"
.org $86DD25
.a16
.i16
clear_scorers:  stz a:$1C8E                     ; $86:DD25
                lda #$0000                      ; $86:DD28
                sta a:$17BA                     ; $86:DD2B
                tax                             ; $86:DD2E
clear_scorers_loop: sta f:$7E3FB8,x             ; $86:DD2F
                inx
                inx
                cpx #$0030                      ; $86:DD35
                bcc clear_scorers_loop          ; $86:DD38
                jsl $8BA6B2                     ; $86:DD3A
                rtl                             ; $86:DD3E

; $86:DD3F: the scorer-list append and the count of the scorer's entries.
append_scorer:  stz a:$1C8E                     ; $86:DD3F
                jsr $DD8E                       ; $86:DD42
                sta a:$14FC                     ; $86:DD45
                pha
                jsr $DDA9                       ; $86:DD49
                pla                             ; $86:DD4C
                ldx a:$17BA                     ; $86:DD4D
                cpx #$002E                      ; $86:DD50
                bcc append_store                ; $86:DD53
                lda #$0001                      ; $86:DD55
                rts                             ; $86:DD58
append_store:   sep #$20                        ; $86:DD59
                sta f:$7E3FBA,x
                rep #$20
                inx
                stx a:$17BA
                and #$00FF
                sta z:$00
                stz z:$02
                txa
                sta f:$7E3FB8                   ; $86:DD6D
                sep #$20
                ldx #$0000                      ; $86:DD73
append_count:   lda f:$7E3FBA,x                 ; $86:DD76
                cmp z:$00
                bne append_next                 ; $86:DD7C
                inc z:$02                       ; $86:DD7E
append_next:    inx                             ; $86:DD80
                cpx a:$17BA
                bcc append_count                ; $86:DD84
                rep #$20                        ; $86:DD86
                lda z:$02
                cmp #$0003
                rts                             ; $86:DD8D

; $86:DD8E: the player code of the page in Y.
player_code:    ldx a:$0068,y                   ; $86:DD8E
                cpy #$1000                      ; $86:DD91
                bcc player_code_team1           ; $86:DD94
                lda f:$7E3FA4,x                 ; $86:DD96
                and #$001F
                ora #$0080
                rts                             ; $86:DDA0
player_code_team1: lda f:$7E3F90,x              ; $86:DDA1
                and #$001F
                rts                             ; $86:DDA8
.assert clear_scorers = $86DD25, error
.assert clear_scorers_loop = $86DD2F, error
.assert append_scorer = $86DD3F, error
.assert append_store = $86DD59, error
.assert append_count = $86DD76, error
.assert append_next = $86DD80, error
.assert player_code = $86DD8E, error
.assert player_code_team1 = $86DDA1, error
.assert * = $86DDA9, error

.segment "R86DD25_M1X1"
.org $86DD25
.a8
.i8
                stz a:$1C8E
                lda #$00
clear_scorers_m1:
.assert clear_scorers_m1 = $86DD2A, error

.segment "R86DD25_M0X1"
.org $86DD25
.a16
.i8
                stz a:$1C8E
                lda #$0000
                sta a:$17BA
                tax
                sta f:$7E3FB8,x
                inx
                inx
                cpx #$30
clear_scorers_x1:
.assert clear_scorers_x1 = $86DD37, error

.segment "R86DD3F_M1X1"
.org $86DD3F
.a8
.i8
                stz a:$1C8E
                jsr $DD8E
                sta a:$14FC
                pha
                jsr $DDA9
                pla
                ldx a:$17BA
                cpx #$2E
append_m1:
.assert append_m1 = $86DD52, error

; With 8-bit registers CPY #$1000 reads CPY #$00, and its high byte $10 a
; BPL whose offset is the BCC opcode: back to $86:DD25. Past it PHD (the
; BCC's offset), the long load and AND #$1F.
.segment "R86DD8E_M1X1"
.org $86DD8E
.a8
.i8
                ldx a:$0068,y
                cpy #$00
                bpl $86DD25
                phd
                lda f:$7E3FA4,x
                and #$1F
player_code_m1:
.assert player_code_m1 = $86DD9C, error
