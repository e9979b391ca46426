; The scene resource loaders $0B:8CA4-$0B:8CEB, the palette entry $0B:8CEC
; with the palette copy $0B:8DC1 and the option copy $0B:8DC8, the 8-bit
; routine $0B:8DD4 (one run of bytes), and the resource by argument
; $0B:8FFF.
;
; The palette entry is fitted between the addresses its description names
; (the calls at $0B:8CF2, $0B:8CFC, $0B:8D16, $0B:8D24, $0B:8D30, $0B:8D3A,
; $0B:8D87, $0B:8D9A and $0B:8DBC, the step starts $0B:8D00, $0B:8D1A,
; $0B:8D28, $0B:8D34, $0B:8D3E, $0B:8D4F, $0B:8D5E, $0B:8D62, $0B:8D86,
; $0B:8D8B, $0B:8D9E, the copies at $0B:8D10, $0B:8D96 and $0B:8DB6, the
; return $0B:8DC0) and the 8-bit decodings that reach into it: the scene
; graphics' 8-bit branch lands on the TAY at $0B:8D2C and hands over at
; $0B:8D2F, after LDA #$0A.
.include "reading.inc"

.segment "R8B8CA4"
.org $8B8CA4
.a16
.i16
; Scene graphics by base layout: $82:8578, then the layout's words at
; $EF41 and $EF51 (Y kept on the stack around the loader).
scene_gfx:      lda a:$0086                     ; $0B:8CA4
                asl a
                tay
gfx_phy:        phy                             ; $0B:8CA9
gfx_ldx:        ldx #$8578                      ; $0B:8CAA
gfx_call1:      jsl $80B527                     ; $0B:8CAD
gfx_ply1:       ply                             ; $0B:8CB1
gfx_lda_a:      lda a:$EF41,y                   ; $0B:8CB2
gfx_tax_a:      tax                             ; $0B:8CB5
gfx_phy2:       phy                             ; $0B:8CB6
gfx_call2:      jsl $80B527                     ; $0B:8CB7
gfx_ply2:       ply                             ; $0B:8CBB
gfx_lda_b:      lda a:$EF51,y                   ; $0B:8CBC
gfx_tax_b:      tax                             ; $0B:8CBF
gfx_call3:      jsl $80B527                     ; $0B:8CC0
gfx_rtl:        rtl                             ; $0B:8CC4

; Graphics by the caller's index Y.
gfx_index:      lda a:$EF71,y                   ; $0B:8CC5
idx_tax:        tax                             ; $0B:8CC8
idx_call:       jsl $80B527                     ; $0B:8CC9
idx_rtl:        rtl                             ; $0B:8CCD

; Option graphics: $82:858F for option word 0, else $82:859C.
option_gfx:     ldx #$859C                      ; $0B:8CCE
opt_lda:        lda a:$1E4C                     ; $0B:8CD1
opt_bne:        bne opt_load                    ; $0B:8CD4
opt_ldx:        ldx #$858F                      ; $0B:8CD6
opt_load:       jsl $80B527                     ; $0B:8CD9
opt_rtl:        rtl                             ; $0B:8CDD

; Scene tile maps by base layout, converted by $80:B48B.
scene_maps:     lda a:$0086                     ; $0B:8CDE
                asl a
maps_tay:       tay                             ; $0B:8CE2
maps_lda:       lda a:$EF61,y                   ; $0B:8CE3
maps_tax:       tax                             ; $0B:8CE6
maps_call:      jsl $80B48B                     ; $0B:8CE7
maps_rtl:       rtl                             ; $0B:8CEB

; Palette entry: L = $0086, O = $1E4C, S = $1E5C.
pal_entry:      ldy #$9BBA                      ; $0B:8CEC
                lda #$0000
pal_call1:      jsl $8B8DC1                     ; $0B:8CF2
pal_second:     ldy #$9596                      ; $0B:8CF6
                lda #$001E
pal_call2:      jsl $8B8DC1                     ; $0B:8CFC
pal_extra:      lda a:$0086                     ; $0B:8D00: L = 6 and O <> 1
                cmp #$0006
                bne pal_script
pal_extra_o:    lda a:$1E4C                     ; $0B:8D08
                cmp #$0001
pal_extra_beq:  beq pal_script                  ; $0B:8D0E
pal_a8c6:       ldy #$A8C6                      ; $0B:8D10
                lda #$0004
pal_call3:      jsl $8B8DC1                     ; $0B:8D16
pal_script:     lda a:$0086                     ; $0B:8D1A: the layout's palette script
                asl a
                tay
                lda a:$EF81,y
                phy
                tay
pal_call4:      jsl $80A31D                     ; $0B:8D24
pal_layout:     ply                             ; $0B:8D28: the layout's block to entry $0A
                lda a:$F021,y
pal_tay:        tay                             ; $0B:8D2C
pal_lda0a:      lda #$000A                      ; $0B:8D2D
pal_call5:      jsl $8B8DC1                     ; $0B:8D30
pal_option:     lda a:$1E4C                     ; $0B:8D34: the option block to entry $3A
                asl a
                tay
                phy
