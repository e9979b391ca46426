; The goal list's lines: $80:CDAE draws one line (wipe, the credited
; player's name or the own-goal caption, then the score and the time of
; the goal by $A4:8DED and $A4:8D51), $80:CE64 its name field, $80:CEEA the
; wipe of its three rows and $80:CF06/$80:CF13 the eight-word clears.
.include "reading.inc"

.segment "R80CDAE"
.org $80CDAE
.a16
.i16
goal_line:      phy                             ; $80:CDAE: A = record, Y = line
                pha
                tya
wipe_jsl:       jsl wipe_line                   ; $80:CDB1
                pla
                ply
                sta f:$7ED700                   ; the record number
                pha
                tya
                asl a
                sta z:$1C                       ; line x 2
                sta a:$16E0
                asl a
                sta f:$7ED6FE                   ; line x 4
                pla
line_ldy5:      ldy #$0005                      ; $80:CDC9
                jsl $808AD8                     ; the record's byte offset
                tax
                ldy #$D478
                lda #$0D00
                sta z:$12
                lda f:$7ED60C,x                 ; byte +0: the scorer byte
                and #$00FF
                bit #$0080
                beq line_team1
                ldy #$D518                      ; team 2
                ldx #$0E00
                stx z:$12
line_team1:     sta a:$1CBE                     ; $80:CDED
                sty z:$16
                and #$001F
                asl a
                asl a
                asl a
                adc z:$16
                tax                             ; the name's address
                stz z:$14
                ldy z:$12
                lda a:$00A4,y                   ; that team's control word
                and #$8000
                beq line_first
                inc z:$14
                inc z:$14
line_first:     ldy a:$16E0                     ; $80:CE0B
                lda a:$9481,y
                sta z:$10
                ldy #$1CC0
                sty z:$1A
                lda #$0008
                sta z:$08
                stz z:$16
                stz a:$16B0
                stz a:$16B2
                stz a:$16B4
                stz a:$16B6
                stz a:$16C4
                stz a:$16C6
                stz a:$16C8
                stz a:$16CA
                stz a:$16CC
                stz a:$16CE
                stz a:$1CB8
                stz a:$1CBA
                stz z:$0A
field_jsl:      jsl name_field                  ; $80:CE45
                lda f:$7ED6FE
                tay
                lda f:$7ED700
score_jsl:      jsl $A48DED                     ; $80:CE52
                lda f:$7ED6FE
                tay
                lda f:$7ED700
time_jsl:       jsl $A48D51                     ; $80:CE5F
line_rtl:       rtl                             ; $80:CE63
name_field:     phb                             ; $80:CE64
                pea $8700
                plb
                plb
                lda a:$1CBE
field_bit:      bit #$0040                      ; $80:CE6D
                beq field_name
                ldy #$1CC0                      ; an own goal: the caption
                lda #$2050
                sta a:$0000,y
                lda #$2051
                sta a:$0010,y
                lda #$205D
                sta a:$0002,y
                lda #$205E
                sta a:$0012,y
                lda #$204E
                sta a:$0004,y
                lda #$204F
                sta a:$0014,y
                lda #$0000
                sta a:$0006,y
                sta a:$0016,y
                lda #$2040
                sta a:$0008,y
                lda #$2041
                sta a:$0018,y
                lda #$2050
                sta a:$000A,y
                lda #$2051
                sta a:$001A,y
                lda #$2035
                sta a:$000C,y
                lda #$2036
                sta a:$001C,y
                lda #$204A
                sta a:$000E,y
                lda #$204B
                sta a:$001E,y
                jmp .loword(field_send)
field_name:     jsr $CC38                       ; $80:CED5: the name in the row buffer
field_send:     lda z:$1C                       ; $80:CED8
                asl a
                clc
                adc z:$14
                tax
                lda f:$819471,x                 ; the field's VRAM address
                tay
field_rows:     jsl $80CB8E                     ; $80:CEE4
                plb
                rtl
