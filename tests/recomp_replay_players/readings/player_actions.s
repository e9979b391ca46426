; The action steps of a player receiving or holding the ball, his
; countdown steps and action starts, and the flag step of the cup code
; ($98:FC0F), in bank $98. Most of them exist only with 8-bit registers,
; reading the 16-bit bytes at 8 bits: where a 16-bit immediate stands, its
; high byte becomes the next opcode.
;
; Fitted readings: $98:FC4C fills $98:FC4C-$98:FC77 with the entry
; $98:FC6F on its second animation value; $98:FC78 ends in its RTL at
; $98:FC88, the BPL before it going back to the action start at $98:FC57
; (its 8-bit reading takes the BPL and the RTL as a long SBC operand);
; $98:FC89 returns through that RTL when the animation step leaves Z
; clear. $98:FCF5's 16-bit bytes hold CMP #$FFFA, BMI and JMP $FC57 where
; its 8-bit reading finds SBC $4C:0330,X and EOR [$FC],Y; the A = 4 path's
; 16-bit continuation from $98:FD1B is cartridge code that no reading
; gives, and the carry-clear exit with the on-the-ground test and the
; phase start are placed after it, ending at $98:FD3C. $98:FD3D returns
; while counting through the RTL at $98:FDAF (player_steps.s).
.include "reading.inc"

; $98:FC0F: the flag bits of D+$6E set in D+$D0 and cleared in D+$AD.
.segment "R98FC0F"
.org $98FC0F
.a16
.i16
cup_flags:      lda z:$6E                       ; $98:FC0F
                tsb z:$D0
                trb z:$AD
                ldx #$0012
                sec
                sbc #$0020
cup_flags_end:                                  ; $98:FC1C
.assert cup_flags = $98FC0F, error
.assert cup_flags_end = $98FC1C, error

.segment "R98FC0F_M1X1"
.org $98FC0F
.a8
.i8
                lda z:$6E
                tsb z:$D0
                trb z:$AD
                ldx #$12
                brk                             ; $98:FC17: LDX's high byte
                sec
                sbc #$20
                brk                             ; $98:FC1B: SBC's high byte
cup8_end:
.assert cup8_end = $98FC1C, error

; $98:FC41 (JSR): the ball at the feet of the player at D when he is the
; restart player. The bytes read alike at both widths.
.segment "R98FC41"
.org $98FC41
.a16
.i16
feet_if_holder: tdc                             ; $98:FC41
                cmp a:$00A6
                bne feet_done
                jsl $80DE3D                     ; $98:FC47
feet_done:      rts                             ; $98:FC4B
.assert feet_if_holder = $98FC41, error
.assert feet_done = $98FC4B, error

; $98:FC4C: the ball at the feet, then action $0250 with animation $D320
; when the ball is more than 6 units up, else a countdown of 2, action
; $0258 and animation $D01F.
receive:        jsr .loword(feet_if_holder)     ; $98:FC4C
                ldy a:$0410
                cpy #$FFFA
                bmi receive_high
receive_low:    lda #$0002                      ; $98:FC57
                sta z:$70
                lda #$0258
                jsl $848544
                lda #$D01F                      ; $98:FC63
                bra receive_anim
receive_high:   lda #$0250                      ; $98:FC68
                jsl $848544
receive_d320:   lda #$D320                      ; $98:FC6F
receive_anim:   jsl $84E898                     ; $98:FC72
                clc                             ; $98:FC76
                rtl
.assert receive = $98FC4C, error
.assert receive_low = $98FC57, error
.assert receive_high = $98FC68, error
.assert receive_d320 = $98FC6F, error
.assert receive_anim = $98FC72, error

; $98:FC78: wait while the ball rises; once it falls and is at most 6 units
; up, the action start of $98:FC4C.
catch_wait:     jsr .loword(feet_if_holder)     ; $98:FC78
                lda a:$0436
                bmi catch_done
                lda a:$0410                     ; $98:FC80
                cmp #$FFFA
                bpl receive_low
catch_done:     rtl                             ; $98:FC88
.assert catch_wait = $98FC78, error
.assert catch_done = $98FC88, error

; $98:FC89: the countdown with the phase set-up at its end, the animation
; step, and the facing stepped by one (8-bit reading to $98:FCA6).
hold_turn:      jsr .loword(feet_if_holder)     ; $98:FC89
                dec z:$70
                bne hold_step
                jsl $85F3FE                     ; $98:FC90
hold_step:      jsl $84E8A0                     ; $98:FC94
                bne catch_done
                lda z:$2E                       ; $98:FC9A
                dec a
                ldy a:$0078
                bmi hold_mask
                inc a                           ; $98:FCA2
                inc a
hold_mask:      and #$0007                      ; $98:FCA4
.assert hold_turn = $98FC89, error
.assert hold_step = $98FC94, error
.assert hold_mask = $98FCA4, error

; The 8-bit readings of $98:FC4C, $98:FC6F, $98:FC78 and $98:FC89 where
; they differ.
.segment "R98FC4C_M1X1"
.org $98FC4C
.a8
.i8
                jsr .loword(feet_if_holder)
                ldy a:$0410
                cpy #$FA
                sbc f:$A91130,x                 ; $98:FC54: CPY's $FF, the BMI and LDA's $A9
receive8_end:
.assert receive8_end = $98FC58, error

