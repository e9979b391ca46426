; The secondary object $04A0: the per-frame step $84:F922 with its state
; table $84:F938, the nine state handlers ($84:F94A set-up, $84:F979
; waiting, $84:F9F7 turning, $84:FA21 walking, $84:FA87-$84:FB58 the timed
; states), the target choice $84:FB5E with its quadrant $84:FC40, the
; pending-jump check $84:FC61 and the animation start $84:FF8A. The
; continuations $84:F956 and $84:FB48 lie between the handlers' bytes and
; run in the interpreter; they are no part of this reading.
.include "reading.inc"

.segment "R84F922"
.org $84F922
.a16
.i16
step04:         lda z:$1E                       ; $84:F922: the upload hold
                bne step04_hold
                lda z:$20
                beq step04_state
                stz z:$20
                jmp $E6C2                       ; $84:F92C: the frame's tiles again
step04_hold:    sta z:$20                       ; $84:F92F
step04_state:   lda z:$32                       ; $84:F931
                asl a
                tax
step04_jmp:     jmp ($F938,x)                   ; $84:F935
.assert step04 = $84F922, error
.assert step04_hold = $84F92F, error
.assert step04_state = $84F931, error
.assert step04_jmp = $84F935, error
.assert * = $84F938, error                      ; the state table

.segment "R84F94A"
.org $84F94A
.a16
.i16
state0:         lda #$0D60                      ; $84:F94A: attribute word, sprite kind 7
                sta z:$02
                lda #$0007
                sta z:$30
                bra to_state1
.assert state0 = $84F94A, error
.assert * = $84F956, error                      ; the continuation $84:F956

.segment "R84F966"
.org $84F966
.a16
.i16
to_state1:      jsr $FC61                       ; $84:F966: a pending continuation?
                lda #$0001                      ; $84:F969: state 1
                sta z:$32
                lda #$0004
                sta z:$36
                ldx #$0000
                jmp $FF8A                       ; animation entry 0
.assert to_state1 = $84F966, error

state1:         lda a:$0076                     ; $84:F979: every sixteenth frame
                and #$000F
                bne s1_idle
                jsr $FB5E                       ; the target
                lda z:$55
                lsr a
                bcs s1_check                    ; no box test
                jsr $DA43
                bcs s1_out                      ; outside the box
s1_check:       jsr $FC61                       ; $84:F98E
                lda a:$12DE
                beq s1_ball
                jsl $80F43D                     ; to the target
                bra s1_dir
s1_ball:        jsl $80F46D                     ; $84:F99C: to the ball
s1_dir:         sta z:$34                       ; $84:F9A0
                tay
                lda z:$1E
                beq s1_idle
                jsl $80DE36                     ; held: the facing at once
                cmp z:$2E
                bne s1_snap
                rts
s1_snap:        sta z:$2E                       ; $84:F9B0
                jsl $80DD82
s1_rts:         rts                             ; $84:F9B6
s1_idle:        lda z:$1E                       ; $84:F9B7
                bne s1_rts
                dec z:$36
                bne s1_anim
                lda #$0004
                sta z:$36
                ldy z:$34
                jsl $80DE36
                cmp z:$2E
                beq s1_anim
                jsl $80DD47                     ; one facing step
                jmp $E619
s1_anim:        jmp $E641                       ; $84:F9D5: the frame timer
s1_restart:     ldx #$0000                      ; $84:F9D8: animation entry 0
                jsr $FF8A
                bra s1_turn
s1_out:         jsl $80F43D                     ; $84:F9E0: towards the target
                sta z:$58
                jsl $80DE35
                sta z:$38
s1_turn:        lda #$0003                      ; $84:F9EC: state 2
                sta z:$36
                lda #$0002
                sta z:$32
                rts
.assert state1 = $84F979, error
.assert s1_check = $84F98E, error
.assert s1_restart = $84F9D8, error
.assert s1_out = $84F9E0, error
.assert s1_turn = $84F9EC, error

state2:         dec z:$36                       ; $84:F9F7: every third frame
                beq s2_turn
                rts
s2_turn:        lda #$0003                      ; $84:F9FC
                sta z:$36
                lda z:$38
                jsl $80DD47                     ; one step towards D+$38
                beq s2_faced
                jmp $E625                       ; the frame for the new facing
s2_faced:       ldx #$0004                      ; $84:FA0C: animation entry 1
                jsr $FF8A
                lda #$0003                      ; state 3
                sta z:$32
                ldy #$0018
                lda z:$58
                jsl $80DDC6                     ; off towards the target
                rts
