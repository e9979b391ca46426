; Controller reading: the pad word update, the start-up slot check with its
; test, the manual and per-frame multitap tests and the per-frame read.
.include "reading.inc"

; The multitap test from the wait on (8-bit registers): bit 1 of each port
; into latched1/latched2 while the latch is high, into released1/released2
; after it is released, then the decision into $0000. Labels: the wait, the
; two read loops and the end, named with the prefix `p`.
.macro multitap p, latched1, latched2, released1, released2
.a8
.i8
.ident(.concat(p, "_wait")):
                lda a:$4212
                lsr a
                bcs .ident(.concat(p, "_wait"))
                stz a:$4016
                lda #$01
                sta a:$4016
                ldx #$08
.ident(.concat(p, "_latched")):
                lda a:$4016
                lsr a
                lsr a
                rol z:latched1
                lda a:$4017
                lsr a
                lsr a
                rol z:latched2
                dex
                bne .ident(.concat(p, "_latched"))
                stz a:$4016
                ldx #$08
.ident(.concat(p, "_released")):
                lda a:$4016
                lsr a
                lsr a
                rol z:released1
                lda a:$4017
                lsr a
                lsr a
                rol z:released2
                dex
                bne .ident(.concat(p, "_released"))
                lda z:latched1
                cmp #$FF
                bne .ident(.concat(p, "_port2"))
                lda z:released1
                cmp #$FF
                beq .ident(.concat(p, "_port2"))
                lda #$80
                sta z:$00
.ident(.concat(p, "_port2")):
                lda z:latched2
                cmp #$FF
                bne .ident(.concat(p, "_end"))
                lda z:released2
                cmp #$FF
                beq .ident(.concat(p, "_end"))
                lda z:$00
                ora #$40
                sta z:$00
.ident(.concat(p, "_end")):
.endmacro

.segment "R808604"
.org $808604
.a16
.i16
pad_update:     sep #$20                        ; $80:8604
                rep #$10
pad_wait:       lda a:$4212                     ; $80:8608
                lsr a
                bcs pad_wait
                rep #$20
                ldx #$0006
pad_loop:       lda z:$20,x                     ; $80:8613
                eor #$FFFF
                ldy z:$10,x
                sty z:$20,x
                and z:$20,x
                sta z:$28,x
                tya
                and #$000F
                beq pad_next
                stz z:$20,x                     ; $80:8626
                stz z:$28,x
pad_next:       dex                             ; $80:862A
                dex
                bpl pad_loop
                lda z:$28                       ; $80:862E
                ora z:$2A
                ora z:$2C
                ora z:$2E
                sta z:$F8
                rtl
.assert pad_update = $808604, error
.assert pad_wait = $808608, error
.assert pad_loop = $808613, error
.assert pad_next = $80862A, error
.assert * = $808639, error

.segment "R80C33A"
.org $80C33A
.a16
.i16
startup_check:  jsl manual_test                 ; $80:C33A
                lda z:$00                       ; $80:C33E
                bit #$0080
                bne startup_halt
                bit #$0040                      ; $80:C345
                beq startup_pass
                jsl adapter_probe               ; $80:C34A
                jsr .loword(slot_check)         ; $80:C34E
                bcs startup_halt                ; $80:C351
startup_pass:   clc                             ; $80:C353
                rtl
startup_halt:   jml $808345                     ; $80:C355: the halt screen
.assert startup_check = $80C33A, error
.assert startup_pass = $80C353, error
.assert startup_halt = $80C355, error
.assert * <= $80C35B, error

.segment "R80C35B"
.org $80C35B
.a16
.i16
slot_check:     lda z:$09                       ; $80:C35B
                jsr .loword(refused)
                bcs slot_done
                lda z:$0A
                jsr .loword(refused)
                bcs slot_done
                lda z:$0B
                jsr .loword(refused)
                bcs slot_done
                lda z:$0C
                jsr .loword(refused)
slot_done:      rts                             ; $80:C375
refused:        and #$00FF                      ; $80:C376
                cmp #$0003
                beq refused_done
                cmp #$001F
                beq refused_done
                clc
refused_done:   rts                             ; $80:C384
.assert slot_check = $80C35B, error
.assert slot_done = $80C375, error
.assert refused = $80C376, error
.assert refused_done = $80C384, error

.segment "R80C3A4"
.org $80C3A4
.a16
.i16
manual_test:    sep #$30                        ; $80:C3A4
                stz z:$00
                multitap "manual", $02, $04, $01, $03
                rep #$30
                rtl
