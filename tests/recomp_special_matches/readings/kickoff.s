; The special-match kick-off steps: the setting word $0C:AB9F, the kick-off
; set-up $0C:ABBE with its two kind tables ($0C:ABFE, four words; $0C:AC2C,
; six words: cartridge data right after their jumps), the line-up flags
; $0C:AE2C with the mask step $0C:AE76, and the kind flag $0C:AE94.
.include "reading.inc"

.segment "R8CAB9F"
.org $8CAB9F
.a16
.i16
setting:        lda #$0002                      ; $0C:AB9F
                ldx z:$E8
                cpx #$0004
                beq setting_store
                lda f:$7ED708                   ; 4 x kind + variant
                asl a
                asl a
                adc f:$7ED70A
                tax
                lda a:$F887,x
                and #$00FF
setting_store:  sta a:$1E54
                rtl
kickoff:        lda #$0001                      ; $0C:ABBE
                sta a:$1E4A
                sta a:$1E50
                stz z:$C8
                stz z:$A6
                stz z:$A4
                stz a:$06BA
                stz z:$BA
                stz z:$BC
                lda #$0000
                sta f:$7ED716
                sta f:$7ED718
                lda #$7FFF
                sta a:$0EC4
                stz a:$0EE2
kickoff_type:   lda z:$E8
                cmp #$0005
                beq kickoff_type5
                lda f:$7ED70E
                asl a
                tax
                lda a:$F7EB,x
                sta a:$06B8
kickoff_jump4:  jmp ($ABFE,x)                   ; $0C:ABFB
.assert setting = $8CAB9F, error
.assert setting + 2 = $8CABA1, error             ; where LDA #$02 ends at 8 bits
.assert kickoff = $8CABBE, error
.assert kickoff + 2 = $8CABC0, error             ; where LDA #$01 ends at 8 bits
.assert kickoff_jump4 = $8CABFB, error
.assert * = $8CABFE, error                       ; the type-4 kind table

.segment "R8CAB9F_M1X1"
.org $8CAB9F
.a8
.i8
                lda #$02
setting_m1_end: brk                             ; $0C:ABA1: the interpreter goes on
.assert setting_m1_end = $8CABA1, error

.segment "R8CABBE_M1X1"
.org $8CABBE
.a8
.i8
                lda #$01
kickoff_m1_end: brk                             ; $0C:ABC0: the interpreter goes on
.assert kickoff_m1_end = $8CABC0, error

.segment "R8CAC06"
.org $8CAC06
.a16
.i16
kickoff_type5:  lda #$0909                      ; $0C:AC06
                sta a:$0DFE
                lda #$0000
                sta f:$7ED70C
                sta f:$7ED712
                lda f:$7ED708
                asl a
                tax
                lda a:$F7FF,x
                sta a:$06B8
                lda a:$F7F3,x
                sta a:$06BC
kickoff_jump5:  jmp ($AC2C,x)                   ; $0C:AC29
.assert kickoff_type5 = $8CAC06, error
.assert * = $8CAC2C, error                       ; the type-5 kind table

.segment "R8CAE2C"
.org $8CAE2C
.a16
.i16
lineup:         lda z:$E8                       ; $0C:AE2C
lineup_cmp:     cmp #$0005
                bne lineup_type4
lineup_reset:   jsl $83C6E6                     ; type 5: the tables afresh
                lda f:$7ED708                   ; 16 x kind + 4 x variant
                asl a
                asl a
                asl a
                asl a
                sta z:$00
                lda f:$7ED70A
                asl a
                asl a
                adc z:$00
                tay
                lda a:$F829,y
                sta z:$02
                lda a:$F827,y
                bra lineup_apply
lineup_type4:   lda f:$7ED70E                   ; $0C:AE54
                asl a
                asl a
                tay
                lda a:$F8A1,y
                sta z:$02
                lda a:$F89F,y
lineup_apply:   sta z:$00                       ; $0C:AE63
                ldx #$3F90
lineup_team1:   jsr .loword(mask)
                lda z:$02
                sta z:$00
                ldx #$3FA4
lineup_team2:   jsr .loword(mask)
                rtl
mask:           sep #$20                        ; $0C:AE76
                lda #$0B
                sta z:$04
mask_slot:      asl z:$00
                rol z:$01
                lda f:$7E0000,x
                bcs mask_keep
                ora #$20
mask_keep:      sta f:$7E0000,x
                inx
                dec z:$04
                bne mask_slot
                rep #$20
                rts
kind_flag:      lda z:$E8                       ; $0C:AE94
kind_flag_cmp:  cmp #$0005
                bne kind_flag_type4
                lda f:$7ED708
                asl a
                asl a
                adc f:$7ED70A
                tax
                lda a:$F80A,x
                bra kind_flag_test
kind_flag_type4: lda f:$7ED70E
                tax
                lda a:$F822,x
kind_flag_test: bpl kind_flag_done
                stz a:$1AFC
                stz a:$1AD0
kind_flag_done: rtl
.assert lineup = $8CAE2C, error
.assert lineup_cmp + 2 = $8CAE30, error          ; where CMP #$05 ends at 8 bits
.assert lineup_type4 = $8CAE54, error
.assert lineup_apply = $8CAE63, error
.assert mask = $8CAE76, error
.assert mask_slot = $8CAE7C, error
.assert kind_flag = $8CAE94, error
.assert kind_flag_cmp + 2 = $8CAE98, error       ; where CMP #$05 ends at 8 bits
.assert * <= $8CAEBD, error                      ; the markers

.segment "R8CAE2C_M1X1"
.org $8CAE2C
.a8
.i8
                lda z:$E8
                cmp #$05
lineup_m1_end:  brk                             ; $0C:AE30: the interpreter goes on
.assert lineup_m1_end = $8CAE30, error

.segment "R8CAE94_M1X1"
.org $8CAE94
.a8
.i8
                lda z:$E8
                cmp #$05
kind_flag_m1_end: brk                           ; $0C:AE98: the interpreter goes on
.assert kind_flag_m1_end = $8CAE98, error