.assert state2 = $84F9F7, error

state3:         jsr $F8F8                       ; $84:FA21: move
                lda z:$53
                bmi s3_aim                      ; bit 7 of D+$54: every frame
                lda a:$0076
                and #$001F
                bne s3_walk
s3_aim:         jsr $FB5E                       ; $84:FA30: the target again
                jsr $DA43
                bcs s3_out
                jmp $F966                       ; arrived: back to state 1
s3_out:         jsl $80F43D                     ; $84:FA3B
                sta z:$58
                jsl $80DE35
                sta z:$38
                eor #$0004
                cmp z:$2E
                bne s3_steer
                jmp $F9D8                       ; straight behind: turn first
s3_steer:       ldy #$0018                      ; $84:FA51
                lda z:$58
                jsl $80DDC6
                lda z:$38
                cmp z:$2E
                beq s3_walk
                jsl $80DD47
                jmp $E625
s3_walk:        lda z:$1E                       ; $84:FA67
                bne s3_rts
                jmp $E683                       ; the frame timer
s3_rts:         rts                             ; $84:FA6E
.assert state3 = $84FA21, error
.assert * <= $84FA7C, error

.segment "R84FA7C"
.org $84FA7C
.a16
.i16
s6_next:        lda #$000C                      ; $84:FA7C: 12 frames, entry 3
                sta z:$36
                ldx #$000C
                jmp $FF8A
.assert s6_next = $84FA7C, error

state4:         dec z:$36                       ; $84:FA87: wait out the timer
                beq s4_go
                rts
s4_go:          lda z:$3E                       ; $84:FA8C
                ora #$0800
                sta z:$3E
                inc z:$32                       ; state 5
                ldx #$0040
                and #$2000
                beq s4_tile
                ldx #$0060
s4_tile:        txa                             ; $84:FAA0
                jsl $83F3D3                     ; the tile image
                lda z:$2E
                asl a
                tax
                lda f:$7ED854
                beq s4_list
                lda #$0006                      ; the second lists
s4_list:        clc                             ; $84:FAB2
                adc a:$D4E3,x
                sta z:$3C
                jsl $83F3C1                     ; the companion at the object
                lda #$0E00
                sta a:$08D2
                lda z:$04
                sta a:$08D4
                ldx #$0008                      ; animation entry 2
                jmp $FF8A
.assert state4 = $84FA87, error
.assert * <= $84FACF, error                    ; two bytes no step gives

.segment "R84FACF"
.org $84FACF
.a16
.i16
state5:         jsl $83F3C1                     ; $84:FACF: keep the companion
                jsr $E5D1
                beq s5_end
                lda z:$1A                       ; the list word for the step
                bne s5_step
                lda #$0006
s5_step:        dec a                           ; $84:FADF
                dec a
                tay
                lda ($3C),y
                sta a:$08D0
                rts
s5_end:         stz a:$08D0                     ; $84:FAE8: the animation ended
                lda f:$7ED854
                bne s5_next
                lda z:$2E
                asl a
                tax
                lda a:$D50B,x                   ; the final frame word
                sta a:$08D0
                ldx #$0020
                cmp #$E240
                bne s5_tile
                ldx #$0000
s5_tile:        txa                             ; $84:FB06
                jsl $83F3D3
s5_next:        lda #$0006                      ; $84:FB0B: state 6, 128 frames
                sta z:$32
                lda #$0080
                sta z:$36
                ldx #$0010                      ; animation entry 4
                jmp $FF8A
.assert state5 = $84FACF, error
.assert s5_end = $84FAE8, error
.assert s5_next = $84FB0B, error

state6:         dec z:$36                       ; $84:FB1B
                beq s6_end
                jsl $83F3C1
                jmp $E683
s6_end:         inc z:$32                       ; $84:FB26: state 7
                stz a:$12DE
                stz a:$08D0
                jmp $FA7C
.assert state6 = $84FB1B, error

state7:         dec z:$36                       ; $84:FB31
                beq s7_go
                rts
s7_go:          phd                             ; $84:FB36: the request with D = 0
                pea $0000
                pld
                jsl $A4E02D
                pld
                lda #$0001
                tsb z:$3E
s7_back:        jmp $F966                       ; $84:FB45
.assert state7 = $84FB31, error
.assert s7_back = $84FB45, error
.assert * = $84FB48, error                      ; the continuation $84:FB48