pal_call6:      jsl $8B8DC8                     ; $0B:8D3A
pal_k:          ply                             ; $0B:8D3E: k := 2O, 6 when O = 1 and S = 2
                cpy #$0002
                bne pal_list
pal_k_s:        ldx a:$1E5C                     ; $0B:8D44
                cpx #$0002
                bne pal_list
pal_k6:         ldy #$0006                      ; $0B:8D4C
pal_list:       sty z:$18                       ; $0B:8D4F: p := option list + k
                lda a:$0086
                asl a
                tax
                lda a:$EF91,x
                clc
                adc z:$18
                pha
pal_tax:        tax                             ; $0B:8D5D
pal_main:       lda f:$810000,x                 ; $0B:8D5E: the main block
pal_dest:       tay                             ; $0B:8D62: its destination, 4 or 6
                ldx #$0004
                lda a:$0086
                cmp #$0002
                beq pal_dest_opt
pal_dest_l6:    cmp #$0006                      ; $0B:8D6E
                bne pal_dest_done
pal_dest_opt:   lda a:$1E5C                     ; $0B:8D73
                cmp #$0002
                beq pal_dest6
pal_dest_o:     lda a:$1E4C                     ; $0B:8D7B
                cmp #$0001
                beq pal_dest_done
pal_dest6:      ldx #$0006                      ; $0B:8D83
pal_dest_done:  txa                             ; $0B:8D86
pal_call7:      jsl $8B8DC1                     ; $0B:8D87
pal_second_blk: pla                             ; $0B:8D8B: the second block, when any
                clc
                adc #$0008
                tax
                lda a:$0000,x
pal_b2_beq:     beq pal_fixed                   ; $0B:8D94
pal_b2:         tay                             ; $0B:8D96
                lda #$000E
pal_call8:      jsl $8B8DC1                     ; $0B:8D9A
pal_fixed:      lda a:$0086                     ; $0B:8D9E: L = 6, O = 1 and S = 2
                cmp #$0006
                bne pal_rtl
pal_fixed_o:    lda a:$1E4C                     ; $0B:8DA6
                cmp #$0001
                bne pal_rtl
pal_fixed_s:    lda a:$1E5C                     ; $0B:8DAE
                cmp #$0002
pal_fixed_bne:  bne pal_rtl                     ; $0B:8DB4
pal_a98a:       ldy #$A98A                      ; $0B:8DB6
                lda #$0004
pal_call9:      jsl $8B8DC1                     ; $0B:8DBC
pal_rtl:        rtl                             ; $0B:8DC0

; Palette copy: PHB, PHX, PHY, then the colour-block copy, whose RTL
; returns to this routine's caller.
pal_copy:       phb                             ; $0B:8DC1
                phx
                phy
pal_copy_jml:   jml $80A4EF                     ; $0B:8DC4

; Option copy: the block named at $F031 + Y to entry $3A.
opt_copy:       lda a:$F031,y                   ; $0B:8DC8
opt_copy_tay:   tay                             ; $0B:8DCB
opt_copy_lda:   lda #$003A                      ; $0B:8DCC
opt_copy_call:  jsl $8B8DC1                     ; $0B:8DCF
opt_copy_rtl:   rtl                             ; $0B:8DD3

; $0B:8DD4 exists for 8-bit registers only: three instructions, then the
; interpreter.
.a8
.i8
narrow:         ldy #$28                        ; $0B:8DD4
                stx z:$D1
                dec a
