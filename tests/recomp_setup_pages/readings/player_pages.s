; The player pages of both teams from their line-ups: each of the eleven
; pages of a team takes its slot, team pages, sprite tile word and control
; bit, and, when the slot names a squad record in play, the ratings, looks
; and position code of that record; the condition step then lowers the
; speed rating and raises the inverse rating of a player in poor condition
; (a condition byte whose doubling minus 4 is negative: 0 and 1 in the
; squad data), clamped to 0 and 9.
.include "reading.inc"

.segment "R83C94F"
.org $83C94F
.a16
.i16
player_pages:   phb                             ; $83:C94F
                pea $7E00
                plb
                plb
                lda #$0E00                      ; team 1: the other team's page
                sta z:$12
                lda #$0D00                      ; its own page
                sta z:$0C
                lda #$D40F                      ; the per-slot bytes
                sta z:$14
                stz z:$0E
                lda a:$0DA4                     ; bit 15 of the control word
                asl a
                rol z:$0E
pages_tile1:    lda #$0000                      ; $83:C96C: the first tile word
                sta z:$08
                lda #$0500
                tcd
                ldy a:$0DA0                     ; the team number word
                lda #$3F90                      ; the line-up
pages_ldx1:     ldx #$3DF6                      ; $83:C97B: the squad records - 10
pages_call1:    jsr .loword(team_pages)         ; $83:C97E
pages_team2:    lda #$0D00                      ; $83:C981: team 2
                sta a:$0012
                lda #$D423
                sta a:$0014
                lda #$0E00
                sta a:$000C
                stz a:$000E
                lda a:$0EA4
                asl a
                rol a:$000E
                lda #$0208
                sta a:$0008
                lda #$1000
                tcd
                ldy a:$0EA0
                ldx #$3EBE
                lda #$3FA4
pages_call2:    jsr .loword(team_pages)
pages_keepers:  lda #$0800                      ; the goalkeepers' tile words
                sta a:$0502
                lda #$0A08
                sta a:$1002
                lda #$0000
                tcd
                plb
pages_rtl:      rtl
.assert player_pages = $83C94F, error
.assert pages_tile1 = $83C96C, error
.assert pages_tile1 + 2 = $83C96E, error        ; where the 8-bit readings stop
.assert pages_ldx1 = $83C97B, error
.assert pages_call1 = $83C97E, error
.assert pages_team2 = $83C981, error
.assert pages_team2 + 5 = $83C986, error        ; the high byte of STA $0012

; One team's eleven pages: D = the first page, A = the line-up, X = the
; squad records minus 10, Y = the team number word.
team_pages:     stz a:$0000                     ; $83:C9C5: the slot
                sty a:$0002
                sta a:$0004
                stx a:$0006
                lda #$000B
                sta a:$0010                     ; pages to do
page_next:      lda a:$0008                     ; the page's tile word
                sta z:$02
                lda a:$0000
                sta z:$68                       ; `slot`
                ldy a:$0004
                lda ($68),y                   ; the slot's line-up byte
                bit #$0020
                bne page_common                 ; no squad record for it
                and #$001F                      ; the roster index
                tax
page_record:    jsr $CA79                       ; X = its squad record
                sep #$20
                lda a:$0007,x
                and #$88
                bne page_ratings_end            ; a record out of play
                lda a:$0000,x
                and #$0F
                sta z:$62                       ; `speed`
                lda a:$0000,x
page_accel:     jsr $CA74
                eor #$FF
                sec
                adc #$09
                sta z:$66                       ; `inverse`: 9 - acceleration
page_condition: jsl $83CA8F
                lda a:$0002,x
page_balance:   jsr $CA74
                sta z:$67                       ; `skill`
                lda a:$0005,x
                asl a
                sta z:$56
                lda a:$0002                     ; the team number's low byte
                sta z:$57
                lda a:$0004,x
page_position:  jsr $CA74
                sta z:$30                       ; the position code
                lda a:$0006,x                   ; four times the skin tone
                lsr a
                and #$78
                lsr a
                clc
                adc z:$03
                sta z:$03
                lda z:$68
                beq page_ratings_end            ; the goalkeeper's slot
                ldy a:$0014
                lda ($68),y                   ; the slot's byte
                ora z:$9F
                sta z:$9F
page_ratings_end: rep #$20
page_common:    lda a:$000C
                sta z:$9A                       ; `team`
                lda a:$0012
                sta z:$88
                lda a:$000E
                tsb z:$6E                       ; the control bit into `flags`
                inc a:$0000
                lda a:$0008
                clc
                adc #$0020
                sta a:$0008
                tdc
                clc
                adc #$0100
                tcd
                dec a:$0010
                beq pages_rts
                jmp .loword(page_next)
pages_rts:      rts
.assert team_pages = $83C9C5, error
.assert * = $83CA74, error

; With 8-bit index registers LDX #$3DF6 reads as LDX #$F6, and the bytes
; from its high byte on as AND $C520,X, CMP #$00A9 and ORA $128D, up to
; the high byte of STA $0012.
.segment "R83C97B_M0X1"
.org $83C97B
.a16
.i8
                ldx #$F6                        ; $83:C97B
                and a:$C520,x
                cmp #$00A9
                ora a:$128D
.assert * = $83C986, error

; With 8-bit registers the first load reads as LDA #$00, and the bytes
; from its high byte on as other instructions, up to the high byte of
; LDA #$0000.
.segment "R83C955_M1X1"
.org $83C955
.a8
.i8
                lda #$00                        ; $83:C955
                asl a:$1285
                lda #$00
                ora a:$0C85
                lda #$0F
                pei ($85)
                trb z:$64
                asl a:$A4AD
                ora a:$260A
                asl a:$00A9
.assert * = $83C96E, error


.segment "R83CA8F"
.org $83CA8F
.a8
.i16
condition_step: lda a:$0008,x                   ; $83:CA8F: the squad record's condition
condition_a:    asl a                           ; $83:CA92: the entry with it in A
                sec
                sbc #$04
                bpl condition_rtl
                sta z:$40                       ; the step n
                clc
                adc z:$62                       ; `speed`
                bpl speed_store
                lda #$00
speed_store:    sta z:$62                       ; $83:CAA1
                lda z:$66                       ; `inverse`
                sec
                sbc z:$40
                cmp #$09
                bcc inverse_store
                lda #$09
inverse_store:  sta z:$66                       ; $83:CAAE
condition_rtl:  rtl                             ; $83:CAB0
.assert condition_step = $83CA8F, error
.assert condition_a = $83CA92, error
.assert speed_store = $83CAA1, error
.assert inverse_store = $83CAAE, error
.assert condition_rtl = $83CAB0, error
.assert * = $83CAB1, error