.segment "R98FC6F_M1X1"
.org $98FC6F
.a8
.i8
                lda #$20
                cmp ($22,s),y                   ; $98:FC71: LDA's $D3 and the JSL's $22
                tya
                inx
                sty z:$18                       ; $98:FC75: the JSL's bank byte and the CLC
                rtl                             ; $98:FC77
.assert * = $98FC78, error

.segment "R98FC78_M1X1"
.org $98FC78
.a8
.i8
                jsr .loword(feet_if_holder)
                lda a:$0436
                bmi catch_done
                lda a:$0410
                cmp #$FA
                sbc f:$6BCF10,x                 ; $98:FC85: CMP's $FF, the BPL and the RTL
.assert * = $98FC89, error

.segment "R98FCA4_M1X1"
.org $98FCA4
.a8
.i8
                and #$07
hold8_end:
.assert hold8_end = $98FCA6, error

; $98:FCF5: with the carried ball while a pad bit is held, the ball moved
; and the countdown run out by a falling ball; without, the restart phase
; once the ball is down.
.segment "R98FCF5"
.org $98FCF5
.a16
.i16
carry_step:     ldx a:$0088                     ; $98:FCF5
                lda a:$0012,x
                bit a:$0018,x
                beq carry_down
                jsl $83F43E                     ; $98:FD00
                lda a:$0436                     ; $98:FD04
                bmi carry_clear
                lda a:$0410                     ; $98:FD09
carry_cmp:      cmp #$FFFA                      ; $98:FD0C
                bmi carry_count
                jmp .loword(receive_low)        ; $98:FD11
carry_count:    dec z:$70                       ; $98:FD14
                bne carry_clear
                lda #$0004                      ; $98:FD18
.assert carry_step = $98FCF5, error
.assert carry_cmp = $98FD0C, error
.assert carry_count = $98FD14, error
.assert * = $98FD1B, error

.segment "R98FD2B"
.org $98FD2B
.a8
.i8
carry_clear:    clc                             ; $98:FD2B
                rtl
carry_down:     lda a:$0436                     ; $98:FD2D
                bmi carry_clear
                lda a:$0410                     ; $98:FD32
                bmi carry_clear
                jsl $85EECE                     ; $98:FD37
                sec                             ; $98:FD3B
                rtl
.assert carry_clear = $98FD2B, error
.assert carry_down = $98FD2D, error
.assert * = $98FD3D, error

; $98:FD3D: the countdown that starts the match phase and resets the
; carried ball.
.a16
.i16
phase_count:    dec z:$70                       ; $98:FD3D
                bne count_return
                jsl $85F410                     ; $98:FD41
                jsr $FDB0                       ; $98:FD45
                lda z:$2E                       ; $98:FD48
                ldy z:$72
                cpy #$0006
.assert phase_count = $98FD3D, error
count_return = $98FDAF

.segment "R98FD0C_M1X1"
.org $98FD0C
.a8
.i8
                cmp #$FA
                sbc f:$4C0330,x                 ; $98:FD0E: CMP's $FF, the BMI and the JMP
                eor [$FC],y                     ; $98:FD12: the JMP's address
                dec z:$70
                bne carry_clear
                lda #$04
carry8_end:
.assert carry8_end = $98FD1A, error

.segment "R98FD3D_M1X1"
.org $98FD3D
.a8
.i8
                dec z:$70
                bne count_return
                jsl $85F410
                jsr $FDB0
                lda z:$2E
                ldy z:$72
                cpy #$06
phase8_end:
.assert phase8_end = $98FD4E, error

; $98:FEE0 (8-bit registers only): LDA #$0778; JSL $84:8544 read at 8 bits.
.segment "R98FEE0"
.org $98FEE0
.a8
.i8
action_778:     lda #$78                        ; $98:FEE0
                ora [$22]                       ; $98:FEE2: LDA's $07 and the JSL
                mvp #$84, #$85                  ; $98:FEE4: the JSL's address
                lda #$60                        ; $98:FEE7
action_778_end:
.assert action_778 = $98FEE0, error
.assert action_778_end = $98FEE9, error

; $98:FEF6 and $98:FF02 (8-bit registers only).
.segment "R98FEF6"
.org $98FEF6
.a8
.i8
anim_count:     dec z:$70                       ; $98:FEF6
                beq anim_count_out
                jsl $84E8A0                     ; $98:FEFA
                clc                             ; $98:FEFE
                rtl
anim_count_out: sec                             ; $98:FF00
                rtl
.assert anim_count = $98FEF6, error
.assert anim_count_out = $98FF00, error
action_780:     lda #$80                        ; $98:FF02
                ora [$22]
                mvp #$84, #$85
                lda z:$08                       ; $98:FF09
                cmp a:$08A8
                lda #$00                        ; $98:FF0E
action_780_end:
.assert action_780 = $98FF02, error
.assert action_780_end = $98FF10, error

; $98:FF30 (8-bit registers only): the countdown, then the animation
; advanced and on into $98:FEE0.
.segment "R98FF30"
.org $98FF30
.a8
.i8
advance_count:  dec z:$70                       ; $98:FF30
                beq advance_out
                jsl $84E894                     ; $98:FF34
                lda #$00                        ; $98:FF38
                jmp .loword(action_778)         ; $98:FF3A
advance_out:    sec                             ; $98:FF3D
                rtl
.assert advance_count = $98FF30, error
.assert advance_out = $98FF3D, error