narrow_end:                                     ; $0B:8DD9: the interpreter goes on
.assert scene_gfx = $8B8CA4, error
.assert gfx_phy = $8B8CA9, error
.assert gfx_ldx = $8B8CAA, error
.assert gfx_call1 = $8B8CAD, error
.assert gfx_ply1 = $8B8CB1, error
.assert gfx_lda_a = $8B8CB2, error
.assert gfx_tax_a = $8B8CB5, error
.assert gfx_phy2 = $8B8CB6, error
.assert gfx_call2 = $8B8CB7, error
.assert gfx_ply2 = $8B8CBB, error
.assert gfx_lda_b = $8B8CBC, error
.assert gfx_tax_b = $8B8CBF, error
.assert gfx_call3 = $8B8CC0, error
.assert gfx_rtl = $8B8CC4, error
.assert gfx_index = $8B8CC5, error
.assert idx_tax = $8B8CC8, error
.assert idx_call = $8B8CC9, error
.assert idx_rtl = $8B8CCD, error
.assert option_gfx = $8B8CCE, error
.assert opt_lda = $8B8CD1, error
.assert opt_bne = $8B8CD4, error
.assert opt_ldx = $8B8CD6, error
.assert opt_load = $8B8CD9, error
.assert opt_rtl = $8B8CDD, error
.assert scene_maps = $8B8CDE, error
.assert maps_tay = $8B8CE2, error
.assert maps_lda = $8B8CE3, error
.assert maps_tax = $8B8CE6, error
.assert maps_call = $8B8CE7, error
.assert maps_rtl = $8B8CEB, error
.assert pal_entry = $8B8CEC, error
.assert pal_call1 = $8B8CF2, error
.assert pal_second = $8B8CF6, error
.assert pal_call2 = $8B8CFC, error
.assert pal_extra = $8B8D00, error
.assert pal_extra_beq = $8B8D0E, error
.assert pal_a8c6 = $8B8D10, error
.assert pal_call3 = $8B8D16, error
.assert pal_script = $8B8D1A, error
.assert pal_call4 = $8B8D24, error
.assert pal_layout = $8B8D28, error
.assert pal_tay = $8B8D2C, error
.assert pal_lda0a + 2 = $8B8D2F, error          ; where LDA #$0A ends at 8 bits
.assert pal_call5 = $8B8D30, error
.assert pal_option = $8B8D34, error
.assert pal_call6 = $8B8D3A, error
.assert pal_k = $8B8D3E, error
.assert pal_k6 = $8B8D4C, error
.assert pal_list = $8B8D4F, error
.assert pal_tax = $8B8D5D, error
.assert pal_main = $8B8D5E, error
.assert pal_dest = $8B8D62, error
.assert pal_dest6 = $8B8D83, error
.assert pal_dest_done = $8B8D86, error
.assert pal_call7 = $8B8D87, error
.assert pal_second_blk = $8B8D8B, error
.assert pal_b2_beq = $8B8D94, error
.assert pal_b2 = $8B8D96, error
.assert pal_call8 = $8B8D9A, error
.assert pal_fixed = $8B8D9E, error
.assert pal_fixed_bne = $8B8DB4, error
.assert pal_a98a = $8B8DB6, error
.assert pal_call9 = $8B8DBC, error
.assert pal_rtl = $8B8DC0, error
.assert pal_copy = $8B8DC1, error
.assert pal_copy_jml = $8B8DC4, error
.assert opt_copy = $8B8DC8, error
.assert opt_copy_tay = $8B8DCB, error
.assert opt_copy_lda = $8B8DCC, error
.assert opt_copy_lda + 2 = $8B8DCE, error       ; where LDA #$3A ends at 8 bits
.assert opt_copy_call = $8B8DCF, error
.assert opt_copy_rtl = $8B8DD3, error
.assert narrow = $8B8DD4, error
.assert narrow_end = $8B8DD9, error

; With 8-bit registers the scene graphics read LDX #$78, then STA $22,
; AND [$B5] and a BRA to the TAY at $0B:8D2C.
.segment "R8B8CA4_M1X1"
.org $8B8CA4
.a8
.i8
                lda a:$0086
                asl a
                tay
                phy
                ldx #$78                        ; $0B:8CAA
                sta z:$22
                and [$B5]
gfx_m1_bra:     bra pal_tay                     ; $0B:8CB0
.assert gfx_m1_bra = $8B8CB0, error

.segment "R8B8D2C_M1X1"
.org $8B8D2C
.a8
.i8
                tay                             ; $0B:8D2C
                lda #$0A
gfx_m1_end:                                     ; $0B:8D2F: the interpreter goes on
.assert gfx_m1_end = $8B8D2F, error

; Option graphics at 8 bits: LDX #$9C, STA $AD, then JMP $D01E into bytes
; no reading here holds: the jump is the interpreter's.
.segment "R8B8CCE_M1X1"
.org $8B8CCE
.a8
.i8
                ldx #$9C
                sta z:$AD
opt_m1_jmp:     jmp $D01E                       ; $0B:8CD2
.assert opt_m1_jmp = $8B8CD2, error

; Palette entry at 8 bits: LDY #$BA, TXY, LDA #$00.
.segment "R8B8CEC_M1X1"
.org $8B8CEC
.a8
.i8
                ldy #$BA
                txy
                lda #$00
pal_m1_end:                                     ; $0B:8CF1
.assert pal_m1_end = $8B8CF1, error

; Option copy at 8 bits: the byte from $F031 + Y into Y, LDA #$3A.
.segment "R8B8DC8_M1X1"
.org $8B8DC8
.a8
.i8
                lda a:$F031,y
                tay
                lda #$3A
opt_copy_m1_end:                                ; $0B:8DCE
.assert opt_copy_m1_end = $8B8DCE, error

; The resource by argument: Y := 2 x $19A2; a zero word at $F099 + Y loads
; nothing.
.segment "R8B8FFF"
.org $8B8FFF
.a16
.i16
arg_res:        lda a:$19A2                     ; $0B:8FFF
                asl a
arg_tay:        tay                             ; $0B:9003
arg_ldx:        ldx a:$F099,y                   ; $0B:9004
arg_beq:        beq arg_rtl                     ; $0B:9007
arg_call:       jsl $80B527                     ; $0B:9009
arg_rtl:        rtl                             ; $0B:900D
.assert arg_res = $8B8FFF, error
.assert arg_tay = $8B9003, error
.assert arg_ldx = $8B9004, error
.assert arg_beq = $8B9007, error
.assert arg_call = $8B9009, error
.assert arg_rtl = $8B900D, error
.assert * = $8B900E, error                      ; the presentation entry follows
