; Brelvar demo cartridge: a small LoROM program that follows the game's entry
; convention, so the whole program (boot, vertical blank, picture, pads and
; sound) can be run without the game.
;
;   reset          $80:8000  sets up the machine, ends in the idle loop
;   idle loop      $80:80D4  with S = $01AF
;   vertical blank $80:80E0  (also the native NMI vector), ends in RTI with
;                            the busy word $003C clear
;
; Picture: mode 1, a title line on BG1, four 8x8 sprites (sprite 0 follows
; pad 1, sprites 1-3 move by themselves) and a backdrop colour gradient
; written line by line by HDMA channel 1. Sound: a small SPC700 program,
; uploaded through the sound CPU's boot protocol, plays a looped BRR sine
; on voice 0.
;
; Sprite motion: vertical blank n (the first is 1) first copies the shadow
; OAM to OAM, then computes the positions that the next one will show:
;   sprite 1: x = n mod 256,          y = 100
;   sprite 2: x = 2n mod 256,         y = 120
;   sprite 3: x = (255 - n) mod 256,  y = 140
;   sprite 0: starts at (64, 160); each frame that pad 1 holds Right, Left,
;             Down or Up moves it one pixel that way.
; So the picture drawn after frame n shows the positions of frame n - 1.

.p816
.smart

.ifndef CHECKSUM
CHECKSUM = 0
.endif

; ---- WRAM cells (direct page 0) ---------------------------------------------
FRAME   = $10          ; word: vertical blanks counted
PLAYERX = $12          ; word: sprite 0 x
PLAYERY = $14          ; word: sprite 0 y
PAD     = $16          ; word: pad 1 as read this frame
BUSY    = $3C          ; word: set while the vertical blank runs
OAMBUF  = $0300        ; 544 bytes: shadow OAM copied every frame

; ---- Machine registers --------------------------------------------------------
INIDISP = $2100
OBSEL   = $2101
OAMADDL = $2102
OAMADDH = $2103
BGMODE  = $2105
BG1SC   = $2107
BG12NBA = $210B
BG1HOFS = $210D
BG1VOFS = $210E
VMAIN   = $2115
VMADDL  = $2116
VMDATAL = $2118
VMDATAH = $2119
CGADD   = $2121
CGDATA  = $2122
TM      = $212C
TS      = $212D
CGWSEL  = $2130
CGADSUB = $2131
APUIO0  = $2140
APUIO1  = $2141
APUIO2  = $2142
APUIO3  = $2143
NMITIMEN = $4200
MDMAEN  = $420B
HDMAEN  = $420C
RDNMI   = $4210
HVBJOY  = $4212
JOY1L   = $4218
DMAP0   = $4300
BBAD0   = $4301
A1T0L   = $4302
A1B0    = $4304
DAS0L   = $4305
DMAP1   = $4310
BBAD1   = $4311
A1T1L   = $4312
A1B1    = $4314

; ---- Reset ---------------------------------------------------------------------
.segment "RESET"
reset:
        sei
        clc
        xce                     ; native mode
        jml init                ; runs on in bank $80

; ---- Idle loop -------------------------------------------------------------------
.segment "IDLE"
idle:
        bra idle

; ---- Vertical blank --------------------------------------------------------------
.segment "NMI"
vblank:
        rep #$30
        .a16
        .i16
        pha
        phx
        phy
        phb
        phd
        lda #$0000
        tcd
        phk
        plb
        lda #$0001
        sta BUSY
        sep #$20
        .a8
        lda RDNMI               ; acknowledge
        rep #$20
        .a16
        inc FRAME

        ; Shadow OAM to OAM.
        stz OAMADDL
        ldx #$0400              ; mode 0 to $2104
        stx DMAP0
        ldx #OAMBUF
        stx A1T0L
        sep #$20
        .a8
        lda #$7E
        sta A1B0
        ldx #544
        stx DAS0L
        lda #$01
        sta MDMAEN

        ; Pad 1 once the automatic read is done.
@padwait:
        lda HVBJOY
        and #$01
        bne @padwait
        rep #$20
        .a16
        lda JOY1L
        sta PAD

        bit #$0100              ; Right
        beq :+
        inc PLAYERX
