; The scene loader entry $0B:8000: clears both scroll accumulators and three
; match words, then copies the base layout's entries of the layout tables
; ($81:EDED-$81:EE9C, through the data bank) into the streamer workspace and
; the ball page's word +$86. The bytes are fitted between the entry, the
; 8-bit hand-over at $0B:8002 and the per-frame step at $0B:8051.
.include "reading.inc"

.segment "R8B8000"
.org $8B8000
.a16
.i16
scene_load:     lda #$0000                      ; $0B:8000: the hook may rewrite $0086 first
                sta f:$7FFF9E                   ; both accumulators
                sta f:$7FFFA0
                sta a:$00EE
                sta a:$00F4
                sta a:$13F0                     ; background 3's vertical scroll
                lda a:$0086                     ; the base layout
                asl a
                tay
                lda a:$EDED,y                   ; min_y
                sta f:$7FFFC2
                lda a:$EE03,y                   ; max_y
                sta f:$7FFFC4
                lda a:$EE19,y                   ; left_shear_anchor
                sta f:$7FFFC6
                lda a:$EE2F,y                   ; max_x_cap
                sta f:$7FFFC8
                lda a:$EE5B,y                   ; the page-down step of the columns
                sta f:$7FFFCA
                lda a:$EE71,y                   ; the page-row stride
                sta f:$7FFFCC
                lda a:$EE45,y                   ; right_shear_anchor, to the last word
                sta f:$7FFFCE
                lda a:$EE87,y
                sta a:$0486
                rtl
.assert scene_load = $8B8000, error
.assert * = $8B8051, error                      ; the per-frame scene step

; With 8-bit registers: LDA #$00, then the interpreter at the immediate's
; high byte.
.segment "R8B8000_M1X1"
.org $8B8000
.a8
.i8
                lda #$00
load_m1_end:    brk
.assert load_m1_end = $8B8002, error
