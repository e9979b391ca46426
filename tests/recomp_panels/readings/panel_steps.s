; Panel steps of bank $86 as the game runs them (16-bit registers), with a
; panel's 256-byte page as direct page: the mode tables' helpers, the cursor
; steps, the repeat timers and the small steps. Their 8-bit entries hand the
; routines to the interpreter; the readings hold the known parts and the
; addresses where the interpreter goes on.
.include "reading.inc"

; ---- Mode tables and helpers ----
.segment "R86A659"
.org $86A659
.a16
.i16
mode_check:     lda z:$EC                       ; $86:A659
                cmp #$0002
mode_check_end:                                 ; $86:A65E
.assert mode_check = $86A659, error
.assert mode_check_end = $86A65E, error

.segment "R86A68D"
.org $86A68D
.a16
.i16
load_a68d:      lda #$0000                      ; $86:A68D
load_a68d_end:                                  ; $86:A690
.assert load_a68d = $86A68D, error
.assert load_a68d_end = $86A690, error

.segment "R86A88C"
.org $86A88C
.a16
.i16
page_12a0:      phd                             ; $86:A88C
                lda #$12A0
                tcd
                lda a:$154A
                cmp #$000B
page_12a0_end:                                  ; $86:A897
.assert page_12a0 = $86A88C, error
.assert page_12a0_end = $86A897, error

.segment "R86A95D"
.org $86A95D
.a16
.i16
moved_table:    lda z:$EC                       ; $86:A95D
                asl a
                tax
                jmp ($A964,x)
.assert moved_table = $86A95D, error
.assert * = $86A964, error                      ; the table, modes 0-4

.segment "R86A96E"
.org $86A96E
.a16
.i16
cursors_moved:  stz z:$E0                       ; $86:A96E
                lda z:$E4
                cmp z:$E2
                bne cursors_apart
                lda #$0002
cursors_same:                                   ; $86:A979
cursors_apart = $86A97B                         ; PHD; LDA #$12C0; TCD; LDX #0
.assert cursors_moved = $86A96E, error
.assert cursors_same = $86A979, error

.segment "R86A97B"
.org $86A97B
.a16
.i16
                phd
                lda #$12C0
                tcd
                ldx #$0000
.assert * = $86A983, error

.segment "R86A991"
.org $86A991
.a16
.i16
moved_none:     rts                             ; $86:A991
.assert moved_none = $86A991, error

.segment "R86AA89"
.org $86AA89
.a16
.i16
cursor_index:   lda z:$1E                       ; $86:AA89: X = 2 x (command - 3)
                dec a
                dec a
                dec a
                asl a
                tax
                rts
.assert cursor_index = $86AA89, error

.segment "R86AB4F"
.org $86AB4F
.a16
.i16
accept:         lda z:$42                       ; $86:AB4F: candidate 0 is refused
.assert accept = $86AB4F, error
.segment "R86AB53"
.org $86AB53
.a16
.i16
accept_flags:   clc                             ; $86:AB53
                adc z:$28
                tax
                lda f:$7E0000,x
                bit #$0020
accept_end:                                     ; $86:AB5E
.assert accept_end = $86AB5E, error

.segment "R86ABA1"
.org $86ABA1
.a16
.i16
display:        lda z:$EC                       ; $86:ABA1
                asl a
                tax
                jmp ($ABA8,x)
.assert display = $86ABA1, error
.assert * = $86ABA8, error                      ; the table, modes 0-4

.segment "R86ABB2"
.org $86ABB2
.a16
.i16
display_0:      lda z:$1E                       ; $86:ABB2
                beq display_idle
                cmp #$0003
display_cmd:                                    ; $86:ABB9
display_idle = $86ABBB
.assert display_0 = $86ABB2, error
.assert display_cmd = $86ABB9, error

.segment "R86ABBB"
.org $86ABBB
.a16
.i16
                ldy #$8CB7
                jsl $8583DA
                jsr .loword(phase)
                clc
                adc #$0023
display_0_end:                                  ; $86:ABC9
.assert display_0_end = $86ABC9, error

.segment "R86ABD0"
.org $86ABD0
.a16
.i16
display_none:   rtl                             ; $86:ABD0
display_near:   jsl $86ABD6                     ; $86:ABD1
                rts
