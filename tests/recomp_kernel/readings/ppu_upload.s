; PPU shadow upload, scroll upload with its per-layer worker and the BG2
; drift.
.include "reading.inc"

.macro shadow slot, reg
                lda a:slot
                sta z:reg
.endmacro

.segment "R808232"
.org $808232
.a16
.i16
shadow_upload:  lda #$2100                      ; $80:8232
                tcd
                sep #$20
                shadow $1EA6, $01
                shadow $1EAC, $07
                shadow $1EAE, $08
                ldx #$0001
                stx z:$26
                stx z:$28
                shadow $1EBA, $2A
                shadow $1EBC, $2B
                shadow $1EDC, $30
                shadow $1EC0, $2D
                shadow $1EE2, $32
                shadow $1EE4, $32
                shadow $1EE6, $32
                shadow $1EA4, $05
                shadow $1EAA, $06
                shadow $1EB0, $09
                shadow $1EDE, $31
                shadow $1EBE, $2C
                shadow $1EC2, $2E
                shadow $1EC4, $2F
                shadow $1EB4, $23
                shadow $1EB6, $24
                shadow $1EB8, $25
                rep #$20
                lda #$0000
                tcd
shadow_rts:     rts                             ; $80:82A9
.assert shadow_upload = $808232, error
.assert shadow_rts = $8082A9, error

.segment "R8082AC"
.org $8082AC
.a16
.i16
scroll_upload:  jsr .loword(bg2_drift)          ; $80:82AC
scroll_bg1:     ldy #$0000                      ; $80:82AF
                ldx #$13A0
                jsr .loword(one_layer)
scroll_bg2:     ldy #$0002                      ; $80:82B8
                ldx #$13C0
                jsr .loword(one_layer)
scroll_bg3:     ldy #$0004                      ; $80:82C1
                ldx #$13E0
one_layer:      lda z:$10,x                     ; $80:82C7
                dec a
                sep #$20
                sta a:$210E,y
                xba
                sta a:$210E,y
                lda z:$00,x
                sta a:$210D,y
                lda z:$01,x
                sta a:$210D,y
                rep #$20
                rts
.assert scroll_upload = $8082AC, error
.assert scroll_bg1 = $8082AF, error
.assert scroll_bg2 = $8082B8, error
.assert scroll_bg3 = $8082C1, error
.assert one_layer = $8082C7, error
.assert * = $8082E0, error                      ; the screen switches follow

.segment "R808319"
.org $808319
.a16
.i16
bg2_drift:      lda a:$1E66                     ; $80:8319
                beq drift_done
drift_on:       clc                             ; $80:831E
                lda a:$13CE
                adc #$8000
                sta a:$13CE
                lda a:$13D0
                adc #$0000
                sta a:$13D0
                clc
                lda a:$13BE
                adc #$8000
                sta a:$13BE
                lda a:$13C0
                adc #$0000
                sta a:$13C0
drift_done:     rts                             ; $80:8344
.assert bg2_drift = $808319, error
.assert drift_on = $80831E, error
.assert drift_done = $808344, error
.assert * = $808345, error                      ; the halt screen follows
