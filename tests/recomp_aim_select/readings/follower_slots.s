; Follower slots: three records at $1BF0, $1C20 and $1C50 that follow an
; owner object; the owner keeps its slot number in bits 0-1 of +$6C. The
; slot addresses come from the bank-$81 word table $952D.
.include "reading.inc"

.segment "R80E4CF"
.org $80E4CF
.a16
.i16
follow:         lda z:$6C                       ; $80:E4CF
follow_and:     and #$0003
                bne follow_held
                lda #$0001                      ; the first free slot
                ldy a:$1BF0
                beq follow_take
                lda #$0002
                ldy a:$1C20
                beq follow_take
                lda #$0003
                ldy a:$1C50
                beq follow_take
follow_full:    rtl                             ; $80:E4EE: all in use
follow_take:    tsb z:$6C                       ; $80:E4EF
                asl a
                tay
                lda a:$952D,y
                tay
                lda #$0528
                cmp z:$32
                bne follow_plain
                lda z:$2E
                asl a
                tax
                lda a:$94A1,x                   ; the look word by direction
                bra follow_look
follow_plain:   lda #$5592                      ; $80:E507
follow_look:    sta a:$0000,y                   ; $80:E50A
                lda z:$04
                and #$0040
                ora #$A000
                sta a:$0004,y
                lda #$0000
                sta a:$0002,y
                bra follow_pos
follow_again:   lda z:$6C                       ; $80:E520: a third entry
follow2_and:    and #$0003
                beq follow_end                  ; fitted: no slot held, the routine's return
follow_held:    asl a                           ; $80:E527
                tay
                lda a:$952D,y
                tay
follow_pos:     lda z:$08                       ; $80:E52D
                sta a:$0008,y
                lda z:$0C
                sta a:$000C,y
                lda #$5592
                ldx z:$10
                cpx #$FFF0
                bcs follow_look2                ; both ways lead on
follow_look2:   lda #$5596                      ; $80:E541
                sta a:$0000,y
follow_end:     rtl                             ; $80:E547
unfollow:       lda z:$6C                       ; $80:E548
unfollow_and:   and #$0003
                beq unfollow_end
                asl a
                tay
                lda a:$952D,y
                tay
                lda #$0000
                sta a:$0000,y
                lda #$0003
                trb z:$6C
unfollow_end:   rtl                             ; $80:E560
.assert follow = $80E4CF, error
.assert follow_and + 2 = $80E4D3, error
.assert follow_full = $80E4EE, error
.assert follow_take = $80E4EF, error
.assert follow_plain = $80E507, error
.assert follow_look = $80E50A, error
.assert follow_again = $80E520, error
.assert follow2_and + 2 = $80E524, error
.assert follow_held = $80E527, error
.assert follow_pos = $80E52D, error
.assert follow_look2 = $80E541, error
.assert follow_end = $80E547, error
.assert unfollow = $80E548, error
.assert unfollow_and + 2 = $80E54C, error
.assert unfollow_end = $80E560, error
.assert * = $80E561, error

.segment "R80E4CF_M1X1"
.org $80E4CF
.a8
.i8
                lda z:$6C                       ; $80:E4CF
                and #$03
follow_m1_end:  brk                             ; $80:E4D3: the interpreter goes on
.assert follow_m1_end = $80E4D3, error

.segment "R80E520_M1X1"
.org $80E520
.a8
.i8
                lda z:$6C                       ; $80:E520
                and #$03
follow2_m1_end: brk                             ; $80:E524
.assert follow2_m1_end = $80E524, error

.segment "R80E548_M1X1"
.org $80E548
.a8
.i8
                lda z:$6C                       ; $80:E548
                and #$03
unfollow_m1_end:
                brk                             ; $80:E54C
.assert unfollow_m1_end = $80E54C, error
