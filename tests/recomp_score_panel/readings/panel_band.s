; The score panel's window band: the band's growth step, the hold state
; (which runs on into the closing state's countdown reload $0B:B248), the
; reset and build of the double-buffered band table, and the colour cycle
; the hold and the closing states step.
.include "reading.inc"

; The reveal state's return, which the hold state's wait branches to.
.segment "R8BB211"
.org $8BB211
reveal_return:  rtl                             ; $0B:B211
.assert reveal_return = $8BB211, error

.segment "R8BB21B"
.org $8BB21B
.a16
.i16
band_grow:      ldy a:$15A4                     ; $0B:B21B
                clc
                lda a:$15BA
grow_adc:       adc #$0002                      ; $0B:B222
                cmp a:$AE43,y
                bcs grow_return
                sta a:$15BA
grow_return:    rts                             ; $0B:B22D
panel_hold:     jsr .loword(band_grow)          ; $0B:B22E
                jsr .loword(band_build)         ; $0B:B231
                jsr .loword(cycle_frame)        ; $0B:B234
                dec a:$15B6                     ; $0B:B237
                bpl reveal_return
hold_done:      stz a:$15B0                     ; $0B:B23C
                stz a:$15A6
                stz a:$15AE
                inc a:$15A0
close_reload:   lda #$0004                      ; $0B:B248
                ldy a:$15A4
                bne reload_store
                lda #$0002
reload_store:   sta a:$15B6                     ; $0B:B253
                rtl
.assert band_grow = $8BB21B, error
.assert grow_adc + 2 = $8BB224, error           ; where ADC #$02 ends at 8 bits
.assert grow_return = $8BB22D, error
.assert panel_hold = $8BB22E, error
.assert hold_done = $8BB23C, error
.assert close_reload = $8BB248, error
.assert close_reload + 2 = $8BB24A, error       ; where LDA #$04 ends at 8 bits
.assert * = $8BB257, error                      ; the closing state

.segment "R8BB21B_M1X1"
.org $8BB21B
.a8
.i8
                ldy a:$15A4
                clc
                lda a:$15BA
                adc #$02
.assert * = $8BB224, error

.segment "R8BB248_M1X1"
.org $8BB248
.a8
.i8
                lda #$04
.assert * = $8BB24A, error

; The band table: lines above the band, the band (window open from x = 1
; to 255), one closed line and the end, into the buffer the toggle picks.
.segment "R8BB59E"
.org $8BB59E
.a16
.i16
band_reset:     lda #$0000                      ; $0B:B59E
                sta f:$7EEFE0
                sta a:$15BA
band_build:     sep #$20                        ; $0B:B5A8
.a8
                ldx #$EFF0
                lda f:$7EEFE0
                bne band_centre
                ldx #$F010
band_centre:    sec                             ; $0B:B5B6
                lda #$60
                ldy a:$15A4
                bne band_store
                lda #$68
band_store:     sbc a:$15BA                     ; $0B:B5C0
                sta f:$7E0000,x
                lda a:$15BA
                asl a
                sta f:$7E0003,x
                lda #$01
                sta f:$7E0006,x
                lda #$00
                sta f:$7E0009,x
                rep #$20
.a16
                lda #$01FF
                sta f:$7E0001,x
                sta f:$7E0007,x
                lda #$FF01
                sta f:$7E0004,x
                sep #$20
.a8
                lda f:$7EEFE0
                eor #$01
                sta f:$7EEFE0
                rep #$20
.a16
                rts                             ; $0B:B5FD
.assert band_reset = $8BB59E, error
.assert band_build = $8BB5A8, error
.assert * = $8BB5FE, error                      ; the status-row list step

; The colour cycle: the start, the frame call and the step they share.
.segment "R8BB80A"
.org $8BB80A
.a16
.i16
cycle_start:    stz a:$15A8                     ; $0B:B80A
                sta a:$15AA
                sta a:$15AC
                bra cycle_step
cycle_frame:    dec a:$15AA                     ; $0B:B815
                bpl cycle_return
                lda a:$15AC
                sta a:$15AA
cycle_step:     phb                             ; $0B:B820
                pea $8B00
                plb
                plb
cycle_entry:    ldy a:$15A4                     ; $0B:B826
                lda a:$E5CE,y
                clc
                adc a:$15A8
                tay
                lda a:$0000,y
                beq cycle_wrap
cycle_cmp:      cmp #$FFFF                      ; $0B:B836
                beq cycle_end
                plb
                tay
cycle_colour:   lda #$004C                      ; $0B:B83D
                jsl $A4922A                     ; $0B:B840
                inc a:$15A8                     ; $0B:B844
                inc a:$15A8
                jsl $80A310                     ; $0B:B84A
cycle_return:   rts                             ; $0B:B84E
cycle_end:      plb                             ; $0B:B84F
                rts
cycle_wrap:     stz a:$15A8                     ; $0B:B851
                bra cycle_entry
.assert cycle_start = $8BB80A, error
.assert cycle_frame = $8BB815, error
.assert cycle_step = $8BB820, error
.assert cycle_entry = $8BB826, error
.assert cycle_cmp = $8BB836, error
.assert cycle_colour + 2 = $8BB83F, error       ; the immediate's high byte: a BRK at 8 bits
.assert cycle_return = $8BB84E, error
.assert cycle_end = $8BB84F, error
.assert cycle_wrap = $8BB851, error

; With an 8-bit accumulator the compare with $FFFF is CMP #$FF and a long
; indexed SBC over the branch and the PLB, then TAY and LDA #$4C up to the BRK.
.segment "R8BB836_M1X1"
.org $8BB836
.a8
.i8
                cmp #$FF
                sbc f:$AB14F0,x
                tay
                lda #$4C
.assert * = $8BB83F, error
