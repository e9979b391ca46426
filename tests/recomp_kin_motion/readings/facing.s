; Facings and the sprite word: the facing a pad's direction buttons point
; to ($80:DD31, $80:DD34), one turning step towards a wanted facing with its
; sprite word ($80:DD47), the sprite word of a facing ($80:DD80, $80:DD82)
; and the facing step through its table ($80:DD91); the short entries
; $80:DD72, $80:DD76 and $80:DD7B. Tables in the data bank: $9613 the pad
; directions, $9629 the turn signs, $967A the sprite words, $96AA the steps.
.include "reading.inc"

.segment "R80DD31"
.org $80DD31
.a16
.i16
pad_facing:     ldx a:$0088                     ; $80:DD31: the pad offset
pad_facing_x:   lda a:$0013,x                   ; $80:DD34
pad_mask:       and #$000F                      ; $80:DD37
                beq pad_none
pad_held:       tay                             ; $80:DD3C
                lda a:$9613,y
                and #$00FF
                sec
pad_held_rtl:   rtl                             ; $80:DD44
pad_none:       clc                             ; $80:DD45
pad_none_rtl:   rtl                             ; $80:DD46
turn_step:      tay                             ; $80:DD47: the wanted facing
                sec
                sbc z:$2E
turn_mask:      and #$0007                      ; $80:DD4B
                tax
                lda a:$9629,x                   ; the turn sign
                bmi turn_down
turn_up:        lda z:$2E                       ; $80:DD54
                inc a
                bra turn_store
turn_down:      lda z:$2E                       ; $80:DD59
                dec a
turn_store:     and #$0007                      ; $80:DD5C
                sta z:$2E
turn_sprite:    asl a                           ; $80:DD61
                adc z:$5A
                tax
                lda z:$04
                and #$FFBF
                ora a:$967A,x
                sta z:$04
                cpy z:$2E
turn_rtl:       rtl                             ; $80:DD71
row_clear:      stz z:$5A                       ; $80:DD72
                bra $80DD80                     ; into $80:DD80
row_20:         lda #$0020                      ; $80:DD76
.assert pad_facing = $80DD31, error
.assert pad_facing_x = $80DD34, error
.assert pad_mask + 2 = $80DD39, error           ; where AND #$000F ends at 8 bits
.assert pad_held = $80DD3C, error
.assert pad_held_rtl = $80DD44, error
.assert pad_none = $80DD45, error
.assert pad_none_rtl = $80DD46, error
.assert turn_step = $80DD47, error
.assert turn_mask + 2 = $80DD4D, error
.assert turn_up = $80DD54, error
.assert turn_down = $80DD59, error
.assert turn_store = $80DD5C, error
.assert turn_sprite = $80DD61, error
.assert turn_rtl = $80DD71, error
.assert row_clear = $80DD72, error
.assert row_20 + 2 = $80DD78, error
.assert * <= $80DD7B, error

; $80:DD7B: the bytes between the two loads are not read.
.segment "R80DD7B"
.org $80DD7B
.a16
.i16
row_10:         lda #$0010                      ; $80:DD7B
.assert row_10 + 2 = $80DD7D, error
.assert * <= $80DD80, error

.segment "R80DD80"
.org $80DD80
.a16
.i16
sprite_word:    lda z:$2E                       ; $80:DD80
sprite_word_a:  asl a                           ; $80:DD82
                adc z:$5A
                tax
                lda z:$04
sprite_mask:    and #$FFBF                      ; $80:DD88
                ora a:$967A,x
sprite_store:   sta z:$04                       ; $80:DD8E
sprite_rtl:     rtl                             ; $80:DD90
facing_step:    ldx z:$2E                       ; $80:DD91
                lda a:$96AA,x
step_mask:      and #$00FF                      ; $80:DD96
                sta z:$2E
step_bra:       bra sprite_word_a               ; $80:DD9B
count_exit:     sec                             ; $80:DD9D: the down-counter's exit
count_exit_rtl: rtl                             ; $80:DD9E
.assert sprite_word = $80DD80, error
.assert sprite_word_a = $80DD82, error
.assert sprite_mask = $80DD88, error
.assert sprite_store = $80DD8E, error
.assert sprite_rtl = $80DD90, error
.assert facing_step = $80DD91, error
.assert step_mask + 2 = $80DD98, error
.assert step_bra = $80DD9B, error
.assert count_exit = $80DD9D, error
.assert count_exit_rtl = $80DD9E, error
.assert * = $80DD9F, error                      ; the down-counter

; The same bytes with 8-bit registers, as far as they differ.
.segment "R80DD31_M1X1"
.org $80DD31
.a8
.i8
                ldx a:$0088
                lda a:$0013,x
                and #$0F
pad8_end:                                       ; $80:DD39: the interpreter goes on
.assert pad8_end = $80DD39, error

.segment "R80DD47_M1X1"
.org $80DD47
.a8
.i8
                tay
                sec
                sbc z:$2E
                and #$07
turn8_end:                                      ; $80:DD4D
.assert turn8_end = $80DD4D, error

.segment "R80DD76_M1X1"
.org $80DD76
.a8
.i8
                lda #$20
row20_8_end:                                    ; $80:DD78
.assert row20_8_end = $80DD78, error

.segment "R80DD7B_M1X1"
.org $80DD7B
.a8
.i8
                lda #$10
row10_8_end:                                    ; $80:DD7D
.assert row10_8_end = $80DD7D, error

; AND #$BF, then the mask's high byte and ORA $967A,X read as SBC $96:7A1D,X.
.segment "R80DD88_M1X1"
.org $80DD88
.a8
.i8
                and #$BF
                sbc f:$967A1D,x
                sta z:$04
                rtl
.assert * = $80DD91, error

.segment "R80DD91_M1X1"
.org $80DD91
.a8
.i8
                ldx z:$2E
                lda a:$96AA,x
                and #$FF
step8_end:                                      ; $80:DD98
.assert step8_end = $80DD98, error
