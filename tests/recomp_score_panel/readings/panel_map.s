; The score panel's tile map: the composition of a kind's 4x4 blocks into
; the panel map at $7F:F000, the map's clear and the block copy.
.include "reading.inc"

.segment "R8BB6FB"
.org $8BB6FB
.a16
.i16
compose:        sty z:$00                       ; $0B:B6FB
                jsr .loword(map_clear)
                stz z:$06                       ; $0B:B700
                phb
compose_next:   pea $8B00                       ; $0B:B703
                plb
                plb
                ldy z:$00
                lda a:$E7D2,y
                clc
                adc z:$06
                tax
                lda a:$0000,x
                cmp #$FFFF
                beq compose_done
                ldy a:$0002,x                   ; $0B:B719
                tax
                jsr .loword(block_copy)         ; $0B:B71D
                lda z:$06                       ; $0B:B720
                clc
                adc #$0004
                sta z:$06
                bra compose_next
compose_done:   jsl $80C932                     ; $0B:B72A
                plb                             ; $0B:B72E
                rts
.assert compose = $8BB6FB, error
.assert compose_next = $8BB703, error
.assert compose_done = $8BB72A, error
.assert * <= $8BB733, error

.segment "R8BB733"
.org $8BB733
.a16
.i16
map_clear:      ldx #$0000                      ; $0B:B733
                txa
clear_word:     sta f:$7FF000,x                 ; $0B:B737
                inx
                inx
                cpx #$0280
                bcc clear_word
                rts                             ; $0B:B742
block_copy:     lda #$0004                      ; $0B:B743
                sta z:$04
                pea $7F00
                plb
                plb
copy_row:       lda #$0004                      ; $0B:B74D
                sta z:$02
copy_word:      lda a:$0000,y                   ; $0B:B752
                sta f:$7FF000,x
                inx
                inx
                iny
                iny
                dec z:$02
                bne copy_word
                txa                             ; $0B:B761
                clc
                adc #$0038
                tax
                dec z:$04
                bne copy_row
                pea $8100                       ; $0B:B76B
                plb
                plb
                rts                             ; $0B:B770
.assert map_clear = $8BB733, error
.assert clear_word = $8BB737, error
.assert block_copy = $8BB743, error
.assert copy_row = $8BB74D, error
.assert copy_word = $8BB752, error
.assert * = $8BB771, error                      ; the score line

; The score line of kind 34: the map cleared, the first team's score
; (team 2's when bit 15 of team 1's control word is set) right-aligned
; against the separator block, the other team's left-aligned after it,
; each digit a 4x4 block from the left-cell or right-cell table of bank $81.
.segment "R8BB771"
.org $8BB771
.a16
.i16
score_line:     jsr .loword(map_clear)          ; $0B:B771
                ldx #$0D00
                lda a:$0DA4
                bpl first_score
                ldx #$0E00
first_score:    lda a:$00A2,x                   ; $0B:B77F
                jsl $858885
                bit #$00F0
                beq first_units
                pha
                and #$00F0
                lsr a
                lsr a
                lsr a
                tay
                lda a:$AD23,y
                tay
                ldx #$008C
                jsr .loword(block_copy)
                pla
first_units:    and #$000F                      ; $0B:B79E
                asl a
                tay
                lda a:$AD0F,y
                tay
                ldx #$0094
                jsr .loword(block_copy)
                ldx #$009C
                ldy #$C9C0
                jsr .loword(block_copy)
                ldx #$0D00
                lda a:$0DA4
                bmi second_score
                ldx #$0E00
second_score:   lda a:$00A2,x                   ; $0B:B7C1
                jsl $858885
                bit #$00F0
                beq second_single
                pha
                and #$00F0
                lsr a
                lsr a
                lsr a
                tay
                lda a:$AD23,y
                tay
                ldx #$00A4
                jsr .loword(block_copy)
                pla
                and #$000F
                asl a
                tay
                lda a:$AD0F,y
                tay
                ldx #$00AC
                jsr .loword(block_copy)
                rts
second_single:  and #$000F                      ; $0B:B7F0
                asl a
                tay
                lda a:$AD23,y
                tay
                ldx #$00A4
                jsr .loword(block_copy)
                rts
.assert score_line = $8BB771, error
.assert first_score = $8BB77F, error
.assert first_units = $8BB79E, error
.assert second_score = $8BB7C1, error
.assert second_single = $8BB7F0, error
.assert * <= $8BB80A, error                     ; the colour cycle
