; The object library's team and page steps of bank $80, $80:D48D-$80:D777:
; the velocity clear, the team record counters, the marking scan, the page
; tests, the sound command event, the player check with its record refresh,
; the aim from the goal line, the direction components on the multiplier
; and the 8-bit entry stubs. Object page in D unless said otherwise.
.include "reading.inc"

; ---- $80:D48D velocity clear, $80:D496/$80:D4A7 team record counters ----
.segment "R80D48D"
.org $80D48D
.a16
.i16
vel_clear:      stz z:$24                       ; $80:D48D
                stz z:$22
                stz z:$28
                stz z:$26
                rtl
count_for:      phd                             ; $80:D496: A = the page
                tcd
                jsl count_event                 ; $80:D498
                pld                             ; $80:D49C
                rtl
count_aa:       ldy #$00AA                      ; $80:D49E
.assert vel_clear = $80D48D, error
.assert count_for = $80D496, error
.assert count_aa = $80D49E, error

.segment "R80D4A7"
.org $80D4A7
.a16
.i16
count_event:    sep #$20                        ; $80:D4A7
                lda ($9A),y
                cmp #$FF
                beq count_done
                inc a
                sta ($9A),y
count_done:     rep #$20                        ; $80:D4B2
count_rtl:      rtl                             ; $80:D4B4: also the marking scan's early return
                lda a:$0078                     ; $80:D4B5
                and #$0003
.assert count_event = $80D4A7, error
.assert count_done = $80D4B2, error
.assert count_rtl = $80D4B4, error
.assert * = $80D4BB, error

; ---- $80:D4C5 nearest opponent for marking ----
.segment "R80D4C5"
.org $80D4C5
.a16
.i16
marking:        lda z:$31                       ; $80:D4C5
                and #$0003
                cmp #$0003
                bne count_rtl                   ; $80:D4CD
                lda z:$9E                       ; $80:D4CF
                bit #$1000
                bne count_rtl                   ; $80:D4D4
                tdc                             ; $80:D4D6
                tax
                ldy z:$88
                lda a:$00D4,y
                tcd
                stz a:$0000
                lda #$FFFF
                sta a:$0002
                lda #$000A
                sta a:$0004
mark_page:      lda z:$30                       ; $80:D4ED
                beq mark_next
                xba                             ; $80:D4F1
                and #$0003
                dec a
                bne mark_done
                lda z:$9E                       ; $80:D4F8
                and #$000F
                cmp a:$0068,x
                bne mark_zone
                lda #$000F                      ; $80:D502
                trb z:$9E
mark_zone:      lda z:$6E                       ; $80:D507
                lsr a
                lda a:$12D6
                bcs mark_minus
                clc                             ; $80:D50F
                adc z:$8E
                bra mark_dist
mark_minus:     sec                             ; $80:D514
                sbc z:$8E
mark_dist:      sec                             ; $80:D517
                sbc a:$002C,x
                bpl mark_pos
                eor #$FFFF                      ; $80:D51D
                inc a
mark_pos:       ldy z:$8C                       ; $80:D521
                bpl mark_cmp
                sec                             ; $80:D525
                sbc z:$8C
mark_cmp:       cmp a:$0002                     ; $80:D528
                bcs mark_next
                sta a:$0002                     ; $80:D52D
                tdc
                sta a:$0000
mark_next:      tdc                             ; $80:D534
                clc
                adc #$0100
                tcd
                dec a:$0004
                bne mark_page
mark_done:      lda a:$0000                     ; $80:D53F
                beq mark_restore
                cpx a:$00A6                     ; $80:D544
                beq mark_restore
                cpx a:$00A4                     ; $80:D549
                beq mark_restore
                tcd                             ; $80:D54E
                lda z:$9E
                and #$FFF0
                ora a:$0068,x
                sta z:$9E
mark_restore:   txa                             ; $80:D559
                tcd
                rtl
