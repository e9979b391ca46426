; Number cells and number printers of bank $85: the cell writer and its
; core, the two-digit and one-digit cell writers, the two- and
; three-column printers, the sign column, the digit tile writers and the
; 8-bit openings of the printers that run in the interpreter. The code is
; written for 16-bit registers; other-width chunks read the bytes that the
; 8-bit variants run.
.include "reading.inc"

; ---- $85:92BF: the cell writer's core (X = $E000 + o, Y = the cell) ----
.segment "R8592BF"
.org $8592BF
.a16
.i16
cell_core:      phx                             ; $85:92BF
                lda #$0000
                sta z:$12                       ; one pass
cell_loop:      lda a:$0000,y                   ; $85:92C5: upper tile word
                ora a:$0008                     ; CellAttributeMask
                sta f:$7F0000,x
                iny
                iny
                lda a:$0000,y                   ; lower tile word
                ora a:$0008
                sta f:$7F0040,x
                iny
                iny
                inx
                inx
                dec z:$12
                bpl cell_loop
cell_flags:     lda a:$1406                     ; $85:92E3: ScreenFlags
                bit #$0100
                bne cell_done
cell_queue:     phy                             ; $85:92EB
                ldy z:$1C
                jsl $808DE3                     ; open a column-step entry at VRAM Y
cell_upper:     ldx z:$1A                       ; $85:92F2
                lda f:$7F0000,x
                jsl $808E17
cell_lower:     lda z:$1A                       ; $85:92FC
                clc
                adc #$0040
                sta z:$1A
                ldx z:$1A
                lda f:$7F0000,x
                jsl $808E17
cell_close:     jsl $808E22                     ; $85:930E
cell_ply:       ply                             ; $85:9312
cell_done:      plx                             ; $85:9313
cell_rts:       rts                             ; $85:9314
.assert cell_core = $8592BF, error
.assert cell_loop = $8592C5, error
.assert cell_flags = $8592E3, error
.assert cell_queue = $8592EB, error
.assert cell_upper = $8592F2, error
.assert cell_lower = $8592FC, error
.assert cell_close = $85930E, error
.assert cell_ply = $859312, error
.assert cell_done = $859313, error
.assert cell_rts = $859314, error
.assert * <= $85934B, error

; ---- $85:934B (8-bit opening) ----
.segment "R85934B"
.org $85934B
.a16
.i16
op_934b:        sta a:$000A                     ; $85:934B
                phd
                lda #$0000
.assert op_934b = $85934B, error
.assert * = $859352, error

.segment "R85934B_M1X1"
.org $85934B
.a8
.i8
                sta a:$000A
                phd
                lda #$00
op_934b_end:                                    ; $85:9351
.assert op_934b_end = $859351, error

; ---- $85:9372: the cell writer; $85:93B3 / $85:93B6 the two-digit
; writer, whose units step $85:93CE the one-digit writer jumps to ----
.segment "R859372"
.org $859372
.a16
.i16
cell:           sta a:$0000                     ; $85:9372: the cell address
                lda a:$1EB0
                and #$00FC
                xba
                sta a:$0002                     ; VRAM base of the BG3 map
                tya
                xba
                and #$00FF
                asl a
                asl a
                asl a
                asl a
                asl a
                asl a                           ; row x $40
                pha
                tya
                and #$00FF
                asl a
                dec a
                dec a
                clc
                adc 1,s                         ; o
                tay
                lsr a
                clc
                adc a:$0002
                sta a:$001C                     ; VRAM word address of the upper tile
                pla
                phd
                lda #$0000
                tcd
                tya
                clc
                adc #$E000
                sta z:$1A
                tax
                ldy z:$00                       ; the cell address
                jsr .loword(cell_core)
cell_ret:       pld                             ; $85:93B1
cell_rts2:      rts                             ; $85:93B2
two_clear:      stz a:$0008                     ; $85:93B3
two:            pha                             ; $85:93B6
                phx
                sty a:$0016
                txa
                and #$00F0
                lsr a
                lsr a                           ; first digit x 4
                clc
                adc 3,s
                ldy a:$0016
                jsr .loword(cell)
two_ret:        inc a:$0016                     ; $85:93CA
                pla
units:          and #$000F                      ; $85:93CE
                asl a
                asl a
                clc
                adc 1,s
                ldy a:$0016
                jsr .loword(cell)
units_ret:      pla                             ; $85:93DC
units_rtl:      rtl                             ; $85:93DD
.assert cell = $859372, error
.assert cell_ret = $8593B1, error
.assert cell_rts2 = $8593B2, error
.assert two_clear = $8593B3, error
.assert two = $8593B6, error
.assert two_ret = $8593CA, error
.assert units = $8593CE, error
.assert units_ret = $8593DC, error
.assert units_rtl = $8593DD, error
.assert * <= $8593E1, error

