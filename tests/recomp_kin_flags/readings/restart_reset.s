; The action reset of the restart player (the page in $00A6): its height
; word +$10 cleared and action 0 given through the action setter, with D on
; that page for the call and the caller's D back afterwards.
.include "reading.inc"

.segment "R80D9F7"
.org $80D9F7
.a16
.i16
reset_enabled:  ldx a:$00A6                     ; $80:D9F7: the restart player
                beq reset_rtl
reset_status:   lda a:$0060,x                   ; $80:D9FC: its `status`
                bit #$0100
                bne reset_page
status_rtl:     rtl                             ; $80:DA04
reset_other:    tdc                             ; $80:DA05: not the page in D
                cmp a:$00A6
                beq reset_rtl
reset_load:     ldx a:$00A6                     ; $80:DA0B
                beq reset_rtl
reset_page:     phd                             ; $80:DA10
                txa
                tcd
                stz z:$10                       ; the height's whole-unit word
reset_action:   lda #$0000                      ; $80:DA15: action 0
                jsl $848544                     ; $80:DA18: the action setter
reset_pld:      pld                             ; $80:DA1C
reset_rtl:      rtl                             ; $80:DA1D
.assert reset_enabled = $80D9F7, error
.assert reset_status = $80D9FC, error
.assert status_rtl = $80DA04, error
.assert reset_other = $80DA05, error
.assert reset_load = $80DA0B, error
.assert reset_page = $80DA10, error
.assert reset_action + 2 = $80DA17, error       ; where the 8-bit readings stop
.assert reset_pld = $80DA1C, error
.assert reset_rtl = $80DA1D, error
.assert * = $80DA1E, error

; With 8-bit registers BIT #$0100 reads as BIT #$00 (Z := 1) and the BNE,
; the RTL and the TDC after it as ORA ($D0,X) and TSB $7B6B: $80:D9F7 runs
; on into the compare of $80:DA05 ...
.segment "R80D9F7_M1X1"
.org $80D9F7
.a8
.i8
                ldx a:$00A6                     ; $80:D9F7
                beq reset_rtl
                lda a:$0060,x                   ; $80:D9FC
                bit #$00
                ora ($D0,x)                     ; $80:DA01
                tsb a:$7B6B                     ; $80:DA03
.assert * = $80DA06, error

; ... whose 8-bit reading ends at the high byte of LDA #$0000.
.segment "R80DA05_M1X1"
.org $80DA05
.a8
.i8
                tdc                             ; $80:DA05
                cmp a:$00A6                     ; $80:DA06: low bytes
                beq reset_rtl
                ldx a:$00A6                     ; $80:DA0B
                beq reset_rtl
                phd                             ; $80:DA10
                txa
                tcd
                stz z:$10
                lda #$00                        ; $80:DA15
reset_m1_end:   brk                             ; $80:DA17: the interpreter goes on
.assert reset_m1_end = $80DA17, error
