; The ball-position sound cues of a match frame: the reset $A4:B921, the
; per-frame step $A4:B92E, the set-up entry of a match from a stored
; situation $A4:B97F, the zone step $A4:B9A3 (with the zone comparison
; $A4:BA11 and the switch-off $A4:BA75 that the per-frame step jumps to),
; the end-cue start $A4:BA81, the halfway check $A4:BADC and the stadium
; cue lookup $A4:BB0D. Every routine is entered with 16-bit registers; the
; tables $EA92-$EB0B are read through the data bank.
.include "reading.inc"

.segment "RA4B921"
.org $A4B921
.a16
.i16
; $A4:B921: no end cue, no pending halfway check, and a zone that matches
; none, so the next zone step cues.
cue_reset:      stz a:$14D0                     ; $A4:B921
                stz a:$17CC
reset_lda:      lda #$FFFF                      ; $A4:B927
                sta a:$17BE                     ; $A4:B92A
early_rtl:      rtl                             ; $A4:B92D: the per-frame step's early returns
.assert cue_reset = $A4B921, error
.assert reset_lda + 2 = $A4B929, error          ; the 8-bit reading's SBC long,X
.assert early_rtl = $A4B92D, error

; $A4:B92E: the per-frame step.
frame_step:     lda f:$7EDE07                   ; $A4:B92E
                bit #$1000
                beq frame_type
                lda a:$00C0                     ; $A4:B937
                bne early_rtl
frame_type:     lda a:$00E8                     ; $A4:B93C
frame_cmp:      cmp #$0004                      ; $A4:B93F
                bcs early_rtl
                lda a:$14DE                     ; $A4:B944
                bne early_rtl
                lda a:$00C0                     ; $A4:B949
                cmp #$0007
                beq early_rtl
                jsl $A4B9A3                     ; $A4:B951: the zone step
                lda a:$17CC                     ; $A4:B955
                beq early_rtl
                lda a:$12A2                     ; $A4:B95A
                lsr a
                cmp a:$042A
                bcs frame_low_half
                lda a:$EAB8                     ; $A4:B963: the ball in the high half
                sec
                sbc #$0080
                cmp a:$042A
                bcc early_rtl
frame_off:      jmp .loword(switch_off)         ; $A4:B96F
frame_low_half: lda a:$EAB4                     ; $A4:B972
                clc
                adc #$0080
                cmp a:$042A
                bcc frame_off
frame_rtl:      rtl                             ; $A4:B97E
.assert frame_step = $A4B92E, error
.assert frame_type = $A4B93C, error
.assert frame_cmp + 2 = $A4B941, error          ; the 8-bit reading's stated hand-over
.assert frame_off = $A4B96F, error
.assert frame_low_half = $A4B972, error
.assert frame_rtl = $A4B97E, error

; $A4:B97F: the zone step once, for the stored situations 0, 2, 3, 8, 9
; and $0B.
situation:      lda f:$7EE52A                   ; $A4:B97F
                beq situation_run
situation_cmp:  cmp #$0002                      ; $A4:B985
                beq situation_run
                cmp #$0003                      ; $A4:B98A
                beq situation_run
                cmp #$0008                      ; $A4:B98F
                beq situation_run
                cmp #$0009                      ; $A4:B994
                beq situation_run
                cmp #$000B                      ; $A4:B999
                bne situation_rtl
situation_run:  jsl $A4B9A3                     ; $A4:B99E
situation_rtl:  rtl                             ; $A4:B9A2
.assert situation = $A4B97F, error
.assert situation_cmp + 2 = $A4B987, error      ; the 8-bit reading's stated hand-over
.assert situation_run = $A4B99E, error
.assert situation_rtl = $A4B9A2, error

; $A4:B9A3: the zone step. The end-cue start first; then the zone of the
; ball towards the end that the side in possession measures, built up in
; direct page $00, with the boundaries moved by $80 from the last cued
; zone kept in direct page $10.
zone_step:      jsl $A4BA81                     ; $A4:B9A3
                ldx a:$00A6                     ; $A4:B9A7
                bne zone_page
                ldx a:$00C8                     ; $A4:B9AC
zone_page:      lda a:$009A,x                   ; $A4:B9AF
                tax
                stz z:$00
                lda a:$0086
                asl a
                asl a
                asl a
                tay
                lda a:$00A4,x                   ; $A4:B9BC
                bpl zone_high
                lda a:$042A                     ; $A4:B9C1: the low end
                bmi zone_rtl
                lda a:$17BE                     ; $A4:B9C6
                beq low_far_plain
                cmp #$0002
                beq low_far_plain
                lda a:$EAB4,y                   ; $A4:B9D0
                clc
                adc #$0080
                sta z:$10
                lda a:$042A
                cmp z:$10
                bcs zone_compare
                bra low_near
