; Team-mate selection by distance to the ball: each call enters the player
; at D, with its weighted distance, into the nearest, runner-up and
; ball-side slots of its own team record (the page in `team`, +$9A).
; Slot words are read as $00nn,Y with Y = that page.
.include "reading.inc"

.segment "R80E345"
.org $80E345
.a16
.i16
slot0:          asl z:$6C                       ; $80:E345: the goalkeeper's box bit
                jsl $80D985
slot0_ror:      ror z:$6C                       ; $80:E34B
slot0_rtl:      rtl                             ; $80:E34D
mate_select:    sta z:$7C                       ; $80:E34E
mate_select2:   lda z:$68                       ; $80:E350
                beq slot0
mate_status:    lda z:$60                       ; $80:E354
mate_bit:       bit #$0020
                bne withdraw
mate_side:      ldy z:$9A                       ; $80:E35B
                lda a:$00EC,y
                beq mate_self
mate_holder:    jsl ball_side                   ; $80:E362: does the holder still pass?
mate_holder_r:  bmi mate_self                   ; $80:E366
mate_empty:     lda #$0000                      ; $80:E368
                sta a:$00EC,y
                lda #$FFFF
                sta a:$00EE,y
mate_self:      tdc                             ; $80:E374
                jsl ball_side
mate_self_r:    bpl mate_nearest                ; $80:E379
mate_refresh:   txa                             ; $80:E37B
                cmp a:$00EC,y
                beq mate_take_side
mate_cmp_side:  lda z:$7C                       ; $80:E381
                cmp a:$00EE,y
                bcs mate_nearest
mate_take_side: lda z:$7C                       ; $80:E388
                sta a:$00EE,y
                txa
                sta a:$00EC,y
mate_nearest:   tdc                             ; $80:E391
                cmp a:$00C0,y
                beq mate_holds
mate_cmp_near:  tax                             ; $80:E397
                lda z:$7C
                cmp a:$00C2,y
                bcs mate_runner
mate_take_near: sta a:$00C2,y                   ; $80:E39F
                ldx a:$00C0,y                   ; the displaced page
                tdc
                sta a:$00C0,y
                lda #$0004
                tsb z:$6E
                lda a:$006E,x
                and #$FFFB
                sta a:$006E,x
                nop                             ; one byte the steps leave out
mate_runner:    txa                             ; $80:E3B8
                cmp a:$00D8,y
                beq mate_is_runner
mate_cmp_run:   lda a:$007C,x                   ; $80:E3BE
                cmp a:$00DA,y
                bcs mate_done
mate_take_run:  sta a:$00DA,y                   ; $80:E3C6
                txa
                sta a:$00D8,y
mate_run_rtl:   rtl                             ; $80:E3CD
withdraw:       ldy z:$9A                       ; $80:E3CE
                tdc
                cmp a:$00EC,y
                bne withdraw_near
                lda #$FFFF
                sta a:$00EE,y
withdraw_near:  tdc                             ; $80:E3DC
                cmp a:$00C0,y
                bne withdraw_run
                lda #$FFFF
                sta a:$00C2,y
withdraw_run:   tdc                             ; $80:E3E8
                cmp a:$00D8,y
                bne mate_done
                lda #$FFFF
                sta a:$00DA,y
withdraw_rtl:   rtl                             ; $80:E3F4
mate_is_runner: lda z:$7C                       ; $80:E3F5
                sta a:$00DA,y
mate_is_rtl:    rtl                             ; $80:E3FA
mate_holds:     lda z:$7C                       ; $80:E3FB
                sta a:$00C2,y
                lda #$0004
                tsb z:$6E
                bra withdraw_run
mate_done:      rtl                             ; $80:E407
ball_side:      tax                             ; $80:E408: the page in A, team record in Y
                lda a:$00A4,y
                bmi side_rev
side_fwd:       lda a:$002A,x                   ; $80:E40E
                sec
side_fwd_sbc:   sbc #$0008
                cmp a:$042A                     ; the ball's pitch x
side_fwd_rtl:   rtl                             ; $80:E418
side_rev:       lda a:$042A                     ; $80:E419
                sec
side_rev_sbc:   sbc #$0008
                cmp a:$002A,x
side_rev_rtl:   rtl                             ; $80:E423
own_side:       lda a:$00A4,y                   ; $80:E424: the object at D
                bmi own_rev
