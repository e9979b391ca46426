.include "reading.inc"

; The ball's height and ground point a number of frames ahead: the step
; v*t/256 + (a*q(t))/512 on the PPU multiplier and the set-ups that call it,
; the holder test, the start of the step towards the target point and the
; 16-by-8 division.

.segment "R80E9D5"
.org $80E9D5
.a16
.i16
height_ahead:   lda a:$0459                     ; $80:E9D5
height_and:     and #$00FF                      ; $80:E9D8
                ldy a:$0435
height_call:    jsl motion_step                 ; $80:E9DE
                clc                             ; $80:E9E2
                adc a:$0410
height_rtl:     rtl                             ; $80:E9E6
holder_ahead:   ldy a:$00A6                     ; $80:E9E7
                beq ground_ahead
holder_status:  lda a:$0060,y                   ; $80:E9EC
holder_and:     and #$8000                      ; $80:E9EF
holder_moving:  bne holder_step                 ; $80:E9F2
                lda a:$0408                     ; $80:E9F4: standing, the ball's own point
                sta z:$40
                sta z:$4C
                lda a:$040C
                sta z:$42
                sta z:$4E
holder_rtl:     rtl                             ; $80:EA02
holder_step:    lda a:$0023,y                   ; $80:EA03: moving, at the holder's velocity
                tay
                lda #$0000
holder_x_call:  jsl motion_step                 ; $80:EA0A
                clc                             ; $80:EA0E
                adc a:$0408
                sta z:$40
                sta z:$4C
                ldy a:$00A6
                lda a:$0027,y
                tay
                lda #$0000
holder_y_call:  jsl motion_step                 ; $80:EA20
                clc                             ; $80:EA24
                adc a:$040C
                sta z:$42
                sta z:$4E
holder_step_rtl: rtl                            ; $80:EA2C
ground_ahead:   lda a:$0479                     ; $80:EA2D
ground_and:     and #$00FF                      ; $80:EA30
                ldy a:$0423
                bmi ground_x                    ; against the motion
                eor #$FFFF
                inc a
ground_x:       jsl motion_step                 ; $80:EA3C
                clc                             ; $80:EA40
                adc a:$0408
                sta z:$40
                sta z:$4C
                lda a:$047B
                and #$00FF
                ldy a:$0427
                bmi ground_y
                eor #$FFFF
                inc a
ground_y:       jsl motion_step                 ; $80:EA57
                clc                             ; $80:EA5B
                adc a:$040C
                sta z:$42
                sta z:$4E
ground_rtl:     rtl                             ; $80:EA63
.assert height_ahead = $80E9D5, error
.assert height_and = $80E9D8, error
.assert height_call = $80E9DE, error
.assert height_rtl = $80E9E6, error
.assert holder_ahead = $80E9E7, error
.assert holder_status = $80E9EC, error
.assert holder_and = $80E9EF, error
.assert holder_moving = $80E9F2, error
.assert holder_rtl = $80EA02, error
.assert holder_step = $80EA03, error
.assert holder_x_call = $80EA0A, error
.assert holder_y_call = $80EA20, error
.assert holder_step_rtl = $80EA2C, error
.assert ground_ahead = $80EA2D, error
.assert ground_and = $80EA30, error
.assert ground_x = $80EA3C, error
.assert ground_y = $80EA57, error
.assert ground_rtl = $80EA63, error
.assert * = $80EA64, error

.segment "R80E9D5_M1X1"
.org $80E9D5
.a8
.i8
                lda a:$0459
                and #$FF
height_m1_end:  brk                             ; $80:E9DA: the interpreter goes on
.assert height_m1_end = $80E9DA, error

; With 8-bit index registers LDY $00A6 reads the page's low byte; a
; non-zero byte reads AND #$8000 as AND #$00 and a BRA whose offset is
; BNE's opcode, back into the height's tail of the ball at the carrier.
.segment "R80E9E7_M1X1"
.org $80E9E7
.a8
.i8
                ldy a:$00A6
                beq ground_ahead
                lda a:$0060,y
                and #$00
holder_m1_bra:  bra $80E9C3                     ; $80:E9F1
.assert holder_m1_bra = $80E9F1, error

.segment "R80EA2D_M1X1"
.org $80EA2D
.a8
.i8
                lda a:$0479
                and #$FF
ground_m1_end:  brk                             ; $80:EA32: the interpreter goes on
.assert ground_m1_end = $80EA32, error

