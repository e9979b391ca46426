; The elapsed-time gauge: its reset $A4:9253, the full redraw $A4:9434, the
; per-frame step $A4:9456 with its display pass $A4:9498, the cell upload
; $A4:94CA and the target derivation $A4:94E1. Three 2-bit characters at
; VRAM $5750, $5758 and $5760 show the step; a cell goes to VRAM as one
; entry of the transfer queue ($80:8E37) whenever its value changes.
;
; The steps of these routines are known and their entry and hand-over
; addresses fix where the 16-bit immediates stand; the instructions between
; are fitted to them. The display pass's early return and the per-frame
; step's share the full redraw's RTL at $A4:9455.
.include "reading.inc"

.segment "RA49253"
.org $A49253
.a16
.i16
gauge_reset:    lda #$FFFF                      ; $A4:9253: no cell value is $FFFF
                sta a:$16EC
                sta a:$16EE
                sta a:$16F0
                stz a:$16F2
reset_cell2:    lda #$000F                      ; $A4:9262
                sta a:$16F4
                stz a:$16F6
                stz a:$16EA
reset_rtl:      rtl                             ; $A4:926E
.assert gauge_reset = $A49253, error
.assert reset_cell2 = $A49262, error
.assert reset_cell2 + 2 = $A49264, error        ; where LDA #$0F ends at 8 bits
.assert reset_rtl = $A4926E, error
.assert * = $A4926F, error                      ; the start-time lookup

; With 8-bit registers the high byte of LDA #$FFFF starts an SBC long,X
; whose operand is the first store's bytes.
.segment "RA49253_M1X1"
.org $A49253
.a8
.i8
                lda #$FF
                sbc f:$16EC8D,x
                sta a:$16EE
                sta a:$16F0
                stz a:$16F2
                lda #$0F
reset8_end:                                     ; $A4:9264: BRK, the interpreter goes on
.assert reset8_end = $A49264, error

.segment "RA49434"
.org $A49434
.a16
.i16
full_redraw:    jsr .loword(derive_targets)     ; $A4:9434
redraw_cell1:   lda a:$16F2                     ; $A4:9437
                ldy #$5750
redraw_jsl1:    jsl cell_upload                 ; $A4:943D
redraw_cell2:   lda a:$16F4                     ; $A4:9441
                ldy #$5758
redraw_jsl2:    jsl cell_upload                 ; $A4:9447
redraw_cell3:   lda a:$16F6                     ; $A4:944B
                ldy #$5760
redraw_jsl3:    jsl cell_upload                 ; $A4:9451
gauge_rtl:      rtl                             ; $A4:9455: the per-frame step returns here too
gauge_step:     lda a:$16F8                     ; $A4:9456: no clock drawing since the last upload
                beq gauge_rtl
                lda a:$1E5A                     ; the match-duration row
                ldy a:$00A8
step_cpy:       cpy #$0002                      ; $A4:9461: the third period on
                bcc step_row
                clc
                adc #$0003
step_row:       asl a                           ; $A4:946A
                tax
                lda a:$E690,x
                sta z:$00
                lda a:$16EA
                asl a
                clc
                adc z:$00
                tax
                lda a:$E5E8,x
                cmp a:$16E8
step_passed:    bcs gauge_rtl                   ; $A4:947F: not passed yet
step_uploads:   lda a:$11E0                     ; $A4:9481
                cmp #$0003
                bcs gauge_rtl                   ; the frame's uploads are spent
step_advance:   lda a:$16EA                     ; $A4:9489
                inc a
                cmp #$0016
                bcs step_derive                 ; step 21 stays
                sta a:$16EA
step_derive:    jsr .loword(derive_targets)     ; $A4:9495
display_pass:   lda a:$16F2                     ; $A4:9498
                cmp a:$16EC
                beq pass_cell2
                sta a:$16EC
                ldy #$5750
pass_jsl1:      jsl cell_upload                 ; $A4:94A6
pass_cell2:     lda a:$16F4                     ; $A4:94AA
                cmp a:$16EE
                beq pass_cell3
                sta a:$16EE
                ldy #$5758
pass_jsl2:      jsl cell_upload                 ; $A4:94B8
pass_cell3:     lda a:$16F6                     ; $A4:94BC
                cmp a:$16F0
                beq gauge_rtl
pass_store3:    sta a:$16F0                     ; $A4:94C4
pass_ldy3:      ldy #$5760                      ; $A4:94C7: runs on into the upload
cell_upload:    phy                             ; $A4:94CA
                asl a
                tay
upload_lda:     lda #$009A                      ; $A4:94CD
                sta z:$00
                lda a:$E5C8,y
                ply
upload_ldx:     ldx #$0010                      ; $A4:94D6
upload_jsl:     jsl $808E37                     ; $A4:94D9
upload_done:    stz a:$16F8                     ; $A4:94DD
                rtl
derive_targets: lda a:$16EA                     ; $A4:94E1
derive_cmp7:    cmp #$0007                      ; $A4:94E4
                bcc derive_cell1
                lda #$0007
derive_cell1:   sta a:$16F2                     ; $A4:94EC
                lda #$000F
                ldy a:$16EA
derive_cpy8:    cpy #$0008                      ; $A4:94F5
                bcc derive_cell2
                tya
                cpy #$000F
                bcc derive_cell2
                lda #$000E
derive_cell2:   sta a:$16F4                     ; $A4:9503
                cpy #$000F
                bcc derive_zero
                tya
                sec
                sbc #$000E
                bra derive_cell3
