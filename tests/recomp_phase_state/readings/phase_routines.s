; The small phase and player routines of bank $85 as their 8-bit entries
; read the game's 16-bit bytes. Only these 8-bit entries are translated;
; the 16-bit bytes past each hand-over are open, so every chunk is the 8-bit
; reading itself (the 16-bit instruction each stretch belongs to is named in
; the comments).
.include "reading.inc"

; $85:F00A: the ball state's flag word, BIT #$0004.
.segment "R85F00A"
.org $85F00A
.a8
.i8
state_flag:     ldy a:$0430                     ; $85:F00A
                lda a:$DB1E,y
                bit #$04
state_flag_end:                                 ; $85:F012
.assert state_flag = $85F00A, error
.assert state_flag_end = $85F012, error

; $85:F044, reached from $85:F06E: AND #$00FF.
.segment "R85F044"
.org $85F044
.a8
.i8
status_and:     and #$FF                        ; $85:F044
status_and_end:                                 ; $85:F046
.assert status_and = $85F044, error
.assert status_and_end = $85F046, error

; $85:F05B: the direction of the player's +$84 index, LDX #$001A.
.segment "R85F05B"
.org $85F05B
.a8
.i8
index_dir:      ldy z:$84                       ; $85:F05B
                lda a:$9632,y
                ldx #$1A
index_dir_end:                                  ; $85:F062
.assert index_dir = $85F05B, error
.assert index_dir_end = $85F062, error

; $85:F06E: LDA $60; BIT #$8000; BNE ... reads as BIT #$00 and BRA $85:F044.
.segment "R85F06E"
.org $85F06E
.a8
.i8
status_test:    lda z:$60                       ; $85:F06E
                bit #$00
                bra status_and                  ; $85:F072: the high byte $80 and the BNE's $D0
.assert status_test = $85F06E, error
.assert * = $85F074, error

; $85:F0D9: LDY #$CF6B; JSL $85:FAF1; BCC; RTL read as LDY #$6B,
; CMP $FA:F122, STA $90, ORA ($6B,X); then $85:F0E3 in step:
; JSL $85:F91D; LDX $00A6; BEQ; LDA $006E,X; AND #$00FF.
.segment "R85F0D9"
.org $85F0D9
.a8
.i8
reach_near:     ldy #$6B                        ; $85:F0D9
                cmp f:$FAF122
                sta z:$90
                ora ($6B,x)
carrier_step:   jsl $85F91D                     ; $85:F0E3
carrier_load:   ldx a:$00A6                     ; $85:F0E7
                beq carrier_none
                lda a:$006E,x                   ; the restart player's flags
                and #$FF
carrier_end:                                    ; $85:F0F1
.assert reach_near = $85F0D9, error
.assert carrier_step = $85F0E3, error
.assert carrier_load = $85F0E7, error
.assert carrier_end = $85F0F1, error

; $85:F0FE: no restart player: JSL $80:E3CE; STZ $0410; LDX #$0000.
; Fitted: the three instructions end where the 8-bit reading hands over.
.segment "R85F0FE"
.org $85F0FE
.a8
.i8
carrier_none:   jsl $80E3CE                     ; $85:F0FE
carrier_drop:   stz a:$0410                     ; $85:F102: the ball's height
                ldx #$00
carrier_none_end:                               ; $85:F107
.assert carrier_none = $85F0FE, error
.assert carrier_drop = $85F102, error
.assert carrier_none_end = $85F107, error

; $85:F11A: LDY #$CF6B; JSL $85:FAEA; BCC $85:F12A; SEC; RTL read as
; LDY #$6B, CMP $FA:EA22, STA $90, ORA [$38] and the RTL; $85:F125:
; LDA #$0400; TSB $6E; LDX $00A6 read as LDA #$00, TSB $04, ROR $A6AE.
.segment "R85F11A"
.org $85F11A
.a8
.i8
reach_free:     ldy #$6B                        ; $85:F11A
                cmp f:$FAEA22
                sta z:$90
                ora [$38]
reach_free_rtl: rtl                             ; $85:F124
reach_mark:     lda #$00                        ; $85:F125
                tsb z:$04
                ror a:$A6AE
reach_mark_end:                                 ; $85:F12C
.assert reach_free = $85F11A, error
.assert reach_free_rtl = $85F124, error
.assert reach_mark = $85F125, error
.assert reach_mark_end = $85F12C, error

