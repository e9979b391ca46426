; The aim point copy: a test on the page at Y first, then the object's aim
; point kept at $00D4/$00D6 and turned into pitch coordinates at
; $00DA/$00DC. Both entries run with 8-bit registers only; the test's own
; code goes on in the interpreter from $80:E667 or $80:E69F.
.include "reading.inc"

.segment "R80E63B"
.org $80E63B
.a8
.i8
aim_copy:       jsl $80E654                     ; $80:E63B
aim_keep:       ldx z:$40                       ; $80:E63F: aim x
                stx a:$00D4
                ldy z:$42                       ; aim y
                sty a:$00D6
                jsl $80E189                     ; $80:E649: to pitch coordinates
aim_store:      stx a:$00DA                     ; $80:E64D
                sty a:$00DC
                rts
page_test:      sty z:$44                       ; $80:E654: the page at Y
                lda a:$00B4
                beq page_bit
                lda z:$9A                       ; the team page's low byte
                cmp a:$19D6
                beq page_angle
page_bit:       lda a:$0060,y                   ; $80:E662: its status byte
                and #$02
.assert aim_copy = $80E63B, error
.assert aim_keep = $80E63F, error
.assert aim_store = $80E64D, error
.assert page_test = $80E654, error
.assert page_bit = $80E662, error
.assert * = $80E667, error

.segment "R80E696"
.org $80E696
.a8
.i8
page_angle:     lda a:$007E,y                   ; $80:E696: its angles' difference
                sec
                sbc a:$0058,y
                and #$3F
.assert page_angle = $80E696, error
.assert * = $80E69F, error