low_far_plain:  lda a:$042A                     ; $A4:B9E2
                cmp a:$EAB4,y
                bcs zone_compare
low_near:       inc z:$00                       ; $A4:B9EA
                lda a:$17BE
                cmp #$0002
                bne low_near_plain
                lda a:$EAB2,y                   ; $A4:B9F4
                clc
                adc #$0080
                sta z:$10
                lda a:$042A
                cmp z:$10
                bcc low_zone_two
                jmp .loword(switch_off)         ; $A4:BA04: zone 1 after zone 2
low_near_plain: lda a:$042A                     ; $A4:BA07
                cmp a:$EAB2,y
                bcs zone_compare
low_zone_two:   inc z:$00                       ; $A4:BA0F
zone_compare:   lda z:$00                       ; $A4:BA11
                cmp a:$17BE
                beq zone_rtl
                sta a:$17BE                     ; $A4:BA18
                asl a
                tax
                lda a:$EAF2,x
                jsl $80BF05
zone_rtl:       rtl                             ; $A4:BA24
zone_high:      lda a:$042A                     ; $A4:BA25: the high end
                cmp a:$12A2
                bcs zone_rtl
                lda a:$17BE                     ; $A4:BA2D
                cmp #$0001
                bne high_far_plain
                lda a:$EAB6,y                   ; $A4:BA35
                sec
                sbc #$0080
                sta z:$10
                lda a:$042A
                cmp z:$10
                bra high_far_test
high_far_plain: lda a:$042A                     ; $A4:BA45
                cmp a:$EAB6,y
high_far_test:  bcc zone_compare                ; $A4:BA4B
                inc z:$00                       ; $A4:BA4D
                lda a:$17BE
                cmp #$0002
                bne high_near_plain
                lda a:$EAB8,y                   ; $A4:BA57
                sec
                sbc #$0080
                sta z:$10
                lda a:$042A
                cmp z:$10
                bcc switch_off
                bra high_zone_two
high_near_plain:
                lda a:$042A                     ; $A4:BA69
                cmp a:$EAB8,y
                bcc zone_compare
high_zone_two:  inc z:$00                       ; $A4:BA71
                bra zone_compare
switch_off:     lda #$0010                      ; $A4:BA75: command $10, end cue off
                jsl $80BF05
                stz a:$17CC                     ; $A4:BA7C
                bra zone_compare
.assert zone_step = $A4B9A3, error
.assert zone_page = $A4B9AF, error
.assert zone_compare = $A4BA11, error
.assert zone_rtl = $A4BA24, error
.assert zone_high = $A4BA25, error
.assert switch_off = $A4BA75, error
.assert * = $A4BA81, error

; $A4:BA81: the end-cue start, after the halfway check.
end_start:      jsl $A4BADC                     ; $A4:BA81
                lda a:$17CC                     ; $A4:BA85
                bne end_rtl
                ldx a:$00A6
                beq end_rtl
end_page:       lda a:$009A,x                   ; $A4:BA8F
                tax
                lda a:$0086
                asl a
                asl a
                tay
                lda a:$00A4,x                   ; $A4:BA99
end_and:        and #$8000                      ; $A4:BA9C
                beq end_high                    ; $A4:BA9F
                iny                             ; $A4:BAA1: the low end
                iny
                lda a:$042A
                bmi end_rtl
                cmp a:$EA92,y
                bcs end_rtl
                inc a:$14D0                     ; $A4:BAAD
                inc a:$17CC
end_cue_on:     inc a:$14D0                     ; $A4:BAB3
                inc a:$17CC
                lda a:$17CC
                dec a
                asl a
                tax
                lda a:$EAF8,x
                jsl $80BF05
                jsl $A4BB0D                     ; $A4:BAC6
                jsl $80BF05                     ; $A4:BACA
end_rtl:        rtl                             ; $A4:BACE: the halfway check's returns too
end_high:       lda a:$042A                     ; $A4:BACF: the high end
                cmp a:$EA92,y
                bcc end_rtl
                stz a:$14D0                     ; $A4:BAD7
                bra end_cue_on