; $85:F1B2: LDA $00A6; BNE $85:F1D6; SEC; RTL.
.segment "R85F1B2"
.org $85F1B2
.a8
.i8
restart_test:   lda a:$00A6                     ; $85:F1B2
                bne restart_reach
                sec
restart_none:   rtl                             ; $85:F1B8
.assert restart_test = $85F1B2, error
.assert restart_none = $85F1B8, error

; $85:F1D6: LDY #$CF5F; JSL $85:FAF1; BCC; RTL read as LDY #$5F,
; CMP $FA:F122, STA $90, ORA ($6B,X); then LDX $0430; LDA $DB1E,X;
; BIT #$..10, where the bytes end.
.segment "R85F1D6"
.org $85F1D6
.a8
.i8
restart_reach:  ldy #$5F                        ; $85:F1D6
                cmp f:$FAF122
                sta z:$90
                ora ($6B,x)
restart_state:  ldx a:$0430                     ; $85:F1E0
                lda a:$DB1E,x
                bit #$10
restart_end:                                    ; $85:F1E8
.assert restart_reach = $85F1D6, error
.assert restart_state = $85F1E0, error
.assert restart_end = $85F1E8, error

; $85:F22F: LDA $0410; CMP #$FFD8; BMI $85:F248; TDC read as LDA, CMP #$D8
; and SBC $7B:1130,X; in step again from $85:F238.
.segment "R85F22F"
.org $85F22F
.a8
.i8
height_test:    lda a:$0410                     ; $85:F22F
                cmp #$D8
                sbc f:$7B1130,x
height_restart: cmp a:$00A6                     ; $85:F238
                beq height_go
                lda a:$00A6
                bne height_fail
                jsl $85FAF1                     ; $85:F242: the reach test
height_carry:   bcc height_go                   ; $85:F246
height_fail:    sec                             ; $85:F248
                rtl                             ; $85:F249
.assert height_test = $85F22F, error
.assert height_restart = $85F238, error
.assert height_carry = $85F246, error
.assert height_fail = $85F248, error

.segment "R85F24F"
.org $85F24F
.a8
.i8
height_go:      lda #$02                        ; $85:F24F
height_end:                                     ; $85:F251
.assert height_go = $85F24F, error
.assert height_end = $85F251, error

; $85:F34E and $85:F356: LDX #$0004, LDX #$0001.
.segment "R85F34E"
.org $85F34E
.a8
.i8
load_four:      ldx #$04                        ; $85:F34E
load_four_end:                                  ; $85:F350
.assert load_four = $85F34E, error
.assert load_four_end = $85F350, error

.segment "R85F356"
.org $85F356
.a8
.i8
load_one:       ldx #$01                        ; $85:F356
load_one_end:                                   ; $85:F358
.assert load_one = $85F356, error
.assert load_one_end = $85F358, error

; $85:F3A6: the facing's word of $DB0E, then AND #$00FF at $85:F3D4;
; $85:F3AD: the facing plus 4.
.segment "R85F3A6"
.org $85F3A6
.a8
.i8
facing_db0e:    ldx z:$2E                       ; $85:F3A6
                lda a:$DB0E,x
                bra facing_and
facing_add:     lda z:$2E                       ; $85:F3AD
                clc
                adc #$04
facing_add_end:                                 ; $85:F3B2
.assert facing_db0e = $85F3A6, error
.assert facing_add = $85F3AD, error
.assert facing_add_end = $85F3B2, error

; $85:F3BC: the ball to the player's feet, $85:F3E6, the facing's word of
; $DB06; $85:F3CC: $85:F3E6 and the facing's word of $DAFE.
.segment "R85F3BC"
.org $85F3BC
.a8
.i8
facing_feet:    lda z:$84                       ; $85:F3BC
                jsl $80DE3F                     ; $85:F3BE
feet_load:      jsr .loword(load_1d)            ; $85:F3C2
feet_db06:      ldx z:$2E                       ; $85:F3C5
                lda a:$DB06,x
                bra facing_and
facing_dafe:    jsr .loword(load_1d)            ; $85:F3CC
dafe_load:      ldx z:$2E                       ; $85:F3CF
                lda a:$DAFE,x
