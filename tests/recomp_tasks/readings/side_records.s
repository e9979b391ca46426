; Side record addresses $85:85A0-$85:8611 and the routines before them,
; $85:845E-$85:858F, of which only the 8-bit openings are native. Absolute
; operands go through the data bank ($85 for the side tables).
.include "reading.inc"

; ---- $85:845E: handed over at its entry (its listed opening ends at
; $85:8467, two bytes short of where the interpreter would go on) ----
.segment "R85845E"
.org $85845E
.a8
.i8
add_22:         lda z:$22                       ; $85:845E
                clc
                adc z:$20
                sta z:$22
                lda z:$23
add_22_end:                                     ; $85:8467
.assert add_22 = $85845E, error
.assert add_22_end = $858467, error

; ---- $85:8480 (8-bit opening) ----
.segment "R858480"
.org $858480
.a8
.i8
op_8480:        phx                             ; $85:8480
                sta a:$0002
                cmp #$00
op_8480_end:                                    ; $85:8486
.assert op_8480 = $858480, error
.assert op_8480_end = $858486, error

; ---- $85:84E3 (8-bit opening) ----
.segment "R8584E3"
.org $8584E3
.a8
.i8
op_84e3:        phy                             ; $85:84E3
                tay
                txa
                asl a
                tax
                lda a:$D905,x
                sta a:$0008
                txa
                lsr a
                tax
                lda #$05
op_84e3_end:                                    ; $85:84F3
.assert op_84e3 = $8584E3, error
.assert op_84e3_end = $8584F3, error

; ---- $85:8503 (8-bit opening) ----
.segment "R858503"
.org $858503
.a8
.i8
op_8503:        phx                             ; $85:8503
                pha
                tya
                asl a
                tax
                lda a:$D8DD,x
                clc
                adc 1,s                         ; the pushed A
                tax
                lda f:$7E0000,x
                bit #$C0
op_8503_end:                                    ; $85:8515
.assert op_8503 = $858503, error
.assert op_8503_end = $858515, error

; ---- $85:854B, $85:854F ----
.segment "R85854B"
.org $85854B
.a16
.i16
call_854f:      jsr .loword(op_854f)            ; $85:854B
call_854f_rtl:  rtl                             ; $85:854E
op_854f:        sta a:$0002                     ; $85:854F
                phd
                lda #$0000
.assert call_854f = $85854B, error
.assert call_854f_rtl = $85854E, error
.assert op_854f = $85854F, error

.segment "R85854B_M1X1"
.org $85854B
.a8
.i8
                jsr .loword(op_854f)
                rtl
                sta a:$0002
                phd
                lda #$00
op_854f_end:    brk                             ; $85:8555
.assert op_854f_end = $858555, error

; ---- $85:8581, $85:8588, $85:858F: $85:854F and a mask or shift ----
.segment "R858581"
.org $858581
.a16
.i16
low_nibble:     jsr .loword(op_854f)            ; $85:8581
                and #$000F
.assert low_nibble = $858581, error

.segment "R858581_M1X1"
.org $858581
.a8
.i8
                jsr .loword(op_854f)
low_nibble_ret: and #$0F                        ; $85:8584
low_nibble_end: brk                             ; $85:8586
.assert low_nibble_ret = $858584, error
.assert low_nibble_end = $858586, error

.segment "R858588"
.org $858588
.a16
.i16
low_byte:       jsr .loword(op_854f)            ; $85:8588
                and #$00FF
.assert low_byte = $858588, error

.segment "R858588_M1X1"
.org $858588
.a8
.i8
                jsr .loword(op_854f)
low_byte_ret:   and #$FF                        ; $85:858B
low_byte_end:   brk                             ; $85:858D
.assert low_byte_ret = $85858B, error
.assert low_byte_end = $85858D, error

.segment "R85858F"
.org $85858F
.a16
.i16
high_nibble:    jsr .loword(op_854f)            ; $85:858F
                lsr a
                lsr a
                lsr a
                lsr a
                and #$000F
