; The display-list set-ups and their sort: the fixed-slot list $80:9A9E
; (with its long entry $80:9A98), the match-object list $80:9B04, the Shell
; sort $80:9B86 and its long entry $80:9C73. The list is $1D40 upward, each
; cell's sort key $60 bytes above it (from $1DA0); D = $0000 outside the
; record walks, so the sort's scratch words $10, $12 and $14 are low WRAM.
.include "reading.inc"

; ---- $80:9A98 long entry to the fixed-slot list, keeping D ----
.segment "R809A98"
.org $809A98
.a8
.i8
list_long:      phd                             ; $80:9A98
                jsr .loword(list_fixed)
list_long_ret:  pld                             ; $80:9A9C
                rtl
.assert list_long = $809A98, error
.assert list_long_ret = $809A9C, error

; ---- $80:9A9E the 47 fixed slots, sorted when the word $54 is set ----
.a16
.i16
list_fixed:     lda #$0400                      ; $80:9A9E
                tcd
                ldx #$1D40
fixed_a:        sta a:$0000,x                   ; $80:9AA5: cell = the record
                lda z:$12
                sta a:$0060,x                   ; its key
                inx
                inx
                tdc
                clc
                adc #$0040
                tcd
                cmp #$0C00
                bcc fixed_a
fixed_b:        sta a:$0000,x                   ; $80:9ABA: $0C00-$1100
                lda z:$12
                sta a:$0060,x
                inx
                inx
                tdc
                clc
                adc #$0100
                tcd
                cmp #$1200
                bcc fixed_b
fixed_c_set:    lda #$1A00                      ; $80:9ACF
                tcd
fixed_c:        sta a:$0000,x                   ; $80:9AD3: $1A00-$1C00
                lda z:$12
                sta a:$0060,x
                inx
                inx
                tdc
                clc
                adc #$0040
                tcd
                cmp #$1C40
                bcc fixed_c
fixed_end:      lda #$0000                      ; $80:9AE8
                tcd
                lda z:$54
                beq fixed_plain
fixed_sort:     jsr .loword(sort)               ; $80:9AF0: X = $1D9E
fixed_sorted:   lda #$1C40                      ; $80:9AF3
                sta a:$1D9E
                rts
fixed_plain:    lda #$1C40                      ; $80:9AFA
                sta a:$1D9E
                stz a:$1DA0
                rts
.assert list_fixed = $809A9E, error
.assert fixed_a = $809AA5, error
.assert fixed_b = $809ABA, error
.assert fixed_c_set = $809ACF, error
.assert fixed_c = $809AD3, error
.assert fixed_end = $809AE8, error
.assert fixed_sort = $809AF0, error
.assert fixed_sorted = $809AF3, error
.assert fixed_plain = $809AFA, error

; ---- $80:9B04 the match objects whose word +$1E is zero, then the sort ----
list_match:     lda #$0400                      ; $80:9B04
                tcd
                ldx #$1D40
pages:          ldy z:$1E                       ; $80:9B0B: A = D
                bne pages_next
pages_add:      sta a:$0000,x                   ; $80:9B0F
                lda z:$12
                sta a:$0060,x
                inx
                inx
                tdc
pages_next:     clc                             ; $80:9B1A
                adc #$0100
                tcd
                cmp #$1B00
                bcc pages
subs_set:       lda #$0400                      ; $80:9B24
                tcd
subs:           lda z:$BE                       ; $80:9B28: pages $0400-$0700
                bne subs_next
subs_add:       tdc                             ; $80:9B2C
                clc
                adc #$00A0
                sta a:$0000,x
                lda z:$B2
                sta a:$0060,x
                inx
                inx
subs_next:      tdc                             ; $80:9B3B
                clc
                adc #$0100
                tcd
                cmp #$0800
                bcc subs
pairs_set:      lda #$0800                      ; $80:9B46
                tcd
pairs:          ldy z:$A0                       ; $80:9B4A: pages $0800-$0C00, A = D
                beq pairs_d0
pairs_a0_on:    ldy z:$BE                       ; $80:9B4E
                bne pairs_d0
pairs_a0_add:   clc                             ; $80:9B52
                adc #$00A0
                sta a:$0000,x
                lda z:$B2
                sta a:$0060,x
                inx
                inx
                tdc
pairs_d0:       ldy z:$D0                       ; $80:9B61
                beq pairs_next
pairs_d0_on:    ldy z:$EE                       ; $80:9B65
                bne pairs_next
pairs_d0_add:   clc                             ; $80:9B69
                adc #$00D0
                sta a:$0000,x
                lda z:$E2
                sta a:$0060,x
                inx
                inx
                tdc
