; Button-sequence codes: the start routine (cursors to the sequence starts).
.include "reading.inc"

.segment "R80F4FA"
.org $80F4FA
.a16
.i16
codes_start:    ldx #$0000                      ; $80:F4FA
codes_loop:     lda f:$828000,x                 ; $80:F4FD
                sta f:$7ED85A,x
                inx
                inx
                cpx #$0006
                bne codes_loop
codes_rtl:      rtl                             ; $80:F50C
.assert codes_start = $80F4FA, error
.assert codes_loop = $80F4FD, error
.assert codes_rtl = $80F50C, error

.segment "R80F50D"
.org $80F50D
.a16
.i16
codes_step:     phb                             ; $80:F50D
                pea $7E7E
                plb
                plb
                lda z:$2A
codes_and:      and #$EFF0
                beq codes_done
                ldy #$0000                      ; $80:F51A
codes_matcher:  jsr .loword(advance_one)        ; $80:F51D
                bcc codes_next                  ; $80:F520
                phy                             ; $80:F522
                tyx
                jsr .loword(confirm)            ; $80:F524
                ply                             ; $80:F527
codes_next:     iny                             ; $80:F528
                iny
                cpy #$0006
                bne codes_matcher
codes_done:     plb                             ; $80:F52F
                rtl
advance_one:    ldx a:$D85A,y                   ; $80:F531
                lda z:$2A
                cmp f:$820000,x
                beq advance_match
                tyx                             ; $80:F53C: back to the start
                lda f:$828000,x
                sta a:$D85A,y
                clc
                rts                             ; $80:F545
advance_match:  inx                             ; $80:F546
                inx
                txa
                sta a:$D85A,y
                lda f:$820000,x
                beq advance_done
                clc                             ; $80:F552
                rts
advance_done:   tyx                             ; $80:F554: the sequence is complete
                lda f:$828000,x
                sta a:$D85A,y
                lda f:$828006,x
                tax
                lda #$0001
                sta f:$7E0000,x
                sec
                rts                             ; $80:F569
.assert codes_step = $80F50D, error
.assert codes_matcher = $80F51D, error
.assert codes_next = $80F528, error
.assert codes_done = $80F52F, error
.assert advance_one = $80F531, error
.assert advance_match = $80F546, error
.assert advance_done = $80F554, error
.assert * <= $80F56B, error

.segment "R80F56B"
.org $80F56B
.a16
.i16
confirm:        lda f:$82800C,x                 ; $80:F56B
                lsr a
                bcc confirm_b7
                jsl $86DDC6                     ; $80:F572
                bra confirm_step
confirm_b7:     jsl $86DDCB                     ; $80:F578
confirm_step:   jsl $86D4B9                     ; $80:F57C
                rts                             ; $80:F580
.assert confirm = $80F56B, error
.assert confirm_b7 = $80F578, error
.assert confirm_step = $80F57C, error

; With 8-bit registers AND #$F0 splits: the next bytes read as SBC $A0:15F0,
; up to the $00 at $F51B.
.segment "R80F515_M1X1"
.org $80F515
.a8
.i8
                and #$F0
                sbc f:$A015F0
codes_m1_end:   brk                             ; $80:F51B
.assert codes_m1_end = $80F51B, error

; With 8-bit index registers LDX #$00 ends at $F4FC.
.segment "R80F4FA_M1X1"
.org $80F4FA
.a8
.i8
                ldx #$00
m1_end:         brk                             ; $80:F4FC
.assert m1_end = $80F4FC, error
