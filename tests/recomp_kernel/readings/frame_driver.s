; The vertical-blank frame driver: the entry, the full path with its calls
; in the frame's order, the short path, the common exit $80:819C shared with
; the spare interrupt routine, and the colour and sprite upload.
.include "reading.inc"

; REP #$30; A, X, Y, D and DB pushed; A = 0 and D = 0.
.macro save_registers
                rep #$30
                pha
                phx
                phy
                phd
                phb
                lda #$0000
                tcd
.endmacro

.segment "R8080E0"
.org $8080E0
.a8
.i8
frame_driver:   save_registers                  ; $80:80E0
                sep #$20
                lda #$81
                pha
                plb
                lda a:$4210
                rep #$20
                lda z:$3C
                bne short_path
full_path:      lda #$0001                      ; $80:80FA
                sta z:$3C
                sep #$20
                lda a:$1EA0
                ldy z:$3E
                beq brightness
                dec z:$3E                       ; $80:8108
                beq brightness
                ora #$80                        ; $80:810C
brightness:     sta a:$2100                     ; $80:810E
                rep #$20
                jsr $8232                       ; $80:8113
                jsr .loword(colour_sprites)     ; $80:8116
                jsl $808D5E                     ; $80:8119
                jsl $808EB3                     ; $80:811D
                jsr $82AC                       ; $80:8121
                jsl $A4B741                     ; $80:8124
                jsr $C7C3                       ; $80:8128
                jsl $808604                     ; $80:812B
                jsr $C88C                       ; $80:812F
                inc a:$1D36                     ; $80:8132
                jsl $80BE95                     ; $80:8135
                jsl $80C14F                     ; $80:8139
                jsl $80844C                     ; $80:813D
                lda #$0000                      ; $80:8141
                sta a:$1D36
                jsl $80957B                     ; $80:8147
                jsl $80A3B1                     ; $80:814B
                jsl $808F04                     ; $80:814F
                jsl $80B4FA                     ; $80:8153
                jsl $A4B7F3                     ; $80:8157
                inc a:$1D36                     ; $80:815B
                jsl $80BEBA                     ; $80:815E
                lda #$0000                      ; $80:8162
                sta z:$3C
                bra common_exit
short_path:     lda #$0001                      ; $80:8169
                sta z:$3C
                jsr $8232                       ; $80:816E
                jsr $82AC                       ; $80:8171
                lda z:$70                       ; $80:8174
                cmp #$0008
                bne short_guard
                lda a:$17A6                     ; $80:817B
                beq short_guard
                dec a:$17A6                     ; $80:8180
short_guard:    lda a:$1D36                     ; $80:8183
                bne common_exit
                lda a:$1E40                     ; $80:8188
                pha
                lda a:$1E42
                pha
                jsl $80C14F                     ; $80:8190
                pla                             ; $80:8194
                sta a:$1E42
                pla
                sta a:$1E40
common_exit:    rep #$30                        ; $80:819C
                plb
                pld
                ply
                plx
                pla
                rti
spare_irq:      save_registers                  ; $80:81A4
                bra common_exit
.assert frame_driver = $8080E0, error
.assert full_path = $8080FA, error
.assert brightness = $80810E, error
.assert short_path = $808169, error
.assert short_guard = $808183, error
.assert common_exit = $80819C, error
.assert spare_irq = $8081A4, error
.assert * <= $8081B3, error

.segment "R8081B3"
.org $8081B3
.a16
.i16
colour_sprites: sep #$10                        ; $80:81B3
                ldy #$01
                lda z:$40
                bpl sprites
                and #$7FFF                      ; $80:81BB: colours requested
                sta z:$40
                lda z:$42
                sta a:$4302
                lda #$2200
                sta a:$4300
                ldx #$7E
                stx a:$4304
                lda #$0200
                sta a:$4305
                ldx #$00
                stx a:$2121
                sty a:$420B
sprites:        bit z:$40                       ; $80:81DE
                bvs upload_done
                stz a:$2102                     ; $80:81E2: sprites not suppressed
                lda #$0410
                sta a:$4300
                lda #$03DF
                sta a:$4302
                ldx #$00
                stx a:$4304
                lda #$0200
                sta a:$4305
                sty a:$420B
                lda #$0400
                sta a:$4300
                lda #$03E0
                sta a:$4302
                lda #$0020
                sta a:$4305
                sty a:$420B
upload_done:    rep #$10                        ; $80:8214
                rts
.assert colour_sprites = $8081B3, error
.assert sprites = $8081DE, error
.assert upload_done = $808214, error
.assert * = $808217, error                      ; the interrupt switch-on follows
