; The scene sequencer of bank $83: the two-band table builder $83:E011 that
; no routine calls, the set-up $83:E056, the scroll-block clear $83:E07E,
; the screen-record loaders $83:E092/$83:E095 and the sequencer $83:E0B8,
; which dispatches through the step table $83:E0EC (cartridge data after
; the chunk).
.include "reading.inc"

; ---- $83:E011-$83:E0EB ----
.segment "R83E011"
.org $83E011
.a16
.i16
; The two-band table in the HDMA double buffer: X picks the half by the
; byte $7E:EF00, then line count $19A0, band word $19A2 << 8, 23 lines of
; band word 1, the end byte; the half flipped.
band_table:     sep #$20                        ; $83:E011
                ldx #$EF10
                lda f:$7EEF00
                bne band_half
band_ldx30:     ldx #$EF30                      ; $83:E01C
band_half:      lda a:$19A0                     ; $83:E01F
                sta f:$7E0000,x
                lda #$00
                sta f:$7E0001,x
                lda a:$19A2
                sta f:$7E0002,x
                lda #$17
                sta f:$7E0003,x
                lda #$01
                sta f:$7E0004,x
                lda #$00
                sta f:$7E0005,x
                sta f:$7E0006,x
                lda f:$7EEF00
                eor #$01
                sta f:$7EEF00
                rep #$20
                rtl                             ; $83:E055
.assert band_table = $83E011, error
.assert band_ldx30 = $83E01C, error
.assert band_half = $83E01F, error
.assert * = $83E056, error

.a16
.i16
; The set-up: screen off, BG3/BG4 characters at $4000, NMI on, HDMA off,
; the default video mode, step 0, the BG3 map word, the scroll block
; cleared, the scene result cleared.
setup:          jsl $8082E0                     ; $83:E056
                sep #$20
                lda #$44
                sta a:$210C
                rep #$20
                jsl $8082F2                     ; $83:E063
                jsl $808EAE                     ; $83:E067
                jsl $808A5B                     ; $83:E06B
                stz a:$19A0                     ; $83:E06F
                lda #$0053
                sta a:$1EB0
                jsr .loword(scroll_clear)       ; $83:E078
                stz z:$36                       ; $83:E07B
                rtl                             ; $83:E07D
.assert setup = $83E056, error
.assert * = $83E07E, error

; The 48 words of the scroll block $13A0-$13FF cleared; X = $20 on return.
scroll_clear:   ldx #$0000                      ; $83:E07E
scroll_loop:    stz a:$13A0,x                   ; $83:E081
                stz a:$13C0,x
                stz a:$13E0,x
                inx
                inx
                cpx #$0020
                bne scroll_loop
                rts                             ; $83:E091
.assert scroll_clear = $83E07E, error
.assert scroll_loop = $83E081, error
.assert * = $83E092, error

; The screen record $81:B2A9, then the loader.
record_b2a9:    ldy #$B2A9                      ; $83:E092
; The screen record at $81:Y: colour-math control and designation, main
; and sub screen, one byte each.
record_load:    phb                             ; $83:E095
                sep #$20
                lda #$81
                pha
                plb
                lda a:$0000,y
                sta a:$1EDC
                lda a:$0001,y
                sta a:$1EDE
                lda a:$0002,y
                sta a:$1EBE
record_tail:    lda a:$0003,y                   ; $83:E0AE
                sta a:$1EC0
                rep #$20
                plb
                rts                             ; $83:E0B7
.assert record_b2a9 = $83E092, error
.assert record_load = $83E095, error
.assert record_tail = $83E0AE, error
.assert * = $83E0B8, error

; The sequencer: a new Start press (not on step 24) skips to step 24 with
; the palette tasks stopped, the fade-out and sound $ED; then the step's
; handler through the table, entered by JMP ($0000).
sequencer:      lda z:$28                       ; $83:E0B8
                bit #$1000
seq_beq:        beq seq_dispatch                ; $83:E0BD
seq_step:       lda a:$19A0                     ; $83:E0BF
                cmp #$0018
                beq seq_dispatch
                lda #$0018
                sta a:$19A0
                jsl $80A2BA                     ; $83:E0CD
                jsl $80A294                     ; $83:E0D1
                lda #$00ED                      ; $83:E0D5
                jsl $80BF05
seq_dispatch:   lda a:$19A0                     ; $83:E0DC
                phx
                asl a
                tax
                lda f:$83E0EC,x                 ; the step table
                plx
                sta z:$00
seq_jump:       jmp ($0000)                     ; $83:E0E9
.assert sequencer = $83E0B8, error
.assert seq_beq = $83E0BD, error
.assert seq_step = $83E0BF, error
.assert seq_dispatch = $83E0DC, error
.assert seq_jump = $83E0E9, error
.assert * = $83E0EC, error

; ---- $83:E011 with 8-bit index registers ----
.segment "R83E011_M1X1"
.org $83E011
.a8
.i8
band8:          sep #$20                        ; $83:E011
                ldx #$10
                sbc f:$EF00AF                   ; $83:E015
                ror a:$03D0,x                   ; $83:E019
                ldx #$30                        ; $83:E01C
                sbc f:$19A0AD                   ; $83:E01E
                sta f:$7E0000,x                 ; $83:E022
                lda #$00
                sta f:$7E0001,x
                lda a:$19A2
                sta f:$7E0002,x
                lda #$17
                sta f:$7E0003,x
                lda #$01
                sta f:$7E0004,x
                lda #$00
                sta f:$7E0005,x
                sta f:$7E0006,x
                lda f:$7EEF00
                eor #$01
                sta f:$7EEF00
                rep #$20
                rtl                             ; $83:E055
.assert band8 = $83E011, error
.assert * = $83E056, error

; ---- $83:E07E with 8-bit index registers: LDX #$00, then the BRK byte ----
.segment "R83E07E_M0X1"
.org $83E07E
.a16
.i8
clear8:         ldx #$00                        ; $83:E07E
clear8_end:     brk                             ; $83:E080: the interpreter goes on
.assert clear8_end = $83E080, error

; ---- $83:E0B8 with 8-bit registers: the immediate's $10 reads as BPL ----
.segment "R83E0B8_M1X1"
.org $83E0B8
.a8
.i8
seq8:           lda z:$28                       ; $83:E0B8
                bit #$00
                bpl seq8_tail                   ; $83:E0BC: to $83:E0AE
                ora a:$A0AD,x                   ; $83:E0BE
                ora a:$18C9,y                   ; $83:E0C1
seq8_end:       brk                             ; $83:E0C4: the interpreter goes on
seq8_tail = $83E0AE
.assert seq8_end = $83E0C4, error
