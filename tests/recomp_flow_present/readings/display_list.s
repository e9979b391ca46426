; The display-list services of bank $83: the VRAM fill of ten tile slots
; and the sprite display list, collected from the 47 sprite blocks and
; sorted by their depth words, largest first.
.include "reading.inc"

; ---- $83:AE74-$83:AFDF ----
.segment "R83AE74"
.org $83AE74
.a16
.i16
; $83:AE74: ten queue entries of the 16-byte pattern $9A:B529, for the VRAM
; word addresses $5F80 + 8k.
tile_fill:      lda #$009A                      ; $83:AE74
                sta z:$00
                ldy #$5F80
fill_loop:      sty z:$08                       ; $83:AE7C
                lda #$B529
                ldx #$0010
                jsl $808E37
                lda z:$08                       ; $83:AE88
                clc
                adc #$0008
                tay
                cpy #$5FD0
                bcc fill_loop
                rtl                             ; $83:AE94

; $83:AE95: the display-list build, keeping the caller's direct page.
list_build:     phd                             ; $83:AE95
                jsr .loword(list_collect)
                pld                             ; $83:AE99
                rtl                             ; $83:AE9A

; One step of the collection: the block at D (A = D) and its depth word
; listed at X, then D moves on by `step`; the caller's BCC repeats it below
; `bound`.
.macro collect step, bound
                sta a:$0000,x
                lda z:$12
                sta a:$0060,x
                inx
                inx
                tdc
                clc
                adc #step
                tcd
                cmp #bound
.endmacro

; $83:AE9B: the 47 blocks' addresses and depth keys, sorted, then $1C40.
list_collect:   lda #$0400                      ; $83:AE9B
                tcd
                ldx #$1D40
collect_a:      collect $0040, $0C00            ; $83:AEA2: $0400-$0BC0
                bcc collect_a
collect_b:      collect $0100, $1200            ; $83:AEB7: $0C00-$1100
                bcc collect_b
                lda #$1A00                      ; $83:AECC
                tcd
collect_c:      collect $0040, $1C40            ; $83:AED0: $1A00-$1C00
                bcc collect_c
                lda #$0000                      ; $83:AEE5
                tcd
                jsr .loword(list_sort)
                lda #$1C40                      ; $83:AEEC
                sta a:$1D9E
                rts                             ; $83:AEF2

; $83:AEF3: Shell sort of the list up to X by the key words 96 bytes
; above the entries (gaps 8, 4, 2, 1; largest key first).
list_sort:      stz z:$00,x                     ; $83:AEF3
                stx z:$10
                txa
                cmp #$1D44
                bcs sort_gaps
                jmp .loword(sort_done)
sort_gaps:      cmp #$1D52
                bcs pass8
                cmp #$1D4A
                bcs pass4
                cmp #$1D46
                bcs pass2
                jmp .loword(pass1)
; A pass with the gap `off` bytes (8, 4 or 2 entries): $12 := $10 - off,
; then the insertion steps from $1D40; X steps back by TXA, SEC, SBC, TAX
; and CMP #$1D40.
.macro sort_pass off
                lda z:$10
                sec
                sbc #off
                sta z:$12
                ldx #$1D40
.local outer, compare, next
outer:          stx z:$14
compare:        lda z:$60,x
                cmp z:$60+off,x
                bcs next
                ldy z:$60+off,x
                sta z:$60+off,x
                sty z:$60,x
                lda z:$00,x
                ldy z:off,x
                sta z:off,x
                sty z:$00,x
                txa
                sec
                sbc #off
                tax
                cmp #$1D40
                bpl compare
next:           ldx z:$14
                inx
                inx
                cpx z:$12
                bcc outer
.endmacro

pass8:          sort_pass $10
pass4:          sort_pass $08
pass2:          sort_pass $04
; The pass with gap 1.
pass1:          lda z:$10
                dec a
                dec a
                sta z:$12
                ldx #$1D40
pass1_outer:    stx z:$14
pass1_cmp:      lda z:$60,x
                cmp z:$62,x
                bcs pass1_next
                ldy z:$62,x
                sta z:$62,x
                sty z:$60,x
                lda z:$00,x
                ldy z:$02,x
                sta z:$02,x
                sty z:$00,x
                dex
                dex
                cpx #$1D40
                bpl pass1_cmp
pass1_next:     ldx z:$14
                inx
                inx
                cpx z:$12
                bcc pass1_outer
sort_done:      stz a:$1DA0
                rts                             ; $83:AFDF

.assert tile_fill = $83AE74, error
.assert fill_loop = $83AE7C, error
.assert list_build = $83AE95, error
.assert list_collect = $83AE9B, error
.assert collect_a = $83AEA2, error
.assert list_sort = $83AEF3, error
.assert pass8 = $83AF12, error
.assert pass4 = pass8 + 52, error
.assert pass2 = pass4 + 52, error
.assert pass1 = pass2 + 52, error
.assert sort_done = $83AFDC, error
.assert * = $83AFE0, error                      ; the flow dispatcher

; ---- The 8-bit readings where they differ ----
.segment "R83AE74_M1X1"
.org $83AE74
.a8
.i8
                lda #$9A
fill_m1_end:    brk                             ; $83:AE76
.assert fill_m1_end = $83AE76, error

.segment "R83AE9B_M1X1"
.org $83AE9B
.a8
.i8
                lda #$00
                tsb z:$5B
                ldx #$40
                ora a:$009D,x
collect_m1_end: brk                             ; $83:AEA4
.assert collect_m1_end = $83AEA4, error