.segment "R8593B6_M1X1"
.org $8593B6
.a8
.i8
                pha
                phx
                sty a:$0016
                txa
                and #$F0
two_m1_end:                                     ; $85:93BE
.assert two_m1_end = $8593BE, error

.segment "R8593CE_M1X1"
.org $8593CE
.a8
.i8
                and #$0F
units_m1_end:                                   ; $85:93D0
.assert units_m1_end = $8593D0, error

; ---- $85:93E1 (8-bit opening) ----
.segment "R8593E1"
.org $8593E1
.a16
.i16
op_93e1:        pha                             ; $85:93E1
                phy
                txa
                jsl $858885
op_93e1_ret:    sta a:$0006                     ; $85:93E8
                xba
                and #$00FF
.assert op_93e1 = $8593E1, error
.assert op_93e1_ret = $8593E8, error
.assert * = $8593EF, error

.segment "R8593E1_M1X1"
.org $8593E1
.a8
.i8
                pha
                phy
                txa
                jsl $858885
                sta a:$0006
                xba
                and #$FF
op_93e1_end:                                    ; $85:93EE
.assert op_93e1_end = $8593EE, error

; ---- $85:9440 (8-bit opening), as far as its sign test; the bytes after
; the negative branch's LDA are not all known ----
.segment "R859440"
.org $859440
.a16
.i16
op_9440:        stz a:$0008                     ; $85:9440
                pha
                phy
                txa
                jsl $858885
op_9440_ret:    pha                             ; $85:944A
                lda 3,s
                tay
                txa
                bpl op_9440_pos
op_9440_neg:                                    ; $85:9451
.assert op_9440 = $859440, error
.assert op_9440_ret = $85944A, error
.assert op_9440_neg = $859451, error

.segment "R859456"
.org $859456
.a16
.i16
op_9440_pos:    lda #$0000                      ; $85:9456
.assert op_9440_pos = $859456, error

.segment "R859456_M1X1"
.org $859456
.a8
.i8
                lda #$00
op_9440_end:                                    ; $85:9458
.assert op_9440_end = $859458, error

; ---- $85:947D (8-bit opening) ----
.segment "R85947D"
.org $85947D
.a16
.i16
op_947d:        stz a:$0008                     ; $85:947D
                phy
                pha
                txa
                jsl $858885
op_947d_ret:    and #$00FF                      ; $85:9487
.assert op_947d = $85947D, error
.assert op_947d_ret = $859487, error
.assert * = $85948A, error

.segment "R85947D_M1X1"
.org $85947D
.a8
.i8
                stz a:$0008
                phy
                pha
                txa
                jsl $858885
                and #$FF
op_947d_end:                                    ; $85:9489
.assert op_947d_end = $859489, error

; ---- $85:948D-$85:950D: the one-digit writer, the two- and
; three-column printers and the printer with blanked zeros ----
.segment "R85948D"
.org $85948D
.a16
.i16
one:            sty a:$0016                     ; $85:948D
                pha
                txa
                jmp .loword(units)
two_col_clear:  stz a:$0008                     ; $85:9495
two_col:        pha                             ; $85:9498
                phy
                txa
                jsl $858885                     ; packed digits of |X|
two_col_ret:    and #$00FF                      ; $85:949F
                bit #$00F0
                bne two_col_tens
two_col_blank:  pha                             ; $85:94A7
                lda 3,s
                tay
                lda #$D923                      ; the blank cell
                jsr .loword(cell)
two_col_b_ret:  plx                             ; $85:94B1
                ply
                iny
                pla
                jmp .loword(one)
two_col_tens:   tax                             ; $85:94B8
                ply
                pla
                jmp .loword(two)
three:          stz a:$0008                     ; $85:94BE
                pha
                phy
                txa
                jsl $858885
three_ret:      pha                             ; $85:94C8
                lda 3,s
                tay
                lda 1,s
                and #$0F00
                xba
                tax                             ; the hundreds digit
                lda 5,s
                jsl $85948D
three_ret2:     pla                             ; $85:94D9
                and #$00FF
                tax
                ply
                iny
                pla
                jmp .loword(two_clear)
blanked:        stz a:$0008                     ; $85:94E4
                phx
                pha
                phy
                txa
                jsl $858885
blanked_ret:    bit #$0F00                      ; $85:94EF
                beq blanked_lead
                ply
                pla
                plx
                jsl $8594BE