.assert high_nibble = $85858F, error

.segment "R85858F_M1X1"
.org $85858F
.a8
.i8
                jsr .loword(op_854f)
high_nibble_ret: lsr a                          ; $85:8592
                lsr a
                lsr a
                lsr a
                and #$0F
high_nibble_end: brk                            ; $85:8598
.assert high_nibble_ret = $858592, error
.assert high_nibble_end = $858598, error

; The RTL that ends the stretch; the 8-bit control-word test branches back
; to it.
.segment "R85859F"
.org $85859F
stretch_rtl:    rtl                             ; $85:859F
.assert stretch_rtl = $85859F, error

; ---- $85:85A0-$85:862D the side record addresses ----
.segment "R8585A0"
.org $8585A0
.a16
.i16
control:        lda a:$1522                     ; $85:85A0
control_a:      asl a                           ; $85:85A3: A = side
                tay
                ldx a:$D8D9,y                   ; the side's team page
                lda a:$00A4,x                   ; its control word
                bit #$8000
                beq control_clear
control_set:    ldy #$0002                      ; $85:85B0
control_set_rtl: rtl                            ; $85:85B3
control_clear:  ldy #$0000                      ; $85:85B4
control_clear_rtl: rtl                          ; $85:85B7
list20:         lda a:$1564                     ; $85:85B8
list20_a:       asl a                           ; $85:85BB: A = index
                sta a:$000C
                asl a
                asl a
                clc
                adc a:$000C                     ; 10 x index
                asl a
                sta a:$000C                     ; 20 x index
                lda a:$1522
                asl a
                tax
                lda a:$D8E5,x
                clc
                adc a:$000C
list20_rtl:     rtl                             ; $85:85D5
formation20:    asl a                           ; $85:85D6: A = side
                tax
                ldy a:$D8D9,x
                lda a:$00A6,y                   ; the side's formation
                asl a
                sta a:$000C
                asl a
                asl a
                clc
                adc a:$000C
                asl a
                sta a:$000C
                lda a:$D8E5,x
                clc
                adc a:$000C
formation20_rtl: rtl                            ; $85:85F3
list10:         lda a:$1564                     ; $85:85F4
list10_a:       asl a                           ; $85:85F7: A = index
                sta a:$0004
                asl a
                asl a
                clc
                adc a:$0004                     ; 10 x index
                sta a:$0004
                lda a:$1522
                asl a
                tax
                lda a:$D8E9,x
                clc
                adc a:$0004
list10_rtl:     rtl                             ; $85:8610
formation10:    asl a                           ; $85:8611: A = side
                tax
                ldy a:$D8D9,x
                lda a:$00A6,y
                asl a
                sta a:$0004
                asl a
                asl a
                clc
                adc a:$0004
                sta a:$0004
                lda a:$D8E9,x
                clc
                adc a:$0004
formation10_rtl: rtl                            ; $85:862D
.assert control = $8585A0, error
.assert control_a = $8585A3, error
.assert control_set = $8585B0, error
.assert control_set_rtl = $8585B3, error
.assert control_clear = $8585B4, error
.assert control_clear_rtl = $8585B7, error
.assert list20 = $8585B8, error
.assert list20_a = $8585BB, error
.assert list20_rtl = $8585D5, error
.assert formation20 = $8585D6, error
.assert formation20_rtl = $8585F3, error
.assert list10 = $8585F4, error
.assert list10_a = $8585F7, error
.assert list10_rtl = $858610, error
.assert formation10 = $858611, error
.assert formation10_rtl = $85862D, error
.assert * = $85862E, error

; The control-word test with 8-bit registers: BIT #$00, then the $80 of the
; mask is BRA back to the RTL at $85:859F.
.segment "R8585A0_M1X1"
.org $8585A0
.a8
.i8
                lda a:$1522
                asl a
                tay
                ldx a:$D8D9,y
                lda a:$00A4,x
                bit #$00
control_m1_bra: bra stretch_rtl                 ; $85:85AD
.assert control_m1_bra = $8585AD, error
