; The direction from an object to a point, 0-63: the entries load the two
; points into +$40..+$46 and run into the body $80:F47F, which takes the
; quadrant from the signs, halves both magnitudes until the larger is
; below 8, and reads the angle and the quadrant's base from DB:$9B3F and
; DB:$9B3B.

.include "reading.inc"

; $80:F423 exists only with 8-bit registers: the byte at $0060,Y; BIT #$00
; makes the branch always taken, into the bytes of $80:F419.
.segment "R80F423"
.org $80F423
.a8
.i8
dir_record8:    lda a:$0060,y                   ; $80:F423
                bit #$00
                beq $80F41A
.assert dir_record8 = $80F423, error
.assert * = $80F42A, error

.segment "R80F431"
.org $80F431
.a16
.i16
dir_to_record:  lda a:$0008,y                   ; $80:F431: the record at Y
                sta z:$40
                lda a:$000C,y
                sta z:$42
                bra dir_from_pos
dir_to_target:  clc                             ; $80:F43D: pitch target from pitch position
                lda z:$50
                adc z:$52
                sta z:$40
                lda z:$52
                sta z:$42
                clc
                lda z:$2A
                adc z:$2C
                sta z:$44
                lda z:$2C
                sta z:$46
                bra dir_body
dir_to_point:   clc                             ; $80:F455: the pitch point $00AE/$00B0
                lda a:$00AE
                adc a:$00B0
                sec
                sbc a:$0098
                sta z:$40
                lda a:$00B0
                sec
                sbc a:$009A
                sta z:$42
                bra dir_from_pos
dir_to_ball:    lda a:$0408                     ; $80:F46D: the ball
                sta z:$40
                lda a:$040C
                sta z:$42
dir_from_pos:   lda z:$08                       ; $80:F477: from the object's position
                sta z:$44
                lda z:$0C
                sta z:$46
dir_body:       lda z:$40                       ; $80:F47F
                stx z:$40                       ; X kept while the body runs
dir_ldx:        ldx #$0000                      ; $80:F483
                sec
                sbc z:$44                       ; dx
                bpl dir_dx
                eor #$FFFF
                inc a
                inx
dir_dx:         sta z:$44
                sta z:$48
                lda z:$42
                sec
                sbc z:$46                       ; dy
                bpl dir_dy
                eor #$FFFF
                inc a
                inx
                inx
dir_dy:         sta z:$42
                sta z:$4A
                stx z:$46                       ; the quadrant
                cmp z:$44
                bcc dir_x_larger
                cmp #$0008                      ; |dy| >= |dx|: halve by |dy|
                bcc dir_y_done
dir_y_halve:    lsr a
                lsr z:$44
                cmp #$0008
                bcs dir_y_halve
dir_y_done:     sta z:$42
                bra dir_index
dir_x_larger:   lda z:$44                       ; halve by |dx|
                cmp #$0008
                bcc dir_x_done
dir_x_halve:    lsr a
                lsr z:$42
                cmp #$0008
                bcs dir_x_halve
dir_x_done:     sta z:$44
dir_index:      sep #$20
                lda z:$42
                asl a
                asl a
                asl a
                ora z:$44
                tax
                lda a:$9B3F,x                   ; the angle in the quadrant
                sta z:$44
                ldx z:$46
                txa
                inc a
                and #$02                        ; signs differ: mirrored
                beq dir_base
                lda #$10
                sec
                sbc z:$44
                sta z:$44
dir_base:       lda z:$44
                clc
                adc a:$9B3B,x                   ; the quadrant's base
                and #$3F
                ldx z:$40
                rep #$20
                sta z:$40
dir_rtl:        rtl                             ; $80:F4F9
.assert dir_to_record = $80F431, error
.assert dir_to_target = $80F43D, error
.assert dir_to_point = $80F455, error
.assert dir_to_ball = $80F46D, error
.assert dir_from_pos = $80F477, error
.assert dir_body = $80F47F, error
.assert dir_ldx = $80F483, error
.assert dir_ldx + 2 = $80F485, error            ; where LDX #$0000 ends at 8 bits
.assert dir_rtl = $80F4F9, error
.assert * <= $80F515, error

; With 8-bit registers the entries read alike up to LDX #$00; the
; interpreter goes on at its high byte.
.segment "R80F47F_M1X1"
.org $80F47F
.a8
.i8
                lda z:$40
                stx z:$40
                ldx #$00
dir8_end:       brk                             ; $80:F485: the interpreter goes on
.assert dir8_end = $80F485, error
