; The score panel's row uploads: one step of a status-row list and of the
; kind's panel-row list (two map rows to the VRAM addresses the list
; gives), the row queue of either map and the map word fetch.
.include "reading.inc"

.segment "R8BB5FE"
.org $8BB5FE
.a16
.i16
status_step:    sty z:$18                       ; $0B:B5FE
                tay
                phb
                pea $8B00
                plb
                plb
                lda a:$E682,y
                clc
                adc z:$18
                tax
                lda a:$0000,x
                cmp #$FFFF
                bne status_rows
                plb
                lda #$0000
                rts
status_rows:    phx                             ; $0B:B61A
                ldy a:$0002,x
                jsr .loword(status_row)
                plx
                lda a:$0004,x
                ldy a:$0006,x
                jsr .loword(status_row)
                lda z:$18
                clc
                adc #$0008
                sta z:$18
                plb
                lda #$0001
                rts
.assert status_step = $8BB5FE, error
.assert status_rows = $8BB61B, error
.assert * <= $8BB662, error

.segment "R8BB662"
.org $8BB662
.a16
.i16
panel_step:     phb                             ; $0B:B662
                pea $8B00
                plb
                plb
                ldy a:$15A4
                lda a:$E772,y
                clc
                adc a:$15A6
                tax
                lda a:$0000,x
                cmp #$FFFF
                bne panel_rows
                plb
                lda a:$15B0
                ora #$0001
                sta a:$15B0
                rts
panel_rows:     phx                             ; $0B:B686
                ldy a:$0002,x
                jsr .loword(panel_row)
                plx
                lda a:$0004,x
                ldy a:$0006,x
                jsr .loword(panel_row)
                lda a:$15A6
                clc
                adc #$0008
                sta a:$15A6
                sta a:$15BC
                sta a:$15DE
                plb
                rts
.assert panel_step = $8BB662, error
.assert panel_rows = $8BB686, error
.assert * <= $8BB6AF, error

.segment "R8BB6AF"
.org $8BB6AF
.a16
.i16
status_row:     pha                             ; $0B:B6AF
                lda #$0001
                bra row_select
panel_row:      pha                             ; $0B:B6B5
                lda #$0000
row_select:     sta f:$7FFA80                   ; $0B:B6B9
                jsl $808DE8                     ; $0B:B6BD
                pla                             ; $0B:B6C1
                phb
                asl a
                asl a
                asl a
                asl a
                asl a
                asl a
                tay
                ldx z:$4A
                lda #$0020
                sta z:$00
                pea $7F00
                plb
                plb
row_word:       jsr .loword(map_word)           ; $0B:B6D6
                sta f:$7E0000,x
                inx
                inx
                iny
                iny
                dec z:$00
                bne row_word
                stx z:$4A                       ; $0B:B6E5
                plb
                jsl $808E22                     ; $0B:B6E8
                rts                             ; $0B:B6EC
map_word:       lda f:$7FFA80                   ; $0B:B6ED
                bne map_status
                lda a:$F000,y
                rts
map_status:     lda a:$F280,y                   ; $0B:B6F7
                rts
.assert status_row = $8BB6AF, error
.assert panel_row = $8BB6B5, error
.assert row_select = $8BB6B9, error
.assert row_word = $8BB6D6, error
.assert map_word = $8BB6ED, error
.assert * = $8BB6FB, error                      ; the panel's composition