facing_and:     and #$FF                        ; $85:F3D4
facing_end:                                     ; $85:F3D6
.assert facing_feet = $85F3BC, error
.assert feet_load = $85F3C2, error
.assert feet_db06 = $85F3C5, error
.assert facing_dafe = $85F3CC, error
.assert dafe_load = $85F3CF, error
.assert facing_and = $85F3D4, error
.assert facing_end = $85F3D6, error

; $85:F3E6: LDY #$001D.
.segment "R85F3E6"
.org $85F3E6
.a8
.i8
load_1d:        ldy #$1D                        ; $85:F3E6
load_1d_end:                                    ; $85:F3E8
.assert load_1d = $85F3E6, error
.assert load_1d_end = $85F3E8, error

; $85:F42A: the facing's direction, LDX #$0003.
.segment "R85F42A"
.org $85F42A
.a8
.i8
facing_dir:     ldy z:$2E                       ; $85:F42A
                lda a:$9632,y
                ldx #$03
facing_dir_end:                                 ; $85:F431
.assert facing_dir = $85F42A, error
.assert facing_dir_end = $85F431, error

; $85:F438: TDC; CMP $00A4; BEQ; CMP $00A6; BEQ (both to $85:F45A, whose
; bytes no reading gives); LDA #$0400; TSB $6E; JSL $80:D5BC read as
; LDA #$00, TSB $04, ROR $BC22, CMP $80,X.
.segment "R85F438"
.org $85F438
.a8
.i8
phase_mark:     tdc                             ; $85:F438
                cmp a:$00A4
pending_beq:    beq * + $1E                     ; $85:F43C: to $85:F45A
                cmp a:$00A6
restart_beq:    beq * + $19                     ; $85:F441: to $85:F45A
                lda #$00                        ; $85:F443
                tsb z:$04
                ror a:$BC22
                cmp z:$80,x
phase_mark_end:                                 ; $85:F44C
.assert phase_mark = $85F438, error
.assert pending_beq = $85F43C, error
.assert restart_beq = $85F441, error
.assert phase_mark_end = $85F44C, error

; $85:F50D and $85:F55C (the same bytes): STZ $11E8; TDC; STA $11F4;
; LDA #$4000, whose high byte reads as RTI.
.segment "R85F50D"
.org $85F50D
.a8
.i8
toucher_a:      stz a:$11E8                     ; $85:F50D
                tdc
                sta a:$11F4
                lda #$00
toucher_a_rti:  rti                             ; $85:F516
.assert toucher_a = $85F50D, error
.assert toucher_a_rti = $85F516, error

.segment "R85F55C"
.org $85F55C
.a8
.i8
toucher_b:      stz a:$11E8                     ; $85:F55C
                tdc
                sta a:$11F4
                lda #$00
toucher_b_rti:  rti                             ; $85:F565
.assert toucher_b = $85F55C, error
.assert toucher_b_rti = $85F565, error

; $85:F5CC: LDA #$00FF.
.segment "R85F5CC"
.org $85F5CC
.a8
.i8
load_ff:        lda #$FF                        ; $85:F5CC
load_ff_end:                                    ; $85:F5CE
.assert load_ff = $85F5CC, error
.assert load_ff_end = $85F5CE, error

; $85:F91D: the +$88 word of the carrier page in $00C8 against the player's
; own; when they differ, the mixing word goes to $00BE + that word.
; $85:F92F: the holder flag, then the team record's +$CA word against 1.
.segment "R85F91D"
.org $85F91D
.a8
.i8
mix_store:      ldy a:$00C8                     ; $85:F91D
                lda a:$0088,y
                cmp z:$88
                beq mix_rtl
                tay
                lda a:$0078
                sta a:$00BE,y
mix_rtl:        rtl                             ; $85:F92E
holder_test:    lda z:$6D                       ; $85:F92F
                bmi holder_rtl
                ldy z:$9A
                lda a:$00CA,y
                cmp #$01
holder_end:                                     ; $85:F93A
.assert mix_store = $85F91D, error
.assert mix_rtl = $85F92E, error
.assert holder_test = $85F92F, error
.assert holder_end = $85F93A, error

.segment "R85F988"
.org $85F988
.a8
.i8
holder_rtl:     rtl                             ; $85:F988
.assert holder_rtl = $85F988, error
