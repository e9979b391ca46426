; Screen-object steps of bank $86 as the game runs them (16-bit registers),
; as far as their bytes are known: the countdown and byte-stream steps, the
; coordinate family and its position update, the side-list record and
; block steps, and the short object steps. Every entry but those of the
; position update and of the three steps that read the same at either width
; runs in the interpreter; the readings hold the entries and the addresses
; where the known parts end.
.include "reading.inc"

; ---- Countdown and byte-stream steps ----
.segment "R868752"
.org $868752
.a16
.i16
flag_bit3:      lda z:$30                       ; $86:8752
                bit #$0008
flag_bit3_end:                                  ; $86:8757
.assert flag_bit3 = $868752, error
.assert flag_bit3_end = $868757, error

.segment "R8687BF"
.org $8687BF
.a16
.i16
count_set:      lda #$7FFF                      ; $86:87BF
                sta z:$18
                jsl $8687D7
                lda z:$30
                bpl count_clear
                lda #$0001
count_set_end:                                  ; $86:87CF
count_clear = $8687D6                           ; the branch target
.assert count_set = $8687BF, error
.assert count_set_end = $8687CF, error

.segment "R8687D7"
.org $8687D7
.a16
.i16
flag_bit6:      lda z:$30                       ; $86:87D7
                bit #$0040
flag_bit6_end:                                  ; $86:87DC
.assert flag_bit6 = $8687D7, error
.assert flag_bit6_end = $8687DC, error

.segment "R868848"
.org $868848
.a16
.i16
frame_step:     jsr .loword(stream_step)        ; $86:8848
                jsr .loword(flag_bit3)
count_down:     dec z:$18                       ; $86:884E
                bne count_rtl
count_zero:     lda #$4C92                      ; $86:8852: 8-bit, LDA #$92; JMP $87DB
                .byte $DB, $87                  ; $86:8855
count_rtl:      rtl                             ; $86:8857
stream_step:    lda z:$2E                       ; $86:8858
                beq stream_read
                dec z:$2E
                rts
stream_read:    jsr .loword(next_byte)          ; $86:885F
                cmp #$00F0
stream_end:                                     ; $86:8865
.assert frame_step = $868848, error
.assert count_down = $86884E, error
.assert count_zero = $868852, error
.assert count_rtl = $868857, error
.assert stream_step = $868858, error
.assert stream_end = $868865, error

.segment "R8688B6"
.org $8688B6
.a16
.i16
next_byte:      ldx z:$2C                       ; $86:88B6
                inc z:$2C
                inc z:$34
                lda f:$870000,x
next_byte_end:                                  ; $86:88C0
.assert next_byte = $8688B6, error
.assert next_byte_end = $8688C0, error

; ---- Short object steps ----
.segment "R868CF3"
.org $868CF3
.a16
.i16
side_steps:     jsl $85A797                     ; $86:8CF3
side_steps_rtl: rtl                             ; $86:8CF7
.assert side_steps = $868CF3, error
.assert side_steps_rtl = $868CF7, error

.segment "R868D8D"
.org $868D8D
.a16
.i16
list_8d8d:      ldx #$0008                      ; $86:8D8D
list_8d8d_end:                                  ; $86:8D90
.assert list_8d8d = $868D8D, error
.assert list_8d8d_end = $868D90, error

.segment "R868F1A"
.org $868F1A
.a16
.i16
handler_swap:   ldy #$8CBD                      ; $86:8F1A
                jsl $8583DA
                lda #$8F2C
                sta z:$38
                lda #$0086
                sta z:$3A
                rtl
handler_next:                                   ; $86:8F2C
.assert handler_swap = $868F1A, error
.assert handler_next = $868F2C, error

.segment "R868F31"
.org $868F31
.a16
.i16
clear_1c:       stz z:$1C                       ; $86:8F31
                ldx #$0000
clear_1c_end:                                   ; $86:8F36
.assert clear_1c = $868F31, error
.assert clear_1c_end = $868F36, error

