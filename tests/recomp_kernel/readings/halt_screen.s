; The halt screen $80:8345: form A (the picture on BG3) or form B (text from
; the table at DB:$805B), then the display on and a branch to itself.
.include "reading.inc"

; Colours 0-3 into CGRAM from colour 0 (8-bit A).
.macro colour c
                lda #<(c)
                sta a:$2122
                lda #>(c)
                sta a:$2122
.endmacro
.macro colours c0, c1, c2, c3
                stz a:$2121
                colour c0
                colour c1
                colour c2
                colour c3
.endmacro

.segment "R808345"
.org $808345
.a16
.i16
halt_screen:    sep #$20                        ; $80:8345
                lda f:$80FFAE
                beq form_a
                jmp .loword(form_b)             ; $80:834D
form_a:         rep #$20                        ; $80:8350
                ldx #$965D
                jsl $80B527                     ; $80:8355
                sep #$20                        ; $80:8359
                lda #$80
                sta a:$2115
                ldx #$1000
                stx a:$2116
                ldx #$1FFF
plane_clear:    stz a:$2119                     ; $80:8369
                dex
                bpl plane_clear
                lda #$04                        ; $80:836F
                sta a:$212C
                stz a:$212D
                colours $0000, $7FFF, $7FFF, $7FFF
                stz a:$2109
                lda #$01
                sta a:$210C
                lda #$80
                sta a:$2115
                rep #$20
                stz a:$2116
                ldx #$2000
map_word:       txa                             ; $80:83B7
                and #$220F
                sta z:$00
                txa
                and #$01F0
                bit #$0010
                beq map_half
                ora #$0200
map_half:       lsr a
                and #$01F0
                ora z:$00
                sta a:$2118
                inx
                cpx #$2400
                bne map_word
                sep #$20                        ; $80:83D8
                bra char_fetch
form_b:         ldy #$805B                      ; $80:83DC
                phy
                rep #$20
                ldx #$8BB1
                jsl $80B527                     ; $80:83E5
                sep #$20                        ; $80:83E9
                colours $0000, $6D6B, $7EB5, $7FBD
                lda #$80
                sta a:$2115
                ply
line_start:     ldx a:$0000,y                   ; $80:841C
                stx a:$2116
                iny
                iny
char_fetch:     lda a:$0000,y                   ; $80:8424
                iny
                cmp #$FE
                beq line_start
                cmp #$FF                        ; $80:842C
                beq display_on
                sta a:$2118                     ; $80:8430
                lda #$23
                sta a:$2119
                bra char_fetch
display_on:     lda #$0F                        ; $80:843A
                sta a:$2100
halt:           bra halt                        ; $80:843F
.assert halt_screen = $808345, error
.assert form_a = $808350, error
.assert plane_clear = $808369, error
.assert map_word = $8083B7, error
.assert form_b = $8083DC, error
.assert line_start = $80841C, error
.assert char_fetch = $808424, error
.assert display_on = $80843A, error
.assert halt = $80843F, error
.assert * <= $80844C, error                     ; the per-frame step follows
