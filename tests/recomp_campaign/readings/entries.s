; The campaign's entries in bank $85: the power-on copy of the campaign
; block, the scratch clear in front of it, the cup's slot conversion, the
; divide by 6, the two-step table look-up, the team table look-ups, and the
; short entries of the campaign screens. Most of them run a few bytes and
; leave the rest to the interpreter; the readings end there.
.include "reading.inc"
.include "../../recomp_kernel/readings/fill.inc"

; $85:B27A: the entry that stores X and two table bytes for 2 x Y.
.segment "R85B27A"
.org $85B27A
.a8
.i8
table_pair:     stx z:$18                       ; $85:B27A
                tya
                asl a
                tax
                lda f:$82FB0B,x
                sta z:$1E
                lda f:$82F817,x
                sta z:$1C
                lda #$06
table_pair_end:                                 ; $85:B28D: the interpreter goes on
.assert table_pair = $85B27A, error
.assert table_pair_end = $85B28D, error

.segment "R85B28E"
.org $85B28E
.a8
.i8
store_1a:       sta z:$1A                       ; $85:B28E
                ldy #$08
store_1a_end:                                   ; $85:B292
.assert store_1a = $85B28E, error
.assert store_1a_end = $85B292, error

.segment "R85B2C0"
.org $85B2C0
.a8
.i8
pool_entry:     jsl $A4D3C5                     ; $85:B2C0
pool_ret:       phd                             ; $85:B2C4
                lda #$00
pool_end:                                       ; $85:B2C7
.assert pool_entry = $85B2C0, error
.assert pool_ret = $85B2C4, error
.assert pool_end = $85B2C7, error

; $85:B2DE: its three instructions end at $85:B2E5; the two bytes up to
; $85:B2E7 are the interpreter's.
.segment "R85B2DE"
.org $85B2DE
.a8
.i8
kind_bits:      lda a:$1648                     ; $85:B2DE
                tsb z:$D0
                asl z:$89
kind_bits_end:                                  ; $85:B2E5
.assert kind_bits = $85B2DE, error
.assert kind_bits_end = $85B2E5, error

.segment "R85B375"
.org $85B375
.a8
.i8
push_d_b375:    phd                             ; $85:B375
                lda #$00
push_d_b375_end:                                ; $85:B378
.assert push_d_b375 = $85B375, error
.assert push_d_b375_end = $85B378, error

; $85:B38B / $85:B38F: the scratch in front of the block copy, with and
; without the clear of $7E:E000-$7E:E2CF first.
.segment "R85B38B"
.org $85B38B
.a8
.i8
scratch_full:   jsl $8089CF                     ; $85:B38B
scratch_clear:  fill_block 1, $7E, $DDF3, 12, $0000 ; $85:B38F
scratch_rtl:    rtl                             ; $85:B3A5
.a8
.i8
step_shim:      jsl $85D88E                     ; $85:B3A6
step_rtl:       rtl                             ; $85:B3AA
register_entry: jsr $DDB5                       ; $85:B3AB
register_ret:   jsl $85A693                     ; $85:B3AE
register_ret2:  stz a:$11E6                     ; $85:B3B2
                phd
                lda #$00
register_end:                                   ; $85:B3B8
.assert scratch_full = $85B38B, error
.assert scratch_clear = $85B38F, error
.assert scratch_rtl = $85B3A5, error
.assert step_shim = $85B3A6, error
.assert step_rtl = $85B3AA, error
.assert register_entry = $85B3AB, error
.assert register_ret = $85B3AE, error
.assert register_ret2 = $85B3B2, error
.assert register_end = $85B3B8, error

.segment "R85B918"
.org $85B918
.a8
.i8
zero_shim:      jsr .loword(zero_a)             ; $85:B918
zero_rtl:       rtl                             ; $85:B91B
zero_a:         lda #$00                        ; $85:B91C
zero_a_end:                                     ; $85:B91E
.assert zero_shim = $85B918, error
.assert zero_rtl = $85B91B, error
.assert zero_a = $85B91C, error
.assert zero_a_end = $85B91E, error