.segment "R869029"
.org $869029
.a16
.i16
limit_pick:     asl a                           ; $86:9029
                tax
                lda a:$DC0E,x
                sta z:$68
limit_pick_rtl: rtl                             ; $86:9030
.assert limit_pick = $869029, error
.assert limit_pick_rtl = $869030, error

.segment "R869054"
.org $869054
.a16
.i16
blocks_99a2:    stz a:$0054                     ; $86:9054
                jsr .loword(block_load_b580)
                jsr .loword(block_load_156c)
                jsr .loword(record_99a2)
                jsr .loword(block_compare)
                rtl
blocks_9960:    stz a:$0054                     ; $86:9064
                jsr .loword(block_load_b580)
                jsr .loword(block_load_156c)
                jsr .loword(record_20)
                jsr .loword(block_compare)
                rtl
; The coordinate family's entry read: X = 2i, A = entry i.
entry_read:     lda z:$24                       ; $86:9074
                asl a
                tax
                lda z:$6A,x
                rts
.assert blocks_99a2 = $869054, error
.assert blocks_9960 = $869064, error
.assert entry_read = $869074, error

.segment "R869130"
.org $869130
.a16
.i16
mask_clear:     stz z:$FE                       ; $86:9130
                lda z:$42
                trb a:$0222
                sta ($85),y
; The two bytes before $86:913E, where the known part ends, are not known.
.assert mask_clear = $869130, error
.assert * <= $86913E, error

.segment "R869164"
.org $869164
.a16
.i16
record_pick:    lda z:$F6                       ; $86:9164
                sta z:$64
                sta z:$F8
                jsr .loword(record_20)
                jsr .loword(list_8d8d)
                rtl
.assert record_pick = $869164, error

; $86:92B6: A := +$42 and CLC; two bytes that change nothing follow, which
; are not known, then the call.
.segment "R8692B6"
.org $8692B6
.a16
.i16
text_92b6:      lda z:$42                       ; $86:92B6
                clc
.assert text_92b6 = $8692B6, error
.assert * = $8692B9, error

.segment "R8692BB"
.org $8692BB
.a16
.i16
                jsl $859102                     ; $86:92BB
                rtl
.assert * = $8692C0, error

.segment "R86931F"
.org $86931F
.a16
.i16
load_931f:      lda #$0001                      ; $86:931F
load_931f_end:
.assert load_931f = $86931F, error
.assert load_931f_end = $869322, error

.segment "R86943A"
.org $86943A
.a16
.i16
load_943a:      lda #$0001                      ; $86:943A
load_943a_end:
.assert load_943a = $86943A, error
.assert load_943a_end = $86943D, error

.segment "R8695BC"
.org $8695BC
.a16
.i16
first_4e:       stz a:$001E                     ; $86:95BC
                ldx a:$001E
                lda z:$4E,x
                and #$0003
first_4e_end:                                   ; $86:95C7
.assert first_4e = $8695BC, error
.assert first_4e_end = $8695C7, error

.segment "R869753"
.org $869753
.a16
.i16
load_9753:      lda #$000A                      ; $86:9753
load_9753_end:
.assert load_9753 = $869753, error
.assert load_9753_end = $869756, error

.segment "R869760"
.org $869760
.a16
.i16
test_1530:      lda a:$1530                     ; $86:9760
                bit #$0001
test_1530_end:                                  ; $86:9766
.assert test_1530 = $869760, error
.assert test_1530_end = $869766, error

.segment "R869886"
.org $869886
.a16
.i16
empty_step:     rtl                             ; $86:9886
.assert empty_step = $869886, error

; ---- Coordinate step family (the four entries as the game runs them) ----
.segment "R86935F"
.org $86935F
.a16
.i16
second_down:    jsr .loword(entry_read)         ; $86:935F
.assert second_down = $86935F, error
.segment "R869468"
.org $869468
.a16
.i16
second_up:      jsr .loword(entry_read)         ; $86:9468
.assert second_up = $869468, error
.segment "R86956A"
.org $86956A
.a16
.i16
first_down:     jsr .loword(entry_read)         ; $86:956A
.assert first_down = $86956A, error
.segment "R869682"
.org $869682
.a16
.i16
first_up:       jsr .loword(entry_read)         ; $86:9682
.assert first_up = $869682, error

