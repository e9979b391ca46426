; The entry handlers of the ball states that give a new state its launch
; without the countdown levels: the row index $83:9640 (the launch row
; limited to 11, doubled), the ground roll $83:9722, the fixed lift $83:9755,
; the settle-or-lift $83:977B, and the table handlers $83:9765-$83:98D5,
; which copy the vertical velocity and the gravity of the launch row from
; the launch tables of bank $81 and finish with nothing, the launch set-up
; $83:9604 (by JMP), the launch follow-up $83:9EC4 and/or the movement step
; $83:9B83.
; $83:977B's lift path is fitted between $83:978E and the resting path's
; $83:97C0: its zero fraction is written with LDA #$0000 as $83:98B1 writes
; its own, the vertical velocity stored as dp,X and read back as dp,X.
.include "reading.inc"

.segment "R839640"
.org $839640
.a16
.i16
row_index:      lda a:$0056,x                   ; $83:9640: the launch row
row_cmp:        cmp #$000C                      ; $83:9643
                bcc row_ok
                lda #$000B                      ; 12 or more (any negative word): row 11
row_ok:         asl a                           ; $83:964B
                tay
row_rts:        rts                             ; $83:964D
.assert row_index = $839640, error
.assert row_cmp + 2 = $839645, error            ; where CMP #$000C ends at 8 bits
.assert row_ok = $83964B, error
.assert row_rts = $83964D, error
.assert * = $83964E, error                      ; the next entry handler

.segment "R839640_M1X1"
.org $839640
.a8
.i8
                lda a:$0056,x
                cmp #$0C
row_m1_end:     brk                             ; $83:9645
.assert row_m1_end = $839645, error

.segment "R839722"
.org $839722
.a16
.i16
; Ground roll: on the ground, the countdown from the pace table, the
; animation reload 2 or 4 by the x speed.
roll:           jsr $927B                       ; $83:9722: +$54 from the pace table
roll_clear:     stz z:$36,x                     ; $83:9725
                stz z:$34,x
                stz z:$10,x
                stz z:$0E,x
roll_ldy:       ldy #$0002                      ; $83:972D
                lda z:$22,x                     ; $83:9730
                sta z:$02
                lda z:$24,x
                sta z:$00
                bpl roll_cmp
                sec                             ; $83:973A: the magnitude
                lda #$0000
                sbc z:$02
                sta z:$02
                lda #$0000
                sbc z:$00
                sta z:$00
roll_cmp:       cmp #$0001                      ; $83:9749
                bcs roll_store
                iny                             ; below 1.0: reload 4
                iny
roll_store:     sty z:$16,x                     ; $83:9750
                sty z:$18,x
roll_rtl:       rtl                             ; $83:9754
.assert roll = $839722, error
.assert roll_clear = $839725, error
.assert roll_ldy = $83972D, error
.assert roll_ldy + 2 = $83972F, error           ; where LDY #$0002 ends at 8 bits
.assert roll_cmp = $839749, error
.assert roll_store = $839750, error
.assert roll_rtl = $839754, error
; Fixed lift: -0.5 upwards, countdown 2.
lift:           lda #$FFFF                      ; $83:9755
                sta z:$36,x
lift_frac:      lda #$8000                      ; $83:975A
                sta z:$34,x
                lda #$0002
                sta z:$54,x
lift_rtl:       rtl                             ; $83:9764
.assert lift = $839755, error
.assert lift_frac + 1 = $83975B, error          ; where the 8-bit reading stops
.assert lift_rtl = $839764, error
; Table handler without a third table: gravity $2000, the fraction first.
glide:          stz a:$1B90                     ; $83:9765
glide_grav:     lda #$2000                      ; $83:9768
                sta z:$58,x
glide_row:      jsr .loword(row_index)          ; $83:976D
                lda a:$9F67,y
                sta z:$34,x
                lda a:$9F4F,y
                sta z:$36,x
glide_rtl:      rtl                             ; $83:977A
.assert glide = $839765, error
.assert glide_grav = $839768, error
.assert glide_row = $83976D, error
.assert glide_rtl = $83977A, error
; Settle or lift: a ball at rest goes to state 1 and rolls; any other is
; lifted (-4.0 when bit 1 of +$6E is set) and gets the launch set-up.
settle:         lda a:$0036,x                   ; $83:977B
                ora a:$0034,x
                ora a:$0010,x
                ora a:$000E,x
                beq settle_rest
settle_flags:   lda a:$006E,x                   ; $83:9789
settle_bit:     bit #$0002                      ; $83:978C
                beq settle_setup
                lda #$FFFC                      ; $83:9791: -4.0
                sta z:$36,x
                lda #$0000
                sta z:$34,x
