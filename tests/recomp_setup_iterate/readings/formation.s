; The stamina table $83:CC80 and the formation placement $83:CD78 with its
; per-team body $83:CDA3. Both are fitted readings: the steps and the
; hand-over PCs of the 8-bit variants fix where the 16-bit immediates stand
; ($83:CC86, $83:CC8B/$CC8E, $83:CD78, $83:CD8A, $83:CDA6); the rest is one
; instruction sequence that does the steps as stated.
.include "reading.inc"

; ---- The stamina table: 40 words at $7E:D3C0 from the ROM words at $81:9551 + the
; stamina nibble of each squad record, times 16 ------------------------------------------------

.segment "R83CC80"
.org $83CC80
.a16
.i16
stamina:        phb                             ; $83:CC80
                pea $7E00
                plb
                plb                             ; DB = $7E
sta_count:      lda #$0028                      ; $83:CC86: 40 records
                sta z:$02
sta_ldy:        ldy #$3E00                      ; $83:CC8B: the first squad record
sta_lda:        lda #$D3C0                      ; $83:CC8E: the first table word
                sta z:$00
sta_loop:       lda a:$0004,y                   ; $83:CC93
                and #$000F                      ; the stamina nibble
                tax
                lda f:$819551,x
                asl a
                asl a
                asl a
                asl a
                sta ($00)
                inc z:$00
                inc z:$00
                tya
                clc
                adc #$000A                      ; the next record
                tay
                dec z:$02
                bne sta_loop
                plb
sta_rtl:        rtl
.assert stamina = $83CC80, error
.assert sta_count = $83CC86, error
.assert sta_ldy = $83CC8B, error
.assert sta_lda = $83CC8E, error
.assert * <= $83CCBA, error                     ; the next wrapper

; With 8-bit registers: the DB switch, LDA #$28; the interpreter goes on
; at $83:CC88.
.segment "R83CC86_M1X1"
.org $83CC86
.a8
.i8
                lda #$28
sta_m1_end:                                     ; $83:CC88
.assert sta_m1_end = $83CC88, error

; With 8-bit index registers: LDY #$00, then the $3E of LDY #$3E00 reads as
; ROL $C0A9,X and the $D3 of LDA #$D3C0 as CMP ($85,S),Y; the interpreter
; goes on at $83:CC92.
.segment "R83CC8B_M0X1"
.org $83CC8B
.a16
.i8
                ldy #$00
                rol a:$C0A9,x                   ; $83:CC8D
                cmp ($85,s),y                   ; $83:CC90
sta_x1_end:                                     ; $83:CC92
.assert sta_x1_end = $83CC92, error

; ---- The formation placement of both teams -------------------------------------------------

.segment "R83CD78"
.org $83CD78
.a16
.i16
formation:      lda #$0500                      ; $83:CD78
                tcd                             ; $83:CD7B: team 1's goalkeeper
                lda a:$0DA6
                asl a
                tay
                lda a:$0DA4
form_call1:     jsr $CDA3                       ; $83:CD84
form_type:      lda a:$00E8                     ; $83:CD87
form_cmp:       cmp #$0004                      ; $83:CD8A
                bcs form_done                   ; a special match type: team 1 only
                lda #$1000
                tcd
                lda a:$0EA6
                asl a
                tay
                lda a:$0EA4
form_call2:     jsr $CDA3                       ; $83:CD9B
form_done:      lda #$0000                      ; $83:CD9E
                tcd
form_rtl:       rtl                             ; $83:CDA2
.assert formation = $83CD78, error
.assert form_call1 = $83CD84, error
.assert form_type = $83CD87, error
.assert form_cmp = $83CD8A, error
.assert form_call2 = $83CD9B, error
.assert form_done = $83CD9E, error
.assert form_rtl = $83CDA2, error

; With 8-bit registers: LDA #$00, the $05 of LDA #$0500 and TCD read as
; ORA $5B; the first team's call; LDA $00E8, CMP #$04; the interpreter goes
; on at $83:CD8C.
.segment "R83CD78_M1X1"
.org $83CD78
.a8
.i8
                lda #$00
                ora z:$5B                       ; $83:CD7A
                lda a:$0DA6                     ; $83:CD7C
                asl a
                tay
                lda a:$0DA4
                jsr $CDA3                       ; $83:CD84
                lda a:$00E8                     ; $83:CD87
                cmp #$04                        ; $83:CD8A
form_m1_end:                                    ; $83:CD8C
.assert form_m1_end = $83CD8C, error

; ---- One team (A = its control word c, Y = 2 x its formation number, D = its
; goalkeeper's page) ---------------------------------------------------------------------------

.segment "R83CDA3"
.org $83CDA3
.a16
.i16
place:          sta a:$0000                     ; $83:CDA3: c
place_lda:      lda #$0080                      ; $83:CDA6
                sta z:$0C                       ; the goalkeeper's y
                lda a:$12A2
                lsr a                           ; half the pitch length
                bit a:$0000
                bpl keeper_low
                clc
                adc #$0070                      ; turned: near the high-x end
                bra keeper_x
keeper_low:     eor #$FFFF
                sec
                adc #$0090                      ; $0090 minus half the length
keeper_x:       sta z:$08
                tdc
                clc
                adc #$0100
                tcd                             ; the first outfield page
                lda #$000A
                sta a:$0002
                ldx a:$AFE2,y                   ; the formation's position list
place_loop:     lda f:$A40000,x
                bpl place_entry
                lda a:$0000                     ; a branch entry
                and #$0004
                beq place_skip
                lda f:$A40000,x                 ; the alternative positions
                tax
                bra place_entry
place_skip:     inx
                inx
place_entry:    sep #$20
                lda f:$A40000,x                 ; the y step, sign-extended
                sta z:$0C
                stz z:$0D
                bpl y_positive
                dec z:$0D
y_positive:     rep #$20
                lda z:$0C
                bit a:$0000
                bpl y_turned
                eor #$FFFF
                inc a
y_turned:       asl a
                asl a
                asl a
                asl a
                asl a
                clc
                adc #$0080
                sta z:$0C
                sta z:$12
                lda f:$A40001,x                 ; the x step
                and #$00FF
                asl a
                asl a
                asl a
                asl a
                asl a
                bit a:$0000
                bmi x_turned
                eor #$FFFF
                inc a
x_turned:       clc
                adc #$0080                      ; x
                clc
                adc z:$0C
                sec
                sbc #$0080
                sta z:$08                       ; x + (y - $80)
                inx
                inx
                tdc
                clc
                adc #$0100
                tcd
                dec a:$0002
                bne place_loop
place_rts:      rts
.assert place = $83CDA3, error
.assert place_lda = $83CDA6, error
.assert * <= $83CE43, error                     ; the link records by team count

; With 8-bit registers: STA $0000 (a byte), LDA #$80; the interpreter goes
; on at $83:CDA8.
.segment "R83CDA6_M1X1"
.org $83CDA6
.a8
.i8
                lda #$80
place_m1_end:                                   ; $83:CDA8
.assert place_m1_end = $83CDA8, error
