; The resource record rewrite: $80:B48B loads a resource list and rewrites
; the two 8 KB tile-map areas $7F:8000 and $7F:A000 ($00:B49C per area),
; each 32-byte block whose first word is $FF00 or more replaced by 16
; words from the long pointer $7F:base + (word << 5), each row of four
; mirrored (bit 14 inverted, the order reversed). $00:B4F2 reads one
; source word. Cells are the caller's direct page.
.include "reading.inc"

; ---- $80:B48B load and rewrite (JSL, X = the list) ----
.segment "R80B48B"
.org $80B48B
.a16
.i16
load_rewrite:   jsl $80B527                     ; $80:B48B: the resource loader
rw_first:       ldx #$8000                      ; $80:B48F
                jsr .loword(rewrite_area)
rw_second:      ldx #$A000                      ; $80:B495
                jsr .loword(rewrite_area)
rw_done:        rtl                             ; $80:B49B
.assert load_rewrite = $80B48B, error
.assert rw_first = $80B48F, error
.assert rw_second = $80B495, error
.assert rw_done = $80B49B, error

; ---- $00:B49C rewrite one area (JSR, X = base) ----
rewrite_area:   lda #$0100                      ; $00:B49C: 256 blocks
                sta z:$08
                stx z:$00
                lda #$007F                      ; the pointer $7F:base (+$03 = 0)
                sta z:$02
area_block:     lda f:$7F0000,x                 ; $00:B4A8: the block's first word
                cmp #$FF00
                bcc area_next
                asl a                           ; $00:B4B1: Y = word << 5
                asl a
area_shift:     asl a                           ; $00:B4B3
                asl a
                asl a
                tay
                phx
                lda #$0004                      ; four records
                sta z:$0A
area_record:    jsr .loword(next_word)          ; $00:B4BD
                sta f:$7F0006,x
                jsr .loword(next_word)
                sta f:$7F0004,x
                jsr .loword(next_word)
                sta f:$7F0002,x
                jsr .loword(next_word)
                sta f:$7F0000,x
                txa
                clc
                adc #$0008
                tax
                dec z:$0A
                bne area_record
                plx                             ; $00:B4E3
area_next:      txa                             ; $00:B4E4
                clc
                adc #$0020
                tax
                dec z:$08
                bne area_block
area_done:      rts                             ; $00:B4EE
.assert rewrite_area = $80B49C, error
.assert area_block = $80B4A8, error
.assert area_shift = $80B4B3, error
.assert area_record = $80B4BD, error
.assert area_next = $80B4E4, error
.assert area_done = $80B4EE, error
.assert * <= $80B4F2, error

; ---- $00:B4F2 next source word (JSR, Y = source index) ----
.segment "R80B4F2"
.org $80B4F2
.a16
.i16
next_word:      lda [$00],y                     ; $00:B4F2: carries into the bank byte
                iny
                iny
                eor #$4000                      ; the horizontal-flip bit
                rts                             ; $00:B4F9
.assert next_word = $80B4F2, error
.assert * = $80B4FA, error                      ; the deferred-load step

; ---- $80:B48F read with 8-bit index registers: LDX #$00, BRA $B4B3 ----
.segment "R80B48F_M1X1"
.org $80B48F
.a8
.i8
                ldx #$00
                bra $80B4B3
.assert * = $80B493, error
