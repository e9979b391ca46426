; The team record set-up at the close of a match mode $83:DCB0 with its
; per-team part $83:DCE7, the handler dispatch $83:DCA2 through the table
; $83:DCAA (on the cartridge, not read here) and its handlers: the RTL at
; $83:DCE6 and the 8-bit entries $83:DD05 and $83:DD6E, whose 16-bit bytes
; past their hand-overs are open; and the 8-bit entries $83:DEC4/$83:DEC6.
; Fitted between $83:DCB0, the RTL at $83:DCE6, $83:DCE7 and $83:DD05: the
; 8-bit $83:DCB0 reads LDA #$0D00 as LDA #$00 and ORA $A95B, and the next
; LDA's immediate as BCC to $83:DCF7, where LDA #$0020 and STA $B6 read as
; JSR $8500.
.include "reading.inc"

.segment "R83DCA2"
.org $83DCA2
.a8
.i8
handler_pick:   lda a:$14A8                     ; $83:DCA2
                asl a
                tax
handler_jmp:    jmp ($DCAA,x)                   ; $83:DCA7
.assert handler_pick = $83DCA2, error
.assert handler_jmp = $83DCA7, error
.assert * = $83DCAA, error                      ; the handler table

.segment "R83DCB0"
.org $83DCB0
.a16
.i16
team_close:     phd                             ; $83:DCB0
                lda #$0D00
                tcd
                lda #$3F90                      ; team 1's line-up table
                sta z:$BC
                lda #$144A
                sta z:$BE
                lda #$140E
                ldx #$0028
                ldy #$3E00                      ; team 1's squad block
                jsr .loword(team_words)         ; $83:DCC8
                lda #$0E00                      ; $83:DCCB
                tcd
                lda #$3FA4
                sta z:$BC
                lda #$144C
                sta z:$BE
                lda #$141C
                ldx #$002A
                ldy #$3EC8
                jsr .loword(team_words)         ; $83:DCE2
                pld                             ; $83:DCE5
close_rtl:      rtl                             ; $83:DCE6
team_words:     stz z:$F6                       ; $83:DCE7
                stz z:$B2
                stx z:$B8
                sty z:$BA
                sta z:$CE
                lda #$B010
                sta z:$B4
team_b6:        lda #$0020                      ; $83:DCF6
                sta z:$B6
                lda z:$D0
                bit #$4000
                bne team_rts
                inc z:$F6                       ; $83:DD02
team_rts:       rts                             ; $83:DD04
.assert team_close = $83DCB0, error
.assert close_rtl = $83DCE6, error
.assert team_words = $83DCE7, error
.assert team_b6 + 1 = $83DCF7, error
.assert team_rts = $83DD04, error
.assert * = $83DD05, error

; $83:DCB0 with 8-bit registers: the carry chooses between the store into
; +$BC (then TRB, LDX, TRB and PLP up to $83:DCC4) and the branch to
; $83:DCF7.
.segment "R83DCB0_M1X1"
.org $83DCB0
.a8
.i8
                phd
                lda #$00
                ora a:$A95B
                bcc $83DCF7                     ; $83:DCB6
                sta z:$BC
                lda #$4A
                trb z:$85
                ldx a:$0EA9,y
                trb z:$A2
                plp                             ; $83:DCC3
close_m1_end:   brk                             ; $83:DCC4
.assert close_m1_end = $83DCC4, error

; $83:DCF7 with 8-bit registers: JSR $8500, LDX $A5,Y, BNE into the 8-bit
; reading of the secondary objects' search at $83:DC87, else the BRK at
; $83:DCFE.
.segment "R83DCF7_M1X1"
.org $83DCF7
.a8
.i8
                jsr $8500                       ; $83:DCF7
                ldx z:$A5,y                     ; $83:DCFA
                bne $83DC87
close_m1_brk:   brk                             ; $83:DCFE
.assert close_m1_brk = $83DCFE, error

; $83:DD05, 8-bit: PHD, LDA #$00, ORA $1420, CMP $00A9,X, ASL $1420,
; CMP $6B2B,X, TCD, LDA $A4, BIT #$02; the interpreter goes on at $83:DD19.
.segment "R83DD05"
.org $83DD05
.a8
.i8
handler_1:      phd                             ; $83:DD05
                lda #$00
                ora a:$1420
                cmp a:$00A9,x
                asl a:$1420
                cmp a:$6B2B,x
                tcd
                lda z:$A4
                bit #$02
.assert handler_1 = $83DD05, error
.assert * = $83DD19, error

; $83:DD6E, 8-bit: PHD, LDA #$00, ORA $00A2; on at $83:DD74.
.segment "R83DD6E"
.org $83DD6E
.a8
.i8
handler_2:      phd                             ; $83:DD6E
                lda #$00
                ora a:$00A2
.assert handler_2 = $83DD6E, error
.assert * = $83DD74, error

; $83:DEC4/$83:DEC6, 8-bit: TDC, TAY; LDX #$00, ROL $00C0, ORA $03F0,
; LDX #$C8, ROL $009C,X; on at $83:DED3.
.segment "R83DEC4"
.org $83DEC4
.a8
.i8
rotate_d:       tdc                             ; $83:DEC4
                tay
rotate:         ldx #$00                        ; $83:DEC6
                rol a:$00C0
                ora a:$03F0
                ldx #$C8
                rol a:$009C,x
.assert rotate_d = $83DEC4, error
.assert rotate = $83DEC6, error
.assert * = $83DED3, error