blanked_rtl:    rtl                             ; $85:94FB
blanked_lead:   lda 1,s                         ; $85:94FC
                tay
                lda #$D923
                jsr .loword(cell)
blanked_l_ret:  ply                             ; $85:9505
                iny
                pla
                plx
                jsl $859498
blanked_l_rtl:  rtl                             ; $85:950D
.assert one = $85948D, error
.assert two_col_clear = $859495, error
.assert two_col = $859498, error
.assert two_col_ret = $85949F, error
.assert two_col_blank = $8594A7, error
.assert two_col_b_ret = $8594B1, error
.assert two_col_tens = $8594B8, error
.assert three = $8594BE, error
.assert three_ret = $8594C8, error
.assert three_ret2 = $8594D9, error
.assert blanked = $8594E4, error
.assert blanked_ret = $8594EF, error
.assert blanked_rtl = $8594FB, error
.assert blanked_lead = $8594FC, error
.assert blanked_l_ret = $859505, error
.assert blanked_l_rtl = $85950D, error
.assert * = $85950E, error

; With 8-bit registers: AND #$FF ends the two-column printers before the
; immediate's high byte.
.segment "R859495_M1X1"
.org $859495
.a8
.i8
                stz a:$0008
                pha
                phy
                txa
                jsl $858885
                and #$FF
two_col_m1_end:                                 ; $85:94A1
.assert two_col_m1_end = $8594A1, error

; The three-column printer: AND #$00 and the rest read as ORA long,
; ORA dp, STA abs.
.segment "R8594BE_M1X1"
.org $8594BE
.a8
.i8
                stz a:$0008
                pha
                phy
                txa
                jsl $858885
                pha
                lda 3,s
                tay
                lda 1,s
                and #$00
                ora f:$A3AAEB                   ; $0F, XBA, TAX, LDA sr
                ora z:$22                       ; 5 and JSL
                sta a:$8594                     ; the JSL's operand
                pla
                and #$FF
three_m1_end:                                   ; $85:94DC
.assert three_m1_end = $8594DC, error

; The blanked printer: BIT #$00, then BEQ's opcode and offset read into
; ORA long; it runs on into the three-column printer.
.segment "R8594E4_M1X1"
.org $8594E4
.a8
.i8
                stz a:$0008
                phx
                pha
                phy
                txa
                jsl $858885
                bit #$00
                ora f:$7A08F0
                pla
                plx
                jsl $8594BE
                rtl
.assert * = $8594FC, error

; ---- $85:950E (8-bit variant; its 16-bit BEQ has an unknown offset) ----
.segment "R85950E"
.org $85950E
.a8
.i8
thousands:      stz a:$0008                     ; $85:950E
                phx
                pha
                phy
                txa
                jsl $858885
thousands_ret:  bit #$00                        ; $85:9519: BIT #$F000's low byte
                beq blanked_l_rtl               ; $F0 $F0: always taken
.assert thousands = $85950E, error
.assert thousands_ret = $859519, error
.assert * = $85951D, error

; ---- $85:9538: the sign column ----
.segment "R859538"
.org $859538
.a16
.i16
signed:         stz a:$0008                     ; $85:9538
                pha
                phx
                phy
                txa
                bpl signed_plus
                lda #$D933                      ; negative
                bra signed_cell
signed_plus:    lda #$D92B                      ; $85:9546
signed_cell:    jsr .loword(cell)               ; $85:9549
                ply
                iny
                plx
                pla
                jsl $8594E4
signed_rtl:     rtl                             ; $85:9554
.assert signed = $859538, error
.assert signed_plus = $859546, error
.assert signed_cell = $859549, error
.assert signed_rtl = $859554, error

.segment "R859538_M1X1"
.org $859538
.a8
.i8
                stz a:$0008
                pha
                phx
                phy
                txa
                bpl signed_plus
                lda #$33
                cmp a:$0380,y                   ; $D9, BRA $+3
                lda #$2B
                cmp a:$7220,y                   ; $D9, JSR's opcode and low byte
                sta ($7A,s),y                   ; JSR's high byte, PLY
                iny
                plx
                pla
                jsl $8594E4
                rtl
.assert * = $859555, error

; ---- $85:9555-$85:9614: the digit tile writers ----
.segment "R859555"
.org $859555
.a16
.i16
tiles2:         pha                             ; $85:9555
                phx
                sty a:$0016
                txa
                and #$00F0
                lsr a
                lsr a
                lsr a
                lsr a                           ; first digit
                clc
                adc 3,s                         ; + the base tile word
                ldy a:$0016
                jsl $8596D5
tiles2_ret:     inc a:$0016                     ; $85:956C
                pla
