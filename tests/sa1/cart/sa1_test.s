; SA-1 test cartridge: the S-CPU starts the SA-1, and the two talk through
; the message registers, the interrupt lines, I-RAM and BW-RAM while the
; SA-1 runs its arithmetic unit, timer, DMA and both character conversions.
; Results are left in I-RAM, BW-RAM and WRAM for the test to check:
;   I-RAM $010-$013  multiply $1234 x -2
;   I-RAM $014-$017  divide -7 / 2
;   I-RAM $018-$01D  cumulative 3 x -4 + 1 x 2 (five result bytes, overflow)
;   I-RAM $020       timer interrupts taken (1)
;   I-RAM $021       DMA-end flag after the first transfer ($20)
;   I-RAM $022       NMIs from the S-CPU taken (1)
;   I-RAM $040-$04F  ROM table copied by DMA
;   I-RAM $100-$103  two 2-bpp rows from type-2 conversion
;   BW-RAM $100-$10F the table again, from I-RAM by DMA
;   WRAM $0300-$031F the 4-bpp tile the S-CPU read through type-1 conversion
;   WRAM $0320-$0321 the S-CPU IRQ vector as substituted by the SA-1 ($1234)
        .p816
        .a8
        .i8

.segment "RESET"
        jmp     main

.segment "IDLE"
idle:   bra     idle                    ; the boot run stops here

; ---- S-CPU ----------------------------------------------------------------
.segment "CODE"
main:
        sei
        lda     #$00
        pha
        plb                             ; data bank 0
        lda     #<sa1_start
        sta     $2203
        lda     #>sa1_start
        sta     $2204
        lda     #<sa1_nmi
        sta     $2205
        lda     #>sa1_nmi
        sta     $2206
        lda     #<sa1_irq
        sta     $2207
        lda     #>sa1_irq
        sta     $2208
        stz     $2224                   ; BW-RAM block 0 at $6000
        lda     #$A0
        sta     $2201                   ; SA-1 and conversion IRQs towards us
        stz     $2200                   ; release the SA-1
        lda     #$11
        sta     $2200                   ; NMI to the SA-1, message 1
@wait2: lda     $2300
        and     #$8F
        cmp     #$82                    ; SA-1 IRQ pending, message 2
        bne     @wait2
        lda     #$80
        sta     $2202                   ; acknowledge
        lda     f:$00FFEE               ; IRQ vector, substituted
        sta     $0320
        lda     f:$00FFEF
        sta     $0321
@wait3: lda     $2300
        and     #$20                    ; conversion set up
        beq     @wait3
        ldx     #0
@copy:  lda     $6200,x                 ; the bitmap, read as a tile
        sta     $0300,x
        inx
        cpx     #32
        bne     @copy
        lda     #$80
        sta     $2231                   ; end of conversion
        lda     #$20
        sta     $2202
        lda     #$03
        sta     $2200                   ; message 3
@wait4: lda     $2300
        and     #$0F
        cmp     #$04
        bne     @wait4
        jml     $8080D4

; ---- SA-1 ----------------------------------------------------------------
.segment "SA1"
sa1_start:
        sei
        lda     #$FF
        sta     $222A                   ; I-RAM writable
        lda     #$80
        sta     $2227                   ; BW-RAM writable
        lda     #$10
        sta     $220A                   ; NMI enabled
@wait1: lda     $2301
        and     #$0F
        cmp     #$01
        bne     @wait1

        stz     $2250                   ; multiply
        lda     #$34
        sta     $2251
        lda     #$12
        sta     $2252
        lda     #$FE
        sta     $2253
        lda     #$FF
        sta     $2254
        ldx     #0
@mul:   lda     $2306,x
        sta     $3010,x
        inx
        cpx     #4
        bne     @mul

        lda     #$01                    ; divide
        sta     $2250
        lda     #$F9
        sta     $2251
        lda     #$FF
        sta     $2252
        lda     #$02
        sta     $2253
        stz     $2254
        ldx     #0
@div:   lda     $2306,x
        sta     $3014,x
        inx
        cpx     #4
        bne     @div

        lda     #$02                    ; cumulative sum
        sta     $2250
        lda     #$03
        sta     $2251
        stz     $2252
        lda     #$FC
        sta     $2253
        lda     #$FF
        sta     $2254
        lda     #$01
        sta     $2251
        stz     $2252
        lda     #$02
        sta     $2253
        stz     $2254
        ldx     #0