.assert manual_test = $80C3A4, error
.assert manual_wait = $80C3A8, error
.assert manual_latched = $80C3B8, error
.assert manual_released = $80C3CE, error
.assert manual_end = $80C401, error
.assert * = $80C404, error

.segment "R80C44E"
.org $80C44E
.a16
.i16
adapter_probe:  sep #$30                        ; $80:C44E
probe_wait:     lda a:$4212                     ; $80:C450
                lsr a
                bcs probe_wait
                lda #$FF                        ; $80:C456
                sta a:$4201
                stz a:$4016
                lda #$01
                sta a:$4016
                stz a:$4016
                ldy #$10
probe_slots23:  lda a:$4017                     ; $80:C468
                rep #$20
                lsr a
                rol z:$06
                lsr a
                rol z:$0E
                sep #$20
                lda a:$4016
                rep #$20
                lsr a
                rol z:$01
                sep #$20
                dey
                bne probe_slots23
                lda z:$06                       ; $80:C482
                and #$0F
                sta z:$09
                lda z:$0E
                and #$0F
                sta z:$0A
                lda z:$01
                and #$0F
                sta z:$08
                lda a:$4017
                lsr a
                rol z:$09
                lsr a
                rol z:$0A
                lda a:$4016
                lsr a
                rol z:$08
                lda #$7F
                sta a:$4201
                ldy #$10
probe_slots45:  lda a:$4017                     ; $80:C4AA
                rep #$20
                lsr a
                rol z:$06
                lsr a
                rol z:$0E
                sep #$20
                dey
                bne probe_slots45
probe_tail:     lda z:$06                       ; $80:C4BA
                and #$0F
                sta z:$0B
                lda z:$0E
                and #$0F
                sta z:$0C
                lda a:$4017
                lsr a
                rol z:$0B
                lsr a
                rol z:$0C
                lda #$FF
                sta a:$4201
                rep #$30
probe_rtl:      rtl                             ; $80:C4D6
.assert adapter_probe = $80C44E, error
.assert probe_wait = $80C450, error
.assert probe_slots23 = $80C468, error
.assert probe_slots45 = $80C4AA, error
.assert probe_tail = $80C4BA, error
.assert probe_rtl = $80C4D6, error

.segment "R80C7C3"
.org $80C7C3
.a16
.i16
frame_read:     php                             ; $80:C7C3
                sep #$30
                stz z:$00
frame_wait:     lda a:$4212                     ; $80:C7C8
                and #$01
                bne frame_wait
                lda a:$4219                     ; $80:C7CF
                sta z:$11
                lda a:$4218
                sta z:$10
                and #$0F
                sta z:$90
                lda a:$4016
                lsr a
                rol z:$90
                lda a:$421B
                sta z:$13
                lda a:$421A
                sta a:$0012
                and #$0F
                sta z:$92
                lda a:$421F
                sta z:$15
                lda a:$421E
                sta z:$14
                and #$0F
                sta z:$94
                lda a:$4017
                lsr a
                rol z:$92
                lsr a
                rol z:$94
                lda #$7F
                sta a:$4201
                ldy #$10
frame_serial:   lda a:$4017                     ; $80:C810
                rep #$20
                lsr a
                rol z:$16
                lsr a
                rol z:$08
                sep #$20
                dey
                bne frame_serial
                lda z:$16                       ; $80:C820
                and #$0F
                sta z:$96
                lda z:$08
                and #$0F
                sta z:$01
frame_17th:     lda a:$4017                     ; $80:C82C
                lsr a
                rol z:$96
                lsr a
                rol z:$01
                lda #$FF
                sta a:$4201
                plp
.a16
.i16
frame_rts:      rts                             ; $80:C83B
.assert frame_read = $80C7C3, error
.assert frame_wait = $80C7C8, error
.assert frame_serial = $80C810, error
.assert frame_17th = $80C82C, error
.assert frame_rts = $80C83B, error

.segment "R80C88C"
.org $80C88C
.a16
.i16
frame_test:     php                             ; $80:C88C
                sep #$30
                stz z:$00
                multitap "test", $0B, $0D, $0A, $0C
                plp
.a16
.i16
frame_test_rts: rts                             ; $80:C8EB
.assert frame_test = $80C88C, error
.assert test_wait = $80C891, error
.assert test_latched = $80C8A1, error
.assert test_released = $80C8B7, error
.assert test_end = $80C8EA, error
.assert frame_test_rts = $80C8EB, error
