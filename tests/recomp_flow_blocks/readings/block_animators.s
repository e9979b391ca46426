; The state blocks' animation steps: the first block's step $83:AA96 with
; its event $83:AC48, the second block's event $83:AC8D and step $83:ACCF,
; and the two tile transfers $83:AE40 (second block) and $83:AE5A (first
; block). A slot looks up the picture of its frame; $FFFF rests it, $FFFE
; hands a leader's turn to its follower.
.include "reading.inc"

; A slot's picture: A := the entry of table T at 2 x frame F; a resting
; entry goes to `rest`.
.macro slot_entry F, T, rest
                lda a:F
                asl a
                tax
                lda a:T,x
                cmp #$FFFF
                beq rest
.endmacro

.segment "R83AA96"
.org $83AA96
.a16
.i16
first_step:     lda #$0001                      ; $83:AA96: a step every second frame
                sta a:$15CC
                lda a:$15DC                     ; the event timer
                bpl f_slot0
                jsr $A9EB                       ; $83:AAA1: the next delay
                sta a:$15DC                     ; $83:AAA4
                jsr .loword(first_event)        ; $83:AAA7
f_slot0:        slot_entry $15C0, $A923, f_slot1 ; $83:AAAA
                ldy #$0000
                jsr .loword(first_transfer)
f_s0_rules:     lda a:$15C0
                cmp #$0004
                bne f_s0_six
                stz a:$15C2                     ; slot 1 restarts
f_s0_six:       cmp #$0006
                bne f_s0_inc
                stz a:$15C4                     ; slot 2 restarts
f_s0_inc:       inc a:$15C0
f_slot1:        slot_entry $15C2, $A923, f_slot2
                ldy #$0002
                jsr .loword(first_transfer)
f_s1_rules:     lda a:$15C2
                cmp #$0003
                bne f_s1_six
                stz a:$15C0                     ; slot 0 restarts
f_s1_six:       cmp #$0006
                bne f_s1_inc
                stz a:$15C6                     ; slot 3 restarts
f_s1_inc:       inc a:$15C2
f_slot2:        slot_entry $15C4, $A933, f_slot3
                ldy #$0004
                jsr .loword(first_transfer)
f_s2_inc:       inc a:$15C4
f_slot3:        slot_entry $15C6, $A933, f_slot4
                ldy #$0006
                jsr .loword(first_transfer)
f_s3_inc:       inc a:$15C6
f_slot4:        slot_entry $15C8, $A93D, f_slot5 ; the leader of slot 5
                inc a:$15C8
                cmp #$FFFE
                bne f_s4_show
                stz a:$15CA                     ; the follower restarts
                bra f_slot5
f_s4_show:      ldy #$0008
                jsr .loword(first_transfer)
f_slot5:        slot_entry $15CA, $A93D, f_slot6 ; the follower of slot 4
                cmp #$FFFE
                beq f_slot6
                ldy #$000A
                jsr .loword(first_transfer)
f_s5_rules:     lda a:$15CA
                cmp #$0005
                bne f_s5_inc
                stz a:$15C8                     ; the leader restarts
f_s5_inc:       inc a:$15CA
f_slot6:        slot_entry $15D2, $A93D, f_slot7 ; the leader of slot 7
                inc a:$15D2
                cmp #$FFFE
                bne f_s6_show
                stz a:$15D4
                bra f_slot7
f_s6_show:      ldy #$000C
                jsr .loword(first_transfer)
f_slot7:        slot_entry $15D4, $A93D, f_gate ; the follower of slot 6
                cmp #$FFFE
                beq f_gate
                ldy #$000E
                jsr .loword(first_transfer)
f_s7_rules:     lda a:$15CE                     ; the cycle position
                beq f_s7_look
                lda a:$15D4
                bra f_s7_five
f_s7_look:      lda a:$15D2
                cmp #$0007
                beq f_s7_inc
f_s7_five:      cmp #$0005
                bne f_s7_inc
                stz a:$15D2                     ; the leader restarts
