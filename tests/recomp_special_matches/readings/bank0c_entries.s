; Routines of bank $0C that only the cartridge's own code reaches. The
; cartridge enters them with a 16-bit accumulator; the native variants are
; their readings with 8-bit registers (two with an 8-bit index alone), most
; of which meet the high byte $00 of a 16-bit immediate and leave the rest
; to the interpreter there. Where only the 8-bit reading is native and the
; bytes past its hand-over are the cartridge's, the chunk is that reading.
.include "reading.inc"

; ---- $0C:8000: the clear of $1700-$179F ---------------------------------------------------

.segment "R8C8000"
.org $8C8000
.a8
.i8
clear_1700:     rep #$30                        ; $0C:8000
                phb
                lda #$0000
                sta a:$1700
                lda #$009D
                ldx #$1701
                ldy #$1702
clear_move:     mvn #$81, #$81                  ; $0C:8012
                plb
clear_done:     rtl                             ; $0C:8016
.assert clear_1700 = $8C8000, error
.assert clear_move = $8C8012, error
.assert clear_done = $8C8016, error

; ---- $0C:87E5 and its long-call entry $0C:87F3: the flag test ---------------------------------

.segment "R8C87E5"
.org $8C87E5
.a8
.i8
flag_test:      ldx a:$11E6                     ; $0C:87E5
                sep #$20
                lda a:$810A,y
                bit a:$DF20,x
                rep #$20
flag_test_rts:  rts                             ; $0C:87F2
flag_long:      jsr .loword(flag_test)          ; $0C:87F3
flag_long_rtl:  rtl                             ; $0C:87F6
.assert flag_test = $8C87E5, error
.assert flag_test_rts = $8C87F2, error
.assert flag_long = $8C87F3, error
.assert flag_long_rtl = $8C87F6, error

; ---- Loads that meet the high byte of an immediate ---------------------------------------------

.segment "R8C89AA"
.org $8C89AA
.a8
.i8
load_10:        lda #$0A                        ; $0C:89AA
load_10_end:                                    ; $0C:89AC: the interpreter goes on
.assert load_10_end = $8C89AC, error

