; Entry points of the competition screens' task code of bank $0B outside the
; option menu, read with 8-bit A and index registers (the game runs these
; bytes with 16-bit ones in the interpreter). Each reading stops where the
; interpreter goes on: at the high byte of a 16-bit immediate, or where the
; described steps end; the cartridge's bytes after it stay out.
.include "reading.inc"

.segment "R8BBF46"
.org $8BBF46
.a8
.i8
pick_setup:     stz z:$4C                       ; $0B:BF46
                lda f:$7EE322
                sta z:$46
                lda a:$1648
                bit #$20
pick_setup_end:                                 ; $0B:BF53
.assert pick_setup = $8BBF46, error
.assert pick_setup_end = $8BBF53, error

.segment "R8BC01D"
.org $8BC01D
.a8
.i8
kind_test_40:   lda a:$1648                     ; $0B:C01D
                bit #$40
kind_test_40_end:                               ; $0B:C022
.assert kind_test_40 = $8BC01D, error
.assert kind_test_40_end = $8BC022, error

; LDA $1648; BIT #$0400; BNE with 16-bit registers: its bytes read with
; 8-bit ones as far as the steps go.
.segment "R8BC042"
.org $8BC042
.a8
.i8
kind_test_400:  lda a:$1648                     ; $0B:C042
                bit #$00
                tsb z:$D0
                and ($AF,x)
                and #$FF
kind_test_400_end:                              ; $0B:C04D
.assert kind_test_400 = $8BC042, error
.assert kind_test_400_end = $8BC04D, error
.assert * <= $8BC050, error

.segment "R8BC07A"
.org $8BC07A
.a8
.i8
step_compare:   clc                             ; $0B:C07A
                lda z:$50
                sbc z:$60
                cmp [$A8],y
                ldx #$AD
step_compare_end:                               ; $0B:C083
.assert step_compare = $8BC07A, error
.assert step_compare_end = $8BC083, error

.segment "R8BC08C"
.org $8BC08C
.a8
.i8
row_two:        ldy #$02                        ; $0B:C08C
row_two_end:                                    ; $0B:C08E
.assert row_two = $8BC08C, error
.assert row_two_end = $8BC08E, error

; The record page's set-up: PHD; LDA #$0C00; TCD; LDA $1546; BEQ +3;
; LDA #$0001; STA $34 with 16-bit registers.
.segment "R8BC142"
.org $8BC142
.a8
.i8
page_setup:     phd                             ; $0B:C142
                lda #$00
                tsb a:$AD5B
                lsr z:$15
                beq page_zero
                lda #$01
page_one_end:                                   ; $0B:C14E
                .byte $00
page_zero:      sta z:$34                       ; $0B:C14F
                lda #$00
                php
                stz z:$02
                ldx a:$1544
                jsl $98F8E3
                phd
                lda #$00
page_zero_end:                                  ; $0B:C160
.assert page_setup = $8BC142, error
.assert page_one_end = $8BC14E, error
.assert page_zero = $8BC14F, error
.assert page_zero_end = $8BC160, error

.segment "R8BC241"
.org $8BC241
.a8
.i8
kind_test_20:   stz a:$1542                     ; $0B:C241
                lda a:$1648
                and #$20
kind_test_20_end:                               ; $0B:C249
.assert kind_test_20 = $8BC241, error
.assert kind_test_20_end = $8BC249, error

; The step subtracted from $13F0, and the two compares after it.
.segment "R8BC74D"
.org $8BC74D
.a8
.i8
step_subtract:  lda a:$13F0                     ; $0B:C74D
                sec
                sbc z:$50
                sta a:$13F0
                rtl
pass_compare:   lda z:$4A                       ; $0B:C757
                cmp #$02
pass_compare_end:                               ; $0B:C75B
.assert step_subtract = $8BC74D, error
.assert pass_compare = $8BC757, error
.assert pass_compare_end = $8BC75B, error

.segment "R8BC76E"
.org $8BC76E
.a8
.i8
row_compare:    lda z:$4C                       ; $0B:C76E
                cmp #$DE
row_compare_end:                                ; $0B:C772
.assert row_compare = $8BC76E, error
.assert row_compare_end = $8BC772, error
