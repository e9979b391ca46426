; Helpers of the pre-match flow states: the extra scene object $83:B88E, the
; ball page's frame cycle $83:BBCD/$83:BBD5 (shared step $83:BBDD), the
; face-button check $83:BBFD, the cursor colours $83:BCAE, the offer of a
; script entry to the task slots $83:BEC4 and the effect table bytes
; $83:C2A5.
.include "reading.inc"

; The extra scene object at $0CA0 when the option words hold 2 and 1.
.segment "R83B88E"
.org $83B88E
.a16
.i16
extra_object:   lda a:$1E5C                     ; $83:B88E
                cmp #$0002
                bne extra_rts
                lda a:$1E4C                     ; $83:B896
                cmp #$0001
                bne extra_rts
                ldx #$0CA0                      ; $83:B89E
                lda #$0E00
                sta z:$02,x
                lda #$0097
                sta z:$08,x
                lda #$0047
                sta z:$0C,x
                lda #$585C
                sta z:$00,x
extra_rts:      rts                             ; $83:B8B5
.assert extra_object = $83B88E, error
.assert extra_rts = $83B8B5, error
.assert * = $83B8B6, error

; The ball page's frame cycle: $83:BBCD starts it, $83:BBD5 steps it.
.segment "R83BBCD"
.org $83BBCD
.a16
.i16
cycle_start:    ldx #$0400                      ; $83:BBCD
                stz a:$001C,x
                bra cycle_step
cycle_next:     ldx #$0400                      ; $83:BBD5
                dec a:$0016,x                   ; $83:BBD8: the frame timer
                bpl cycle_rts
cycle_step:     lda #$0002                      ; $83:BBDD
                sta a:$0016,x
                lda a:$001C,x
                asl a
                tay
                lda a:$ABD1,y                   ; the frame words
                sta z:$00,x
                lda a:$001C,x
                inc a
                cmp #$0005
                bcc cycle_store
                lda #$0000
cycle_store:    sta a:$001C,x                   ; $83:BBF9
cycle_rts:      rts                             ; $83:BBFC
.assert cycle_start = $83BBCD, error
.assert cycle_next = $83BBD5, error
.assert cycle_step = $83BBDD, error
.assert cycle_step + 2 = $83BBDF, error         ; where LDA #$02 ends at 8 bits
.assert cycle_rts = $83BBFC, error

; The same bytes from $83:BBD5 read with 8-bit registers: LDX #$00, the
; LDX's high byte as TSB $DE, the decrement's operand as ASL $00,X.
.segment "R83BBD5_M1X1"
.org $83BBD5
.a8
.i8
                ldx #$00                        ; $83:BBD5
                tsb z:$DE                       ; $83:BBD7
                asl z:$00,x                     ; $83:BBD9
                bpl $83BBFC                     ; $83:BBDB: the RTS
                lda #$02                        ; $83:BBDD
cycle8_end:     brk                             ; $83:BBDF: the interpreter goes on
.assert cycle8_end = $83BBDF, error
.segment "R83BBFC_M1X1"
.org $83BBFC
.a8
.i8
cycle8_rts:     rts                             ; $83:BBFC

; The face-button check: A = the value to compare the sub-state timer with.
.segment "R83BBFD"
.org $83BBFD
.a16
.i16
button_check:   sta z:$00                       ; $83:BBFD
                lda a:$00F8                     ; the buttons pressed anew
                bit #$C0C0                      ; B, Y, A, X
                beq button_rts
                lda a:$19A0                     ; $83:BC07
                cmp z:$00
button_rts:     rts                             ; $83:BC0C
.assert button_check = $83BBFD, error
.assert button_rts = $83BC0C, error
.assert * = $83BC0D, error

; The ball cursor's colours: Y = the choosing side (0 or 2).
.segment "R83BCAE"
.org $83BCAE
.a16
.i16
cursor_colours: lda a:$ABB1,y                   ; $83:BCAE
                tay
                lda #$0014
                jsl $A4922A                     ; $83:BCB5: the colour copy
                jsl $80A310                     ; $83:BCB9: the palette upload
cursor_rts:     rts                             ; $83:BCBD
.assert cursor_colours = $83BCAE, error
.assert cursor_rts = $83BCBD, error
.assert * = $83BCBE, error

; One script entry (Y, in bank $A4) offered to the three task slots.
.segment "R83BEC4"
.org $83BEC4
.a16
.i16
offer_entry:    phx                             ; $83:BEC4
                ldx #$1E70
offer_loop:     jsl $A4B7AF                     ; $83:BEC8: the slot fill
                beq offer_taken                 ; $83:BECC
                txa
                clc
                adc #$0010
                tax
                cpx #$1EA0
                bcc offer_loop
offer_none:     plx                             ; $83:BED9
                lda #$0001
                rts                             ; $83:BEDD
offer_taken:    plx                             ; $83:BEDE
                lda #$0000
offer_rts:      rts                             ; $83:BEE2
.assert offer_entry = $83BEC4, error
.assert offer_loop = $83BEC8, error
.assert offer_none + 4 = $83BEDD, error
.assert offer_rts = $83BEE2, error
.assert * = $83BEE3, error

; The effect table bytes of the second HDMA effect record ($10D0).
.segment "R83C2A5"
.org $83C2A5
.a16
.i16
effect_bytes:   sep #$20                        ; $83:C2A5
                ldx #$10D0
                lda #$70
                sta f:$000022,x
                sta f:$000025,x
                lda #$00
                sta f:$000028,x
                rep #$20
                lda #$4001
                sta f:$000023,x
                sta f:$000026,x
effect_rts:     rts
.assert effect_bytes = $83C2A5, error
.assert * <= $83C2EE, error                     ; the team records' set-up
