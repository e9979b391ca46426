; The special-match frame step $0C:A9A1 with its three stoppage handlers of
; the type-4 kinds ($0C:AAB7, $0C:AABC, $0C:AADE), and the result record
; $24:8BBB with its clock conversion $24:8C54. The kind table $0C:AAAF
; (four words) is cartridge data between the step and its handlers.
.include "reading.inc"

; ---- The frame step -----------------------------------------------------------------

.segment "R8CA9A1"
.org $8CA9A1
.a16
.i16
frame_step:     lda z:$E6                       ; $0C:A9A1: the end delay
                beq fs_type
                dec z:$E6
                bne fs_type
fs_fade:        jsl $80A294                     ; $0C:A9A9: fade to black
fs_mode9:       lda #$0009                      ; $0C:A9AD
                jsl $80B2F8                     ; $0C:A9B0: game mode 9
fs_type:        lda z:$E8                       ; $0C:A9B4
fs_type_cmp:    cmp #$0005                      ; $0C:A9B6
                beq fs_type5
; The other types: the start timer, the quit by Select, the kind's handler.
                lda a:$06B8
                beq fs_quit
                dec a:$06B8
                bne fs_quit
                stz z:$B6
                stz z:$F0
                lda z:$78
                and #$001F
                sta a:$19C0
fs_quit:        lda a:$1EA0
                cmp #$000F
                bne fs_kind
                lda z:$28
                and #$2000
                beq fs_kind
                inc a:$06BA
                lda #$00EB
fs_quit_sound:  jsl $80BF05
                jsl $80A294
                lda #$0009
                jsl $80B2F8
fs_kind:        lda f:$7ED70E
                asl a
                tax
fs_kind_jump:   jmp ($AAAF,x)
; Type 5: both start timers, the resume request, the first stoppage.
fs_type5:       dec a:$06BC
                bne fs_start
                stz z:$F0
fs_start:       dec a:$06B8
                bne fs_resume
                lda #$0001
                sta f:$7ED716
fs_resume:      lda f:$7ED718
                beq fs_stop
                lda #$0000
                sta f:$7ED718
                stz z:$B6
                lda z:$78
                and #$001F
                sta a:$19C0
fs_stop:        lda z:$BC
                bne fs_done
                lda z:$BA
                bne fs_first
fs_done:        rtl
fs_first:       inc z:$B6
                inc z:$D0
                sta z:$BC
                cmp #$0005
                bne fs_plain
                lda a:$042A
                bmi fs_left
                lda f:$7ED708
                cmp #$0002
                beq fs_target
                cmp #$0004
                beq fs_target
                cmp #$0005
                bne fs_plain
fs_target:      jsl $83F2EB
                bra fs_success
fs_left:        lda f:$7ED708
                cmp #$0003
                bne fs_plain
                lda f:$7ED70C
                bne fs_success
                lda #$FFE2
                bra fs_fail
fs_plain:       lda f:$7ED70C
                bne fs_success
                lda #$FFF6
fs_fail:        sta f:$7ED712
                lda #$4000
                bra fs_store
fs_success:     lda #$8000
fs_store:       sta f:$7ED70C
fs_result:      jsl $A48BBB
                lda f:$7ED70C
                and #$4000
                beq fs_long
                lda #$00E0
                bra fs_delay
fs_long:        lda #$0120
fs_delay:       sta z:$E6
                rtl
.assert frame_step = $8CA9A1, error
.assert fs_fade = $8CA9A9, error
.assert fs_mode9 + 2 = $8CA9AF, error            ; where LDA #$09 ends at 8 bits
.assert fs_type = $8CA9B4, error
.assert fs_type_cmp + 2 = $8CA9B8, error         ; where CMP #$05 ends at 8 bits
.assert * <= $8CAAAF, error                      ; the kind table

; With an 8-bit accumulator: the low bytes of $00E6 and $00E8, and the
; interpreter at the high byte of LDA #$0009 or of CMP #$0005.
.segment "R8CA9A1_M1X1"
.org $8CA9A1
.a8
.i8
                lda z:$E6
                beq fs_m1_type
                dec z:$E6
                bne fs_m1_type
                jsl $80A294
                lda #$09
fs_m1_end9:     brk                             ; $0C:A9AF: the interpreter goes on
                jsl $80B2F8
fs_m1_type:     lda z:$E8
                cmp #$05
fs_m1_end:      brk                             ; $0C:A9B8: the interpreter goes on
.assert fs_m1_end9 = $8CA9AF, error
.assert fs_m1_type = $8CA9B4, error
.assert fs_m1_end = $8CA9B8, error

; ---- The type-4 kinds' stoppage handlers ------------------------------------------------

.segment "R8CAAB7"
.org $8CAAB7
.a16
.i16
kind2:          jsr $AF65                       ; $0C:AAB7: the stop test
                bra kinds_tail
