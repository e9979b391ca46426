; Sound start test cartridge: every vertical blank waits for the sound CPU's
; ready bytes ($AA on port 0, $BB on port 1) without writing a port first,
; then marks work RAM and returns. Until the count of vertical blanks reaches
; the wait the test puts at $0403 (0 after reset) a vertical blank touches no
; port and spends most of a frame's time in a loop. Linked twice, as a LoROM board and as an SA-1 board: the header's map
; mode, cartridge type and RAM size come from the linker configuration
; (sound_start_lorom.cfg, sound_start_sa1.cfg).
;   WRAM $0400  vertical blanks begun
;   WRAM $0401  the count at the vertical blank that saw the ready bytes
;   WRAM $0402  $5A once they were seen
;   WRAM $0403  vertical blanks to let pass without a port access (the test's)
;   WRAM $0404  port 0 at the program's first read of it
;   WRAM $0405  port 1 at the program's first read of it
;   WRAM $0406  1 once the first reads were made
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
WAIT    = $7E0403
FIRST0  = $7E0404
FIRST1  = $7E0405
FIRSTED = $7E0406
BURN    = 36                            ; 256-pass loops of a waiting vertical blank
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
        cmp     f:WAIT
        bcs     @ports
        ldy     #BURN                   ; still waiting: most of a frame's
@outer: ldx     #$00                    ; time in a loop, no port access
@inner: dex
        bne     @inner
        dey
        bne     @outer
        rti
@ports: lda     f:FIRSTED
        bne     @port0
        lda     f:APUIO0                ; the first reads, kept as they came
        sta     f:FIRST0
        lda     f:APUIO1
        sta     f:FIRST1
        lda     #$01
        sta     f:FIRSTED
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