.assert marking = $80D4C5, error
.assert mark_page = $80D4ED, error
.assert mark_zone = $80D507, error
.assert mark_next = $80D534, error
.assert mark_done = $80D53F, error
.assert mark_restore = $80D559, error

; ---- $80:D55C pitch x against the line near one end (8-bit reading) ----
.a8
.i8
end_line:       lda z:$6E                       ; $80:D55C
                lsr a
                bcs end_line_set
                lda z:$2A                       ; $80:D561
                cmp a:$12B4
                rtl
end_line_set:   lda #$80                        ; $80:D567
                ora ($C5,x)
                rol a
                rtl
.assert end_line = $80D55C, error
.assert end_line_set = $80D567, error

; ---- 8-bit entry stubs $80:D56D, $80:D587 (their 16-bit bytes) ----
.a16
.i16
x_plus_12:      lda z:$08                       ; $80:D56D
                clc
                adc #$000C
.assert x_plus_12 = $80D56D, error
.assert * = $80D573, error

.segment "R80D587"
.org $80D587
.a16
.i16
match_type:     lda a:$00E8                     ; $80:D587
                cmp #$0004
.assert match_type = $80D587, error

.segment "R80D5AC"
.org $80D5AC
.a16
.i16
ly_19:          ldy #$0019                      ; $80:D5AC
.assert ly_19 = $80D5AC, error

.segment "R80D5BC"
.org $80D5BC
.a16
.i16
ly_18:          ldy #$0018                      ; $80:D5BC
.assert ly_18 = $80D5BC, error

; ---- $80:D5D3 sound command event, $80:D5DF player check ----
.segment "R80D5D3"
.org $80D5D3
.a16
.i16
sound_event:    phd                             ; $80:D5D3
                lda #$0000
                tcd
                tya
                jsl $80BF05                     ; $80:D5D9
                pld                             ; $80:D5DD
                rtl
.a8
.i8
check:          beq check_ret                   ; $80:D5DF
                ldx a:$1E4A                     ; $80:D5E1
                bne check_ret
                jsr .loword(check_test)         ; $80:D5E6
                bcc check_ret                   ; $80:D5E9
                sty a:$00C4                     ; $80:D5EB
                phd
                tya
                tcd
                jsl $80DCA9                     ; $80:D5F1
                lda z:$9A                       ; $80:D5F5
                tcd
                jsl $A4A424                     ; $80:D5F8
                pld                             ; $80:D5FC
                ldy a:$00C4
                jsr .loword(check_test)         ; $80:D600
                bcc check_clear                 ; $80:D603
                lda a:$00BA                     ; $80:D605
                beq check_go
                ldy a:$00C4                     ; $80:D60A
                rtl
check_ret:      rtl                             ; $80:D60E
check_go:       jsl offside_flag                ; $80:D60F
                lda #$04                        ; $80:D613
check_end:      brk                             ; $80:D615: the interpreter goes on
.assert sound_event = $80D5D3, error
.assert check = $80D5DF, error
.assert check_ret = $80D60E, error
.assert check_go = $80D60F, error
.assert check_end = $80D615, error

.segment "R80D623"
.org $80D623
.a8
.i8
check_clear:    stz a:$00C4                     ; $80:D623
                rtl
.assert check_clear = $80D623, error
.assert * = $80D627, error

; ---- $80:D627 the player test (8-bit prefix of each branch) ----
.segment "R80D627"
.org $80D627
.a8
.i8
check_test:     ldx z:$88                       ; $80:D627
                lda a:$00C6,x
                tax
                lda z:$6E
                lsr a
                bcs check_test_set              ; $80:D630
                lda #$0C                        ; $80:D632
check_test_clr: brk                             ; $80:D634: the interpreter goes on
.assert check_test = $80D627, error
.assert check_test_clr = $80D634, error

.segment "R80D659"
.org $80D659
.a8
.i8
check_test_set: lda #$0C                        ; $80:D659
check_test_st:  brk                             ; $80:D65B: the interpreter goes on
.assert check_test_set = $80D659, error
.assert check_test_st = $80D65B, error

