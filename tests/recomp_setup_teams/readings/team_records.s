; The team records of bank $83: the class extremes of both teams ($83:C2EE
; with its per-team pass $83:C2FF), the team parameters from the set tables
; ($83:C3C3 with its per-team part $83:C431) and the kick-off side
; ($83:C4AC). D is the team's record page ($0D00 or $0E00) in the per-team
; parts; the set tables lie in the data bank $81.
.include "reading.inc"

; ---- $83:C2EE: the class extremes of team 1, then team 2 -------------------
.segment "R83C2EE"
.org $83C2EE
.a16
.i16
extremes:       lda #$0D00                      ; $83:C2EE
extremes_jsr1:  jsr .loword(class_pass)         ; $83:C2F1
extremes_2:     lda #$0E00                      ; $83:C2F4
                jsr .loword(class_pass)         ; $83:C2F7
extremes_end:   lda #$0000                      ; $83:C2FA
                tcd
                rtl                             ; $83:C2FE
.assert extremes = $83C2EE, error
.assert extremes_jsr1 = $83C2F1, error
.assert extremes_2 + 1 = $83C2F5, error         ; where REP #$A9 ends at 8 bits
.assert extremes_end = $83C2FA, error

; ---- $83:C2FF: one team's smallest and largest formation word per class -----
class_pass:     tcd                             ; $83:C2FF
                stz z:$B2
                stz z:$B4
                stz z:$B6
                stz z:$B8
                stz z:$BA
                stz z:$BC
                lda #$7FFF                      ; first pass: the smallest
                sta z:$40
                sta z:$42
                sta z:$44
                lda #$000A
                sta z:$46
                ldx z:$D4
min_loop:       lda a:$0030,x                   ; a page without a player
                beq min_next
                lda a:$0031,x                   ; the class, 1 to 3
                and #$0003
                beq min_next
                dec a
                beq min_c1
                dec a
                beq min_c2
min_c3:         lda a:$008E,x
                cmp z:$40
                bpl min_next
                sta z:$40
                stx z:$B2
                bra min_mark
min_c1:         lda a:$008E,x
                cmp z:$44
                bpl min_next
                sta z:$44
                stx z:$BA
                bra min_mark
min_c2:         lda a:$008E,x
                cmp z:$42
                bpl min_next
                sta z:$42
                stx z:$B6
min_mark:       lda a:$009E,x                   ; control bit 14 set
                ora #$4000
                sta a:$009E,x
min_next:       txa
                clc
                adc #$0100
                tax
                dec z:$46
                bne min_loop
max_start:      lda #$8000                      ; second pass: the largest
                sta z:$40
                sta z:$42
                sta z:$44
                lda #$000A
                sta z:$46
                ldx z:$D4
max_loop:       lda a:$0030,x
                beq max_next
                lda a:$0031,x
                and #$0003
                beq max_next
                dec a
                beq max_c1
                dec a
                beq max_c2
max_c3:         lda a:$008E,x
                cmp z:$40
                bmi max_next
                sta z:$40
                stx z:$B4
                bra max_mark
max_c1:         lda a:$008E,x
                cmp z:$44
                bmi max_next
                sta z:$44
                stx z:$BC
                bra max_mark
max_c2:         lda a:$008E,x
                cmp z:$42
                bmi max_next
                sta z:$42
                stx z:$B8
max_mark:       lda a:$009E,x                   ; control bit 14 inverted
                eor #$4000
                sta a:$009E,x
max_next:       txa
                clc
                adc #$0100
                tax
                dec z:$46
                bne max_loop
class_pass_end: rts
.assert class_pass = $83C2FF, error
.assert * = $83C3C3, error

; 8-bit registers: LDA #$00, ORA $FF20, REP #$A9, and the interpreter goes on.
.segment "R83C2EE_M1X1"
.org $83C2EE
.a8
.i8
                lda #$00
                ora a:$FF20
                rep #$A9
extremes_m1_end:
.assert extremes_m1_end = $83C2F5, error

; ---- $83:C3C3: both teams' parameters from the set tables -------------------
.segment "R83C3C3"
.org $83C3C3
.a16
.i16
team_params:    lda a:$11E6                     ; $83:C3C3: the set index
                asl a
                tay
                lda #$0D00                      ; team 1
                tcd
params_t1:      lda a:$AECB,y                   ; $83:C3CC
                and #$00FF
                sta z:$CA
                lda a:$AF22,y
                sta z:$C8
                stz z:$D2
                lda #$0600
                sta z:$D4
                lda #$0002
                trb z:$A4
                lda a:$AEEF,y
                and #$00FF
                tsb z:$A4
