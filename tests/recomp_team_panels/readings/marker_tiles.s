; The panels' fixed marker pairs $80:CC59 and the booking marks $80:CCE2
; with their inner entry $80:CCFC: tile words appended to the VRAM transfer
; queue ($80:8DE8 opens an entry, $80:8E17 appends a word, $80:8E22 closes).
.include "reading.inc"

.segment "R80CC59"
.org $80CC59
.a16
.i16
marker_pairs:   ldy #$5B42                      ; $80:CC59: row 26, columns 2-3
                jsl $808DE8
left_b0:        lda #$20B0                      ; $80:CC60
                jsl $808E17
                lda #$20B1
                jsl $808E17
                jsl $808E22
right_ldy:      ldy #$5B56                      ; $80:CC72: row 26, columns 22-23
                jsl $808DE8
right_b2:       lda #$20B2                      ; $80:CC79
                jsl $808E17
                lda #$20B3
                jsl $808E17
pairs_jml:      jml $808E22                     ; $80:CC87: its RTL returns to our caller
.assert marker_pairs = $80CC59, error
.assert left_b0 + 2 = $80CC62, error            ; where LDA #$20B0 ends at 8 bits
.assert right_ldy = $80CC72, error
.assert right_b2 = $80CC79, error
.assert pairs_jml = $80CC87, error
.assert * = $80CC8B, error

; With an 8-bit index each LDY ends after its low byte and the high byte $5B
; reads as TCD.
.segment "R80CC59_M0X1"
.org $80CC59
.a16
.i8
                ldy #$42
                tcd
                jsl $808DE8
                lda #$20B0
                jsl $808E17
                lda #$20B1
                jsl $808E17
                jsl $808E22
                ldy #$56
                tcd
                jsl $808DE8
                lda #$20B2
                jsl $808E17
                lda #$20B3
                jsl $808E17
                jml $808E22

; With 8-bit registers as well the high byte $20 of LDA #$20B0 reads as a
; JSR into work RAM ($80:1722): the interpreter goes on there.
.segment "R80CC59_M1X1"
.org $80CC59
.a8
.i8
                ldy #$42
                tcd
                jsl $808DE8
                lda #$B0
pairs8_jsr:     jsr $1722                       ; $80:CC62
.assert pairs8_jsr = $80CC62, error

.segment "R80CCE2"
.org $80CCE2
.a16
.i16
booking_marks:  ldy a:$16C2                     ; $80:CCE2: the booking count
                cpy #$0004
                bcs marks_sent_off              ; 4 and more, unsigned
                cpy #$0001
                beq marks_one
                cpy #$0002
                beq marks_two
                cpy #$0003
                beq marks_three
                lda #$0000                      ; none: three blanks
mark_first:     jsl $808E17                     ; $80:CCFC: A, then two blanks
mark_first_ret: lda #$0000                      ; $80:CD00
mark_second:    jsl $808E17                     ; $80:CD03
mark_sec_ret:   lda #$0000                      ; $80:CD07
mark_third:     jsl $808E17                     ; $80:CD0A
marks_rts:      rts                             ; $80:CD0E
marks_sent_off: lda #$24D0                      ; $80:CD0F
                bra mark_first
marks_one:      lda #$24D1                      ; $80:CD14
                bra mark_first
marks_two:      lda #$24D1                      ; $80:CD19
                jsl $808E17
                lda #$24D1
                bra mark_second
marks_three:    lda #$24D1                      ; $80:CD25
                jsl $808E17
                lda #$24D1
                jsl $808E17
                lda #$24D1
                bra mark_third
.assert booking_marks = $80CCE2, error
.assert mark_first = $80CCFC, error
.assert mark_first_ret = $80CD00, error
.assert mark_second = $80CD03, error
.assert mark_sec_ret = $80CD07, error
.assert mark_third = $80CD0A, error
.assert marks_rts = $80CD0E, error
.assert marks_sent_off = $80CD0F, error
.assert marks_one = $80CD14, error
.assert marks_two = $80CD19, error
.assert marks_three = $80CD25, error
.assert * = $80CD38, error                      ; the booking refresh
