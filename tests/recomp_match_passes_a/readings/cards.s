; The card routines of the per-player update, $83:D14D-$83:D2ED: the
; caution and dismissal marks $83:D14D/$83:D153, the fouled player's
; position test $83:D1A0 and the card leniency pass $83:D1D6 with its near
; subroutines and the status lookup. The layout is fitted to the entries
; and the 8-bit copies' hand-overs; early returns go to a return of their
; own routine, and the bytes left before the next entry ($83:D29C,
; $83:D2D1-$83:D2D6) stay out of the reading.
.include "reading.inc"

.segment "R83D14D"
.org $83D14D
.a16
.i16
send_off:       stz z:$44                       ; $83:D14D
                inc z:$44
                bra mark
caution:        stz z:$44                       ; $83:D153
mark:           phb                             ; $83:D155
                pea $7E00
                plb
                plb
mark_tables:    lda #$3F90                      ; $83:D15B
                ldy #$3E00
                cpx #$1000
                bcc mark_team_one
                lda #$3FA4
                ldy #$3EC8
mark_team_one:  sta z:$40                       ; $83:D16C
                sty z:$42
                lda a:$0068,x
                tay
                lda ($40),y
mark_roster:    and #$001F                      ; $83:D176
                tax
mark_offset:    lda f:$81B069,x                 ; $83:D17A
                and #$00FF
                tay
                lda ($42),y
                lsr z:$44                       ; $83:D184
                bcs mark_dismissal
                bit #$0010
                bne mark_dismissal
                ora #$0010                      ; a first caution
                sta ($42),y
                plb
                clc
                rtl
mark_dismissal: and #$FF6F                      ; $83:D195
                ora #$0080
                sta ($42),y
                plb
                sec
                rtl
.assert send_off = $83D14D, error
.assert caution = $83D153, error
.assert mark = $83D155, error
.assert mark_roster + 2 = $83D178, error        ; the 8-bit copies hand over here
.assert mark_offset = $83D17A, error
.assert * = $83D1A0, error

position:       ldy z:$88                       ; $83:D1A0
                lda z:$6E
                lsr a
                lda z:$2A
                bcs line_one
                cmp a:$00F8,y                   ; side 0
                bpl window
line_short:     sec                             ; $83:D1AE
line_return:    rtl                             ; $83:D1AF
line_one:       cmp a:$00F8,y                   ; $83:D1B0: side 1
                bpl line_short
window:         lda z:$6E                       ; $83:D1B5
                lsr a
                lda a:$00D6,y
                bcc window_zero
window_one:     ldx #$0000                      ; $83:D1BD
                clc
                adc #$0008
                and #$003F
                cmp #$0010
                rtl
window_zero:    ldx a:$12A2                     ; $83:D1CB
                sec
window_sbc:     sbc #$0018                      ; $83:D1CF
                cmp #$0010
                rtl
.assert position = $83D1A0, error
.assert line_return = $83D1AF, error
.assert window_one + 2 = $83D1BF, error
.assert window_sbc + 2 = $83D1D1, error
.assert * = $83D1D6, error

leniency:       stx z:$40                       ; $83:D1D6
                stz z:$4A
                phb
                pea $7E00
                plb
                plb
leniency_tables: lda #$3F90                     ; $83:D1E0
                ldy #$3E00
                cpx #$1000
                bcc leniency_team_one
                lda #$3FA4
                ldy #$3EC8
leniency_team_one: sta z:$42                    ; $83:D1F1
                sty z:$44
                jsr .loword(fit_count)          ; $83:D1F5
leniency_fit:   cmp #$0008                      ; $83:D1F8
                bcc leniency_end
                jsr .loword(squad_count)
                jsr .loword(verdict)
                ldx z:$40                       ; $83:D203
                lda a:$0030,x
                cmp #$0001
                bne leniency_end
                jsr .loword(slot_eleven)
                jsr .loword(verdict)
leniency_end:   plb                             ; $83:D213
                ldx z:$40
                rtl
verdict:        bcs verdict_end                 ; $83:D217
                bne verdict_three
                lda #$0001
                bra verdict_set
verdict_three:  lda #$0003                      ; $83:D220
verdict_set:    tsb z:$4A                       ; $83:D223
verdict_end:    rts                             ; $83:D225
fit_count:      ldy #$000A                      ; $83:D226
                sty z:$48
                stz z:$4C
fit_loop:       ldy z:$48                       ; $83:D22D
                lda ($42),y
                bit #$0020
                bne fit_next
                jsr .loword(status_of_byte)
                bit #$0088
                bne fit_next
                inc z:$4C
fit_next:       dec z:$48                       ; $83:D240
                bpl fit_loop
                lda z:$4C
                rts