; $0C:89E8: with 8-bit registers LDA #$1500 reads LDA #$00 and ORA $5B,X
; (the TCD's byte), and the interpreter goes on at the high byte of LDA #$0004.
.segment "R8C89E8"
.org $8C89E8
.a8
.i8
halves:         lda z:$1A                       ; $0C:89E8
                lsr a
                sta a:$1552
                inc a
                sta a:$1548
                sta a:$154A
                phd
                lda #$00
halves_ora:     ora z:$5B,x                     ; $0C:89F8
                ldy z:$48
                lda #$04
halves_end:                                     ; $0C:89FE: the interpreter goes on
.assert halves_ora = $8C89F8, error
.assert halves_end = $8C89FE, error

.segment "R8C8ACE"
.org $8C8ACE
.a8
.i8
clear_1e:       stz z:$1E                       ; $0C:8ACE
                lda #$01
clear_1e_end:                                   ; $0C:8AD2: the interpreter goes on
.assert clear_1e_end = $8C8AD2, error

; PHD and LDA #$0000: five routines open so.
.segment "R8C9B2C"
.org $8C9B2C
.a8
.i8
push_d_9b2c:    phd                             ; $0C:9B2C
                lda #$00
push_d_9b2c_end:                                ; $0C:9B2F: the interpreter goes on
.assert push_d_9b2c_end = $8C9B2F, error

; ---- $0C:9CD2: one side's count up, and the bit-5 tests of $14AA ------------------------------

.segment "R8C9CD2"
.org $8C9CD2
.a8
.i8
side_count:     lda a:$1440                     ; $0C:9CD2
                lsr a
                tax
                sep #$20
                lda f:$7ED442,x
                inc a
                sta f:$7ED442,x
                rep #$20
side_count_rtl: rtl                             ; $0C:9CE4
.a8
.i8
bit5_9ce5:      lda a:$14AA                     ; $0C:9CE5
                bit #$20
bit5_9ce5_end:                                  ; $0C:9CEA: the interpreter goes on
.assert side_count_rtl = $8C9CE4, error
.assert bit5_9ce5 = $8C9CE5, error
.assert bit5_9ce5_end = $8C9CEA, error

.segment "R8CA1B6"
.org $8CA1B6
.a8
.i8
bit5_a1b6:      lda a:$14AA                     ; $0C:A1B6
                bit #$20
bit5_a1b6_end:                                  ; $0C:A1BB: the interpreter goes on
.assert bit5_a1b6_end = $8CA1BB, error

; ---- $0C:9D18: the side's word into D+$18, and $1704 against 5 --------------------------------

.segment "R8C9D18"
.org $8C9D18
.a16
.i8
side_word:      ldx a:$1440                     ; $0C:9D18
                lda a:$DDCA,x
                sta z:$18
                sep #$20
                ldy a:$1704
                cpy #$05
side_word_end:                                  ; $0C:9D27: the interpreter goes on
.assert side_word_end = $8C9D27, error

.segment "R8C9D18_M1X1"
.org $8C9D18
.a8
.i8
                ldx a:$1440
                lda a:$DDCA,x
                sta z:$18
                sep #$20
                ldy a:$1704
                cpy #$05
.assert * = $8C9D27, error

; ---- $0C:9E2B and the other PHD/LDA #$0000 openings -------------------------------------------

.segment "R8C9E2B"
.org $8C9E2B
.a8
.i8
load_x4:        sep #$20                        ; $0C:9E2B
                ldx #$04
load_x4_end:                                    ; $0C:9E2F: the interpreter goes on
.assert load_x4_end = $8C9E2F, error

.segment "R8C9E5D"
.org $8C9E5D
.a8
.i8
push_d_9e5d:    phd                             ; $0C:9E5D
                lda #$00
.assert * = $8C9E60, error

.segment "R8CA77B"
.org $8CA77B
.a8
.i8
push_d_a77b:    phd                             ; $0C:A77B
                lda #$00
.assert * = $8CA77E, error

.segment "R8CA981"
.org $8CA981
.a8
.i8
push_d_a981:    phd                             ; $0C:A981
                lda #$00
.assert * = $8CA984, error

; ---- $0C:A35F: the two answers on $1704 -----------------------------------------------------------

.segment "R8CA35F"
.org $8CA35F
.a16
.i8
count_check:    phd                             ; $0C:A35F
count_check_ld: lda #$0000
                tcd
                lda a:$1704
                bne count_check_more
count_check_0:  jsl $A4A0EB                     ; $0C:A369
                bra count_check_done
count_check_more: jsl $A4A0EC                   ; $0C:A36F
count_check_done: pld                           ; $0C:A373
                rtl                             ; $0C:A374
.assert count_check_ld + 2 = $8CA362, error      ; where LDA #$00 ends at 8 bits
.assert count_check_0 = $8CA369, error
.assert count_check_more = $8CA36F, error
.assert count_check_done = $8CA373, error
.assert * = $8CA375, error

.segment "R8CA35F_M1X1"
.org $8CA35F
.a8
.i8
                phd
                lda #$00
count_check_m1_end: brk                         ; $0C:A362: the interpreter goes on
.assert count_check_m1_end = $8CA362, error

; ---- $0C:A41A and $0C:A7C2 ---------------------------------------------------------------------------

.segment "R8CA41A"
.org $8CA41A
.a8
.i8
side_table:     lda a:$DDDD,y                   ; $0C:A41A
                sta a:$0000
                lda a:$170C
                ldy a:$1704
                cpy #$05
side_table_end:                                 ; $0C:A428: the interpreter goes on
.assert side_table_end = $8CA428, error

.segment "R8CA7C2"
.org $8CA7C2
.a8
.i8
side_field:     stz z:$00                       ; $0C:A7C2
                ldx a:$1440
                lda a:$DEDE,x
                sta z:$08
                lda #$B8
side_field_end:                                 ; $0C:A7CE: the interpreter goes on
.assert side_field_end = $8CA7CE, error

; ---- $0C:A872: a step through the list at $1404 -------------------------------------------------------

; With 8-bit registers LDY #$1500 reads LDY #$00 and ORA $BF,X (the long
; load's opcode), and the interpreter goes on after them.
.segment "R8CA872"
.org $8CA872
.a8
.i8
list_step:      inc a                           ; $0C:A872
                asl a
                inc a
                clc
                adc a:$1404
                tax
                lda f:$8C0000,x
                bpl list_step_done
                sta a:$1404
                tax
                ldy #$00
list_step_ora:  ora z:$BF,x                     ; $0C:A886
list_step_end:                                  ; $0C:A888: the interpreter goes on
.assert list_step_ora = $8CA886, error
.assert list_step_end = $8CA888, error

.segment "R8CA8A1"
.org $8CA8A1
.a8
.i8
list_step_done: rtl                             ; $0C:A8A1
.assert list_step_done = $8CA8A1, error

; ---- $0C:9D83: the side count test with a temporary increment ---------------------------------------
; The cartridge's reading (16-bit accumulator): the count word pushed, the
; side word and count compare ($0C:9D18); with the flag word's top bit
; clear it goes on in bytes of its own from $0C:9D94; else the side's count
; up by one, the compare again, and then either the answers on $1704
; ($0C:A35F) or a random pick among the side's words, the flag word set;
; the pushed word back into the counts.

.segment "R8C9D83"
.org $8C9D83
.a16
.i8
side_test:     lda f:$7ED442                   ; $0C:9D83
                pha
side_call1:    jsl $8C9D18                     ; $0C:9D88
                lda a:$1700                     ; $0C:9D8C
                bmi side_more
side_clear:    lda #$0000                      ; $0C:9D91
.assert side_call1 = $8C9D88, error
.assert side_clear + 2 = $8C9D93, error         ; where LDA #$00 ends at 8 bits
.assert * = $8C9D94, error

.segment "R8C9D83_M1X1"
.org $8C9D83
.a8
.i8
                lda f:$7ED442
                pha
                jsl $8C9D18
                lda a:$1700
                bmi $8C9DE5
                lda #$00
side_m1_end:   brk                             ; $0C:9D93: the interpreter goes on
.assert side_m1_end = $8C9D93, error

.segment "R8C9DD8"
.org $8C9DD8
.a16
.i8
side_zero:     ldy a:$D8D9,x                   ; $0C:9DD8: random number 0
                lda a:$00A0,y
side_call_e2:  jsl $A4A0E2                     ; $0C:9DDE
                jmp .loword(side_done)
side_more:     lda a:$1440                     ; $0C:9DE5
                lsr a
                tax
                sep #$20
                lda f:$7ED442,x
                inc a
                sta f:$7ED442,x
                rep #$20
side_call2:    jsl $8C9D18                     ; $0C:9DF7
                lda a:$1700                     ; $0C:9DFB
                bmi side_check
                phd
                lda #$0000
                tcd
                ldx a:$1440
side_random:   jsl $858411                     ; $0C:9E08
                beq side_zero
                ldy a:$D8D9,x                   ; $0C:9E0E
                lda a:$00A0,y
side_call_ee:  jsl $A4A0EE                     ; $0C:9E14
side_done:     pld                             ; $0C:9E18
                lda #$FFFF
                sta a:$1700
                bra side_pull
side_check:    jsl $8CA35F                     ; $0C:9E21
side_pull:     pla                             ; $0C:9E25
                sta f:$7ED442
                rtl                             ; $0C:9E2A
.assert side_call_e2 = $8C9DDE, error
.assert side_more = $8C9DE5, error
.assert side_call2 = $8C9DF7, error
.assert side_random = $8C9E08, error
.assert side_call_ee = $8C9E14, error
.assert side_done = $8C9E18, error
.assert side_check = $8C9E21, error
.assert side_pull = $8C9E25, error
.assert * = $8C9E2B, error
