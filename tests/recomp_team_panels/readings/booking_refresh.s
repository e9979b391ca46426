; The booking-mark refresh $80:CD38 of one player (the page in $00C4) and
; $80:CD61, which finds his flags byte and his team panel's mark cells.
.include "reading.inc"

.segment "R80CD38"
.org $80CD38
.a16
.i16
refresh_marks:  jsr .loword(find_flags)         ; $80:CD38
refresh_and:    and #$00FF                      ; $80:CD3B: the flags byte
                bit #$0080
                bne refresh_off                 ; bit 7 wins over the counts
refresh_count:  jsr $CB6B                       ; $80:CD43: $16C2 := the count
                jsl $808DE8
                jsr $CCE2
                jsl $808E22
refresh_rtl:    rtl                             ; $80:CD51
refresh_off:    jsl $808DE8                     ; $80:CD52
                lda #$24D0
                jsr $CCFC
                jsl $808E22
refresh_off_rtl: rtl                            ; $80:CD60
find_flags:     ldy a:$00C4                     ; $80:CD61: the player's page
                ldx a:$0068,y                   ; his slot
                lda a:$009A,y                   ; his team
                cmp #$0E00
                beq find_team2
find_team1:     lda f:$7E3F90,x                 ; $80:CD6F
find_and:       and #$001F                      ; $80:CD73: the roster index
                ldy #$000A
                jsl $808AD8
                tax
                lda f:$7E3E07,x                 ; flags byte and condition
                ldx #$0D00
find_side:      pha                             ; $80:CD85
                ldy #$5B47
                lda a:$00A4,x                   ; the team's control word
                and #$8000
                beq find_left
                ldy #$5B5B
find_left:      pla                             ; $80:CD94
                rts
find_team2:     lda f:$7E3FA4,x                 ; $80:CD96
                and #$001F
                ldy #$000A
                jsl $808AD8
                tax
                lda f:$7E3ECF,x
                ldx #$0E00
                bra find_side
.assert refresh_marks = $80CD38, error
.assert refresh_and + 2 = $80CD3D, error        ; where AND #$00FF ends at 8 bits
.assert refresh_count = $80CD43, error
.assert refresh_rtl = $80CD51, error
.assert refresh_off = $80CD52, error
.assert refresh_off_rtl = $80CD60, error
.assert find_flags = $80CD61, error
.assert find_team1 = $80CD6F, error
.assert find_and + 2 = $80CD75, error
.assert find_side = $80CD85, error
.assert find_left = $80CD94, error
.assert find_team2 = $80CD96, error
.assert * = $80CDAE, error                      ; the goal line

; With 8-bit registers: the call, then the interpreter at the high byte of
; AND #$00FF.
.segment "R80CD38_M1X1"
.org $80CD38
.a8
.i8
                jsr .loword(find_flags)
                and #$FF
refresh8_end:   brk                             ; $80:CD3D
.assert refresh8_end = $80CD3D, error

; $80:CD61 with 8-bit registers: CMP #$0E00 ends after its low byte and the
; high byte $0E starts ASL $27F0 (the BEQ and its offset).
.segment "R80CD61_M1X1"
.org $80CD61
.a8
.i8
                ldy a:$00C4
                ldx a:$0068,y
                lda a:$009A,y
                cmp #$00
find8_asl:      asl a:$27F0                     ; $80:CD6C
                lda f:$7E3F90,x
                and #$1F
find8_end:      brk                             ; $80:CD75
.assert find8_asl = $80CD6C, error
.assert find8_end = $80CD75, error
