; The goal scene of the cut-scene mode: the step $0B:9098 that brings the
; colours of the side shown (the side credited with the goal, or its
; opponent after an own goal) into the colour buffers through the team
; colour copy, with its variant choice $0B:9198 and the appearance word
; $0B:91C2; and the three-way step $0B:91E0 that places the scene's display
; objects in one of three layouts ($0B:91FF, $0B:9262, $0B:92AE) through
; the jump table $0B:91F3, with their shared placement $0B:922E.
.include "reading.inc"

.segment "R8B9098"
.org $8B9098
.a16
.i16
goal_step:      phb                             ; $0B:9098
                pea $8800                       ; DB := $88
                plb
                plb
goal_ldx:       ldx #$0000                      ; $0B:909E
                ldy a:$14D2                     ; the side credited with the goal
                lda a:$17C6
                beq side_chosen                 ; not an own goal
                cpy #$0D00                      ; $0B:90A9: the other side
                beq other_is_2
                ldy #$0D00                      ; $0B:90AE
                bra side_chosen
other_is_2:     ldy #$0E00                      ; $0B:90B3
side_chosen:    sty z:$1C                       ; $0B:90B6
goal_variant:   jsr .loword(variant_choice)     ; $0B:90B8
                lda a:$00A0,y                   ; $0B:90BB: the side's team word
                asl a
                sta z:$12
                clc
                adc z:$1A                       ; X2
                ldy a:$19B0
                beq push_x2
                lda a:$19B2                     ; $0B:90C9: the override
push_x2:        pha                             ; $0B:90CC
goal_looks:     jsr .loword(appearance)         ; $0B:90CD
                and #$00FF                      ; $0B:90D0: the appearance byte
                pha
                lsr a
                lsr a
                lsr a
                lsr a
                asl a
                tax                             ; its high nibble x 2
                pla
                and #$000F
                asl a
                sta z:$14                       ; its low nibble x 2
                lda a:$19A4
                cmp #$0084
                bcs keep_shift
                ldx #$0000                      ; $0B:90E9: no shift below $84
keep_shift:     lda a:$19B0                     ; $0B:90EC
                beq no_override
                ldx a:$19B2                     ; $0B:90F1
no_override:    txa                             ; $0B:90F4
                clc
                adc z:$12                       ; X1
                tax
                stz z:$16                       ; the full sequence
                stz z:$1E                       ; destination set A
goal_end:                                       ; $0B:90FD: the team colour copy
.assert goal_step = $8B9098, error
.assert goal_ldx + 2 = $8B90A0, error           ; where LDX #$0000 ends at 8 bits
.assert other_is_2 = $8B90B3, error
.assert side_chosen = $8B90B6, error
.assert goal_variant = $8B90B8, error
.assert push_x2 = $8B90CC, error
.assert goal_looks = $8B90CD, error
.assert keep_shift = $8B90EC, error
.assert no_override = $8B90F4, error
.assert goal_end = $8B90FD, error

.segment "R8B9098_M1X1"
.org $8B9098
.a8
.i8
                phb
                pea $8800
                plb
                plb
                ldx #$00
goal8_end:      brk                             ; $0B:90A0: the interpreter goes on
.assert goal8_end = $8B90A0, error

