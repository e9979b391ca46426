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

; ---- $0C:A0A3: three 24-bit fields of the record at D from the choice $1708 --------------------
; Every instruction reads alike at both widths (no immediates before the
; random choice, which comes back with a 16-bit accumulator). Each table word
; goes into its field with its sign carried into the field's top byte.

.segment "R8CA0A3"
.org $8CA0A3
.a8
.i8
rec_setup:      stz z:$20                       ; $0C:A0A3
                stz z:$30
                stz z:$33
rec_call_x4:    jsr .loword(load_x4)            ; $0C:A0A9
                sta a:$1708                     ; $0C:A0AC
rec_call_pick:  jsr .loword(pick_choice)        ; $0C:A0AF
.a16
rec_index:      lda a:$1708                     ; $0C:A0B2
                asl a
                tax
                lda f:$8CBE03,x
                sta z:$32
                bpl rec_clear
                sep #$20
                dec z:$34
                rep #$20
rec_clear:      stz z:$29                       ; $0C:A0C5
                stz z:$2C
                lda f:$8CBE2B,x
                tay
                lda f:$8CBE17,x
                sta a:$0000
                lda a:$141A
                and #$0080
                beq rec_fields
                lda #$0008                      ; $0C:A0DD
                tsb z:$30
                lda a:$1708
                clc
                adc #$0005
                sta a:$1708
                lda f:$8CBE0D,x
                sta a:$0000
                lda f:$8CBE21,x
                tay
rec_fields:     sty z:$2B                       ; $0C:A0F8
                lda z:$2B
                bpl rec_first
                sep #$20
                dec z:$2D
                rep #$20
rec_first:      lda a:$0000                     ; $0C:A104
                sta z:$28
                bpl rec_move
                sep #$20
                dec z:$2A
                rep #$20
rec_move:       lda z:$30                       ; $0C:A111
                and #$0008
                beq rec_done
                lda z:$2B                       ; $0C:A118
                sta z:$20
                lda z:$2C
                sta z:$21
                stz z:$2B
                stz z:$2C
rec_done:       rtl                             ; $0C:A124
.assert rec_setup = $8CA0A3, error
.assert rec_call_x4 = $8CA0A9, error
.assert rec_call_pick = $8CA0AF, error
.assert rec_index = $8CA0B2, error
.assert rec_done = $8CA124, error
.assert * = $8CA125, error

; ---- $0C:A249: a random choice for $1708 from the side's word list ------------------------------
; The flag test comes back with a 16-bit accumulator; the mask byte is set
; with an 8-bit one, by the side's count, read again for its second compare.

.segment "R8CA249"
.org $8CA249
.a8
.i8
pick_choice:    ldx a:$1440                     ; $0C:A249
                ldy a:$DEDA,x
pick_call_flag: jsr .loword(flag_test)          ; $0C:A24F
.a16
                beq pick_done                   ; $0C:A252
                lda a:$1E54
                cmp #$0004
                bcc pick_mask
                lda a:$1706
                cmp a:$1708
                beq pick_done
pick_mask:      lda #$000F                      ; $0C:A264
                sta a:$0000
                lda a:$1E54
                cmp #$0003
                bcc pick_wide
                sep #$20
                ldx a:$1440
                lda f:$7ED442,x
                cmp #$02
                bcs pick_count4
                lda #$03
                sta a:$0000
                bra pick_wide
pick_count4:    lda f:$7ED442,x                 ; $0C:A286
                cmp #$04
                bcs pick_wide
                lda #$07
                sta a:$0000
pick_wide:      rep #$20                        ; $0C:A293
pick_call_r8:   jsl $858419                     ; $0C:A295
                cmp #$0007                      ; $0C:A299
                beq pick_done
                and #$0003
                cmp a:$1E54
                beq pick_word
                bcs pick_done
pick_word:
pick_call_step: jsl $8583F3                     ; $0C:A2A8
                and a:$0000                     ; $0C:A2AC
                asl a
                ldx a:$1440
                clc
                adc f:$8CBEA5,x
                tax
                lda f:$810000,x
                cmp #$000A
                bcs pick_store
                cmp #$0005
                bcc pick_store
                sec
                sbc #$0005
pick_store:     sta a:$1708                     ; $0C:A2CB
pick_done:      rts                             ; $0C:A2CE
.assert pick_choice = $8CA249, error
.assert pick_call_flag = $8CA24F, error
.assert pick_mask = $8CA264, error
.assert pick_count4 = $8CA286, error
.assert pick_wide = $8CA293, error
.assert pick_call_r8 = $8CA295, error
.assert pick_call_step = $8CA2A8, error
.assert pick_store = $8CA2CB, error
.assert pick_done = $8CA2CE, error

; ---- $0C:A455: a drawing step through three routines of bank $85 --------------------------------
; The same bytes at both widths: with 16-bit registers the pushes and pulls
; are words, S+3 holds the pushed Y and $8C:BE35 is a word table.

.segment "R8CA455"
.org $8CA455
.a8
.i8
draw_step:      pha                             ; $0C:A455
                phy
draw_call_a:    jsl $85992D                     ; $0C:A457
                pha                             ; $0C:A45B
                lda $03,s
                asl a
                tax
                lda f:$8CBE35,x
                pha
