; The replay recorder of bank $8B: the start of recording $8B:A966 (index
; reset $8B:A997, buffer reset $8B:A9E2), the block and unblock entries
; $8B:A96F and $8B:A976, the reset entry $8B:A97A, the index append
; $8B:A9B2, the per-frame recorder $8B:AA1B and its ball and player block
; writers $8B:AF2D and $8B:AF87. The record ring lies in bank $7F from
; $0400, its 512-slot index below it.
;
; The bytes are fitted to the stated addresses: the buffer reset takes its
; first index from the write pointer just stored (TAX) so that its RTL is
; the $8B:AA1A the recorder's block test branches back to; the recorder
; steps its offset by four INX, drops the two from the record end by SEC
; and SBC #$0002, and its drop loop subtracts with the carry its compare
; left set and returns through the RTL at $8B:AB17.
.include "reading.inc"

.segment "R8BA966"
.org $8BA966
.a16
.i16
start_rec:      jsl $8BA997                     ; $8B:A966: index reset
                jsl $8BA9E2                     ; buffer reset
                rtl
block_rec:      lda #$0001                      ; $8B:A96F
                sta a:$18A2
block_rtl:      rtl                             ; $8B:A975
.assert start_rec = $8BA966, error
.assert block_rec = $8BA96F, error
.assert block_rec + 2 = $8BA971, error          ; the 8-bit reading's end
.assert block_rtl = $8BA975, error
.assert * = $8BA976, error

; $8B:A96F with an 8-bit accumulator: LDA #$01, then the immediate's high
; byte; the interpreter goes on at $8B:A971.
.segment "R8BA96F_M1X1"
.org $8BA96F
.a8
.i8
                lda #$01
block_m1_end:   brk                             ; $8B:A971
.assert block_m1_end = $8BA971, error

; The unblock and the reset entry have 8-bit variants only: their bytes
; as 8-bit instructions up to where the interpreter goes on ($8B:A985).
.segment "R8BA976"
.org $8BA976
.a8
.i8
unblock_rec:    stz a:$18A2                     ; $8B:A976
                rtl
reset_entry:    jsl $8BA997                     ; $8B:A97A
                lda #$00                        ; $8B:A97E: the bytes of
                ora z:$8D                       ; LDA #$0500, STA $18BC,
                ldy a:$A918,x                   ; LDA #$1000 at 8 bits
reset_end:      brk                             ; $8B:A985
.assert unblock_rec = $8BA976, error
.assert reset_entry = $8BA97A, error
.assert reset_end = $8BA985, error

.segment "R8BA997"
.org $8BA997
.a16
.i16
index_reset:    ldx #$0000                      ; $8B:A997
                stz a:$18A4                     ; next slot
                stx a:$18A6                     ; oldest slot
                stz a:$18A8                     ; index wrapped
                lda #$0000
index_clear:    sta f:$7F0000,x                 ; $8B:A9A6
                inx
                inx
                cpx #$0400
                bcc index_clear
                rtl
.assert index_reset = $8BA997, error
.assert index_reset + 2 = $8BA999, error        ; the 8-bit reading's end
.assert * = $8BA9B2, error

; Index append: A = the record start.
index_add:      ldx a:$18A4                     ; $8B:A9B2
                sta f:$7F0000,x
                inx
                inx
                cpx #$0400
                bcc index_next
                ldx #$0001                      ; the index has wrapped
                stx a:$18A8
                ldx #$0000
index_next:     stx a:$18A4
                ldy a:$18A8
                beq index_rts
                ldx a:$18A6                     ; the oldest slot moves on
                inx
                inx
                cpx #$0400
                bcc index_oldest
                ldx #$0000
index_oldest:   stx a:$18A6
index_rts:      rts
.assert index_add = $8BA9B2, error
.assert * = $8BA9E2, error

buffer_reset:   lda #$0500                      ; $8B:A9E2
                sta a:$18BC                     ; team-1 sample page
                lda #$1000
                sta a:$18BE                     ; team-2 sample page
                stz a:$18A2
                stz a:$18AC
                lda #$0400
                sta a:$18A0                     ; write pointer
                tax
                lda #$0000
