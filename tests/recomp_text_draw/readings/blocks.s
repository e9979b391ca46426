; Tilemap block copies and drawing records of bank $85: the metatile
; expander with its upload and screen entries, the two-screen mirror, the
; VRAM clear with the screen off, the work reset, the drawing-record set-up
; and the palette bits of a sprite definition; the 8-bit openings of the
; entries that run in the interpreter.
.include "reading.inc"
.include "../../recomp_kernel/readings/fill.inc"

; ---- Bytes of the routine before $85:9C85 that the 8-bit upload entry
; branches into ----
.segment "R859C29"
.org $859C29
.a8
.i8
up_m1_tail:     asl a                           ; $85:9C29
                asl a
                clc
                adc z:$08
                sta z:$08
                lda a:$D8E1,x
                clc
                adc z:$08
                clc
                adc #$07
up_m1_end:                                      ; $85:9C39
.assert up_m1_tail = $859C29, error
.assert up_m1_end = $859C39, error

; ---- $85:9C85 / $85:9C8C (8-bit openings) ----
.segment "R859C85"
.org $859C85
.a8
.i8
op_9c85:        lda #$23                        ; $85:9C85
                cmp a:$7220,y
                sta ($6B,s),y
op_9c8c:        phd                             ; $85:9C8C
                lda #$00
op_9c8c_end:                                    ; $85:9C8F
.assert op_9c85 = $859C85, error
.assert op_9c8c = $859C8C, error
.assert op_9c8c_end = $859C8F, error

; ---- $85:9CA0 / $85:9CAF: expand into $7F:4800 and queue it; $85:9CDC
; the metatile expander ----
.segment "R859CA0"
.org $859CA0
.a16
.i16
upload:         lda #$8000                      ; $85:9CA0: metatile table $7F:8000
                sta z:$00
                lda #$C800                      ; map $7F:C800
                sta z:$02
                lda #$007F
                sta z:$04
upload_here:    lda #$4800                      ; $85:9CAF
                sta z:$18
                lda #$007F
                sta z:$1A
                jsr .loword(expand)
upload_ret:     lda a:$1406                     ; $85:9CBC: ScreenFlags
                bit #$0100
                bne upload_rtl
upload_queue:   lda z:$1E                       ; $85:9CC4
                asl a
                asl a
                asl a
                asl a
                asl a                           ; 32 bytes a metatile
                tax
                lda #$007F
                sta z:$00                       ; source bank, VMAIN bits
                lda #$4800
                ldy #$0000
                jsl $808E37
upload_rtl:     rtl                             ; $85:9CDB
expand:         stx z:$1E                       ; $85:9CDC: the count
                sty z:$10                       ; the band mask
                stz z:$1A
                ldx #$0000
expand_next:    txy                             ; $85:9CE5
                lda [$02],y
                and #$00FF
                asl a
                asl a
                asl a
                asl a
                asl a
                clc
                adc z:$00                       ; the metatile's entry
                phx
                tax
                ldy z:$18
                phb
                pea $7F7F
                plb
                plb
.repeat 4, row
.repeat 4, col
                lda a:0 + (row * 4 + col) * 2,x
                sta a:0 + row * $40 + col * 2,y
.endrepeat
.endrepeat
                tya
                clc
                adc #$0008
                plb
                sta z:$18
                plx
                inx
                inc z:$1A
                lda z:$1A
                cmp z:$1E
                beq expand_rts
expand_band:    bit z:$10                       ; $85:9D6F
                beq expand_skip
expand_jmp:     jmp .loword(expand_next)        ; $85:9D73
expand_skip:    lda z:$18                       ; $85:9D76
                clc
                adc #$00C0                      ; the next band
                sta z:$18
                jmp .loword(expand_next)
expand_rts:     rts                             ; $85:9D81
.assert upload = $859CA0, error
.assert upload_here = $859CAF, error
.assert upload_ret = $859CBC, error
.assert upload_queue = $859CC4, error
.assert upload_rtl = $859CDB, error
.assert expand = $859CDC, error
.assert expand_next = $859CE5, error
.assert expand_band = $859D6F, error
.assert expand_jmp = $859D73, error
.assert expand_skip = $859D76, error
.assert expand_rts = $859D81, error

; ---- $85:9D82: the two-screen mirror ----
mirror:         lda #$5000                      ; $85:9D82
                sta z:$02
                lda #$0FC0
                sta z:$00
                lda #$003E
                sta z:$12
                lda #$5800
                sta z:$10
                stz z:$06
                phb
                pea $7F7F
                plb
                plb
mirror_word:    ldy z:$12                       ; $85:9D9E
                lda ($02),y
                eor #$4000                      ; horizontal flip
                ldy z:$06
                sta ($10),y
                inc z:$06
                inc z:$06
                dec z:$12
                dec z:$12
                bpl mirror_word