draw_call_b:    jsl $858FFE                     ; $0C:A465
                lsr a                           ; $0C:A469
                tax
                ply
                pla
draw_call_c:    jsl $85994B                     ; $0C:A46D
                ply                             ; $0C:A471
                ply
draw_rtl:       rtl                             ; $0C:A473
.assert draw_step = $8CA455, error
.assert draw_call_a = $8CA457, error
.assert draw_call_b = $8CA465, error
.assert draw_call_c = $8CA46D, error
.assert draw_rtl = $8CA473, error

; ---- $0C:A56D: the side into the record, then a long call of $85:9F01 ---------------------------
; With 8-bit registers LDX #$B9F5 reads LDX #$F5 and LDA $0122,Y; the JSL's
; bank byte and LDA #$0100 read as a long store, whose operand's last byte
; $00 is the $00 of the immediate; the immediate's $01 and TSB $1406 read
; as ORA ($0C,X) and ASL $14. The bytes after LDA $14AA are not read: the
; interpreter goes on there.

.segment "R8CA56D"
.org $8CA56D
.a8
.i8
side_record:    lda a:$1440                     ; $0C:A56D
                sta z:$14
                lsr a
                sta z:$22
                sta a:$1522
                ldx #$F5
                lda a:$0122,y                   ; $0C:A57A
                sta f:$00A985,x
                ora ($0C,x)                     ; $0C:A581
                asl z:$14
                stz z:$20                       ; $0C:A585
                lda a:$14AA                     ; $0C:A587
side_record_end:                                ; $0C:A58A: the interpreter goes on
.assert side_record = $8CA56D, error
.assert side_record_end = $8CA58A, error

.segment "R8CA56D_M0X0"
.org $8CA56D
.a16
.i16
                lda a:$1440
                sta z:$14
                lsr a
                sta z:$22
                sta a:$1522
                ldx #$B9F5
side_record_jsl: jsl $859F01                    ; $0C:A57B
                lda #$0100
                tsb a:$1406
                stz z:$20
                lda a:$14AA
.assert side_record_jsl = $8CA57B, error
.assert * = $8CA58A, error

; ---- $0C:A5DA: a count up and the screen script $87:AEF6 -----------------------------------------
; With 8-bit registers LDA #$0100 reads LDA #$00, its $01 and TRB $1406
; ORA ($1C,X) and ASL $14; LDA #$AEF6 reads LDA #$F6 and, with the JSL's
; first two bytes, LDX $D622; the JSL's last two bytes, the RTL and the
; next byte read as a long store, and the interpreter goes on past it.

.segment "R8CA5DA"
.org $8CA5DA
.a8
.i8
count_script:   lda #$00                        ; $0C:A5DA
                ora ($1C,x)
                asl z:$14
                ldy z:$14                       ; $0C:A5E0
                ldx a:$DEF6,y
                inc a:$0000,x
                lda #$F6                        ; $0C:A5E8
                ldx a:$D622
                sta f:$A26B85,x                 ; $0C:A5ED
count_script_end:                               ; $0C:A5F1: the interpreter goes on
.assert count_script = $8CA5DA, error
.assert count_script_end = $8CA5F1, error

.segment "R8CA5DA_M0X0"
.org $8CA5DA
.a16
.i16
                lda #$0100
                trb a:$1406
                ldy z:$14
                ldx a:$DEF6,y
                inc a:$0000,x
                lda #$AEF6
count_script_jsl: jsl $859FD6                   ; $0C:A5EB
count_script_rtl: rtl                           ; $0C:A5EF
.assert count_script_jsl = $8CA5EB, error
.assert count_script_rtl = $8CA5EF, error

; ---- $0C:A95A: a drawing record from the table $81:D917 -------------------------------------------
; With 8-bit registers LDA #$0C00 and STA $02 read as LDA #$00 and TSB $0285.

.segment "R8CA95A"
.org $8CA95A
.a8
.i8
draw_record:    stx a:$0000                     ; $0C:A95A
                asl a
                tax
                phd
                lda f:$81D917,x
                tcd
                lda a:$0000
                sta z:$08
                tya
draw_rec_call:  jsl $859EC4                     ; $0C:A96B
                lda #$00                        ; $0C:A96F
                tsb a:$0285
                lda a:$0002
                asl a
                tax
                lda f:$82F576,x
                sta z:$00
                pld
draw_rec_rtl:   rtl                             ; $0C:A980
.assert draw_record = $8CA95A, error
.assert draw_rec_call = $8CA96B, error
.assert draw_rec_rtl = $8CA980, error
.assert * = $8CA981, error

.segment "R8CA95A_M0X0"
.org $8CA95A
.a16
.i16
                stx a:$0000
                asl a
                tax
                phd
                lda f:$81D917,x
                tcd
                lda a:$0000
                sta z:$08
                tya
                jsl $859EC4
draw_rec_m0:    lda #$0C00                      ; $0C:A96F
                sta z:$02
                lda a:$0002
                asl a
                tax
                lda f:$82F576,x
                sta z:$00
                pld
                rtl
.assert draw_rec_m0 = $8CA96F, error
.assert * = $8CA981, error
