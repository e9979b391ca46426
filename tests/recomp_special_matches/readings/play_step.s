; The per-kind play step $0C:AB1B with its kind routines $0C:AB48-$0C:AB94
; and their helpers: the marker sweep $0C:AF25, the stop test $0C:AF65 and
; the target flip $0C:AF76. The kind tables $0C:AB2B (four words) and
; $0C:AB3C (six words) are cartridge data right after their jumps.
.include "reading.inc"

.segment "R8CAB1B"
.org $8CAB1B
.a16
.i16
play_step:      lda z:$E8                       ; $0C:AB1B
play_cmp:       cmp #$0005                      ; $0C:AB1D
                beq play_type5
                lda f:$7ED70E
                asl a
                tax
play_jump4:     jmp ($AB2B,x)                   ; $0C:AB28
.assert play_step = $8CAB1B, error
.assert play_cmp + 2 = $8CAB1F, error            ; where CMP #$05 ends at 8 bits
.assert play_jump4 = $8CAB28, error
.assert * = $8CAB2B, error                       ; the type-4 kind table

.segment "R8CAB1B_M1X1"
.org $8CAB1B
.a8
.i8
                lda z:$E8
                cmp #$05
play_m1_end:    brk                             ; $0C:AB1F: the interpreter goes on
.assert play_m1_end = $8CAB1F, error

.segment "R8CAB33"
.org $8CAB33
.a16
.i16
play_type5:     lda f:$7ED708                   ; $0C:AB33
                asl a
                tax
play_jump5:     jmp ($AB3C,x)                   ; $0C:AB39
.assert play_type5 = $8CAB33, error
.assert * = $8CAB3C, error                       ; the type-5 kind table

.segment "R8CAB48"
.org $8CAB48
.a16
.i16
play_none:      rtl                             ; $0C:AB48: the type-4 kinds
play_kind0:     jsr .loword(stop_test)          ; $0C:AB49: the markers
play_kind0_sweep: jsr .loword(sweep)
                rtl
play_kind1:     jsr .loword(stop_test)          ; $0C:AB50: ten team-mates
                ldx z:$C8
                beq play_kind1_done
                cpx #$1000
                bcs play_kind1_done
                lda z:$6C,x
                bit #$0008
                bne play_kind1_done
                ora #$0008
                sta z:$6C,x
                lda #$A13F
                sta z:$5C,x
                dec a:$06B6
                bne play_kind1_done
                lda #$0001
                sta f:$7ED70C
play_kind1_done: rtl
play_kind3:     lda f:$7ED70C                   ; $0C:AB7A: a restart for team 1
                beq play_kind3_team1
                jsr .loword(stop_test)
play_kind3_team1: lda z:$A6
                beq play_kind3_done
                cmp #$1000
                bcs play_kind3_done
                lda #$0001
                sta f:$7ED70C
play_kind3_done: rtl
play_kind245:   jsr .loword(stop_test)          ; $0C:AB94: the targets
play_target:    jsl $83F2EB
play_flip:      jsr .loword(flip)
                rtl
.assert play_none = $8CAB48, error
.assert play_kind0 = $8CAB49, error
.assert play_kind1 = $8CAB50, error
.assert play_kind3 = $8CAB7A, error
.assert play_kind245 = $8CAB94, error
.assert * = $8CAB9F, error                       ; the kick-off step

.segment "R8CAF25"
.org $8CAF25
.a16
.i16
sweep:          lda z:$BA                       ; $0C:AF25: none while play is stopped
                bne sweep_done
                phd
                lda #$0500
                tcd
sweep_page:     lda z:$00                       ; $0C:AF2E: a standing marker?
                beq sweep_next
                ldx #$0F00
                ldy #$CFCB
sweep_box:      jsl $84E921
                bcs sweep_next
                ldy #$003E                      ; touched
sweep_sound:    jsl $80D5D3
                stz z:$00
                lda #$F0F0
                sta z:$5E
                dec a:$06B4
                bne sweep_next
                lda #$0001
                sta f:$7ED70C
sweep_next:     tdc                             ; $0C:AF58
                clc
                adc #$0100
                tcd
                cmp #$0A00
                bcc sweep_page
                pld
sweep_done:     rts                             ; $0C:AF64
stop_test:      lda z:$A6                       ; $0C:AF65: a restart for team 2
                beq stop_done
                cmp #$1000
                bcc stop_done
                lda #$0001
                sta z:$BA
                sta z:$B6
stop_done:      rts
flip:           lda a:$06B0                     ; $0C:AF76
                eor #$1000
                sta a:$06B0
                lda a:$07B0
                eor #$1000
                sta a:$07B0
                rts
.assert sweep = $8CAF25, error
.assert sweep_page = $8CAF2E, error
.assert sweep_next = $8CAF58, error
.assert stop_test = $8CAF65, error
.assert flip = $8CAF76, error
.assert * = $8CAF89, error                       ; the shifted placement
