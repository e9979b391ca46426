; The streamer positioning: the clamp of the camera to the layout's camera
; region $0B:8868 with its vertical clamp $0B:88CC and its two x bounds
; $0B:88A5 and $0B:88B7, the entry $0B:8907 of the dispatch table, the
; positioning entry $0B:8BA0 and the start point $0B:8C90. The tables are
; read through the data bank ($81). The bytes are fitted between the named
; addresses: the entries, the return points $0B:8875, $0B:8878, $0B:8885,
; $0B:8BAE and $0B:8CA3, the 8-bit hand-overs $0B:886D and $0B:8BB0, and
; $0B:8907 right after the vertical clamp's RTS.
.include "reading.inc"

.segment "R8B8868"
.org $8B8868
.a16
.i16
clamp:          lda a:$0086                     ; $0B:8868: the base layout
clamp_cmp:      cmp #$0008
                bcs clamp_done                  ; 8 and up: no clamp
                asl a
                tay
vclamp_call:    jsr .loword(vclamp)             ; $0B:8872
lower_call:     jsr .loword(lower_bound)        ; $0B:8875
                sta z:$18                       ; $0B:8878
                lda f:$7FFF98
                cmp z:$18
                bcc x_shift                     ; below the lower bound
upper_call:     jsr .loword(upper_bound)        ; $0B:8882
                sta z:$18                       ; $0B:8885
                lda f:$7FFF98
                cmp z:$18
                bcs x_shift                     ; at or above the upper bound
clamp_done:     rtl                             ; $0B:888F
x_shift:        lda z:$18                       ; $0B:8890: the origin follows the shift
                sec
                sbc f:$7FFF98
                clc
                adc a:$0098
                sta a:$0098
                lda z:$18
                sta f:$7FFF98
                rtl
.assert clamp = $8B8868, error
.assert clamp_cmp + 2 = $8B886D, error          ; where CMP #$08 ends at 8 bits
.assert vclamp_call + 3 = $8B8875, error
.assert lower_call + 3 = $8B8878, error
.assert upper_call + 3 = $8B8885, error

; The positioning lower x bound: $40 past the anchor's y, and $80 below it
; (the constant $40 then runs into the same addition).
lower_bound:    lda f:$7FFF9A                   ; $0B:88A5
                sec
                sbc a:$EE19,y
                bcs lower_add
                lda #$0040
lower_add:      clc
                adc #$0040
                rts
.assert lower_bound = $8B88A5, error

upper_bound:    lda f:$7FFF9A                   ; $0B:88B7
                sec
                sbc #$0080
                clc
                adc a:$EE45,y
                cmp a:$EE2F,y
                bcc upper_done
                lda a:$EE2F,y                   ; capped
upper_done:     rts
.assert upper_bound = $8B88B7, error

vclamp:         lda f:$7FFF9A                   ; $0B:88CC
                cmp a:$EE03,y
                bcs to_max_y                    ; max_y first: equality shifts by 0
                cmp a:$EDED,y
                bcc to_min_y
                rts
to_max_y:       lda a:$EE03,y
                pha
                sec
                sbc f:$7FFF9A
                clc
                adc a:$009A
                sta a:$009A
                pla
                sta f:$7FFF9A
                rts
to_min_y:       lda a:$EDED,y
                pha
                sec
                sbc f:$7FFF9A
                clc
                adc a:$009A
                sta a:$009A
                pla
                sta f:$7FFF9A
                rts
.assert vclamp = $8B88CC, error

; The entry of the dispatch table right after the vertical clamp: LDA #$80
; with an 8-bit accumulator; the interpreter goes on at $0B:8909.
.a8
.i8
table_entry:    lda #$80                        ; $0B:8907
table_rest:
.assert table_entry = $8B8907, error
.assert table_rest = $8B8909, error

.segment "R8B8868_M1X1"
.org $8B8868
.a8
.i8
                lda a:$0086
                cmp #$08
clamp_m1_end:   brk
.assert clamp_m1_end = $8B886D, error

.segment "R8B8BA0"
.org $8B8BA0
.a16
.i16
position:       tya                             ; $0B:8BA0: the requested point
                sta f:$7FFF9A
                txa
                sta f:$7FFF98
position_call:  jsl clamp                       ; $0B:8BAA
position_lda:   lda #$0000                      ; $0B:8BAE
                sta f:$7FFF9E
                sta f:$7FFFA0
                lda #$002A                      ; 42 rows for the fill
                sta f:$7FFF96
                rtl
.assert position = $8B8BA0, error
.assert position_call + 4 = $8B8BAE, error
.assert position_lda + 2 = $8B8BB0, error       ; where LDA #$00 ends at 8 bits
.assert * <= $8B8BCD, error                     ; the fill chains

.segment "R8B8BA0_M1X1"
.org $8B8BA0
.a8
.i8
                tya
                sta f:$7FFF9A
                txa
                sta f:$7FFF98
                jsl $8B8868
                lda #$00
position_m1_end: brk
.assert position_m1_end = $8B8BB0, error

; The start point: the layout's record of the start-position table
; $81:EF21 as X and Y; the same bytes at any widths.
.segment "R8B8C90"
.org $8B8C90
.a16
.i16
start_point:    lda a:$0086                     ; $0B:8C90
                asl a
                asl a
                tax
                lda a:$EF21,x
                pha
                lda a:$EF23,x
                tay
                plx
start_call:     jsl $8B8BA0                     ; $0B:8C9F
start_rtl:      rtl                             ; $0B:8CA3
.assert start_point = $8B8C90, error
.assert start_rtl = $8B8CA3, error
.assert * = $8B8CA4, error                      ; the scene resource loaders
