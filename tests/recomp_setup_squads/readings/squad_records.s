; The squad records of both teams: the fixed condition ($83:C57E, and its
; second entry $83:C579 that the competition-state path of $83:C593 takes),
; the drawn conditions of both teams ($83:C593 with its per-team worker
; $83:C5BA), the flag-byte clear ($83:C67A) and the copy of the players'
; seven-byte records from the cartridge's squad table ($83:C694, $83:C69A
; and the worker $83:C6AE). The bytes are fitted to the steps and to every
; point where the 8-bit readings part from them.
.include "reading.inc"

.segment "R83C579"
.org $83C579
.a16
.i16
cond_four:      lda #$0004                      ; $83:C579: the competition state
                bra cond_store
cond_fixed:     lda #$0002                      ; $83:C57E
cond_store:     sep #$20                        ; $83:C581
cond_count:     ldy #$0028                      ; $83:C583
                ldx #$3E00
cond_loop:      sta f:$7E0008,x                 ; $83:C589: X never moves
                dey
                bne cond_loop
                rep #$20                        ; $83:C590
                rtl                             ; $83:C592
conditions:     lda f:$7EDE07                   ; $83:C593
                bit #$0100
                bne cond_four                   ; $83:C59A
                lda z:$78                       ; $83:C59C: team 1
                sta z:$00
                eor #$FFFF
                inc a
                sta z:$02
team1_base:     ldx #$3E00                      ; $83:C5A6
team1_call:     jsl $83C5BA                     ; $83:C5A9
team2_word:     lda z:$78                       ; $83:C5AD: team 2
                sta z:$02
                eor #$FFFF
                inc a
                sta z:$00
team2_base:     ldx #$3EC8                      ; $83:C5B7: runs on into $83:C5BA
team_cond:      stx z:$0A                       ; $83:C5BA
                txa
                clc
team_reserve:   adc #$006E                      ; $83:C5BE
                sta z:$0C
                lda #$0004
                sta z:$04
group:          tdc                             ; $83:C5C8: a group of five
                asl z:$02                       ; the next nibble of the rotation word
                rol a
                asl z:$02
                rol a
                asl z:$02
                rol a
                asl z:$02
                rol a
                inc a
                sta z:$06                       ; the rotation count, 1..16
                lda z:$00
                and #$000F
                asl a
                tay
                lsr z:$00
                lsr z:$00
                lsr z:$00
                lsr z:$00
                lda a:$AE8F,y                   ; the pattern word
                sta z:$08
rotate:         tdc                             ; $83:C5EC: one field down
                lsr z:$08
                ror a
                lsr z:$08
                ror a
                lsr z:$08
                ror a
                lsr a
                tsb z:$08
                dec z:$06
                bne rotate
group_count:    ldy #$0005                      ; $83:C5FD
fields:         lda z:$08                       ; $83:C600: five records
                and #$0007
                sta f:$7E0008,x
                lsr z:$08
                lsr z:$08
                lsr z:$08
                txa
                clc
                adc #$000A
                tax
                dey
                bne fields
                dec z:$04                       ; $83:C618
                bne group
reserve:        ldx z:$0A                       ; $83:C61C: roster index 0
                lda f:$7E0008,x
                cmp #$0002
                bcs cond_rtl
                ldx z:$0C                       ; $83:C627: roster index 11
                lda f:$7E0008,x
                cmp #$0002
                bcs cond_rtl
                lda #$0003                      ; $83:C632
                sta f:$7E0008,x
cond_rtl:       rtl                             ; $83:C639
.assert cond_four = $83C579, error
.assert cond_fixed = $83C57E, error
.assert cond_fixed + 2 = $83C580, error         ; where LDA #$02 ends at 8 bits
.assert cond_store = $83C581, error
.assert cond_count + 2 = $83C585, error         ; where LDY #$28 ends at 8 bits
.assert cond_loop = $83C589, error
.assert conditions = $83C593, error
.assert team1_base = $83C5A6, error
.assert team1_call = $83C5A9, error
.assert team2_word = $83C5AD, error
.assert team2_base = $83C5B7, error
.assert team_cond = $83C5BA, error
.assert team_reserve + 2 = $83C5C0, error       ; where ADC #$6E ends at 8 bits
.assert group = $83C5C8, error
.assert rotate = $83C5EC, error
.assert group_count = $83C5FD, error
.assert group_count + 2 = $83C5FF, error        ; where LDY #$05 ends at 8 bits
.assert fields = $83C600, error
.assert reserve = $83C61C, error
.assert cond_rtl = $83C639, error
.assert * = $83C63A, error

