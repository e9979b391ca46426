; Steps of screen objects in bank $A4, run with the direct page at the
; object's pool record and (but for $A4:C8BE) with 8-bit registers. Most of
; them run their first instructions and leave the rest of the step to the
; interpreter at the address where each chunk ends.
.include "reading.inc"

; $A4:C609: takes a first child (step address low byte $AB); read with a
; 16-bit accumulator after the take, the next bytes load $C6CA and $A4.
.segment "RA4C609"
.org $A4C609
.a8
.i8
child_take:     lda #$AB                        ; $A4:C609
                dec z:$A2
                ldy z:$00
                jsl $A4D4A3                     ; $A4:C60F
.a16
child_ret:      lda #$C6CA                      ; $A4:C613
child_ldx:      ldx #$A4                        ; $A4:C616
child_end:                                      ; $A4:C618
.assert child_take = $A4C609, error
.assert child_ret = $A4C613, error
.assert child_ldx = $A4C616, error
.assert child_end = $A4C618, error

; The same return point with the accumulator still 8-bit: LDA #$CA, then
; bytes that read as a decrement and a load, not as the 16-bit listing.
.segment "RA4C613_M1X1"
.org $A4C613
.a8
.i8
                lda #$CA
child_m1_end:                                   ; $A4:C615
.assert child_m1_end = $A4C615, error

.segment "RA4C88F"
.org $A4C88F
.a8
.i8
rand_mix:       jsl $8583F3                     ; $A4:C88F
rand_mix_ret:   and #$FF                        ; $A4:C893
                ora ($18,x)
                adc #$40
rand_mix_end:                                   ; $A4:C899
.assert rand_mix = $A4C88F, error
.assert rand_mix_ret = $A4C893, error
.assert rand_mix_end = $A4C899, error

; $A4:C8BE, the complete step for 16-bit registers.
.segment "RA4C8BE"
.org $A4C8BE
.a16
.i16
drift:          stz z:$0C                       ; $A4:C8BE
                jsl $8583F3
drift_ret:      and #$003F                      ; $A4:C8C4
                clc
                ldy z:$1A
                adc a:$DF1A,y
                sta z:$26
                stz z:$22
                lda z:$30
                bne drift_next
                jsl $8583F3                     ; the first pass: a second number
drift_ret2:     and #$00FF
                sta z:$0C
                inc z:$30
drift_next:     lda #$C8EB                      ; $A4:C8E0
                sta z:$38
                lda #$00A4
                sta z:$3A
drift_rtl:      rtl                             ; $A4:C8EA
.assert drift = $A4C8BE, error
.assert drift_ret = $A4C8C4, error
.assert drift_ret + 2 = $A4C8C6, error          ; where AND #$3F ends at 8 bits
.assert drift_next = $A4C8E0, error
.assert drift_rtl = $A4C8EA, error

.segment "RA4C8BE_M1X1"
.org $A4C8BE
.a8
.i8
                stz z:$0C
                jsl $8583F3
                and #$3F
drift_m1_end:                                   ; $A4:C8C6
.assert drift_m1_end = $A4C8C6, error

.segment "RA4C9BC"
.org $A4C9BC
.a8
.i8
rand_top:       jsl $8583F3                     ; $A4:C9BC
rand_top_ret:   and #$E0
rand_top_end:                                   ; $A4:C9C2
.assert rand_top = $A4C9BC, error
.assert rand_top_ret = $A4C9C0, error
.assert rand_top_end = $A4C9C2, error

; The $A4:CCA6 road of $A4:CE01.
.segment "RA4CCA6"
.org $A4CCA6
.a8
.i8
count_over:     lda #$06                        ; $A4:CCA6
count_over_end:                                 ; $A4:CCA8
.assert count_over = $A4CCA6, error
.assert count_over_end = $A4CCA8, error

.segment "RA4CCC7"
.org $A4CCC7
.a8
.i8
three_steps:    jsl $A4D150                     ; $A4:CCC7
                jsl $A4D13D                     ; $A4:CCCB
                jsl $A4D08D                     ; $A4:CCCF
