; The palette task system's long routines: the direct fade starts $80:A294
; and $80:A2A3, stop all $80:A2BA, the slot clear $80:A2D9, the two
; whole-buffer copies $80:A2EA and $80:A2FD, the upload request $80:A310,
; the first-free-slot starts $80:A31D-$80:A332, the replacing starts
; $80:A33B, $80:A345, $80:A34A and the start tail $80:A351. Slots are
; reached as direct page + X (D = $0000); X holds the slot's address.
.include "reading.inc"

.segment "R80A294"
.org $80A294
.a16
.i16
fade_down:      ldx #$11A0                      ; $80:A294
                jsl $80A2D9
fade_down_lda:  lda #$0008                      ; $80:A29B
                ldy #$000F
                bra fade_store
fade_up:        ldx #$11A0                      ; $80:A2A3
                jsl $80A2D9
fade_up_lda:    lda #$0009                      ; $80:A2AA
                ldy #$0000
fade_store:     sty z:$06,x                     ; $80:A2B0: the fade's level
                sta z:$00,x
                ldy #$0001
                sty z:$08,x                     ; period 1
                rtl
stop_all:       phx                             ; $80:A2BA
                ldx #$11A0
                jsl $80A2D9
                ldx #$11B0                      ; $80:A2C2
                jsl $80A2D9
                ldx #$11C0                      ; $80:A2C9
                jsl $80A2D9
                ldx #$11D0                      ; $80:A2D0
                jsl $80A2D9
                plx                             ; $80:A2D7
                rtl
slot_clear:     stz z:$00,x                     ; $80:A2D9: the operation word first
                stz z:$04,x
                stz z:$06,x
                stz z:$02,x
                stz z:$08,x
                stz z:$0A,x
                stz z:$0C,x
                stz z:$0E,x
                rtl
to_second:      phb                             ; $80:A2EA
                phx
                phy
                ldx #$2C00
                ldy #$2E00
                lda #$01FF
to_second_mvn:  mvn #$7E, #$7E                  ; $80:A2F6
                ply
                plx
                plb
                rtl
to_working:     phb                             ; $80:A2FD
                phx
to_working_phy: phy                             ; $80:A2FF
                ldx #$2E00
                ldy #$2C00
                lda #$01FF
to_working_mvn: mvn #$7E, #$7E                  ; $80:A309
                ply
                plx
                plb
                rtl
request:        lda #$8000                      ; $80:A310
                tsb z:$40
                rtl
request2:       lda #$8000                      ; $80:A316
                .byte $0E                       ; the cartridge's next instruction (not read here)
.assert fade_down = $80A294, error
.assert fade_down_lda = $80A29B, error
.assert fade_up = $80A2A3, error
.assert fade_up_lda = $80A2AA, error
.assert fade_store = $80A2B0, error
.assert stop_all = $80A2BA, error
.assert slot_clear = $80A2D9, error
.assert to_second = $80A2EA, error
.assert to_second_mvn = $80A2F6, error
.assert to_working = $80A2FD, error
.assert to_working_phy = $80A2FF, error
.assert to_working_mvn = $80A309, error
.assert request = $80A310, error
.assert request2 = $80A316, error
.assert * <= $80A31D, error

.segment "R80A31D"
.org $80A31D
.a16
.i16
start0:         ldx #$11A0                      ; $80:A31D
                lda z:$00,x
                beq start_found
start1:         ldx #$11B0                      ; $80:A324
                lda z:$00,x
                beq start_found
start2:         ldx #$11C0                      ; $80:A32B
                lda z:$00,x
                beq start_found
start3:         ldx #$11D0                      ; $80:A332
                lda z:$00,x
                beq start_found
start_none:     sec                             ; $80:A339: no slot free
                rtl
replace3:       ldx #$11D0                      ; $80:A33B
                bra start_found
.assert start0 = $80A31D, error
.assert start1 = $80A324, error
.assert start2 = $80A32B, error
.assert start3 = $80A332, error
.assert start_none = $80A339, error
.assert replace3 = $80A33B, error
.assert * <= $80A345, error

.segment "R80A345"
.org $80A345
.a16
.i16
replace1:       ldx #$11B0                      ; $80:A345
                bra start_found
replace0:       ldx #$11A0                      ; $80:A34A
start_found:    jsl $80A2D9                     ; $80:A34D
tail:           tya                             ; $80:A351: N = bit 15 of the address
                php
                ora #$8000
tail_tay:       tay                             ; $80:A356
                lda #$0002
                plp
                bmi tail_kind                   ; bit 15 set: not pausable