@sum:   lda     $2306,x
        sta     $3018,x
        inx
        cpx     #6
        bne     @sum

        lda     #100                    ; timer: H IRQ at dot 100
        sta     $2212
        stz     $2213
        stz     $2214
        stz     $2215
        sta     $2211
        lda     #$01
        sta     $2210
        lda     #$50
        sta     $220A                   ; timer and NMI enabled
        cli
@tick:  lda     $3020
        beq     @tick
        sei
        lda     #$10
        sta     $220A

        lda     #$80                    ; DMA: ROM table to I-RAM $040
        sta     $2230
        lda     #<table
        sta     $2232
        lda     #>table
        sta     $2233
        stz     $2234
        lda     #16
        sta     $2238
        stz     $2239
        lda     #$40
        sta     $2235
        lda     #$30
        sta     $2236
        lda     $2301
        and     #$20
        sta     $3021
        lda     #$20
        sta     $220B

        lda     #$86                    ; DMA: I-RAM $040 to BW-RAM $100
        sta     $2230
        lda     #$40
        sta     $2232
        lda     #$30
        sta     $2233
        stz     $2234
        lda     #16
        sta     $2238
        stz     $2239
        stz     $2235
        lda     #$01
        sta     $2236
        stz     $2237
        lda     #$20
        sta     $220B

        lda     #$02                    ; type 2, 2 bits per pixel, to I-RAM $100
        sta     $2231
        lda     #$A0
        sta     $2230
        stz     $2235
        lda     #$31
        sta     $2236
        ldx     #0
@t2:    lda     pixels,x
        sta     $2240,x
        inx
        cpx     #16
        bne     @t2
        stz     $2230

        ldx     #0                      ; the 4-bpp bitmap at BW-RAM $200
@bm:    lda     bitmap,x
        sta     f:$400200,x
        inx
        cpx     #32
        bne     @bm

        lda     #$34
        sta     $220E
        lda     #$12
        sta     $220F
        lda     #$C2
        sta     $2209                   ; IRQ to the S-CPU, vector switch, message 2

        lda     #$01                    ; type 1: 4 bpp, one tile a row
        sta     $2231
        stz     $2232
        lda     #$02
        sta     $2233
        stz     $2234
        lda     #$B0
        sta     $2230
        stz     $2235
        lda     #$32
        sta     $2236                   ; starts; the S-CPU reads the tile
@wait3: lda     $2301
        and     #$0F
        cmp     #$03
        bne     @wait3
        lda     #$04
        sta     $2209                   ; message 4, switches off
@done:  bra     @done

sa1_nmi:
        pha
        lda     $3022
        inc     a
        sta     $3022
        lda     #$10
        sta     $220B
        pla
        rti

sa1_irq:
        pha
        lda     #$40
        sta     $220B                   ; timer flag cleared
        stz     $2210                   ; and the timer stopped
        lda     $3020
        inc     a
        sta     $3020
        pla
        rti

.segment "RODATA"
table:
        .byte   $11, $22, $33, $44, $55, $66, $77, $88, $99, $AA, $BB, $CC, $DD, $EE, $F0, $01
pixels:
        .byte   0, 1, 2, 3, 0, 1, 2, 3
        .byte   3, 3, 3, 3, 0, 0, 0, 0
bitmap:
        .byte   $10, $32, $54, $76, $98, $BA, $DC, $FE
        .byte   $01, $23, $45, $67, $89, $AB, $CD, $EF
        .byte   $FF, $00, $F0, $0F, $5A, $A5, $C3, $3C
        .byte   $12, $34, $56, $78, $9A, $BC, $DE, $F1

.segment "HEADER"
        .byte "BRELVAR SA1 TEST     "   ; 21 characters
        .byte $23                       ; SA-1 map
        .byte $35                       ; SA-1 with RAM and battery
        .byte $05                       ; 32 KB
        .byte $03                       ; 8 KB BW-RAM
        .byte $01                       ; North America
        .byte $00                       ; maker
        .byte $00                       ; version
        .word CHECKSUM ^ $FFFF          ; checksum complement
        .word CHECKSUM                  ; checksum (the build passes it in)

.segment "VECTORS"
        ; native: -, -, COP, BRK, ABORT, NMI, -, IRQ
        .word 0, 0, 0, 0, 0, 0, 0, 0
        ; emulation: -, -, COP, -, ABORT, NMI, RESET, IRQ/BRK
        .word 0, 0, 0, 0, 0, 0, .loword(main), 0
