; The landing prediction of a launched or bouncing ball: the stepping loop
; with slow-down $83:9B09 and its one-frame slow-down $83:9B1D, the movement
; step with slow-down $83:9B3F, the plain movement step $83:9B83 with the
; shared ending $83:9BBE that publishes the prediction by the ball state,
; and the landing-time search $83:9BE0. X = the ball page, D = 0, DB = $81.
.include "reading.inc"

.segment "R839B09"
.org $839B09
.a16
.i16
; $83:9B09: Y frames of the copied position ($00 fraction, $02 integer) by
; the copied velocity ($06 fraction, $04 integer), slowed each frame first.
step_loop:      jsr .loword(slow_frame)         ; $83:9B09
step_add:       clc                             ; $83:9B0C
                lda z:$00
                adc z:$06
                sta z:$00
                lda z:$02
                adc z:$04
                sta z:$02
                dey
                bne step_loop
step_rts:       rts                             ; $83:9B1C

; $83:9B1D: the copied velocity one amount ($08) toward zero, through it.
slow_frame:     lda z:$04                       ; $83:9B1D
                bpl slow_down
                clc
                lda z:$06
                adc z:$08
                sta z:$06
                lda z:$04
                adc #$0000
                sta z:$04
slow_up_rts:    rts                             ; $83:9B2F
slow_down:      sec                             ; $83:9B30
                lda z:$06
                sbc z:$08
                sta z:$06
                lda z:$04
                sbc #$0000
                sta z:$04
slow_down_rts:  rts                             ; $83:9B3E

; $83:9B3F: the prediction with the slow-down amounts +$78/+$7A; a ball that
; has bounced since its launch takes the plain step.
slowed:         lda a:$046E                     ; $83:9B3F
slowed_test:    and #$0001                      ; $83:9B42
                bne move_step
                jsr .loword(search)             ; $83:9B47
slowed_x:       phy                             ; $83:9B4A
                lda z:$06,x
                sta z:$00
                lda z:$08,x
                sta z:$02
                lda z:$24,x
                sta z:$04
                lda z:$22,x
                sta z:$06
                lda z:$78,x
                sta z:$08
                jsr .loword(step_loop)          ; $83:9B5F
slowed_x_end:   sta a:$1B98                     ; $83:9B62
                ply
                lda z:$0A,x
                sta z:$00
                lda z:$0C,x
                sta z:$02
                lda z:$28,x
                sta z:$04
                lda z:$26,x
                sta z:$06
                lda z:$7A,x
                sta z:$08
                jsr .loword(step_loop)          ; $83:9B7A
slowed_y_end:   sta a:$1B9C                     ; $83:9B7D
                jmp .loword(publish)            ; $83:9B80

; $83:9B83: the prediction at the present ground velocity.
move_step:      jsr .loword(search)             ; $83:9B83
move_x:         phy                             ; $83:9B86
                lda z:$06,x
                sta z:$00
                lda z:$08,x
                sta z:$02
move_x_loop:    clc                             ; $83:9B8F
                lda z:$00
                adc z:$22,x
                sta z:$00
                lda z:$02
                adc z:$24,x
                sta z:$02
                dey
                bne move_x_loop
move_x_end:     sta a:$1B98                     ; $83:9B9F
                ply
                lda z:$0A,x
                sta z:$00
                lda z:$0C,x
                sta z:$02
move_y_loop:    clc                             ; $83:9BAB
                lda z:$00
                adc z:$26,x
                sta z:$00
                lda z:$02
                adc z:$28,x
                sta z:$02
                dey
                bne move_y_loop
move_y_end:     sta a:$1B9C                     ; $83:9BBB

; $83:9BBE: the publication by the state's word of $81:A7B3 (0 nothing,
; 1 without the marker word, else with it).
publish:        lda a:$0430                     ; $83:9BBE
                asl a
                tay
                lda a:$A7B3,y
                beq publish_rts
publish_one:    cmp #$0001                      ; $83:9BC8
                beq publish_flag
                lda #$5588
                sta a:$1B90