.segment "R84FB58"
.org $84FB58
.a16
.i16
state8:         jsr $E5D1                       ; $84:FB58: until the animation ends
                beq s7_back
                rts
.assert state8 = $84FB58, error

; The target choice, by the stoppage word $00C0.
target:         jsl $80DCF7                     ; $84:FB5E
                lda a:$00C0
                beq tgt_ball
                cmp #$0009
                beq tgt_9
                cmp #$000A
                beq tgt_9
                cmp #$0004
                beq tgt_4
                cmp #$0005
                beq tgt_4
                cmp #$0006
                beq tgt_6
                cmp #$000C
                beq tgt_4
                cmp #$000D
                beq tgt_4
tgt_stay:       jmp $DA0D                       ; $84:FB8A: where it stands
tgt_ball:       ldx #$0080                      ; $84:FB8D: the ball's x held in bounds
                lda #$0080
                sec
                sbc a:$042A
                bpl tgt_ball_y
                ldx a:$12B4
                txa
                sec
                sbc a:$042A
                bmi tgt_ball_y
                ldx a:$042A
tgt_ball_y:     ldy a:$042C                     ; $84:FBA6
                lda #$0058
                jmp $DA2B
tgt_9:          lda z:$3E                       ; $84:FBAF
                bit #$4000
                bne tgt_f956
                bit #$1000
                bne tgt_stay
                lda #$FB48
                sta z:$3A
                bra tgt_stay
tgt_4:          lda z:$3E                       ; $84:FBC2
                bit #$4000
                beq tgt_ball
                bit #$0080
                beq tgt_f956
                ldy a:$00C4
                lda #$0130
                jmp $DA1E                       ; at the player
tgt_6:          lda a:$00BA                     ; $84:FBD7
                beq tgt_stay
                bra tgt_quad
tgt_f956:       lda #$F956                      ; $84:FBDE
                sta z:$3A
tgt_quad:       lda z:$1E                       ; $84:FBE3: the quadrant point
                beq tgt_measure
                ldy a:$00C4
                jsl $80F431
                lsr a
                and #$001C
                tay
                lda a:$D4C3,y
                sta z:$08
                lda a:$D4C5,y
                sta z:$0C
tgt_measure:    jsr $FC40                       ; $84:FBFD
                lda a:$D4B3,x
                clc
                adc a:$0008,y
                sta z:$40
                lda a:$D4B5,x
                clc
                adc a:$000C,y
                tay
                ldx z:$40
                jsl $80E189
                lda #$0080
                jmp $DA2B
.assert target = $84FB5E, error
.assert tgt_stay = $84FB8A, error
.assert tgt_f956 = $84FBDE, error
.assert tgt_measure = $84FBFD, error
.assert * <= $84FC40, error

.segment "R84FC40"
.org $84FC40
.a16
.i16
quadrant:       ldy a:$00C4                     ; $84:FC40
                ldx #$0000
                lda z:$08
                cmp a:$0008,y
                bmi quad_y
                inx
                inx
quad_y:         lda a:$000C,y                   ; $84:FC4F
                sec
                sbc z:$0C
                sec
                sbc #$0010
                bpl quad_end
                inx
quad_end:       txa                             ; $84:FC5C
                asl a
                asl a
                tax
                rts
.assert quadrant = $84FC40, error
.assert * = $84FC61, error

.segment "R84FC61"
.org $84FC61
.a16
.i16
pending:        lda z:$3A                       ; $84:FC61
                beq pending_rts
                stz z:$3A
                plx                             ; the caller's return address
                dec a
                pha
pending_rts:    rts                             ; $84:FC6A: to D+$3A
.assert pending = $84FC61, error
.assert pending_rts = $84FC6A, error
.assert * = $84FC6B, error

.segment "R84FF8A"
.org $84FF8A
.a16
.i16
anim_start:     lda f:$7ED854                   ; $84:FF8A: the second set?
                beq anim_read
                txa
                clc
                adc #$0034
                tax
anim_read:      lda a:$D44B,x                   ; $84:FF96
                bmi anim_two
                ora #$8000
                jmp $E6AC                       ; a new frame list
anim_two:       tay                             ; $84:FFA1
                lda a:$D44D,x
                cmp #$00FF
                bcc anim_timer
                ora #$8000
                jmp $E600                       ; a sequence
anim_timer:     jmp $E65A                       ; $84:FFB0: a timed frame
.assert anim_start = $84FF8A, error
.assert anim_read = $84FF96, error
.assert anim_two = $84FFA1, error
.assert anim_timer = $84FFB0, error
