; The idle-player tile slot searches: $83:DC1C for the player-change
; objects $08A0/$08D0 (avoids the page in $06D4/$07D4, kept in $0000) and
; $83:DC5D for the secondary objects $06A0/$07A0 (avoids the page in
; $08C4/$08F4, kept in D+$40, and the page in D+$3E). Fitted between the
; entries and the hand-overs of their 8-bit readings: the 8-bit $83:DC1C
; reads LDX #$1000 as LDX #$00 and BPL back to $83:DBBB, or stops at the
; high byte of LDY #$000B ($83:DC33); the 8-bit $83:DC5D stops at the high
; byte of LDX #$1000 ($83:DC6D). The 8-bit reading of the loop and of the
; success step of $83:DC5D ($83:DC74-$83:DC94) is the one that the 8-bit
; team record set-up runs on into.
.include "reading.inc"

.segment "R83DC1C"
.org $83DC1C
.a16
.i16
change_search:  ldx #$0500                      ; $83:DC1C
                ldy a:$06D4                     ; the secondary object's page
                tdc
                cmp #$08A0
                beq change_avoid
                ldy a:$07D4                     ; $83:DC28: team 2
                ldx #$1000
change_avoid:   sty a:$0000                     ; $83:DC2E
                ldy #$000B
change_loop:    cpx a:$0000                     ; $83:DC34
                beq change_next
                lda a:$001E,x                   ; $83:DC39: out of the window
                bne change_found
                lda a:$0030,x                   ; $83:DC3E: not active
                beq change_found
change_next:    txa                             ; $83:DC43
                clc
                adc #$0100
                tax
                dey
                bne change_loop
                sec                             ; $83:DC4C: none free
                rts
change_found:   lda a:$0002,x                   ; $83:DC4E
                and #$01FF
                ora #$0E00
                sta z:$02
                stx z:$24
                clc
                rts                             ; $83:DC5C
second_search:  ldx #$0500                      ; $83:DC5D
                ldy a:$08C4                     ; the player-change object's page
                tdc
                cmp #$06A0
                beq second_avoid
                ldy a:$08F4                     ; $83:DC69: team 2
                ldx #$1000
second_avoid:   sty z:$40                       ; $83:DC6F
                ldy #$000B
second_loop:    cpx z:$40                       ; $83:DC74
                beq second_next
                cpx z:$3E                       ; $83:DC78: the caller's page
                beq second_next
                lda a:$001E,x                   ; $83:DC7C
                bne second_found
                lda a:$0030,x                   ; $83:DC81
                beq second_found
second_next:    txa                             ; $83:DC86
                clc
                adc #$0100
                tax
                dey
                bne second_loop
                sec                             ; $83:DC8F: none free
                rtl                             ; $83:DC90
second_found:   lda #$01FF                      ; $83:DC91
                trb z:$02
                lda a:$0002,x
                and #$01FF
                tsb z:$02
                stx z:$34
                clc
                rtl                             ; $83:DCA1
.assert change_search = $83DC1C, error
.assert change_avoid = $83DC2E, error
.assert change_loop = $83DC34, error
.assert change_found = $83DC4E, error
.assert second_search = $83DC5D, error
.assert second_avoid = $83DC6F, error
.assert second_loop = $83DC74, error
.assert second_next = $83DC86, error
.assert second_found = $83DC91, error
.assert * = $83DCA2, error

; $83:DC1C with 8-bit registers: ORA $AC, PEI ($06), PHP, and on the other
; side LDX #$00 and BPL back to $83:DBBB.
.segment "R83DC1C_M1X1"
.org $83DC1C
.a8
.i8
                ldx #$00
                ora z:$AC
                pei ($06)
                tdc
                cmp #$A0
                php
                beq $83DC2E
                ldy a:$07D4                     ; $83:DC28
                ldx #$00
                bpl $83DBBB                     ; $83:DC2D: always taken
.assert * = $83DC2F, error

; The branch's landing at $83:DC2E: STY $0000, LDY #$0B and the high byte.
.segment "R83DC2E_M1X1"
.org $83DC2E
.a8
.i8
                sty a:$0000
                ldy #$0B
change_m1_end:  brk                             ; $83:DC33
.assert change_m1_end = $83DC33, error

; $83:DC5D with 8-bit registers, up to the high byte of LDX #$1000.
.segment "R83DC5D_M1X1"
.org $83DC5D
.a8
.i8
                ldx #$00
                ora z:$AC
                cpy z:$08
                tdc
                cmp #$A0
                asl z:$F0
                asl z:$AC
                pea $A208
second_m1_end:  brk                             ; $83:DC6D
.assert second_m1_end = $83DC6D, error

; The loop and the success step of $83:DC5D read with 8-bit registers:
; ADC #$0100 reads as ADC #$00 and ORA ($AA,X) (X unchanged), the success
; step as LDA #$FF, ORA ($14,X) and then COP at $83:DC95.
.segment "R83DC74_M1X1"
.org $83DC74
.a8
.i8
                cpx z:$40
                beq second_next
                cpx z:$3E
                beq second_next
                lda a:$001E,x
                bne second_found
                lda a:$0030,x
                beq second_found
                txa                             ; $83:DC86
second_m1_add:  clc                             ; $83:DC87
                adc #$00
                ora ($AA,x)
                dey
                bne second_loop
                sec
second_m1_rtl:  rtl                             ; $83:DC90
                lda #$FF                        ; $83:DC91
                ora ($14,x)
.assert second_m1_add = $83DC87, error
.assert second_m1_rtl = $83DC90, error
.assert * = $83DC95, error                      ; COP #$BD