own_bra:        bra own_fwd                     ; $80:E429
.assert slot0 = $80E345, error
.assert slot0_ror = $80E34B, error
.assert slot0_rtl = $80E34D, error
.assert mate_select = $80E34E, error
.assert mate_select2 = $80E350, error
.assert mate_status = $80E354, error
.assert mate_bit + 2 = $80E358, error           ; where BIT #$0020 ends at 8 bits
.assert mate_side = $80E35B, error
.assert mate_holder = $80E362, error
.assert mate_holder_r = $80E366, error
.assert mate_empty = $80E368, error
.assert mate_self = $80E374, error
.assert mate_self_r = $80E379, error
.assert mate_refresh = $80E37B, error
.assert mate_cmp_side = $80E381, error
.assert mate_take_side = $80E388, error
.assert mate_nearest = $80E391, error
.assert mate_cmp_near = $80E397, error
.assert mate_take_near = $80E39F, error
.assert mate_runner = $80E3B8, error
.assert mate_cmp_run = $80E3BE, error
.assert mate_take_run = $80E3C6, error
.assert mate_run_rtl = $80E3CD, error
.assert withdraw = $80E3CE, error
.assert withdraw_near = $80E3DC, error
.assert withdraw_run = $80E3E8, error
.assert withdraw_rtl = $80E3F4, error
.assert mate_is_runner = $80E3F5, error
.assert mate_is_rtl = $80E3FA, error
.assert mate_holds = $80E3FB, error
.assert mate_done = $80E407, error
.assert ball_side = $80E408, error
.assert side_fwd = $80E40E, error
.assert side_fwd_sbc + 2 = $80E414, error
.assert side_fwd_rtl = $80E418, error
.assert side_rev = $80E419, error
.assert side_rev_sbc + 2 = $80E41F, error
.assert side_rev_rtl = $80E423, error
.assert own_side = $80E424, error
.assert own_bra = $80E429, error
.assert * = $80E42B, error                      ; another routine's bytes up to $80:E42F

.segment "R80E430"
.org $80E430
.a16
.i16
own_fwd:        lda z:$2A                       ; $80:E430
                sec
own_fwd_sbc:    sbc #$0010
                cmp a:$042A
own_fwd_rtl:    rtl                             ; $80:E439
own_rev:        lda a:$042A                     ; $80:E43A
                sec
own_rev_sbc:    sbc #$0010
                cmp z:$2A
own_rev_rtl:    rtl                             ; $80:E443
.assert own_fwd = $80E430, error
.assert own_fwd_sbc + 2 = $80E435, error
.assert own_fwd_rtl = $80E439, error
.assert own_rev = $80E43A, error
.assert own_rev_sbc + 2 = $80E440, error
.assert own_rev_rtl = $80E443, error
.assert * = $80E444, error

; The same bytes with 8-bit registers, as far as the native heads run.
.segment "R80E345_M1X1"
.org $80E345
.a8
.i8
slot0_m1:       asl z:$6C                       ; $80:E345
                jsl $80D985
                ror z:$6C
                rtl
                sta z:$7C                       ; $80:E34E
                lda z:$68                       ; $80:E350
                beq slot0_m1
                lda z:$60
                bit #$20
mate_m1_end:    brk                             ; $80:E358: the interpreter goes on
.assert mate_m1_end = $80E358, error

; The withdrawal: each LDA #$FFFF reads as LDA #$FF and an SBC long,X over
; the store's bytes.
.segment "R80E3CE_M1X1"
.org $80E3CE
.a8
.i8
                ldy z:$9A                       ; $80:E3CE
                tdc
                cmp a:$00EC,y
                bne withdraw_near_m1
                lda #$FF
                sbc f:$00EE99,x
withdraw_near_m1:
                tdc                             ; $80:E3DC
                cmp a:$00C0,y
                bne withdraw_run_m1
                lda #$FF
                sbc f:$00C299,x
withdraw_run_m1:
                tdc                             ; $80:E3E8
                cmp a:$00D8,y
                bne mate_done
                lda #$FF
                sbc f:$00DA99,x
withdraw_rtl_m1:
                rtl                             ; $80:E3F4
.assert withdraw_near_m1 = $80E3DC, error
.assert withdraw_run_m1 = $80E3E8, error
.assert withdraw_rtl_m1 = $80E3F4, error

.segment "R80E408_M1X1"
.org $80E408
.a8
.i8
                tax                             ; $80:E408
                lda a:$00A4,y
                bmi side_rev_m1
                lda a:$002A,x
                sec
                sbc #$08
side_fwd_m1_end:
                brk                             ; $80:E414
.assert side_fwd_m1_end = $80E414, error

.segment "R80E419_M1X1"
.org $80E419
.a8
.i8
side_rev_m1:    lda a:$042A                     ; $80:E419
                sec
                sbc #$08
side_rev_m1_end:
                brk                             ; $80:E41F
.assert side_rev_m1_end = $80E41F, error

.segment "R80E424_M1X1"
.org $80E424
.a8
.i8
                lda a:$00A4,y                   ; $80:E424
                bmi own_rev_m1
                bra own_fwd_m1
.assert * = $80E42B, error

.segment "R80E430_M1X1"
.org $80E430
.a8
.i8
own_fwd_m1:     lda z:$2A                       ; $80:E430
                sec
                sbc #$10
own_fwd_m1_end: brk                             ; $80:E435
.assert own_fwd_m1_end = $80E435, error

.segment "R80E43A_M1X1"
.org $80E43A
.a8
.i8
own_rev_m1:     lda a:$042A                     ; $80:E43A
                sec
                sbc #$10
own_rev_m1_end: brk                             ; $80:E440
.assert own_rev_m1_end = $80E440, error
