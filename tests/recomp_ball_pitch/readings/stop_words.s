; The match-event countdown set at $83:8EAE, and the play stop word's
; setter $83:8F04.
;
; $83:8EAE is given byte by byte ($A9 $E0 $01 $8D $8C $04 $6B). Its only
; native form reads those bytes with 8-bit registers and runs on into the
; zone test $83:8EB5 of the end-line exit step, whose opening (SEC; LDA
; $12A2; SBC #W1; STA $00) is taken as far as that 8-bit reading passes
; through it: the reading takes the high byte of W1 as ORA ($85,X), so W1
; is $01xx; its low byte at $83:8EBA is cartridge data. The setter's bytes
; are fitted between its entry and the next routine $83:8F0D.
.include "reading.inc"

.segment "R838EAE"
.org $838EAE
.a16
.i16
event_countdown: lda #$01E0                     ; $83:8EAE: 480 frames
                sta a:$048C
                rtl                             ; $83:8EB4
zone_test:      sec                             ; $83:8EB5
                lda a:$12A2                     ; length_units
zone_w1:        sbc #$0140                      ; $83:8EB9: W1, the far zone's depth
zone_store:     sta z:$00                       ; $83:8EBC
.assert event_countdown = $838EAE, error
.assert zone_test = $838EB5, error
.assert zone_w1 + 1 = $838EBA, error
.assert zone_store = $838EBC, error
.assert * = $838EBE, error

; The same bytes with 8-bit registers: LDA #$E0, then the 16-bit value's
; high byte and the store read as ORA ($8D,X) and STY $6B04; on through the
; zone test's SEC, LDA $12A2 and SBC #W1 (low byte), whose high byte and
; the store read as ORA ($85,X); the store's operand byte $00 is where the
; interpreter goes on.
.segment "R838EAE_M1X1"
.org $838EAE
.a8
.i8
                lda #$E0
                ora ($8D,x)
                sty a:$6B04
                sec
                lda a:$12A2
                sbc #$40
                ora ($85,x)
countdown_m1_end: brk                           ; $83:8EBD: the interpreter goes on
.assert countdown_m1_end = $838EBD, error

; The stop word's setter: A goes into the stop word only while no restart
; kind is set; Y = the restart kind.
.segment "R838F04"
.org $838F04
.a16
.i16
stop_setter:    ldy a:$00BC                     ; $83:8F04: restart kind
                bne stop_setter_rts
                sta a:$00BA                     ; $83:8F09: stop word
stop_setter_rts: rts                            ; $83:8F0C
.assert stop_setter = $838F04, error
.assert stop_setter_rts = $838F0C, error
.assert * = $838F0D, error                      ; the next routine
