; The score panel's window band: the opening state and its step countdown,
; the reveal state,
; the band's growth step, the hold state
; (which runs on into the closing state's countdown reload $0B:B248), the
; reset and build of the double-buffered band table, and the colour cycle
; the hold and the closing states step.
.include "reading.inc"

; The opening state: once the panel's script has ended, the colour window
; on, the band reset, its HDMA channel on, the panel composed (or, for kind
; 34, the score line drawn) and the reveal's counters cleared. Its last two
; instructions are also the entry that sets the row steps' countdown, whose
; RTL is the reveal state's wait return. The score line's call stands
; after that RTL, reached by a branch, and comes back by one.
.segment "R8BB14D"
.org $8BB14D
.a16
.i16
panel_open:     lda a:$15A2                     ; $0B:B14D
                bne $8BB14C                     ; the shared return
                lda a:$1E4C                     ; $0B:B152
open_cmp:       cmp #$0001                      ; $0B:B155
                beq open_window
                jsl $83AE74                     ; $0B:B15A
open_window:    lda #$00A0                      ; $0B:B15E
                sta a:$1EB8
                jsr .loword(band_reset)         ; $0B:B164
                ldy #$0014                      ; $0B:B167
                jsl $808E70                     ; $0B:B16A
                lda a:$1E4C                     ; $0B:B16E
                cmp #$0001
                bne open_kind
                jsl $A496C4                     ; $0B:B176
open_kind:      ldy a:$15A4                     ; $0B:B17A
                cpy #$0022
                beq open_score
                jsr $B6FB                       ; $0B:B182
                ldy a:$15A4                     ; $0B:B185
                lda a:$ADF3,y
                cmp #$0024
                bne open_clear
                jsl $80881C                     ; $0B:B190
open_clear:     stz a:$15B0                     ; $0B:B194
                stz a:$15B2
                stz a:$15A6
                stz a:$15AE
                inc a:$15A0
step_countdown: lda #$0003                      ; $0B:B1A3
                sta a:$15B6
countdown_rtl:  rtl                             ; $0B:B1A9
.assert panel_open = $8BB14D, error
.assert open_cmp = $8BB155, error
.assert open_cmp + 2 = $8BB157, error           ; where CMP #$01 ends at 8 bits
.assert open_window = $8BB15E, error
.assert open_kind = $8BB17A, error
.assert open_clear = $8BB194, error
.assert step_countdown = $8BB1A3, error
.assert step_countdown + 2 = $8BB1A5, error     ; where LDA #$03 ends at 8 bits
.assert countdown_rtl = $8BB1A9, error

.segment "R8BB1AA"
.org $8BB1AA
.a16
.i16
open_score:     jsr $B771                       ; $0B:B1AA
                bra open_clear                  ; $0B:B1AD
.assert open_score = $8BB1AA, error
.assert * = $8BB1AF, error                      ; the reveal state

; The opening state with an 8-bit accumulator: the script's flag and the
; setting word read as bytes; the interpreter goes on at the compare's high
; byte.
.segment "R8BB14D_M1X1"
.org $8BB14D
.a8
.i8
                lda a:$15A2
                bne $8BB14C
                lda a:$1E4C
                cmp #$01
.assert * = $8BB157, error

.segment "R8BB1A3_M1X1"
.org $8BB1A3
.a8
.i8
                lda #$03
.assert * = $8BB1A5, error

; The reveal state: the band grown and rebuilt every frame; every fourth
; frame the next two panel rows and, on the first pass, the next status
; rows and a growth step of the window shape; then the display time.
.segment "R8BB1AF"
.org $8BB1AF
.a16
.i16
panel_reveal:   jsr .loword(band_grow)          ; $0B:B1AF
                jsr .loword(band_build)         ; $0B:B1B2
                dec a:$15B6                     ; $0B:B1B5
                bpl countdown_rtl
                jsl $8BB1A3                     ; $0B:B1BA
                jsr $B662                       ; $0B:B1BE
                lda a:$15B8                     ; $0B:B1C1
                bne reveal_second
                ldy a:$15A4                     ; $0B:B1C6
                lda a:$ADF3,y
                ldy a:$15AE
                jsr $B5FE                       ; $0B:B1CF
                bne reveal_rows
                lda #$0002
                tsb a:$15B0
reveal_rows:    lda a:$0018                     ; $0B:B1DA
                sta a:$15AE
                ldy a:$15A4
                lda a:$ADF3,y
                cmp #$0028
                beq reveal_check
                lda a:$15B2
                clc
                adc #$0008
                sta a:$15B2
                jsr $B495                       ; $0B:B1F5
                bra reveal_check                ; $0B:B1F8
reveal_second:  lda a:$15B0                     ; $0B:B1FA
                cmp #$0001
                bne reveal_return
reveal_finish:  inc a:$00F2                     ; $0B:B202
                ldy a:$15A4
                lda a:$ACE7,y
                sta a:$15B6
                inc a:$15A0
reveal_return:  rtl                             ; $0B:B211
reveal_check:   lda a:$15B0                     ; $0B:B212
                cmp #$0003
                beq reveal_finish
                rtl                             ; $0B:B21A
.assert panel_reveal = $8BB1AF, error
.assert reveal_rows = $8BB1DA, error
.assert reveal_second = $8BB1FA, error
.assert reveal_finish = $8BB202, error
.assert reveal_return = $8BB211, error
.assert reveal_check = $8BB212, error
.assert * = $8BB21B, error                      ; the band's growth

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
