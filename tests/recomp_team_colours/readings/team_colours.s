; The team colour set-up of bank $0B: the long entry $0B:CFAF, the colour
; body $0B:CFBB that copies each team's colour-data records (bank $89) to
; their destination selectors, the colour copy entry $0B:D0EF, the option
; colour blocks $0B:D0F6 and $0B:D0FF, the opening of the line-up colour
; step $0B:D110 and the team colour word $0B:D151. The code is written for
; 16-bit registers; the 8-bit readings stop where they meet the high byte of
; a 16-bit immediate.
.include "reading.inc"

.segment "R8BCFAF"
.org $8BCFAF
.a16
.i16
colour_setup:   jsl $A4920B                     ; $0B:CFAF: selectors $44 and $46
setup_body:     jsl $8BCFBB                     ; $0B:CFB3
setup_rows:     jml $A4BD28                     ; $0B:CFB7: its RTL returns to our caller
.assert colour_setup = $8BCFAF, error
.assert setup_body = $8BCFB3, error
.assert setup_rows = $8BCFB7, error

; One team's pass: the main record (the second colour set 86 bytes on) to
; two selectors, the two optional records, and the team's colour word.
.macro team_pass page, main1, main2, opt1, opt2, word
.local no_second, no_opt1, no_opt2
                stz z:$0E
                ldx a:page + $A0
                lda a:page + $A4
                bit #$0008
                beq no_second
                inc z:$0E
                txa
                clc
                adc #$0056
                tax
no_second:      lda f:$82827A,x
                tay
                sty z:$08
                lda #main1
                jsl $8BD0EF
                ldy z:$08
                lda #main2
                jsl $8BD0EF
                ldx a:page + $A0
                lda f:$82837C,x
                beq no_opt1
                tay
                lda #opt1
                jsl $8BD0EF
no_opt1:        ldx a:page + $A0
                lda f:$8283D2,x
                beq no_opt2
                tay
                lda #opt2
                jsl $8BD0EF
no_opt2:        lda #word
                ldy #page
                jsl $8BD151
.endmacro

colour_body:    team_pass $0D00, $0010, $0014, $0020, $0022, $2D98  ; $0B:CFBB
.assert colour_body = $8BCFBB, error
body_team2:     team_pass $0E00, $0012, $0016, $0028, $002A, $2DB8
.assert body_team2 = $8BD013, error
                ldx a:$0DA0                     ; both teams' shared records
                lda f:$828326,x
                tay
                lda #$0030
                jsl $8BD0EF
                lda f:$7E3F90
                ldy #$0000
body_lineup1:   jsl $8BD110                     ; $0B:D081
                ldx a:$0EA0
                lda f:$828326,x
                tay
                lda #$0034
                jsl $8BD0EF
                lda f:$7E3FA4
                ldy #$0004
body_lineup2:   jsl $8BD110                     ; $0B:D09B
body_option:    jsl $8BD0F6                     ; $0B:D09F
                lda a:$1E4C
                asl a
                tax
                lda f:$828428,x
                beq body_done
                sta z:$08
                tay
                lda #$0024
                jsl $8BD0EF
                ldy z:$08
                lda #$0026
                jsl $8BD0EF
                ldy z:$08
                lda #$002C
                jsl $8BD0EF
                ldy z:$08
                lda #$002E
                jsl $8BD0EF
                ldy z:$08
                lda #$0032
                jsl $8BD0EF
                ldy z:$08
                lda #$0036
                jsl $8BD0EF
                ldy z:$08
                lda #$0038
                jsl $8BD0EF
body_done:      rtl                             ; $0B:D0EE



.assert body_lineup1 = $8BD081, error
.assert body_lineup2 = $8BD09B, error
.assert body_option = $8BD09F, error
.assert body_done = $8BD0EE, error

copy_entry:     phb                             ; $0B:D0EF
                phx
                phy
                jml $80A4EF
.assert copy_entry = $8BD0EF, error

option_block:   ldy #$AE60                      ; $0B:D0F6
                ora f:$7ED855
                bne option_store
.assert option_block = $8BD0F6, error
option_by_1e58: lda a:$1E58                     ; $0B:D0FF
                asl a
                tax
                lda f:$828274,x
                tay
option_store:   lda #$001C                      ; $0B:D109
                jml $8BD0EF
.assert option_by_1e58 = $8BD0FF, error
.assert option_store = $8BD109, error

lineup_colour:  sty z:$02                       ; $0B:D110
                and #$00FF
lineup_rest:                                    ; $0B:D115: the cartridge's code goes on
.assert lineup_colour = $8BD110, error

.segment "R8BD151"
.org $8BD151
.a16
.i16
colour_word:    sta z:$08                       ; $0B:D151
                lda #$007E
                sta z:$0A
                ldx a:$00A0,y
                lda a:$00A4,y
                bit #$0008
                beq word_first_set
                inx
word_first_set: lda f:$828459,x
                and #$00FF
                bne word_store
word_none:      rtl                             ; $0B:D16D
word_store:     tax
                lda f:$89832A,x
                sta [$08]
word_rtl:       rtl                             ; $0B:D175
.assert colour_word = $8BD151, error
.assert word_none = $8BD16D, error
.assert word_rtl = $8BD175, error
.assert * = $8BD176, error                      ; the presentation driver follows

; The body's opening with an 8-bit accumulator, at either index width: the
; team-1 test's BIT #$08, then the immediate's $00.
.segment "R8BCFBB_M1X0"
.org $8BCFBB
.a8
.i16
                stz z:$0E
                ldx a:$0DA0
                lda a:$0DA4
                bit #$08
body_m1x0_end:                                  ; $0B:CFC5
.assert body_m1x0_end = $8BCFC5, error

.segment "R8BCFBB_M1X1"
.org $8BCFBB
.a8
.i8
                stz z:$0E
                ldx a:$0DA0
                lda a:$0DA4
                bit #$08
body_m1_end:                                    ; $0B:CFC5
.assert body_m1_end = $8BCFC5, error

; $0B:D0F6 with 8-bit registers: LDY #$AE60 and ORA $7E:D855 read as
; LDY #$60, LDX $550F, CLD and ROR $0AD0,X, then $0B:D0FF's steps up to
; LDA #$1C.
.segment "R8BD0F6_M1X1"
.org $8BD0F6
.a8
.i8
                ldy #$60
                ldx a:$550F
                cld
                ror a:$0AD0,x
option_m1:      lda a:$1E58                     ; $0B:D0FF
                asl a
                tax
                lda f:$828274,x
                tay
                lda #$1C
option_m1_end:                                  ; $0B:D10B
.assert option_m1 = $8BD0FF, error
.assert option_m1_end = $8BD10B, error

.segment "R8BD110_M1X1"
.org $8BD110
.a8
.i8
                sty z:$02
                and #$FF
lineup_m1_end:                                  ; $0B:D114
.assert lineup_m1_end = $8BD114, error

.segment "R8BD151_M1X1"
.org $8BD151
.a8
.i8
                sta z:$08
                lda #$7E
word_m1_end:                                    ; $0B:D155
.assert word_m1_end = $8BD155, error
