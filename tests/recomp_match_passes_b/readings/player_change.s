; The player-change sequence: the start $83:D920 with its per-side routine
; $83:D92D, the per-frame driver $83:D980, the dispatcher $83:D99D, the six
; state handlers $83:D9B1-$83:DB1A, the tile refresh $83:DB92 (second entry
; $83:DB96) and the redraw-and-refresh $83:DBFD. Fitted between the
; addresses the sequence names: each 8-bit reading runs to its first $00
; opcode. State 2's redraw-and-refresh goes through a JMP $DBFD at $83:D9DC,
; whose offset byte $A0 the 8-bit state 3 reads as LDY #$A9 after landing
; at $83:DA39 (its LDX #$1000 reads as LDX #$00 and BPL); state 1 branches
; over the bytes $83:DA1A-$83:DA20, which none of its steps needs.
.include "reading.inc"

.segment "R83D920"
.org $83D920
.a16
.i16
change_start:   ldy #$0000                      ; $83:D920: side 0
start_jsr0:     jsr $D92D                       ; $83:D923
                ldy #$0002                      ; side 2
start_jsr2:     jsr $D92D                       ; $83:D929
                rtl
start_side:     ldx a:$B0BB,y                   ; $83:D92D: the slot word's address
                lda a:$0000,x
                bmi side_rts
                sta z:$00
                lda a:$B0BF,y                   ; the object
                tcd
                lda #$0001
                tsb a:$11FA                     ; the sequence runs
                lda a:$B0C3,y
                and #$00FF
                sta z:$08
                lda a:$B0C4,y
                and #$00FF
                ldx a:$0086                     ; base layouts 5 and 7: 32 lower
                cpx #$0005
                beq side_low
                cpx #$0007
                bne side_y
side_low:       clc
                adc #$0020
side_y:         sta z:$0C
                lda #$5622
                sta z:$00
                lda a:$0000
                sta z:$22
                lda #$0040
                sta z:$26
                stz z:$2E
                ldx #$ED3D
side_jsl:       jsl $83DB1B                     ; the first frame
                lda #$0000
                tcd
side_rts:       rts
.assert change_start = $83D920, error
.assert start_jsr0 = $83D923, error
.assert start_jsr2 = $83D929, error
.assert start_side = $83D92D, error
.assert * <= $83D980, error

.segment "R83D920_M1X1"
.org $83D920
.a8
.i8
                ldy #$00
start_m1_end:                                   ; $83:D922
.assert start_m1_end = $83D922, error

.segment "R83D980"
.org $83D980
.a16
.i16
change_driver:  lda #$08A0                      ; $83:D980: team 1
                ldx a:$1E6C
                bmi driver_t2
driver_jsl1:    jsl $83D99D                     ; $83:D988
driver_t2:      lda #$08D0                      ; $83:D98C: team 2
                ldx a:$1E6E
                bmi driver_end
driver_jsl2:    jsl $83D99D                     ; $83:D994
driver_end:     lda #$0000                      ; $83:D998
                tcd
                rtl
change_states:  tcd                             ; $83:D99D
                lda z:$2E
                asl a
                tax
states_jmp:     jmp ($D9A5,x)                   ; $83:D9A2
.assert change_driver = $83D980, error
.assert driver_jsl1 = $83D988, error
.assert driver_t2 = $83D98C, error
.assert driver_jsl2 = $83D994, error
.assert driver_end = $83D998, error
.assert change_states = $83D99D, error
.assert states_jmp = $83D9A2, error
.assert * = $83D9A5, error                      ; the six-word state table

; The driver with 8-bit registers: each immediate one byte shorter, the
; $08 after it a PHP; it stops at the high byte of LDA #$0000.
.segment "R83D980_M1X1"
.org $83D980
.a8
.i8
                lda #$A0
                php
                ldx a:$1E6C
                bmi driver_m1_t2
                jsl $83D99D
driver_m1_t2:   lda #$D0                        ; $83:D98C
                php
                ldx a:$1E6E
                bmi driver_m1_end
                jsl $83D99D
driver_m1_end:  lda #$00                        ; $83:D998
driver_m1_stop:                                 ; $83:D99A
.assert driver_m1_t2 = $83D98C, error
.assert driver_m1_stop = $83D99A, error

.segment "R83D9B1"
.org $83D9B1
.a16
.i16
state_wait:     dec z:$26                       ; $83:D9B1: state 0
                beq wait_done
                jmp $DC0F                       ; redraw
wait_done:      inc z:$2E                       ; $83:D9B8
wait_lda:       lda #$0010                      ; $83:D9BA
                sta z:$26
                stz z:$16
                ldx #$ED45
                jmp $DB1B
state_call:     dec z:$26                       ; $83:D9C7: state 1
                beq call_done
                lda z:$26
call_cmp:       cmp #$0008                      ; $83:D9CD
                bne call_redraw
                ldx #$ED4D
                jmp $DB1B
call_redraw:    jmp $DC0F                       ; $83:D9D8
.assert state_wait = $83D9B1, error
.assert wait_done = $83D9B8, error
.assert wait_lda = $83D9BA, error
.assert state_call = $83D9C7, error
.assert call_cmp = $83D9CD, error
.assert call_redraw = $83D9D8, error
.assert * = $83D9DB, error

; The redraw-and-refresh of state 2 (its BNE at $83:DA3A).
.segment "R83D9DC"
.org $83D9DC
.a16
.i16
tiles_redraw:   jmp $DBFD                       ; $83:D9DC
.assert tiles_redraw = $83D9DC, error

.segment "R83D9E7"
.org $83D9E7
.a16
.i16
call_done:      inc z:$2E                       ; $83:D9E7: to state 2
call_lda:       lda #$0020                      ; $83:D9E9
                bit a:$12F6
                bne call_asked
                tsb a:$12F6                     ; "Player Change", once
                phd
                lda #$0000
                tcd
call_voice:     jsl $86D83D                     ; $83:D9F9
                pld
call_asked:     stz z:$28                       ; $83:D9FE: the two tiles
                lda z:$22
                and #$00FF
call_leaves:    jsr $DBCB                       ; $83:DA05
                ora z:$28
                sta z:$28
                lda z:$23
                and #$00FF
call_comes:     jsr $DBE3                       ; $83:DA11
                ora z:$29
                sta z:$29
                bra call_timer
.assert call_done = $83D9E7, error
.assert call_lda = $83D9E9, error
.assert call_voice = $83D9F9, error
.assert call_asked = $83D9FE, error
.assert call_leaves = $83DA05, error
.assert call_comes = $83DA11, error
.assert * <= $83DA21, error

.segment "R83DA21"
.org $83DA21
.a16
.i16
call_timer:     lda #$0040                      ; $83:DA21
                sta z:$26
                stz z:$16
                ldx #$ED55
call_jsl:       jsl $83DB1B                     ; $83:DA2B
                ldy #$D9E0
                lda #$D920
                jmp $DB92
state_tiles:    dec z:$26                       ; $83:DA38: state 2
tiles_bne:      bne tiles_redraw                ; $83:DA3A
tiles_step:     lda #$0008                      ; $83:DA3C
                sta z:$26
                inc z:$16
                lda z:$16
                cmp #$0005
                beq tiles_last
                asl a
                tax
                lda a:$B0C7,x                   ; the step's frame word
                sta z:$00
tiles_jsl1:     jsl $83DC0F                     ; $83:DA51
                lda z:$1A
                clc
                adc #$0020
                tay
                lda z:$1C
                clc
                adc #$0020
                jmp $DB92
tiles_last:     lda #$0000                      ; $83:DA65
                sta z:$26
                inc z:$2E                       ; to state 3
tiles_jsl2:     jsl $83DC0F                     ; $83:DA6C
                lda #$5648
                sta z:$00
                lda z:$28                       ; the leaving player's tile
                and #$00FF
                asl a
                asl a
                asl a
                asl a
                asl a
                clc
                adc #$D6A0
                sta z:$1A
                lda z:$29                       ; the coming player's tile
                and #$00FF
                asl a
                asl a
                asl a
                asl a
                asl a
                clc
                adc #$D420
                ldy z:$1A
                jmp $DB92
state_leave:    dec z:$26                       ; $83:DA98: state 3
                beq leave_done
                bpl leave_redraw
                ldx #$0500                      ; the team's first page
                tdc
                cmp #$08A0
                beq leave_team1
leave_ldx:      ldx #$1000                      ; $83:DAA7
leave_team1:    stx a:$0000                     ; $83:DAAA
                lda z:$21
                and #$FF00
                clc
                adc a:$0000
                tax
                lda a:$0076,x                   ; the leaving player's word
                beq leave_redraw
                lda #$0040
                sta z:$26
leave_redraw:   jmp $DBFD                       ; $83:DAC1
leave_done:     inc z:$2E                       ; $83:DAC4: to state 4
leave_lda:      lda #$0010                      ; $83:DAC6
                sta z:$26
                ldx #$ED4D
                jmp $DB1B
state_back:     dec z:$26                       ; $83:DAD1: state 4
                beq back_done
                lda z:$26
back_cmp:       cmp #$0008                      ; $83:DAD7
                bne back_redraw
                ldx #$ED45
                jmp $DB1B
back_redraw:    jmp $DC0F                       ; $83:DAE2
back_done:      inc z:$2E                       ; $83:DAE5: to state 5
                ldx #$ED3D
                jmp $DB1B
state_end:      lda z:$1E                       ; $83:DAED: state 5
                bne end_out
                jmp $DC0F
end_out:        ldx #$FFFF                      ; $83:DAF4
                tdc
                cmp #$08A0
                bne end_team2
                stz z:$00                       ; $08A0
                stx a:$1E6C
                lda a:$1E6E
                bpl end_rtl
                bra end_clear
end_team2:      stz a:$08D0                     ; $83:DB09
                stx a:$1E6E
                lda a:$1E6C
                bpl end_rtl
end_clear:      lda #$0001                      ; $83:DB14
                trb a:$11FA                     ; no sequence runs
end_rtl:        rtl                             ; $83:DB1A
.assert call_timer = $83DA21, error
.assert call_jsl = $83DA2B, error
.assert state_tiles = $83DA38, error
.assert tiles_bne = $83DA3A, error
.assert tiles_step = $83DA3C, error
.assert tiles_jsl1 = $83DA51, error
.assert tiles_last = $83DA65, error
.assert tiles_jsl2 = $83DA6C, error
.assert state_leave = $83DA98, error
.assert leave_ldx = $83DAA7, error
.assert leave_team1 = $83DAAA, error
.assert leave_redraw = $83DAC1, error
.assert leave_done = $83DAC4, error
.assert leave_lda = $83DAC6, error
.assert state_back = $83DAD1, error
.assert back_cmp = $83DAD7, error
.assert state_end = $83DAED, error
.assert end_out = $83DAF4, error
.assert end_team2 = $83DB09, error
.assert end_clear = $83DB14, error
.assert end_rtl = $83DB1A, error
.assert * = $83DB1B, error

.segment "R83DB92"
.org $83DB92
.a16
.i16
tile_refresh:   sty z:$1A                       ; $83:DB92
                sta z:$1C
tile_again:     jsr $DB9F                       ; $83:DB96: tile +$17
                ldy z:$1C
                jsr $DBA4                       ; tile +$07
tile_rtl:       rtl                             ; $83:DB9E
.assert tile_refresh = $83DB92, error
.assert tile_again = $83DB96, error
.assert tile_rtl = $83DB9E, error
.assert * = $83DB9F, error

.segment "R83DBFD"
.org $83DBFD
.a16
.i16
redraw_refresh: ldx z:$24                       ; $83:DBFD: the borrowed page
                lda a:$001E,x
                bne tile_rtl                    ; still out of view
                ldx z:$14
redraw_jsl:     jsl $83DB1D                     ; $83:DC06
                ldy z:$1A
                jmp .loword(tile_again)
.assert redraw_refresh = $83DBFD, error
.assert redraw_jsl = $83DC06, error
.assert * = $83DC0F, error

; The states with 8-bit registers, as far as they read apart from the
; 16-bit code.
.segment "R83D9BA_M1X1"
.org $83D9BA
.a8
.i8
                lda #$10
wait_m1_end:                                    ; $83:D9BC
.assert wait_m1_end = $83D9BC, error
.segment "R83D9CD_M1X1"
.org $83D9CD
.a8
.i8
                cmp #$08
call_m1_end:                                    ; $83:D9CF
.assert call_m1_end = $83D9CF, error
.segment "R83D9E9_M1X1"
.org $83D9E9
.a8
.i8
                lda #$20
call_m1_stop:                                   ; $83:D9EB
.assert call_m1_stop = $83D9EB, error
.segment "R83DA3C_M1X1"
.org $83DA3C
.a8
.i8
                lda #$08
tiles_m1_end:                                   ; $83:DA3E
.assert tiles_m1_end = $83DA3E, error
; State 3's negative path: LDX #$0500 reads as LDX #$00 and ORA $7B, the
; compare's high byte as PHP, LDX #$1000 as LDX #$00 and BPL $DA39.
.segment "R83DA9E_M1X1"
.org $83DA9E
.a8
.i8
                ldx #$00
                ora z:$7B
                cmp #$A0
                php
                beq leave_m1_team1
                ldx #$00
leave_m1_bpl:   bpl leave_m1_land               ; $83:DAA9
.assert leave_m1_bpl = $83DAA9, error
.assert * = $83DAAB, error
.segment "R83DAAA_M1X1"
.org $83DAAA
.a8
.i8
leave_m1_team1: stx a:$0000                     ; $83:DAAA
                lda z:$21
                and #$00
                sbc f:$006D18,x                 ; CLC and ADC $0000
leave_m1_end:                                   ; $83:DAB5
.assert leave_m1_end = $83DAB5, error
; The landing in state 2: DEC's operand and BNE read as ROL $D0, BNE's
; offset as LDY #$A9, LDA's low byte as PHP.
.segment "R83DA39_M1X1"
.org $83DA39
.a8
.i8
leave_m1_land:  rol z:$D0                       ; $83:DA39
                ldy #$A9
                php
leave_m1_stop:                                  ; $83:DA3E
.assert leave_m1_stop = $83DA3E, error
.segment "R83DAC6_M1X1"
.org $83DAC6
.a8
.i8
                lda #$10
leave_m1_zero:                                  ; $83:DAC8
.assert leave_m1_zero = $83DAC8, error
.segment "R83DAD7_M1X1"
.org $83DAD7
.a8
.i8
                cmp #$08
back_m1_end:                                    ; $83:DAD9
.assert back_m1_end = $83DAD9, error
; State 5: LDX #$FFFF reads as LDX #$FF and SBC $A0:C97B,X (TDC and the
; compare's opcode and low byte), the compare's high byte as PHP.
.segment "R83DAF4_M1X1"
.org $83DAF4
.a8
.i8
                ldx #$FF
                sbc f:$A0C97B,x
                php
.assert * = $83DAFB, error
.segment "R83DB14_M1X1"
.org $83DB14
.a8
.i8
                lda #$01
end_m1_stop:                                    ; $83:DB16
.assert end_m1_stop = $83DB16, error
