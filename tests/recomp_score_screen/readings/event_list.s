; The score screen's event list: the window table's first build $8B:A713,
; the per-frame build $8B:A71A, the split of the window at the end of the
; ring $8B:A786 with the band lengths $8B:A7CE, and the scroll step
; $8B:A7E3.
;
; Fitted: the build writes the second word $0003 with the first's load and
; the band count of 74 lines once for two entries; the scroll step keeps
; the index of the entering entry in X and Y ($00 := X up, Y down), and
; the wrap of a negative ring line lies after the step's last RTS, at
; $8B:A886-$8B:A88F.
.include "reading.inc"

; STA $7E0000+off,X.
.macro put_at off
                sta f:$7E0000 + off,x
.endmacro

.segment "R8BA713"
.org $8BA713
.a16
.i16
first_build:    lda #$0000                      ; $8B:A713
                sta f:$7EEF50                   ; the buffer byte
.assert first_build = $8BA713, error
.assert * = $8BA71A, error

build:          jsr .loword(split)              ; $8B:A71A
                sep #$20
.a8
                ldx #$EFC0
                lda f:$7EEF50
                beq build_counts
                ldx #$EFA0
build_counts:   lda #$7F                        ; $8B:A72B
                put_at 0
                lda #$24
                put_at 3
                lda z:$08                       ; band 1 lines
                put_at 6
                lda z:$0A                       ; band 2 lines
                put_at 9
                lda #$08
                put_at 12
                lda #$00
                put_at 15
                rep #$20
.a16
                lda #$0003
                put_at 1
                put_at 4
                lda #$0034
                put_at 13
                lda z:$0C
                clc
                adc #$0004
                put_at 7
                lda z:$0E
                clc
                adc #$0004
                put_at 10
                sep #$20
.a8
                lda f:$7EEF50
                eor #$01
                sta f:$7EEF50
                rep #$20
.a16
build_rts:      rts                             ; $8B:A785
.assert build = $8BA71A, error
.assert build_counts = $8BA72B, error
.assert build_rts = $8BA785, error

split:          lda a:$19A6                     ; $8B:A786: the ring line
                bmi split_negative
split_cmp:      cmp #$0031                      ; $8B:A78B
                bcs split_end
                lda #$0018
                sta z:$08
                sta z:$0A
                lda a:$19A6
                sta z:$0C
                sta z:$0E
split_rts1:     rts                             ; $8B:A79E
split_end:      sec                             ; $8B:A79F
                lda #$0060
                sbc a:$19A6
split_call1:    jsr .loword(bands)              ; $8B:A7A6
                lda a:$19A6
                sta z:$0C
                sec
                sbc #$0060
                sta z:$0E
split_rts2:     rts                             ; $8B:A7B4
split_negative: sec                             ; $8B:A7B5
split_lda0:     lda #$0000                      ; $8B:A7B6
                sbc a:$19A6
split_call2:    jsr .loword(bands)              ; $8B:A7BC
                lda a:$19A6
                clc
                adc #$0060
                sta z:$0C
                lda a:$19A6
                sta z:$0E
split_rts3:     rts                             ; $8B:A7CD
.assert split = $8BA786, error
.assert split_cmp + 2 = $8BA78D, error
.assert split_rts1 = $8BA79E, error
.assert split_call1 = $8BA7A6, error
.assert split_rts2 = $8BA7B4, error
.assert split_lda0 + 2 = $8BA7B8, error
.assert split_call2 = $8BA7BC, error
.assert split_rts3 = $8BA7CD, error

bands:          bne bands_first                 ; $8B:A7CE: Z from the caller
                lda #$0001
bands_first:    sta z:$08
                lda #$0030
                sec
                sbc z:$08
                bne bands_second
                lda #$0001
bands_second:   sta z:$0A
bands_rts:      rts                             ; $8B:A7E2
.assert bands = $8BA7CE, error
.assert bands_rts = $8BA7E2, error

scroll:         lda a:$19AC                     ; $8B:A7E3: a step running?
                bne scroll_step
                lda a:$0020                     ; the four pads held
                ora a:$0022
                ora a:$0024
                ora a:$0026
                sta z:$18
                bit #$0C00                      ; Up or Down
                beq bands_rts
scroll_up_test: bit #$0800                      ; $8B:A7FB
                beq scroll_down
                ldx #$FFFF
                ldy #$FFFE
                bra scroll_delta
scroll_down:    ldx #$0001                      ; $8B:A808
                ldy #$0002