; $83:C57E with an 8-bit accumulator: LDA #$02, then the interpreter.
.segment "R83C57E_M1X1"
.org $83C57E
.a8
.i8
                lda #$02
fixed_m1_end:   brk                             ; $83:C580
.assert fixed_m1_end = $83C580, error

; The competition-state path with 8-bit index registers: LDY #$28 takes one
; operand byte and the interpreter goes on at its high byte.
.segment "R83C579_M0X1"
.org $83C579
.a16
.i8
                lda #$0004
                bra cond_x8_store
                lda #$0002
cond_x8_store:  sep #$20                        ; $83:C581
                ldy #$28
cond_x8_end:    brk                             ; $83:C585
.assert cond_x8_end = $83C585, error

; $83:C593 with 8-bit index registers: LDX #$3E00 and LDX #$3EC8 take one
; operand byte; the bytes after them read as ROL $BA22,X, CMP $83 (no call)
; and ROL $0A86,X, and the team-2 body runs from its TXA through the first
; rotation loop to LDY #$05.
.segment "R83C593_M0X1"
.org $83C593
.a16
.i8
                lda f:$7EDE07                   ; $83:C593
                bit #$0100
                bne cond_x8_four                ; $83:C59A
                lda z:$78
                sta z:$00
                eor #$FFFF
                inc a
                sta z:$02
                ldx #$00                        ; $83:C5A6
                rol a:$BA22,x                   ; $83:C5A8
                cmp z:$83                       ; $83:C5AB
                lda z:$78                       ; $83:C5AD
                sta z:$02
                eor #$FFFF
                inc a
                sta z:$00
                ldx #$C8                        ; $83:C5B7
                rol a:$0A86,x                   ; $83:C5B9
                txa                             ; $83:C5BC
                clc
                adc #$006E
                sta z:$0C
                lda #$0004
                sta z:$04
                tdc                             ; $83:C5C8
                asl z:$02
                rol a
                asl z:$02
                rol a
                asl z:$02
                rol a
                asl z:$02
                rol a
                inc a
                sta z:$06
                lda z:$00
                and #$000F
                asl a
                tay
                lsr z:$00
                lsr z:$00
                lsr z:$00
                lsr z:$00
                lda a:$AE8F,y
                sta z:$08
cond_x8_rotate: tdc                             ; $83:C5EC
                lsr z:$08
                ror a
                lsr z:$08
                ror a
                lsr z:$08
                ror a
                lsr a
                tsb z:$08
                dec z:$06
                bne cond_x8_rotate
                ldy #$05                        ; $83:C5FD
cond_x8_end2:   brk                             ; $83:C5FF
cond_x8_four = $83C579
.assert cond_x8_end2 = $83C5FF, error

; $83:C593 with 8-bit registers: one straight run of other instructions up
; to the 8-bit ADC #$6E of $83:C5BE, then the interpreter.
.segment "R83C593_M1X1"
.org $83C593
.a8
.i8
                lda f:$7EDE07                   ; $83:C593
                bit #$00
                ora ($D0,x)                     ; $83:C599
                cmp a:$78A5,x                   ; $83:C59B
                sta z:$00                       ; $83:C59E
                eor #$FF                        ; $83:C5A0
                sbc f:$02851A,x                 ; $83:C5A2
                ldx #$00                        ; $83:C5A6
                rol a:$BA22,x
                cmp z:$83
                lda z:$78                       ; $83:C5AD
                sta z:$02
                eor #$FF                        ; $83:C5B1
                sbc f:$00851A,x                 ; $83:C5B3
                ldx #$C8                        ; $83:C5B7
                rol a:$0A86,x
                txa                             ; $83:C5BC
                clc
                adc #$6E
cond_m1_end:    brk                             ; $83:C5C0
.assert cond_m1_end = $83C5C0, error

