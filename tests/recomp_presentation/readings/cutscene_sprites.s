; The two animated sprite objects of the cut-scene ($0B00 and $0C00), shown
; for scene kinds $82 and above: the set-up $0B:92EE, the per-frame step
; $0B:9325 (half a pixel of drift per frame, wrapping) and their shared
; step $0B:9353 (the next sprite definitions, a new countdown and two tile
; uploads from the cyclic source lists of bank $81).
.include "reading.inc"

; Advances the word `index` by one and wraps it to 0 at `count`.
.macro next_index index, count
.local keep
                lda a:index
                inc a
                cmp #count
                bcc keep
                lda #$0000
keep:           sta a:index
.endmacro

; One 32-byte tile upload to VRAM word `vram`: the entry 3 x [index] of the
; source list at `list` (address word, then bank byte).
.macro tile_upload index, list, vram
                lda a:index
                asl a
                clc
                adc a:index
                tax
                lda f:list+2,x
                and #$00FF
                sta z:$00                       ; the source bank, no extra VMAIN bits
                lda f:list,x
                ldx #$0020
                ldy #vram
.endmacro

.segment "R8B92EE"
.org $8B92EE
.a16
.i16
setup:          lda a:$19A4                     ; $0B:92EE
setup_cmp:      cmp #$0082                      ; $0B:92F1
                bcc step_rtl
                stz a:$19A8                     ; $0B:92F6
                stz a:$19AA
                stz a:$19AE
                lda #$0080
                sta a:$0B08
                sta a:$0C08
                lda #$0000
                sta a:$0B0C
                sta a:$0C0C
                stz a:$0B28
                stz a:$0B26
                lda #$0800
                sta a:$0B02
                lda #$0A00
                sta a:$0C02
                bra shared_step
step:           lda a:$19A4                     ; $0B:9325
step_cmp:       cmp #$0082                      ; $0B:9328
                bcc step_rtl
                lda a:$0B0A                     ; $0B:932D: y += 1/2 pixel
                clc
                adc #$8000
                sta a:$0B0A
                lda a:$0B0C
                adc #$0000
                bmi step_store
                cmp #$0180                      ; $0B:933F
                bcc step_store
                lda #$FF80                      ; $0B:9344: wrap to -128
step_store:     sta a:$0B0C                     ; $0B:9347
                sta a:$0C0C
                dec a:$19AC
                bmi shared_step
step_rtl:       rtl                             ; $0B:9352
shared_step:    lda a:$19AE                     ; $0B:9353
                asl a
                tay
                lda a:$F08D,y
                sta a:$0B00
                lda a:$F093,y
                sta a:$0C00
                next_index $19AE, $0003
                lda #$0010
                sta a:$19AC
                tile_upload $19A8, $81F06F, $6D30
first_jsl:      jsl $808E37                     ; $0B:9395
                next_index $19A8, $0006         ; $0B:9399
                tile_upload $19AA, $81F081, $6D40
second_jsl:     jsl $808E37                     ; $0B:93C4
                next_index $19AA, $0004         ; $0B:93C8
shared_rtl:     rtl                             ; $0B:93D7
.assert setup = $8B92EE, error
.assert setup_cmp + 2 = $8B92F3, error          ; where CMP #$0082 ends at 8 bits
.assert step = $8B9325, error
.assert step_cmp + 2 = $8B932A, error
.assert step_store = $8B9347, error
.assert step_rtl = $8B9352, error
.assert shared_step = $8B9353, error
.assert first_jsl = $8B9395, error
.assert second_jsl = $8B93C4, error
.assert shared_rtl = $8B93D7, error
.assert * <= $8B9400, error                     ; the campaign's screen tasks

.segment "R8B92EE_M1X1"
.org $8B92EE
.a8
.i8
                lda a:$19A4
                cmp #$82
setup8_end:     brk                             ; $0B:92F3: the interpreter goes on
.assert setup8_end = $8B92F3, error

.segment "R8B9325_M1X1"
.org $8B9325
.a8
.i8
                lda a:$19A4
                cmp #$82
step8_end:      brk                             ; $0B:932A: the interpreter goes on
.assert step8_end = $8B932A, error