scroll_delta:   sty a:$19AE                     ; $8B:A80E
                txa
                bpl scroll_down_test
                lda a:$19A8                     ; up: not from the top
                beq scroll_rts1
                stx z:$00                       ; $00 := -1
                bra scroll_enter
scroll_down_test:
                lda a:$19A8
                cmp a:$19AA
                bcs scroll_rts1
                sty z:$00                       ; $00 := 2
scroll_enter:   txa
                clc
                adc a:$19B2
                sta a:$19B2                     ; the new top entry
                clc
                adc z:$00
                sta z:$00                       ; the entry that enters the ring
                lda f:$7ED702
                dec a
                cmp z:$00
                bcc scroll_started
                lda z:$00
                ldy #$0004
                jsl $808B4C                     ; the ring slot in Y
                lda z:$00
                jsl $80CDAE                     ; its row drawn
scroll_started: inc a:$19AC
                lda #$000C
                sta a:$19B0
scroll_rts1:    rts                             ; $8B:A855
scroll_step:    lda a:$19AE                     ; $8B:A856
                clc
                adc a:$19A8
                bmi scroll_stop
                cmp a:$19AA
                beq scroll_line
                bcs scroll_stop
scroll_line:    sta a:$19A8
                lda a:$19AE
                clc
                adc a:$19A6
                bmi scroll_wrap_low
scroll_cmp:     cmp #$0060                      ; $8B:A872
                bcc scroll_ring
                sbc #$0060
scroll_ring:    sta a:$19A6                     ; $8B:A87A
                dec a:$19B0
                bne scroll_rts2
scroll_stop:    stz a:$19AC                     ; $8B:A882
scroll_rts2:    rts                             ; $8B:A885
scroll_wrap_low:
                cmp #$FFD1                      ; $8B:A886: -47 or more stays
                bcs scroll_ring
                adc #$0060
                bra scroll_ring
.assert scroll = $8BA7E3, error
.assert scroll_up_test = $8BA7FB, error
.assert scroll_down = $8BA808, error
.assert scroll_delta = $8BA80E, error
.assert scroll_rts1 = $8BA855, error
.assert scroll_step = $8BA856, error
.assert scroll_cmp + 2 = $8BA874, error
.assert scroll_rts2 = $8BA885, error
.assert * = $8BA890, error

; ---- 8-bit readings ----

; The build with 8-bit index registers: LDX #$C0, then the rest of the
; immediate and LDA long read as SBC long and ROR $03F0,X, the second LDX
; as LDX #$A0 and the first count's bytes as another SBC long.
.segment "R8BA71D_M1X1"
.org $8BA71D
.a8
.i8
                sep #$20
                ldx #$C0
                sbc f:$EF50AF
                ror a:$03F0,x
                ldx #$A0
                sbc f:$9F7FA9
build_m1_end:   brk                             ; $8B:A72E
.assert build_m1_end = $8BA72E, error

.segment "R8BA78B_M1X1"
.org $8BA78B
.a8
                cmp #$31
split_m1_pos:   brk                             ; $8B:A78D
.assert split_m1_pos = $8BA78D, error

.segment "R8BA7B6_M1X1"
.org $8BA7B6
.a8
                lda #$00
split_m1_neg:   brk                             ; $8B:A7B8
.assert split_m1_neg = $8BA7B8, error

; The scroll step with 8-bit registers, as far as it differs. With no step
; running: BIT #$00, the rest of the immediate and the BEQ's bytes as
; TSB $E7F0, BIT #$00 and PHP, and the BEQ always taken, to $8B:A808.
.segment "R8BA7F6_M1X1"
.org $8BA7F6
.a8
.i8
                bit #$00                        ; $8B:A7F6
                tsb a:$E7F0
                bit #$00                        ; $8B:A7FB
                php
scroll_m1_beq:  beq $8BA808                     ; $8B:A7FE
.assert scroll_m1_beq = $8BA7FE, error
.assert * = $8BA800, error

; A running step: CMP #$60, the interpreter goes on at its $00.
.segment "R8BA872_M1X1"
.org $8BA872
.a8
.i8
                cmp #$60                        ; $8B:A872
scroll_m1_cmp_end:
.assert scroll_m1_cmp_end = $8BA874, error

; A negative ring line: CMP #$D1, then the $FF, the BCS and the ADC's
; opcode as SBC $69:EFB0,X, and the $60 of ADC #$0060 as RTS.
.segment "R8BA886_M1X1"
.org $8BA886
.a8
.i8
                cmp #$D1                        ; $8B:A886
                sbc f:$69EFB0,x
scroll_m1_rts:  rts                             ; $8B:A88C
.assert scroll_m1_rts = $8BA88C, error