.segment "R8B9198"
.org $8B9198
.a16
.i16
; $0B:9198: $1A := 2 when the control bit of the side in Y is set (bit 4
; when the side's match set-up word is 2, else bit 3), else 0 (X = 0).
variant_choice: cpy #$0D00                      ; $0B:9198
                bne variant_2
                lda f:$7ED450                   ; $0B:919D: side 1
                bra variant_word
variant_2:      lda f:$7ED452                   ; $0B:91A3: side 2
variant_word:   cmp #$0002                      ; $0B:91A7
                bne variant_bit3
                lda a:$00A4,y                   ; $0B:91AC
                and #$0010
                bra variant_test
variant_bit3:   lda a:$00A4,y                   ; $0B:91B4
                and #$0008
variant_test:   beq variant_store               ; $0B:91BA
                ldx #$0002                      ; $0B:91BC
variant_store:  stx z:$1A                       ; $0B:91BF
                rts
; $0B:91C2: the word at bytes 6-7 of the squad record that the goal
; follow-up recorded, from the side in $1C.
appearance:     lda a:$14FC                     ; $0B:91C2
                and #$007F
                ldy #$000A
looks_mul:      jsl $808AD8                     ; $0B:91CB: 10 x the squad index
                tax                             ; $0B:91CF
                lda f:$7E3E06,x                 ; side 1
                ldy z:$1C
                cpy #$0D00
                beq looks_done
                lda f:$7E3ECE,x                 ; $0B:91DB: side 2
looks_done:     rts                             ; $0B:91DF
; $0B:91E0: the layout routine for the low three bits of the scene kind.
three_way:      lda a:$19A4                     ; $0B:91E0
three_and:      and #$0007                      ; $0B:91E3
                phx
                asl a
                tax
                lda f:$8B91F3,x
                plx
                sta z:$00
three_jmp:      jmp ($0000)                     ; $0B:91F0
.assert variant_choice = $8B9198, error
.assert variant_2 = $8B91A3, error
.assert variant_word = $8B91A7, error
.assert variant_bit3 = $8B91B4, error
.assert variant_test = $8B91BA, error
.assert variant_store = $8B91BF, error
.assert appearance = $8B91C2, error
.assert looks_mul = $8B91CB, error
.assert looks_done = $8B91DF, error
.assert three_way = $8B91E0, error
.assert three_and + 2 = $8B91E5, error          ; where AND #$0007 ends at 8 bits
.assert three_jmp = $8B91F0, error
.assert * = $8B91F3, error                      ; the jump table

.segment "R8B91E0_M1X1"
.org $8B91E0
.a8
.i8
                lda a:$19A4
                and #$07
three8_end:     brk                             ; $0B:91E5: the interpreter goes on
.assert three8_end = $8B91E5, error

; The layouts (after the six words of the jump table at $0B:91F3).
.segment "R8B91FF"
.org $8B91FF
.a16
.i16
; $0B:91FF: layout 1; counts in $14DE, then runs on into the placement.
layout_1:       lda a:$1E64                     ; $0B:91FF
                bne layout1_objects
                lda a:$00A8                     ; $0B:9204
                cmp #$0002
                bcc layout1_objects
                inc a:$14DE                     ; $0B:920C
layout1_objects:
                lda #$401C                      ; $0B:920F
                sta a:$0800
                lda #$404E
                sta a:$0900
                lda #$4000
                sta a:$0A00
                phx
                lda a:$19A4
                and #$0001
                asl a
                tax
                lda a:$F057,x                   ; y by bit 0 of the scene kind
                plx
; $0B:922E: the placement of the three objects at y = A.
placement:      sta a:$080C                     ; $0B:922E
                sta a:$090C
                sta a:$0A0C
                lda #$0087
                sta a:$0808
                sta a:$0908
                sta a:$0A08
                lda #$0000
                sta a:$0A02
                lda #$0400
                sta a:$0902
                lda #$0200
                sta a:$0802
                lda #$A000
                sta a:$0804
                sta a:$0904
                sta a:$0A04
placement_rts:  rts                             ; $0B:9261
; $0B:9262: layout 2, with a fourth object at $0500. It tests the count of
; layout 1 but goes on the same way whatever the outcome.
layout_2:       lda a:$1E64                     ; $0B:9262
                bne layout2_objects
                lda a:$00A8                     ; $0B:9267
                cmp #$0002
                bcc layout2_objects
                bra layout2_objects             ; $0B:926F
layout2_objects:
                lda #$4134                      ; $0B:9271
                sta a:$0500
                lda #$0087
                sta a:$0508
                lda #$008F
                sta a:$050C
                lda #$0600
                sta a:$0502
                lda #$A000
                sta a:$0504
                lda #$405E
                sta a:$0800
                lda #$40A2
                sta a:$0900
                lda #$008F
layout2_place:  jsr .loword(placement)          ; $0B:929E
                lda #$0200                      ; $0B:92A1
                sta a:$0902
                lda #$0000
                sta a:$0802
layout2_rts:    rts                             ; $0B:92AD
; $0B:92AE: layout 3; object $0900's definition by the low appearance
; nibble, or a fixed entry for the credited side's teams $36-$39.
layout_3:       lda #$40FC                      ; $0B:92AE
                sta a:$0A00
                lda #$4126
                sta a:$0800
                ldy a:$14D2
                lda a:$00A0,y                   ; the credited side's team word
                ldy z:$14
                cmp #$0036
                bcc layout3_keep
                cmp #$003A                      ; $0B:92C7
                bcs layout3_keep
                ldy #$001C                      ; $0B:92CC
layout3_keep:   lda a:$F0A9,y                   ; $0B:92CF
                sta a:$0900
                lda #$008B
layout3_place:  jsr .loword(placement)          ; $0B:92D8
                lda #$0200                      ; $0B:92DB
                sta a:$0A02
                lda #$0000
                sta a:$0902
                lda #$0400
                sta a:$0802
layout3_rts:    rts                             ; $0B:92ED
.assert layout_1 = $8B91FF, error
.assert layout1_objects = $8B920F, error
.assert placement = $8B922E, error
.assert placement_rts = $8B9261, error
.assert layout_2 = $8B9262, error
.assert layout2_objects = $8B9271, error
.assert layout2_place = $8B929E, error
.assert layout2_rts = $8B92AD, error
.assert layout_3 = $8B92AE, error
.assert layout3_keep = $8B92CF, error
.assert layout3_place = $8B92D8, error
.assert layout3_rts = $8B92ED, error
.assert * = $8B92EE, error                      ; the sprite-object set-up
