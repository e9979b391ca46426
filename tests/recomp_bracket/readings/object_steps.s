; The object steps of bank $85 around the possession services, the object
; check with its branch on $0078, and the short entry prefixes, all entered
; with 8-bit registers and the object page in D.
;
; Fitted: the Part gives steps, not bytes. Work bytes are absolute, the
; object's fields direct page. A stated hand-over right after an immediate
; load, test or mask stands at that immediate's high byte (the 16-bit
; code's operand): $85:EB42, $85:EBD6, $85:ECFB, $85:ED6C,
; $85:EDD3, $85:EE02, $85:EE3A, $85:EEC5, $85:EEDF, $85:EF05, $85:EF4B,
; $85:EFF2.
.include "reading.inc"

.segment "R85EB3B"
.org $85EB3B
.a8
.i8
clock_plus_four: sed                            ; $85:EB3B
                lda a:$16D0
                clc
                adc #$04
clock_plus_four_end:                            ; $85:EB42
.assert clock_plus_four = $85EB3B, error
.assert clock_plus_four_end = $85EB42, error

; The object check; the carry chooses, then bit 7 of $0078 the
; continuation ($85:EBCC or $85:ECF1, past the routines between).
.segment "R85EBA1"
.org $85EBA1
.a8
.i8
object_check:   jsl $98FC0F                     ; $85:EBA1
                bcs object_check_set
object_check_rtl: rtl                           ; $85:EBA7
object_check_set: lda a:$0078                   ; $85:EBA8
                bpl object_check_low
                jmp .loword(field_three)        ; $85:EBAD
object_check_low: bra field_seven               ; $85:EBB0
.assert object_check = $85EBA1, error
.assert object_check_rtl = $85EBA7, error
.assert object_check_set = $85EBA8, error
.assert object_check_low = $85EBB0, error
.assert * = $85EBB2, error

.segment "R85EBCC"
.org $85EBCC
.a8
.i8
field_seven:    jsl $85FC3B                     ; $85:EBCC
field_seven_mask: lda a:$0078                   ; $85:EBD0
                xba
                and #$07
field_seven_end:                                ; $85:EBD6
.assert field_seven = $85EBCC, error
.assert field_seven_mask = $85EBD0, error
.assert field_seven_end = $85EBD6, error

.segment "R85ECF1"
.org $85ECF1
.a8
.i8
field_three:    jsl $85FC3B                     ; $85:ECF1
field_three_mask: lda a:$0078                   ; $85:ECF5
                xba
                and #$03
field_three_end:                                ; $85:ECFB
.assert field_three = $85ECF1, error
.assert field_three_mask = $85ECF5, error
.assert field_three_end = $85ECFB, error

.segment "R85ED67"
.org $85ED67
.a8
.i8
past_six:       lda a:$00C2                     ; $85:ED67
                cmp #$06
past_six_end:                                   ; $85:ED6C
.assert past_six = $85ED67, error
.assert past_six_end = $85ED6C, error

.segment "R85EDD1"
.org $85EDD1
.a8
.i8
x_19:           ldx #$19                        ; $85:EDD1
x_19_end:                                       ; $85:EDD3
.assert x_19 = $85EDD1, error
.assert x_19_end = $85EDD3, error

.segment "R85EE00"
.org $85EE00
.a8
.i8
a_10_first:     lda #$10                        ; $85:EE00
a_10_first_end:                                 ; $85:EE02
.assert a_10_first = $85EE00, error
.assert a_10_first_end = $85EE02, error

.segment "R85EE38"
.org $85EE38
.a8
.i8
a_10_second:    lda #$10                        ; $85:EE38
a_10_second_end:                                ; $85:EE3A
.assert a_10_second = $85EE38, error
.assert a_10_second_end = $85EE3A, error

.segment "R85EEB9"
.org $85EEB9
.a8
.i8
ball_heights:   jsl $80DA05                     ; $85:EEB9
ball_heights_clear: stz a:$0410                 ; $85:EEBD
                stz a:$040E
x_0e:           ldx #$0E                        ; $85:EEC3
x_0e_end:                                       ; $85:EEC5
.assert ball_heights = $85EEB9, error
.assert ball_heights_clear = $85EEBD, error
.assert x_0e = $85EEC3, error
.assert x_0e_end = $85EEC5, error

.segment "R85EED9"
.org $85EED9
.a8
.i8
owner_ff:       jsl $80D5BC                     ; $85:EED9
owner_ff_load:  lda #$FF                        ; $85:EEDD
owner_ff_end:                                   ; $85:EEDF
.assert owner_ff = $85EED9, error
.assert owner_ff_load = $85EEDD, error
.assert owner_ff_end = $85EEDF, error

.segment "R85EEF2"
.org $85EEF2
.a8
.i8
owner_turn:     tdc                             ; $85:EEF2
                sta a:$00DE
                jsl $80D5AC                     ; $85:EEF6
owner_turn_next: jsl $80D797                    ; $85:EEFA
owner_turn_dir: ldy z:$2E                       ; $85:EEFE
                lda a:$DB48,y
                and #$FF
owner_turn_end:                                 ; $85:EF05
.assert owner_turn = $85EEF2, error
.assert owner_turn_next = $85EEFA, error
.assert owner_turn_dir = $85EEFE, error
.assert owner_turn_end = $85EF05, error

.segment "R85EF32"
.org $85EF32
.a8
.i8
owner_clear:    stz a:$00C0                     ; $85:EF32
                tdc
                sta a:$00DE
                sta a:$00C8
                stz a:$00BA
                jsl $80D5AC                     ; $85:EF3F
owner_clear_next: jsl $80D786                   ; $85:EF43
owner_clear_load: lda z:$76                     ; $85:EF47
                ldx #$0B
owner_clear_end:                                ; $85:EF4B
.assert owner_clear = $85EF32, error
.assert owner_clear_next = $85EF43, error
.assert owner_clear_load = $85EF47, error
.assert owner_clear_end = $85EF4B, error

; The continuation after the ball-owner service is the same bytes at
; either accumulator width (8-bit index registers).
.segment "R85EF51"
.org $85EF51
.a8
.i8
owner_take:     jsl $80D7AB                     ; $85:EF51
owner_take_rest: stz a:$11E8                    ; $85:EF55
                stz a:$00C0
                stz a:$00BA
                tdc
                sta a:$00DE
                sta a:$00C8
                ldx z:$76
                lda a:$002C,x
                sta a:$00D8
                tay
                ldx #$20
owner_take_end:                                 ; $85:EF70
.assert owner_take = $85EF51, error
.assert owner_take_rest = $85EF55, error
.assert owner_take_end = $85EF70, error

.segment "R85EFF0"
.org $85EFF0
.a8
.i8
y_1e:           ldy #$1E                        ; $85:EFF0
y_1e_end:                                       ; $85:EFF2
.assert y_1e = $85EFF0, error
.assert y_1e_end = $85EFF2, error