; ---- Side-list record steps ----
.segment "R86994B"
.org $86994B
.a16
.i16
record_wrap:    jsr .loword(record_20)          ; $86:994B
                rtl
side_records:   pha                             ; $86:994F
                jsl $8585D6
                jsr .loword(record_20_use)
                pla
                jsl $858611
                jsr .loword(record_10_use)
                rtl
record_20:      jsr .loword(record_10)          ; $86:9960
                jsl $8585B8
record_20_use:  tax                             ; $86:9967
                phb
                lda #$0013
record_20_end:                                  ; $86:996C
.assert record_wrap = $86994B, error
.assert side_records = $86994F, error
.assert record_20 = $869960, error
.assert record_20_use = $869967, error
.assert record_20_end = $86996C, error

.segment "R8699A2"
.org $8699A2
.a16
.i16
record_99a2:    phb                             ; $86:99A2
                jsl $8585B8
                lda a:$000C
                clc
                adc #$8134
                tax
                lda #$0013
record_99a2_end:                                ; $86:99B2
.assert record_99a2 = $8699A2, error
.assert record_99a2_end = $8699B2, error

.segment "R869A1A"
.org $869A1A
.a16
.i16
record_10:      jsl $8585F4                     ; $86:9A1A
record_10_use:  tax                             ; $86:9A1E
                phb
                lda #$0009
record_10_end:                                  ; $86:9A23
.assert record_10 = $869A1A, error
.assert record_10_use = $869A1E, error
.assert record_10_end = $869A23, error

; ---- Block steps ----
.segment "R869ADC"
.org $869ADC
.a16
.i16
block_load_156c: ldx #$156C                     ; $86:9ADC
                ldy #$1580
block_156c_end:                                 ; $86:9AE2
.assert block_load_156c = $869ADC, error
.assert block_156c_end = $869AE2, error

.segment "R869AF4"
.org $869AF4
.a16
.i16
block_equal:    ldx #$15CC                      ; $86:9AF4
                ldy #$1580
block_equal_end:                                ; $86:9AFA
.assert block_equal = $869AF4, error
.assert block_equal_end = $869AFA, error

.segment "R869AFC"
.org $869AFC
.a16
.i16
block_load_b580: ldx #$B580                     ; $86:9AFC
                ldy #$15CC
                bra block_copy
block_compare:  ldx #$0012                      ; $86:9B04
block_cmp_loop: lda z:$80,x                     ; $86:9B07
                cmp z:$6C,x
                bne block_differ
                dex
                dex
                bpl block_cmp_loop
                jmp .loword(block_equal)
block_differ:   rts                             ; $86:9B14
block_copy = $869AB7                            ; the cartridge code it goes on in
.assert block_load_b580 = $869AFC, error
.assert block_compare = $869B04, error
.assert block_cmp_loop = $869B07, error
.assert block_differ = $869B14, error

; ---- The position update of the coordinate family (16-bit A, 8-bit index) ----
.segment "R869B15"
.org $869B15
.a16
.i8
position:       lda z:$24                       ; $86:9B15
                sta z:$14
                beq position_base
                jsl $86DE25                     ; +$06/+$0A from entry +$14
                bra position_copy
position_base:  lda #$0003
                sta z:$C0
                lda z:$2E
                beq position_offset
                lda #$0022
                sta z:$C0
position_offset: lda z:$5A
                sta z:$0A
                lda z:$58
                sec
                sbc #$0014
                clc
                adc z:$C0
                sta z:$06
position_copy:  lda z:$0A
                sta z:$0C
                lda z:$06
                sta z:$08
                rts
.assert position = $869B15, error