:       lda PAD
        bit #$0200              ; Left
        beq :+
        dec PLAYERX
:       lda PAD
        bit #$0400              ; Down
        beq :+
        inc PLAYERY
:       lda PAD
        bit #$0800              ; Up
        beq :+
        dec PLAYERY
:
        sep #$20
        .a8
        ; Like the game's sound driver calls, one port write to the sound CPU
        ; every frame: the frame count, which the sound program ignores.
        lda FRAME
        sta APUIO2
        lda PLAYERX
        sta OAMBUF+0
        lda PLAYERY
        sta OAMBUF+1
        lda FRAME
        sta OAMBUF+4            ; sprite 1
        asl a
        sta OAMBUF+8            ; sprite 2
        lda #$FF
        sec
        sbc FRAME
        sta OAMBUF+12           ; sprite 3

        rep #$30
        .a16
        .i16
        stz BUSY
        pld
        plb
        ply
        plx
        pla
        rti

; ---- Start-up --------------------------------------------------------------------
.segment "CODE"
init:
        rep #$30
        .a16
        .i16
        lda #$01AF
        tcs
        lda #$0000
        tcd
        phk
        plb
        sep #$20
        .a8
        lda #$80
        sta INIDISP             ; forced blank
        stz NMITIMEN
        stz HDMAEN

        ; Picture and CPU registers start in unknown states on the console:
        ; give every one this program does not set below a known value.
        ldx #$0001
:       stz INIDISP,x           ; $2101-$210C: OBJ, OAM address, modes, maps
        inx
        cpx #$000D
        bne :-
:       stz INIDISP,x           ; $210D-$2114: scroll registers, written twice
        stz INIDISP,x
        inx
        cpx #$0015
        bne :-
        ldx #$001A
:       stz INIDISP,x           ; $211A-$2120: mode 7, the matrix written twice
        stz INIDISP,x
        inx
        cpx #$0021
        bne :-
        ldx #$0023
:       stz INIDISP,x           ; $2123-$2133: windows, layers, colour math
        inx
        cpx #$0034
        bne :-
        lda #$FF
        sta $4201               ; I/O port
        ldx #$0002
:       stz NMITIMEN,x          ; $4202-$420D: multiply/divide, timers, DMA, ROM speed
        inx
        cpx #$000E
        bne :-

        ; Direct page and the shadow OAM.
        ldx #$0000
:       stz $00,x
        inx
        cpx #$0100
        bne :-

        ; Clear all of VRAM with a fixed-source transfer.
        lda #$80
        sta VMAIN
        ldx #$0000
        stx VMADDL
        ldx #$1809              ; fixed source, two registers, to $2118
        stx DMAP0
        ldx #.loword(zero)
        stx A1T0L
        lda #^zero
        sta A1B0
        ldx #$0000              ; 65,536 bytes
        stx DAS0L
        lda #$01
        sta MDMAEN

        ; Font: glyph g goes to BG1 tile g + 1 (4 bits per pixel, plane 0 only).
        ldx #$0010              ; word address of tile 1
        stx VMADDL
        ldy #$0000
@glyph:
        ldx #$0008
@row:
        lda font,y
        sta VMDATAL
        stz VMDATAH
        iny
        dex
        bne @row
        ldx #$0008
@upper:
        stz VMDATAL             ; planes 2 and 3
        stz VMDATAH
        dex
        bne @upper
        cpy #(font_end - font)
        bne @glyph

        ; Title line on BG1's map at $1000, row 2, column 10.
        ldx #$1000 + 2 * 32 + 10
        stx VMADDL
        ldy #$0000
@text:
        lda title,y
        sta VMDATAL
        stz VMDATAH
        iny
        cpy #(title_end - title)
        bne @text

        ; Sprite tile 0 at $2000: solid colour 1.
        ldx #$2000
        stx VMADDL
        ldx #$0008
:       lda #$FF
        sta VMDATAL
        stz VMDATAH
        dex
        bne :-

        ; Colours.
        stz CGADD
        ldy #$0000
:       lda palette,y
        sta CGDATA
        iny
        cpy #(palette_end - palette)
        bne :-
        ldx #$0000
