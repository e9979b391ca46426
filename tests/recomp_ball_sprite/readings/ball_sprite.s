; The ball's sprite and height graphics: the animation restarts $83:9C47
; and $83:9C85, the front-end set-up $83:9C66, the long animation step
; $83:9C7D, the per-frame step $83:9C8F with the animation step $83:9C9D,
; the graphic update $83:9CAF with its frame-list choices $83:9CE7 and
; $83:9D05, the long graphic update $83:9D1F, the height-graphic update
; $83:9D26 and the step driven by the player in $00A6, $83:9D57.
;
; The entries and the 8-bit hand-overs fix the bytes: the page words go
; X-indexed through the direct page (X = the page, D = 0), the ball's own
; words absolute. $83:9C47 and $83:9D57 fill their spans only with the
; jump back into the graphic update read as JMP $9CC3 and the player's page
; loaded absolute; the early returns of $83:9C8F and $83:9C9D take the
; graphic update's RTS, and the frame list's rising test is AND #$0001.
; The height graphic fills $83:9D26-$83:9D56 only with its class counted by
; INC A and doubled by ASL A. The four bytes $83:9C81-$83:9C84 are no part
; of these routines.
.include "reading.inc"

.segment "R839C47"
.org $839C47
.a16
.i16
restart_h:      sta z:$16,x                     ; $83:9C47: the restart for the height step
                sta z:$18,x
                stz z:$1C,x
                sty z:$1A,x
                clc
                lda z:$52,x
                adc #$0004
                and #$003F
                lsr a
                lsr a
                lsr a
                asl a
                pha
                jsr .loword(by_height)
                sta z:$02
                ply
                jmp .loword(graphic_sprite)     ; $83:9C63
.assert restart_h = $839C47, error

front_end:      lda #$0002                      ; $83:9C66
                sty a:$0452
                pha
                jsl $8386F4                     ; $83:9C6D: the ball reset
                pla
                ldy #$0004
                jsr .loword(restart)            ; $83:9C75
                jsl $839D26                     ; $83:9C78
                rtl                             ; $83:9C7C
.assert front_end = $839C66, error
.assert front_end + 2 = $839C68, error          ; where LDA #$0002 ends at 8 bits

long_step:      jsr .loword(anim_step)          ; $83:9C7D
                rtl                             ; $83:9C80
.assert long_step = $839C7D, error
.assert * = $839C81, error

.segment "R839C85"
.org $839C85
.a16
.i16
restart:        sta z:$16,x                     ; $83:9C85
                sta z:$18,x
                stz z:$1C,x
                sty z:$1A,x
                bra graphic                     ; $83:9C8D
.assert restart = $839C85, error

frame_step:     lda z:$24,x                     ; $83:9C8F: only while the page moves
                ora z:$22,x
                ora z:$28,x
                ora z:$28,x
                ora z:$36,x
                ora z:$34,x
                beq graphic_rts
.assert frame_step = $839C8F, error

anim_step:      dec z:$16,x                     ; $83:9C9D
                bpl graphic_rts
                lda z:$18,x
                sta z:$16,x
                inc z:$1C,x
                lda z:$1C,x
                cmp z:$1A,x
                bcc graphic
                stz z:$1C,x
.assert anim_step = $839C9D, error

graphic:        clc                             ; $83:9CAF
                lda z:$52,x
graphic_adc:    adc #$0004                      ; $83:9CB2
                and #$003F
                lsr a
                lsr a
                lsr a
                asl a
                pha
                jsr .loword(rising)             ; $83:9CBD
                sta z:$02
                ply
graphic_sprite: lda z:$04,x                     ; $83:9CC3: the octant's sprite bits
                and #$FFBF
                ora a:$9E67,y
                sta z:$04,x
                lda z:$1C,x
                asl a
                tay
                lda a:$9E5F,y
                tay
                lda #$009A
                sta z:$00
                lda ($02),y
                ldy #$7A00
                ldx #$0020
