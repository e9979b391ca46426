; Team graphics and colour loads of bank $A4: the slot graphics load
; $A4:9130 (one compressed block per team, ordered by team 1's display
; slot, and two rows of four tile-map words), the pair load $A4:91CB it
; runs on into (two blocks per team), the colour blocks of both teams
; $A4:920B and the long entry $A4:922A into the colour-block copy $80:A4EF.
.include "reading.inc"

.segment "RA49130"
.org $A49130
.a16
.i16
slot_load:      phb                             ; $A4:9130
slot_count:     lda #$000C                      ; 13 bytes of the template
.assert slot_count + 2 = $A49133, error         ; where LDA #$0C ends at 8 bits
                ldx #$E6B4
                ldy #$17D0
slot_mvn:       mvn #$81, #$00                  ; $A4:913A
                plb
                ldx #$0D00                      ; slot 0: team 1 unless its bit 15
                lda a:$0DA4
                and #$8000
                beq slot0_team
                ldx #$0E00
slot0_team:     lda a:$00A0,x                   ; $A4:914C: the team word
                and #$00FF
                tax
                lda f:$81E6C1,x
                sta a:$17D4
                ldx #$0D00                      ; slot 1: team 2 unless team 1's bit 15
                lda a:$0DA4
                and #$8000
                bne slot1_team
                ldx #$0E00
slot1_team:     lda a:$00A0,x                   ; $A4:9168
                and #$00FF
                tax
                lda f:$81E6C1,x
                sta a:$17D9
                ldx #$17D0
slot_loader:    jsl $80B527                     ; $A4:9179
                ldy #$5861                      ; row 3, columns 1-4
slot_open1:     jsl $808DE8                     ; $A4:9180
                lda #$21EA
                jsl $808E17
                lda #$21EB
                jsl $808E17
                lda #$21EC
                jsl $808E17
                lda #$21ED
                jsl $808E17
slot_close1:    jsl $808E22                     ; $A4:91A0
                ldy #$586A                      ; row 3, columns 10-13
                jsl $808DE8
                lda #$21FA
                jsl $808E17
                lda #$21FB
                jsl $808E17
                lda #$21FC
                jsl $808E17
                lda #$21FD
                jsl $808E17
slot_close2:    jsl $808E22                     ; $A4:91C7
.assert slot_load = $A49130, error
.assert slot_mvn = $A4913A, error
.assert slot0_team = $A4914C, error
.assert slot1_team = $A49168, error
.assert slot_loader = $A49179, error
.assert slot_open1 = $A49180, error
.assert slot_close1 = $A491A0, error
.assert slot_close2 = $A491C7, error
.assert * = $A491CB, error                      ; runs on into the pair load

pair_load:      phb                             ; $A4:91CB
pair_count:     lda #$0017                      ; 24 bytes of the template
.assert pair_count + 2 = $A491CE, error
                ldx #$E715
                ldy #$17E0
pair_mvn:       mvn #$81, #$00                  ; $A4:91D5
                plb
                lda a:$0DA0                     ; team 1: two words
                asl a
                tax
                lda f:$81E730,x
                sta a:$17E4
                inx
                inx
                lda f:$81E730,x
                sta a:$17E9
                lda a:$0EA0                     ; team 2
                asl a
                tax
                lda f:$81E730,x
                sta a:$17EE
                inx
                inx
                lda f:$81E730,x
                sta a:$17F3
                ldx #$17E0
pair_loader:    jsl $80B527                     ; $A4:9206
pair_rtl:       rtl                             ; $A4:920A
.assert pair_load = $A491CB, error
.assert pair_mvn = $A491D5, error
.assert pair_loader = $A49206, error
.assert pair_rtl = $A4920A, error

colours:        ldx a:$0DA0                     ; $A4:920B: team 1
                lda f:$81E7D8,x
                tay
colours_sel1:   lda #$0044
.assert colours_sel1 + 2 = $A49215, error       ; where LDA #$44 ends at 8 bits
colours_jsl1:   jsl $A4922A                     ; $A4:9216
                ldx a:$0EA0                     ; team 2
                lda f:$81E7D8,x
                tay
                lda #$0046
colours_jsl2:   jsl $A4922A                     ; $A4:9225
colours_rtl:    rtl                             ; $A4:9229
.assert colours = $A4920B, error
.assert colours_jsl1 = $A49216, error
.assert colours_jsl2 = $A49225, error
.assert colours_rtl = $A49229, error

colour_entry:   phb                             ; $A4:922A
                phx
                phy
colour_jml:     jml $80A4EF                     ; $A4:922D
.assert colour_entry = $A4922A, error
.assert colour_jml = $A4922D, error
.assert * = $A49231, error                      ; the clock start follows

; With 8-bit registers the template counts end after their low bytes.
.segment "RA49130_M1X1"
.org $A49130
.a8
.i8
                phb
                lda #$0C
slot_m1_end:    brk                             ; $A4:9133: the interpreter goes on
.assert slot_m1_end = $A49133, error

.segment "RA491CB_M1X1"
.org $A491CB
.a8
.i8
                phb
                lda #$17
pair_m1_end:    brk                             ; $A4:91CE
.assert pair_m1_end = $A491CE, error

; Team 1's look-ups with an 8-bit accumulator, at either index width.
.segment "RA4920B_M1X0"
.org $A4920B
.a8
.i16
                ldx a:$0DA0
                lda f:$81E7D8,x
                tay
                lda #$44
colours_m1x0_end: brk                           ; $A4:9215
.assert colours_m1x0_end = $A49215, error

.segment "RA4920B_M1X1"
.org $A4920B
.a8
.i8
                ldx a:$0DA0
                lda f:$81E7D8,x
                tay
                lda #$44
colours_m1_end: brk                             ; $A4:9215
.assert colours_m1_end = $A49215, error