publish_flag:   lda #$0001                      ; $83:9BD3
                sta a:$1BAC
                lda #$0E00
                sta a:$1B92
publish_rts:    rts                             ; $83:9BDF

; $83:9BE0: frames until the height is back at or below the ground line,
; counted into Y (+$7C and the latch $007E when it is 0).
search:         lda z:$10,x                     ; $83:9BE0
                sta z:$08
                lda z:$0E,x
                sta z:$0A
                lda z:$36,x
                sta z:$00
                lda z:$34,x
                sta z:$02
search_y:       ldy #$0000                      ; $83:9BF0
                lda a:$0430
                cmp #$0016
                beq search_hang
                cmp #$0004
                bcc search_fall
                cmp #$0006
                bcs search_fall
search_hang:    lda a:$0454                     ; $83:9C05
                bmi search_fall
                inc a
                tay
                phy
search_hang_loop: clc                           ; $83:9C0D
                lda z:$0A
                adc z:$02
                sta z:$0A
                lda z:$08
                adc z:$00
                sta z:$08
                dey
                bne search_hang_loop
                ply                             ; $83:9C1D
search_fall:    iny                             ; $83:9C1E
                clc
                lda z:$02
                adc z:$58,x
                sta z:$02
                lda z:$00
                adc #$0000
                sta z:$00
                clc
                lda z:$0A
                adc z:$02
                sta z:$0A
                lda z:$08
                adc z:$00
                sta z:$08
                bmi search_fall
search_count:   lda a:$007E                     ; $83:9C3C
                bne search_rts
                sty z:$7C,x
                inc a:$007E
search_rts:     rts                             ; $83:9C46
.assert step_loop = $839B09, error
.assert step_add = $839B0C, error
.assert step_rts = $839B1C, error
.assert slow_frame = $839B1D, error
.assert slow_up_rts = $839B2F, error
.assert slow_down = $839B30, error
.assert slow_down_rts = $839B3E, error
.assert slowed = $839B3F, error
.assert slowed_test + 2 = $839B44, error        ; where AND #$0001 ends at 8 bits
.assert slowed_x = $839B4A, error
.assert slowed_x_end = $839B62, error
.assert slowed_y_end = $839B7D, error
.assert move_step = $839B83, error
.assert move_x = $839B86, error
.assert move_x_loop = $839B8F, error
.assert move_x_end = $839B9F, error
.assert move_y_loop = $839BAB, error
.assert move_y_end = $839BBB, error
.assert publish = $839BBE, error
.assert publish_one = $839BC8, error
.assert publish_one + 2 = $839BCA, error        ; where CMP #$0001 ends at 8 bits
.assert publish_flag = $839BD3, error
.assert publish_rts = $839BDF, error
.assert search = $839BE0, error
.assert search_y + 2 = $839BF2, error           ; where LDY #$0000 ends at 8 bits
.assert search_hang = $839C05, error
.assert search_hang_loop = $839C0D, error
.assert search_fall = $839C1E, error
.assert search_count = $839C3C, error
.assert search_rts = $839C46, error
.assert * = $839C47, error                      ; the ball's sprite helpers

; $83:9B3F with 8-bit registers: the low byte of +$6E, AND #$01; the
; interpreter goes on at $83:9B44.
.segment "R839B3F_M1X1"
.org $839B3F
.a8
.i8
                lda a:$046E
                and #$01
slowed_m1_end:  brk                             ; $83:9B44
.assert slowed_m1_end = $839B44, error

; $83:9B83's shared ending with 8-bit registers: one byte of the table,
; CMP #$01; the interpreter goes on at $83:9BCA.
.segment "R839BC8_M1X1"
.org $839BC8
.a8
.i8
                cmp #$01
publish_m1_end: brk                             ; $83:9BCA
.assert publish_m1_end = $839BCA, error

; $83:9BE0 with 8-bit registers: the four copies as bytes, LDY #$00; the
; interpreter goes on at $83:9BF2.
.segment "R839BF0_M1X1"
.org $839BF0
.a8
.i8
                ldy #$00
search_m1_end:  brk                             ; $83:9BF2
.assert search_m1_end = $839BF2, error
