; The series table page: the page set-up $0B:9DB7 (the two sides of the
; coming match, the page start) running on into the row routine $0B:9E34
; (one ranking row: placing, values, colours, two objects), the side team
; bytes $0B:9EC8, the placing $0B:9ED7 with the number entry $0B:9EEA, and
; the series values $0B:9EF0. The page set-up's bytes are fitted between
; its entry, its 8-bit hand-over $0B:9DBC and the row entry $0B:9E34 with
; every table read in the form the tables are listed in (long, or through
; the data bank); the row routine's between $0B:9E34 and its closing
; compare at $0B:9EC4, which the 8-bit hand-over $0B:9EC6 and the next
; routine $0B:9EC8 fix.
.include "reading.inc"

.segment "R8B9DB7"
.org $8B9DB7
.a16
.i16
page_setup:     lda a:$1652                     ; $0B:9DB7
page_cmp:       cmp #$0023                      ; $0B:9DBA
                beq page_start
                ldx #$0018                      ; $0B:9DBF: side 1, object slot 12
                lda f:$81EBC5,x
                tay
                ldx #$000C
                lda f:$82F486,x
                sta a:$0000,y
                lda #200
                sta a:$000C,y
                lda #120
                sta a:$0008,y
                lda #$0C00
                sta a:$0002,y
                ldx a:$0DA0
                lda f:$81E7D8,x
                tay
                lda #$0048
side1_copy:     jsl $8B8DC1                     ; $0B:9DEE
                ldx #$001A                      ; $0B:9DF2: side 2, object slot 13
                lda f:$81EBC5,x
                tay
                ldx #$000E
                lda f:$82F486,x
                sta a:$0000,y
                lda #200
                sta a:$000C,y
                lda #160
                sta a:$0008,y
                lda #$0E00
                sta a:$0002,y
                ldx a:$0EA0
                lda f:$81E7D8,x
                tay
                lda #$004A
side2_copy:     jsl $8B8DC1                     ; $0B:9E21
page_start:     lda a:$19A8                     ; $0B:9E25
                asl a
                tax
                lda f:$81F0E3,x
                sta a:$19AA
                stz a:$19AC
.assert page_setup = $8B9DB7, error
.assert page_cmp + 2 = $8B9DBC, error           ; where CMP #$23 ends at 8 bits
.assert side1_copy = $8B9DEE, error
.assert side2_copy = $8B9E21, error
.assert page_start = $8B9E25, error

; ... and runs on into the row routine.
page_row:       clc                             ; $0B:9E34
                lda a:$19AC
                adc a:$19AA
                tax
                lda f:$7EDD08,x
                tax
                stx a:$19AE
                phx
                jsr .loword(row_placing)        ; $0B:9E45
                jsr .loword(row_values)         ; $0B:9E48
                plx                             ; $0B:9E4B
                lda f:$81E7D8,x
                pha
                ldy a:$19AC
                lda a:$F0D3,y
                ply
row_copy:       jsl $8B8DC1                     ; $0B:9E58
                lda a:$19AC                     ; $0B:9E5C
                lsr a
                tay
                php
                sep #$20
                txa
                sta a:$1CC0,y
                plp
.a16
row_objects:    ldx a:$19AC                     ; $0B:9E69
                ldy a:$EBC5,x
                lda f:$82F486,x
                sta a:$0000,y
                lda #32
                sta a:$0008,y
                lda f:$81F12B,x
                sta a:$000C,y
                lda f:$81F11F,x
                sta a:$0002,y
                lda a:$19AE                     ; the team's own definition
                tax
                lda f:$82F59A,x
                pha
                clc
                lda a:$19AC
                adc #$000C
                tax
                ldy a:$EBC5,x
                pla
                sta a:$0000,y
                lda a:$19AC
                tax
                lda #56
                sta a:$0008,y
                lda f:$81F12B,x
                sta a:$000C,y
                lda #$0A00
                sta a:$0002,y
                lda a:$19AC                     ; the next row
                clc
                adc #$0002
                sta a:$19AC
                tax
