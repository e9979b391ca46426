; Pitch-coordinate transforms and the weighted distance to the ball.
; $80:E189 turns a point (X, Y) from object to pitch coordinates, $80:E19B
; back, $80:E1AF rewrites the page's position from its pitch coordinates;
; $80:E1C3 measures the player's distance to the ball and enters it in its
; team's selection; $80:E1D6 and $80:E1DF to $80:E1FC take a direction and
; the absolute deltas to a target, and the scale step $80:E200 turns them
; into one weighted distance on the divider and the PPU multiplier.
.include "reading.inc"

.segment "R80E189"
.org $80E189
.a16
.i16
to_pitch:       tya                             ; $80:E189
                clc
                adc a:$009A                     ; pitch y = y + view origin y
                tay
                sty z:$40
                txa
                clc
                adc a:$0098
                sec
                sbc z:$40                       ; pitch x = x + view origin x - pitch y
                tax
to_pitch_rtl:   rtl                             ; $80:E19A
from_pitch:     sty a:$0000                     ; $80:E19B: the pitch y kept
                tya
                sec
                sbc a:$009A                     ; y = pitch y - view origin y
                tay
                txa
                clc
                adc a:$0000
                sec
                sbc a:$0098                     ; x = pitch x + pitch y - view origin x
                tax
from_pitch_rtl: rtl                             ; $80:E1AE
page_from_pitch: lda z:$2C                      ; $80:E1AF
                sec
                sbc a:$009A
                sta z:$0C
                lda z:$2A
                clc
                adc z:$2C
                sec
                sbc a:$0098
                sta z:$08
page_rtl:       rtl                             ; $80:E1C2
ball_select:    jsl $80E1DF                     ; $80:E1C3: the weighted distance ...
                sta z:$7C                       ; $80:E1C7: ... kept in +$7C
                tdc
                cmp a:$11E8                     ; the page the restart set-up names (low bytes)
                beq select_rtl
                lda z:$7C                       ; $80:E1CF
                jsl $80E350                     ; the team-mate selection's second entry
select_rtl:     rtl                             ; $80:E1D5
page_distance:  jsl $80F431                     ; $80:E1D6: direction to the page in Y
                jsl $80E200                     ; $80:E1DA
page_dist_rtl:  rtl                             ; $80:E1DE
ball_distance:  jsl $80F46D                     ; $80:E1DF: direction to the ball
                sta z:$7E                       ; $80:E1E3
                ldy a:$1B90                     ; the move probe active?
                beq scale_step
probe_target:   lda a:$1B98                     ; $80:E1EA: its point is the target
                sta z:$40
                lda a:$1B9C
                sta z:$42
player_start:   lda z:$08                       ; $80:E1F4: the player is the start
                sta z:$44
                lda z:$0C
                sta z:$46
direction_call: jsl $80F47F                     ; $80:E1FC: the direction body
scale_step:     and #$001F                      ; $80:E200: d = direction mod 32
                asl a
                tay                             ; Y = 2d
                asl a
                asl a
                asl a
                tax                             ; X = 16d
                lda a:$9912,y
                sta z:$46                       ; W
                lda f:$8CCE01,x
                and #$00FF
                cmp #$00B5
                bcs x_divisor
y_divisor:      lda f:$8CCD01,x                 ; $80:E21A
                and #$00FF
                tax
                lda z:$4A                       ; v = |dy|
                bra chosen
x_divisor:      tax                             ; $80:E226
                lda z:$48                       ; v = |dx|
chosen:         cmp #$0100                      ; $80:E229
                bcs large_delta
                xba                             ; $80:E22E: v * 256
                sta a:$4204
                sep #$20
                txa
                sta a:$4206
                lda #$03
wait_small:     dec a                           ; $80:E23A
                bne wait_small
small_quot:     rep #$20                        ; $80:E23D
                lda a:$4214
                cmp #$007F
                bcs path_2
