; Reset and start-up: the reset routine up to its idle loop, the register
; defaults, and the vector stubs through which the cartridge's vectors enter
; the FastROM bank.
.include "reading.inc"

; The reset routine. Every call is a JSL with A and index registers 16-bit
; and D = $0000; from $8030 on DB = $81, so bank-$00 work RAM outside the
; direct page is named with long addresses.
.segment "R808000"
.org $808000
.a8
.i8
reset:          sei                             ; $80:8000
                clc
                xce
                cld
                rep #$30
.a16
.i16
                lda #$01AF
                tcs
reset_clear_lo: phb                             ; $80:800A: $0000-$1F7F := 0
                lda #$0000
                sta f:$000000
                lda #$1F7D
                ldx #$0001
                ldy #$0002
reset_mvn_lo:   mvn #$00, #$00
                plb
reset_clear_hi: phb                             ; $7E:2000-$7E:7FFF := 0
                lda #$0000
                sta f:$7E2000
                lda #$5FFD
                ldx #$2001
                ldy #$2002
reset_mvn_hi:   mvn #$7E, #$7E
                plb
reset_regs:     lda #$0000
                tcd
                pea $8100
                plb
                plb
                sep #$20
.a8
                lda a:$4210
                stz a:$4200
                lda #$80
                sta a:$2100
                rep #$20
.a16
reset_jsl1:     jsl $808640                     ; register defaults
                rep #$10
                ldy #$7FFF
                ldx #$0000
reset_jsl2:     jsl $809FEE                     ; VRAM := 0
reset_jsl3:     jsl $80B42D                     ; RAM fill of the reset
reset_jsl4:     jsl $80C33A                     ; controller start-up
                ldx #$9E79
reset_jsl5:     jsl $80B527                     ; start-up resources
                sei
                cld
                rep #$30
                lda #$01AF
                tcs
                lda #$0000
                tcd
                pea $8100
                plb
                plb
reset_jsl6:     jsl $80BEEC                     ; sound-driver reset
reset_jsl7:     jsl $809D68                     ; warm-boot check
reset_bcc:      bcc reset_options
reset_cold:     lda #$0000                      ; cold start
                sta f:$7ED854
                sta f:$7ED856
                sta f:$7ED858
reset_jsl8:     jsl $809D77                     ; warm-boot marker
reset_jsl9:     jsl $85A3B1                     ; default options
reset_options:  jsl $85A3FB                     ; options into the match set-up
                lda a:$1F82
                lsr a
                sta a:$1EF4
reset_jsl11:    jsl $80BF2C                     ; the sound command
reset_jsl12:    jsl $8082E0                     ; screen off
reset_jsl13:    jsl $808640                     ; register defaults again
reset_jsl14:    jsl $80878A                     ; screen RAM clear
                rep #$20
                lda #$3200
                sta f:$000048
                lda #$3600
                sta f:$00004A
                lda #$2C00
                sta f:$000042
reset_jsl15:    jsl $808217                     ; NMI and auto-joypad on
                cli
idle:           lda #$0000                      ; $80:80D4: the idle loop
                tcd
                lda z:$78
                adc z:$3A
                sta z:$78
                bra idle
.assert reset = $808000, error
.assert idle = $8080D4, error
.assert * = $8080E0, error                      ; the frame driver follows

; The vector stubs.
.segment "R80FF90"
.org $80FF90
.a8
.i8
reset_stub:     sei                             ; $80:FF90
                clc
                xce
                jml $808000
irq_stub:       jml $8081A4                     ; $80:FF97
nmi_stub:       jml $8080E0                     ; $80:FF9B
.assert irq_stub = $80FF97, error
.assert nmi_stub = $80FF9B, error