; $83:C5BA with 8-bit registers: STX $0A, TXA, CLC, ADC #$6E.
.segment "R83C5BA_M1X1"
.org $83C5BA
.a8
.i8
                stx z:$0A
                txa
                clc
                adc #$6E
team_m1_end:    brk                             ; $83:C5C0
.assert team_m1_end = $83C5C0, error

.segment "R83C67A"
.org $83C67A
.a16
.i16
flags_clear:    ldx #$0000                      ; $83:C67A
                ldy #$0028
flags_loop:     sep #$20                        ; $83:C680
                lda #$00
                sta f:$7E3E07,x                 ; byte 7 of the record
                rep #$20
                txa
                clc
                adc #$000A
                tax
                dey
                bne flags_loop
                rtl                             ; $83:C693
squad_long:     phb                             ; $83:C694: one team, long entry
squad_long_jsr: jsr .loword(squad_team)         ; $83:C695
                plb                             ; $83:C698
                rtl
squad_copy:     phb                             ; $83:C69A: both teams
                lda #$3E00
                sta z:$02
                lda a:$0DA0                     ; $83:C6A0: team 1's team number
squad_jsr1:     jsr .loword(squad_team)         ; $83:C6A3
                lda a:$0EA0                     ; $83:C6A6: team 2's
squad_jsr2:     jsr .loword(squad_team)         ; $83:C6A9
                plb                             ; $83:C6AC
                rtl
squad_team:     lsr a                           ; $83:C6AE
                tax
                stz z:$06
team_mult:      lda z:$06                       ; $83:C6B2: 140 per team number
                clc
team_add:       adc #$008C                      ; $83:C6B5
                sta z:$06
                dex
                bpl team_mult
                adc #$7F74                      ; $83:C6BD: carry kept
                sta z:$00
                lda #$0014
                sta z:$04
player_copy:    ldx z:$00                       ; $83:C6C7
                ldy z:$02
                lda #$0006
player_mvn:     mvn #$8A, #$7E                  ; $83:C6CE
                lda z:$02
                clc
                adc #$000A
                sta z:$02
                lda z:$00
                clc
                adc #$0007
                sta z:$00
                dec z:$04
                bne player_copy
team_rts:       rts                             ; $83:C6E5
.assert flags_clear = $83C67A, error
.assert flags_clear + 2 = $83C67C, error        ; where LDX #$00 ends at 8 bits
.assert flags_loop = $83C680, error
.assert squad_long = $83C694, error
.assert squad_long_jsr = $83C695, error
.assert squad_copy = $83C69A, error
.assert squad_jsr1 = $83C6A3, error
.assert squad_jsr2 = $83C6A9, error
.assert squad_team = $83C6AE, error
.assert team_mult = $83C6B2, error
.assert team_add + 2 = $83C6B7, error           ; where ADC #$8C ends at 8 bits
.assert player_copy = $83C6C7, error
.assert player_mvn = $83C6CE, error
.assert team_rts = $83C6E5, error
.assert * = $83C6E6, error

.segment "R83C67A_M0X1"
.org $83C67A
.a16
.i8
                ldx #$00
flags_x8_end:   brk                             ; $83:C67C
.assert flags_x8_end = $83C67C, error

; $83:C69A with an 8-bit accumulator: LDA #$3E00 / STA $02 read as LDA #$00
; and ROL $0285,X, so $02 is not set; the team numbers load as bytes.
.segment "R83C69A_M1X1"
.org $83C69A
.a8
.i8
                phb                             ; $83:C69A
                lda #$00
                rol a:$0285,x                   ; $83:C69D
                lda a:$0DA0                     ; $83:C6A0
                jsr .loword(squad_team)         ; $83:C6A3
                lda a:$0EA0
                jsr .loword(squad_team)         ; $83:C6A9
                plb
                rtl                             ; $83:C6AD
.assert * = $83C6AE, error

.segment "R83C6AE_M1X1"
.org $83C6AE
.a8
.i8
                lsr a
                tax
                stz z:$06
                lda z:$06
                clc
                adc #$8C
team_m1_end2:   brk                             ; $83:C6B7
.assert team_m1_end2 = $83C6B7, error

.segment "R83C67A_M1X1"
.org $83C67A
.a8
.i8
                ldx #$00
flags_m1_end:   brk                             ; $83:C67C
.assert flags_m1_end = $83C67C, error