path_1:         tax                             ; $80:E247
                lda z:$46
                sep #$20
                sta a:$211B
                xba
                sta a:$211B                     ; W
                txa
                sta a:$211C
                sta a:$211C                     ; low byte of q
                rep #$20
                lda a:$2135                     ; bits 8-23
path_1_rtl:     rtl                             ; $80:E25F
path_2:         lsr z:$46                       ; $80:E260: W' = W >> 4
                lsr z:$46
                lsr z:$46
                lsr z:$46
                sep #$20
                sta a:$211B
                xba
                sta a:$211B                     ; q
                lda z:$46
                sta a:$211C
                sta a:$211C                     ; low byte of W'
                rep #$20
                lda a:$2134
                lsr a
                lsr a
                lsr a
                lsr a
path_2_rtl:     rtl                             ; $80:E282
large_delta:    asl a                           ; $80:E283: v * 16
                asl a
                asl a
                asl a
                sta a:$4204
                sep #$20
                txa
                sta a:$4206
                lda #$03
wait_large:     dec a                           ; $80:E292
                bne wait_large
large_quot:     rep #$20                        ; $80:E295
                lda a:$4214
                cmp #$007F
                bcs path_4
path_3:         tax                             ; $80:E29F
                lda z:$46
                sep #$20
                sta a:$211B
                xba
                sta a:$211B
                txa
                sta a:$211C
                sta a:$211C
                rep #$20
                lda a:$2134
                lsr a
                lsr a
                lsr a
                lsr a
path_3_rtl:     rtl                             ; $80:E2BB
path_4:         lsr z:$46                       ; $80:E2BC
                lsr z:$46
                lsr z:$46
                lsr z:$46
                sep #$20
                sta a:$211B
                xba
                sta a:$211B
                lda z:$46
                sta a:$211C
                sta a:$211C
                rep #$20
                lda a:$2134
path_4_rtl:     rtl                             ; $80:E2DA
.assert to_pitch = $80E189, error
.assert to_pitch_rtl = $80E19A, error
.assert from_pitch = $80E19B, error
.assert from_pitch_rtl = $80E1AE, error
.assert page_from_pitch = $80E1AF, error
.assert page_rtl = $80E1C2, error
.assert ball_select = $80E1C3, error
.assert ball_select + 4 = $80E1C7, error
.assert ball_select + 12 = $80E1CF, error
.assert select_rtl = $80E1D5, error
.assert page_distance = $80E1D6, error
.assert page_distance + 4 = $80E1DA, error
.assert page_dist_rtl = $80E1DE, error
.assert ball_distance = $80E1DF, error
.assert ball_distance + 4 = $80E1E3, error
.assert probe_target = $80E1EA, error
.assert player_start = $80E1F4, error
.assert direction_call = $80E1FC, error
.assert scale_step = $80E200, error
.assert y_divisor = $80E21A, error
.assert x_divisor = $80E226, error
.assert chosen = $80E229, error
.assert chosen + 5 = $80E22E, error
.assert wait_small = $80E23A, error
.assert small_quot = $80E23D, error
.assert path_1 = $80E247, error
.assert path_1_rtl = $80E25F, error
.assert path_2 = $80E260, error
.assert path_2_rtl = $80E282, error
.assert large_delta = $80E283, error
.assert wait_large = $80E292, error
.assert large_quot = $80E295, error
.assert path_3 = $80E29F, error
.assert path_3_rtl = $80E2BB, error
.assert path_4 = $80E2BC, error
.assert path_4_rtl = $80E2DA, error
.assert * <= $80E2E1, error                     ; the page words from a pitch point

; The scale step read with an 8-bit accumulator: AND #$1F, and the high
; byte of the 16-bit immediate where the interpreter goes on.
.segment "R80E200_M1X1"
.org $80E200
.a8
.i8
                and #$1F                        ; $80:E200
scale_m1_end:   brk                             ; $80:E202
.assert scale_m1_end = $80E202, error
