; The steps the control-slot pass runs for a pad-driven slot: the Select
; handler $84:8416 (the side's Select toggle, the marker drawn or erased,
; the closing step while a stoppage allows it), the command-button step
; $84:84A3 (layout A: a tap of L; layout B: L held with A, B, X or Y) and
; the side's team record by the slot's team bit, $84:8538. Called with
; D = 0 and X = the slot.
.include "reading.inc"

.segment "R848416"
.org $848416
.a16
.i16
select:         lda z:$E8                       ; $84:8416
                cmp #$0003
                bcs select_done
                lda z:$2C,x
                tax
                lda z:$9A,x
                tax                             ; the team record
                lda z:$D0,x
                eor #$4000
                sta z:$00
                sta z:$D0,x
                and #$4000
                bne select_set
                lda z:$00
                jsl $A4954B                     ; the marker erased
                bra select_done
select_set:     lda z:$00
                jsl $A49519                     ; the marker drawn
                ldy z:$C0
                lda a:$EC38,y
                and #$4000
                bne select_done
                lda a:$12F6
                and #$0010
                beq select_done
                jsl $A4E02D
select_done:    ldx z:$88
                ldy z:$8A
                rts
.assert select = $848416, error
.assert * <= $8484A3, error

; The command-button step's choose and close steps lie in front of its
; entry $84:84A3 (fitted: its steps fill more than the bytes up to
; $84:8538); they are blocks of the same routine.
.segment "R848464"
.org $848464
.a16
.i16
choose_first:   lda #$0000                      ; command 0
choose:         sta z:$00                       ; the command c
                jsr $8538
                lda a:$00D0,y
                ora #$0080
                sta a:$00D0,y
                lda #$0000
                sta a:$00F0,y
                sta a:$00F2,y
                lda a:$00D0,y
                and #$FFFC
                ora z:$00
                sta a:$00D0,y
                jsl $A495B8                     ; the command's tiles
                rts
close:          lda a:$00D0,y
                and #$FF7C
                sta a:$00D0,y
                jsl $A4963C                     ; the row cleared
clear_held:     lda z:$2E,x                     ; bits 7 and 6 cleared
                and #$FF3F
                sta z:$2E,x
                rts
buttons:        lda z:$E8                       ; $84:84A3
                cmp #$0004
                bcs buttons_rts
                bit z:$2E,x                     ; V: bit 14, layout B
                bvc layout_a
                lda z:$12,x                     ; layout B
                and #$0020
                bne hold_l
                lda z:$2E,x
                bit #$0080
                beq buttons_rts
                bit #$0040
                bne clear_held
                jsr $8538
                jmp .loword(close)
hold_l:         lda z:$2E,x
                ora #$0080
                sta z:$2E,x
                lda z:$12,x
                ldy #$0000
                bit #$0080                      ; A
                bne hold_chosen
                iny
                bit #$8000                      ; B
                bne hold_chosen
                iny
                bit #$0040                      ; X
                bne hold_chosen
                iny
                bit #$4000                      ; Y
                beq buttons_rts
hold_chosen:    lda z:$2E,x
                ora #$0040
                sta z:$2E,x
                tya
                jmp .loword(choose)
layout_a:       lda z:$12,x
                bit #$0010
                bne tap_cancel
                bit #$0020
                beq tap_release
                lda z:$14,x
                and #$0020
                beq buttons_rts
                lda z:$2E,x                     ; L pressed: the tap armed
                ora #$0040
                sta z:$2E,x
buttons_rts:    rts
tap_cancel:     lda z:$2E,x                     ; R held: no tap
                and #$FFBF
                sta z:$2E,x
                rts
tap_release:    lda z:$2E,x
                bit #$0040
                beq buttons_rts
                and #$FFBF
                sta z:$2E,x
                jsr $8538
                lda a:$00D0,y
                bit #$0080
                beq tap_choose
                jmp .loword(close)
tap_choose:     jmp .loword(choose_first)
.assert choose_first = $848464, error
.assert choose = $848467, error
.assert buttons = $8484A3, error
.assert * <= $848538, error

.segment "R848538"
.org $848538
.a16
.i16
team_of_slot:   lda z:$2E,x                     ; $84:8538
                lsr a
                ldy #$0D00
                bcc team_of_rts
                ldy #$0E00
team_of_rts:    rts
.assert team_of_slot = $848538, error
.assert team_of_rts = $848543, error
.assert * = $848544, error
