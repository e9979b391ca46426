; The link records by team count ($83:CE43): each team's count +$CA and
; record list +$C8 of its team record; one record goes to the restart
; player in $00A6 when he is in the team ($83:CED8), else the records go to
; the team's active pages from its last page down. $83:CEC8 gives the
; record at index $02 of a list: $1AA0 + the list byte.
.include "reading.inc"

.segment "R83CE43"
.org $83CE43
.a16
.i16
links:          ldx #$0D00                      ; $83:CE43: team 1
                lda z:$CA,x                     ; the record count
                sta z:$00
                stz z:$02
team1_one:      jsr .loword(one_record)         ; $83:CE4C
team1_ret:      beq team2                       ; $83:CE4F
                ldx #$1AA0                      ; team 1's walk starts at $1AA0
                ldy #$0F00
team1_page:     lda a:$0030,y                   ; $83:CE57
                beq team1_down
                sty z:$2C,x                     ; the record's page
                lda a:$006E,y
team1_ora:      ora #$0080                      ; $83:CE61: the page is linked
                sta a:$006E,y
                lda z:$2A,x
                sta a:$005C,y
                dec z:$00
                beq team2
                inc z:$02
                lda a:$0DC8
team1_next:     jsr .loword(list_record)        ; $83:CE75
team1_down:     tya                             ; $83:CE78
                sec
                sbc #$0100
                tay
                bra team1_page
team2:          ldx #$0E00                      ; $83:CE80
                lda z:$CA,x
                sta z:$00
                stz z:$02
team2_pages:    ldy #$000B                      ; $83:CE89: eleven pages (A keeps the count)
                sty z:$04
team2_one:      jsr .loword(one_record)         ; $83:CE8E
team2_ret:      beq links_end                   ; $83:CE91
                lda a:$0EC8
team2_first:    jsr .loword(list_record)        ; $83:CE96
                ldy #$1A00                      ; $83:CE99
team2_page:     lda a:$0030,y                   ; $83:CE9C
                beq team2_down
                sty z:$2C,x
                lda a:$006E,y
                ora #$0080
                sta a:$006E,y
                lda z:$2A,x
                sta a:$005C,y
                dec z:$00
                beq links_end
                inc z:$02
                lda a:$0EC8
team2_next:     jsr .loword(list_record)        ; $83:CEBA
team2_down:     tya                             ; $83:CEBD
                sec
                sbc #$0100
                tay
                dec z:$04
                bne team2_page
links_end:      rtl                             ; $83:CEC7
.assert links = $83CE43, error
.assert team1_one = $83CE4C, error
.assert team1_ret = $83CE4F, error
.assert team1_page = $83CE57, error
.assert team1_ora + 2 = $83CE63, error           ; where ORA #$80 ends at 8 bits
.assert team1_next = $83CE75, error
.assert team1_down = $83CE78, error
.assert team2 = $83CE80, error
.assert team2_pages + 2 = $83CE8B, error         ; where LDY #$0B ends at 8 bits
.assert team2_one = $83CE8E, error
.assert team2_first = $83CE96, error
.assert team2_page = $83CE9C, error
.assert team2_next = $83CEBA, error
.assert team2_down = $83CEBD, error
.assert links_end = $83CEC7, error

; ---- $83:CEC8: X = A = $1AA0 + the byte at A + $02 (data bank) ---------------
list_record:    clc                             ; $83:CEC8
list_adc:       adc z:$02                       ; $83:CEC9
                tax
                lda a:$0000,x
list_and:       and #$00FF                      ; $83:CECF
                clc
                adc #$1AA0
                tax
                rts
.assert list_record = $83CEC8, error
.assert list_adc = $83CEC9, error
.assert list_and + 2 = $83CED1, error            ; where AND #$FF ends at 8 bits

; ---- $83:CED8: a count of 1 goes to the restart player of the team ----------
one_record:     cmp #$0001                      ; $83:CED8
                bne one_end
                ldy a:$00A6                     ; the restart player
                txa
                cmp a:$009A,y                   ; his team record
                bne one_end
                lda z:$C8,x                     ; the team's record list
one_first:      jsr .loword(list_record)        ; $83:CEE8
                sty z:$2C,x
                lda a:$006E,y
                ora #$0080
                sta a:$006E,y
                lda z:$2A,x
                sta a:$005C,y
                lda #$0000                      ; Z set: linked
one_end:        rts                             ; $83:CEFE
.assert one_record = $83CED8, error
.assert one_first = $83CEE8, error
.assert one_end = $83CEFE, error
.assert * = $83CEFF, error                      ; the links from the sorted list

; With 8-bit registers LDX #$0D00 reads as LDX #$00 and ORA $CAB5; the
; call comes back to BEQ, then LDX #$A0, INC A, LDY #$00 and ORA $0030B9
; (a long address); the link's ORA #$0080 ends at $83:CE63.
.segment "R83CE43_M1X1"
.org $83CE43
.a8
.i8
                ldx #$00
                ora a:$CAB5
                sta z:$00
                stz z:$02
                jsr .loword(one_record)
                beq team2
                ldx #$A0
                inc a
                ldy #$00
                ora f:$0030B9
                beq team1_down
                sty z:$2C,x
                lda a:$006E,y
                ora #$80
links_m1_ora:
.assert links_m1_ora = $83CE63, error

; The branch at $83:CE5A lands on TYA, SEC, SBC #$00 and ORA ($A8,X); the
; BRA goes back to $83:CE57, inside the long ORA, which reads LDA $0030,Y
; there. Y never changes on this path.
.segment "R83CE78_M1X1"
.org $83CE78
.a8
.i8
                tya
                sec
                sbc #$00
                ora ($A8,x)
                bra links_m1_page
.assert * = $83CE80, error

.segment "R83CE57_M1X1"
.org $83CE57
.a8
.i8
links_m1_page:  lda a:$0030,y
                beq team1_down
.assert * = $83CE5C, error

; Team 2 at 8 bits: LDX #$00, ASL $CAB5 (the $0E and the LDA $CA,X), STA $00,
; STZ $02 and LDY #$0B, which ends at $83:CE8B.
.segment "R83CE80_M1X1"
.org $83CE80
.a8
.i8
                ldx #$00
                asl a:$CAB5
                sta z:$00
                stz z:$02
                ldy #$0B
links_m1_t2:
.assert links_m1_t2 = $83CE8B, error

.segment "R83CEC8_M1X1"
.org $83CEC8
.a8
.i8
                clc
                adc z:$02
                tax
                lda a:$0000,x
                and #$FF
list_m1_end:
.assert list_m1_end = $83CED1, error

.segment "R83CED8_M1X1"
.org $83CED8
.a8
.i8
                cmp #$01
one_m1_end:
.assert one_m1_end = $83CEDA, error