f_s7_inc:       inc a:$15D4
f_gate:         lda a:$15CE                     ; slots 8 and 9 by the cycle position
                cmp #$0002
                beq f_slot8
                cmp #$0001
                bne f_done
                lda a:$15D6
                cmp #$0007
                beq f_slot9
f_slot8:        slot_entry $15D6, $A923, f_slot9
                ldy #$0010
                jsr .loword(first_transfer)
f_s8_rules:     lda a:$15D6
                cmp #$0004
                bne f_s8_inc
                stz a:$15D8                     ; slot 9 restarts
f_s8_inc:       inc a:$15D6
f_slot9:        slot_entry $15D8, $A923, f_done
                ldy #$0012
                jsr .loword(first_transfer)
f_s9_rules:     lda a:$15CE
                cmp #$0001
                bne f_s9_rule
                lda a:$15D6                     ; slot 8 resting: no rule
                cmp #$0007
                beq f_s9_inc
f_s9_rule:      lda a:$15D8
                cmp #$0003
                bne f_s9_inc
                stz a:$15D6                     ; slot 8 restarts
f_s9_inc:       inc a:$15D8
f_done:         rtl
.assert first_step = $83AA96, error
.assert first_step + 2 = $83AA98, error         ; where LDA #$01 ends at 8 bits
.assert * <= $83AC48, error

; The first block's event: the cycle position one place on.
.segment "R83AC48"
.org $83AC48
.a16
.i16
first_event:    lda a:$15DA                     ; $83:AC48: the direction
                beq fe_rising
                lda a:$15CE
                bne fe_down
                stz a:$15DA                     ; at 0 it turns: rising, position 1
                inc a
                bra fe_store
fe_down:        dec a
                bra fe_store
fe_rising:      lda a:$15CE
                cmp #$0002
                bcc fe_up
                inc a:$15DA                     ; at the top it turns: falling
                dec a
                bra fe_store
fe_up:          inc a
fe_store:       sta a:$15CE
                ldx a:$15DA
                bne fe_done
                cmp #$0001
                bne fe_two
                stz a:$15D2                     ; a rise to 1 restarts slot 6
fe_two:         cmp #$0002
                bne fe_done
                stz a:$15D6                     ; a rise to 2 restarts slot 8
fe_done:        rts
.assert first_event = $83AC48, error
.assert * <= $83AC8D, error

; The second block's event.
.segment "R83AC8D"
.org $83AC8D
.a16
.i16
second_event:   lda a:$15FA                     ; $83:AC8D
                beq se_rising
                lda a:$15EE
                bne se_down
                stz a:$15FA
                inc a
                bra se_store
se_down:        dec a
                bra se_store
se_rising:      lda a:$15EE
                cmp #$0002
                bcc se_up
                inc a:$15FA
                dec a
                bra se_store
se_up:          inc a
se_store:       sta a:$15EE
                ldx a:$15FA
                bne se_done
                cmp #$0001
                bne se_two
                stz a:$15E8                     ; a rise to 1 restarts slot 4
se_two:         cmp #$0002
                bne se_done
                stz a:$15F2                     ; a rise to 2 restarts slot 6
se_done:        rts
.assert second_event = $83AC8D, error
.assert * <= $83ACCF, error

.segment "R83ACCF"
.org $83ACCF
.a16
.i16
second_step:    lda #$000A                      ; $83:ACCF: a step every eleventh frame
                sta a:$15EC
                lda a:$15FC
                bpl s_slot0
                jsr $A9EB
                sta a:$15FC
                jsr .loword(second_event)
s_slot0:        slot_entry $15E0, $A94D, s_slot1
                ldy #$0000
                jsr .loword(second_transfer)
s_s0_rules:     lda a:$15E0
                cmp #$0008
                bne s_s0_inc
                stz a:$15E2                     ; slots 1 and 2 restart
                stz a:$15E4
s_s0_inc:       inc a:$15E0
s_slot1:        slot_entry $15E2, $A961, s_slot2
                ldy #$0002
                jsr .loword(second_transfer)
s_s1_rules:     lda a:$15E2
                cmp #$0007
                bne s_s1_inc
                stz a:$15E0