buffer_clear1:  sta f:$7F0000,x
                inx
                inx
                cpx #$4000
                bcc buffer_clear1
                lda #$0000
                ldx #$4000
buffer_clear2:  sta f:$7F0000,x
                inx
                inx
                cpx #$7700
                bcc buffer_clear2
buffer_rtl:     rtl                             ; $8B:AA1A
.assert buffer_reset = $8BA9E2, error
.assert buffer_reset + 7 = $8BA9E9, error       ; the 8-bit reading's end
.assert buffer_rtl = $8BAA1A, error

; The per-frame recorder.
record:         lda a:$18A2                     ; $8B:AA1B
                bne buffer_rtl                  ; blocked
                stz z:$02
                ldy #$0500
count_loop:     lda a:$001E,y
                bne count_next
                lda a:$0030,y
                bmi count_next
                inc z:$02
count_next:     tya
                clc
                adc #$0100
                tay
                cpy #$1B00
                bcc count_loop
                lda z:$02
                inc a
record_ldy9:    ldy #$0009                      ; $8B:AA3F
                jsl $808AD8                     ; (n + 1) x 9
                clc
                adc #$000E
                clc
                adc a:$18A0
                cmp #$76FF
                bcc record_fits
                lda #$0400                      ; restart at $0400
                sta a:$18A0
                lda #$0001
                sta a:$18AC
record_fits:    lda a:$18A0
                jsr .loword(index_add)
                tax
                lda a:$13C0                     ; camera x
                sta f:$7F0000,x
                lda a:$13D0                     ; camera y
                sta f:$7F0002,x
                inx
                inx
                inx
                inx
                ldy #$0400
                jsr .loword(ball_block)
                txa                             ; the link word, S + 17
                clc
                adc #$0004
                sta f:$7F0000,x
                inx
                inx
                stx z:$00                       ; where the last-block word goes
                inx
                inx
                ldy a:$18BC                     ; the two samples
                lda a:$005E,y
                sta f:$7F0000,x
                inx
                inx
                ldy a:$18BE
                lda a:$005E,y
                sta f:$7F0000,x
                inx
                inx
                lda a:$1ACC                     ; the packed word
                xba
                sta z:$04
                lda a:$11E6
                asl a
                tay
                lda a:$AEDD,y
                tay
                lda a:$002C,y
                ora z:$04
                sta f:$7F0000,x
                inx
                inx
                stx z:$02                       ; the first player block
                ldy #$0500
player_loop:    lda a:$001E,y
                bne player_next
                lda a:$0030,y
                bmi player_next
player_call:    jsr .loword(player_block)       ; $8B:AACE
player_next:    tya
                clc
                adc #$0100
                tay
                cpy #$1B00
                bcc player_loop
                stx a:$18A0                     ; the record end
                txa
                cpx z:$02
                beq record_last
                sec
                sbc #$0002
record_last:    ldx z:$00
                sta f:$7F0000,x
                lda a:$18BC                     ; the next samples
                clc
                adc #$0100
                cmp #$1000
                bcc record_sample1
                lda #$0500
record_sample1: sta a:$18BC                     ; $8B:AAFD
                lda a:$18BE
                clc
                adc #$0100
                cmp #$1B00
                bcc record_sample2
                lda #$1000
record_sample2: sta a:$18BE
                lda a:$18AC
                bne drop_start
drop_rtl:       rtl                             ; $8B:AB17
drop_start:     ldx a:$18A6
drop_loop:      lda a:$18A0
                cmp f:$7F0000,x
                bcc drop_rtl                    ; the oldest starts above
                sbc f:$7F0000,x
                bpl drop_near
                eor #$FFFF
                inc a
drop_near:      cmp #$1000
                bcs drop_rtl
                inx
                inx
                cpx #$0400
                bcc drop_slot
                ldx #$0000
drop_slot:      stx a:$18A6
                bra drop_loop
.assert record = $8BAA1B, error
.assert record_ldy9 + 2 = $8BAA41, error        ; the 8-bit reading's end
.assert player_call = $8BAACE, error
.assert record_sample1 = $8BAAFD, error
.assert drop_rtl = $8BAB17, error
.assert * = $8BAB42, error                      ; the replay dispatcher

; $8B:A997 with an 8-bit index: LDX #$00, then the immediate's high byte.
.segment "R8BA997_M1X1"
.org $8BA997
.a8
.i8
                ldx #$00