squad_count:    stz z:$46                       ; $83:D247
                ldx #$0013
squad_loop:     cpx #$0000                      ; $83:D24C
                beq squad_next
                cpx #$000B
                beq squad_next
                lda f:$81B069,x
                and #$00FF
                tay
                lda ($44),y
                bit #$0080
                bne squad_next
                bit #$0008
                bne squad_counted
                and #$0013
                sta z:$48
                lsr a
                lsr a
                lsr a
                lsr a
                clc
                adc z:$48
                and #$0003
                cmp #$0003
                beq squad_next
squad_counted:  inc z:$46                       ; $83:D27E
squad_next:     dex                             ; $83:D280
                bpl squad_loop
                lda z:$46
                cmp #$0007
                bcs squad_end
                jsr .loword(offender_status)
                bit #$0010
                bne squad_clc
                and #$0003
                beq squad_clc
                cmp #$0001
squad_clc:      clc                             ; $83:D29A
squad_end:      rts                             ; $83:D29B
.assert leniency = $83D1D6, error
.assert leniency_fit + 2 = $83D1FA, error
.assert verdict = $83D217, error
.assert fit_count = $83D226, error
.assert squad_count = $83D247, error
.assert * <= $83D29D, error

.segment "R83D29D"
.org $83D29D
.a16
.i16
slot_eleven:    jsr .loword(offender_status)    ; $83:D29D
                bit #$0010
                bne eleven_clc
                ldy #$000B
                jsr .loword(status_of_slot)
                and #$0013
                sta z:$48
                lsr a
                lsr a
                lsr a
                lsr a
                clc
                adc z:$48
                and #$0003
                cmp #$0003
                bcs eleven_offender
                lda #$0000
                clc
                rts
eleven_offender: jsr .loword(offender_status)   ; $83:D2C4
                and #$0003
                beq eleven_clc
                cmp #$0001
eleven_clc:     clc                             ; $83:D2CF
                rts
.assert slot_eleven = $83D29D, error
.assert * <= $83D2D7, error

.segment "R83D2D7"
.org $83D2D7
.a16
.i16
offender_status: ldx z:$40                      ; $83:D2D7
                lda a:$0068,x
                tay
status_of_slot: lda ($42),y                     ; $83:D2DD
status_of_byte: and #$001F                      ; $83:D2DF
                tax
                lda f:$81B069,x
                and #$00FF
                tay
                lda ($44),y
                rts
.assert offender_status = $83D2D7, error
.assert status_of_slot = $83D2DD, error
.assert status_of_byte = $83D2DF, error
.assert * = $83D2EE, error

; ---- With 8-bit registers ------------------------------------------------------------
; The marks: the table loads read LDA #$90 and AND $3E00A0,X, CPX #$00 and
; the BPL of its high byte $10 over the offset $90 into the re-basing
; pass's origin step at $83:D0F5; otherwise the reading runs on through the
; line-up byte to the $00 of AND #$001F.
.segment "R83D15B_M1X1"
.org $83D15B
.a8
.i8
                lda #$90
                and f:$3E00A0,x
                cpx #$00
                bpl $83D0F5                     ; $83:D163
                asl z:$A9                       ; $83:D165
                ldy z:$3F
                ldy #$C8
                rol a:$4085,x
                sty z:$42
                lda a:$0068,x
                tay
                lda ($40),y
                and #$1F
.assert * = $83D178, error

; The leniency pass: the same misreading from $83:D1E0; its BPL goes to
; the status offset load of the marks at $83:D17A, which hands over at the
; $00 of AND #$00FF; otherwise the fit count runs (its 8-bit copy hands
; over at once) and the pass hands over at the $00 of CMP #$0008.
.segment "R83D17A_M1X1"
.org $83D17A
.a8
.i8
                lda f:$81B069,x
                and #$FF
.assert * = $83D180, error

.segment "R83D1BD_M1X1"
.org $83D1BD
.a8
.i8
                ldx #$00
.assert * = $83D1BF, error

.segment "R83D1CB_M1X1"
.org $83D1CB
.a8
.i8
                ldx a:$12A2
                sec
                sbc #$18
.assert * = $83D1D1, error

.segment "R83D1E0_M1X1"
.org $83D1E0
.a8
.i8
                lda #$90
                and f:$3E00A0,x
                cpx #$00
                bpl $83D17A                     ; $83:D1E8
                asl z:$A9                       ; $83:D1EA
                ldy z:$3F
                ldy #$C8
                rol a:$4285,x
                sty z:$44
                jsr .loword(fit_count)          ; $83:D1F5
                cmp #$08
.assert * = $83D1FA, error

.segment "R83D226_M1X1"
.org $83D226
.a8
.i8
                ldy #$0A
.assert * = $83D228, error