graphic_queue:  jsl $808E37                     ; $83:9CE2
graphic_rts:    rts                             ; $83:9CE6
.assert graphic = $839CAF, error
.assert graphic_adc + 2 = $839CB4, error        ; where ADC #$0004 ends at 8 bits
.assert graphic_sprite = $839CC3, error

rising:         pha                             ; $83:9CE7
                lda a:$046E
                and #$0001
                bne rising_no
                lda a:$0436
                bpl rising_no
                lda a:$0430
                asl a
                tay
                lda a:$9CCF,y
                beq rising_no
                ply
                lda a:$9C5F,y
                rts
rising_no:      pla                             ; $83:9D04
.assert rising = $839CE7, error

by_height:      ldy a:$0410                     ; $83:9D05
                bpl by_height_row
                cpy #$FFA0
                bcs by_height_row
                adc #$0010
                cpy #$FF70
                bcs by_height_row
                adc #$0010
by_height_row:  tay                             ; $83:9D1A
                lda a:$9D0F,y
                rts                             ; $83:9D1E
.assert by_height = $839D05, error

long_graphic:   ldx #$0400                      ; $83:9D1F
                jsr .loword(graphic)
                rtl                             ; $83:9D25
.assert long_graphic = $839D1F, error

height:         lda #$0000                      ; $83:9D26
                ldy a:$0410
                beq height_row
                cpy #$FFD0
                bcs height_row
                inc a
                cpy #$FFA0
                bcs height_row
                inc a
height_row:     asl a                           ; $83:9D3A
                tay
                lda a:$A7A1,y
                cmp a:$1BDA
                beq height_rtl
                sta a:$1BDA
                ldy #$009A
                sty z:$00
                ldy #$7B00
                ldx #$0020
                jsl $808E37                     ; $83:9D52
height_rtl:     rtl                             ; $83:9D56
.assert height = $839D26, error
.assert height + 2 = $839D28, error             ; where LDA #$0000 ends at 8 bits

held_step:      phx                             ; $83:9D57
                ldx a:$00A6
                lda z:$24,x
                ora z:$22,x
                ora z:$28,x
                ora z:$26,x
                bne held_moves
                plx
                rts
held_moves:     plx
                jsr .loword(anim_step)
                rts
.assert held_step = $839D57, error
.assert * = $839D6C, error                      ; the direction vectors

; ---- 8-bit readings --------------------------------------------------------------------------

; $83:9C66 with an 8-bit accumulator: LDA #$02; its high byte is where the
; interpreter goes on.
.segment "R839C66_M1X1"
.org $839C66
.a8
.i8
                lda #$02
front_end8_end:                                 ; $83:9C68
.assert front_end8_end = $839C68, error

; The motion test and the animation step on bytes; the graphic update's
; octant sum reads ADC #$04, and its high byte is where the interpreter
; goes on.
.segment "R839C8F_M1X1"
.org $839C8F
.a8
.i8
                lda z:$24,x
                ora z:$22,x
                ora z:$28,x
                ora z:$28,x
                ora z:$36,x
                ora z:$34,x
                beq graphic_rts
                dec z:$16,x
                bpl graphic_rts
                lda z:$18,x
                sta z:$16,x
                inc z:$1C,x
                lda z:$1C,x
                cmp z:$1A,x
                bcc graphic8
                stz z:$1C,x
graphic8:       clc                             ; $83:9CAF
                lda z:$52,x
                adc #$04
graphic8_end:                                   ; $83:9CB4
.assert graphic8 = $839CAF, error
.assert graphic8_end = $839CB4, error

; $83:9D1F at 8 bits: LDX #$00; the index's high byte reads TSB $20 and the
; call's bytes a load of $A9:6B9C, whose bank byte is the opcode of $83:9D26.
.segment "R839D1F_M1X1"
.org $839D1F
.a8
.i8
                ldx #$00
                tsb z:$20
                lda f:$A96B9C
long_graphic8_end:                              ; $83:9D27
.assert long_graphic8_end = $839D27, error

.segment "R839D26_M1X1"
.org $839D26
.a8
.i8
                lda #$00
height8_end:                                    ; $83:9D28
.assert height8_end = $839D28, error
