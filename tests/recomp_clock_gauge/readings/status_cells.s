; Single cells of the status tilemap (VRAM $5800, copy at $7F:F280): the
; period indicator $A4:93A3, a team's marker pair drawn ($A4:9519) and
; erased ($A4:954B) at the position $A4:9589 chooses, the clear of both
; positions' copy cells $A4:9575, and both teams' rows $A4:95A9.
;
; The steps are known and the entry and hand-over addresses fix where the
; 16-bit immediates stand; the instructions between are fitted to them.
.include "reading.inc"

.segment "RA493A3"
.org $A493A3
.a16
.i16
period_cell:    lda a:$00E8                     ; $A4:93A3: the special match types have none
period_cmp:     cmp #$0004                      ; $A4:93A6
                bcs period_rtl
                lda a:$00A8                     ; even or odd period
                and #$0001
                asl a
                tax
                lda a:$E8A9,x
                sta f:$7FF2F2                   ; row 1, column 25
                pha
                ldy #$5839
period_open:    jsl $808DE8                     ; $A4:93BE
period_pla:     pla                             ; $A4:93C2
period_append:  jsl $808E17                     ; $A4:93C3
period_close:   jsl $808E22                     ; $A4:93C7
period_rtl:     rtl                             ; $A4:93CB
.assert period_cell = $A493A3, error
.assert period_cmp + 2 = $A493A8, error         ; where CMP #$04 ends at 8 bits
.assert period_open = $A493BE, error
.assert period_pla = $A493C2, error
.assert period_append = $A493C3, error
.assert period_close = $A493C7, error
.assert period_rtl = $A493CB, error
.assert * = $A493CC, error                      ; the count-down helper

.segment "RA493A3_M1X1"
.org $A493A3
.a8
.i8
                lda a:$00E8
                cmp #$04
period8_end:                                    ; $A4:93A8: BRK
.assert period8_end = $A493A8, error

.segment "RA49519"
.org $A49519
.a16
.i16
marker_draw:    lda a:$15B4                     ; $A4:9519: not while the panel sequence runs
                bne draw_rtl
                phy
                phx
draw_jsr:       jsr .loword(marker_position)    ; $A4:9520
draw_pha:       pha                             ; $A4:9523: the position, 0 or 2
                lda #$24E8
draw_append1:   jsl $808E17                     ; $A4:9527
                lda #$24E9
draw_append2:   jsl $808E17                     ; $A4:952E
draw_close:     jsl $808E22                     ; $A4:9532
draw_copy:      ply                             ; $A4:9536
                ldx a:$E8AD,y
                lda #$24E8
                sta f:$7FF280,x
                lda #$24E9
                sta f:$7FF282,x
                plx
                ply
draw_rtl:       rtl                             ; $A4:954A
marker_erase:   phy                             ; $A4:954B
                phx
erase_jsr:      jsr .loword(marker_position)    ; $A4:954D
erase_pha:      pha                             ; $A4:9550
                lda #$0000
erase_append1:  jsl $808E17                     ; $A4:9554
                lda #$0000
erase_append2:  jsl $808E17                     ; $A4:955B
erase_close:    jsl $808E22                     ; $A4:955F
erase_copy:     ply                             ; $A4:9563
                ldx a:$E8AD,y
                lda #$0000
                sta f:$7FF280,x
                sta f:$7FF282,x
                plx
                ply
erase_rtl:      rtl                             ; $A4:9574
copy_clear:     lda #$0000                      ; $A4:9575
                sta f:$7FF34A
                sta f:$7FF34C
                sta f:$7FF350
                sta f:$7FF352
                rtl
marker_position:
                ldy #$5865                      ; $A4:9589: position 0
                lda a:$00A4,x                   ; the team's control word
position_and:   and #$8000                      ; $A4:958F
                beq position_open
                ldy #$5868                      ; position 2
position_open:  phy                             ; $A4:9597
position_jsl:   jsl $808DE8                     ; $A4:9598
position_ply:   ply                             ; $A4:959C
                lda #$0000
                cpy #$5865
                beq position_rts
                lda #$0002
