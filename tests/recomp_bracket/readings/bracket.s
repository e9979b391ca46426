; The bracket advance of bank $85: the winner of the tie just played moves
; from its slot in the current round's list to the slot of half that number
; in the next list, in both list families (pointer tables $8B:F57F and
; $8B:F597), and the slot it left becomes $FF. The body runs with D = 0 and
; DB = $8B; its five helpers are the partner slot with the first source
; pointer, three more pointer fetches and the move.
;
; Fitted: the Part gives steps, not bytes. The body fills $85:DB4D-$85:DBB4
; with absolute stores of the entry registers, LDA #$0001 and STA for the
; partner flag, PHD/LDA #0/TCD and PHB/PEA $8B00/PLB/PLB for the banks, DEC A
; with BPL for the previous round, and direct-page loads of the work bytes;
; each helper fills its room to the next stated entry exactly.
.include "reading.inc"

.segment "R85DB4D"
.org $85DB4D
.a16
.i8
advance:        sty a:$0008                     ; $85:DB4D: the table offset
                stx a:$000A                     ; the slot that played
                stz a:$000C
advance_and:    and #$0003                      ; $85:DB56
                cmp #$0002
                beq advance_banks               ; 2: the slot itself advances
                lda #$0001
                sta a:$000C                     ; else its partner
advance_banks:  phd
                lda #$0000
                tcd
                phb
                pea $8B00
                plb
                plb
                jsr .loword(partner)            ; first family: source
                lda a:$1652
                dec a
                bpl advance_dest1
                lda #$0004                      ; round 0: the lists of round 4
advance_dest1:  asl a
                tay
                ldx z:$08
                jsr .loword(dest_first)
                ldy z:$0A
                lda z:$0C
                beq advance_move1
                ldy z:$10
advance_move1:  jsr .loword(move)
                lda a:$1652                     ; second family: source
                asl a
                tay
                ldx z:$08
                jsr .loword(source_second)
                lda a:$1652
                dec a
                bpl advance_dest2
                lda #$0004
advance_dest2:  asl a
                tay
                ldx z:$08
                jsr .loword(dest_second)
                ldy z:$0A
                lda z:$0C
                beq advance_move2
                ldy z:$10
advance_move2:  jsr .loword(move)
                plb
                pld
advance_rts:    rts                             ; $85:DBB4
.assert advance = $85DB4D, error
.assert advance_and + 2 = $85DB58, error        ; where AND #$03 ends at 8 bits
.assert advance_rts = $85DBB4, error

; The move: Y = the advancing slot s; the entry goes to slot s/2 of the
; destination list and $FF takes its place.
move:           lda #$0000                      ; $85:DBB5
                sep #$20
                phy
                tya
                lsr a
                tax
                lda [$18],y
                txy
                sta [$1C],y
                ply
                lda #$FF
                sta [$18],y
                rep #$20
move_rts:       rts                             ; $85:DBCA
.assert move = $85DBB5, error
.assert move_rts = $85DBCA, error

; The partner slot ($000A XOR 1) in $0010, then the first family's source
; list of the round.
partner:        lda z:$0A                       ; $85:DBCB
                sta z:$10
                inc z:$10
                lsr a
                bcc partner_round               ; even: the partner is the next slot
                dec z:$10
                dec z:$10
partner_round:  lda a:$1652
                asl a
                tay
                ldx z:$08
                lda a:$F57F,x
                sta z:$18
                lda ($18),y
                sta z:$18
                lda #$007E
                sta z:$1A
partner_rts:    rts                             ; $85:DBED
.assert partner = $85DBCB, error
.assert partner_rts = $85DBED, error

dest_first:     lda a:$F57F,x                   ; $85:DBEE
                sta z:$1C
                lda ($1C),y
                sta z:$1C
                lda #$007E
                sta z:$1E
dest_first_rts: rts                             ; $85:DBFC
.assert dest_first = $85DBEE, error
.assert dest_first_rts = $85DBFC, error

source_second:  lda a:$F597,x                   ; $85:DBFD
                sta z:$18
                lda ($18),y
                sta z:$18
                lda #$007E
                sta z:$1A
source_second_rts: rts                          ; $85:DC0B
.assert source_second = $85DBFD, error
.assert source_second_rts = $85DC0B, error

dest_second:    lda a:$F597,x                   ; $85:DC0C
                sta z:$1C
                lda ($1C),y
                sta z:$1C
                lda #$007E
                sta z:$1E
dest_second_rts: rts                            ; $85:DC1A
.assert dest_second = $85DC0C, error
.assert dest_second_rts = $85DC1A, error

; The entry read with an 8-bit accumulator: the three byte stores and AND
; #$03; the interpreter goes on at the AND's high operand byte.
.segment "R85DB4D_M1X1"
.org $85DB4D
.a8
.i8
                sty a:$0008
                stx a:$000A
                stz a:$000C
                and #$03
advance_m1_end: brk                             ; $85:DB58
.assert advance_m1_end = $85DB58, error
