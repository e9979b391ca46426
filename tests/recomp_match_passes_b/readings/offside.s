; The offside passes of the match frame: the 8-bit entry $83:D5B4 (no
; caller), whose clearing exit the check shares, the offside check $83:D5DB
; and the offside-position flag pass $83:D664. Fitted between the addresses
; the passes name: the check's 8-bit reading stops at the high byte of
; CMP #$000B ($83:D5F3) or of CMP #$0019 ($83:D5FB); the flag pass's 8-bit
; reading takes LDA #$8000 as LDA #$00 and a BRA over TSB $EC and the load
; of $0423 to the compare with $0427, and stops at the high byte of
; LDA #$0020 ($83:D68E).
.include "reading.inc"

; $83:D5B4 with 8-bit registers (its only native form): the watch byte,
; the match byte, then the passer's team record against the judged
; player's; AND #$7FFF reads as AND #$FF and ADC $9A:B5AA,X.
.segment "R83D5B4"
.org $83D5B4
.a8
.i8
old_check:      lda z:$EA                       ; $83:D5B4
                bpl old_clear
                lda z:$C0
                beq old_passer
                cmp #$0B
old_cmp_end:    brk                             ; $83:D5BE: the interpreter goes on
                bne old_clear
old_passer:     lda z:$EC                       ; $83:D5C1
                and #$FF
                adc f:$9AB5AA,x
                cmp a:$009A,y
                bne old_clear
                lda a:$006E,y
                and #$40
old_and_end:                                    ; $83:D5D3
.assert old_check = $83D5B4, error
.assert old_cmp_end = $83D5BE, error
.assert old_passer = $83D5C1, error
.assert old_and_end = $83D5D3, error

; The clearing exit of $83:D5B4; the check's cancelling exit is its second
; half (STZ $EA, RTL).
.segment "R83D5D6"
.org $83D5D6
.a16
.i16
old_clear:      stz z:$EC                       ; $83:D5D6
watch_end:      stz z:$EA                       ; $83:D5D8
                rtl
.assert old_clear = $83D5D6, error
.assert watch_end = $83D5D8, error
.assert * = $83D5DB, error

.segment "R83D5DB"
.org $83D5DB
.a16
.i16
offside_check:  lda z:$EA                       ; $83:D5DB: the watch
                beq check_rtl
                bmi check_judge
                dec z:$EA                       ; counting down
                bne check_rtl
                dec z:$EA                       ; 0 becomes $FFFF: judge now
check_judge:    lda a:$11F9                     ; $83:D5E7: bit 7 of $11FA
                bmi watch_end
                lda a:$00C0
                beq check_phase
check_c0:       cmp #$000B                      ; $83:D5F1
                bne watch_end
check_phase:    lda a:$12F4                     ; $83:D5F6
check_25:       cmp #$0019                      ; $83:D5F9
                beq check_rtl
                tax
                lda a:$DB1E,x                   ; the phase's byte
                and #$0004
                bne check_rtl
                lda z:$EC                       ; the passer
                and #$7FFF
                tax
                lda z:$9A,x                     ; his team record
                tax
                ldy z:$C0,x                     ; the judged player
                lda a:$006E,y
                and #$0040                      ; marked by the flag pass
                beq check_rtl
                lda a:$00BA
                bne watch_end
                ldx a:$0088,y                   ; the opposing team record
                lda a:$006E,y
                sta z:$00
                lda a:$002A,y
                sec
                sbc a:$00C4,x                   ; beyond the defending line
                lsr z:$00
                bcc check_ahead
                eor #$FFFF
                inc a
check_ahead:    sec                             ; $83:D636
                sbc #$0040
                bpl check_call
                lda #$00C0                      ; the ball across the pitch
                clc
                adc a:$042C
                sec
                sbc a:$002C,y
                cmp #$0180
                bcc check_call
check_rtl:      rtl                             ; $83:D64C
check_call:     sty a:$00C4                     ; $83:D64D: offside
check_d680:     jsl $80D680
                lda #$0004
                sta a:$00BA
check_jml:      jml $86D972                     ; $83:D65A: the commentary
.assert offside_check = $83D5DB, error
.assert check_judge = $83D5E7, error
.assert check_c0 = $83D5F1, error
.assert check_phase = $83D5F6, error
.assert check_25 = $83D5F9, error
.assert check_ahead = $83D636, error
.assert check_rtl = $83D64C, error
.assert check_call = $83D64D, error
.assert check_d680 = $83D650, error
.assert check_jml = $83D65A, error
.assert * <= $83D664, error

; The check with 8-bit registers, as far as it reads apart.
.segment "R83D5F1_M1X1"
.org $83D5F1
.a8
.i8
                cmp #$0B
