; The ball's arrival-time divides: how many frames the ball needs, moving on
; with its velocity, to reach a side line, the object's y, the object's
; pitch x, an end line or a line 8 units inside an end line. Each forms a
; distance in whole units (A) and a rate in 1/256 units per frame (Y) and
; runs the shared divide tail at $80:D8A0, which leaves the frame count in Y.
.include "reading.inc"

.segment "R80D80F"
.org $80D80F
.a16
.i16
side_arrival:   ldx #$0400                      ; $80:D80F: the ball page
                lda a:$0027,x                   ; its y velocity (8.8)
                bmi side_low
                tay
                lda a:$12A4                     ; the pitch width
                sec
                sbc a:$002C,x
                bmi side_behind
                jmp .loword(divide)
side_behind:    rtl                             ; $80:D824
side_low:       eor #$FFFF                      ; $80:D825: the ones' complement
                tay
side_low_y:     lda a:$002C,x                   ; $80:D829
                bpl divide
side_low_rtl:   rtl                             ; $80:D82E
y_arrival:      ldx #$0400                      ; $80:D82F
                lda a:$0027,x
                bmi y_low
                tay
                lda z:$0C                       ; the object's y
                sec
                sbc a:$000C,x
                bpl divide
y_high_rtl:     rtl                             ; $80:D840
y_low:          eor #$FFFF                      ; $80:D841
                tay
y_low_y:        lda a:$000C,x                   ; $80:D845
                sec
                sbc z:$0C
                bpl divide
y_low_rtl:      rtl                             ; $80:D84D
x_arrival:      ldx #$0400                      ; $80:D84E
                lda z:$6E                       ; bit 0 of `flags`: the direction
                lsr a
                bcc x_low
                lda a:$0023,x                   ; x velocity - y velocity
                sec
                sbc a:$0027,x
                tay
                lda z:$2A
                sec
                sbc a:$002A,x
                bpl divide
x_high_rtl:     rtl                             ; $80:D866
x_low:          lda a:$0027,x                   ; $80:D867: y velocity - x velocity
                sec
                sbc a:$0023,x
                tay
                lda a:$002A,x
                sec
                sbc z:$2A
                bpl divide
x_low_rtl:      rtl                             ; $80:D877
end_arrival:    ldx #$0400                      ; $80:D878
                lda z:$6E
                lsr a
                bcc end_low
                lda a:$0023,x
                sec
                sbc a:$0027,x
                bmi x_low_rtl                   ; moving away: return with the rate
                tay
                lda a:$12A2                     ; the pitch length
                sec
                sbc a:$002A,x
                bra divide
end_low:        lda a:$0027,x                   ; $80:D893
                sec
                sbc a:$0023,x
                bmi x_low_rtl
                tay
                lda a:$002A,x                   ; runs on into the divide
divide:         asl a                           ; $80:D8A0: distance x 16
                asl a
                asl a
                asl a
                sta a:$4204
                tya
                lsr a                           ; bits 4-11 of the rate
                lsr a
                lsr a
                lsr a
                sep #$20
                sta a:$4206
                lda #$03
divide_wait:    dec a                           ; $80:D8B3
                bne divide_wait
divide_read:    rep #$20                        ; $80:D8B6
                lda #$0000
                ldy a:$4214                     ; the quotient
divide_rtl:     rtl                             ; $80:D8BE
inner_arrival:  lda z:$6E                       ; $80:D8BF
                lsr a
                bcc inner_low
                lda a:$0423                     ; the ball's x velocity ...
                sec
                sbc a:$0427                     ; ... less its y velocity
                tay
                lda a:$12A2
                sec
inner_high_sbc: sbc #$0008                      ; $80:D8D0
                sta z:$40
                sec
                sbc a:$042A                     ; the ball's pitch x
                bpl divide
inner_high_rtl: rtl                             ; $80:D8DB
inner_low:      lda a:$0427                     ; $80:D8DC
                sec
                sbc a:$0423
                tay
inner_low_lda:  lda #$0008                      ; $80:D8E4
                sta z:$40
                lda a:$042A
                sec
                sbc #$0008
                bpl divide