derive_zero:    lda #$0000                      ; $A4:9512
derive_cell3:   sta a:$16F6                     ; $A4:9515
derive_rts:     rts                             ; $A4:9518
.assert full_redraw = $A49434, error
.assert redraw_cell1 = $A49437, error
.assert redraw_jsl1 = $A4943D, error
.assert redraw_cell2 = $A49441, error
.assert redraw_jsl2 = $A49447, error
.assert redraw_cell3 = $A4944B, error
.assert redraw_jsl3 = $A49451, error
.assert gauge_rtl = $A49455, error
.assert gauge_step = $A49456, error
.assert step_cpy + 2 = $A49463, error           ; where CPY #$02 ends at 8 bits
.assert step_row = $A4946A, error
.assert step_passed = $A4947F, error
.assert step_uploads = $A49481, error
.assert step_advance = $A49489, error
.assert step_derive = $A49495, error
.assert display_pass = $A49498, error
.assert pass_jsl1 = $A494A6, error
.assert pass_cell2 = $A494AA, error
.assert pass_jsl2 = $A494B8, error
.assert pass_cell3 = $A494BC, error
.assert pass_store3 = $A494C4, error
.assert pass_ldy3 = $A494C7, error
.assert cell_upload = $A494CA, error
.assert upload_lda + 2 = $A494CF, error         ; where LDA #$9A ends at 8 bits
.assert upload_ldx + 2 = $A494D8, error         ; where LDX #$10 ends with an 8-bit index
.assert upload_jsl = $A494D9, error
.assert upload_done = $A494DD, error
.assert derive_targets = $A494E1, error
.assert derive_cmp7 + 2 = $A494E6, error        ; where CMP #$07 ends at 8 bits
.assert derive_cell1 = $A494EC, error
.assert derive_cpy8 + 2 = $A494F7, error        ; where CPY #$08 ends with an 8-bit index
.assert derive_cell2 = $A49503, error
.assert derive_zero = $A49512, error
.assert derive_cell3 = $A49515, error
.assert derive_rts = $A49518, error
.assert * = $A49519, error                      ; the marker draw

; The full redraw with an 8-bit index (and accumulator): each LDY #$57xx
; ends after its low byte, and $57 with the JSL's bytes reads as
; EOR [$22],Y, DEX and STY $A4,X. No upload is queued.
.macro redraw_narrow
                jsr .loword(derive_targets)
                lda a:$16F2
                ldy #$50
                eor [$22],y
                dex
                sty z:$A4,x
                lda a:$16F4
                ldy #$58
                eor [$22],y
                dex
                sty z:$A4,x
                lda a:$16F6
                ldy #$60
                eor [$22],y
                dex
                sty z:$A4,x
                rtl                             ; $A4:9455
.endmacro

.segment "RA49434_M0X1"
.org $A49434
.a16
.i8
                redraw_narrow
.assert * = $A49456, error

.segment "RA49434_M1X1"
.org $A49434
.a8
.i8
                redraw_narrow
.assert * = $A49456, error

; The per-frame step at 8 bits: CPY #$0002 ends after its low byte.
.segment "RA49456_M1X1"
.org $A49456
.a8
.i8
                lda a:$16F8
                beq gauge_rtl
                lda a:$1E5A
                ldy a:$00A8
                cpy #$02
step8_end:                                      ; $A4:9463: BRK
.assert step8_end = $A49463, error

; The display pass with an 8-bit index: the cells' LDY #$57xx end after
; their low byte as in the full redraw; the third one's $57 takes the
; upload's PHY as its operand, so the upload's bytes run from its ASL A on,
; and with a 16-bit accumulator PLY pulls a byte that no PHY pushed.
.macro pass_narrow_cells
                lda a:$16F2
                cmp a:$16EC
                beq pass_cell2
                sta a:$16EC
                ldy #$50
                eor [$22],y
                dex
                sty z:$A4,x
                lda a:$16F4                     ; $A4:94AA
                cmp a:$16EE
                beq pass_cell3
                sta a:$16EE
                ldy #$58
                eor [$22],y
                dex
                sty z:$A4,x
                lda a:$16F6                     ; $A4:94BC
                cmp a:$16F0
                beq gauge_rtl
                sta a:$16F0
                ldy #$60
                eor [$5A],y                     ; $A4:94C9
                asl a                           ; $A4:94CB
                tay
.endmacro

.segment "RA49498_M0X1"
.org $A49498
.a16
.i8
                pass_narrow_cells
                lda #$009A
                sta z:$00
                lda a:$E5C8,y
                ply
                ldx #$10
pass16_end:                                     ; $A4:94D8: BRK
.assert pass16_end = $A494D8, error

.segment "RA49498_M1X1"
.org $A49498
.a8
.i8
                pass_narrow_cells
                lda #$9A
pass8_end:                                      ; $A4:94CF: BRK
.assert pass8_end = $A494CF, error

.segment "RA494CA_M1X1"
.org $A494CA
.a8
.i8
                phy
                asl a
                tay
                lda #$9A
upload8_end:                                    ; $A4:94CF: BRK
.assert upload8_end = $A494CF, error

; The derivation with an 8-bit index: cell 1 as at 16 bits, then CPY #$08
; ends after its low byte.
.segment "RA494E1_M0X1"
.org $A494E1
.a16
.i8
                lda a:$16EA
                cmp #$0007
                bcc derive16_cell1
                lda #$0007
derive16_cell1: sta a:$16F2
                lda #$000F
                ldy a:$16EA
                cpy #$08
derive16_end:                                   ; $A4:94F7: BRK
.assert derive16_cell1 = $A494EC, error
.assert derive16_end = $A494F7, error

.segment "RA494E1_M1X1"
.org $A494E1
.a8
.i8
                lda a:$16EA
                cmp #$07
derive8_end:                                    ; $A4:94E6: BRK
.assert derive8_end = $A494E6, error