settle_setup:   phx                             ; $83:979B
settle_jsl:     jsl $839604                     ; $83:979C: the launch set-up
settle_after:   plx                             ; $83:97A0
                stz a:$1B90
                lda #$2000
                sta z:$58,x
                lda z:$36,x
                bpl settle_clear
                cmp #$FFFC
                beq settle_rtl                  ; -4 or below: the flag kept
                bcc settle_rtl
settle_clear:   stz a:$1BAC                     ; $83:97B4
settle_rtl:     rtl                             ; $83:97B7
settle_rest:    stz a:$1B90                     ; $83:97B8
                stz a:$1BAC
settle_lda:     lda #$0001                      ; $83:97BE
                sta z:$30,x                     ; state 1
settle_jmp:     jmp .loword(roll)               ; $83:97C3
.assert settle = $83977B, error
.assert settle_flags = $839789, error
.assert settle_bit = $83978C, error
.assert settle_bit + 2 = $83978E, error         ; where BIT #$0002 ends at 8 bits
.assert settle_setup = $83979B, error
.assert settle_jsl = $83979C, error
.assert settle_after = $8397A0, error
.assert settle_clear = $8397B4, error
.assert settle_rtl = $8397B7, error
.assert settle_rest = $8397B8, error
.assert settle_lda + 2 = $8397C0, error         ; where LDA #$0001 ends at 8 bits
.assert settle_jmp = $8397C3, error
; Table handlers: the row, then the three tables, 24 bytes apart.
high_setup:     jsr .loword(row_index)          ; $83:97C6
                lda a:$A00F,y
                sta z:$36,x
                lda a:$A027,y
                sta z:$34,x
                lda a:$A03F,y
                sta z:$58,x
                jmp $9604                       ; $83:97D8
mid_setup:      jsr .loword(row_index)          ; $83:97DB
                lda a:$9FC7,y
                sta z:$36,x
                lda a:$9FDF,y
                sta z:$34,x
                lda a:$9FF7,y
                sta z:$58,x
                jmp $9604                       ; $83:97ED
hang:           jsr .loword(row_index)          ; $83:97F0
                lda a:$9F7F,y
                sta z:$36,x
                lda a:$9F97,y
                sta z:$34,x
                lda a:$9FAF,y
                sta z:$58,x
hang_ld:        lda #$0010                      ; $83:9802
                sta z:$54,x
hang_rtl:       rtl                             ; $83:9807
hang_steer:     jsr .loword(row_index)          ; $83:9808
                lda a:$9F07,y
                sta z:$36,x
                lda a:$9F1F,y
                sta z:$34,x
                lda a:$9F37,y
                sta z:$58,x
hang_steer_ld:  lda #$0010                      ; $83:981A
                sta z:$54,x
hang_steer_jsr: jsr $9EC4                       ; $83:981F: the launch follow-up
hang_steer_rtl: rtl                             ; $83:9822
.assert high_setup = $8397C6, error
.assert mid_setup = $8397DB, error
.assert hang = $8397F0, error
.assert hang_ld = $839802, error
.assert hang_ld + 2 = $839804, error            ; where LDA #$0010 ends at 8 bits
.assert hang_rtl = $839807, error
.assert hang_steer = $839808, error
.assert hang_steer_ld + 2 = $83981C, error      ; where LDA #$0010 ends at 8 bits
.assert hang_steer_jsr = $83981F, error
.assert hang_steer_rtl = $839822, error
.assert * = $839823, error                      ; the entry handler $83:9823

; $83:9722 with 8-bit registers: LDY #$02, and the interpreter goes on at
; the immediate's high byte.
.segment "R83972D_M1X1"
.org $83972D
.a8
.i8
                ldy #$02
roll_m1_end:    brk                             ; $83:972F
.assert roll_m1_end = $83972F, error

; $83:9755 with an 8-bit accumulator: LDA #$FF, then the immediate's high
; byte reads as SBC $A93695,X over STA $36,X and the next opcode.
.segment "R839755_M1X1"
.org $839755
.a8
.i8
                lda #$FF
                sbc f:$A93695,x
lift_m1_end:    brk                             ; $83:975B
.assert lift_m1_end = $83975B, error

; $83:9765 with an 8-bit accumulator: LDA #$00, then the immediate's high
; byte $20 reads as JSR $5895, into the register area: the interpreter makes
; that call; it would come back to $83:976D.
.segment "R839768_M1X1"
.org $839768
.a8
.i8
                lda #$00
glide_m1_jsr:   jsr $5895                       ; $83:976A
.assert glide_m1_jsr = $83976A, error
.assert * = $83976D, error

; $83:977B with an 8-bit accumulator: BIT #$02 on the lift path (the
; interpreter goes on at $83:978E), LDA #$01 on the resting path (at $83:97C0).
.segment "R83978C_M1X1"
.org $83978C
.a8
.i8
                bit #$02
settle_m1_lift: brk                             ; $83:978E
.assert settle_m1_lift = $83978E, error

.segment "R8397BE_M1X1"
.org $8397BE
.a8
.i8
                lda #$01