display_2:      lda z:$EC                       ; $86:ABD6
                asl a
                tax
                jmp ($ABDD,x)
.assert display_none = $86ABD0, error
.assert display_near = $86ABD1, error
.assert display_2 = $86ABD6, error
.assert * = $86ABDD, error                      ; the table, modes 0-4

.segment "R86ABE7"
.org $86ABE7
.a16
.i16
display_2_0:    jsr .loword(phase)              ; $86:ABE7
                clc
                adc #$0023
display_2_end:                                  ; $86:ABEE
.assert display_2_0 = $86ABE7, error
.assert display_2_end = $86ABEE, error

.segment "R86AC01"
.org $86AC01
.a16
.i16
phase:          lda z:$1C                       ; $86:AC01
                rts
.assert phase = $86AC01, error

; ---- Cursor steps ----
.segment "R869CA6"
.org $869CA6
.a16
.i16
phase_one:      inc z:$1C                       ; $86:9CA6
                jsl $86A027
                inc z:$BE
                jsr .loword(page_12a0)
                jsl $86ABA1
                rtl
.assert phase_one = $869CA6, error

.segment "R869D2B"
.org $869D2B
.a16
.i16
phase_zero:     stz z:$1C                       ; $86:9D2B
                stz z:$A8
                jsr .loword(load_a68d)
                jsl $86ABA1
                lda #$9BDA
                sta z:$38
                rtl
.assert phase_zero = $869D2B, error

.segment "R869EDA"
.org $869EDA
.a16
.i16
backward:       lda z:$1C                       ; $86:9EDA
                asl a
                tax
                jmp ($9EE1,x)
.assert backward = $869EDA, error
.assert * = $869EE1, error                      ; the table, phases 0-1
.segment "R869EE5"
.org $869EE5
.a16
.i16
backward_0:     jsr .loword(display_near)       ; $86:9EE5
                jsr .loword(back_move)
                jmp .loword(after_move)
back_move:      lda z:$46                       ; $86:9EEE
                asl a
                tax
                lda z:$1E
.assert backward_0 = $869EE5, error
.assert back_move = $869EEE, error

.segment "R869F67"
.org $869F67
.a16
.i16
backward_1:     jsr .loword(display_near)       ; $86:9F67
                jsr .loword(back_move)
                jsr .loword(mode_check)
                ldx z:$EC
                cpx #$0002
backward_1_end:                                 ; $86:9F75
.assert backward_1 = $869F67, error
.assert backward_1_end = $869F75, error

.segment "R869F7E"
.org $869F7E
.a16
.i16
forward:        lda z:$1C                       ; $86:9F7E
                asl a
                tax
                jmp ($9F85,x)
.assert forward = $869F7E, error
.assert * = $869F85, error                      ; the table, phases 0-1
.segment "R869F89"
.org $869F89
.a16
.i16
forward_0:      jsr .loword(display_near)       ; $86:9F89
                jsr .loword(fwd_move)
after_move:     jsl $86ABA1                     ; $86:9F8F
                lda z:$1E
                beq after_idle
                cmp #$0001
after_cmd:                                      ; $86:9F9A
after_idle = $869FA5
.assert forward_0 = $869F89, error
.assert after_move = $869F8F, error
.assert after_cmd = $869F9A, error
.segment "R869FA5"
.org $869FA5
.a16
.i16
                ldx z:$9E
                lda z:$EC
                cmp #$0001
.assert * = $869FAC, error

.segment "R869FBB"
.org $869FBB
.a16
.i16
fwd_move:       lda z:$46                       ; $86:9FBB
                asl a
                tax
                lda z:$1E
                beq fwd_idle
                lda z:$1C
                beq fwd_phase_0
                jsr .loword(cursor_index)
                lda z:$E2,x
                inc a
                cmp #$000B
fwd_move_end:                                   ; $86:9FD0
fwd_phase_0 = $869FE0                           ; STZ $1E; LDA $EC; CMP #2
fwd_idle = $869FF7                              ; INC $42,X; LDA $EC; CMP #2
.assert fwd_move = $869FBB, error
.assert fwd_move_end = $869FD0, error
.segment "R869FE0"
.org $869FE0
.a16
.i16
                stz z:$1E
                lda z:$EC
                cmp #$0002