.segment "R85B931"
.org $85B931
.a8
.i8
copy_b931:      phb                             ; $85:B931
                lda #$5F
copy_b931_end:                                  ; $85:B934
.assert copy_b931 = $85B931, error
.assert copy_b931_end = $85B934, error

; $85:B947: the campaign block $1640-$169F to $7E:DDFF, and $14AA to
; $7E:D444.
.segment "R85B947"
.org $85B947
.a16
.i16
block_copy:     phb                             ; $85:B947
                lda #$005F
                ldx #$1640
                ldy #$DDFF
block_mvn:      mvn #$00, #$7E                  ; $85:B951
                plb
                lda a:$14AA
                sta f:$7ED444
block_rtl:      rtl                             ; $85:B95C
.assert block_copy = $85B947, error
.assert block_mvn = $85B951, error
.assert block_rtl = $85B95C, error

.segment "R85B947_M1X1"
.org $85B947
.a8
.i8
                phb
                lda #$5F
block_copy_m1_end:                              ; $85:B94A
.assert block_copy_m1_end = $85B94A, error

.segment "R85B95D"
.org $85B95D
.a8
.i8
push_d_b95d:    phd                             ; $85:B95D
                lda #$00
push_d_b95d_end:                                ; $85:B960
.assert push_d_b95d = $85B95D, error
.assert push_d_b95d_end = $85B960, error

.segment "R85BEA5"
.org $85BEA5
.a8
.i8
store_args_bea5: sta z:$06                      ; $85:BEA5
                stx z:$02
                sty z:$04
                stz z:$10
                lda #$00
store_args_bea5_end:                            ; $85:BEAF
.assert store_args_bea5 = $85BEA5, error
.assert store_args_bea5_end = $85BEAF, error

.segment "R85BF05"
.org $85BF05
.a8
.i8
store_args_bf05: sta z:$06                      ; $85:BF05
                stx z:$02
                sty z:$04
                lda #$00
store_args_bf05_end:                            ; $85:BF0D
.assert store_args_bf05 = $85BF05, error
.assert store_args_bf05_end = $85BF0D, error

.segment "R85BF4C"
.org $85BF4C
.a8
.i8
store_args_bf4c: sta z:$06                      ; $85:BF4C
                stx z:$02
                sty z:$04
                lda #$00
store_args_bf4c_end:                            ; $85:BF54
.assert store_args_bf4c = $85BF4C, error
.assert store_args_bf4c_end = $85BF54, error

.segment "R85BF87"
.org $85BF87
.a8
.i8
store_args_bf87: sta z:$06                      ; $85:BF87
                stx z:$02
                sty z:$04
                lda #$00
store_args_bf87_end:                            ; $85:BF8F
.assert store_args_bf87 = $85BF87, error
.assert store_args_bf87_end = $85BF8F, error

.segment "R85C001"
.org $85C001
.a8
.i8
count_test:     cmp #$03                        ; $85:C001
count_test_end:                                 ; $85:C003
.assert count_test = $85C001, error
.assert count_test_end = $85C003, error

; $85:C037: X := $1658; $1662 = 0 loads 1 (the interpreter goes on at
; $85:C041), any other value is compared with 2 at $85:C044.
.segment "R85C037"
.org $85C037
.a8
.i8
step_select:    ldx a:$1658                     ; $85:C037
                lda a:$1662
                bne step_select_cmp
                lda #$01
step_select_one:                                ; $85:C041
.assert step_select = $85C037, error
.assert step_select_one = $85C041, error
.segment "R85C044"
.org $85C044
.a8
.i8
step_select_cmp: cmp #$02                       ; $85:C044
step_select_two:                                ; $85:C046
.assert step_select_cmp = $85C044, error
.assert step_select_two = $85C046, error

.segment "R85C058"
.org $85C058
.a8
.i8
kind_load:      lda a:$1648                     ; $85:C058
                sep #$02
kind_load_end:                                  ; $85:C05D
.assert kind_load = $85C058, error
.assert kind_load_end = $85C05D, error

.segment "R85C0F0"
.org $85C0F0
.a8
.i8
type_clear:     stz a:$00E8                     ; $85:C0F0
                lda #$00