index_m1_end:   brk                             ; $8B:A999
.assert index_m1_end = $8BA999, error

; $8B:A9E2 with 8-bit registers: LDA #$00, ORA $8D, LDY $A918,X.
.segment "R8BA9E2_M1X1"
.org $8BA9E2
.a8
.i8
                lda #$00
                ora z:$8D
                ldy a:$A918,x
buffer_m1_end:  brk                             ; $8B:A9E9
.assert buffer_m1_end = $8BA9E9, error

; The ball block: Y = the ball's page, X = the offset in bank $7F.
.segment "R8BAF2D"
.org $8BAF2D
.a16
.i16
ball_block:     lda a:$0042,y                   ; $8B:AF2D
                sta f:$7F0000,x
                lda a:$0008,y                   ; x
                sta f:$7F0002,x
                lda a:$000C,y                   ; y
                sta f:$7F0004,x
                lda a:$0010,y                   ; height
                sta f:$7F0006,x
                sep #$20
                lda a:$001C,y
                sta f:$7F0008,x
                rep #$20
                txa
                clc
                adc #$0009
                tax
                rts
.assert ball_block = $8BAF2D, error
.assert * <= $8BAF5D, error                     ; the ball block copy

; A player block: Y = the page, X = the offset in bank $7F.
.segment "R8BAF87"
.org $8BAF87
.a16
.i16
player_block:   sty z:$1E                       ; $8B:AF87
                lda a:$0004,y
player_and:     and #$00FF
                ora z:$1E                       ; the page number above
                sta f:$7F0000,x
                lda a:$0014,y
                sta f:$7F0002,x
                lda a:$0008,y                   ; x
                sta f:$7F0004,x
                lda a:$000C,y                   ; y
                sta f:$7F0006,x
                sep #$20
                lda a:$0010,y                   ; the height's low byte
                sta f:$7F0008,x
                rep #$20
                txa
                clc
                adc #$0009
                tax
                rts
.assert player_block = $8BAF87, error
.assert player_and + 2 = $8BAF8E, error         ; the 8-bit reading's end
.assert * = $8BAFBC, error                      ; the scenery placement

; $8B:AF87 with 8-bit registers: STY $1E, LDA $0004,Y, AND #$FF.
.segment "R8BAF87_M1X1"
.org $8BAF87
.a8
.i8
                sty z:$1E
                lda a:$0004,y
                and #$FF
player_m1_end:  brk                             ; $8B:AF8E
.assert player_m1_end = $8BAF8E, error

; $8B:AA1B with 8-bit registers: the block test reads alike; from $8B:AA24
; the count's bytes run out of step (the high byte $05 of LDY #$0500 reads
; as ORA $B9, the high byte $1B of CPY #$1B00 as TCS), and LDY #$09 ends
; at the $00 of $8B:AA41.
.segment "R8BAA1B_M1X1"
.org $8BAA1B
.a8
.i8
                lda a:$18A2
                bne $8BAA1A
                stz z:$02
                ldy #$00
                ora z:$B9
                asl a:$D000,x
                ora [$B9]
                bmi $8BAA2D
rec_m1_bmi:     bmi $8BAA31                     ; $8B:AA2D
                inc z:$02
rec_m1_tya:     tya                             ; $8B:AA31
                clc
                adc #$00
                ora ($A8,x)
                cpy #$00
                tcs
                bcc $8BAA25                     ; never taken: the carry is set
                lda z:$02
                inc a
                ldy #$09
record_m1_end:  brk                             ; $8B:AA41
.assert rec_m1_bmi = $8BAA2D, error
.assert rec_m1_tya = $8BAA31, error
.assert record_m1_end = $8BAA41, error

; The replay dispatcher's 8-bit reading branches back to $8B:AB39, the
; offset byte of the drop loop's BCC: with the high byte of LDX #$0000 it
; reads as ORA $A2,S, up to the $00 at $8B:AB3B.
.segment "R8BAB39_M1X1"
.org $8BAB39
.a8
.i8
                ora $A2,s
dispatch_m1_back: brk                           ; $8B:AB3B
.assert dispatch_m1_back = $8BAB3B, error
