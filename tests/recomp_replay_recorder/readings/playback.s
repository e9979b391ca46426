; The replay's playback frame: the frame with step $8B:AD77 and its scene
; tail from $8B:AD7A, the frame without step $8B:AE73, the pair $8B:AE79,
; the frame drawer $8B:AE80 with its ball-block copy $8B:AF5D, and the
; play-slot step $8B:AED2 with the replay-end step $8B:AEF4 it runs on
; into; the scenery placement $8B:AFBC.
;
; The play-slot step is fitted between $8B:AED2 and the replay-end step: the
; forward step runs inline up to the end test, which falls into $8B:AEF4;
; the backward step and the store of the new slot follow the replay-end
; step's RTS. The replay-end step reads the home team's word $0DD0 and the
; match word $00C0 between the fade-out and its store of the submode, each
; outcome reaching the same store.
.include "reading.inc"

.segment "R8BAD77"
.org $8BAD77
.a16
.i16
frame_step:     jsr .loword(frame_pair)         ; $8B:AD77
scene_tail:     jsl $8B858A                     ; $8B:AD7A: streamer step
                jsl $8B80A1                     ; camera words
                jsl $83D50D                     ; the one-object step
                jsl $83D0F2                     ; coordinate re-basing
                lda a:$0408                     ; the second ball object
                sta a:$1BC8
                lda a:$040C
                sta a:$1BCC
                lda a:$041E
                sta a:$1BDE
                jsl $8BAFBC                     ; scenery object
tail_rtl:       rtl                             ; $8B:ADA0
.assert frame_step = $8BAD77, error
.assert scene_tail = $8BAD7A, error
.assert tail_rtl = $8BADA0, error

.segment "R8BAE73"
.org $8BAE73
.a16
.i16
frame_still:    jsr .loword(frame_draw)         ; $8B:AE73
                jmp .loword(scene_tail)
frame_pair:     jsr .loword(frame_draw)         ; $8B:AE79
                jsr .loword(slot_step)
                rts
frame_draw:     ldx a:$18AA                     ; $8B:AE80: the play slot
                lda f:$7F0000,x
                tax                             ; the record's start P
                lda f:$7F0000,x                 ; camera: the streamer position
                sta f:$7FFF98
                lda f:$7F0002,x
                sta f:$7FFF9A
                inx
                inx
                inx
                inx
draw_ldy:       ldy #$0400                      ; $8B:AE9C
                jsr .loword(ball_copy)
                phx
                lda a:$0408
                sta a:$1BC8
                lda a:$040C
                sta a:$1BCC
draw_lda_a000:  lda #$A000                      ; $8B:AEAF
                sta a:$1BC4
                jsl $839D26                     ; height graphic
                jsl $839D1F                     ; the ball's derived fields
                plx
                txa
                clc
draw_adc:       adc #$0009                      ; $8B:AEC0
                tax                             ; P + 13
                lda f:$7F0000,x
                tay                             ; the link word
                lda f:$7F0002,x                 ; the last-block word
                jsl $98F24C                     ; the record's objects
                rts
.assert frame_still = $8BAE73, error
.assert frame_pair = $8BAE79, error
.assert frame_draw = $8BAE80, error
.assert draw_adc + 2 = $8BAEC2, error           ; the 8-bit reading's end
.assert * = $8BAED2, error

slot_step:      ldx a:$18AA                     ; $8B:AED2
                lda a:$18AE
                bne slot_back
                inx                             ; forward
                inx
slot_cpx:       cpx #$0400                      ; $8B:AEDC
                bcc slot_fwd_test
                ldx #$0000
slot_fwd_test:  lda f:$7F0000,x
                beq slot_end                    ; an empty slot
                cpx a:$18A4
                bne slot_store
slot_end:       lda a:$18B4                     ; $8B:AEEF: the player keeps the slot
                bne replay_rts
replay_end:     lda #$0040                      ; $8B:AEF4
                sta a:$18B6
                jsl $80A294                     ; fade out
                lda a:$0DD0
                and #$4000
                beq replay_closing
                lda a:$00C0
                cmp #$0007
                beq replay_closing
                cmp #$0008
replay_closing: lda #$0007
                sta a:$0072
replay_rts:     rts
slot_back:      dex                             ; backward
                dex
                bpl slot_back_test
slot_back_ldx:  ldx #$03FE
slot_back_test: cpx a:$18A6
                beq slot_end
slot_store:     stx a:$18AA
                rts
.assert slot_step = $8BAED2, error
.assert slot_cpx + 2 = $8BAEDE, error
.assert slot_end = $8BAEEF, error
.assert replay_end = $8BAEF4, error
.assert replay_end + 2 = $8BAEF6, error         ; the 8-bit reading's end
.assert * <= $8BAF2D, error                     ; the recorder's ball block

