; The action choice of family A, $84:A36D-$84:A5C0: five entries that aim at
; the player whose page is in +$76 and start one of the actions $0300, $0308,
; $0310, $0328 and $0338 with its movement and its animation. The bytes
; between the pieces belong to no entry and stay out.
.include "reading.inc"

; $84:A36D: aim, state update, gate A, the choice test; $84:A3AB with the
; commentary event; $84:A3B5: aim, state update, gate B.
.segment "R84A36D"
.org $84A36D
.a16
.i16
choose_a:       ldy z:$76                       ; $84:A36D
                jsl $80F431                     ; direction to the page at Y
                jsl $80DE35                     ; its facing
                sta z:$84
                jsl $80E48D                     ; turn code into +$86
aim_a_update:   jsl $80F005                     ; $84:A37D
gate_a:         lda z:$86                       ; $84:A381
                and #$000F
                cmp #$0002
                bcc choice
                lda z:$60
                and #$0002
                bne choice
gate_a_back:    jmp $A52B                       ; $84:A392: the backward jump
choice:         lda z:$2E                       ; $84:A395
                and #$0003
                bne choice_short
                lda z:$68
                beq choice_short
                lda a:$0078
                bmi choice_short
choice_run:     jmp $A5AA                       ; $84:A3A5
choice_short:   jmp $A465                       ; $84:A3A8
choose_foul:    phd                             ; $84:A3AB
                pea $0000
                pld
                jsl $86D656                     ; "Dirty Play Ref!"
foul_back:      pld                             ; $84:A3B4
choose_b:       ldy z:$76                       ; $84:A3B5
                jsl $80F431
                jsl $80DE35
                sta z:$84
                jsl $80E48D
aim_b_update:   jsl $80F005                     ; $84:A3C5
gate_b:         lda z:$86                       ; $84:A3C9
                and #$000F
                cmp #$0003
                bcs choice
                lda z:$84
                sta z:$2E
                jsl $80DD82                     ; sprite word of the new facing
gate_b_back:    jmp $A52B                       ; $84:A3DB
.assert choose_a = $84A36D, error
.assert aim_a_update = $84A37D, error
.assert gate_a = $84A381, error
.assert gate_a_back = $84A392, error
.assert choice = $84A395, error
.assert choice_run = $84A3A5, error
.assert choice_short = $84A3A8, error
.assert choose_foul = $84A3AB, error
.assert foul_back = $84A3B4, error
.assert choose_b = $84A3B5, error
.assert aim_b_update = $84A3C5, error
.assert gate_b = $84A3C9, error
.assert gate_b_back = $84A3DB, error
.assert * <= $84A3EB, error

; $84:A3EB: aim without the state update, a one-step turn, action $0308;
; $84:A430: action $0300; the common tail $84:A43A.
.segment "R84A3EB"
.org $84A3EB
.a16
.i16
choose_turn:    ldy z:$76                       ; $84:A3EB
                jsl $80F431
                jsl $80DE35
turn_code:      jsl $80E48D                     ; $84:A3F5
                bmi turn_set                    ; bit 15: no turn
                bne turn_by_bits
                lda a:$0078
                bmi turn_down
turn_up:        lda z:$2E
                inc a
                bra turn_store
turn_by_bits:   and #$0400
                bne turn_up
turn_down:      lda z:$2E
                dec a
turn_store:     and #$0007
                sta z:$2E
                jsl $80DD82
turn_set:       lda #$0308
                jsr $854E
                tdc
                cmp a:$00A4
                beq turn_pending
                bra common_tail
turn_pending:   stz a:$00A4                     ; $84:A426
                bra common_tail
.assert choose_turn = $84A3EB, error
.assert turn_code = $84A3F5, error
.assert turn_pending = $84A426, error
.assert * <= $84A430, error

.segment "R84A430"
.org $84A430
.a16
.i16
choose_stand:   jsl $85F09A                     ; $84:A430
stand_set:      lda #$0300                      ; $84:A434
                jsr $854E
common_tail:    jsl $80E548                     ; $84:A43A: release the extra sprite
                ldy #$0018
                jsl $80DDBE
tail_anim:      lda #$D7DD                      ; $84:A445
                ldy #$E3B2
                jmp $E60C
.assert choose_stand = $84A430, error
.assert stand_set = $84A434, error
.assert common_tail = $84A43A, error
.assert tail_anim = $84A445, error
.assert * <= $84A465, error

; The $0310 path.
.segment "R84A465"
.org $84A465
.a16
.i16
short_path:     ldy #$0028                      ; $84:A465
                jsl $80D5D3                     ; sound $28
                jsl $85F09A
                lda #$0310
                jsr $854E
                lda #$0002
                sta z:$70
                jsl $80DD91                     ; facing remap
short_anim:     lda #$DA07                      ; $84:A47F
                ldy #$6714
                jmp $E6AC
.assert short_path = $84A465, error
.assert short_anim = $84A47F, error
.assert * <= $84A52B, error

; The $0328 path.
.segment "R84A52B"
.org $84A52B
.a16
.i16
back_path:      jsl $85F09A                     ; $84:A52B
                lda #$0328
                jsr $854E
                ldy #$0010
                lda z:$2E
                clc
                adc #$0004
                and #$0007
                tax
                jsl $80DDC0                     ; speed $10 away from the facing
                lda #$FFFE
                sta z:$36
                stz z:$34
                jsl $80E4CF                     ; attach the extra sprite
                jsl $80DD91
back_anim:      lda #$DB05                      ; $84:A555
                ldy #$EADD
                jmp $E6AC
.assert back_path = $84A52B, error
.assert back_anim = $84A555, error
.assert * <= $84A5AA, error

; The $0338 path, the routine's last bytes.
.segment "R84A5AA"
.org $84A5AA
.a16
.i16
run_path:       jsl $85F09A                     ; $84:A5AA
                lda #$0338
                jsr $854E
                ldy #$001C
                jsl $80DDBE
run_anim:       lda #$E240                      ; $84:A5BB
                jmp $E60C
.assert run_path = $84A5AA, error
.assert run_anim = $84A5BB, error
.assert * = $84A5C1, error
