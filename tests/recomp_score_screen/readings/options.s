; The score screen's option-picked palette script $8B:A890 and resource
; $8B:A8B6 with their index $8B:A89C, the long entry $8B:A92F into the
; competition-table tail, the two window-band tables $8B:A8C1 and
; $8B:A8F8 and the scroll marks $8B:A933.
;
; Fitted: the band tables write a count or a word once where two entries
; share it (74 lines twice in the upper table; 78 lines and $00FF in the
; list table).
.include "reading.inc"

.macro put_at off
                sta f:$7E0000 + off,x
.endmacro

; One scroll mark: two tile words at `vram`.
.macro mark vram, first, second
                ldy #vram
                jsl $808DE8
                lda #first
                jsl $808E17
                lda #second
                jsl $808E17
                jsl $808E22
.endmacro

.segment "R8BA890"
.org $8BA890
.a16
.i16
palette_pick:   jsr .loword(option_index)       ; $8B:A890
                lda a:$F2C1,y                   ; the palette scripts
                tay
                jsl $80A31D
                rtl
.assert palette_pick = $8BA890, error
.assert * = $8BA89C, error

option_index:   lda #$0000                      ; $8B:A89C
                ldy a:$1E5C
                cpy #$0002
                bcc option_half
                lda #$0002
option_half:    sta z:$00
                lda a:$1E4C
                asl a
                asl a
                clc
                adc z:$00
                tay
                rts
.assert option_index = $8BA89C, error
.assert * = $8BA8B6, error

resource_pick:  jsr .loword(option_index)       ; $8B:A8B6
                ldx a:$F2B5,y                   ; the resource lists
                jsl $80B527
                rtl
.assert resource_pick = $8BA8B6, error
.assert * = $8BA8C1, error

upper_bands:    sep #$20                        ; $8B:A8C1
.a8
                lda #$04
                put_at 0
                lda #$4A
                put_at 3
                put_at 6
                lda #$01
                put_at 9
                lda #$00
                put_at 12
                rep #$20
.a16
                lda #$00FF
                put_at 1
                put_at 10
                lda #$D828                      ; x 40..216
                put_at 4
                put_at 7
upper_rts:      rts                             ; $8B:A8F7
.assert upper_bands = $8BA8C1, error
.assert upper_rts = $8BA8F7, error

list_bands:     sep #$20                        ; $8B:A8F8
.a8
                lda #$4E
                put_at 0
                put_at 3
                lda #$40
                put_at 6
                lda #$01
                put_at 9
                lda #$00
                put_at 12
                rep #$20
.a16
                lda #$00FF
                put_at 1
                put_at 4
                put_at 10
                lda #$E818                      ; x 24..232
                put_at 7
list_rts:       rts                             ; $8B:A92E
.assert list_bands = $8BA8F8, error
.assert list_rts = $8BA92E, error

table_entry:    jsr $A588                       ; $8B:A92F
                rtl
.assert table_entry = $8BA92F, error
.assert * = $8BA933, error

marks:          mark $5A8F, $A08B, $A08C        ; $8B:A933
                mark $5C2F, $208B, $208C
marks_rts:      rts                             ; $8B:A965
.assert marks = $8BA933, error
.assert marks_rts = $8BA965, error

.segment "R8BA89C_M1X1"
.org $8BA89C
.a8
                lda #$00
index_m1_end:   brk                             ; $8B:A89E
.assert index_m1_end = $8BA89E, error