position_rts:   rts                             ; $A4:95A8
both_rows:      ldy #$0D00                      ; $A4:95A9
rows_jsl1:      jsl $A4963C                     ; $A4:95AC
rows_ldy2:      ldy #$0E00                      ; $A4:95B0
rows_jsl2:      jsl $A4963C                     ; $A4:95B3
rows_rtl:       rtl                             ; $A4:95B7
.assert marker_draw = $A49519, error
.assert draw_jsr = $A49520, error
.assert draw_pha = $A49523, error
.assert draw_append1 = $A49527, error
.assert draw_append2 = $A4952E, error
.assert draw_close = $A49532, error
.assert draw_copy = $A49536, error
.assert draw_rtl = $A4954A, error
.assert marker_erase = $A4954B, error
.assert erase_jsr = $A4954D, error
.assert erase_pha = $A49550, error
.assert erase_append1 = $A49554, error
.assert erase_append2 = $A4955B, error
.assert erase_close = $A4955F, error
.assert erase_copy = $A49563, error
.assert erase_rtl = $A49574, error
.assert copy_clear = $A49575, error
.assert copy_clear + 2 = $A49577, error         ; where LDA #$00 ends at 8 bits
.assert marker_position = $A49589, error
.assert position_and = $A4958F, error
.assert position_and + 2 = $A49591, error       ; where AND #$00 ends at 8 bits
.assert position_open = $A49597, error
.assert position_jsl = $A49598, error
.assert position_ply = $A4959C, error
.assert position_rts = $A495A8, error
.assert both_rows = $A495A9, error
.assert rows_jsl1 = $A495AC, error
.assert rows_ldy2 = $A495B0, error
.assert rows_jsl2 = $A495B3, error
.assert rows_rtl = $A495B7, error
.assert * = $A495B8, error                      ; the tile blocks

; The marker routines at 8 bits: the byte test, the pushes, then the
; position at 8 bits, which never comes back.
.segment "RA49519_M1X1"
.org $A49519
.a8
.i8
                lda a:$15B4
                bne draw_rtl
                phy
                phx
                jsr .loword(marker_position)
draw8_end:                                      ; $A4:9523
.assert draw8_end = $A49523, error

.segment "RA4954B_M1X1"
.org $A4954B
.a8
.i8
                phy
                phx
                jsr .loword(marker_position)
erase8_end:                                     ; $A4:9550
.assert erase8_end = $A49550, error

.segment "RA49575_M1X1"
.org $A49575
.a8
.i8
                lda #$00
clear8_end:                                     ; $A4:9577: BRK
.assert clear8_end = $A49577, error

; The position at 8 bits: LDY #$65 and CLI, then AND #$00 leaves $80 (BRA)
; with the BEQ opcode as its offset: back to $A4:9583, the last byte of the
; copy clear's third store, where two ADC long,X read the stores' bytes and
; the CLI of LDY #$5865 follows. Nothing leaves the loop.
.segment "RA49589_M1X1"
.org $A49589
.a8
.i8
                ldy #$65
position8_cli:  cli                             ; $A4:958B
                lda a:$00A4,x
                and #$00
position8_bra:  bra position8_loop              ; $A4:9591
.assert position8_cli = $A4958B, error
.assert position8_bra = $A49591, error

.segment "RA49583_M1X1"
.org $A49583
.a8
.i8
position8_loop: adc f:$F3528F,x                 ; $A4:9583
                adc f:$65A06B,x                 ; $A4:9587: on to the CLI at $A4:958B
.assert position8_loop = $A49583, error
.assert * = $A4958B, error

; Both rows with an 8-bit index: each LDY #$0x00 reads as LDY #$00, and the
; JSL's bytes with the high byte as ORA $3C22 (ASL $3C22 the second time)
; and STX $A4,Y; the rows routine is never reached.
.macro rows_narrow
                ldy #$00
                ora a:$3C22
                stx z:$A4,y
                ldy #$00
                asl a:$3C22
                stx z:$A4,y
                rtl                             ; $A4:95B7
.endmacro

.segment "RA495A9_M0X1"
.org $A495A9
.a16
.i8
                rows_narrow
.assert * = $A495B8, error

.segment "RA495A9_M1X1"
.org $A495A9
.a8
.i8
                rows_narrow
.assert * = $A495B8, error
