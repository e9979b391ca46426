; Tile writers and pixel-position entries of bank $85: the single-tile
; writer $85:96D5 with its neighbours $85:96D0 and $85:972F, the empty
; routines and long-call wrappers, and the 8-bit openings of the
; pixel-position entries. Most of these bytes are written for a 16-bit
; accumulator; where only the 8-bit decoding is native, the chunk reads the
; bytes that way and ends where the interpreter goes on.
.include "reading.inc"

; ---- $85:8FFE: a pixel position rounded to tiles (8-bit opening) ----
; 16-bit: LDA D+$0C; AND #$FFF8; ASL A x3; PHA; LDA D+$08; AND #$..F8.
.segment "R858FFE"
.org $858FFE
.a8
.i8
tile_pos:       lda z:$0C                       ; $85:8FFE
                and #$F8
                sbc f:$0A0A0A,x                 ; $FF and the three ASL A
                pha
                lda z:$08
                and #$F8
tile_pos_end:                                   ; $85:900B
.assert tile_pos = $858FFE, error
.assert tile_pos_end = $85900B, error

; ---- $85:9025 / $85:902B: the tile position plus the $7F:E000 buffer ----
.segment "R859025"
.org $859025
.a8
.i8
pos_e000:       phy                             ; $85:9025
                jsl $858FFE
pos_e000_ret:   ply                             ; $85:902A
off_e000:       pha                             ; $85:902B
                jsr .loword(base_e000)
off_e000_ret:   plx                             ; $85:902F
                sta a:$001C
                phd
                lda #$00
off_e000_end:                                   ; $85:9036
.assert pos_e000 = $859025, error
.assert pos_e000_ret = $85902A, error
.assert off_e000 = $85902B, error
.assert off_e000_ret = $85902F, error
.assert off_e000_end = $859036, error

; ---- $85:905C: an offset plus the $7F:D000 buffer; $85:9068 is where
; the 8-bit helper $85:90D6 branches to ----
.segment "R85905C"
.org $85905C
.a8
.i8
off_d000:       pha                             ; $85:905C
                jsr .loword(base_d000)
off_d000_ret:   plx                             ; $85:9060
                sta a:$001C
                phd
                lda #$00
off_d000_end:                                   ; $85:9067
.assert off_d000 = $85905C, error
.assert off_d000_ret = $859060, error
.assert off_d000_end = $859067, error

.segment "R859068"
.org $859068
.a8
.i8
d000_tail:      tcd                             ; $85:9068
                phy
                txa
                lsr a
                clc
                adc #$00
d000_tail_end:                                  ; $85:906F
.assert d000_tail = $859068, error
.assert d000_tail_end = $85906F, error

; ---- $85:9072: the same call into $85:90D6 ----
.segment "R859072"
.org $859072
.a8
.i8
off_d000_b:     pha                             ; $85:9072
                jsr .loword(base_d000)
off_d000_b_ret: plx                             ; $85:9076
                sta a:$001C
                phd
                lda #$00
off_d000_b_end:                                 ; $85:907D
.assert off_d000_b = $859072, error
.assert off_d000_b_ret = $859076, error
.assert off_d000_b_end = $85907D, error

