; Sound start test cartridge: every vertical blank waits for the sound CPU's
; ready bytes ($AA on port 0, $BB on port 1) without writing a port first,
; then marks work RAM and returns. Linked twice, as a LoROM board and as an
; SA-1 board: the header's map mode, cartridge type and RAM size come from
; the linker configuration (sound_start_lorom.cfg, sound_start_sa1.cfg).
;   WRAM $0400  vertical blanks begun
;   WRAM $0401  the count at the vertical blank that saw the ready bytes
;   WRAM $0402  $5A once they were seen
        .p816
        .a8
        .i8

.import MAP_MODE, CART_TYPE, RAM_SIZE

.ifndef CHECKSUM
CHECKSUM = 0
.endif

COUNT   = $7E0400
SEEN_AT = $7E0401
MARK    = $7E0402
APUIO0  = $002140
APUIO1  = $002141

.segment "RESET"
reset:  sei
        clc
        xce                             ; native mode
        sep     #$30
        lda     #$00
        sta     f:COUNT
        sta     f:SEEN_AT
        sta     f:MARK
        jml     $8080D4                 ; to the idle loop

.segment "IDLE"
idle:   bra     idle

.segment "NMI"
vblank: sep     #$30
        lda     f:COUNT
        inc     a
        sta     f:COUNT
@port0: lda     f:APUIO0
        cmp     #$AA
        bne     @port0
@port1: lda     f:APUIO1
        cmp     #$BB
        bne     @port1
        lda     f:MARK
        bne     @done                   ; the first sighting is kept
        lda     f:COUNT
        sta     f:SEEN_AT
        lda     #$5A
        sta     f:MARK
@done:  rti

.segment "HEADER"
        .byte   "BRELVAR SOUND START  " ; 21 characters
        .byte   <MAP_MODE
        .byte   <CART_TYPE
        .byte   $05                     ; 32 KB
        .byte   <RAM_SIZE
        .byte   $01                     ; North America
        .byte   $00                     ; maker
        .byte   $00                     ; version
        .word   CHECKSUM ^ $FFFF        ; checksum complement
        .word   CHECKSUM                ; checksum (the build passes it in)

.segment "VECTORS"
        ; native: -, -, COP, BRK, ABORT, NMI, -, IRQ
        .word   0, 0, 0, 0, 0, .loword(vblank), 0, 0
        ; emulation: -, -, COP, -, ABORT, NMI, RESET, IRQ/BRK
        .word   0, 0, 0, 0, 0, 0, .loword(reset), 0
