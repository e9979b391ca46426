; The line-up player byte lookup: $83:DBCB takes a line-up position, reads
; the roster index from the side's line-up table and joins $83:DBE3, which
; takes a roster index and returns the byte five places after the table
; $95EB's address for it (plus $C8 for team 2). Fitted between $83:DBCB,
; $83:DBE3 and the gap before $83:DC0F.
.include "reading.inc"

.segment "R83DBCB"
.org $83DBCB
.a16
.i16
by_position:    clc                             ; $83:DBCB
                adc #$3F90
                tax
                tdc
                cmp #$08A0
                beq position_read
                txa                             ; $83:DBD6: team 2's table
                clc
                adc #$0014
                tax
position_read:  lda f:$7E0000,x                 ; $83:DBDC
                and #$001F
by_roster:      asl a                           ; $83:DBE3
                tax
                lda a:$95EB,x
                tax
                tdc
                cmp #$08A0
                beq roster_read
                txa                             ; $83:DBEF: team 2's copy
                clc
                adc #$00C8
                tax
roster_read:    lda f:$7E0005,x                 ; $83:DBF5
                and #$00FF
                rts                             ; $83:DBFC
.assert by_position = $83DBCB, error
.assert position_read = $83DBDC, error
.assert by_roster = $83DBE3, error
.assert roster_read = $83DBF5, error
.assert * <= $83DC0F, error
