; The link records from the sorted player list ($83:CEFF): the record list
; of the set index ($81:AF87), its team-1 records to the team-1 pages of
; the list at $1D40 in list order, then its team-2 records (from the word
; with bit 15 set, up to $00FF) to the team-2 pages; the filter $83:CF7D
; picks its test by the set-up kind $00C0 through the table $83:CF86.
.include "reading.inc"

.segment "R83CEFF"
.org $83CEFF
.a16
.i16
sorted:         lda a:$11E6                     ; $83:CEFF: the set index
                asl a
                tay
                lda a:$AF87,y                   ; the record list
                sta z:$00
sorted_list:    lda #$1D40                      ; $83:CF09: the sorted list
                sta z:$02
                lda ($00)                       ; team 1's first record
                tax
t1_next:        lda ($02)                       ; $83:CF11
t1_end:         beq t2                          ; $83:CF13
t1_cmp:         cmp #$1000                      ; $83:CF15: a team-2 page
                bcs t1_skip
                tay
t1_filter:      jsr .loword(filter)             ; $83:CF1B
t1_ret:         bcs t1_skip                     ; $83:CF1E
                sty z:$2C,x                     ; the record's page
t1_flag:        lda #$0080                      ; $83:CF22: the page is linked
                ora a:$006E,y
                sta a:$006E,y
                lda z:$2A,x
                sta a:$005C,y
                lda z:$00                       ; the next record
                inc a
                inc a
                sta z:$00
                lda ($00)
                bmi t2                          ; bit 15: team 2's first
                tax
t1_skip:        inc z:$02                       ; $83:CF3B
                inc z:$02
                bra t1_next
t2:             and #$7FFF                      ; $83:CF41
                tax
                lda #$1D40
                sta z:$02
t2_next:        lda ($02)                       ; $83:CF4A
                beq sorted_end
                cmp #$1000                      ; a team-1 page
                bcc t2_skip
                tay
t2_filter:      jsr .loword(filter)             ; $83:CF54
                bcs t2_skip
                sty z:$2C,x
                lda #$0080
                ora a:$006E,y
                sta a:$006E,y
                lda z:$2A,x
                sta a:$005C,y
                inc z:$00
                inc z:$00
                lda ($00)
                tax
                cpx #$00FF                      ; the end of the list
                beq sorted_end
t2_skip:        inc z:$02                       ; $83:CF75
                inc z:$02
                bra t2_next
sorted_end:     rtl                             ; $83:CF7B
.assert sorted = $83CEFF, error
.assert sorted_list = $83CF09, error
.assert t1_next = $83CF11, error
.assert t1_end = $83CF13, error
.assert t1_cmp = $83CF15, error
.assert t1_filter = $83CF1B, error
.assert t1_ret = $83CF1E, error
.assert t1_flag + 2 = $83CF24, error            ; where LDA #$80 ends at 8 bits
.assert t1_skip = $83CF3B, error
.assert t2 = $83CF41, error
.assert t2_next = $83CF4A, error
.assert t2_filter = $83CF54, error
.assert t2_skip = $83CF75, error
.assert sorted_end = $83CF7B, error
.assert * <= $83CF7D, error

; ---- $83:CF7D: the filter; X kept on the stack for the tests' exits ---------
.segment "R83CF7D"
.org $83CF7D
.a16
.i16
filter:         phx                             ; $83:CF7D
                lda a:$00C0                     ; the set-up kind
                asl a
                tax
filter_jmp:     jmp ($CF86,x)                   ; $83:CF83
.assert filter = $83CF7D, error
.assert filter_jmp = $83CF83, error
.assert * = $83CF86, error                      ; the filter's table (15 words)

.segment "R83CFA4"
.org $83CFA4
.a16
.i16
test_page:      tdc                             ; $83:CFA4: kind 3
                cmp a:$11E8                     ; the restart set-up page
                beq refuse
test_keeper:    lda z:$30                       ; $83:CFAA: every other kind
test_cmp:       cmp #$0001
                beq refuse
                plx                             ; accept
                clc
                rts
refuse:         plx
                sec
                rts
.assert test_page = $83CFA4, error
.assert test_keeper = $83CFAA, error
.assert test_cmp + 2 = $83CFAE, error           ; where CMP #$01 ends at 8 bits

; With 8-bit registers LDA $11E6, ASL, TAY, LDA $AF87,Y and STA $00 work on
; bytes; LDA #$1D40 reads as LDA #$40 and ORA $0285,X (the $1D, the STA's
; bytes); CMP #$1000 as CMP #$00 and a BPL to $83:CEC9 (the $10 and the BCS
; opcode), whose offset byte and the TAY read as AND ($A8,X), so Y keeps
; the record-list index; the filter is called, and LDA #$0080 ends at
; $83:CF24.
.segment "R83CEFF_M1X1"
.org $83CEFF
.a8
.i8
                lda a:$11E6
                asl a
                tay
                lda a:$AF87,y
                sta z:$00
                lda #$40
                ora a:$0285,x
                lda ($00)
                tax
sorted_m1_next: lda ($02)
                beq t2
                cmp #$00
sorted_m1_bpl:  bpl $83CEC9
                and ($A8,x)                     ; the $21 and the TAY byte
                jsr .loword(filter)
                bcs sorted_m1_skip
                sty z:$2C,x
                lda #$80
sorted_m1_end:
.assert sorted_m1_bpl = $83CF17, error
.assert sorted_m1_end = $83CF24, error

; The skip at 8 bits: INC $02 twice (the low byte) and back to $83:CF11.
.segment "R83CF3B_M1X1"
.org $83CF3B
.a8
.i8
sorted_m1_skip: inc z:$02
                inc z:$02
                bra sorted_m1_next
.assert * = $83CF41, error

.segment "R83CFA4_M1X1"
.org $83CFA4
.a8
.i8
                tdc
                cmp a:$11E8
                beq refuse
                lda z:$30
                cmp #$01
test_m1_end:
.assert test_m1_end = $83CFAE, error