inner_low_rtl:  rtl                             ; $80:D8F2
.assert side_arrival = $80D80F, error
.assert side_behind = $80D824, error
.assert side_low = $80D825, error
.assert side_low_y + 2 = $80D82B, error         ; where the 8-bit reading stops
.assert side_low_rtl = $80D82E, error
.assert y_arrival = $80D82F, error
.assert y_high_rtl = $80D840, error
.assert y_low = $80D841, error
.assert y_low_y + 2 = $80D847, error
.assert y_low_rtl = $80D84D, error
.assert x_arrival = $80D84E, error
.assert x_high_rtl = $80D866, error
.assert x_low = $80D867, error
.assert x_low_rtl = $80D877, error
.assert end_arrival = $80D878, error
.assert end_low = $80D893, error
.assert divide = $80D8A0, error
.assert divide_wait = $80D8B3, error
.assert divide_read = $80D8B6, error
.assert divide_rtl = $80D8BE, error
.assert inner_arrival = $80D8BF, error
.assert inner_high_sbc + 2 = $80D8D2, error
.assert inner_high_rtl = $80D8DB, error
.assert inner_low = $80D8DC, error
.assert inner_low_lda + 2 = $80D8E6, error
.assert inner_low_rtl = $80D8F2, error
.assert * = $80D8F3, error

; The same bytes with 8-bit registers. LDX #$0400 reads as LDX #$00 and
; the two bytes after it as TSB and AND, so X = 0 and A is the caller's.
.segment "R80D80F_M1X1"
.org $80D80F
.a8
.i8
                ldx #$00                        ; $80:D80F
                tsb z:$BD
                and [$00]
                bmi side_low_m1
                tay
                lda a:$12A4
                sec
                sbc a:$002C,x
                bmi side_behind_m1
                jmp .loword(divide)
side_behind_m1: rtl                             ; $80:D824
side_low_m1:    eor #$FF                        ; $80:D825
                sbc f:$2CBDA8,x
side_m1_end:    brk                             ; $80:D82B: the interpreter goes on
.assert side_behind_m1 = $80D824, error
.assert side_m1_end = $80D82B, error

.segment "R80D82F_M1X1"
.org $80D82F
.a8
.i8
                ldx #$00                        ; $80:D82F
                tsb z:$BD
                and [$00]
                bmi y_low_m1
                tay
                lda z:$0C
                sec
                sbc a:$000C,x
                bpl divide
                rtl                             ; $80:D840
y_low_m1:       eor #$FF                        ; $80:D841
                sbc f:$0CBDA8,x
y_m1_end:       brk                             ; $80:D847
.assert y_low_m1 = $80D841, error
.assert y_m1_end = $80D847, error

; $80:D84E and $80:D878 lose their bit test: both run the bit-set path.
.segment "R80D84E_M1X1"
.org $80D84E
.a8
.i8
                ldx #$00                        ; $80:D84E
                tsb z:$A5
                ror a:$904A
                ora ($BD),y
                and $00,s
                sec                             ; $80:D859
                sbc a:$0027,x
                tay
                lda z:$2A
                sec
                sbc a:$002A,x
                bpl divide
x_high_rtl_m1:  rtl                             ; $80:D866
.assert x_high_rtl_m1 = $80D866, error

.segment "R80D878_M1X1"
.org $80D878
.a8
.i8
                ldx #$00                        ; $80:D878
                tsb z:$A5
                ror a:$904A
                ora ($BD,s),y
                and $00,s
                sec                             ; $80:D883
                sbc a:$0027,x
                bmi x_low_rtl
                tay
                lda a:$12A2
                sec
                sbc a:$002A,x
                bra divide
.assert * = $80D893, error

.segment "R80D8BF_M1X1"
.org $80D8BF
.a8
.i8
                lda z:$6E                       ; $80:D8BF
                lsr a
                bcc inner_low_m1
                lda a:$0423
                sec
                sbc a:$0427
                tay
                lda a:$12A2
                sec
                sbc #$08
inner_m1_high:  brk                             ; $80:D8D2
.assert inner_m1_high = $80D8D2, error

.segment "R80D8DC_M1X1"
.org $80D8DC
.a8
.i8
inner_low_m1:   lda a:$0427                     ; $80:D8DC
                sec
                sbc a:$0423
                tay
                lda #$08
inner_m1_low:   brk                             ; $80:D8E6
.assert inner_low_m1 = $80D8DC, error
.assert inner_m1_low = $80D8E6, error
