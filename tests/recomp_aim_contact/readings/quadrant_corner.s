; The restart point near the corner of the restart quadrant ($00BE: bit 1
; the far half of the length, bit 0 the far half of the width) and the
; 8-bit entries that share this stretch of bank $80. The entries past
; $80:ECF6 exist only as 8-bit prefixes: their chunks end where the
; interpreter goes on.
.include "reading.inc"

.segment "R80ECA3"
.org $80ECA3
.a16
.i16
restart_point:  phd                             ; $80:ECA3
                lda #$0500                      ; team 1's goalkeeper page
rp_tcd:         tcd                             ; $80:ECA7
rp_call:        jsl $80ECB4                     ; $80:ECA8
                stx a:$11F0                     ; $80:ECAC: restart x
                sta a:$11F2                     ; restart y
                pld
                rtl                             ; $80:ECB3
quadrant_point: jsl $80ECF6                     ; $80:ECB4: the corner
                lda a:$00BE                     ; $80:ECB8
                asl a
                asl a
                tay                             ; 4 x quadrant
                lda a:$9A62,y                   ; the offset pair
                clc
                adc z:$40
                tax
                lda a:$9A64,y
                clc
                adc z:$42
                rtl                             ; $80:ECCB
.assert restart_point = $80ECA3, error
.assert rp_tcd = $80ECA7, error                 ; read as ORA $5B at 8 bits
.assert rp_call = $80ECA8, error
.assert quadrant_point = $80ECB4, error
.assert * = $80ECCC, error

; The same bytes with 8-bit registers: LDA #$0500 splits into LDA #$00 and
; ORA $5B, the rest reads alike at byte width.
.segment "R80ECA3_M1X1"
.org $80ECA3
.a8
.i8
                phd
                lda #$00
                ora z:$5B                       ; $80:ECA6
                jsl $80ECB4
                stx a:$11F0
                sta a:$11F2
                pld
                rtl
.assert * = $80ECB4, error

; $80:ECCC: the 8-bit reading only (no other width has a native form): the
; quadrant plus A picks a row of the byte table $9A71; each coordinate is
; that byte masked to 0, minus two cartridge bytes at +X, plus the corner.
.segment "R80ECCC"
.org $80ECCC
.a8
.i8
offset_point:   clc                             ; $80:ECCC
                adc a:$00BE
                asl a
                tay
op_call:        jsl $80ECF6                     ; $80:ECD2
                lda a:$9A71,y
                and #$00
                sbc f:$090310,x
                sbc f:$18EB00,x
                adc z:$40
                tax
                lda a:$9A72,y                   ; $80:ECE6
                and #$00
                sbc f:$090310,x
                sbc f:$18EB00,x
                adc z:$42
                rtl                             ; $80:ECF5
.assert offset_point = $80ECCC, error
.assert op_call = $80ECD2, error
.assert * = $80ECF6, error

.segment "R80ECF6"
.org $80ECF6
.a16
.i16
quadrant_corner: ldx #$0000                     ; $80:ECF6
corner_load:    lda a:$00BE                     ; $80:ECF9
                bit #$0002                      ; the far half of the length
                beq corner_x
                ldx a:$12A2                     ; pitch length
corner_x:       stx z:$40                       ; $80:ED04
                ldx #$0000
                lsr a                           ; the far half of the width
                bcc corner_y
                ldx a:$12A4                     ; pitch width
corner_y:       stx z:$42                       ; $80:ED0F
                rtl                             ; $80:ED11
.assert quadrant_corner = $80ECF6, error
.assert corner_load = $80ECF9, error
.assert quadrant_corner + 2 = $80ECF8, error    ; where LDX #$0000 ends at 8 bits
.assert corner_x = $80ED04, error
.assert corner_y = $80ED0F, error
.assert * = $80ED12, error

.segment "R80ECF6_M1X1"
.org $80ECF6
.a8
.i8
                ldx #$00
corner8_end:    brk                             ; $80:ECF8: the interpreter goes on
.assert corner8_end = $80ECF8, error

; $80:ED12: like $80:ECA3 without the saved D; hands over at the high byte
; of its last immediate.
.segment "R80ED12"
.org $80ED12
.a8
.i8
point_to_restart: lda #$00                      ; $80:ED12
                ora z:$5B
pr_call:        jsl $80ED25                     ; $80:ED16
                stx a:$11F0                     ; $80:ED1A
                sta a:$11F2
                lda #$00                        ; $80:ED20
pr_end:                                         ; $80:ED22: the interpreter goes on
.assert point_to_restart = $80ED12, error
.assert pr_call = $80ED16, error
.assert pr_end = $80ED22, error

.segment "R80ED25"
.org $80ED25
.a8
.i8
ed25_entry:     jsl $80ED4B                     ; $80:ED25
                lda #$80                        ; $80:ED29
ed25_end:                                       ; $80:ED2B: the interpreter goes on
.assert ed25_entry = $80ED25, error
.assert ed25_end = $80ED2B, error

.segment "R80ED4B"
.org $80ED4B
.a8
.i8
ed4b_entry:     ldx #$00                        ; $80:ED4B
ed4b_end:                                       ; $80:ED4D: the interpreter goes on
.assert ed4b_entry = $80ED4B, error
.assert ed4b_end = $80ED4D, error

.segment "R80ED62"
.org $80ED62
.a8
.i8
ed62_entry:     jsl $80ED4B                     ; $80:ED62
                lda #$20                        ; $80:ED66
ed62_end:                                       ; $80:ED68: the interpreter goes on
.assert ed62_entry = $80ED62, error
.assert ed62_end = $80ED68, error

.segment "R80ED88"
.org $80ED88
.a8
.i8
ed88_entry:     tdc                             ; $80:ED88
                tax
                and #$00
ed88_end:                                       ; $80:ED8C: the interpreter goes on
.assert ed88_entry = $80ED88, error
.assert ed88_end = $80ED8C, error

.segment "R80EDC4"
.org $80EDC4
.a8
.i8
edc4_entry:     ldx a:$00CA                     ; $80:EDC4
                ldy a:$00CE
edca_entry:     stx z:$44                       ; $80:EDCA
                sty z:$46
                ldx #$00                        ; $80:EDCE
edca_end:                                       ; $80:EDD0: the interpreter goes on
.assert edc4_entry = $80EDC4, error
.assert edca_entry = $80EDCA, error
.assert edca_end = $80EDD0, error