.assert * = $869FE7, error
.segment "R869FF7"
.org $869FF7
.a16
.i16
                inc z:$42,x
                lda z:$EC
                cmp #$0002
.assert * = $869FFE, error

.segment "R86A027"
.org $86A027
.a16
.i16
forward_1:      jsr .loword(fwd_move)           ; $86:A027
                jsr .loword(mode_check)
                ldx z:$EC
                cpx #$0002
forward_1_end:                                  ; $86:A032
.assert forward_1 = $86A027, error
.assert forward_1_end = $86A032, error

.segment "R86AE7D"
.org $86AE7D
.a16
.i16
step_ac89:      stz z:$A8                       ; $86:AE7D
                jsr $B29C
                lda #$AC89
                sta z:$38
                rtl
.assert step_ac89 = $86AE7D, error

; ---- Repeat timers ----
.segment "R86B0B2"
.org $86B0B2
.a16
.i16
down_timer:     lda z:$46                       ; $86:B0B2
                asl a
                tax
                lda z:$1E
                beq down_count
                stz z:$1E
                lda a:$DC4A,x
                dec a
                sta z:$42,x
                bra timer_tail
down_count:     dec z:$42,x                     ; $86:B0C4
                bpl timer_tail
                lda a:$DC4A,x
                dec a
                sta z:$42,x
                lda z:$46
                bne timer_tail
                lda #$0001
down_fire:                                      ; $86:B0D5
.assert down_timer = $86B0B2, error
.assert down_count = $86B0C4, error
.assert down_fire = $86B0D5, error

.segment "R86B0D7"
.org $86B0D7
.a16
.i16
timer_tail:     jsr .loword(mode_check)         ; $86:B0D7
                sta z:$9E
                lda z:$1E
                cmp #$0001
timer_tail_end:                                 ; $86:B0E1
.assert timer_tail = $86B0D7, error
.assert timer_tail_end = $86B0E1, error

.segment "R86B12C"
.org $86B12C
.a16
.i16
up_timer:       lda z:$46                       ; $86:B12C
                asl a
                tax
                lda z:$1E
                beq up_count
                stz z:$1E
                stz z:$42,x
                rtl
up_count:       inc z:$42,x                     ; $86:B139
                lda z:$42,x
                cmp a:$DC4A,x
.assert up_timer = $86B12C, error
.assert up_count = $86B139, error
.assert * = $86B140, error                      ; BCC to the tail's BRA
.segment "R86B142"
.org $86B142
.a16
.i16
                stz z:$42,x
                lda z:$46
.assert * = $86B146, error                      ; BNE to the tail's BRA
.segment "R86B148"
.org $86B148
.a16
.i16
                lda #$0001
up_fire:                                        ; $86:B14B
.assert up_fire = $86B14B, error

.segment "R86B178"
.org $86B178
.a16
.i16
up_timer_clear: jsl $86B12C                     ; $86:B178
                stz z:$1E
                rtl
.assert up_timer_clear = $86B178, error

; ---- Small panel steps ----
.segment "R869C17"
.org $869C17
.a16
.i16
no_upload:      sta z:$30                       ; $86:9C17
                lda #$0100
                tsb a:$1406
                lda z:$30
                bit #$0001
no_upload_end:                                  ; $86:9C24
.assert no_upload = $869C17, error
.assert no_upload_end = $869C24, error

.segment "R869CE5"
.org $869CE5
.a16
.i16
                lda #$007E                      ; $86:9CE5
.assert * = $869CE8, error

.segment "R86A05B"
.org $86A05B
.a16
.i16
slot_0_only:    stz z:$1E                       ; $86:A05B
                lda z:$46
                bne slot_rtl
                lda #$0001
slot_0_end:                                     ; $86:A064
slot_rtl = $86A0B4
.assert slot_0_only = $86A05B, error
.assert slot_0_end = $86A064, error
.segment "R86A0B4"
.org $86A0B4
.a16
.i16
                rtl                             ; $86:A0B4
.segment "R86A0CF"
.org $86A0CF
.a16
.i16
slot_1_only:    stz z:$1E                       ; $86:A0CF
                lda z:$46
                beq slot_rtl
                stz z:$46
                lda #$0008
