; The small ball tests before and after the layout collision code: the zone
; choice by pitch y and height ($83:A007), the end-line flag ($83:A056) and
; the high ball's sprite bits near either end ($83:A91C). The bytes of the
; sprite-stream start $83:A000-$83:A006 are read with the ball zone trigger
; $83:9FE9 that runs on into them (tests/recomp_ball_probe). 16-bit
; registers, D = 0, the absolute operands in the data bank ($81 in play:
; low WRAM and the bank-$81 zone table).
;
; The byte $83:A07B after the end-line flag's RTS is not read.
.include "reading.inc"

.segment "R83A007"
.org $83A007
.a16
.i16
; The zone: band 0-5 of pitch y against half the width minus 64, in steps
; of 16, plus 6 for a ball more than 40 units up.
zone_choice:    lda #$0000                      ; $83:A007
                ldy a:$0410                     ; height
                bpl zone_group
zone_high:      cpy #$FFD8                      ; $83:A00F
                bcs zone_group
zone_six:       lda #$0006                      ; $83:A014
zone_group:     sta z:$02                       ; $83:A017
                lda a:$12A4                     ; pitch width
                lsr a
                clc
                adc #$FFC0
                sta z:$00
                ldy #$0000
                sec
                lda a:$042C                     ; pitch y
                sbc z:$00
                bmi zone_pick
zone_16:        cmp #$0010                      ; $83:A02E
                bcc zone_pick
zone_32:        iny                             ; $83:A033
                cmp #$0020
                bcc zone_pick
zone_48:        iny                             ; $83:A039
                cmp #$0030
                bcc zone_pick
zone_64:        iny                             ; $83:A03F
                cmp #$0040
                bcc zone_pick
zone_80:        iny                             ; $83:A045
                cmp #$0050
                bcc zone_pick
zone_beyond:    iny                             ; $83:A04B
zone_pick:      tya                             ; $83:A04C
                clc
                adc z:$02
                asl a
                tay
                lda a:$A8B3,y                   ; the zone table
                rts

; The end-line flag: 1 when bit 15 of the last toucher's team control
; word differs from the side bit ($8000 for x >= 0).
end_line_flag:  stz a:$19F0                     ; $83:A056
                lda #$0000
                ldy a:$042A                     ; pitch x
                bmi flag_side
flag_pos:       lda #$8000                      ; $83:A061
flag_side:      sta z:$00                       ; $83:A064
                ldy a:$045C                     ; the last toucher
                lda a:$009A,y                   ; its team record
                tay
                lda a:$00A4,y                   ; the team's control word
                and #$8000
                cmp z:$00
                beq flag_rts
flag_set:       inc a:$19F0                     ; $83:A077
flag_rts:       rts                             ; $83:A07A
.assert zone_choice = $83A007, error
.assert zone_high = $83A00F, error
.assert zone_six = $83A014, error
.assert zone_group = $83A017, error
.assert zone_16 = $83A02E, error
.assert zone_32 = $83A033, error
.assert zone_48 = $83A039, error
.assert zone_64 = $83A03F, error
.assert zone_80 = $83A045, error
.assert zone_beyond = $83A04B, error
.assert zone_pick = $83A04C, error
.assert end_line_flag = $83A056, error
.assert flag_pos = $83A061, error
.assert flag_side = $83A064, error
.assert flag_set = $83A077, error
.assert flag_rts = $83A07A, error
.assert * <= $83A07C, error                     ; the layout dispatcher

; The high ball's sprite bits: $B000 into the sprite word while the ball
; is more than 64 units up with pitch x from -63 to -1 or from
; length + 56 to length + 71.
.segment "R83A91C"
.org $83A91C
.a16
.i16
high_ball:      lda a:$042A                     ; $83:A91C: pitch x
                bmi high_near_end
high_far:       cmp a:$1C8C                     ; $83:A921: length + 56
                bcc high_rts
high_far_2:     cmp a:$1C8A                     ; $83:A926: length + 72
                bcs high_rts
high_height:    lda a:$0410                     ; $83:A92B
                bpl high_rts
high_height_2:  cmp #$FFC0                      ; $83:A930
                bcs high_rts
high_bits:      lda a:$0404                     ; $83:A935: the sprite word
                ora #$B000
                sta a:$0404
                jmp .loword(high_rts)
high_rts:       rts                             ; $83:A941
high_near_end:  cmp #$FFC1                      ; $83:A942
                bcs high_height
high_near_rts:  rts                             ; $83:A947
.assert high_ball = $83A91C, error
.assert high_far = $83A921, error
.assert high_far_2 = $83A926, error
.assert high_height = $83A92B, error
.assert high_height_2 = $83A930, error
.assert high_bits = $83A935, error
.assert high_rts = $83A941, error
.assert high_near_end = $83A942, error
.assert high_near_rts = $83A947, error