settle_m1_rest: brk                             ; $83:97C0
.assert settle_m1_rest = $8397C0, error

; $83:97F0 with an 8-bit accumulator: LDA #$10; the interpreter goes on at
; the immediate's high byte. $83:9808 stops the same way at $83:981C, inside
; the 8-bit run below.
.segment "R839802_M1X1"
.org $839802
.a8
.i8
                lda #$10
hang_m1_end:    brk                             ; $83:9804
.assert hang_m1_end = $839804, error

; The 8-bit reading of $83:9871 enters $83:9808's bytes at $83:980D (its
; BRA): STA $B93695,X, ORA $34959F,X, the third copy and LDA #$10. The
; 8-bit $83:9808 itself reads its last copy and LDA #$10 the same way.
.segment "R83980D_M1X1"
.org $83980D
.a8
.i8
drop_m1_in:     sta f:$B93695,x                 ; $83:980D
                ora f:$34959F,x
                lda a:$9F37,y
                sta z:$58,x
                lda #$10
hang_steer_m1_end: brk                          ; $83:981C
.assert drop_m1_in = $83980D, error
.assert hang_steer_m1_end = $83981C, error

.segment "R839826"
.org $839826
.a16
.i16
drive:          jsr .loword(row_index)          ; $83:9826
                lda a:$A057,y
                sta z:$36,x
                lda a:$A06F,y
                sta z:$34,x
                lda a:$A087,y
                sta z:$58,x
drive_move:     jsr $9B83                       ; $83:9838: the movement step
drive_rtl:      rtl                             ; $83:983B
cross:          stz a:$0470                     ; $83:983C: the push counter
                jsr .loword(row_index)
                lda a:$A0E7,y
                sta z:$36,x
                lda a:$A0FF,y
                sta z:$34,x
                lda a:$A117,y
                sta z:$58,x
cross_follow:   jsr $9EC4                       ; $83:9851
cross_move:     jsr $9B83                       ; $83:9854
cross_rtl:      rtl                             ; $83:9857
loft:           jsr .loword(row_index)          ; $83:9858
                lda a:$A09F,y
                sta z:$36,x
                lda a:$A0B7,y
                sta z:$34,x
                lda a:$A0CF,y
                sta z:$58,x
loft_follow:    jsr $9EC4                       ; $83:986A
loft_move:      jsr $9B83                       ; $83:986D
loft_rtl:       rtl                             ; $83:9870
.assert drive = $839826, error
.assert drive_move = $839838, error
.assert drive_rtl = $83983B, error
.assert cross = $83983C, error
.assert cross_follow = $839851, error
.assert cross_move = $839854, error
.assert cross_rtl = $839857, error
.assert loft = $839858, error
.assert loft_follow = $83986A, error
.assert loft_move = $83986D, error
.assert loft_rtl = $839870, error
.assert * = $839871, error                      ; the entry handler $83:9871

.segment "R839886"
.org $839886
.a16
.i16
low_setup:      jsr .loword(row_index)          ; $83:9886
                lda a:$A12F,y
                sta z:$36,x
                lda a:$A147,y
                sta z:$34,x
                lda a:$A15F,y
                sta z:$58,x
                jmp $9604                       ; $83:9898
chip:           jsr .loword(row_index)          ; $83:989B
                lda a:$A177,y
                sta z:$36,x
                lda a:$A18F,y
                sta z:$34,x
                lda a:$A1A7,y
                sta z:$58,x
chip_move:      jsr $9B83                       ; $83:98AD
chip_rtl:       rtl                             ; $83:98B0
.assert low_setup = $839886, error
.assert chip = $83989B, error
.assert chip_move = $8398AD, error
.assert chip_rtl = $8398B0, error
.assert * = $8398B1, error                      ; the entry handler $83:98B1

.segment "R8398D5"
.org $8398D5
.a16
.i16
skim:           jsr .loword(row_index)          ; $83:98D5
                lda a:$A337,y
                sta z:$36,x
                lda a:$A34F,y
                sta z:$34,x
skim_grav:      lda #$2000                      ; $83:98E2
                sta z:$58,x
skim_move:      jsr $9B83                       ; $83:98E7
                stz a:$1B90                     ; $83:98EA
skim_rtl:       rtl                             ; $83:98ED
.assert skim = $8398D5, error
.assert skim_grav = $8398E2, error
.assert skim_move = $8398E7, error
.assert skim_rtl = $8398ED, error

; $83:98D5 with an 8-bit accumulator: LDA #$00, then JSR $5895 as in
; $83:9765; the interpreter makes that call.
.segment "R8398E2_M1X1"
.org $8398E2
.a8
.i8
                lda #$00
skim_m1_jsr:    jsr $5895                       ; $83:98E4
.assert skim_m1_jsr = $8398E4, error
.assert * = $8398E7, error
