; VRAM transfer queue: the open, append-word, close and count routines and
; the two entry appenders, as the 16-bit readings; the 8-bit readings of the
; entries whose immediates split follow as other-width chunks.
.include "reading.inc"

.segment "R808DB9"
.org $808DB9
.a16
.i16
open_fill:      lda #$7E80                      ; $80:8DB9
                ldx z:$48
                sta f:$7E0000,x
                lda #$1809
                bra open_tail
.assert open_fill = $808DB9, error
.assert * = $808DC7, error

.segment "R808DE3"
.org $808DE3
.a16
.i16
open_column:    lda #$7E81                      ; $80:8DE3
                bra open_caller
open_row:       lda #$7E80                      ; $80:8DE8
open_caller:    ldx z:$48                       ; $80:8DEB
                sta f:$7E0000,x
                lda #$1801
open_tail:      sta f:$7E0002,x                 ; $80:8DF4, shared with $80:8DB9
                tya
                sta f:$7E0004,x
                lda z:$4A
                sta f:$7E0006,x
                txa
                clc
open_adc:       adc #$000A
                sta z:$48
                rtl
.assert open_column = $808DE3, error
.assert open_row = $808DE8, error
.assert open_caller = $808DEB, error
.assert open_tail = $808DF4, error
; With an 8-bit accumulator ADC #$0A ends at $8E07, where the next byte is $00.
.assert open_adc + 2 = $808E07, error

.segment "R808E17"
.org $808E17
.a16
.i16
append_word:    ldx z:$4A                       ; $80:8E17
                sta f:$7E0000,x
                inx
                inx
                stx z:$4A
                rtl
close_entry:    ldx z:$48                       ; $80:8E22
                lda z:$4A
                sec
                sbc f:$7DFFFC,x
                sta f:$7DFFFE,x
                rtl
set_count:      ldx z:$48                       ; $80:8E30
                sta f:$7DFFFE,x
                rtl
append_entry:   phx                             ; $80:8E37
                ldx z:$48
                sta f:$7E0006,x
                lda z:$00
                xba
append_or80:    ora #$0080
                bra append_tail
append_column:  phx                             ; $80:8E46
                ldx z:$48
                sta f:$7E0006,x
                lda z:$00
                xba
append_or81:    ora #$0081
append_tail:    sta f:$7E0000,x                 ; $80:8E53
                tya
                sta f:$7E0004,x
                lda #$1801
                sta f:$7E0002,x
                pla
                sta f:$7E0008,x
                txa
                clc
                adc #$000A
                sta z:$48
                rtl
.assert append_word = $808E17, error
.assert close_entry = $808E22, error
.assert set_count = $808E30, error
.assert append_entry = $808E37, error
.assert append_column = $808E46, error
.assert append_tail = $808E53, error
; The 8-bit readings stop after ORA #$80 / ORA #$81, at the $00 byte.
.assert append_or80 + 2 = $808E43, error
.assert append_or81 + 2 = $808E52, error
.assert * = $808E70, error                      ; the HDMA slot routines follow

; ---- 8-bit accumulator and index: the bytes read again --------------------------
.segment "R808DB9_M1X1"
.org $808DB9
.a8
.i8
                lda #$80                        ; $80:8DB9
                ror a:$48A6,x
                sta f:$7E0000,x
                lda #$09
                clc
                bra open_tail_m1                ; $80:8DF4, as in the 16-bit reading
.assert * = $808DC7, error

; The open routines read with an 8-bit accumulator (the same bytes with
; 8-bit or 16-bit index registers): LDA #$81, ROR $0380,X, LDA #$80,
; ROR $48A6,X, the stores, and ADC #$0A up to the $00 at $8E07. `p` names
; the labels.
.macro open_m1 p
                lda #$81                        ; $80:8DE3
                ror a:$0380,x
                lda #$80                        ; $80:8DE8
                ror a:$48A6,x
                sta f:$7E0000,x
                lda #$01
                clc
.ident(.concat(p, "_tail")):
                sta f:$7E0002,x                 ; $80:8DF4
                tya
                sta f:$7E0004,x
                lda z:$4A
                sta f:$7E0006,x
                txa
                clc
                adc #$0A
.ident(.concat(p, "_end")):
                brk                             ; $80:8E07: the interpreter carries on
.endmacro

.segment "R808DE3_M1X1"
.org $808DE3
.a8
.i8
                open_m1 "open_m1"
open_tail_m1 = open_m1_tail
.assert open_m1_tail = $808DF4, error
.assert open_m1_end = $808E07, error
.segment "R808DE3_M1X0"
.org $808DE3
.a8
.i16
                open_m1 "open_m1x0"
.assert open_m1x0_tail = $808DF4, error
.assert open_m1x0_end = $808E07, error

.segment "R808DEB_M1X1"
.org $808DEB
.a8
.i8
                ldx z:$48                       ; $80:8DEB
                sta f:$7E0000,x
                lda #$01
                clc
.assert * = $808DF4, error

.segment "R808E37_M1X1"
.org $808E37
.a8
.i8
                phx                             ; $80:8E37
                ldx z:$48
                sta f:$7E0006,x
                lda z:$00
                xba
                ora #$80
append_m1_end:  brk                             ; $80:8E43
.assert append_m1_end = $808E43, error

.segment "R808E46_M1X1"
.org $808E46
.a8
.i8
                phx                             ; $80:8E46
                ldx z:$48
                sta f:$7E0006,x
                lda z:$00
                xba
                ora #$81
append_c_m1_end: brk                            ; $80:8E52
.assert append_c_m1_end = $808E52, error

; ---- The flush ---------------------------------------------------------------------
.segment "R808D5E"
.org $808D5E
.a16
.i16
flush:          lda #$4300                      ; $80:8D5E: DMA channel 0 as the direct page
                tcd
flush_ldy:      ldy #$0001
                ldx #$3200
flush_entry:    cpx a:$0048                     ; $80:8D68
                bcs flush_done
                lda f:$7E0004,x                 ; $80:8D6D
                sta a:$2116
                lda f:$7E0006,x
                sta z:$02
                lda f:$7E0008,x
                sta z:$05
                lda f:$7E0002,x
                sta z:$00
                lda f:$7E0000,x                 ; VMAIN and the bank: the bank waits in B
                sep #$20
                sta a:$2115
                lda f:$7E0003,x
                cmp #$39
                bcc flush_bank
                lda a:$213A                     ; $80:8D97
flush_bank:     xba                             ; $80:8D9A
                sta z:$04
                sty a:$420B
                rep #$21
                txa
                adc #$000A
                tax
                bra flush_entry
flush_done:     lda #$0000                      ; $80:8DA9
                tcd
                lda #$3200
                sta z:$48
                lda #$3600
                sta z:$4A
                rtl                             ; $80:8DB7
.assert flush = $808D5E, error
.assert flush_ldy + 2 = $808D64, error          ; where LDY #$01 ends with 8-bit index registers
.assert flush_entry = $808D68, error
.assert flush_bank = $808D9A, error
.assert flush_done = $808DA9, error
.assert * <= $808DB9, error

; With 8-bit registers: LDA #$00, then $43 $5B reads as EOR $5B,S and
; LDY #$01 ends at the $00 of $8D64.
.segment "R808D5E_M1X1"
.org $808D5E
.a8
.i8
                lda #$00
                eor $5B,s
                ldy #$01
flush_m1_end:   brk                             ; $80:8D64
.assert flush_m1_end = $808D64, error
