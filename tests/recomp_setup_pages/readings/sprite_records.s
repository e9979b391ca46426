; The attached sprite records: each player of the first eleven whose squad
; record gives a hair style (the low nibble of byte 6) gets a WRAM record
; from the pointer tables of bank $81, filled with his page as its owner, a
; style offset and two tile words taken from the table of base tile words.
.include "reading.inc"

.segment "R83CAB1"
.org $83CAB1
.a16
.i16
sprite_records: lda #$AF0D                      ; $83:CAB1: the base tile words
                sta z:$0C
records_page:   lda #$0500                      ; $83:CAB6
                tcd
                lda #$AF01                      ; team 1's record addresses
                ldx #$3F90
                ldy #$3DF6
records_call1:  jsr .loword(team_records)
                lda #$AF07                      ; team 2's, from the page the
                ldx #$3FA4                      ; team-1 pass ends on
                ldy #$3EBE
records_call2:  jsr .loword(team_records)
                lda #$0000
                tcd
                rtl
.assert sprite_records = $83CAB1, error
.assert records_page + 1 = $83CAB7, error       ; where the 8-bit reading stops

; One team's pages from D on: A = its first record-address entry, X = its
; line-up, Y = its squad records minus 10.
team_records:   phb                             ; $83:CAD7
                pea $7E00
                plb
                plb
                sta a:$0000
                sty a:$0006
                lda #$0003
                sta z:$04                       ; +$04 of the first page
                lda #$000B
                sta a:$0002                     ; pages to walk
                stx a:$0008                     ; the slot's line-up byte
record_next:    ldx a:$0008
                lda a:$0000,x
                and #$00FF                      ; the whole line-up byte
                tax
record_squad:   jsr $CA79                       ; X = the squad record
                lda a:$0006,x
                and #$000F                      ; the hair style
                beq record_step
record_fill:    jsr .loword(attach_record)
                inc a:$0000
                inc a:$0000
                inc a:$000C
                inc a:$000C
                dec a:$0004                     ; records still to give
                beq records_end
record_step:    inc a:$0008
                tdc
                clc
                adc #$0100
                tcd
                dec a:$0002
                bne record_next
records_end:    plb
                rts
.assert team_records = $83CAD7, error

; One record for the page at D: A = the hair style (1-15); $0000 and $000C
; point at the record's address and its base tile word in bank $81.
attach_record:  dec a                           ; $83:CB2A
                asl a
                asl a
                tay                             ; the style offset
                ldx a:$0000
                lda f:$810000,x                 ; the record
                tax
                tya
                sta a:$0016,x
                tdc
                sta a:$001C,x                   ; its owner
                lda z:$02
                and #$FE00
                sta z:$40                       ; the owner's attribute bits
                txy
                ldx a:$000C
                lda f:$810000,x                 ; the base tile word
                sta a:$001A,y
                clc
                adc #$FE5B
                clc
                adc z:$40
                sta a:$0002,y
                rts
.assert attach_record = $83CB2A, error
.assert * = $83CB5B, error

; With 8-bit registers LDA #$AF0D reads as LDA #$0D, and the bytes of
; STA $0C and the opcode after it as a long load.
.segment "R83CAB1_M1X1"
.org $83CAB1
.a8
.i8
                lda #$0D                        ; $83:CAB1
                lda f:$A90C85
.assert * = $83CAB7, error