; ---- $80:D680 the offside flag, $80:D6AB, $80:D6BC, $80:D6CD, $80:D6D9 ----
.segment "R80D680"
.org $80D680
.a16
.i16
offside_flag:   tyx                             ; $80:D680
                lda a:$0088,x
                tay
                lda a:$00CF,y
                bpl offside_ret                 ; $80:D688
                xba                             ; $80:D68A
off_and:        and #$0003
                clc
                adc #$00DC
                adc a:$0088,x
                tay
                nop                             ; $80:D696
                lda a:$0000,y
                and #$00FF
                beq offside_ret                 ; $80:D69D
                cmp #$0008                      ; $80:D69F
                bne offside_ret
                lda #$0400                      ; $80:D6A4
                tsb a:$19D2
offside_ret:    rtl                             ; $80:D6AA
mode_test:      ldy a:$0070                     ; $80:D6AB
                cpy #$0009
.assert offside_flag = $80D680, error
.assert off_and + 2 = $80D68D, error            ; where AND #$03 ends with 8-bit A
.assert offside_ret = $80D6AA, error
.assert mode_test = $80D6AB, error
.assert * = $80D6B1, error

.segment "R80D6BC"
.org $80D6BC
.a8
.i8
second_vector:  stz z:$3C                       ; $80:D6BC
                lda z:$58
                jsl components                  ; $80:D6C0
                lda z:$40                       ; $80:D6C4
                sta z:$38
                lda z:$42
                sta z:$3A
                rtl
.a16
.i16
dir_store:      sta z:$44                       ; $80:D6CD
                and #$001F
.assert second_vector = $80D6BC, error
.assert dir_store = $80D6CD, error
.assert * = $80D6D2, error

.segment "R80D6D9"
.org $80D6D9
.a16
.i16
components:     sta z:$44                       ; $80:D6D9
                and #$001F
                asl a
                asl a
                asl a
                asl a
                tax
                sep #$20
                lda f:$8CCE01,x
                sta a:$4202
                tya
                sta a:$4203
                rep #$20
                lda z:$44
                sec
                sbc #$0010
                cmp #$0020
                lda a:$4217                     ; $80:D6FB
                and #$00FF
                beq comp_x                      ; $80:D701
                bcs comp_x                      ; $80:D703
                eor #$FFFF                      ; $80:D705
                inc a
comp_x:         sta z:$40                       ; $80:D709
                sep #$20
                lda f:$8CCD01,x
                sta a:$4202
                tya
                sta a:$4203
                xba
                rep #$20
                nop
                lda z:$44
                cmp #$0020
                lda a:$4217
                and #$00FF
                beq comp_y                      ; $80:D727
                bcc comp_y                      ; $80:D729
                eor #$FFFF                      ; $80:D72B
                inc a
comp_y:         sta z:$42                       ; $80:D72F
                rtl
.assert components = $80D6D9, error
.assert comp_x = $80D709, error
.assert comp_y = $80D72F, error

; ---- $80:D732 / $80:D73E aim direction from the goal line ----
.a8
.i8
aim_probe:      lda a:$1BBA                     ; $80:D732
                sta z:$40
                lda a:$1BBC
                sta z:$42
                bra aim_side
.a16
.i16
aim:            lda a:$042A                     ; $80:D73E
                sta z:$40
                lda a:$042C
                sta z:$42
aim_side:       lda z:$6E                       ; $80:D748
                lsr a
aim_ldx:        ldx #$0000
                bcc aim_origin                  ; $80:D74E
                ldx a:$12A2                     ; $80:D750
aim_origin:     stx z:$44                       ; $80:D753
                lda a:$12D8
                sta z:$46
                jml $80F47F                     ; $80:D75A
.assert aim_probe = $80D732, error
.assert aim = $80D73E, error
.assert aim_side = $80D748, error
.assert aim_ldx + 2 = $80D74D, error            ; where LDX #$00 ends with 8-bit X
.assert aim_origin = $80D753, error