kinds13:        lda z:$A6                       ; $0C:AABC
                beq kinds_tail
                cmp #$1000
                bcs kinds_tail
                lda #$0001                      ; a restart for team 1 stops play
                sta z:$BA
kinds_tail:     lda z:$BC                       ; $0C:AACA
                bne kinds_done
                lda z:$BA
                beq kinds_done
                sta z:$BC
                inc z:$B6
                lda #$0040
                sta z:$E6
kinds_done:     rtl
.assert kind2 = $8CAAB7, error
.assert kinds13 = $8CAABC, error
.assert * <= $8CAADE, error

.segment "R8CAADE"
.org $8CAADE
.a16
.i16
kind0:          lda z:$BC                       ; $0C:AADE
                bne k0_resume
                lda z:$BA
                bne k0_new
                rtl
k0_new:         cmp #$0005
                bne k0_kind
k0_goal:        jsl $8386A1
                lda #$0001
k0_kind:        sta z:$BC
                lda #$1000
                sta z:$C8
k0_place:       jsl $A4DB90
k0_resume:      lda z:$C0                       ; $0C:AAFE
                bne k0_done
k0_check:       jsl $83D4B6
                bcs k0_done
                lda a:$045C
                sta a:$11F4
                lda #$8000
                trb a:$11FA
                stz z:$BA
                stz z:$BC
                stz z:$EE
k0_done:        rtl
.assert kind0 = $8CAADE, error
.assert * = $8CAB1B, error                       ; the per-kind step

; ---- The result record ------------------------------------------------------------------

.segment "RA48BBB"
.org $A48BBB
.a16
.i16
result:         lda f:$7ED70C                   ; $24:8BBB
result_bit:     bit #$4000
                beq result_time
                ldx #$000A                      ; a failure: 0:30.00 used, no values
result_clear:   stz a:$1CF0,x
                dex
                dex
                bpl result_clear
                lda #$3000
                sta a:$1CF0
                rtl
result_time:    sed                             ; 0:30.00 minus clock 1
                lda a:$14F3
                and #$00FF
                sta z:$18
                sec
                lda #$0000
                sbc z:$18
                sta a:$1CF0
                lda #$0030
                sbc a:$14F0
                sta a:$1CF1
                cld
                sep #$20                        ; clock 2 as it stands
                lda a:$14F7
                sta a:$1CF5
                rep #$20
                lda a:$14F4
                sta a:$1CF6
                lda a:$14F2                     ; clock 1 in tenths
                sta z:$08
                lda a:$14F0
                sta z:$0A
result_tenths1: jsr .loword(tenths)
                clc
                adc a:$1CEC
                sta a:$1CF3
                lda z:$BA                       ; clock 2 only after a goal ...
                eor #$0005
                ora a:$17C6
                bne result_none
                lda f:$7ED708                   ; ... that hit the target in kinds 2, 4 and 5
                dec a
                dec a
                beq result_target
                dec a
                dec a
                beq result_target
                dec a
                bne result_clock2
result_target:  lda f:$7ED712
                bmi result_none
                beq result_none
result_clock2:  lda a:$14F6
                sta z:$08
                lda a:$14F4
                sta z:$0A
result_tenths2: jsr .loword(tenths)
                bra result_store
result_none:    tdc
result_store:   sta a:$1CF8
                clc
                adc a:$1CF3
                bpl result_total
                tdc
result_total:   sta a:$1CFA
                rtl
.assert result = $A48BBB, error
.assert result_bit + 2 = $A48BC1, error          ; the operand's $40, an RTI at 8 bits
.assert * <= $A48C54, error

; With an 8-bit accumulator: the low byte of the result word, BIT #$00 and
; the operand's high byte $40 as RTI.
.segment "RA48BBB_M1X1"
.org $A48BBB
.a8
.i8
                lda f:$7ED70C
                bit #$00
result_m1_rti:  rti                             ; $24:8BC1: the interpreter runs it
.assert result_m1_rti = $A48BC1, error

.segment "RA48C54"
.org $A48C54
.a16
.i16
tenths:         stz z:$00                       ; $24:8C54
                lda z:$09                       ; tenths and hundredths
                and #$00FF
                sed
tenths_tens:    sec
                sbc #$0010
                bcc tenths_secs
                inc z:$00
                bra tenths_tens
tenths_secs:    lda z:$0A
                beq tenths_done
                sta z:$02
tenths_loop:    cld                             ; ten tenths per step of min_sec
                lda z:$00
                clc
                adc #$000A
                sta z:$00
                sed
                lda z:$02
                sec
                sbc #$0001
                sta z:$02
                bne tenths_loop
tenths_done:    lda z:$00
                cld
                rts
.assert tenths = $A48C54, error
.assert * <= $A48C86, error
