; Timed colour-range copies: operations 19 and 20 ($80:A9B4). After a
; delay of W passes, N records (colour index, count - 1, 24-bit source)
; are copied through the block-move stub at $0008; operation 20 then sets
; colour 0 from $005E. A following 19 is stored for the next pass.
.include "reading.inc"

.segment "R80A9B4"
.org $80A9B4
.a16
.i16
op19:           tax                             ; $80:A9B4
                lda z:$08,x
                bne op19_count
op19_first:     lda a:$0000,y                   ; $80:A9B9: W
                inc a
                sta z:$02,x
                sta z:$08,x
                iny
                iny
op19_count:     dec z:$02,x                     ; $80:A9C3
                beq op19_go
op19_wait:      jmp $A415                       ; $80:A9C7
op19_go:        lda z:$08,x                     ; $80:A9CA
                sta z:$02,x
                lda #$00A0                      ; the stub's fixed bytes
                sta z:$08
                lda #$7E54
                sta z:$0B
                lda #$6000
                sta z:$0D
                lda a:$0000,y                   ; N
                and #$00FF
                sta z:$00
                iny
op19_record:    phb                             ; $80:A9E6
                phx
                phy
                lda a:$0000,y                   ; c
                and #$00FF
                asl a
                clc
                adc z:$84
                sta z:$09                       ; the destination
                sep #$20
                lda a:$0004,y
                sta z:$0D                       ; the source bank
                rep #$20
                ldx a:$0002,y                   ; the source
                lda a:$0001,y                   ; n
                and #$00FF
                inc a
                asl a
                dec a
op19_stub:      jsr $0008                       ; $80:AA0A
op19_back:      ply                             ; $80:AA0D
                plx
                plb
                tya
                clc
                adc #$0005
                tay
                dec z:$00
                bne op19_record
op19_colour0:   lda z:$00,x                     ; $80:AA1A
                and #$00FF
                cmp #$0014
                bne op19_next
op20_store:     phx                             ; $80:AA24
                ldx z:$84
                lda z:$5E
                sta f:$7E0000,x                 ; colour 0 of the buffer
                plx
op19_next:      lda a:$0000,y                   ; $80:AA2E
                and #$00FF
                cmp #$0013
                bne op19_step
op19_again:     iny                             ; $80:AA39
                jmp $A411                       ; stored for the next pass
op19_step:      jmp $A8DF                       ; $80:AA3D
.assert op19 = $80A9B4, error
.assert op19_first = $80A9B9, error
.assert op19_count = $80A9C3, error
.assert op19_wait = $80A9C7, error
.assert op19_go = $80A9CA, error
.assert op19_record = $80A9E6, error
.assert op19_stub = $80AA0A, error
.assert op19_back = $80AA0D, error
.assert op19_colour0 = $80AA1A, error
.assert op20_store = $80AA24, error
.assert op19_next = $80AA2E, error
.assert op19_again = $80AA39, error
.assert op19_step = $80AA3D, error
.assert * <= $80AA40, error                     ; operation 39
