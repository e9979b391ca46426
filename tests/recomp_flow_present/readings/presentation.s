; The presentation states of the pre-match flow (8 to 11) and the two
; layout entries after them: the set-up of the presentation, the two timed
; waits, the pan with its one-shot steps and the Start skip, the colour
; block and the graphics resource of a layout.
.include "reading.inc"

; ---- $83:B231-$83:B3CE ----
.segment "R83B231"
.org $83B231
.a16
.i16
; State 8: the presentation set-up (one frame).
present_setup:  jsl $83A97E                     ; $83:B231: the state block by $1E4C
                jsl $80A2A3                     ; $83:B235: brightness fade-up
setup_imm:      lda #$0020                      ; $83:B239
                sta a:$007C
                ldx #$8B78
                jsl $80B527                     ; the presentation's graphics
                jsr .loword(record_0ca0)        ; $83:B88E
                ldx #$08D0
                lda #$0400
                sta z:$02,x
                ldy #$0002
                lda a:$1E5C
                beq row_by_1e4c
                cmp #$0002
                beq row_load
                lda a:$1E4C
                cmp #$0001
                beq row_skip
                bra row_load
row_by_1e4c:    lda a:$1E4C
                cmp #$0001
                bne row_skip
                ldy #$0000
row_load:       lda a:$AA5D,y
                sta z:$00,x
                lda a:$AA61,y
                sta z:$0C,x
                lda a:$AA65,y
                sta z:$08,x
row_skip:       jsr .loword(list_init)          ; $83:BD37
                stz a:$19AA
                stz a:$19A6
                lda #$0020
timer_store:    sta a:$19A0                     ; $83:B28E
next_state:     inc z:$72                       ; $83:B291
state_rtl:      rtl                             ; $83:B293

; State 9: the first timed wait (33 frames).
wait_first:     jsr .loword(sub_step)           ; $83:B294
                jsl $83AA4C
                dec a:$19A0
                bpl state_rtl
wait1_imm:      lda #$0010                      ; $83:B2A0
                bra timer_store

; State 10: the second timed wait (17 frames), then the VRAM step and the
; step flags of state 11.
wait_second:    jsr .loword(sub_step)           ; $83:B2A5
                jsl $83AA4C
                dec a:$19A0
                bpl state_rtl
                jsl $83B9F8
                stz a:$19D4
                stz a:$19D6
                stz a:$19D8
                stz a:$19DA
                bra next_state

; State 11: the pan, its one-shot steps and the Start skip.
pan:            jsr .loword(sub_step)           ; $83:B2C3
                jsl $83AA4C
                jsl $83BA01
                jsr .loword(list_walk)          ; $83:BD6A
                jsr .loword(record_08d0_step)   ; $83:BCBE
                clc
                lda f:$7FFF9A
pan_add:        adc #$0002                      ; $83:B2D9
                sta f:$7FFF9A
                lda #$0002
                jsr .loword(pan_blocks)         ; $83:BCD1
                jsr .loword(pan_stream)         ; $83:BF1D
                lda f:$7FFF9A
                sta a:$13B0
                sta a:$13F0
                sec
                sbc #$0120
                bcc pan_steps
                clc
                adc a:$19A4
                sta a:$13D0
                lda a:$13B0
                cmp #$0220
                bcc pan_steps
                lda a:$19D0
                bmi skip_end
                jsr .loword(choice_setup)       ; $83:BC0D
                stz a:$19B2
                jmp .loword(next_state)
pan_steps:      lda a:$13B0
                cmp #$0120
                bcc skip_test
                jsr .loword(palette_once)       ; $83:B8B6
                lda a:$13B0
                cmp #$0160
                bcc skip_test
                cmp #$0180
                bcc pan_once
                lda a:$19DA
                bne pan_once
                lda a:$19A2
layout_call:    jsl $83B3C3                     ; $83:B336
                inc a:$19DA
pan_once:       jsr .loword(once_b977)
                jsr .loword(once_b9cd)
                jsr .loword(once_b996)
                jsr .loword(script_list)        ; $83:BE71