pairs_next:     clc                             ; $80:9B78
                adc #$0100
                tcd
                cmp #$0D00
                bcc pairs
match_end:      lda #$0000                      ; $80:9B82
                tcd                             ; runs on into the sort
.assert list_match = $809B04, error
.assert pages = $809B0B, error
.assert pages_add = $809B0F, error
.assert pages_next = $809B1A, error
.assert subs_set = $809B24, error
.assert subs = $809B28, error
.assert subs_add = $809B2C, error
.assert subs_next = $809B3B, error
.assert pairs_set = $809B46, error
.assert pairs = $809B4A, error
.assert pairs_a0_on = $809B4E, error
.assert pairs_a0_add = $809B52, error
.assert pairs_d0 = $809B61, error
.assert pairs_d0_on = $809B65, error
.assert pairs_d0_add = $809B69, error
.assert pairs_next = $809B78, error
.assert match_end = $809B82, error

; ---- $80:9B86 the Shell sort, gaps 8, 4, 2, 1 (X = the cell after the last) ----
sort:           stz a:$0000,x                   ; $80:9B86: the end cell
                stx z:$10
                cpx #$1D44
                bcc sort_done                   ; fewer than two cells
sort_gap8:      lda #$0010                      ; $80:9B90: gap in bytes
                cpx #$1D52
                bcs sweep                       ; nine cells or more
sort_gap4:      lda #$0008                      ; $80:9B98
                cpx #$1D4A
                bcs sweep
sort_gap2:      lda #$0004                      ; $80:9BA0
                cpx #$1D46
                bcs sweep
sort_gap1:      lda #$0002                      ; $80:9BA8
sweep:          pha                             ; $80:9BAB: the gap at 1,S
                lda z:$10
                sec
                sbc 1,s
                sta z:$12                       ; the sweep limit
                ldx #$1D40
sweep_cell:     cpx z:$12                       ; $80:9BB6
                bcs sweep_end
sweep_start:    stx z:$14                       ; $80:9BBA
                txa
sweep_cmp:      clc                             ; $80:9BBD: A = X = the cell
                adc 1,s
                tay                             ; Y = its partner
                lda a:$0060,x
                sec
                sbc a:$0060,y
                bpl sweep_next                  ; in order
sweep_swap:     lda a:$0060,x                   ; $80:9BCA
                pha
                lda a:$0060,y
                sta a:$0060,x
                pla
                sta a:$0060,y
                lda a:$0000,x
                pha
                lda a:$0000,y
                sta a:$0000,x
                pla
                sta a:$0000,y
                txa
                sec
                sbc 1,s
                tax                             ; one gap back
                sec
                sbc #$1D40
                bmi sweep_next                  ; before the first cell
sweep_back:     txa                             ; $80:9BF1
                bra sweep_cmp
sweep_next:     ldx z:$14                       ; $80:9BF4
                inx
                inx
                bra sweep_cell
sweep_end:      pla                             ; $80:9BFA
                lsr a
                cmp #$0002
                bcs sweep                       ; the next smaller gap
sort_done:      stz a:$1DA0                     ; $80:9C01
                rts
.assert sort = $809B86, error
.assert sort_gap8 = $809B90, error
.assert sort_gap4 = $809B98, error
.assert sort_gap2 = $809BA0, error
.assert sort_gap1 = $809BA8, error
.assert sweep = $809BAB, error
.assert sweep_cell = $809BB6, error
.assert sweep_start = $809BBA, error
.assert sweep_cmp = $809BBD, error
.assert sweep_swap = $809BCA, error
.assert sweep_back = $809BF1, error
.assert sweep_next = $809BF4, error
.assert sweep_end = $809BFA, error
.assert sort_done = $809C01, error
.assert * <= $809C73, error

; ---- $80:9C73 long entry to the sort ----
.segment "R809C73"
.org $809C73
.a16
.i16
sort_long:      jsr .loword(sort)               ; $80:9C73
sort_long_ret:  rtl                             ; $80:9C76
.assert sort_long = $809C73, error
.assert sort_long_ret = $809C76, error
.assert * = $809C77, error                      ; the marker copy

; ---- $80:9A9E read with 8-bit registers, as far as the native prefix goes ----
.segment "R809A9E_M1X1"
.org $809A9E
.a8
.i8
                lda #$00
                tsb z:$5B
                ldx #$40
                ora a:$009D,x
fixed_m1_end:   brk                             ; $80:9AA7: the interpreter goes on
.assert fixed_m1_end = $809AA7, error
