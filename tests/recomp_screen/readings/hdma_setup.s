; The window-effect set-up from descriptor lists: the list walker $80:C511
; (and the 8-bit reading of $80:C4ED that reaches it), one descriptor
; $00:C53B with its initial-extent helpers $00:C616/$00:C61A, and the table
; builder $00:C748 with its entry writer $00:C79E. The records are reached
; as direct-page operands indexed by X (D = 0), the tables and descriptors
; through absolute operands in the data bank.
.include "reading.inc"

; $80:C4ED read with 16-bit index registers (no native variant): default
; window record, then stop the first effect.
.segment "R80C4ED"
.org $80C4ED
.a16
.i16
stop_first:     ldx #$10A0                      ; $80:C4ED
stop_first_jsl: jsl $808AA0                     ; $80:C4F0
                jsr $C6FE
                rtl
.assert stop_first = $80C4ED, error
.assert stop_first_jsl = $80C4F0, error
.assert * <= $80C511, error

; The same bytes with 8-bit index registers: LDX #$A0, a BPL that N never
; lets through, LDY #$8A and a BRA into the list walker at $80:C515.
.segment "R80C4ED_M1X1"
.org $80C4ED
.a8
.i8
                ldx #$A0
                bpl $80C513
                ldy #$8A
                bra $80C515
.assert * = $80C4F5, error

.segment "R80C511"
.org $80C511
.a16
.i16
list_setup:     phx                             ; $80:C511
                lda a:$0000,y
list_window:    phy                             ; $80:C515
                tay
                jsl $808AA3
                ply                             ; $80:C51B
                iny
                iny
list_next:      ldx a:$0000,y                   ; $80:C51E
                cpx #$FFFF
                beq list_done
                stx z:$1E                       ; $80:C526
                sty z:$1C
                sty z:$00,x
                sty z:$1E,x
                stz z:$02,x
                jsr .loword(descriptor)
                bra list_next                   ; $80:C533
list_done:      plx                             ; $80:C535
                rtl
.assert list_setup = $80C511, error
.assert list_window = $80C515, error
.assert list_next = $80C51E, error
.assert list_done = $80C535, error
.assert * <= $80C53B, error

.segment "R80C53B"
.org $80C53B
.a16
.i16
descriptor:     sep #$20                        ; $00:C53B
                lda a:$0003,y
                sta z:$20,x
                lda a:$0002,y
                sta z:$0C,x
                bne static_form
                lda a:$0004,y                   ; $00:C549: the window form
                sta z:$04,x
                sta z:$08
                lda a:$0005,y
                sta z:$06,x
                lda a:$0006,y
                sta z:$08,x
                lda a:$0007,y
                sta z:$0E,x
                lda a:$0008,y
                sta z:$10,x
                stz a:$0000
                stz a:$0002
window_diff:    sec                             ; $00:C56A
                sbc a:$0007,y
                bcc window_less
                sta z:$00                       ; $00:C570
                bra window_extents
window_less:    lda a:$0007,y                   ; $00:C574
                sec
                sbc a:$0008,y
                sta z:$02
window_extents: ldy z:$00                       ; $00:C57D
                lda z:$10,x
                jsr .loword(first_extent)
                sta z:$16,x                     ; $00:C584
                jsr .loword(next_extent)
                sta z:$18,x                     ; $00:C589
                ldy z:$02
                lda z:$0E,x
                jsr .loword(first_extent)
                sta z:$12,x                     ; $00:C592
                jsr .loword(next_extent)
                sta z:$14,x                     ; $00:C597
                rep #$20
                ldy #$0002
                cpx #$10D0
                bcc window_slot
                ldy #$0004                      ; $00:C5A3
window_slot:    sty z:$0A,x                     ; $00:C5A6
                jsl $808E70
                jsr .loword(table_build)        ; $00:C5AC
                lda z:$1C                       ; $00:C5AF
                clc
                adc #$0009
                tay
                rts
.a8                                             ; reached by the BNE with M = 1
static_form:    lda a:$0004,y                   ; $00:C5B7
                sta z:$06,x
                lda a:$0005,y
                sta z:$08,x
                lda a:$0006,y
                sta z:$0E,x
                sta z:$0F,x
                rep #$20
                stz z:$12,x
                lda a:$0007,y
                sta z:$14,x