row_cmp:        cpx #$000C                      ; $0B:9EC4
row_rts:        rts                             ; $0B:9EC7
.assert page_row = $8B9E34, error
.assert row_copy = $8B9E58, error
.assert row_objects = $8B9E69, error
.assert row_cmp = $8B9EC4, error
.assert row_cmp + 2 = $8B9EC6, error            ; where CPX #$0C ends at 8 bits
.assert * = $8B9EC8, error

; The side team bytes after the opponent look-up.
side_bytes:     jsl $8B9612                     ; $0B:9EC8
                lda a:$0EA0                     ; $0B:9ECC
                xba
                ora a:$0DA0
                sta a:$1CC6
                rts                             ; $0B:9ED6
.assert side_bytes = $8B9EC8, error

; A team's placing, and the number entry that shares its call.
row_placing:    lda f:$7EDD50,x                 ; $0B:9ED7
                tax
                ldy a:$19AC
                lda a:$F0EF,y
                tay
                lda #$D983                      ; $0B:9EE3
placing_call:   jsr $9DB2         ; $0B:9EE6
                rts                             ; $0B:9EE9
print_at:       tay                             ; $0B:9EEA
                lda #$D983
                bra placing_call
.assert row_placing = $8B9ED7, error
.assert placing_call = $8B9EE6, error
.assert print_at = $8B9EEA, error

; The two values of the row's series word: high byte, then low byte.
row_values:     ldx a:$19AE                     ; $0B:9EF0
                lda f:$7EDC26,x
                sta a:$19B0
                xba
values_and:     and #$00FF                      ; $0B:9EFB
                tax
                ldy a:$19AC
                lda a:$F0FB,y
                jsr .loword(print_at)           ; $0B:9F05
                lda a:$19B0                     ; $0B:9F08
                and #$00FF
                tax
                ldy a:$19AC
                lda a:$F107,y
                jsr .loword(print_at)           ; $0B:9F15
                rts                             ; $0B:9F18
.assert row_values = $8B9EF0, error
.assert values_and + 2 = $8B9EFD, error         ; where AND #$FF ends at 8 bits
.assert * = $8B9F19, error

; 8-bit: LDA $1652, CMP #$23; the interpreter goes on at $0B:9DBC.
.segment "R8B9DB7_M1X1"
.org $8B9DB7
.a8
.i8
                lda a:$1652
                cmp #$23
page8_end:                                      ; $0B:9DBC
.assert page8_end = $8B9DBC, error

; The row routine with 8-bit index registers: the accumulator is 8-bit up
; to the PLP and comes back 16-bit from the palette copy, so only the
; closing compare reads otherwise (CPX #$0C; the interpreter goes on).
.segment "R8B9EC4_M1X1"
.org $8B9EC4
.a16
.i8
                cpx #$0C                        ; $0B:9EC4
row8_end:                                       ; $0B:9EC6
.assert row8_end = $8B9EC6, error

; 8-bit: the placing's bytes from $0B:9EE3 read as LDA #$83, CMP $B220,Y,
; STA $A860,X, LDA #$83, CMP $F680,Y, then the values' opening; the
; interpreter goes on at $0B:9EFD.
.segment "R8B9ED7_M1X1"
.org $8B9ED7
.a8
.i8
                lda f:$7EDD50,x
                tax
                ldy a:$19AC
                lda a:$F0EF,y
                tay
                lda #$83                        ; $0B:9EE3
                cmp a:$B220,y
                sta a:$A860,x
                lda #$83
                cmp a:$F680,y
                ldx a:$19AE                     ; $0B:9EF0
                lda f:$7EDC26,x
                sta a:$19B0
                xba
                and #$FF
placing8_end:                                   ; $0B:9EFD
.assert placing8_end = $8B9EFD, error
