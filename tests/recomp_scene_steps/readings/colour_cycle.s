; The banner close $83:E951 and the colour cycling $83:E96C (the cycle's
; index update is fitted to the call at $83:E97A and the RTL at $83:E995).
.include "reading.inc"

.segment "R83E951"
.org $83E951
.a16
.i16
; ---- $83:E951: banners off, one frame ----
banner_close:   jsl $808305                     ; $83:E951: screen off at once
hdma_off:       jsl $808EAE                     ; $83:E955: every HDMA channel off
                lda #$004B                      ; $83:E959: 75 frames
                sta a:$19A4
                lda #$0100
                sta a:$13E0
                sta a:$13F0
                inc a:$19A0
close_rtl:      rtl                             ; $83:E96B
; ---- $83:E96C: colours 0, 5, 6 and 7 from the next record every 4 frames ----
colour_cycle:   lda a:$19A4                     ; $83:E96C
                and #$0003
                bne cycle_count
                ldy a:$19A2
                ldx a:$B2A1,y                   ; the record's address in bank $89
set_colours:    jsr $E694                       ; $83:E97A
                lda a:$19A2                     ; $83:E97D
                inc a
                inc a
                sta a:$19A2
                cmp #$0006
                bcc cycle_count
                stz a:$19A2                     ; $83:E98A
cycle_count:    dec a:$19A4                     ; $83:E98D
                bne cycle_rtl
                inc a:$19A0                     ; $83:E992
cycle_rtl:      rtl                             ; $83:E995
.assert banner_close = $83E951, error
.assert hdma_off = $83E955, error
.assert close_rtl = $83E96B, error
.assert colour_cycle = $83E96C, error
.assert set_colours = $83E97A, error
.assert cycle_count = $83E98D, error
.assert cycle_rtl = $83E995, error
.assert * = $83E996, error
