; Colour buffer copies and colour rows: operations 39 ($80:AA40) and 37
; ($80:AA45, sixteen rows from the table at $86:F962, colour 0, upload,
; end), 24 ($80:AACA) and 35 ($80:AAFA, whole buffers), 25 ($80:AAD2) and
; 36 ($80:AB02, a run of colours). X = the slot, Y the script pointer.
.include "reading.inc"

.segment "R80AA40"
.org $80AA40
.a16
.i16
op39:           ldx #$F962                      ; $80:AA40
                bra op37_table
op37:           ldx #$F962                      ; $80:AA45: the colour-row table
op37_table:     stx z:$82                       ; $80:AA48
                tax
                phx                             ; the slot
                lda a:$0000,y
                pha                             ; c
                iny
                iny
                tyx                             ; the row list
                ldy #$2C00
op37_row:       phy                             ; $80:AA56
                phb
                phx
                lda a:$0000,x                   ; r
                and #$00FF
                xba
                lsr a
                lsr a
                lsr a                           ; 32 x r
                clc
                adc z:$82
                tax
                lda #$001F
op37_mvn:       mvn #$86, #$7E                  ; $80:AA6A
                plx
                inx
                plb
                pla
                clc
                adc #$0020
                tay
                cmp #$2E00
                bcc op37_row
op37_done:      pla                             ; $80:AA7B
                sta f:$7E2C00                   ; colour 0 := c
                jsl $80A310
op37_plx:       plx                             ; $80:AA84
                jmp $A905                       ; the slot is free
.assert op39 = $80AA40, error
.assert op37 = $80AA45, error
.assert op37_table = $80AA48, error
.assert op37_row = $80AA56, error
.assert op37_mvn = $80AA6A, error
.assert op37_done = $80AA7B, error
.assert op37_plx = $80AA84, error
.assert * = $80AA88, error                      ; operation 21

.segment "R80AACA"
.org $80AACA
.a16
.i16
op24:           tax                             ; $80:AACA
                jsl $80A2EA
op24_step:      jmp $A8DF                       ; $80:AACF
op25:           tax                             ; $80:AAD2
                phb
                phx
                phy
                lda a:$0000,y                   ; i
                and #$00FF
                asl a
                clc
                adc #$2C00
                tax                             ; the source
                adc #$0200
                pha                             ; the destination
                lda a:$0001,y                   ; n
                and #$00FF
                asl a
                inc a
                ply
op25_mvn:       mvn #$7E, #$7E                  ; $80:AAEF
                ply
                plx
                plb
                iny
                iny
op25_step:      jmp $A8DF                       ; $80:AAF7
op35:           tax                             ; $80:AAFA
                jsl $80A2FD
op35_step:      jmp $A8DF                       ; $80:AAFF
op36:           tax                             ; $80:AB02
                phb
                phx
                phy
                lda a:$0000,y
                and #$00FF
                asl a
                clc
                adc #$2E00
                tax
                sec
                sbc #$0200
                pha
                lda a:$0001,y
                and #$00FF
                asl a
                inc a
                ply
op36_mvn:       mvn #$7E, #$7E                  ; $80:AB20
                ply
                plx
                plb
                iny
                iny
op36_step:      jmp $A8DF                       ; $80:AB28
.assert op24 = $80AACA, error
.assert op24_step = $80AACF, error
.assert op25 = $80AAD2, error
.assert op25_mvn = $80AAEF, error
.assert op25_step = $80AAF7, error
.assert op35 = $80AAFA, error
.assert op35_step = $80AAFF, error
.assert op36 = $80AB02, error
.assert op36_mvn = $80AB20, error
.assert op36_step = $80AB28, error
.assert * = $80AB2B, error                      ; operation 26

; The 8-bit readings: op 39's bytes are LDX #$62; SBC $0380,Y and run on
; into op 37's, whose STX $82 becomes part of an SBC.
.segment "R80AA40_M1X1"
.org $80AA40
.a8
.i8
                ldx #$62
                sbc a:$0380,y
                ldx #$62                        ; $80:AA45
                sbc a:$8286,y
                tax
                phx
                lda a:$0000,y
                pha
                iny
                iny
                tyx
                ldy #$00
                bit a:$8B5A
                phx
                lda a:$0000,x
                and #$FF
op37_m1:        brk                             ; $80:AA5E
.assert op37_m1 = $80AA5E, error

.segment "R80AB02_M1X1"
.org $80AB02
.a8
.i8
                tax
                phb
                phx
                phy
                lda a:$0000,y
                and #$FF
op36_m1:        brk                             ; $80:AB0B
.assert op36_m1 = $80AB0B, error
