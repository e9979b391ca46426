; The fill chains $0B:8BCD (both layers), $0B:8BED (layer 1) and $0B:8C0D
; (layer 2): each pushes the caller's data bank, sets it to $7F and calls its
; step six times; the carry of the sixth step is the chain's. The steps
; stream one row each: the row offsets ($0B:8C56) from the counter, then the
; layer-1 pass ($0B:8C6A, a subroutine), the layer-2 pass at $0B:8C33, or
; both, and the count tail at $0B:8C49. The layer-1 step ends at $0B:8C88
; and the layer-2 step at $0B:8C8E; the byte after each is no part of
; either.
.include "reading.inc"

; PHB; PEA $7F00; PLB; PLB (the data bank $00 for an instant, then $7F);
; six calls of the step from `first` on; PLB; RTL.
.macro fill_chain step, first, last
                phb
                pea $7F00
                plb
                plb
first:          jsl step
                jsl step
                jsl step
                jsl step
                jsl step
                jsl step
last:           plb
                rtl
.endmacro

.segment "R8B8BCD"
.org $8B8BCD
.a16
.i16
chain_both:     fill_chain $8B8C2D, both_first, both_plb
chain_l1:       fill_chain $8B8C81, l1_first, l1_plb
chain_l2:       fill_chain $8B8C8A, l2_first, l2_plb
.assert chain_both = $8B8BCD, error
.assert both_first = $8B8BD3, error
.assert chain_both + 3 = $8B8BD0, error          ; the 8-bit layer-2 pass branches into the PEA
.assert both_plb = $8B8BEB, error
.assert chain_l1 = $8B8BED, error
.assert l1_first = $8B8BF3, error
.assert l1_first + 8 = $8B8BFB, error             ; the 8-bit layer-1 pass branches here
.assert chain_l2 = $8B8C0D, error
.assert l2_first = $8B8C13, error
.assert l2_plb = $8B8C2B, error

; Both layers: the row offsets, the layer-1 pass, the layer-2 pass, the
; count tail.
step_both:      jsr .loword(row_offsets)        ; $0B:8C2D
                jsr .loword(layer1_pass)
layer2_pass:    lda #$A000                      ; $0B:8C33
                sta a:$FF84
                lda #$E000
                sta a:$FF86
                lda #$1000
                sta a:$FF88
layer2_call:    jsl $8B85E3                     ; the row streamer
count_tail:     lda a:$FF96                     ; $0B:8C49
                dec a
                beq count_done
                sta a:$FF96
                clc
count_rtl:      rtl                             ; $0B:8C53
count_done:     sec                             ; $0B:8C54: the counter stays
done_rtl:       rtl

; The row offsets: y := (counter - 6) x 8, x := -40.
row_offsets:    lda a:$FF96                     ; $0B:8C56
                sec
row_sbc:        sbc #$0006
                asl a
                asl a
                asl a
                sta a:$FF80
                lda #$FFD8
                sta a:$FF82
                rts

; The layer-1 words and one streamer pass.
layer1_pass:    lda #$8000                      ; $0B:8C6A
                sta a:$FF84
                lda #$D000
                sta a:$FF86
                lda #$0000
                sta a:$FF88
layer1_call:    jsl $8B85E3
layer1_rts:     rts                             ; $0B:8C80

; Layer 1 only.
step_l1:        jsr .loword(row_offsets)        ; $0B:8C81
                jsr .loword(layer1_pass)
step_l1_bra:    bra count_tail                  ; $0B:8C87
.assert step_both = $8B8C2D, error
.assert layer2_pass = $8B8C33, error
.assert layer2_call = $8B8C45, error
.assert count_tail = $8B8C49, error
.assert count_rtl = $8B8C53, error
.assert count_done = $8B8C54, error
.assert row_offsets = $8B8C56, error
.assert row_sbc + 2 = $8B8C5C, error          ; where SBC #$06 ends at 8 bits
.assert layer1_pass = $8B8C6A, error
.assert layer1_call = $8B8C7C, error
.assert layer1_rts = $8B8C80, error
.assert step_l1 = $8B8C81, error
.assert step_l1_bra = $8B8C87, error
.assert * <= $8B8C8A, error

; Layer 2 only.
.segment "R8B8C8A"
.org $8B8C8A
.a16
.i16
step_l2:        jsr .loword(row_offsets)        ; $0B:8C8A
step_l2_bra:    bra layer2_pass                 ; $0B:8C8D
.assert step_l2 = $8B8C8A, error
.assert step_l2_bra = $8B8C8D, error
.assert * <= $8B8C90, error                     ; the positioning follows