three_rtl:      rtl                             ; $A4:CCD3
.assert three_steps = $A4CCC7, error
.assert three_rtl = $A4CCD3, error

.segment "RA4CD8E"
.org $A4CD8E
.a8
.i8
load_two:       lda #$02                        ; $A4:CD8E
load_two_end:                                   ; $A4:CD90
.assert load_two = $A4CD8E, error
.assert load_two_end = $A4CD90, error

; $A4:CE01: counts +$24 down; past zero it goes on at $A4:CCA6.
.segment "RA4CE01"
.org $A4CE01
.a8
.i8
count_down:     dec z:$24                       ; $A4:CE01
                bpl count_table
count_jmp:      jmp .loword(count_over)         ; $A4:CE05
.assert count_down = $A4CE01, error
.assert count_jmp = $A4CE05, error

.segment "RA4CE5B"
.org $A4CE5B
.a8
.i8
count_table:    ldy z:$14                       ; $A4:CE5B
                lda a:$EB95,y
count_tbl_end:                                  ; $A4:CE60
.assert count_table = $A4CE5B, error
.assert count_tbl_end = $A4CE60, error

.segment "RA4D030"
.org $A4D030
.a8
.i8
parent_byte:    ldy z:$36                       ; $A4:D030
                lda a:$001C,y
                asl a
                tax
                lda f:$82FB4D,x
                sta z:$00
parent_rtl:     rtl                             ; $A4:D03D
.assert parent_byte = $A4D030, error
.assert parent_rtl = $A4D03D, error

; $A4:D05F: the parent's +$1E against +$14; the listing ends after the
; load of the parent's +$0C.
.segment "RA4D05F"
.org $A4D05F
.a8
.i8
parent_match:   ldy z:$36                       ; $A4:D05F
                lda a:$001E,y
                cmp z:$14
                bne parent_m_rtl
                ldy z:$36
                lda a:$000C,y
parent_m_end:                                   ; $A4:D06D
.assert parent_match = $A4D05F, error
.assert parent_m_end = $A4D06D, error

; The tail that $A4:D0A8 branches into.
.segment "RA4D080"
.org $A4D080
.a8
.i8
mark_tail:      sta z:$08                       ; $A4:D080
                ldy #$04
                ora ($A2,x)
                php
mark_tail_end:                                  ; $A4:D087
.assert mark_tail = $A4D080, error
.assert mark_tail_end = $A4D087, error

.segment "RA4D08C"
.org $A4D08C
.a8
.i8
parent_m_rtl:   rtl                             ; $A4:D08C
.assert parent_m_rtl = $A4D08C, error

.segment "RA4D08D"
.org $A4D08D
.a8
.i8
pair_bytes:     lda z:$14                       ; $A4:D08D
                asl a
                tax
                lda f:$87DCFE,x
                pha
                lda z:$1C
                asl a
                tax
                lda f:$87DCEC,x
                tay
                plx
                lda #$04
pair_end:                                       ; $A4:D0A2
.assert pair_bytes = $A4D08D, error
.assert pair_end = $A4D0A2, error

.segment "RA4D0A8"
.org $A4D0A8
.a8
.i8
obj_start:      lda z:$14                       ; $A4:D0A8
                asl a
                tax
                lda f:$7ED450,x
                sta z:$16
                stz z:$26
                stz z:$1C
                stz z:$1E
                stz z:$28
                stz z:$2A
                stz z:$2C
                jsl $A4D150                     ; $A4:D0BE
                jsl $A4D1E1                     ; $A4:D0C2
                jsl $A4D13D                     ; $A4:D0C6
                stz z:$24                       ; $A4:D0CA
                jsl $A4D08D                     ; $A4:D0CC
obj_ret_pair:   lda #$FF                        ; $A4:D0D0
                cmp f:$00A4A2
                jsl $A4D564                     ; $A4:D0D6
obj_ret_park:   lda #$3E                        ; $A4:D0DA
                bra mark_tail