static_ldy:     ldy #$0000                      ; $00:C5D1
static_index:   cpx #$10D0                      ; $00:C5D4
                bcc static_copy
                ldy #$0004                      ; $00:C5D9
static_copy:    tax                             ; $00:C5DC
                phb
                pea $8100
                plb
                plb
                lda a:$9280,y
                sta f:$7E0002,x
                lda a:$9282,y
                sta f:$7E0004,x
                lda #$0001
                sta f:$7E0000,x
                plb
                ldx a:$001E
                ldy #$0006
                cpx #$10D0
                bcc static_slot
                ldy #$0008                      ; $00:C604
static_slot:    sty z:$0A,x                     ; $00:C607
                jsl $808E70
                lda a:$001C                     ; $00:C60D
                clc
                adc #$0009
                tay
                rts
.assert descriptor = $80C53B, error
.assert window_diff = $80C56A, error
.assert window_less = $80C574, error
.assert window_extents = $80C57D, error
.assert window_slot = $80C5A6, error
.assert static_form = $80C5B7, error
.assert static_ldy + 3 = $80C5D4, error
.assert static_index = $80C5D4, error
.assert static_copy = $80C5DC, error
.assert static_slot = $80C607, error

; The initial extent of a pair: $000A := A (target), $000C := Y (difference),
; then the next close mode from $0008 picks the value.
.a8
.i16
first_extent:   sty z:$0C                       ; $00:C616
                sta z:$0A
next_extent:    lda z:$08                       ; $00:C61A
                lsr z:$08
                lsr z:$08
                and #$03
                beq extent_target
                cmp #$01                        ; $00:C624
                beq extent_diff
                lda #$00                        ; $00:C628
                sec
                sbc z:$0A
                rts
extent_target:  lda z:$0A                       ; $00:C62E
                rts
extent_diff:    lda z:$0C                       ; $00:C631
                rts
.assert first_extent = $80C616, error
.assert next_extent = $80C61A, error
.assert extent_target = $80C62E, error
.assert extent_diff = $80C631, error
.assert * <= $80C641, error                     ; the per-frame step follows

; With 8-bit index registers LDY #$0000 of the static form is LDY #$00 and
; its high byte a BRK the interpreter passes over.
.segment "R80C5D1_M0X1"
.org $80C5D1
.a16
.i8
                ldy #$00
                brk
.assert * = $80C5D4, error

; The table builder: three bands {count, left, right} from +$22 of the
; record; a band of $71 lines or more is split at $70.
.segment "R80C748"
.org $80C748
.a16
.i16
table_build:    rep #$20                        ; $00:C748
                phy
                ldx z:$1E
                ldy z:$1E
                lda #$00FF
                sta z:$08
                sep #$20
                lda z:$06,x
                sec
                sbc z:$14,x
                cmp #$71
                bcc top_rest
                sbc #$70                        ; $00:C75F
                pha
                lda #$70
                jsr .loword(table_entry)
                pla                             ; $00:C767
top_rest:       jsr .loword(table_entry)        ; $00:C768
                lda z:$08,x                     ; $00:C76B
                clc
                adc z:$16,x
                dec a
                sta z:$09
                lda z:$08,x
                sec
                sbc z:$18,x
                sta z:$08
                lda z:$14,x
                clc
                adc z:$12,x
                cmp #$71
                bcc window_rest
                sbc #$70                        ; $00:C783
                pha
                lda #$70
                jsr .loword(table_entry)
                pla                             ; $00:C78B
window_rest:    jsr .loword(table_entry)        ; $00:C78C
                lda #$FF                        ; $00:C78F
                sta z:$08
                stz z:$09
                lda #$01
                jsr .loword(table_entry)
                rep #$20                        ; $00:C79A
                ply
                rts
.assert table_build = $80C748, error
.assert top_rest = $80C768, error
.assert window_rest = $80C78C, error

.a8
.i16
table_entry:    sta a:$0022,y                   ; $00:C79E
                iny
                lda z:$08
                sta a:$0022,y
                iny
                lda z:$09
                sta a:$0022,y
                iny
                rts
.assert table_entry = $80C79E, error
.assert * <= $80C7C3, error                     ; the pad code follows