s_s1_inc:       inc a:$15E2
s_slot2:        slot_entry $15E4, $A94D, s_slot3
                ldy #$0004
                jsr .loword(second_transfer)
s_s2_rules:     lda a:$15E4
                cmp #$0008
                bne s_s2_inc
                stz a:$15E6
s_s2_inc:       inc a:$15E4
s_slot3:        slot_entry $15E6, $A961, s_slot4
                ldy #$0006
                jsr .loword(second_transfer)
s_s3_rules:     lda a:$15E6
                cmp #$0007
                bne s_s3_inc
                stz a:$15E4
s_s3_inc:       inc a:$15E6
s_slot4:        slot_entry $15E8, $A94D, s_slot5
                ldy #$0008
                jsr .loword(second_transfer)
s_s4_rules:     lda a:$15E8
                cmp #$0008
                bne s_s4_inc
                stz a:$15EA
s_s4_inc:       inc a:$15E8
s_slot5:        slot_entry $15EA, $A961, s_gate
                ldy #$000A
                jsr .loword(second_transfer)
s_s5_rules:     lda a:$15EE
                beq s_s5_look
                lda a:$15EA
                bra s_s5_seven
s_s5_look:      lda a:$15E8
                cmp #$0009
                beq s_s5_inc
s_s5_seven:     cmp #$0007
                bne s_s5_inc
                inc a:$15E8                     ; slot 4 one frame on
s_s5_inc:       inc a:$15EA
s_gate:         lda a:$15EE
                cmp #$0002
                beq s_slot6
                cmp #$0001
                bne s_done
                lda a:$15F2
                cmp #$0009
                beq s_slot7
s_slot6:        slot_entry $15F2, $A94D, s_slot7
                ldy #$000C
                jsr .loword(second_transfer)
s_s6_rules:     lda a:$15F2
                cmp #$0008
                bne s_s6_inc
                stz a:$15F4
s_s6_inc:       inc a:$15F2
s_slot7:        slot_entry $15F4, $A961, s_done
                ldy #$000E
                jsr .loword(second_transfer)
s_s7_rules:     lda a:$15EE
                cmp #$0001
                bne s_s7_rule
                lda a:$15F2
                cmp #$0009
                beq s_s7_inc
s_s7_rule:      lda a:$15F4
                cmp #$0007
                bne s_s7_inc
                stz a:$15F2
s_s7_inc:       inc a:$15F4
s_done:         rtl
.assert second_step = $83ACCF, error
.assert second_step + 2 = $83ACD1, error        ; where LDA #$0A ends at 8 bits
.assert * <= $83AE40, error

; The tile transfers: A = the picture in bank $9A, Y = the slot offset; the
; tile layout select picks the VRAM position table.
.segment "R83AE40"
.org $83AE40
.a16
.i16
second_transfer: ldx a:$15FE                    ; $83:AE40
                pha
                bne st_alt
                lda a:$A8FF,y
                bra st_queue
st_alt:         lda a:$A8DB,y
st_queue:       tay
                pla
                ldx #$0010
                jsl $808E37
st_rts:         rts
.assert second_transfer = $83AE40, error
.assert * <= $83AE5A, error

.segment "R83AE5A"
.org $83AE5A
.a16
.i16
first_transfer: ldx a:$15FE                     ; $83:AE5A
                pha
                bne ft_alt
                lda a:$A90F,y
                bra ft_queue
ft_alt:         lda a:$A8EB,y
ft_queue:       tay
                pla
                ldx #$0010
                jsl $808E37
ft_rts:         rts
.assert first_transfer = $83AE5A, error
.assert * <= $83AE74, error                     ; the display-list fill

.segment "R83AA96_M1X1"
.org $83AA96
.a8
.i8
                lda #$01                        ; $83:AA96
first_m1_end:                                   ; $83:AA98
.assert first_m1_end = $83AA98, error

.segment "R83ACCF_M1X1"
.org $83ACCF
.a8
.i8
                lda #$0A                        ; $83:ACCF
second_m1_end:                                  ; $83:ACD1
.assert second_m1_end = $83ACD1, error
