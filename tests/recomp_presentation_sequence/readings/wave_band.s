; The presentation's wave band in bank $0B: the two HDMA window tables at
; $7E:EF10 and $7E:F010 with their initialisation, the table builder, the
; per-line edge computation and its triangle fold, the per-frame wave step
; with its flip-and-return tail and the end jump; then the window settings
; loader, which copies one 11-byte window entry into the shadows.
.include "reading.inc"

.segment "R8BD67D"
.org $8BD67D
.a16
.i16
wave_init:      lda #$0004                      ; $0B:D67D
                sta a:$19A2
                stz a:$19A0
                lda #$0000
                sta f:$7EEF00
                ldx #$EF10
init_first:     jsr .loword(table_build)
                ldx #$F010
init_second:    jsr .loword(table_build)
init_return:    rts
table_build:    sep #$20                        ; $0B:D69A
                lda #$20
                sta f:$7E0000,x
                lda #$40
                sta f:$7E00F3,x
                sta f:$7E00F6,x
                lda #$01
                sta f:$7E0001,x
                sta f:$7E00F4,x
                sta f:$7E00F7,x
                lda #$00
                sta f:$7E0002,x
                sta f:$7E00F5,x
                sta f:$7E00F8,x
                rep #$20
                lda #$0050
                sta z:$10
                phx
                sep #$20
                lda #$01
build_loop:     sta f:$7E0003,x
                inx
                inx
                inx
                dec z:$10
                bne build_loop
build_done:     rep #$20
                plx
build_edges:    jsr .loword(wave_edges)
build_return:   rts
wave_edges:     lda #$0050                      ; $0B:D6E6
                sta z:$10
                phx
edge_loop:      lda z:$10
                lsr a
                lsr a
                sta z:$12
                lda z:$10
edge_fold1:     jsr .loword(fold)
                sec
                sbc a:$19A2
edge_fold2:     jsr .loword(fold)
                clc
                adc a:$19A2
                adc z:$12
                sep #$20
                sta f:$7E0004,x
                lda #$FE
                sta f:$7E0005,x
                rep #$20
                inx
                inx
                inx
                dec z:$10
                bne edge_loop
edge_done:      plx
                rts
fold:           and #$0007                      ; $0B:D71B
                bit #$0004
                beq fold_return
                eor #$0007
fold_return:    rts
wave_step:      sep #$20                        ; $0B:D727
                ldx #$EF10
                lda f:$7EEF00
                bne step_phase
                ldx #$F010
step_phase:     rep #$20
                clc
                lda a:$19A0
                adc #$0000
                sta a:$19A0
                lda a:$19A2
                adc #$0003
                sta a:$19A2
step_edges:     jsr .loword(wave_edges)
flip_tail:      sep #$20                        ; $0B:D74D
                lda f:$7EEF00
                eor #$01
                sta f:$7EEF00
                rep #$20
                rts
wave_end:       lda #$00E8                      ; $0B:D75C
                sta a:$19A2
                sep #$20
                ldx #$EF10
                lda f:$7EEF00
                bne end_edges_rep
                ldx #$F010
end_edges_rep:  rep #$20
end_edges:      jsr .loword(wave_edges)
                bra flip_tail
.assert wave_init = $8BD67D, error
.assert table_build = $8BD69A, error
.assert wave_edges = $8BD6E6, error
.assert fold = $8BD71B, error
.assert wave_step = $8BD727, error
.assert flip_tail = $8BD74D, error
.assert wave_end = $8BD75C, error
.assert * = $8BD777, error

.segment "R8BD777"
.org $8BD777
.a16
.i16
window_load:    phb                             ; $0B:D777
                phk
                plb
                sep #$20
                lda a:$0000,x
                sta a:$1EB4
                lda a:$0001,x
                sta a:$1EB6
                lda a:$0002,x
                sta a:$1EB8
                lda a:$0003,x
                sta a:$1EBA
                lda a:$0004,x
                sta a:$1EBC
                lda a:$0005,x
                sta a:$1EBE
                lda a:$0006,x
                sta a:$1EC0
                lda a:$0007,x
                sta a:$1EC2
                lda a:$0008,x
                sta a:$1EC4
                lda a:$0009,x
                sta a:$1EDC
                lda a:$000A,x
                sta a:$1EDE
                lda #$01
                sta a:$2126
                sta a:$2128
                stz a:$2127
                stz a:$2129
                rep #$20
                plb
                rtl
.assert window_load = $8BD777, error
.assert * = $8BD7D0, error