skip_test:      lda a:$19D0
                bne skip_wait
                lda a:$00F8
                bit #$1000
                beq pan_rtl
                inc a:$19D0
                lda #$0020
                sta a:$19A0
skip_rtl:       rtl                             ; $83:B35F
skip_wait:      lda a:$17A6                     ; $83:B360
                bne skip_rtl
                bit a:$19D0
                bmi skip_count
                lda a:$19D0
                ora #$8000
                sta a:$19D0
                jsl $83B84D                     ; sound $10 and the fade-down
skip_count:     dec a:$19A0
                bpl pan_rtl
skip_end:       lda a:$1EA0                     ; $83:B37C
                asl a
                sta a:$19A0
                lda #$001D
                sta a:$0072
                jsr .loword(end_bits_clear)     ; $83:BF9A
                ldx #$0D00
                lda a:$003A
                and #$0001
                bne skip_page
                ldx #$0E00
skip_page:      stx a:$11EA
                ldx #$0D00
                lda a:$0078
                and #$0001
                bne skip_mark
                ldx #$0E00
skip_mark:      lda a:$00A4,x
                ora #$8000
                sta a:$00A4,x
pan_rtl:        rtl                             ; $83:B3B4

; $83:B3B5: the colour block of the layout in A.
layout_colours: asl a                           ; $83:B3B5
                tay
                lda a:$AC3F,y
                tay
colours_imm:    lda #$0008                      ; $83:B3BB
                jsl $A4922A
                rtl                             ; $83:B3C2

; $83:B3C3: the graphics resource of the layout in A (none for a 0 word).
layout_graphics: asl a                          ; $83:B3C3
                tay
                ldx a:$AC1F,y
                beq graphics_rtl
                jsl $80B527
graphics_rtl:   rtl                             ; $83:B3CE

record_0ca0     = $83B88E
list_init       = $83BD37
sub_step        = $83BA36
list_walk       = $83BD6A
record_08d0_step = $83BCBE
pan_blocks      = $83BCD1
pan_stream      = $83BF1D
choice_setup    = $83BC0D
palette_once    = $83B8B6
once_b977       = $83B977
once_b9cd       = $83B9CD
once_b996       = $83B996
script_list     = $83BE71
end_bits_clear  = $83BF9A

.assert present_setup = $83B231, error
.assert setup_imm = $83B239, error
.assert setup_imm + 2 = $83B23B, error          ; where LDA #$20 ends at 8 bits
.assert timer_store = $83B28E, error
.assert next_state = $83B291, error
.assert state_rtl = $83B293, error
.assert wait_first = $83B294, error
.assert wait1_imm + 2 = $83B2A2, error
.assert wait_second = $83B2A5, error
.assert pan = $83B2C3, error
.assert pan_add + 2 = $83B2DB, error
.assert layout_call = $83B336, error
.assert skip_rtl = $83B35F, error
.assert skip_end = $83B37C, error
.assert pan_rtl = $83B3B4, error
.assert layout_colours = $83B3B5, error
.assert colours_imm + 2 = $83B3BD, error
.assert layout_graphics = $83B3C3, error
.assert graphics_rtl = $83B3CE, error
.assert * = $83B3CF, error                      ; the toss states

; ---- The 8-bit readings where they differ ----
.segment "R83B239_M1X1"
.org $83B239
.a8
.i8
                lda #$20
setup_m1_end:   brk                             ; $83:B23B: the interpreter goes on
.assert setup_m1_end = $83B23B, error

.segment "R83B2A0_M1X1"
.org $83B2A0
.a8
.i8
                lda #$10
wait1_m1_end:   brk                             ; $83:B2A2
.assert wait1_m1_end = $83B2A2, error

.segment "R83B2D9_M1X1"
.org $83B2D9
.a8
.i8
                adc #$02
pan_m1_end:     brk                             ; $83:B2DB
.assert pan_m1_end = $83B2DB, error

.segment "R83B3BB_M1X1"
.org $83B3BB
.a8
.i8
                lda #$08
colours_m1_end: brk                             ; $83:B3BD
.assert colours_m1_end = $83B3BD, error