.assert end_start = $A4BA81, error
.assert end_page + 1 = $A4BA90, error           ; the 8-bit branch lands on its $9A (TXS)
.assert end_and + 2 = $A4BA9E, error            ; ... from the AND's high byte $80 (BRA)
.assert end_cue_on = $A4BAB3, error
.assert end_rtl = $A4BACE, error
.assert end_high = $A4BACF, error
.assert * = $A4BADC, error

; $A4:BADC: the halfway check: an end cue is released once the ball is
; back across the halfway band.
halfway:        ldy a:$14D0                     ; $A4:BADC
                beq end_rtl
                lda a:$12A2                     ; $A4:BAE1
                lsr a
halfway_cpy:    cpy #$0001                      ; $A4:BAE5
                bne halfway_low
                sec                             ; $A4:BAEA: a high-end cue
                sbc #$0080
                cmp a:$042A
                bcc end_rtl
                bra halfway_release
halfway_low:    clc                             ; $A4:BAF5: a low-end cue
                adc #$0080
                bit a:$042A
                bmi end_rtl
                cmp a:$042A
                bcs end_rtl
halfway_release:
                stz a:$17CC                     ; $A4:BB03
                stz a:$14D0
                jml $80B2E2                     ; $A4:BB09: the stadium's base sound
.assert halfway = $A4BADC, error
.assert halfway_cpy + 2 = $A4BAE7, error        ; the 8-bit reading's stated hand-over
.assert halfway_low = $A4BAF5, error
.assert halfway_release = $A4BB03, error
.assert * = $A4BB0D, error

; $A4:BB0D: the stadium's cue: A := its word, Y := 2L.
stadium_cue:    lda a:$0086                     ; $A4:BB0D
                asl a
                tay
                lda a:$EAFC,y
                rtl                             ; $A4:BB15
.assert stadium_cue = $A4BB0D, error
.assert * <= $A4BC14, error

; The reset with 8-bit registers: the high byte of LDA #$FFFF opens a
; subtraction from the long address $17:BE8D,X.
.segment "RA4B921_M1X1"
.org $A4B921
.a8
.i8
                stz a:$14D0
                stz a:$17CC
                lda #$FF
                sbc f:$17BE8D,x                 ; $A4:B929
                rtl                             ; $A4:B92D

; The per-frame step with 8-bit registers, as far as its stated hand-over
; (the variant hands over at its entry: with bit 7 of $7E:DE07 clear the
; BPL lands in the bytes of the reset).
.segment "RA4B92E_M1X1"
.org $A4B92E
.a8
.i8
                lda f:$7EDE07
                bit #$00
                bpl cue_reset + 5               ; $A4:B934: the high byte of BIT #$1000
                ora z:$AD                       ; $A4:B936
                cpy #$00
                bne early_rtl                   ; $A4:B93A
                lda a:$00E8                     ; $A4:B93C
                cmp #$04
frame_m1_end:
.assert frame_m1_end = $A4B941, error

; The set-up entry with 8-bit registers, as far as its stated hand-over.
.segment "RA4B97F_M1X1"
.org $A4B97F
.a8
.i8
                lda f:$7EE52A
                beq situation_run
                cmp #$02
situation_m1_end:
.assert situation_m1_end = $A4B987, error

; The end-cue start with 8-bit registers: the AND's high byte $80 reads as
; BRA back onto the $9A of LDA $009A,X (TXS), after which the interpreter
; goes on.
.segment "RA4BA81_M1X1"
.org $A4BA81
.a8
.i8
                jsl $A4BADC
                lda a:$17CC
                bne end_rtl
                ldx a:$00A6
                beq end_rtl
                lda a:$009A,x                   ; $A4:BA8F
                tax
                lda a:$0086
                asl a
                asl a
                tay
                lda a:$00A4,x                   ; $A4:BA99
                and #$00
end_m1_bra:     bra end_m1_txs                  ; $A4:BA9E
.assert end_m1_bra = $A4BA9E, error
.segment "RA4BA90_M1X1"
.org $A4BA90
.a8
.i8
end_m1_txs:     txs                             ; $A4:BA90
end_m1_brk:     brk                             ; $A4:BA91: the interpreter goes on
.assert end_m1_txs = $A4BA90, error
.assert end_m1_brk = $A4BA91, error

; The halfway check with 8-bit registers, as far as its stated hand-over.
.segment "RA4BADC_M1X1"
.org $A4BADC
.a8
.i8
                ldy a:$14D0
                beq end_rtl
                lda a:$12A2
                lsr a
                cpy #$01
halfway_m1_end:
.assert halfway_m1_end = $A4BAE7, error