type_clear_end:                                 ; $85:C0F5
.assert type_clear = $85C0F0, error
.assert type_clear_end = $85C0F5, error

; $85:C113 / $85:C117: the cup's slot conversion, (n div 6) x 4 + n mod 6.
.segment "R85C113"
.org $85C113
.a16
.i16
slot_long:      jsr .loword(slot)               ; $85:C113
slot_long_rtl:  rtl                             ; $85:C116
slot:           tay                             ; $85:C117
                phx
                lda a:$1648
                ldx a:$0050
                beq slot_kind
                lda f:$7EDE07
slot_kind:      plx                             ; $85:C125
slot_bit:       bit #$0004                      ; $85:C126
                beq slot_plain
                tya                             ; $85:C12B
slot_divide:    jsr .loword(divide6)            ; $85:C12C
                phy                             ; $85:C12F
                asl a
                asl a
                clc
                adc $01,s
                ply
slot_rts:       rts                             ; $85:C136
slot_plain:     tya                             ; $85:C137
slot_plain_rts: rts                             ; $85:C138
.assert slot_long = $85C113, error
.assert slot_long_rtl = $85C116, error
.assert slot = $85C117, error
.assert slot_kind = $85C125, error
.assert slot_divide = $85C12C, error
.assert slot_rts = $85C136, error
.assert slot_plain = $85C137, error
.assert slot_plain_rts = $85C138, error

.segment "R85C113_M1X1"
.org $85C113
.a8
.i8
                jsr .loword(slot)
                rtl
                tay
                phx
                lda a:$1648
                ldx a:$0050
                beq slot_kind_m1
                lda f:$7EDE07
slot_kind_m1:   plx
                bit #$04
slot_bit_m1_end:                                ; $85:C128: the interpreter goes on
.assert slot_kind_m1 = $85C125, error
.assert slot_bit_m1_end = $85C128, error

; $85:C162: A div 6 into A, A mod 6 into Y, on the hardware divider.
.segment "R85C162"
.org $85C162
.a16
.i16
divide6:        ldy #$0006                      ; $85:C162
divide6_call:   jsl $808B4C                     ; $85:C165
divide6_rts:    rts                             ; $85:C169
.assert divide6 = $85C162, error
.assert divide6_call = $85C165, error
.assert divide6_rts = $85C169, error

.segment "R85C162_M1X1"
.org $85C162
.a8
.i8
                ldy #$06
divide6_m1_end:                                 ; $85:C164
.assert divide6_m1_end = $85C164, error

; $85:C230: a return; $85:C231: the two-step look-up from $F7D4 + 2 x $1662.
.segment "R85C230"
.org $85C230
.a8
.i8
bare_rtl:       rtl                             ; $85:C230
double_lookup:  lda a:$1662                     ; $85:C231
                asl a
                tax
                lda a:$F7D4,x
                clc
                adc a:$1652
                clc
                adc a:$1652
                tax
                ldy a:$0000,x
                lda a:$0000,y
double_rts:     rts                             ; $85:C248
push_d_c249:    phd                             ; $85:C249
                lda #$00
push_d_c249_end:                                ; $85:C24C
.assert bare_rtl = $85C230, error
.assert double_lookup = $85C231, error
.assert double_rts = $85C248, error
.assert push_d_c249 = $85C249, error
.assert push_d_c249_end = $85C24C, error

.segment "R85C549"
.org $85C549
.a8
.i8
bit_test_c549:  lda z:$30                       ; $85:C549
                bit #$02
bit_test_c549_end:                              ; $85:C54D
.assert bit_test_c549 = $85C549, error
.assert bit_test_c549_end = $85C54D, error

.segment "R85C5EA"
.org $85C5EA
.a8
.i8
bit_test_c5ea:  lda z:$30                       ; $85:C5EA
                bit #$04
bit_test_c5ea_end:                              ; $85:C5EE
.assert bit_test_c5ea = $85C5EA, error
.assert bit_test_c5ea_end = $85C5EE, error

