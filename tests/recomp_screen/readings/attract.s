; The boot and attract sequence: the per-frame dispatcher $80:A0A8 (its
; handler table $80:A0C9 is cartridge data, not part of the reading) and
; the ten step handlers with the colour rotation $00:A273.
.include "reading.inc"
.include "../../recomp_kernel/readings/fill.inc"

.segment "R80A0A8"
.org $80A0A8
.a16
.i16
attract_step:   rep #$30                        ; $80:A0A8
                lda a:$00F8
                and #$3000
                beq attract_jump
                inc a:$0062                     ; $80:A0B2
                inc a:$0062
attract_jump:   lda a:$0060                     ; $80:A0B8
                asl a
                phx
                tax
                lda f:$80A0C9,x
                plx
                sta a:$0000
attract_vector: jmp ($0000)                     ; $80:A0C6
.assert attract_step = $80A0A8, error
.assert attract_jump = $80A0B8, error
.assert attract_vector = $80A0C6, error
.assert * = $80A0C9, error                      ; the handler table

.segment "R80A0DF"
.org $80A0DF
.a16
.i16
attract_setup:  jsl $808305                     ; $00:A0DF
                jsl $8082E0
                jsl $80B3DA
                jsl $809F13
setup_fill:     fill_block 1, $00, $0060, $12, $0000   ; $00:A0EF
                stz a:$0050                     ; $00:A105
                jsl $808A5B
                jsl $808AA0
                jsl $8082E0
                sep #$20                        ; $00:A114
                lda #$22
                sta a:$210B
                rep #$20
                jsl $8082F2                     ; $00:A11D
                lda #$0013                      ; $00:A121
                sta a:$1EBE
                ldx #$84E8
                jsl $80B527
                ldy #$8889                      ; $00:A12E
                jsl $80A31D
                jsl $80A310                     ; $00:A135
                lda #$0400                      ; $00:A139
                sta a:$13B0
                lda #$0100
                sta a:$13A0
                sta a:$13C0
                stz a:$13D0
                lda #$0019
                sta a:$1EA4
                lda #$0003
                sta a:$0066
                inc a:$0060
                rtl
.assert attract_setup = $80A0DF, error
.assert setup_fill = $80A0EF, error
.assert * = $80A15B, error

attract_scroll: lda z:$3A                       ; $00:A15B
                lsr a
                bcs scroll_step
                ldx #$8527
                jsl $80A031
                lda a:$0064                     ; $00:A167
                inc a
                and #$0003
                sta a:$0064
                asl a
                clc
                adc #$2C06
                ldx z:$4A
                dex
                dex
                sta f:$7E0000,x
scroll_step:    lda a:$13A0                     ; $00:A17E
                sec
                sbc #$0008
                sta a:$13A0
                bne scroll_done
                stz a:$13C0                     ; $00:A18A
                inc a:$0060
scroll_done:    rtl                             ; $00:A190
.assert attract_scroll = $80A15B, error
.assert scroll_step = $80A17E, error
.assert scroll_done = $80A190, error

attract_cycle:  lda z:$3A                       ; $00:A191
                and #$0003
                bne cycle_done
                ldx #$2C64                      ; $00:A198
                jsr .loword(rotate)
                dec a:$0066                     ; $00:A19E
                bne cycle_done
                inc a:$0060                     ; $00:A1A3
cycle_done:     rtl                             ; $00:A1A6
.assert attract_cycle = $80A191, error
.assert cycle_done = $80A1A6, error

attract_vscroll: lda a:$13B0                    ; $00:A1A7
                sec
                sbc #$0002
                sta a:$13B0
                bit #$0100
                bne vscroll_done
step_done:      lda #$0001                      ; $00:A1B6: the shared tail
                sta a:$006A
                inc a:$0060
vscroll_done:   rtl                             ; $00:A1BF
.assert attract_vscroll = $80A1A7, error
.assert step_done = $80A1B6, error
.assert vscroll_done = $80A1BF, error

attract_counters: lda #$000A                    ; $00:A1C0
                sta a:$0064
                sta a:$0066
                sta a:$0068
                ldy #$88AE
                jsl $80A31D
                lda #$0000                      ; $00:A1D3
                jsl $80C048
                inc a:$0060                     ; $00:A1DA
                rtl
.assert attract_counters = $80A1C0, error
.assert * = $80A1DE, error

attract_phases: lda a:$0064                     ; $00:A1DE
                beq phase_row2
                cmp #$000A                      ; $00:A1E3
                bne phase_row1
                ldy #$88B6                      ; $00:A1E8
                jsl $80A31D
phase_row1:     dec a:$0064                     ; $00:A1EF
                ldx #$2C2C
                jsr .loword(rotate)
phase_row2:     lda a:$0066                     ; $00:A1F8
                bmi phase_delay
                ldx #$2C4C                      ; $00:A1FD
                jsr .loword(rotate)
                dec a:$0066                     ; $00:A203
                lda #$0003
                sta a:$006A
                rtl
phase_delay:    lda a:$006A                     ; $00:A20D
                beq phase_row0
                dec a:$006A                     ; $00:A212
                bne phases_done
                ldy #$88A6                      ; $00:A217
                jml $80A31D
phase_row0:     lda a:$0068                     ; $00:A21E
                bpl phase_even
                bra step_done                   ; $00:A223
phase_even:     lda z:$3A                       ; $00:A225
                lsr a
                bcs phases_done
                dec a:$0068                     ; $00:A22A
                ldx #$2C0A
                jsr .loword(rotate)
phases_done:    rtl                             ; $00:A233
.assert attract_phases = $80A1DE, error
.assert phase_row1 = $80A1EF, error
.assert phase_row2 = $80A1F8, error
.assert phase_delay = $80A20D, error
.assert phase_row0 = $80A21E, error
.assert phase_even = $80A225, error
.assert phases_done = $80A233, error

attract_white:  lda f:$7E2C00                   ; $00:A234
                clc
                adc #$0421
                sta f:$7E2C00
                sta f:$7E2C02
                cmp #$7FFF
                bne white_upload
                lda #$0100                      ; $00:A249
                sta a:$006A
                inc a:$0060
white_upload:   jsl $80A310                     ; $00:A252
                rtl
.assert attract_white = $80A234, error
.assert white_upload = $80A252, error
.assert * <= $80A25A, error

.segment "R80A25A"
.org $80A25A
.a16
.i16
attract_skip:   lda z:$F8                       ; $00:A25A
                and #$3000
                bne wait_next
attract_wait:   dec a:$006A                     ; $00:A261
                bne wait_done
wait_next:      inc a:$0060                     ; $00:A266
wait_done:      rtl                             ; $00:A269
attract_fade:   dec a:$1EA0                     ; $00:A26A
                bne fade_done
                inc a:$0062                     ; $00:A26F
fade_done:      rtl                             ; $00:A272
rotate:         lda f:$7E0000,x                 ; $00:A273
                pha
                inx
                inx
rotate_loop:    lda f:$7E0000,x                 ; $00:A27A
                sta f:$7DFFFE,x
                inx
                inx
                txa
                and #$001F
                bne rotate_loop
                pla                             ; $00:A28A
                sta f:$7DFFFE,x
                jsl $80A310
                rts
.assert attract_skip = $80A25A, error
.assert attract_wait = $80A261, error
.assert wait_next = $80A266, error
.assert wait_done = $80A269, error
.assert attract_fade = $80A26A, error
.assert fade_done = $80A272, error
.assert rotate = $80A273, error
.assert rotate_loop = $80A27A, error
.assert * <= $80A294, error                     ; the palette task start follows
