; The round progress of bank $85 and its short entries, entered with 8-bit
; registers: the round's base value plus the counter ($85:E68A), the team
; list read that follows it ($85:EA94), the counter step against the
; round's count ($85:EAD0, on into $85:EAE1), the selector test ($85:E17F),
; the register byte against the limit ($85:E0EE) and two prefixes
; ($85:E007, $85:E8E1).
;
; Fitted: the Part gives steps, not bytes. Work bytes are reached with
; absolute addressing, the scratch of $85:EA94 on the direct page. A byte
; load two bytes before a stated hand-over is masked by the 16-bit code
; (AND #$00FF, read AND #$FF), and every stated hand-over that follows an
; immediate load or test stands at that immediate's high byte
; ($85:E009, $85:E105, $85:E11B, $85:E189, $85:E8E8).
.include "reading.inc"

.segment "R85E007"
.org $85E007
.a8
.i8
four:           lda #$04                        ; $85:E007
four_end:                                       ; $85:E009
.assert four = $85E007, error
.assert four_end = $85E009, error

; The first six bytes read with a 16-bit accumulator are LDA #$FFFF and
; STA $0000; with 8 bits, LDA #$FF and SBC $00:008D,X.
.segment "R85E0EE"
.org $85E0EE
.a8
.i8
below_limit:    lda #$FF                        ; $85:E0EE
                sbc f:$00008D,x
                pea $0000
                lda 1,s
                tax
below_call:     jsl $85DFB3                     ; $85:E0FA
                cmp a:$167C
                bcc below_lower
                lda #$00
below_not_lower:                                ; $85:E105
.assert below_limit = $85E0EE, error
.assert below_call = $85E0FA, error
.assert below_not_lower = $85E105, error

.segment "R85E108"
.org $85E108
.a8
.i8
below_lower:    inc a                           ; $85:E108
                sta a:$0002
                lda 1,s
                sta a:$0000
                lda a:$0002
                tay
                lda 1,s
                tax
                tya
                ldy #$00
below_lower_end:                                ; $85:E11B
.assert below_lower = $85E108, error
.assert below_lower_end = $85E11B, error

.segment "R85E17F"
.org $85E17F
.a8
.i8
selector_test:  lda a:$1662                     ; $85:E17F
                bne selector_set
                lda a:$1530
                bit #$04
selector_end:                                   ; $85:E189
.assert selector_test = $85E17F, error
.assert selector_end = $85E189, error

.segment "R85E18E"
.org $85E18E
.a8
.i8
selector_set:   sec                             ; $85:E18E
selector_rtl:   rtl                             ; $85:E18F
.assert selector_set = $85E18E, error
.assert selector_rtl = $85E18F, error

.segment "R85E68A"
.org $85E68A
.a8
.i8
round_base:     lda a:$1652                     ; $85:E68A
                asl a
                tax
                lda f:$8BF777,x
                clc
                adc a:$1680
round_base_rtl: rtl                             ; $85:E697
.assert round_base = $85E68A, error
.assert round_base_rtl = $85E697, error

.segment "R85E8E1"
.org $85E8E1
.a8
.i8
page_low:       tdc                             ; $85:E8E1
                sta a:$0008
                phd
                lda #$00
page_low_end:                                   ; $85:E8E8
.assert page_low = $85E8E1, error
.assert page_low_end = $85E8E8, error

.segment "R85EA94"
.org $85EA94
.a8
.i8
team_entry:     jsl round_base                  ; $85:EA94
                asl a
                beq team_entry_rtl
                dec a
                sta z:$02
                stz z:$00
                lda z:$00
                tay
                lsr a
                lsr a
                tax
                lda f:$7EDDC0,x
                and #$FF
team_entry_end:                                 ; $85:EAAC
.assert team_entry = $85EA94, error
.assert team_entry_end = $85EAAC, error

.segment "R85EACF"
.org $85EACF
.a8
.i8
team_entry_rtl: rtl                             ; $85:EACF
counter_step:   lda a:$1652                     ; $85:EAD0
                asl a
                tax
                inc a:$1680
                lda a:$1680
                cmp f:$8BF5EA,x
                bcs counter_full
counter_next:   jsl $85E592                     ; $85:EAE1
                cmp #$03
counter_next_end:                               ; $85:EAE7
.assert team_entry_rtl = $85EACF, error
.assert counter_step = $85EAD0, error
.assert counter_next = $85EAE1, error
.assert counter_next_end = $85EAE7, error

.segment "R85EB1B"
.org $85EB1B
.a8
.i8
counter_full:   sec                             ; $85:EB1B
counter_rtl:    rtl                             ; $85:EB1C
.assert counter_full = $85EB1B, error
.assert counter_rtl = $85EB1C, error