mirror_row:     lda #$003E                      ; $85:9DB3
                sta z:$12
                lda #$0040
                clc
                adc z:$02
                sta z:$02
                lda z:$02
                cmp #$5800
                bne mirror_count
mirror_wrap:    lda #$4800                      ; $85:9DC7: the second screen
                sta z:$02
mirror_count:   lda z:$00                       ; $85:9DCC
                sec
                sbc #$0040
                sta z:$00
                bpl mirror_word
mirror_plb:     plb                             ; $85:9DD6
mirror_rtl:     rtl                             ; $85:9DD7
.assert mirror = $859D82, error
.assert mirror_word = $859D9E, error
.assert mirror_row = $859DB3, error
.assert mirror_wrap = $859DC7, error
.assert mirror_count = $859DCC, error
.assert mirror_plb = $859DD6, error
.assert mirror_rtl = $859DD7, error
.assert * <= $859DDF, error

; The 8-bit readings: the upload entries' LDA #$00 and what follows, the
; expander's map read, its count test, and the mirror's BVC.
.segment "R859CA0_M1X1"
.org $859CA0
.a8
.i8
                lda #$00
                bra up_m1_tail                  ; $80 and STA's opcode
.assert * = $859CA4, error

.segment "R859CAF_M1X1"
.org $859CAF
.a8
.i8
                lda #$00
                pha                             ; $48 of the immediate
                sta z:$18
                lda #$7F
up_here_m1_end:                                 ; $85:9CB6
.assert up_here_m1_end = $859CB6, error

.segment "R859CE5_M1X1"
.org $859CE5
.a8
.i8
                txy
                lda [$02],y
                and #$FF
expand_m1_end:                                  ; $85:9CEA
.assert expand_m1_end = $859CEA, error

.segment "R859D68_M1X1"
.org $859D68
.a8
.i8
count_m1:       inc a                           ; $85:9D68: INC D+$1A's operand
                lda z:$1A
                cmp z:$1E
                beq expand_rts
                bit z:$10
                beq skip_m1
                jmp .loword(expand_next)
skip_m1:        lda z:$18
                clc
                adc #$C0
count_m1_end:                                   ; $85:9D7B
.assert count_m1 = $859D68, error
.assert count_m1_end = $859D7B, error

.segment "R859D82_M1X1"
.org $859D82
.a8
.i8
                lda #$00
                bvc mirror_m1_target            ; $50 of the immediate, STA's opcode
mirror_m1_end:                                  ; $85:9D86
.assert mirror_m1_end = $859D86, error

; Where that BVC lands: the high byte of an operand in the expander's
; copies, a BRK for the interpreter.
.segment "R859D0B_M1X1"
.org $859D0B
.a8
.i8
mirror_m1_target: brk                           ; $85:9D0B
.assert mirror_m1_target = $859D0B, error

; ---- $85:9DDF: one screen of 64 metatiles; $85:9E08 the screen loop ----
.segment "R859DDF"
.org $859DDF
.a16
.i16
screen:         lda #$8000                      ; $85:9DDF
                sta z:$00
                lda #$007F
                sta z:$04
                lda #$007F
                sta z:$1A
                ldx #$0040
                ldy #$0007
                jsr .loword(expand)
screen_ret:     lda z:$18                       ; $85:9DF7
                clc
                adc #$00C0
                sta z:$18
                lda z:$02
                clc
                adc #$0040
                sta z:$02
screen_rtl:     rtl                             ; $85:9E07
screens:        phx                             ; $85:9E08
                sty z:$18
                lda #$C800
                sta z:$02
screens_loop:   jsl $859DDF                     ; $85:9E10
screens_ret:    lda 1,s                         ; $85:9E14
                dec a
                sta 1,s
                bpl screens_loop
screens_plx:    plx                             ; $85:9E1B
screens_rtl:    rtl                             ; $85:9E1C
op_9e1d:        phd                             ; $85:9E1D
                lda #$0000
.assert screen = $859DDF, error
.assert screen_ret = $859DF7, error
.assert screen_rtl = $859E07, error
.assert screens = $859E08, error
.assert screens_loop = $859E10, error
.assert screens_ret = $859E14, error
.assert screens_plx = $859E1B, error
.assert screens_rtl = $859E1C, error
.assert op_9e1d = $859E1D, error

.segment "R859DDF_M1X1"
.org $859DDF
.a8
.i8
                lda #$00
                bra count_m1                    ; $80 and STA's opcode
.assert * = $859DE3, error

.segment "R859E08_M1X1"
.org $859E08
.a8
.i8
                phx
                sty z:$18
                lda #$00
                iny                             ; $C8 of the immediate
                sta z:$02
screens_m1:     jsl $859DDF
                lda 1,s
                dec a
                sta 1,s
                bpl screens_m1
                plx
                rtl
                phd
                lda #$00