:       lda sprite_colours,x
        pha
        txa
        asl a
        asl a
        asl a                   ; palette n starts at colour 128 + 16n
        ora #$81                ; its colour 1
        sta CGADD
        pla
        sta CGDATA
        lda sprite_colours+1,x
        sta CGDATA
        inx
        inx
        cpx #$0008
        bne :-

        ; Shadow OAM: every sprite below the picture, then sprites 0-3.
        ldx #$0000
:       lda #$00
        sta OAMBUF,x
        lda #$E0
        sta OAMBUF+1,x
        stz OAMBUF+2,x
        stz OAMBUF+3,x
        inx
        inx
        inx
        inx
        cpx #$0200
        bne :-
:       stz OAMBUF,x            ; high table: x < 256, small size
        inx
        cpx #$0220
        bne :-
        ldx #$0000
:       lda sprite_setup,x
        sta OAMBUF,x
        inx
        cpx #16
        bne :-
        rep #$20
        .a16
        lda #64
        sta PLAYERX
        lda #160
        sta PLAYERY
        sep #$20
        .a8

        ; The first picture already shows these sprites.
        stz OAMADDL
        stz OAMADDH
        ldx #$0400              ; mode 0 to $2104
        stx DMAP0
        ldx #OAMBUF
        stx A1T0L
        lda #$7E
        sta A1B0
        ldx #544
        stx DAS0L
        lda #$01
        sta MDMAEN

        ; Picture registers.
        lda #$01
        sta BGMODE              ; mode 1
        lda #$10
        sta BG1SC               ; map at $1000, 32x32
        stz BG12NBA             ; BG1 tiles at $0000
        lda #$01
        sta OBSEL               ; 8x8 sprites, tiles at $2000
        stz BG1HOFS
        stz BG1HOFS
        stz BG1VOFS
        stz BG1VOFS
        lda #$11
        sta TM                  ; BG1 and sprites
        stz TS
        stz CGWSEL
        stz CGADSUB

        ; Backdrop gradient: HDMA channel 1, mode 3 to $2121/$2122.
        lda #$03
        sta DMAP1
        lda #<CGADD
        sta BBAD1
        ldx #.loword(gradient)
        stx A1T1L
        lda #^gradient
        sta A1B1
        lda #$02
        sta HDMAEN

        jsr upload_sound

        lda #$0F
        sta INIDISP             ; picture on, full brightness
        lda #$81
        sta NMITIMEN            ; vertical-blank interrupt and pad reading

        rep #$30
        .a16
        .i16
        lda #$01AF
        tcs
        sep #$30
        .a8
        .i8
        jml idle

; Sends the sound program through the boot protocol of the sound CPU:
; wait for $AA/$BB, announce the block at $0200, send each byte with its
; index as the handshake, then start the program at its entry.
upload_sound:
        .a8
        .i16
        rep #$20
        .a16
        lda #$BBAA
:       cmp APUIO0
        bne :-
        sep #$20
        .a8
        lda #$01
        sta APUIO1              ; a block follows
        ldx #$0200
        stx APUIO2
        lda #$CC
        sta APUIO0
:       cmp APUIO0
        bne :-
        ldx #$0000
@byte:
        lda spc_image,x
        sta APUIO1
        txa
        sta APUIO0
:       cmp APUIO0
        bne :-
        inx
        cpx #(spc_image_end - spc_image)
        bne @byte
        stz APUIO1              ; no further block: run
        txa                     ; X = byte count = index of the last byte + 1
        inc a                   ; the start signal: index of the last byte + 2
        ldx #spc_entry
        stx APUIO2
        sta APUIO0
:       cmp APUIO0
        bne :-
        rts

; ---- Data --------------------------------------------------------------------------
.segment "RODATA"
zero:
        .byte $00

