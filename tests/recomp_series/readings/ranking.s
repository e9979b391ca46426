; The series ranking: the sort $0B:9F19 (a key per team in its object
; record, the display-list sort, then each sorted record back to its team
; word) and the placing count $0B:9F83 (one more than the number of keys
; above a team's, bit 0 left out). Both fitted between their entries, the
; placing count's 8-bit hand-over $0B:9F85 and their closing RTSs at
; $0B:9F82 and $0B:9FC2.
.include "reading.inc"

.segment "R8B9F19"
.org $8B9F19
.a8
.i8
ranking_sort:   jsl $8089B8                     ; $0B:9F19: clears $1D40-$1DFF
.a16
.i16
sort_keys:      ldx #$0000                      ; $0B:9F1D
key_loop:       stx z:$08                       ; $0B:9F20
                lda f:$7EDC26,x
                and #$003F
                asl a
                sta z:$00
                lda f:$7EDC26,x
                and #$3F00
                asl a
                ora z:$00
                cpx a:$19A6
                bne key_store
                ora #$0001                      ; the team that wins ties
key_store:      ldy a:$EBC5,x
                sta a:$0012,y
                lda #$0000
                sta a:$001E,y
                lda #$5696
                sta a:$0000,y
                ldx z:$08
                inx
                inx
                cpx #$0048
                bcc key_loop
                jsl $83AE95                     ; sorts the records, largest key first
                ldx #$0000
rank_loop:      stx z:$00
                ldy #$0000
find_loop:      lda a:$EBC5,y
                cmp a:$1D40,x
                beq rank_store
                iny
                iny
                cpy #$0048
                bcc find_loop
rank_store:     tya
                sta f:$7EDD08,x
                ldx z:$00
                inx
                inx
                cpx #$0048
                bcc rank_loop
sort_rts:       rts                             ; $0B:9F82
.assert ranking_sort = $8B9F19, error
.assert sort_keys = $8B9F1D, error
.assert sort_rts = $8B9F82, error

placing_count:  ldx #$0000                      ; $0B:9F83
place_loop:     stx z:$08
                ldy a:$EBC5,x
                lda a:$0012,y
                and #$FFFE
                sta z:$00
                lda #$0001
                sta z:$0A
                ldx #$0000
count_loop:     ldy a:$EBC5,x
                lda a:$0012,y
                and #$FFFE
                cmp z:$00
                beq count_next
                bcc count_next
                inc z:$0A                       ; a key above this team's
count_next:     inx
                inx
                cpx #$0048
                bcc count_loop
                ldx z:$08
                lda z:$0A
                sta f:$7EDD50,x
                inx
                inx
                cpx #$0048
                bcc place_loop
place_rts:      rts                             ; $0B:9FC2
.assert placing_count = $8B9F83, error
.assert place_rts = $8B9FC2, error
.assert * = $8B9FC3, error

.segment "R8B9F83_M1X1"
.org $8B9F83
.a8
.i8
                ldx #$00
place8_end:                                     ; $0B:9F85
.assert place8_end = $8B9F85, error
