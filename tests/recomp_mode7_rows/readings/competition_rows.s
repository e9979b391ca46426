; The best-of cells of the competition table's rows, written after a
; competition match by the update $A4:AD74: the scores and the two count
; bytes of both team records ($A4:B049), the players' rows of $7E:E000
; ($A4:B13A), and the two match lists $7E:3FB8 ($A4:B1E7 team 1, $A4:B257
; team 2) and $7E:D7F4 ($A4:B2CA, $A4:B34D, which also add the team's
; entries to the row's running total). A best-of cell goes through the
; running maximum $A4:AE64; only when it was raised do its annotation cells
; follow, through the byte store $A4:AE4D. The scratch words ($0008 on)
; are cleared by $A4:AE8C first.
.include "reading.inc"

; A best-of cell and one annotation: value in Y, then row, cell, the
; maximum; when it rose, the annotation's value stored.
.macro best row, cell, note_cell, note
                lda a:row
                ldx #cell
                jsl $A4AE64
                bcc :+
                lda a:row
                ldx #note_cell
                ldy a:note
                jsl $A4AE4D
:
.endmacro

; A count byte of a team record as the value.
.macro best_byte row, byte, cell, note
                lda a:byte
                and #$00FF
                tay
                best row, cell, cell + 1, note
.endmacro

; A score word as the value.
.macro best_word row, score, cell, note
                ldy a:score
                best row, cell, cell + 1, note
.endmacro

.segment "RA4B049"
.org $A4B049
.a16
.i16
bests:          best_byte $0004, $0DAE, $21, $0EA0   ; $A4:B049
                 best_byte $0004, $0DAF, $23, $0EA0
                best_word $0004, $0DA2, $17, $0EA0
                best_word $0004, $0EA2, $1C, $0EA0
                best_byte $0006, $0EAE, $21, $0DA0
                best_byte $0006, $0EAF, $23, $0DA0
                best_word $0006, $0EA2, $17, $0DA0
                best_word $0006, $0DA2, $1C, $0DA0
                rtl                             ; $A4:B139
.assert bests = $A4B049, error
.assert * = $A4B13A, error

; The players' rows of $7E:E000 (20 bytes per list number): the highest
; byte of each team's row and its index. With bit 2 of the competition
; word the list numbers are remapped by $85:C113 first.
rows:           jsl $A4AE8C                     ; $A4:B13A
                lda f:$7EDE07
rows_bit:       bit #$0004                      ; $A4:B142
                beq rows_plain
                lda f:$7EDE37
                jsl $85C113
                ldy #$0014
                jsl $808AD8
                sta a:$0018
                lda f:$7EDE39
                jsl $85C113
                ldy #$0014
                jsl $808AD8
                sta a:$001A
                bra rows_loop
rows_plain:     lda f:$7EDE37                   ; $A4:B16D
                ldy #$0014
                jsl $808AD8
                sta a:$0018
                lda f:$7EDE39
                ldy #$0014
                jsl $808AD8
                sta a:$001A
rows_loop:      lda a:$0010                     ; $A4:B189: team 1's byte i
                clc
                adc a:$0018
                tax
                lda f:$7EE000,x
                and #$00FF
                tay
                best $0004, $15, $16, $0010
                lda a:$0010                     ; team 2's byte i
                clc
                adc a:$001A
                tax
                lda f:$7EE000,x
                and #$00FF
                tay
                best $0006, $15, $16, $0010
                inc a:$0010
                lda a:$0010
                cmp #$0014
                bcc rows_loop
                rtl                             ; $A4:B1E6
.assert rows = $A4B13A, error
.assert rows_bit + 2 = $A4B144, error           ; where the 8-bit reading hands over
.assert rows_plain = $A4B16D, error
.assert rows_loop = $A4B189, error
.assert * = $A4B1E7, error

; One team's entries of a match list counted by index 0-19: the highest
; count and its index, annotated with the opponent. Entries of team 1 have
; bit 7 clear and are their index; entries of team 2 have it set and their
; index in bits 0-6. `total` also counts all the team's entries into $0012
; and adds them to the row's word cell $07.
.macro list_bests list, row, side2, cell, note, total
                .local outer, inner, next, done
                jsl $A4AE8C
                stz a:$0008
                lda f:list
                and #$00FF
                beq done
                sta a:$0014
outer:          stz a:$000A
.if total
                stz a:$0012
.endif
inner:          ldx a:$000A
                lda f:list + 2,x
                and #$00FF
                bit #$0080
.if side2
                beq next
.if total
                inc a:$0012
.endif
                and #$007F
.else
                bne next
.if total
                inc a:$0012
.endif
.endif
                cmp a:$0008
                bne next
                inc a:$0010
next:           inc a:$000A
                lda a:$000A
                cmp a:$0014
                bmi inner
                ldy a:$0010
                lda a:row
                ldx #cell
                jsl $A4AE64
                bcc :+
                lda a:row
                ldx #cell + 1
                ldy a:$0008
                jsl $A4AE4D
                lda a:row
                ldx #cell + 2
                ldy a:note
                jsl $A4AE4D
:               stz a:$0010
                inc a:$0008
                lda a:$0008
                cmp #$0014
                bmi outer
.if total
                lda a:row
                ldx #$0007
                ldy a:$0012
                jsl $A4AE16
.endif
done:           rtl
.endmacro

list1_team1:    list_bests $7E3FB8, $0004, 0, $19, $0EA0, 0   ; $A4:B1E7
.assert list1_team1 = $A4B1E7, error
.assert * = $A4B257, error
list1_team2:    list_bests $7E3FB8, $0006, 1, $19, $0DA0, 0   ; $A4:B257
.assert list1_team2 = $A4B257, error
.assert * = $A4B2CA, error
list2_team1:    list_bests $7ED7F4, $0004, 0, $1E, $0EA0, 1   ; $A4:B2CA
.assert list2_team1 = $A4B2CA, error
.assert * = $A4B34D, error
list2_team2:    list_bests $7ED7F4, $0006, 1, $1E, $0DA0, 1   ; $A4:B34D
.assert list2_team2 = $A4B34D, error
.assert * = $A4B3D3, error                      ; the demonstration set-up

; With 8-bit registers: the first count byte loaded and masked, then the
; mask's $00.
.segment "RA4B049_M1X1"
.org $A4B049
.a8
.i8
                lda a:$0DAE
                and #$FF
bests_m1_end:
.assert bests_m1_end = $A4B04E, error

; With 8-bit registers: the scratch clear (which comes back with a 16-bit
; accumulator), the competition word and its bit 2, then BIT's $00.
.segment "RA4B13A_M1X1"
.org $A4B13A
.a8
.i8
                jsl $A4AE8C
                lda f:$7EDE07
                bit #$04
rows_m1_end:
.assert rows_m1_end = $A4B144, error

; With 8-bit registers: the scratch clear (see $A4:B13A), STZ $0008, the
; list length and AND #$FF, then the mask's $00.
.macro list_m1 list, at
.a8
.i8
                jsl $A4AE8C
                stz a:$0008
                lda f:list
                and #$FF
.assert * = at + 13, error
.endmacro
.segment "RA4B1E7_M1X1"
.org $A4B1E7
                list_m1 $7E3FB8, $A4B1E7
.segment "RA4B257_M1X1"
.org $A4B257
                list_m1 $7E3FB8, $A4B257
.segment "RA4B2CA_M1X1"
.org $A4B2CA
                list_m1 $7ED7F4, $A4B2CA
.segment "RA4B34D_M1X1"
.org $A4B34D
                list_m1 $7ED7F4, $A4B34D