check_c0_end:                                   ; $83:D5F3
.assert check_c0_end = $83D5F3, error
.segment "R83D5F9_M1X1"
.org $83D5F9
.a8
.i8
                cmp #$19
check_25_end:                                   ; $83:D5FB
.assert check_25_end = $83D5FB, error

.segment "R83D664"
.org $83D664
.a16
.i16
flag_pass:      ldy z:$EC                       ; $83:D664: a new passer?
                beq flag_rtl_near
                bmi flag_rtl_near
                lda a:$1E4A                     ; the offside option
                bne flag_drop
flag_bit15:     lda #$8000                      ; $83:D66F
                tsb z:$EC                       ; the pass is taken
                lda a:$0423
flag_cmp:       cmp a:$0427                     ; $83:D677
                beq flag_drop
                bmi flag_down
                lda a:$006E,y                   ; toward increasing +$2A
                lsr a
                bcs flag_drop
                bra flag_arm
flag_down:      lda a:$006E,y                   ; $83:D686
                lsr a
                bcc flag_drop
flag_arm:       lda #$0020                      ; $83:D68C: the countdown
                sta z:$EA
                ldx #$0500
                cpy #$1000
                bcc flag_team
                ldx #$1000
                bra flag_team
flag_rtl_near:  rtl                             ; $83:D69E
flag_drop:      stz z:$EA                       ; $83:D69F: the watch ends
                stz z:$EC
                rtl
flag_team:      txa                             ; $83:D6A4
                tcd
                stz a:$0004
                lda #$000B
                sta a:$0000
                sty a:$0006
                ldx z:$88                       ; the opposing team record
                ldy a:$00C6,x                   ; its line player
                ldx a:$002A,y
                lda z:$6E
                lsr a
                bcs flag_mirror
                lda #$000C
                sta a:$0008
                cpx a:$12F2
                bpl flag_up_half
                ldx a:$12F2
flag_up_half:   cpx a:$042A
                bpl flag_up_line
                lda #$0018
                sta a:$0008
                ldx a:$042A
flag_up_line:   stx a:$0002
flag_up_loop:   tdc
                cmp a:$0006
                beq flag_up_clear
                lda z:$30
                beq flag_up_clear
                lda z:$2A
                sec
                sbc a:$0008
                sec
                sbc a:$0002
                bmi flag_up_clear
                lda #$0040
                tsb z:$6E
                inc a:$0004
                bra flag_up_next
flag_up_clear:  lda #$0040
                trb z:$6E
flag_up_next:   tdc
                clc
                adc #$0100
                tcd
                dec a:$0000
                bne flag_up_loop
                bra flag_done
flag_mirror:    lda #$000C
                sta a:$0008
                cpx a:$12F2
                bmi flag_dn_half
                ldx a:$12F2
flag_dn_half:   cpx a:$042A
                bmi flag_dn_line
                lda #$0018
                sta a:$0008
                ldx a:$042A
flag_dn_line:   stx a:$0002
flag_dn_loop:   tdc
                cmp a:$0006
                beq flag_dn_clear
                lda z:$30
                beq flag_dn_clear
                lda z:$2A
                clc
                adc a:$0008
                sec
                sbc a:$0002
                bpl flag_dn_clear
                lda #$0040
                tsb z:$6E
                inc a:$0004
                bra flag_dn_next
flag_dn_clear:  lda #$0040
                trb z:$6E
flag_dn_next:   tdc
                clc
                adc #$0100
                tcd
                dec a:$0000
                bne flag_dn_loop
flag_done:      lda #$0000
                tcd
                lda a:$0004
                rtl
.assert flag_pass = $83D664, error
.assert flag_bit15 = $83D66F, error
.assert flag_cmp = $83D677, error
.assert flag_down = $83D686, error
.assert flag_arm = $83D68C, error
.assert flag_rtl_near = $83D69E, error
.assert flag_drop = $83D69F, error
.assert flag_team = $83D6A4, error
.assert * <= $83D774, error

; The flag pass with 8-bit registers: LDA #$8000 reads as LDA #$00 and
; BRA +4 (the TSB's opcode is the offset), which lands on CMP $0427; the
; reading stops at the high byte of LDA #$0020.
.segment "R83D66F_M1X1"
.org $83D66F
.a8
.i8
                lda #$00
flag_m1_bra:    bra $83D677                     ; $83:D671: the offset is TSB's opcode $04
.assert flag_m1_bra = $83D671, error
.assert * = $83D673, error
.segment "R83D68C_M1X1"
.org $83D68C
.a8
.i8
                lda #$20
flag_arm_end:                                   ; $83:D68E
.assert flag_arm_end = $83D68E, error