; ---- $80:D75E pad merge, $80:D76B ball-carrier test, $80:D772 ----
pad_merge:      ldx a:$0088                     ; $80:D75E
                lda a:$0014,x
                ora a:$0028,x
                sta a:$0028,x
                rtl
carrier_test:   tdc                             ; $80:D76B
                cmp a:$00C8
                bne $80D786                     ; $80:D76F: the ball-word clear
                rtl                             ; $80:D771
stop_clear:     stz a:$00C2                     ; $80:D772
                lda #$4000
.assert pad_merge = $80D75E, error
.assert carrier_test = $80D76B, error
.assert stop_clear = $80D772, error
.assert * = $80D778, error

; ---- The same bytes with 8-bit registers, where they differ ----
.segment "R80D49E_M1X1"
.org $80D49E
.a8
.i8
                ldy #$AA
count_aa_end:   brk                             ; $80:D4A0
.assert count_aa_end = $80D4A0, error

.segment "R80D4B5_M1X1"
.org $80D4B5
.a8
.i8
                lda a:$0078
                and #$03
lane_end:       brk                             ; $80:D4BA
.assert lane_end = $80D4BA, error

.segment "R80D4C5_M1X1"
.org $80D4C5
.a8
.i8
                lda z:$31
                and #$03
marking_m1_end: brk                             ; $80:D4C9
.assert marking_m1_end = $80D4C9, error

.segment "R80D56D_M1X1"
.org $80D56D
.a8
.i8
                lda z:$08
                clc
                adc #$0C
x12_end:        brk                             ; $80:D572
.assert x12_end = $80D572, error

.segment "R80D587_M1X1"
.org $80D587
.a8
.i8
                lda a:$00E8
                cmp #$04
type_end:       brk                             ; $80:D58C
.assert type_end = $80D58C, error

.segment "R80D5AC_M1X1"
.org $80D5AC
.a8
.i8
                ldy #$19
ly19_end:       brk                             ; $80:D5AE
.assert ly19_end = $80D5AE, error

.segment "R80D5BC_M1X1"
.org $80D5BC
.a8
.i8
                ldy #$18
ly18_end:       brk                             ; $80:D5BE
.assert ly18_end = $80D5BE, error

.segment "R80D5D3_M1X1"
.org $80D5D3
.a8
.i8
                phd
                lda #$00
sound_m1_end:   brk                             ; $80:D5D6
.assert sound_m1_end = $80D5D6, error

.segment "R80D680_M1X1"
.org $80D680
.a8
.i8
                tyx
                lda a:$0088,x
                tay
                lda a:$00CF,y
                bpl $80D6AA
                xba
                and #$03
offside_m1_end: brk                             ; $80:D68D
.assert offside_m1_end = $80D68D, error

.segment "R80D6AB_M1X1"
.org $80D6AB
.a8
.i8
                ldy a:$0070
                cpy #$09
mode_end:       brk                             ; $80:D6B0
.assert mode_end = $80D6B0, error

.segment "R80D6CD_M1X1"
.org $80D6CD
.a8
.i8
                sta z:$44
                and #$1F
dir_store_end:  brk                             ; $80:D6D1
.assert dir_store_end = $80D6D1, error

.segment "R80D6D9_M1X1"
.org $80D6D9
.a8
.i8
                sta z:$44
                and #$1F
comp_m1_end:    brk                             ; $80:D6DD
.assert comp_m1_end = $80D6DD, error

.segment "R80D73E_M1X1"
.org $80D73E
.a8
.i8
                lda a:$042A
                sta z:$40
                lda a:$042C
                sta z:$42
                lda z:$6E
                lsr a
                ldx #$00
aim_m1_end:     brk                             ; $80:D74D
.assert aim_m1_end = $80D74D, error

.segment "R80D772_M1X1"
.org $80D772
.a8
.i8
                stz a:$00C2
                lda #$00
stop_rti:       rti                             ; $80:D777
.assert stop_rti = $80D777, error
