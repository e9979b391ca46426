; The team-panel player line: the booking count ($80:CB6B), the name rows
; of the panel player ($80:CB80, which runs on into $80:CB8E) and his
; picture, label and booking marks ($80:CC8B).
.include "reading.inc"

.segment "R80CB6B"
.org $80CB6B
.a16
.i16
booking_count:  and #$00FF                      ; $80:CB6B: SquadRecord byte 7
                pha
                and #$000F
                sta z:$18
                pla
                lsr a
                lsr a
                lsr a
                lsr a
                clc
                adc z:$18
                sta a:$16C2
booking_rts:    rts                             ; $80:CB7F
name_rows:      jsr $CBB6                       ; $80:CB80: build the rows
name_left:      ldy #$5B02                      ; $80:CB83
                lda a:$16E0
                beq name_queue
                ldy #$5B16
name_queue:                                     ; $80:CB8E: the rows' queueing
.assert booking_count = $80CB6B, error
.assert booking_rts = $80CB7F, error
.assert name_rows = $80CB80, error
.assert name_left = $80CB83, error
.assert name_queue = $80CB8E, error

; With 8-bit index registers the two LDY immediates end after their low
; bytes, whose high bytes $5B read as TCD.
.segment "R80CB80_M1X1"
.org $80CB80
.a8
.i8
                jsr $CBB6
                ldy #$02
                tcd
                lda a:$16E0
                beq name8_queue
                ldy #$16
                tcd
name8_queue:                                    ; $80:CB8E
.assert name8_queue = $80CB8E, error

.segment "R80CC8B"
.org $80CC8B
.a16
.i16
picture_line:   ldx a:$16E2                     ; $80:CC8B: the player's page
                lda z:$30,x
                xba
picture_and:    and #$0003                      ; $80:CC91: bits 0-1 of byte +$31
                asl a
                sta a:$16DE
                lda #$009A                      ; source bank $9A, no VMAIN bits
                sta z:$00
                lda a:$16E0
                ldy #$5580
                ldx #$5B45
                bit #$0002
                beq picture_queue
                ldy #$5590
                ldx #$5B59
picture_queue:  phy                             ; $80:CCB1
                ldy a:$16DE
                lda a:$9419,y
                ply
                phx
                ldx #$0020
picture_send:   jsl $808E37                     ; $80:CCBD: 32 bytes of graphics
                ply                             ; $80:CCC1
label_open:     jsl $808DE8                     ; $80:CCC2
                lda a:$15BE                     ; $80:CCC6
                asl a
                asl a
                tay
                lda a:$9421,y
label_first:    jsl $808E17                     ; $80:CCCF
                lda a:$9423,y                   ; $80:CCD3
label_second:   jsl $808E17                     ; $80:CCD6
marks_call:     jsr $CCE2                       ; $80:CCDA: three booking-mark words
line_close:     jsl $808E22                     ; $80:CCDD
line_rtl:       rtl                             ; $80:CCE1
.assert picture_line = $80CC8B, error
.assert picture_and = $80CC91, error
.assert picture_queue = $80CCB1, error
.assert picture_send = $80CCBD, error
.assert label_open = $80CCC2, error
.assert label_first = $80CCCF, error
.assert label_second = $80CCD6, error
.assert marks_call = $80CCDA, error
.assert line_close = $80CCDD, error
.assert line_rtl = $80CCE1, error
.assert * = $80CCE2, error                      ; the booking-mark words follow

; With 8-bit registers AND #$03 ends at the $00 of $80:CC93.
.segment "R80CC8B_M1X1"
.org $80CC8B
.a8
.i8
                ldx a:$16E2
                lda z:$30,x
                xba
                and #$03
picture8_end:   brk                             ; $80:CC93
.assert picture8_end = $80CC93, error
