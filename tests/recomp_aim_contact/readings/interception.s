; Can the player at D reach the ball's next position in time? Carry set:
; yes (and bit 4 of +$6C set). The first evaluation of a player (bit 7 of
; +$6C clear) also keeps its direction to the ball in +$7E and the reach
; limit of the angle between the ball and its next position in $12D2.
; Then the 8-bit entries that follow in bank $80.
.include "reading.inc"

.segment "R80EDF6"
.org $80EDF6
.a16
.i16
no_reach:       clc                             ; $80:EDF6: shared exit
                rtl
intercept:      jsl $80D953                     ; $80:EDF8: the zone box
                bcs no_reach                    ; $80:EDFC
not_held:       tdc                             ; $80:EDFE
                cmp a:$00C8
                beq no_reach
state_ok:       ldy a:$0430                     ; $80:EE04: the ball state
                lda a:$DB1E,y
state_bit:      bit #$0080                      ; $80:EE0A
                beq no_reach2
high_ball:      bit #$0040                      ; $80:EE0F
                beq first_eval
                lda a:$0410                     ; the ball's height
                cmp #$FFC0                      ; bit 15 of height + $40
                bpl no_reach2
first_eval:     lda #$0080                      ; $80:EE1C
                bit z:$6C
                bne frames
                tsb z:$6C
                jsl $80F46D                     ; direction to the ball
                sta z:$7E
                ldy #$1B90                      ; the ball's next position
                jsl $80F431
                sec
                sbc z:$7E
                and #$003F                      ; the relative direction
                tay
                lda a:$9702,y
                and #$001E                      ; its angle class
                tay
                lda a:$94CB,y
                sta a:$12D2                     ; the reach limit
frames:         lda a:$047C                     ; $80:EE46
                sec
                sbc a:$046C
                tay
reach:          lda z:$7C                       ; $80:EE4E: the distance
                cmp a:$12D2
                bcs no_reach2
speed:          lsr a                           ; $80:EE55
                xba
                jsl $808B4C                     ; over the frames left
                sta z:$40                       ; the required speed
limit:          lda a:$0078                     ; $80:EE5D: a random bit
                and #$0002
                sta z:$42
                ldy z:$9A                       ; `team`
                lda a:$00E2,y                   ; its speed level
                asl a
                asl a
                clc
                adc z:$42
                tay
                lda a:$94EB,y
compare:        cmp z:$40                       ; $80:EE73
                bcc no_reach2
can_reach:      lda #$0010                      ; $80:EE77
                tsb z:$6C
                sec
reach_rtl:      rtl                             ; $80:EE7D
no_reach2:      clc                             ; $80:EE7E
                rtl
.assert no_reach = $80EDF6, error
.assert no_reach + 1 = $80EDF7, error           ; its RTL
.assert intercept = $80EDF8, error
.assert not_held = $80EDFE, error
.assert state_ok = $80EE04, error
.assert state_bit = $80EE0A, error
.assert state_bit + 2 = $80EE0C, error          ; where BIT #$0080 ends at 8 bits
.assert high_ball = $80EE0F, error
.assert first_eval = $80EE1C, error
.assert frames = $80EE46, error
.assert reach = $80EE4E, error
.assert speed = $80EE55, error
.assert limit = $80EE5D, error
.assert compare = $80EE73, error
.assert can_reach = $80EE77, error
.assert reach_rtl = $80EE7D, error
.assert no_reach2 = $80EE7E, error
.assert no_reach2 + 1 = $80EE7F, error          ; its RTL
.assert * = $80EE80, error

.segment "R80EDF8_M1X1"
.org $80EDF8
.a8
.i8
                jsl $80D953
                bcs no_reach
                tdc
                cmp a:$00C8
                beq no_reach
                ldy a:$0430
                lda a:$DB1E,y
                bit #$80
intercept8_end: brk                             ; $80:EE0C: the interpreter goes on
.assert intercept8_end = $80EE0C, error

.segment "R80EE80"
.org $80EE80
.a8
.i8
ee80_entry:     lda z:$7C                       ; $80:EE80
                sec
                sbc #$20
ee80_end:                                       ; $80:EE85: the interpreter goes on
.assert ee80_entry = $80EE80, error
.assert ee80_end = $80EE85, error

.segment "R80EE97"
.org $80EE97
.a8
.i8
ee97_entry:     lda a:$0078                     ; $80:EE97
                and #$03
ee97_end:                                       ; $80:EE9C: the interpreter goes on
.assert ee97_entry = $80EE97, error
.assert ee97_end = $80EE9C, error

; $80:EED3 read with 8-bit registers from start to end; its last byte is
; an RTI.
.segment "R80EED3"
.org $80EED3
.a8
.i8
eed3_entry:     lda a:$0068,x                   ; $80:EED3
                bne eed3_status
                lda a:$006C,x
                bit #$00
                ora ($D0,x)
                tsb a:$50AD
                asl a:$07F0,x
                lda a:$11F9                     ; $80:EEE5
                bpl eed3_status
eed3_rtl:       clc                             ; $80:EEEA
                rtl
eed3_status:    lda z:$60                       ; $80:EEEC
                bit #$00
eed3_rti:       rti                             ; $80:EEF0
.assert eed3_entry = $80EED3, error
.assert eed3_rtl = $80EEEA, error
.assert eed3_status = $80EEEC, error
.assert eed3_rti = $80EEF0, error

.segment "R80EF83"
.org $80EF83
.a8
.i8
ef83_entry:     lda a:$0030,x                   ; $80:EF83
                cmp #$01
ef83_end:                                       ; $80:EF88: the interpreter goes on
.assert ef83_entry = $80EF83, error
.assert ef83_end = $80EF88, error