; Entered with 8-bit registers only.
.segment "R80EA64"
.org $80EA64
.a8
.i8
holder_test:    ldy a:$00A6                     ; $80:EA64
                bne holder_test_on
                ldy a:$00A4
                bne holder_test_on
                clc
holder_test_rtl: rtl                            ; $80:EA6F
holder_test_on:                                 ; $80:EA70: a routine the interpreter runs whole
.assert holder_test = $80EA64, error
.assert holder_test_rtl = $80EA6F, error
.assert holder_test_on = $80EA70, error

.segment "R80EAB6"
.org $80EAB6
.a16
.i16
motion_step:    stz z:$44                       ; $80:EAB6
                sep #$20
motion_lo:      sta a:$211B                     ; $80:EABA: the term a
                xba
motion_hi:      sta a:$211B                     ; $80:EABE
                lda a:$95DB,x                   ; times q(t)
                sta a:$211C
                sta a:$211C
                clc
                lda a:$2135
                bpl motion_half
                dec z:$45                       ; $80:EAD0
                sec
motion_half:    ror a                           ; $80:EAD3
                sta z:$44
                rep #$20
                tya                             ; the velocity v
                sep #$20
                sta a:$211B
                xba
motion_v_hi:    sta a:$211B                     ; $80:EADF
                txa                             ; times t
                sta a:$211C
                sta a:$211C
                rep #$20
                lda a:$2135
                clc
                adc z:$44
motion_rtl:     rtl                             ; $80:EAF1
.assert motion_step = $80EAB6, error
.assert motion_lo = $80EABA, error
.assert motion_hi = $80EABE, error
.assert motion_half = $80EAD3, error
.assert motion_v_hi = $80EADF, error
.assert motion_rtl = $80EAF1, error
.assert * = $80EAF2, error

; Entries into the step from the 8-bit runs of $80:EB7A and $80:EB5B: the
; second byte of a $211B store read as TCS, and the high store's last two
; bytes read as AND ($8A,X).
.segment "R80EABB_M1X1"
.org $80EABB
.a8
.i8
                tcs                             ; $80:EABB
                and ($EB,x)
.assert * = $80EABE, error

.segment "R80EAE1_M1X1"
.org $80EAE1
.a8
.i8
                and ($8A,x)                     ; $80:EAE1
.assert * = $80EAE3, error

; Entered with 8-bit registers only: the start of the step towards the
; target point; from $80:EB09 on the interpreter runs it.
.segment "R80EAF2"
.org $80EAF2
.a8
.i8
target_step:    stz z:$22                       ; $80:EAF2
                stz z:$24
                stz z:$26
                stz z:$28
                lda z:$4C
                sec
                sbc z:$08
                sta z:$44
target_sign:    bpl $80EB07                     ; $80:EB01
                eor #$FF                        ; EOR #$FFFF's first $FF ...
                sbc f:$FFC91A,x                 ; ... its second, INC A and CMP's opcode
target_end:                                     ; $80:EB09
.assert target_step = $80EAF2, error
.assert target_sign = $80EB01, error
.assert target_end = $80EB09, error

; The non-negative branch lands on the CMP.
.segment "R80EB07_M1X1"
.org $80EB07
.a8
.i8
target_cmp:     cmp #$FF                        ; $80:EB07
.assert * = $80EB09, error

; Two places inside the rest of that routine that the 8-bit runs of
; $80:EB7A and $80:EB5B reach: each runs a branch back into the step.
.segment "R80EB12"
.org $80EB12
.a8
.i8
side_swap:      xba                             ; $80:EB12
side_back:      bra $80EABB                     ; $80:EB13
.assert side_swap = $80EB12, error
.assert side_back = $80EB13, error

.segment "R80EB37"
.org $80EB37
.a8
.i8
heading_eor:    eor [$EB]                       ; $80:EB37
heading_back:   bra $80EAE1                     ; $80:EB39
.assert heading_eor = $80EB37, error
.assert heading_back = $80EB39, error

; Entered with 8-bit registers only.
.segment "R80EB47"
.org $80EB47
.a8
.i8
divide:         sta a:$4204                     ; $80:EB47
                sep #$20
                tya
                sta a:$4206
                lda #$03
divide_wait:    dec a                           ; $80:EB52
                bne divide_wait
                rep #$20                        ; $80:EB55
                lda a:$4214
divide_rtl:     rtl                             ; $80:EB5A
.assert divide = $80EB47, error
.assert divide_wait = $80EB52, error
.assert divide_rtl = $80EB5A, error
.assert * = $80EB5B, error
