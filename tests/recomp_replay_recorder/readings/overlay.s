; The replay overlay: the tile-list writer $8B:AFF6 with its two attribute
; entries $8B:AFEE ($0400) and $8B:AFF3 ($0000), and the take-over of
; control $8B:AE4E that draws every indicator. The writer's end tests are
; fitted to its RTS at $8B:B029: one compare with $FFFE splits the tile
; words from the two end marks.
.include "reading.inc"

.segment "R8BAE4E"
.org $8BAE4E
.a16
.i16
take_control:   lda #$0001                      ; $8B:AE4E
                sta a:$18B4                     ; the player steers
                ldx #$F30D
                jsr .loword(list_plain)
                ldx #$F32D
                jsr .loword(list_plain)
                ldx #$F33D
                jsr .loword(list_marked)
                ldx #$F355
                jsr .loword(list_marked)
                ldx #$F365
                jsr .loword(list_plain)
take_rts:       rts                             ; $8B:AE72
.assert take_control = $8BAE4E, error
.assert take_rts = $8BAE72, error
.assert * = $8BAE73, error

.segment "R8BAFEE"
.org $8BAFEE
.a16
.i16
list_marked:    lda #$0400                      ; $8B:AFEE
                bra list_write
list_plain:     lda #$0000                      ; $8B:AFF3
list_write:     sta z:$18                       ; $8B:AFF6: the attribute
                stx z:$00                       ; the list pointer
list_row:       lda ($00)
                tay                             ; the row's VRAM address
                jsl $808DE8
                inc z:$00
                inc z:$00
list_tile:      lda ($00)
                inc z:$00
                inc z:$00
                cmp #$FFFE
                bcc list_draw
                beq list_row_end
                bra list_done
list_draw:      ora z:$18
                ora #$2000                      ; priority
                jsl $808E17
                bra list_tile
list_row_end:   jsl $808E22
                bra list_row
list_done:      jsl $808E22
list_rts:       rts                             ; $8B:B029
.assert list_marked = $8BAFEE, error
.assert list_plain = $8BAFF3, error
.assert list_write = $8BAFF6, error
.assert list_rts = $8BB029, error