tiles_units:    and #$000F                      ; $85:9570
                clc
                adc 1,s
                ldy a:$0016
                jsl $8596D5
tiles2_ret2:    pla                             ; $85:957D
tiles2_rtl:     rtl                             ; $85:957E
tiles3:         pha                             ; $85:957F
                phy
                txa
                jsl $858885
tiles3_ret:     pha                             ; $85:9586
                lda 3,s
                tay
                lda 1,s
                and #$0F00
                xba
                tax
                lda 5,s
                jsl $8595BF                     ; the hundreds digit's tile
tiles3_ret2:    pla                             ; $85:9597
                and #$00FF
tiles3_cont:                                    ; $85:959B
.assert tiles2 = $859555, error
.assert tiles2_ret = $85956C, error
.assert tiles_units = $859570, error
.assert tiles2_ret2 = $85957D, error
.assert tiles2_rtl = $85957E, error
.assert tiles3 = $85957F, error
.assert tiles3_ret = $859586, error
.assert tiles3_ret2 = $859597, error
.assert tiles3_cont = $85959B, error

.segment "R8595A2"
.org $8595A2
.a16
.i16
tiles_col:      phy                             ; $85:95A2
                pha
                txa
                jsl $858885
tiles_col_ret:  and #$00FF                      ; $85:95A9
                tax
                pla
                ply
                jmp .loword(tiles2)
tiles_b2:       phy                             ; $85:95B2
                pha
                txa
                jsl $858885
tiles_b2_ret:   and #$00FF                      ; $85:95B9
.assert tiles_col = $8595A2, error
.assert tiles_col_ret = $8595A9, error
.assert tiles_b2 = $8595B2, error
.assert tiles_b2_ret = $8595B9, error
.assert * = $8595BC, error

.segment "R8595BF"
.org $8595BF
.a16
.i16
tiles_one:      sty a:$0016                     ; $85:95BF
                pha
                txa
                jmp .loword(tiles_units)
.assert tiles_one = $8595BF, error
.assert * = $8595C7, error

.segment "R8595EE"
.org $8595EE
.a16
.i16
tiles_z:        pha                             ; $85:95EE
                phy
                phx
                txa
                jsl $858885
tiles_z_ret:    and #$0FFF                      ; $85:95F6
                bit #$0F00
                bne tiles_z_hund
                lda 3,s
                tay
                lda #$0000
tiles_z_cont:                                   ; $85:9604
.assert tiles_z = $8595EE, error
.assert tiles_z_ret = $8595F6, error
.assert tiles_z_cont = $859604, error

.segment "R85960F"
.org $85960F
.a16
.i16
tiles_z_hund:   plx                             ; $85:960F
                ply
                pla
                jmp .loword(tiles3)
.assert tiles_z_hund = $85960F, error
.assert * = $859615, error

; The 8-bit openings of the tile writers.
.segment "R859555_M1X1"
.org $859555
.a8
.i8
                pha
                phx
                sty a:$0016
                txa
                and #$F0
tiles2_m1_end:                                  ; $85:955D
.assert tiles2_m1_end = $85955D, error

.segment "R859570_M1X1"
.org $859570
.a8
.i8
                and #$0F
tiles_units_m1_end:                             ; $85:9572
.assert tiles_units_m1_end = $859572, error

.segment "R85957F_M1X1"
.org $85957F
.a8
.i8
                pha
                phy
                txa
                jsl $858885
                pha
                lda 3,s
                tay
                lda 1,s
                and #$00
                ora f:$A3AAEB
                ora z:$22
                lda f:$688595,x                 ; JSL's operand and PLA
                and #$FF
tiles3_m1_end:                                  ; $85:959A
.assert tiles3_m1_end = $85959A, error

.segment "R8595A2_M1X1"
.org $8595A2
.a8
.i8
                phy
                pha
                txa
                jsl $858885
                and #$FF
tiles_col_m1_end:                               ; $85:95AB
.assert tiles_col_m1_end = $8595AB, error

.segment "R8595B2_M1X1"
.org $8595B2
.a8
.i8
                phy
                pha
                txa
                jsl $858885
                and #$FF
tiles_b2_m1_end:                                ; $85:95BB
.assert tiles_b2_m1_end = $8595BB, error

.segment "R8595EE_M1X1"
.org $8595EE
.a8
.i8
                pha
                phy
                phx
                txa
                jsl $858885
                and #$FF
                ora f:$0F0089                   ; $0F, BIT #$0F00 read as a long address
                bne tiles_z_hund
                lda 3,s
                tay
                lda #$00
tiles_z_m1_end:                                 ; $85:9603
.assert tiles_z_m1_end = $859603, error