; ---- $85:9088: + $E000 (16-bit: CLC; ADC #$E000; STA $..18) ----
.segment "R859088"
.org $859088
.a8
.i8
base_e000:      clc                             ; $85:9088
                adc #$00
                cpx #$8D                        ; $E0 of the immediate, $8D of the STA
                clc                             ; $18 of the STA's operand
base_e000_end:                                  ; $85:908E
.assert base_e000 = $859088, error
.assert base_e000_end = $85908E, error

; ---- $85:90D6: + $D000 (16-bit: CLC; ADC #$D000; STA $..18) ----
.segment "R8590D6"
.org $8590D6
.a8
.i8
base_d000:      clc                             ; $85:90D6
                adc #$00
                bne d000_tail                   ; $D0 of the immediate, $8D of the STA
base_d000_zero: clc                             ; $85:90DB
base_d000_end:                                  ; $85:90DC
.assert base_d000 = $8590D6, error
.assert base_d000_zero = $8590DB, error
.assert base_d000_end = $8590DC, error

; ---- $85:90EC: + $4800 (16-bit: CLC; ADC #$4800; STA $0018; PHA; PHD;
; LDA #$..00), and its long-call wrapper $85:90FE ----
.segment "R8590EC"
.org $8590EC
.a8
.i8
base_4800:      clc                             ; $85:90EC
                adc #$00
                pha                             ; $48 of the immediate
                sta a:$0018
                pha
                phd
                lda #$00
base_4800_end:                                  ; $85:90F7
.assert base_4800 = $8590EC, error
.assert base_4800_end = $8590F7, error

.segment "R8590FE"
.org $8590FE
.a8
.i8
long_4800:      jsr .loword(base_4800)          ; $85:90FE
long_4800_rtl:  rtl                             ; $85:9101
tile_9102:      sta a:$0000                     ; $85:9102
                and #$FF
tile_9102_end:                                  ; $85:9107
.assert long_4800 = $8590FE, error
.assert long_4800_rtl = $859101, error
.assert tile_9102 = $859102, error
.assert tile_9102_end = $859107, error

; ---- $85:9615 ----
.segment "R859615"
.org $859615
.a8
.i8
op_9615:        pha                             ; $85:9615
                lda #$7E
op_9615_end:                                    ; $85:9618
.assert op_9615 = $859615, error
.assert op_9615_end = $859618, error

; ---- $85:96D0 / $85:96D5: the single-tile writer ----
.segment "R8596D0"
.org $8596D0
.a16
.i16
tile_again:     sta a:$0000                     ; $85:96D0: the VRAM base $0004 kept
                bra tile_row
tile:           sta a:$0000                     ; $85:96D5
                lda a:$1EB0                     ; BG3SC shadow
                and #$00FC
                xba
                sta a:$0004                     ; VRAM word address of the BG3 map
tile_row:       tya                             ; $85:96E2
                xba
                and #$00FF
                asl a
                asl a
                asl a
                asl a
                asl a
                asl a                           ; row x $40
                pha
                tya
                and #$00FF
                asl a
                dec a
                dec a                           ; 2c - 2
                clc
                adc 1,s                         ; o
                sta a:$0002
                lsr a
                clc
                adc a:$0004
                tay                             ; VRAM word address of the tile
                lda a:$0000
                ora #$2000                      ; priority
                ldx a:$0002
                sta f:$7FE000,x
                lda a:$1406                     ; ScreenFlags
                bit #$0100
                bne tile_done
tile_queue:     phd                             ; $85:9716
                lda #$0000
                tcd
                jsl $808DE8                     ; open an entry at VRAM Y
tile_word:      lda z:$00                       ; $85:971F
                ora #$2000
                jsl $808E17                     ; its one word
tile_close:     jsl $808E22                     ; $85:9728: its byte count
tile_pld:       pld                             ; $85:972C
tile_done:      pla                             ; $85:972D: the row offset
tile_rtl:       rtl                             ; $85:972E
.assert tile_again = $8596D0, error
.assert tile = $8596D5, error
.assert tile_row = $8596E2, error
.assert tile_queue = $859716, error
.assert tile_word = $85971F, error
.assert tile_close = $859728, error
.assert tile_pld = $85972C, error
.assert tile_done = $85972D, error
.assert tile_rtl = $85972E, error

; The 8-bit openings: AND #$FC ends before the immediate's high byte.
.segment "R8596D0_M1X1"
.org $8596D0
.a8
.i8
                sta a:$0000
                bra tile_row
                sta a:$0000
                lda a:$1EB0
                and #$FC
tile_m1_end:                                    ; $85:96DD
.assert tile_m1_end = $8596DD, error

.segment "R8596E2_M1X1"
.org $8596E2
.a8
.i8
                tya
                xba
                and #$FF
row_m1_end:                                     ; $85:96E6
.assert row_m1_end = $8596E6, error

; ---- $85:972F (8-bit opening) ----
.segment "R85972F"
.org $85972F
.a8
.i8
tile_here:      sta a:$0000                     ; $85:972F
                tya
                xba
                and #$FF
tile_here_end:                                  ; $85:9736
.assert tile_here = $85972F, error
.assert tile_here_end = $859736, error

; ---- $85:975C and its long-call wrapper $85:97EF ----
.segment "R85975C"
.org $85975C
.a8
.i8
pix_tile:       sta a:$0000                     ; $85:975C
                jsl $858FFE
pix_tile_ret:   lsr a                           ; $85:9763
                clc
                adc #$00
pix_tile_end:                                   ; $85:9767
.assert pix_tile = $85975C, error
.assert pix_tile_ret = $859763, error
.assert pix_tile_end = $859767, error

.segment "R8597EF"
.org $8597EF
.a8
.i8
long_pix_tile:  jsr .loword(pix_tile)           ; $85:97EF
long_pix_rtl:   rtl                             ; $85:97F2
.assert long_pix_tile = $8597EF, error
.assert long_pix_rtl = $8597F2, error

; ---- $85:9813 (8-bit opening; 16-bit: STA $0008; PEI (D+$08);
; LDA #$D923; JSR $85:97F3; LDA D+$08; CLC; ADC #$..10) ----
.segment "R859813"
.org $859813
.a8
.i8
op_9813:        sta a:$0008                     ; $85:9813
                pei ($08)
                lda #$23
                cmp a:$F320,y                   ; $D9 of the immediate, JSR's operand
                sta [$A5],y                   ; $97 and LDA D+$08's opcode
                php                             ; its operand
                clc
                adc #$10
op_9813_end:                                    ; $85:9823
.assert op_9813 = $859813, error
.assert op_9813_end = $859823, error

; ---- $85:982F, $85:9876 (8-bit openings) ----
.segment "R85982F"
.org $85982F
.a8
.i8
op_982f:        phy                             ; $85:982F
                sty a:$000C
                txa
                and #$FF
op_982f_end:                                    ; $85:9836
.assert op_982f = $85982F, error
.assert op_982f_end = $859836, error

.segment "R859876"
.org $859876
.a8
.i8
op_9876:        cmp #$00                        ; $85:9876
op_9876_end:                                    ; $85:9878
.assert op_9876 = $859876, error
.assert op_9876_end = $859878, error

; ---- $85:9897 / $85:989B: a tile at a pixel position, VRAM base $0800
; (16-bit: ... CLC; ADC #$0800; STA $001C; PHD; LDA #$..00) ----
.segment "R859897"
.org $859897
.a8
.i8
long_pix_800:   jsr .loword(pix_800)            ; $85:9897
long_pix_800_rtl: rtl                           ; $85:989A
pix_800:        sta a:$0000                     ; $85:989B
                jsl $858FFE
pix_800_ret:    lsr a                           ; $85:98A2
                clc
                adc #$00
                php                             ; $08 of the immediate
                sta a:$001C
                phd
                lda #$00
pix_800_end:                                    ; $85:98AD
.assert long_pix_800 = $859897, error
.assert long_pix_800_rtl = $85989A, error
.assert pix_800 = $85989B, error
.assert pix_800_ret = $8598A2, error
.assert pix_800_end = $8598AD, error

; ---- $85:98F5-$85:98F7: empty routines; $85:98F8 (8-bit opening) ----
.segment "R8598F5"
.org $8598F5
.a8
.i8
empty_f5:       rtl                             ; $85:98F5
empty_f6:       rtl                             ; $85:98F6
empty_f7:       rtl                             ; $85:98F7
op_98f8:        lda #$00                        ; $85:98F8
op_98f8_end:                                    ; $85:98FA
.assert empty_f5 = $8598F5, error
.assert empty_f6 = $8598F6, error
.assert empty_f7 = $8598F7, error
.assert op_98f8 = $8598F8, error
.assert op_98f8_end = $8598FA, error

; ---- $85:992D, $85:994B (8-bit openings) ----
.segment "R85992D"
.org $85992D
.a8
.i8
op_992d:        sta a:$0002                     ; $85:992D
                tya
                asl a
                sta a:$0004
                tay
                lda a:$D8DD,y
                clc
                adc a:$0002
                tax
                phd
                lda #$00
op_992d_end:                                    ; $85:9941
.assert op_992d = $85992D, error
.assert op_992d_end = $859941, error

.segment "R85994B"
.org $85994B
.a8
.i8
op_994b:        sta a:$0000                     ; $85:994B
                phd
                lda #$00
op_994b_end:                                    ; $85:9951
.assert op_994b = $85994B, error
.assert op_994b_end = $859951, error

; ---- $85:9999 and $85:99C1: only their first instructions are given
; byte for byte; both run in the interpreter ----
.segment "R859999"
.org $859999
.a8
.i8
group_a:        sty a:$1496                     ; $85:9999
                txy
.assert group_a = $859999, error

.segment "R8599C1"
.org $8599C1
.a8
.i8
group_b:        sty a:$1496                     ; $85:99C1
                txy
.assert group_b = $8599C1, error

; ---- $85:99E9, $85:99FB (8-bit openings) ----
.segment "R8599E9"
.org $8599E9
.a8
.i8
op_99e9:        sta a:$0000                     ; $85:99E9
                phb
                phd
                lda #$00
op_99e9_end:                                    ; $85:99F0
.assert op_99e9 = $8599E9, error
.assert op_99e9_end = $8599F0, error

.segment "R8599FB"
.org $8599FB
.a8
.i8
op_99fb:        sta a:$0000                     ; $85:99FB
                phb
                phd
                lda #$00
op_99fb_end:                                    ; $85:9A02
.assert op_99fb = $8599FB, error
.assert op_99fb_end = $859A02, error

; ---- $85:9A37, $85:9A41 (8-bit openings) ----
.segment "R859A37"
.org $859A37
.a8
.i8
op_9a37:        phx                             ; $85:9A37
                lda #$01
op_9a37_end:                                    ; $85:9A3A
.assert op_9a37 = $859A37, error
.assert op_9a37_end = $859A3A, error

.segment "R859A41"
.org $859A41
.a8
.i8
op_9a41:        phx                             ; $85:9A41
                stz z:$14
                lda #$08
op_9a41_end:                                    ; $85:9A46
.assert op_9a41 = $859A41, error
.assert op_9a41_end = $859A46, error

; ---- $85:9AA4: its first instructions; it runs in the interpreter ----
.segment "R859AA4"
.org $859AA4
.a8
.i8
tile_group:     tyx                             ; $85:9AA4
                lda f:$7F0000,x
.assert tile_group = $859AA4, error