tail_pause:     lda #$8002                      ; $80:A35D
tail_kind:      cpy #$916A                      ; $80:A360
                bcc tail_script
tail_op2:       cpy #$921E                      ; $80:A365
                bcc tail_direct
tail_op3:       inc a                           ; $80:A36A
                cpy #$922D
                bcc tail_direct
tail_op4:       inc a                           ; $80:A370
                cpy #$9244
                bcc tail_direct
tail_op7:       inc a                           ; $80:A376
                inc a
                inc a
tail_direct:    sta z:$00,x                     ; $80:A379
                sty z:$04,x
                stz z:$08,x
                clc
                rtl
tail_script:    phx                             ; $80:A381
                asl a                           ; the pause flag into the carry
                tyx
                lda f:$810000,x                 ; the first operation number
                and #$00FF
                bcc tail_plx
tail_flag:      ora #$8000                      ; $80:A38D
tail_plx:       plx                             ; $80:A390
                sta z:$00,x
                sty z:$06,x
                iny
                sty z:$04,x
                stz z:$08,x
                clc
                rtl
.assert replace1 = $80A345, error
.assert replace0 = $80A34A, error
.assert start_found = $80A34D, error
.assert tail = $80A351, error
.assert tail_tay = $80A356, error
.assert tail_pause = $80A35D, error
.assert tail_kind = $80A360, error
.assert tail_op2 = $80A365, error
.assert tail_op3 = $80A36A, error
.assert tail_op4 = $80A370, error
.assert tail_op7 = $80A376, error
.assert tail_direct = $80A379, error
.assert tail_script = $80A381, error
.assert tail_flag = $80A38D, error
.assert tail_plx = $80A390, error
.assert * <= $80A3B1, error                     ; the runner

; ---- The same bytes read with 8-bit registers, as far as they run ----

.segment "R80A294_M1X1"
.org $80A294
.a8
.i8
                ldx #$A0
                ora ($22),y
                cmp a:$80A2,y
                lda #$08
fade_down_m1:   brk                             ; $80:A29D: the interpreter goes on
.assert fade_down_m1 = $80A29D, error

.segment "R80A2A3_M1X1"
.org $80A2A3
.a8
.i8
                ldx #$A0
                ora ($22),y
                cmp a:$80A2,y
                lda #$09
fade_up_m1:     brk                             ; $80:A2AC
.assert fade_up_m1 = $80A2AC, error

; The colour copy's last bytes, entered from the 8-bit tail at its PHY.
.segment "R80A2FF_M1X1"
.org $80A2FF
.a8
.i8
                phy                             ; $80:A2FF
                ldx #$00
                rol a:$00A0
                bit a:$FFA9
                ora ($54,x)
                ror a:$7A7E,x
                plx                             ; $80:A30D
                plb
copy_m1_rtl:    rtl                             ; $80:A30F
.assert copy_m1_rtl = $80A30F, error

; The request: LDA #$00, then the high byte of $8000 is a BRA; both
; entries meet at $80:A318, a BRA into the second start's bytes.
.segment "R80A310_M1X1"
.org $80A310
.a8
.i8
                lda #$00
                bra request_bra
                .byte $40, $6B
request2_m1:    lda #$00                        ; $80:A316
request_bra:    bra $80A328                     ; $80:A318
.assert request2_m1 = $80A316, error
.assert request_bra = $80A318, error

.segment "R80A31D_M1X1"
.org $80A31D
.a8
.i8
                ldx #$A0
                ora ($B5),y
start0_m1:      brk                             ; $80:A321
.assert start0_m1 = $80A321, error

.segment "R80A324_M1X1"
.org $80A324
.a8
.i8
                ldx #$B0
                ora ($B5),y
start1_m1:      brk                             ; $80:A328
.assert start1_m1 = $80A328, error

.segment "R80A32B_M1X1"
.org $80A32B
.a8
.i8
                ldx #$C0
                ora ($B5),y
start2_m1:      brk                             ; $80:A32F
.assert start2_m1 = $80A32F, error

.segment "R80A332_M1X1"
.org $80A332
.a8
.i8
                ldx #$D0
                ora ($B5),y
start3_m1:      brk                             ; $80:A336
.assert start3_m1 = $80A336, error

; The tail: ORA #$00, then the TAY byte is a branch back into $80:A2FF.
.segment "R80A351_M1X1"
.org $80A351
.a8
.i8
                tya
                php
                ora #$00
                bra $80A2FF
.assert * = $80A357, error
