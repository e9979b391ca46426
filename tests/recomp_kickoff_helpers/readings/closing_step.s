; The closing step of a match mode and the match-ending setter.
.include "reading.inc"


; ---- $A4:DAC0: tidy the match state, then request the next game mode ----
.segment "RA4DAC0"
.org $A4DAC0
.a16
.i16
closing:        lda #$FFFF                      ; $A4:DAC0
                sta a:$1E6C
                lda #$FFFF
                sta a:$1E6E
                stz z:$6C                       ; $A4:DACC
                lda a:$12F6
                sta f:$7ED860
closing_teams:  jsl $83DCB0                     ; $A4:DAD5
                jsl $808EAE                     ; $A4:DAD9
                jsl $83CC19                     ; $A4:DADD
                jsl $83C704                     ; $A4:DAE1
                jsl $A49575                     ; $A4:DAE5
decide:         lda z:$C2                       ; $A4:DAE9
                cmp #$0006
                bne decide_period
                lda #$0009
                bra request_with
decide_period:  cmp #$0009
                bne decide_event
                lda z:$A8
                cmp #$0003
                bne decide_event
mode_18:        lda #$0012
                bra request
decide_event:   lda a:$14E8
                beq decide_flags
                lda #$0010
                bra request
decide_flags:   lda a:$12F6
                bit #$2000
                beq decide_bit1
                lsr a
                lda #$0012
                bcc request
                lda #$0010
                bra request
decide_bit1:    bit #$0002
                beq decide_type
                lda a:$0DD0
                ora a:$0ED0
                asl a                           ; bit 14 into the carry
                asl a
                lda #$0001
                bcs request_with
                bra request
request_with:   sta a:$1408                     ; mode 11 with the word in A
                lda #$000B
request:        jml $80B2F8                     ; A = the game mode
decide_type:    lda z:$E8
                cmp #$0004
                bcs special
                dec a
                beq type_1
                dec a
                beq type_2
                lda #$0001
                bra request_with
type_1:         lda #$0013
                bra request
type_2:         lda f:$7EDE07
                and #$1000
                beq mode_18
                lda f:$7EDE13
                bra request_with
special:        lda f:$7ED44E
                sta a:$0DA8
                lda z:$E8
                cmp #$0005
                beq special_fill                ; A = 5
                lda a:$06BA
                beq next_situation
special_fill:   jsl $83C6E6
                lda f:$7EDE13
                bra request_with
next_situation: jsl $8CABBE
                lda #$001B
                bra request
closing_end:
.assert closing = $A4DAC0, error
.assert closing_teams = $A4DAD5, error
.assert decide = $A4DAE9, error
.assert closing_end <= $A4DB90, error           ; the restart placement

; With an 8-bit accumulator the two loads of $FFFF read LDA #$FF and an
; SBC long,X over the stores; from the STZ on the bytes agree.
.segment "RA4DAC0_M1X1"
.org $A4DAC0
.a8
.i8
                lda #$FF
                sbc f:$1E6C8D,x
                lda #$FF
                sbc f:$1E6E8D,x
closing_m1_stz: stz z:$6C                       ; $A4:DACC
                lda a:$12F6
                sta f:$7ED860
                jsl $83DCB0
                jsl $808EAE
                jsl $83CC19
                jsl $83C704
                jsl $A49575
closing_m1_end:                                 ; $A4:DAE9: the interpreter goes on
.assert closing_m1_stz = $A4DACC, error
.assert closing_m1_end = $A4DAE9, error

; ---- $A4:E026/$A4:E02D/$A4:E032: the match-ending setter ----
; The two bytes after the comparison at $A4:E026 lie outside the reading.
.segment "RA4E026"
.org $A4E026
.a16
.i16
ending_mode:    lda z:$70                       ; $A4:E026
                cmp #$0008
ending_mode_end:                                ; $A4:E02B
.assert ending_mode = $A4E026, error
.assert ending_mode_end = $A4E02B, error

.segment "RA4E026_M1X1"
.org $A4E026
.a8
.i8
                lda z:$70
                cmp #$08
ending_mode_m1_end:                             ; $A4:E02A: the interpreter goes on
.assert ending_mode_m1_end = $A4E02A, error

.segment "RA4E02D"
.org $A4E02D
.a16
.i16
ending_short:   ldy #$0080                      ; $A4:E02D
                bra ending_common
ending_long:    ldy #$0100                      ; $A4:E032
ending_common:  lda z:$E6                       ; $A4:E035
                bne ending_rtl
                lda a:$0DD0
                ora a:$0ED0
                and #$4000
                beq ending_rtl
                lda #$0003
                sta z:$E8
                sty z:$E6
ending_rtl:     rtl                             ; $A4:E04B
.assert ending_short = $A4E02D, error
.assert ending_long = $A4E032, error
.assert ending_common = $A4E035, error
.assert ending_rtl = $A4E04B, error
.assert * = $A4E04C, error                      ; the restart kind step

.segment "RA4E02D_M1X1"
.org $A4E02D
.a8
.i8
                ldy #$80
ending_short_m1_end:                            ; $A4:E02F: the interpreter goes on
.assert ending_short_m1_end = $A4E02F, error

.segment "RA4E032_M1X1"
.org $A4E032
.a8
.i8
                ldy #$00
ending_long_m1_end:                             ; $A4:E034: the interpreter goes on
.assert ending_long_m1_end = $A4E034, error