; The register defaults: fixed colour black, then every PPU register from
; D = $2100 and every CPU register from D = $4200 with 8-bit index
; registers. One load serves a run of equal values; two neighbouring PPU
; registers that both take $00 once are cleared by one STZ with the 16-bit
; accumulator; a shadow byte is stored just before its register.
.segment "R808640"
.org $808640
.a16
.i16
defaults:       jsl $808A2B                     ; $80:8640: fixed colour black
defaults_ppu:   sep #$10                        ; $80:8644
.i8
defaults_d2100: lda #$2100                      ; $80:8646
                tcd
                ldx #$8F
                stx z:$00                       ; INIDISP
                ldx #$03
                stx a:$1EA6
                stx z:$01                       ; OBSEL
                stz z:$02                       ; OAMADDL, OAMADDH
                ldx #$09
                stx z:$05                       ; BGMODE
                ldx #$00
                stx a:$1EAA
                stx z:$06                       ; MOSAIC
                ldx #$03
                stx a:$1EAC
                stx z:$07                       ; BG1SC
                ldx #$13
                stx a:$1EAE
                stx z:$08                       ; BG2SC
                ldx #$50
                stx a:$1EB0
                stx z:$09                       ; BG3SC
                stx a:$1EB2
                stx z:$0A                       ; BG4SC
                ldx #$22
                stx z:$0B                       ; BG12NBA
                ldx #$44
                stx z:$0C                       ; BG34NBA
                ldx #$00
.repeat 8, i
                stx z:$0D + i                   ; BG1HOFS-BG4VOFS, twice each
                stx z:$0D + i
.endrepeat
                ldx #$80
                stx z:$15                       ; VMAIN
                stz z:$16                       ; VMADDL, VMADDH
                stx z:$1A                       ; M7SEL
                ldx #$00
                stx z:$1B                       ; M7A: $00 then $01
                ldx #$01
                stx z:$1B
                ldx #$00
                stx z:$1C                       ; M7B, M7C
                stx z:$1C
                stx z:$1D
                stx z:$1D
                stx z:$1E                       ; M7D: $00 then $01
                ldx #$01
                stx z:$1E
                ldx #$00
                stx z:$1F                       ; M7X, M7Y
                stx z:$1F
                stx z:$20
                stx z:$20
                stx z:$21                       ; CGADD
                stz z:$23                       ; W12SEL-WOBJLOG
                stz z:$25
                stz z:$27
                stz z:$29
                stx z:$2B
                ldx #$17
                stx a:$1EBE
                stx z:$2C                       ; TM
                stx a:$1EC0
                stx z:$2D                       ; TS
                ldx #$00
                stx a:$1EC2
                stx z:$2E                       ; TMW
                stx a:$1EC4
                stx z:$2F                       ; TSW
                stx a:$1EDC
                stx z:$30                       ; CGWSEL
                stx a:$1EDE
                stx z:$31                       ; CGADSUB
                ldy #$E0
                sty z:$32                       ; COLDATA
                stx z:$33                       ; SETINI
defaults_d4200: lda #$4200                      ; $80:8704
                tcd
                stx z:$00                       ; NMITIMEN
                ldx #$FF
                stx z:$01                       ; WRIO
                ldx #$00
.repeat 5, i
                stx z:$02 + i                   ; WRMPYA-WRDIVB
.endrepeat
                ldx #$01
                stx z:$07                       ; HTIMEL
                ldx #$00
.repeat 5, i
                stx z:$08 + i                   ; HTIMEH-HDMAEN
.endrepeat
                stz a:$1EF2                     ; the HDMA enable word
                ldx #$01
                stx z:$0D                       ; MEMSEL: FastROM
defaults_end:   lda #$0000                      ; $80:8731
                tcd
                rep #$10
.i16
defaults_rtl:   rtl                             ; $80:8737
.assert defaults = $808640, error
.assert defaults_ppu = $808644, error
.assert defaults_d2100 = $808646, error
.assert defaults_d4200 = $808704, error
.assert defaults_end = $808731, error
.assert defaults_rtl = $808737, error
.assert * = $808738, error                      ; the RAM-clear sets follow

; With an 8-bit accumulator LDA #$2100 reads as LDA #$00 and the high byte
; as AND ($5B,X) over the TCD byte: D stays the caller's.
.segment "R808646_M1X1"
.org $808646
.a8
.i8
                lda #$00
                and ($5B,x)
m1_ppu:         ldx #$8F                        ; $80:864A
.assert m1_ppu = $80864A, error

; LDA #$4200 reads as LDA #$00 and WDM over the TCD byte.
.segment "R808704_M1X1"
.org $808704
.a8
.i8
                lda #$00
                .byte $42, $5B                  ; WDM
m1_cpu:         stx z:$00                       ; $80:8708
.assert m1_cpu = $808708, error

; LDA #$0000 reads as LDA #$00 and BRK, which the interpreter passes over as
; one byte: the 8-bit variant ends at it.
.segment "R808731_M1X1"
.org $808731
.a8
.i8
                lda #$00
m1_end:         brk                             ; $80:8733
.assert m1_end = $808733, error