; Glyphs B R E L V A D M O (tiles 1-9), top row first, bit 7 leftmost.
font:
        .byte %11111100,%01100110,%01100110,%01111100,%01100110,%01100110,%11111100,%00000000 ; B
        .byte %11111100,%01100110,%01100110,%01111100,%01101100,%01100110,%11100110,%00000000 ; R
        .byte %11111110,%01100010,%01101000,%01111000,%01101000,%01100010,%11111110,%00000000 ; E
        .byte %11110000,%01100000,%01100000,%01100000,%01100010,%01100110,%11111110,%00000000 ; L
        .byte %11000110,%11000110,%11000110,%11000110,%11000110,%01101100,%00111000,%00000000 ; V
        .byte %00111000,%01101100,%11000110,%11000110,%11111110,%11000110,%11000110,%00000000 ; A
        .byte %11111000,%01101100,%01100110,%01100110,%01100110,%01101100,%11111000,%00000000 ; D
        .byte %11000110,%11101110,%11111110,%11010110,%11000110,%11000110,%11000110,%00000000 ; M
        .byte %01111100,%11000110,%11000110,%11000110,%11000110,%11000110,%01111100,%00000000 ; O
font_end:

; "BRELVAR DEMO" as tile numbers (0 is blank).
title:
        .byte 1, 2, 3, 4, 5, 6, 2, 0, 7, 3, 8, 9
title_end:

; BG palette 0: colour 0 black (the gradient replaces it), colour 1 white.
palette:
        .word $0000, $7FFF
palette_end:

; Colour 1 of sprite palettes 0-3: green, red, yellow, magenta.
sprite_colours:
        .word $03E0, $001F, $03FF, $7C1F

; Sprites 0-3: x, y, tile 0, priority 3 with palette n.
sprite_setup:
        .byte 64, 160, 0, $30
        .byte 0, 100, 0, $32
        .byte 0, 120, 0, $34
        .byte 255, 140, 0, $36

; 28 entries of 8 lines: colour 0 := blue level k (k = 0..27).
gradient:
        .repeat 28, k
        .byte 8, 0, 0, <(k << 10), >(k << 10)
        .endrepeat
        .byte 0

; The sound program's image, loaded at $0200.
;   $0200 sample directory: entry 0 starts and loops at $0210
;   $0210 one BRR block: a 16-sample sine, end and loop flags
;   $0220 the program: sets the DSP up, keys voice 0 on, waits
.macro dspw reg, value
        .byte $8F, reg, $F2     ; MOV $F2,#reg
        .byte $8F, value, $F3   ; MOV $F3,#value
.endmacro
spc_image:
        .word $0210, $0210
        .res 12, $00
        .byte $B3, $03, $56, $76, $53, $0D, $BA, $9A, $BD
        .res 7, $00
spc_code:
        dspw $6C, $20           ; FLG: no reset, no mute, echo writes off
        dspw $0C, $7F           ; main volume
        dspw $1C, $7F
        dspw $2C, $00           ; echo volume
        dspw $3C, $00
        dspw $4D, $00           ; no echo
        dspw $3D, $00           ; no noise
        dspw $2D, $00           ; no pitch modulation
        dspw $5D, $02           ; sample directory at $0200
        dspw $00, $7F           ; voice 0 volume
        dspw $01, $7F
        dspw $02, $00           ; pitch $0800: half a sample per output sample
        dspw $03, $08
        dspw $04, $00           ; sample 0
        dspw $05, $00           ; envelope from GAIN
        dspw $07, $7F           ; GAIN: direct, full
        dspw $5C, $00           ; key off none
        dspw $4C, $01           ; key on voice 0
        .byte $2F, $FE          ; BRA *
spc_image_end:
spc_entry = $0200 + (spc_code - spc_image)

; ---- Header and vectors ---------------------------------------------------------------
.segment "HEADER"
        .byte "BRELVAR DEMO         "   ; 21 characters
        .byte $20                       ; LoROM
        .byte $00                       ; ROM only
        .byte $05                       ; 32 KB
        .byte $00                       ; no battery RAM
        .byte $01                       ; North America
        .byte $00                       ; maker
        .byte $00                       ; version
        .word CHECKSUM ^ $FFFF          ; checksum complement
        .word CHECKSUM                  ; checksum (the build passes it in)

.segment "VECTORS"
        ; native: -, -, COP, BRK, ABORT, NMI, -, IRQ
        .word 0, 0, .loword(spare), .loword(spare), .loword(spare), .loword(vblank), 0, .loword(spare)
        ; emulation: -, -, COP, -, ABORT, NMI, RESET, IRQ/BRK
        .word 0, 0, .loword(spare), 0, .loword(spare), .loword(spare), .loword(reset), .loword(spare)

.segment "CODE"
spare:
        rti
