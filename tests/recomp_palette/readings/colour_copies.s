; Colour-buffer base and timed colour copies: operations 41 ($80:A913),
; 42 ($80:A91E), 43 ($80:A932) and 40 ($80:A947), and the copy routine
; $80:A976, which builds the block-move stub LDY #dest; MVN $7E,bank; RTS
; at $0008-$000E and calls it. X = the slot, Y the script pointer, DB $81.
.include "reading.inc"

.segment "R80A913"
.org $80A913
.a16
.i16
op41:           tax                             ; $80:A913: the colour-buffer base
                lda a:$0000,y
                sta z:$84
                iny
                iny
op41_step:      jmp $A8DF                       ; $80:A91B
op42:           tax                             ; $80:A91E: count copies now
                lda a:$0000,y
                and #$00FF
op42_count:     sta z:$02,x                     ; $80:A925
                iny
op42_loop:      jsr .loword(copy)               ; $80:A928
                dec z:$02,x
                bne op42_loop
op42_step:      jmp $A8DF                       ; $80:A92F
op43:           tax                             ; $80:A932: a run of copies now
op43_loop:      jsr .loword(copy)               ; $80:A933
                lda a:$0000,y
                and #$00FF
                cmp #$002B
                bne op43_step
op43_more:      iny                             ; $80:A941
                bra op43_loop
op43_step:      jmp $A8DF                       ; $80:A944
op40:           tax                             ; $80:A947: a copy after a period
                lda z:$08,x
                bne op40_count
op40_period:    lda a:$0000,y                   ; $80:A94C
                inc a
                sta z:$02,x
                sta z:$08,x
                iny
                iny
op40_count:     dec z:$02,x                     ; $80:A956
                beq op40_copy
op40_wait:      jmp $A415                       ; $80:A95A
op40_copy:      lda z:$08,x                     ; $80:A95D
                sta z:$02,x
                jsr .loword(copy)
                lda a:$0000,y
                and #$00FF
                cmp #$0028
                bne op40_step
op40_chain:     iny                             ; $80:A96F
                bra op40_period
op40_step:      jmp $A8DF                       ; $80:A972
.assert op41 = $80A913, error
.assert op41_step = $80A91B, error
.assert op42 = $80A91E, error
.assert op42_count = $80A925, error
.assert op42_loop = $80A928, error
.assert op42_step = $80A92F, error
.assert op43 = $80A932, error
.assert op43_loop = $80A933, error
.assert op43_more = $80A941, error
.assert op43_step = $80A944, error
.assert op40 = $80A947, error
.assert op40_period = $80A94C, error
.assert op40_count = $80A956, error
.assert op40_wait = $80A95A, error
.assert op40_copy = $80A95D, error
.assert op40_chain = $80A96F, error
.assert op40_step = $80A972, error
.assert * <= $80A976, error

.segment "R80A976"
.org $80A976
.a16
.i16
copy:           lda #$00A0                      ; $80:A976: LDY #
                sta z:$08
                lda #$7E54                      ; MVN $7E,
                sta z:$0B
                lda #$6000                      ; bank; RTS
                sta z:$0D
                phb
                phx
                phy
                lda a:$0000,y                   ; the colour index
                and #$00FF
                asl a
                clc
                adc z:$84
                sta z:$09                       ; the destination
                sep #$20
                lda a:$0003,y                   ; the source bank
                sta z:$0D
                phb
                pha
                rep #$20
                ldx a:$0001,y                   ; the source address
                plb
                lda a:$0000,x                   ; L
                plb
                inx
                inx
copy_stub:      jsr $0008                       ; $80:A9A9
copy_back:      ply                             ; $80:A9AC
                plx
                plb
                iny
                iny
                iny
                iny
copy_rts:       rts                             ; $80:A9B3
.assert copy = $80A976, error
.assert copy_stub = $80A9A9, error
.assert copy_back = $80A9AC, error
.assert copy_rts = $80A9B3, error
.assert * = $80A9B4, error                      ; operations 19 and 20

; The 8-bit readings, as far as they run natively.
.segment "R80A913_M1X1"
.org $80A913
.a8
.i8
                tax
                lda a:$0000,y
                sta z:$84
                iny
                iny
                jmp $A8DF
                tax                             ; $80:A91E
                lda a:$0000,y
                and #$FF
op42_m1:        brk                             ; $80:A924
.assert op42_m1 = $80A924, error

.segment "R80A936_M1X1"
.org $80A936
.a8
.i8
                lda a:$0000,y
                and #$FF
op43_m1:        brk                             ; $80:A93B
.assert op43_m1 = $80A93B, error

.segment "R80A964_M1X1"
.org $80A964
.a8
.i8
                lda a:$0000,y
                and #$FF
op40_m1:        brk                             ; $80:A969
.assert op40_m1 = $80A969, error

.segment "R80A976_M1X1"
.org $80A976
.a8
.i8
                lda #$A0
copy_m1:        brk                             ; $80:A978
.assert copy_m1 = $80A978, error