slot_1_end:                                     ; $86:A0DA
.assert slot_1_only = $86A0CF, error
.assert slot_1_end = $86A0DA, error

.segment "R86A1C2"
.org $86A1C2
.a16
.i16
                ldx #$0008                      ; $86:A1C2
.assert * = $86A1C5, error
.segment "R86A1DB"
.org $86A1DB
.a16
.i16
                jsr .loword(load_a1df)          ; $86:A1DB
                rtl
load_a1df:      ldx #$0008                      ; $86:A1DF
.assert load_a1df = $86A1DF, error
.assert * = $86A1E2, error
.segment "R86A268"
.org $86A268
.a16
.i16
                jsr .loword(load_a26c)          ; $86:A268
                rtl
load_a26c:      lda #$0028                      ; $86:A26C
.assert load_a26c = $86A26C, error
.assert * = $86A26F, error
.segment "R86A30D"
.org $86A30D
.a16
.i16
                lda #$0001                      ; $86:A30D
.assert * = $86A310, error
.segment "R86A362"
.org $86A362
.a16
.i16
                lda #$0018                      ; $86:A362
.assert * = $86A365, error
.segment "R86A3CC"
.org $86A3CC
.a16
.i16
                lda #$0013                      ; $86:A3CC
.assert * = $86A3CF, error
.segment "R86A3F3"
.org $86A3F3
.a16
.i16
                lda #$0013                      ; $86:A3F3
.assert * = $86A3F6, error

.segment "R86A420"
.org $86A420
.a16
.i16
other_side:     pei ($1E)                       ; $86:A420
                lda z:$22
                sta z:$1E
                jsr .loword(load_a437)
                lda z:$22
                eor #$0001
other_side_end:                                 ; $86:A42E
.assert other_side = $86A420, error
.assert other_side_end = $86A42E, error
.segment "R86A437"
.org $86A437
.a16
.i16
load_a437:      lda #$0001                      ; $86:A437
.assert * = $86A43A, error

.segment "R86A45F"
.org $86A45F
.a16
.i16
other_side_2:   pei ($1E)                       ; $86:A45F
                lda z:$22
                eor #$0001
.assert * = $86A466, error

.segment "R86A69E"
.org $86A69E
.a16
.i16
halves_wrap:    jsr .loword(halves)             ; $86:A69E
                rtl
halves:         pha                             ; $86:A6A2
                phy
                jsr .loword(half_1)
                ply
                jsr .loword(half_2)
                lda #$0008
halves_end:                                     ; $86:A6AE
.assert halves_wrap = $86A69E, error
.assert halves = $86A6A2, error
.assert halves_end = $86A6AE, error

.segment "R86A6F5"
.org $86A6F5
.a16
.i16
half_1:         lda z:$46                       ; $86:A6F5
                beq half_1_slot_0
                lda z:$EC
                cmp #$0002
half_1_end:                                     ; $86:A6FE
half_1_slot_0 = $86A708
.assert half_1 = $86A6F5, error
.assert half_1_end = $86A6FE, error
.segment "R86A708"
.org $86A708
.a16
.i16
                ldx z:$22
                lda #$0000
.assert * = $86A70D, error

.segment "R86A754"
.org $86A754
.a16
.i16
half_2:         phy                             ; $86:A754
                lda z:$46
                beq half_2_slot_0
                lda z:$EC
                cmp #$0002
half_2_end:                                     ; $86:A75E
half_2_slot_0 = $86A769
.assert half_2 = $86A754, error
.assert half_2_end = $86A75E, error
.segment "R86A769"
.org $86A769
.a16
.i16
                lda z:$22
                asl a
                tax
                phx
                phd
                lda #$0000
.assert * = $86A772, error

.segment "R86AB74"
.org $86AB74
.a16
.i16
gated_script:   lda z:$2E                       ; $86:AB74
                beq gate_open
                rtl
gate_open:      lda #$AF30
                jsl $859FD6
                rtl
.assert gated_script = $86AB74, error

.segment "R86AE20"
.org $86AE20
.a16
.i16
                ldx z:$22                       ; $86:AE20
                ldy z:$4A
                lda #$0005
.assert * = $86AE27, error

.segment "R86B112"
.org $86B112
.a16
.i16
                jsr $B2A5                       ; $86:B112
                rtl
