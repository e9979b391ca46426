; The match event-state reset $86:D407, which runs on into the director
; reset $86:D464 and the queue emptying $86:D46D; the kick-off commentary
; $86:D527 and the end of a period $86:D53E.
.include "reading.inc"

.segment "R86D407"
.org $86D407
.a16
.i16
event_reset:    stz a:$14F8                     ; $86:D407
                stz a:$19CE
                stz a:$14FE
                stz a:$1CB0
                stz a:$1CAE
                stz a:$048C
                stz a:$17B4
                stz a:$17B2
                stz a:$17B0
                stz a:$14E6
                stz a:$17A0
                stz a:$17C0
                stz a:$17C2
                stz a:$17C4
                stz a:$17AA
                stz a:$14D6
                stz a:$16B8
                stz a:$17B6
                stz a:$14DA
                stz a:$14DE
                stz a:$17CC
reset_14e8:     stz a:$14E8                     ; $86:D446
                stz a:$17C8
                stz a:$1C8E
reset_option:   lda f:$7EDE07                   ; $86:D44F
reset_bit:      bit #$1000                      ; $86:D453
                beq reset_parked
                lda #$0003
                sta a:$17AA
reset_parked:   lda #$FFFE                      ; $86:D45E
                sta a:$17B8
director_reset: stz a:$17A6                     ; $86:D464
                lda #$0200
                sta a:$17A8
queue_empty:    stz a:$17A2                     ; $86:D46D
queue_ldx:      ldx #$0000                      ; $86:D470
queue_loop:     stz a:$14A0,x                   ; $86:D473
                inx
                inx
                cpx #$0030
                bcc queue_loop
queue_rtl:      rtl                             ; $86:D47D
.assert event_reset = $86D407, error
.assert reset_14e8 = $86D446, error
.assert reset_option = $86D44F, error
.assert reset_bit = $86D453, error
.assert reset_parked = $86D45E, error
.assert director_reset = $86D464, error
.assert director_reset + 5 = $86D469, error     ; where LDA #$00 ends at 8 bits
.assert queue_empty = $86D46D, error
.assert queue_ldx + 2 = $86D472, error          ; where LDX #$00 ends at 8-bit index
.assert queue_rtl = $86D47D, error
.assert * <= $86D482, error                     ; the commentary push

.segment "R86D470_M0X1"
.org $86D470
.a16
.i8
                ldx #$00
queue_x1_end:   brk                             ; $86:D472
.assert queue_x1_end = $86D472, error

.segment "R86D470_M1X1"
.org $86D470
.a8
.i8
                ldx #$00
queue_m1_end:   brk                             ; $86:D472
.assert queue_m1_end = $86D472, error

; With 8-bit registers: BIT #$00 leaves N as the byte of $7E:DE07 left it,
; and the bytes after it read out of step up to $86:D469.
.segment "R86D453_M1X1"
.org $86D453
.a8
.i8
                bit #$00                        ; $86:D453
                bpl reset_m1_back               ; $86:D455: into $86:D447
                asl z:$A9                       ; $86:D457
                ora $00,s
                sta a:$17AA
                lda #$FE
                sbc f:$17B88D,x
                stz a:$17A6                     ; $86:D464
                lda #$00
reset_m1_end:                                   ; $86:D469: COP, the interpreter's
.assert reset_m1_end = $86D469, error
reset_m1_back = $86D447

; The landing of that BPL, inside the clears: the bytes of $86:D447.
.segment "R86D447_M1X1"
.org $86D447
.a8
.i8
                inx                             ; $86:D447
                trb z:$9C
                iny
                ora [$9C],y
                stx a:$AF1C
                ora [$DE]
                ror a:$0089,x
reset_m1_loop_end:                              ; $86:D455: the BPL
.assert reset_m1_loop_end = $86D455, error

.segment "R86D527"
.org $86D527
.a16
.i16
kickoff_words:  lda #$0075                      ; $86:D527
                jsr $D4A9
                rtl
.assert kickoff_words = $86D527, error
.assert * = $86D52E, error

.segment "R86D527_M1X1"
.org $86D527
.a8
.i8
                lda #$75
kickoff_m1_end: brk                             ; $86:D529
.assert kickoff_m1_end = $86D529, error

.segment "R86D53E"
.org $86D53E
.a16
.i16
period_end:     jsl $86D46D                     ; $86:D53E
                stz a:$14DE
                lda a:$00A8
period_cmp:     cmp #$0003                      ; $86:D548
                bne period_not3
                ldy a:$0DA2
                cpy a:$0EA2
                bne period_over
                bra period_word9f
period_not3:    and #$0001                      ; $86:D557
                bne period_odd
                ldy #$0018
                bra period_submit
period_odd:     ldy #$009F                      ; $86:D561
                lda a:$0DA2
                cmp a:$0EA2
                bne period_over
                lda f:$7EDE07
                bit #$1000
                bne period_submit
                bit #$0002
                bne period_over
                bit #$0004
                beq period_submit
                bit #$0018
                bne period_submit
period_over:    inc a:$14DE                     ; $86:D584
period_word9f:  ldy #$009F
period_submit:  tya                             ; $86:D58A
                jsr $D4A9
                lda a:$14DE
                bne match_over
                jsl $86DC46
                rtl
match_over:     lda #$004C                      ; $86:D598
                jsl $80BF05
                jsr $D5A8
                jsl $86D5D4
                rtl
.assert period_end = $86D53E, error
.assert period_cmp + 2 = $86D54A, error         ; where CMP #$03 ends at 8 bits
.assert period_over = $86D584, error
.assert period_submit = $86D58A, error
.assert match_over = $86D598, error
.assert * <= $86D5A8, error                     ; the end-of-match sound cues

.segment "R86D548_M1X1"
.org $86D548
.a8
.i8
                cmp #$03
period_m1_end:  brk                             ; $86:D54A
.assert period_m1_end = $86D54A, error
