; The flow script list $7F:FF00-$7F:FF35: its clear $83:B8E1, the two
; start routines $83:B8F3 (the caption, then nine records) and $83:B949
; (five records), the runners $83:BE71 (records 0-8) and $83:BE1A (records
; 0-4) with their long entries $83:BE6D and $83:BE16, the record start
; $83:BEE3, and the short $83:BEF3 after them.
;
; The runners' bytes are fitted between the addresses their 8-bit copies
; and the 8-bit $83:BF0D fix: the wait test's BNE stands at $83:BE78 with
; the offset $32 (the 8-bit copies hand over after ADC $BF:32D0,X), the
; record step ends at $83:BEAC, and the JSR to the entry offer stands at
; $83:BEA1, so that its operand $83:BEA2 starts an instruction at 8 bits
; (CPY $BE, the landing of $83:BF0D's BPL) and ADC #$0006 leaves its high
; byte at $83:BEBC. The end-word path takes nine bytes and branches back;
; the four bytes after it ($83:BE9C-$83:BE9F, $83:BE45-$83:BE48 in the
; five-record runner) are not read.
.include "reading.inc"

; ---- $83:B8E1-$83:B976 ----
.segment "R83B8E1"
.org $83B8E1
.a16
.i16
list_clear:     ldx #$FF00                      ; $83:B8E1
                lda #$0000
clear_loop:     sta f:$7F0000,x                 ; $83:B8E7
                inx
                inx
                cpx #$FF36
                bcc clear_loop
clear_rtl:      rtl                             ; $83:B8F2
start_nine:     jsl $A4A974                     ; $83:B8F3: the caption of $19A2
nine_0:         ldx #$FF00                      ; $83:B8F7
                lda #$E99F
                jsr .loword(record_start)
                ldx #$FF06
                lda #$E9AB
                jsr .loword(record_start)
                ldx #$FF0C
                lda #$E9B7
                jsr .loword(record_start)
                ldx #$FF12
                lda #$E9C3
                jsr .loword(record_start)
                ldx #$FF18
                lda #$E9CF
                jsr .loword(record_start)
                ldx #$FF1E
                lda #$E9DB
                jsr .loword(record_start)
                ldx #$FF24
                lda #$E9E7
                jsr .loword(record_start)
                ldx #$FF2A
                lda #$E9F1
                jsr .loword(record_start)
                ldx #$FF30
                lda #$E9FB
                jsr .loword(record_start)
nine_rtl:       rtl                             ; $83:B948
start_five:     ldx #$FF00                      ; $83:B949
                lda #$AA03
                jsr .loword(record_start)
                ldx #$FF06
                lda #$AA0F
                jsr .loword(record_start)
                ldx #$FF0C
                lda #$AA29
                jsr .loword(record_start)
                ldx #$FF12
                lda #$AA33
                jsr .loword(record_start)
                ldx #$FF18
                lda #$AA53
                jsr .loword(record_start)
five_rtl:       rtl                             ; $83:B976
.assert list_clear = $83B8E1, error
.assert clear_loop = $83B8E7, error
.assert clear_rtl = $83B8F2, error
.assert start_nine = $83B8F3, error
.assert nine_0 = $83B8F7, error
.assert nine_rtl = $83B948, error
.assert start_five = $83B949, error
.assert five_rtl = $83B976, error
.assert * = $83B977, error                      ; the one-shot script start

; ---- $83:BE16-$83:BE44: the long entry and the five-record runner ----
.segment "R83BE16"
.org $83BE16
.a16
.i16
five_long:      jsr .loword(five_runner)        ; $83:BE16
five_long_rtl:  rtl                             ; $83:BE19
five_runner:    ldx #$FF00                      ; $83:BE1A
five_rec:       lda f:$7F0000,x                 ; $83:BE1D: the wait word
                bne five_wait
                lda f:$7F0002,x                 ; $83:BE23: the script pointer
                beq five_next
                sta z:$00
five_step:      lda f:$7F0004,x                 ; $83:BE2B: the script offset
                clc
                adc #$0002
                sta f:$7F0004,x
                tay
                lda ($00),y
                bne five_entry
                lda #$0000                      ; $83:BE3C: the end word
                sta f:$7F0004,x
                bra five_step
.assert five_long = $83BE16, error
.assert five_long_rtl = $83BE19, error
.assert five_runner = $83BE1A, error
.assert five_rec = $83BE1D, error
.assert five_step = $83BE2B, error
.assert * = $83BE45, error

; ---- $83:BE49-$83:BE9B ----
.segment "R83BE49"
.org $83BE49
.a16
.i16
five_entry:     tay                             ; $83:BE49
                jsr .loword(entry_offer)        ; $83:BE4A
                bne five_next                   ; $83:BE4D
                lda ($00)
                sta f:$7F0000,x
five_wait:      sec                             ; $83:BE55
                lda f:$7F0000,x
                sbc #$0001
                sta f:$7F0000,x
five_next:      txa                             ; $83:BE61
                clc
                adc #$0006
                tax
                cpx #$FF1E
                bcc five_rec
five_rts:       rts                             ; $83:BE6C
nine_long:      jsr .loword(nine_runner)        ; $83:BE6D
nine_long_rtl:  rtl                             ; $83:BE70
nine_runner:    ldx #$FF00                      ; $83:BE71
nine_rec:       lda f:$7F0000,x                 ; $83:BE74: the wait word
                bne nine_wait
                lda f:$7F0002,x                 ; $83:BE7A: the script pointer
                beq nine_next
                sta z:$00
nine_step:      lda f:$7F0004,x                 ; $83:BE82: the script offset
                clc
                adc #$0002
                sta f:$7F0004,x
                tay
                lda ($00),y
                bne nine_entry
                lda #$0000                      ; $83:BE93: the end word
                sta f:$7F0004,x
                bra nine_step
.assert five_entry = $83BE49, error
.assert five_wait = $83BE55, error
.assert five_next = $83BE61, error
.assert five_rts = $83BE6C, error
.assert nine_long = $83BE6D, error
.assert nine_long_rtl = $83BE70, error
.assert nine_runner = $83BE71, error
.assert nine_rec = $83BE74, error
.assert nine_step = $83BE82, error
.assert * = $83BE9C, error

; ---- $83:BEA0-$83:BEC3 ----
.segment "R83BEA0"
.org $83BEA0
.a16
.i16
nine_entry:     tay                             ; $83:BEA0
                jsr .loword(entry_offer)        ; $83:BEA1
                bne nine_next                   ; $83:BEA4
                lda ($00)
                sta f:$7F0000,x
nine_wait:      sec                             ; $83:BEAC
                lda f:$7F0000,x
                sbc #$0001
                sta f:$7F0000,x
nine_next:      txa                             ; $83:BEB8
                clc
nine_adc:       adc #$0006                      ; $83:BEBA
                tax
                cpx #$FF36
                bcc nine_rec
nine_rts:       rts                             ; $83:BEC3
.assert nine_entry = $83BEA0, error
.assert nine_wait = $83BEAC, error
.assert nine_next = $83BEB8, error
.assert nine_adc + 2 = $83BEBC, error           ; the immediate's high byte
.assert nine_rts = $83BEC3, error
.assert * = $83BEC4, error                      ; the entry offer
entry_offer     = $83BEC4

; ---- $83:BEE3-$83:BEF2: the record start ----
.segment "R83BEE3"
.org $83BEE3
.a16
.i16
record_start:   sta f:$7F0002,x                 ; $83:BEE3: the script pointer
start_lda:      lda #$0000                      ; $83:BEE7
                sta f:$7F0004,x
                sta f:$7F0000,x
start_rts:      rts                             ; $83:BEF2
.assert record_start = $83BEE3, error
.assert start_lda + 2 = $83BEE9, error          ; where LDA #$00 ends at 8 bits
.assert start_rts = $83BEF2, error
.assert * = $83BEF3, error

; ---- $83:BEF3-$83:BEF8: only the 8-bit copy; the interpreter goes on ----
.segment "R83BEF3"
.org $83BEF3
.a8
.i8
low_bits:       lda f:$7FFF9A                   ; $83:BEF3: the streamer position
                and #$07
low_bits_end:                                   ; $83:BEF9
.assert low_bits = $83BEF3, error
.assert low_bits_end = $83BEF9, error

; ---- 8-bit readings ----
; The clear: LDX #$00, then the immediates' high bytes as long SBCs; one
; byte stored at $7F:0000, and on into the nine starts.
.segment "R83B8E1_M1X1"
.org $83B8E1
.a8
.i8
                ldx #$00                        ; $83:B8E1
                sbc f:$0000A9,x
                sta f:$7F0000,x                 ; $83:B8E7
                inx
                inx
                cpx #$36
                sbc f:$6BF590,x                 ; $83:B8EF
clear_m1_end:                                   ; $83:B8F3
.assert clear_m1_end = $83B8F3, error

; The nine starts: LDX #$nn, then FF A9 pp qq as SBC $qq:ppA9,X.
.segment "R83B8F3_M1X1"
.org $83B8F3
.a8
.i8
                jsl $A4A974                     ; $83:B8F3
                ldx #$00
                sbc f:$E99FA9,x
                jsr .loword(record_start)
                ldx #$06
                sbc f:$E9ABA9,x
                jsr .loword(record_start)
                ldx #$0C
                sbc f:$E9B7A9,x
                jsr .loword(record_start)
                ldx #$12
                sbc f:$E9C3A9,x
                jsr .loword(record_start)
                ldx #$18
                sbc f:$E9CFA9,x
                jsr .loword(record_start)
                ldx #$1E
                sbc f:$E9DBA9,x
                jsr .loword(record_start)
                ldx #$24
                sbc f:$E9E7A9,x
                jsr .loword(record_start)
                ldx #$2A
                sbc f:$E9F1A9,x
                jsr .loword(record_start)
                ldx #$30
                sbc f:$E9FBA9,x
                jsr .loword(record_start)
                rtl                             ; $83:B948
                ldx #$00                        ; $83:B949
                sbc f:$AA03A9,x
                jsr .loword(record_start)
                ldx #$06
                sbc f:$AA0FA9,x
                jsr .loword(record_start)
                ldx #$0C
                sbc f:$AA29A9,x
                jsr .loword(record_start)
                ldx #$12
                sbc f:$AA33A9,x
                jsr .loword(record_start)
                ldx #$18
                sbc f:$AA53A9,x
                jsr .loword(record_start)
                rtl                             ; $83:B976
.assert * = $83B977, error

; The runners: LDX #$00, then the wait load and its branch as long SBC and
; ADC; the interpreter goes on at the script pointer's load.
.segment "R83BE1A_M1X1"
.org $83BE1A
.a8
.i8
                ldx #$00                        ; $83:BE1A
                sbc f:$0000BF,x
                adc f:$BF32D0,x
five_m1_end:                                    ; $83:BE24
.assert five_m1_end = $83BE24, error

.segment "R83BE71_M1X1"
.org $83BE71
.a8
.i8
                ldx #$00                        ; $83:BE71
                sbc f:$0000BF,x
                adc f:$BF32D0,x
nine_m1_end:                                    ; $83:BE7B
.assert nine_m1_end = $83BE7B, error

; The landing of the 8-bit $83:BF0D: the JSR's operand read as CPY $BE,
; then on to ADC #$06 and the $00 after it.
.segment "R83BEA2_M1X1"
.org $83BEA2
.a8
.i8
                cpy z:$BE                       ; $83:BEA2
                bne $83BEB8
                lda ($00)
                sta f:$7F0000,x
                sec
                lda f:$7F0000,x
                sbc #$01
                brk
                sta f:$7F0000,x
                txa                             ; $83:BEB8
                clc
                adc #$06
bf0d_m1_end:                                    ; $83:BEBC
.assert bf0d_m1_end = $83BEBC, error

.segment "R83BEE3_M1X1"
.org $83BEE3
.a8
.i8
                sta f:$7F0002,x                 ; $83:BEE3
                lda #$00
start_m1_end:                                   ; $83:BEE9
.assert start_m1_end = $83BEE9, error
