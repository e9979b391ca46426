; The formation step $83:DF33 with its multiply $83:DF82 and team pass
; $83:DF92, and the first instruction of $83:DFFF. Fitted between the
; call sites, block sites and returns the step names ($83:DF3E ... $83:DF81,
; $83:DF89 ... $83:DF91, $83:DFA0 ... $83:DFFE).
.include "reading.inc"

.segment "R83DF33"
.org $83DF33
.a16
.i16
formation:      lda a:$0DA6                     ; $83:DF33: team 1's formation
                and #$00FF
                tax
                tay
                lda #$0014
                jsr .loword(multiply)           ; $83:DF3E
                clc                             ; $83:DF41
                adc #$D000
                sta z:$08                       ; the position row
                txy
                lda #$000A
                jsr .loword(multiply)           ; $83:DF4B
                clc                             ; $83:DF4E
                adc #$D280
                sta z:$0A                       ; the role row
                lda #$0500
                jsr .loword(team_pass)          ; $83:DF57
                lda a:$0EA6                     ; $83:DF5A: team 2
                and #$00FF
                tax
                tay
                lda #$0014
                jsr .loword(multiply)           ; $83:DF65
                clc                             ; $83:DF68
                adc #$D140
                sta z:$08
                txy
                lda #$000A
                jsr .loword(multiply)           ; $83:DF72
                clc                             ; $83:DF75
                adc #$D320
                sta z:$0A
                lda #$1000
                jsr .loword(team_pass)          ; $83:DF7E
formation_rtl:  rtl                             ; $83:DF81
multiply:       stz z:$00                       ; $83:DF82
                sta z:$02
                lda #$0000
multiply_loop:  dey                             ; $83:DF89
                bmi multiply_rts
                clc                             ; $83:DF8C
                adc z:$02
                bra multiply_loop
multiply_rts:   rts                             ; $83:DF91
team_pass:      tcd                             ; $83:DF92: the keeper's page
                clc
                adc #$0100
                tax
                lda z:$6E
                lsr a
                lda #$0000
                bcc keeper_x
                lda a:$12A2                     ; $83:DFA0: the far end
keeper_x:       sta z:$8C                       ; $83:DFA3
                lda a:$12D8
                sta z:$8E
                txa
                tcd
                phb
                pea $7E00
                plb
                plb
                ldy a:$0008
                ldx a:$000A
                lda #$000A
                sta a:$0000
slot_loop:      stz z:$8C                       ; $83:DFBE
                stz z:$8E
                sep #$20
                lda a:$0000,y
                bpl slot_x
                dec z:$8D                       ; $83:DFC9
slot_x:         sta z:$8C                       ; $83:DFCB
                lda a:$0001,y
                bpl slot_y
                dec z:$8F                       ; $83:DFD2
slot_y:         sta z:$8E                       ; $83:DFD4
                lda z:$30
                beq slot_scale
                lda a:$0000,x                   ; $83:DFDA: the role byte
                sta z:$31
slot_scale:     rep #$20                        ; $83:DFDF
                asl z:$8C
                asl z:$8C
                asl z:$8C
                asl z:$8E
                asl z:$8E
                iny
                iny
                inx
                tdc
                clc
                adc #$0100
                tcd
                dec a:$0000
                bne slot_loop
                plb                             ; $83:DFF9
                lda #$0000
                tcd
                rts                             ; $83:DFFE
.assert formation = $83DF33, error
.assert formation_rtl = $83DF81, error
.assert multiply = $83DF82, error
.assert multiply_loop = $83DF89, error
.assert multiply_rts = $83DF91, error
.assert team_pass = $83DF92, error
.assert keeper_x = $83DFA3, error
.assert slot_loop = $83DFBE, error
.assert slot_x = $83DFCB, error
.assert slot_y = $83DFD4, error
.assert slot_scale = $83DFDF, error
.assert * = $83DFFF, error

; $83:DF33 with 8-bit registers: the load and AND #$FF, then the high byte.
.segment "R83DF33_M1X1"
.org $83DF33
.a8
.i8
                lda a:$0DA6
                and #$FF
formation_m1:   brk                             ; $83:DF38
.assert formation_m1 = $83DF38, error

; $83:DFFF, only with 8-bit registers: LDA #$09; on at $83:E001.
.segment "R83DFFF"
.org $83DFFF
.a8
.i8
load_nine:      lda #$09                        ; $83:DFFF
.assert load_nine = $83DFFF, error
.assert * = $83E001, error