; $85:C675: the kind's bit 1 tested; the carry-set course of $85:C6DF joins
; at the test ($85:C678).
.segment "R85C675"
.org $85C675
.a8
.i8
kind_test:      lda a:$1648                     ; $85:C675
kind_test_bit:  bit #$02                        ; $85:C678
kind_test_end:                                  ; $85:C67A
.assert kind_test = $85C675, error
.assert kind_test_bit = $85C678, error
.assert kind_test_end = $85C67A, error

; $85:C6DF: the work block from the tables $D8C9 and $82:F486 by Y; with
; the carry clear it runs on into $85:C6F5, which calls it again.
.segment "R85C6DF"
.org $85C6DF
.a8
.i8
team_block:     lda a:$D8C9,y                   ; $85:C6DF
                sta z:$02
                tyx
                lda f:$82F486,x
                sta z:$00
                stz z:$12
                stz z:$10
                lda #$00
                bcs kind_test_bit
team_block_tsb: tsb z:$6B                       ; $85:C6F3
team_entry:     ldy z:$26                       ; $85:C6F5
team_call:      jsl team_block                  ; $85:C6F7
team_ret:       lda z:$26                       ; $85:C6FB
team_half_call: jsr .loword(team_half)          ; $85:C6FD
team_half_ret:  lda z:$14                       ; $85:C700
                lsr a
                tax
team_cmp_call:  jsr .loword(team_compare)       ; $85:C704
team_cmp_ret:   cmp #$00                        ; $85:C707
team_end:                                       ; $85:C709
.assert team_block = $85C6DF, error
.assert team_block_tsb = $85C6F3, error
.assert team_entry = $85C6F5, error
.assert team_call = $85C6F7, error
.assert team_ret = $85C6FB, error
.assert team_half_call = $85C6FD, error
.assert team_half_ret = $85C700, error
.assert team_cmp_call = $85C704, error
.assert team_cmp_ret = $85C707, error
.assert team_end = $85C709, error

.segment "R85C760"
.org $85C760
.a8
.i8
team_half:      lsr a                           ; $85:C760
                tax
                lda f:$8BF7AB,x
                and #$FF
team_half_end:                                  ; $85:C768
.assert team_half = $85C760, error
.assert team_half_end = $85C768, error

.segment "R85C174"
.org $85C174
.a8
.i8
team_compare:   phx                             ; $85:C174
                lda a:$1648
                bit #$02
                tsb z:$D0
                ora ($20)
                eor ($C1),y
                cmp a:$0DA0
team_cmp_beq:   beq team_equal                  ; $85:C183
                lda #$00
team_unequal:                                   ; $85:C187
.assert team_compare = $85C174, error
.assert team_cmp_beq = $85C183, error
.assert team_unequal = $85C187, error
.segment "R85C18A"
.org $85C18A
.a8
.i8
team_equal:     lda #$01                        ; $85:C18A
team_equal_end:                                 ; $85:C18C
.assert team_equal = $85C18A, error
.assert team_equal_end = $85C18C, error

.segment "R85C77B"
.org $85C77B
.a8
.i8
save_x_c77b:    phx                             ; $85:C77B
save_call:      jsl save_x_c79b                 ; $85:C77C
save_ret:       tdc                             ; $85:C780
                sta a:$0008
                phd
                lda #$00
save_x_c77b_end:                                ; $85:C787
.assert save_x_c77b = $85C77B, error
.assert save_call = $85C77C, error
.assert save_ret = $85C780, error
.assert save_x_c77b_end = $85C787, error

.segment "R85C79B"
.org $85C79B
.a8
.i8
save_x_c79b:    phx                             ; $85:C79B
                phd
                lda #$00
save_x_c79b_end:                                ; $85:C79F
.assert save_x_c79b = $85C79B, error
.assert save_x_c79b_end = $85C79F, error

.segment "R85C7E4"
.org $85C7E4
.a8
.i8
pair_store:     sta a:$0000,x                   ; $85:C7E4
                lda z:$0C
                sta a:$000C,x
                lda z:$08
                clc
                adc #$18
pair_store_end:                                 ; $85:C7F1
.assert pair_store = $85C7E4, error
.assert pair_store_end = $85C7F1, error