params_jsr1:    jsr .loword(team_part)
params_ret1:    lda a:$AEB8,y
                bmi params_t2
                lda #$2000
                tsb z:$D0
params_t2:      lda #$0E00                      ; team 2
                tcd
                lda a:$AECC,y
                and #$00FF
                sta z:$CA
                lda a:$AF3B,y
                sta z:$C8
                stz z:$D2
                lda #$1100
                sta z:$D4
                lda #$0002
                trb z:$A4
                lda a:$AEF0,y
                and #$00FF
                tsb z:$A4
params_jsr2:    jsr .loword(team_part)
params_ret2:    lda a:$AEB9,y
                bmi params_end
                lda #$2000
                tsb z:$D0
params_end:     lda #$0000
                tcd
                rtl
.assert team_params = $83C3C3, error
.assert params_t1 + 1 = $83C3CD, error          ; the WAI of the 8-bit reading

; ---- $83:C431: one team's part (A = its table byte, Y = 2 * set index) ------
team_part:      ldx #$0002                      ; $83:C431
                bit #$0002
                beq part_cc
                ldx a:$1E54
part_cc:        stx z:$CC
                bit #$0002
                bne part_taker
                lda z:$A8
                cmp #$0002
                bne part_taker
                lda z:$D4                       ; the goalkeeper's page
                sec
                sbc #$0100
                tax
                lda a:$009E,x
                ora #$8000
                sta a:$009E,x
part_taker:     lda z:$A4
                bit #$0002
                beq part_lists
                lda z:$A0
                lsr a
                tax
                sep #$20
                lda a:$AF53,y                   ; the taker byte
                and #$0F
                sta z:$FE
                lda a:$AF53,y
                and #$F0
part_nibble:    jsr $CA74
part_nibble_ret: sta z:$FF
                rep #$20
part_lists:     lda #$FFFF
                sta z:$C2
                sta z:$DA
                sta z:$EE
                stz z:$C4
                lda z:$A4
                bpl part_status
                lda a:$12A2
                sta z:$C4
part_status:    lda #$3883
                trb z:$D0
                lda a:$00C0
                bne part_end
                lda #$4000
                trb z:$D0
                stz z:$AA
                stz z:$AB
                stz z:$AC
                stz z:$AD
                stz z:$AE
                stz z:$AF
                stz z:$B0
part_end:       rts
.assert team_part = $83C431, error
.assert part_nibble = $83C473, error
.assert * = $83C4AC, error

; 8-bit registers: LDA $11E6, ASL A, TAY, LDA #$00, ORA $B95B, then WAI.
.segment "R83C3C3_M1X1"
.org $83C3C3
.a8
.i8
                lda a:$11E6
                asl a
                tay
                lda #$00
                ora a:$B95B
params_wai:     wai                             ; $83:C3CD
.assert params_wai = $83C3CD, error

; 8-bit index registers: LDX #$02, and the interpreter goes on.
.segment "R83C431_M0X1"
.org $83C431
.a16
.i8
                ldx #$02
part_x8_end:
.assert part_x8_end = $83C433, error

; ---- $83:C4AC: the side that takes the kick-off -----------------------------
.segment "R83C4AC"
.org $83C4AC
.a16
.i16
kickoff_side:   lda #$0004                      ; $83:C4AC
                trb a:$0DA4
                trb a:$0EA4
                ldx a:$11EA
                lda z:$C0                       ; the set-up kind
                cmp #$0007
                bne side_k8
                ldx #$0E00
                lda z:$C8
                cmp #$1000
                bcc side_mark
                ldx #$0D00
                bra side_mark
side_k8:        cmp #$0008
                bne side_k9
                ldx #$0D00
                lda z:$C8
                cmp #$1000
                bcc side_mark
                ldx #$0E00
                bra side_mark
side_k9:        cmp #$0009
                bne side_mark
                ldx #$0E00
                lda a:$11EA
                cmp #$0D00
                beq side_swap
                ldx #$0D00
side_swap:      stx a:$11EA
side_mark:      lda z:$A4,x
                ora #$0004
                sta z:$A4,x
                rtl
.assert kickoff_side = $83C4AC, error
.assert * <= $83C504, error

.segment "R83C4AC_M1X1"
.org $83C4AC
.a8
.i8
                lda #$04
side_m1_end:
.assert side_m1_end = $83C4AE, error