.assert obj_start = $A4D0A8, error
.assert obj_ret_pair = $A4D0D0, error
.assert obj_ret_park = $A4D0DA, error

.segment "RA4D13D"
.org $A4D13D
.a8
.i8
push_count:     pei ($24)                     ; $A4:D13D
                lda #$02
push_end:                                       ; $A4:D141
.assert push_count = $A4D13D, error
.assert push_end = $A4D141, error

.segment "RA4D150"
.org $A4D150
.a8
.i8
ptr_byte:       jsr .loword(bank_7e)            ; $A4:D150
ptr_ret:        lda [$18],y                   ; $A4:D153
                and #$1F
ptr_end:                                        ; $A4:D157
.assert ptr_byte = $A4D150, error
.assert ptr_ret = $A4D153, error
.assert ptr_end = $A4D157, error

.segment "RA4D173"
.org $A4D173
.a8
.i8
bank_7e:        lda #$7E                        ; $A4:D173
bank_7e_end:                                    ; $A4:D175
.assert bank_7e = $A4D173, error
.assert bank_7e_end = $A4D175, error

.segment "RA4D198"
.org $A4D198
.a8
.i8
half_field:     jsr .loword(bank_7e)            ; $A4:D198
half_ret:       lda z:$28                       ; $A4:D19B
                lsr a
                and #$1F
half_end:                                       ; $A4:D1A0
.assert half_field = $A4D198, error
.assert half_ret = $A4D19B, error
.assert half_end = $A4D1A0, error

.segment "RA4D1E1"
.org $A4D1E1
.a8
.i8
table_pair:     lda z:$14                       ; $A4:D1E1
                asl a
                tax
                lda a:$EBAB,x
                ldy a:$EB9E,x
                iny
                iny
                tax
                lda #$0F
table_end:                                      ; $A4:D1F0
.assert table_pair = $A4D1E1, error
.assert table_end = $A4D1F0, error

; $A4:D20F: jumps by +$1C through the three-word table $A4:D216 (cartridge
; data) into $A4:D21C, $A4:D23C or $A4:D25E.
.segment "RA4D20F"
.org $A4D20F
.a8
.i8
pick_step:      lda z:$1C                       ; $A4:D20F
                asl a
                tax
pick_jmp:       jmp ($D216,x)                   ; $A4:D213
.assert pick_step = $A4D20F, error
.assert pick_jmp = $A4D213, error
.assert * = $A4D216, error

.segment "RA4D21C"
.org $A4D21C
.a8
.i8
step_0e:        jsr .loword(bank_7e_b)          ; $A4:D21C
step_0e_ret:    clc                             ; $A4:D21F
                adc #$0E
step_0e_end:                                    ; $A4:D222: also the entry $A4:D222
.assert step_0e = $A4D21C, error
.assert step_0e_ret = $A4D21F, error
.assert step_0e_end = $A4D222, error

.segment "RA4D23C"
.org $A4D23C
.a8
.i8
step_14:        jsr .loword(bank_7e_b)          ; $A4:D23C
step_14_ret:    clc                             ; $A4:D23F
                adc #$14
step_14_end:                                    ; $A4:D242
.assert step_14 = $A4D23C, error
.assert step_14_ret = $A4D23F, error
.assert step_14_end = $A4D242, error

.segment "RA4D25E"
.org $A4D25E
.a8
.i8
step_1a:        jsr .loword(bank_7e_b)          ; $A4:D25E
step_1a_ret:    clc                             ; $A4:D261
                adc #$1A
step_1a_end:                                    ; $A4:D264
.assert step_1a = $A4D25E, error
.assert step_1a_ret = $A4D261, error
.assert step_1a_end = $A4D264, error

.segment "RA4D278"
.org $A4D278
.a8
.i8
bank_7e_b:      lda #$7E                        ; $A4:D278
bank_7e_b_end:                                  ; $A4:D27A
.assert bank_7e_b = $A4D278, error
.assert bank_7e_b_end = $A4D27A, error