wipe_line:      asl a                           ; $80:CEEA
                asl a
                tay
                lda a:$9471,y                   ; the line's first VRAM address
                pha
                jsr .loword(clear_pair)
                pla
                clc
wipe_adc:       adc #$0020                      ; $80:CEF6
                pha
                jsr .loword(clear_pair)
                pla
                clc
                adc #$0020
                jsr .loword(clear_pair)
                rtl
clear_pair:     pha                             ; $80:CF06
                jsr .loword(clear_eight)
                pla
                clc
clear_adc:      adc #$0010                      ; $80:CF0C
                jsr .loword(clear_eight)
                rts
clear_eight:    tay                             ; $80:CF13
                jsl $808DE8
clear_ldy:      ldy #$0008                      ; $80:CF18
                lda #$0000
clear_loop:     jsl $808E17                     ; $80:CF1E
                dey
                bne clear_loop
                jsl $808E22
                rts
.assert goal_line = $80CDAE, error
.assert wipe_jsl = $80CDB1, error
.assert line_ldy5 + 2 = $80CDCB, error          ; where LDY #$0005 ends at 8 bits
.assert line_team1 = $80CDED, error
.assert line_first = $80CE0B, error
.assert field_jsl = $80CE45, error
.assert score_jsl = $80CE52, error
.assert time_jsl = $80CE5F, error
.assert line_rtl = $80CE63, error
.assert name_field = $80CE64, error
.assert field_bit + 2 = $80CE6F, error          ; where BIT #$0040 ends at 8 bits
.assert field_name = $80CED5, error
.assert field_send = $80CED8, error
.assert field_rows = $80CEE4, error
.assert wipe_line = $80CEEA, error
.assert wipe_adc + 2 = $80CEF8, error           ; where ADC #$0020 ends at 8 bits
.assert clear_pair = $80CF06, error
.assert clear_adc + 2 = $80CF0E, error          ; where ADC #$0010 ends at 8 bits
.assert clear_eight = $80CF13, error
.assert clear_ldy + 2 = $80CF1A, error          ; where LDY #$0008 ends at 8 bits
.assert clear_loop = $80CF1E, error
.assert * = $80CF2A, error                      ; the squad loader

; The five entries with 8-bit registers, each as far as its first 16-bit
; immediate: the interpreter goes on at the immediate's high byte.
.segment "R80CDAE_M1X1"
.org $80CDAE
.a8
.i8
                phy
                pha
                tya
                jsl wipe_line
                pla
                ply
                sta f:$7ED700
                pha
                tya
                asl a
                sta z:$1C
                sta a:$16E0
                asl a
                sta f:$7ED6FE
                pla
                ldy #$05
line8_end:      brk                             ; $80:CDCB
.assert line8_end = $80CDCB, error

.segment "R80CE64_M1X1"
.org $80CE64
.a8
.i8
                phb
                pea $8700
                plb
                plb
                lda a:$1CBE
                bit #$40
field8_end:     brk                             ; $80:CE6F
.assert field8_end = $80CE6F, error

.segment "R80CEEA_M1X1"
.org $80CEEA
.a8
.i8
                asl a
                asl a
                tay
                lda a:$9471,y
                pha
                jsr .loword(clear_pair)
                pla
                clc
                adc #$20
wipe8_end:      brk                             ; $80:CEF8
.assert wipe8_end = $80CEF8, error

.segment "R80CF06_M1X1"
.org $80CF06
.a8
.i8
                pha
                jsr .loword(clear_eight)
                pla
                clc
                adc #$10
pair8_end:      brk                             ; $80:CF0E
.assert pair8_end = $80CF0E, error

.segment "R80CF13_M1X1"
.org $80CF13
.a8
.i8
                tay
                jsl $808DE8
                ldy #$08
eight8_end:     brk                             ; $80:CF1A
.assert eight8_end = $80CF1A, error