op_9e1d_end:                                    ; $85:9E20
.assert op_9e1d_end = $859E20, error

; ---- Bytes before $85:9E6D that the 8-bit record entry branches to ----
.segment "R859E5C"
.org $859E5C
.a8
.i8
rec_m1_set:     lda #$6C                        ; $85:9E5C
                php
                ldx #$01
                clc
                iny
rec_m1_mvn:     mvn #$7F, #$7F                  ; $85:9E63
                plb
rec_m1_rts:     rts                             ; $85:9E67
.assert rec_m1_set = $859E5C, error
.assert rec_m1_mvn = $859E63, error
.assert rec_m1_rts = $859E67, error

; ---- $85:9E6D: VRAM words $0800-$0BFF cleared with the screen off ----
.segment "R859E6D"
.org $859E6D
.a8
.i8
vram_clear:     jsl $8082E0                     ; $85:9E6D: screen off
vram_clear_ret: rep #$10                        ; $85:9E71
.i16
                ldy #$03FF
                ldx #$0800
                jsl $809FEE
vram_fill_ret:  jsl $8082F2                     ; $85:9E7D: screen on
vram_on_ret:    rtl                             ; $85:9E81
; ---- $85:9E82: the work reset ----
.i8
work_reset:     stz z:$30                       ; $85:9E82
                stz z:$14
                stz z:$16
                stz z:$18
                stz z:$1A
                stz z:$2A
                stz z:$24
                stz z:$1C
                stz z:$1E
work_fill:      fill_block 1, $81, $1540, $C0, $0000   ; $85:9E94
work_rtl:       rtl                             ; $85:9EAA
; ---- $85:9EAB: its first instructions; it runs in the interpreter ----
.a8
.i8
record_entry:   asl a                           ; $85:9EAB
                asl a
.assert vram_clear = $859E6D, error
.assert vram_clear_ret = $859E71, error
.assert vram_fill_ret = $859E7D, error
.assert vram_on_ret = $859E81, error
.assert work_reset = $859E82, error
.assert work_fill = $859E94, error
.assert work_rtl = $859EAA, error
.assert record_entry = $859EAB, error

; ---- $85:9EC4: the drawing record; $85:9ED9 the palette bits; $85:9F01 ----
.segment "R859EC4"
.org $859EC4
.a16
.i16
record:         sta z:$0C                       ; $85:9EC4: y
                inc a
                sta z:$12                       ; depth key
                stz z:$02
                stz z:$06
                stz z:$0A
                stz z:$10
                stz z:$0E
                lda #$B000
                sta z:$04
record_rtl:     rtl                             ; $85:9ED8
palette:        phy                             ; $85:9ED9
                lda z:$00                       ; the sprite definition
                sta a:$0000
                bmi palette_rom
                ldy #$6000                      ; in WRAM: $7E:(address + $6000)
                lda #$007E
                bra palette_read
palette_rom:    ldy #$0003                      ; $85:9EE9: in ROM: $88:(address + 3)
                lda #$0088
palette_read:   sta a:$0002                     ; $85:9EEF
                phd
                lda #$0000
                tcd
                lda [$00],y
                and #$0E00
                pld
                sta z:$02
                ply
palette_rtl:    rtl                             ; $85:9F00
op_9f01:        phd                             ; $85:9F01
                lda #$0000
.assert record = $859EC4, error
.assert record_rtl = $859ED8, error
.assert palette = $859ED9, error
.assert palette_rom = $859EE9, error
.assert palette_read = $859EEF, error
.assert palette_rtl = $859F00, error
.assert op_9f01 = $859F01, error

.segment "R859EC4_M1X1"
.org $859EC4
.a8
.i8
                sta z:$0C
                inc a
                sta z:$12
                stz z:$02
                stz z:$06
                stz z:$0A
                stz z:$10
                stz z:$0E
                lda #$00
                bcs rec_m1_set                  ; $B0 of the immediate, STA's opcode
rec_m1_clear:   tsb z:$6B                       ; $85:9ED7: STA's operand and the RTL
                phy
                lda z:$00
                sta a:$0000
                bmi rec_m1_neg
rec_m1_pos:     ldy #$00                        ; $85:9EE1
                rts                             ; $60 of the immediate
.assert rec_m1_clear = $859ED7, error
.assert rec_m1_pos = $859EE1, error

.segment "R859EE9_M1X1"
.org $859EE9
.a8
.i8
rec_m1_neg:     ldy #$03                        ; $85:9EE9
rec_m1_end:                                     ; $85:9EEB
.assert rec_m1_neg = $859EE9, error
.assert rec_m1_end = $859EEB, error

.segment "R859F01_M1X1"
.org $859F01
.a8
.i8
                phd
                lda #$00
op_9f01_end:                                    ; $85:9F04
.assert op_9f01_end = $859F04, error