.segment "R8BAF5D"
.org $8BAF5D
.a16
.i16
ball_copy:      lda f:$7F0000,x                 ; $8B:AF5D
                sta a:$0042,y
                lda f:$7F0002,x                 ; x
                sta a:$0008,y
                lda f:$7F0004,x                 ; y, twice
                sta a:$000C,y
                sta a:$0012,y
                lda f:$7F0006,x                 ; height
                sta a:$0010,y
                lda f:$7F0008,x
                and #$00FF
                sta a:$001C,y
                rts
.assert ball_copy = $8BAF5D, error
.assert * = $8BAF87, error                      ; the recorder's player block

.segment "R8BAFBC"
.org $8BAFBC
.a16
.i16
scenery:        ldx #$09D0                      ; $8B:AFBC
scenery_ldy:    ldy #$0000                      ; $8B:AFBF
                lda a:$13C0
                cmp #$0380
                bcc scenery_side
                ldy #$0002
scenery_side:   sty z:$00
                lda a:$0086                     ; base_layout x 4 + the side
                asl a
                asl a
                clc
                adc z:$00
                tay
                lda #$01D0
                sec
                sbc a:$13D0
                sta z:$0C,x
                lda a:$F2CD,y
                sec
                sbc a:$13C0
                sta z:$08,x
                stz a:$001E,x
scenery_rtl:    rtl                             ; $8B:AFED
.assert scenery = $8BAFBC, error
.assert scenery_ldy + 1 = $8BAFC0, error        ; the 8-bit reading's end
.assert scenery_rtl = $8BAFED, error
.assert * = $8BAFEE, error                      ; the overlay entries

; 8-bit readings.
.segment "R8BAFBC_M1X1"
.org $8BAFBC
.a8
.i8
                ldx #$D0
                ora #$A0
scenery_m1_end: brk                             ; $8B:AFC0
.assert scenery_m1_end = $8BAFC0, error

; $8B:AE80 with 8-bit registers: byte copies; LDY #$00, then the high byte
; $04 with the JSR's opcode reads as TSB $20 and the call's operand with
; PHX as EOR $DAAF,X; LDA #$00, the store's bytes as LDY #$8D and CPY $1B;
; both calls, then PLX, TXA, CLC, ADC #$09 up to $8B:AEC2.
.segment "R8BAE80_M1X1"
.org $8BAE80
.a8
.i8
                ldx a:$18AA
                lda f:$7F0000,x
                tax
                lda f:$7F0000,x
                sta f:$7FFF98
                lda f:$7F0002,x
                sta f:$7FFF9A
                inx
                inx
                inx
                inx
                ldy #$00
                tsb z:$20
                eor a:$DAAF,x
                lda a:$0408
                sta a:$1BC8
                lda a:$040C
                sta a:$1BCC
                lda #$00
                ldy #$8D
                cpy z:$1B
draw_m1_jsl:    jsl $839D26                     ; $8B:AEB5
                jsl $839D1F
                plx
                txa
                clc
                adc #$09
draw_m1_end:    brk                             ; $8B:AEC2
.assert draw_m1_jsl = $8BAEB5, error
.assert draw_m1_end = $8BAEC2, error

; $8B:AED2 with 8-bit registers: forward, CPX #$00 and the compare's high
; byte with the branch as TSB $90, then ORA $A2,S up to $8B:AEE2; the end
; test's byte load, and LDA #$40 of the replay-end step up to $8B:AEF6.
.segment "R8BAED2_M1X1"
.org $8BAED2
.a8
.i8
                ldx a:$18AA
                lda a:$18AE
                bne $8BAF18
                inx
                inx
                cpx #$00
                tsb z:$90
                ora $A2,s
slot_m1_fwd:    brk                             ; $8B:AEE2
.assert slot_m1_fwd = $8BAEE2, error

.segment "R8BAEEF_M1X1"
.org $8BAEEF
.a8
.i8
                lda a:$18B4
                bne $8BAF17                     ; the replay-end step's RTS
                lda #$40
slot_m1_end:    brk                             ; $8B:AEF6
.assert slot_m1_end = $8BAEF6, error

; The backward step with an 8-bit index: past BPL, LDX #$FE, then the
; high byte $03 with CPX's opcode reads as ORA $EC,S and its operand as
; LDX $18, before BEQ; the branch of BPL lands on CPX $18A6 itself.
.segment "R8BAF18_M1X1"
.org $8BAF18
.a8
.i8
                dex
                dex
                bpl $8BAF1F
                ldx #$FE
                ora $EC,s
                ldx z:$18
back_m1_beq:    beq $8BAEEF                     ; $8B:AF22
                stx a:$18AA
                rts
.assert back_m1_beq = $8BAF22, error

.segment "R8BAF1F_M1X1"
.org $8BAF1F
.a8
.i8
                cpx a:$18A6
                beq $8BAEEF
.assert * = $8BAF24, error
