; Velocity from a 64-step direction and a speed: $80:DDBE takes the
; direction of the object's facing, $80:DDC0 of a facing in X, $80:DDC6 a
; direction in A; the speed is the low byte of Y. Each axis multiplies its
; magnitude from the direction records DB:$9742 by the speed on the PPU
; multiplier and stores it with the sign of the direction's quadrant.
.include "reading.inc"

; The magnitude word in A times the speed byte in Y on the multiplier
; (low byte first; the speed stored twice), A 16 bits wide again after.
.macro times_speed
                sep #$20
                sta a:$211B
                xba
                sta a:$211B
                tya
                sta a:$211C
                sta a:$211C
                rep #$20
.endmacro

.segment "R80DDBE"
.org $80DDBE
.a16
.i16
facing_run:     ldx z:$2E                       ; $80:DDBE: the facing
facing_x_run:   lda a:$9632,x                   ; $80:DDC0: its direction
dir_mask:       and #$00FF                      ; $80:DDC3
dir_run:        sta z:$58                       ; $80:DDC6
                stz z:$22
                stz z:$24
                stz z:$26
                stz z:$28
dir_low5:       and #$001F                      ; $80:DDD0
                asl a
                asl a
                tax
                lda a:$9742,x                   ; the x magnitude
                beq vel_y
vel_x_mult:     times_speed                     ; $80:DDDB
                lda z:$58
                sec
                sbc #$0010
                cmp #$0020                      ; C clear: $10-$2F, x negative
                lda a:$2135
                beq vel_y
vel_x_sign:     bcs vel_x_store                 ; $80:DDFB
vel_x_neg:      dec z:$24                       ; $80:DDFD
                eor #$FFFF
                inc a
vel_x_store:    sta z:$23                       ; $80:DE03
vel_y:          lda a:$9744,x                   ; $80:DE05: the y magnitude
                beq vel_done
vel_y_mult:     times_speed                     ; $80:DE0A
                lda z:$58
                cmp #$0020                      ; C set: $20 and above, y negative
                lda a:$2135
                beq vel_done
vel_y_sign:     bcc vel_y_store                 ; $80:DE26
vel_y_neg:      dec z:$28                       ; $80:DE28
                eor #$FFFF
                inc a
vel_y_store:    sta z:$27                       ; $80:DE2E
vel_done:       rtl                             ; $80:DE30
.assert facing_run = $80DDBE, error
.assert facing_x_run = $80DDC0, error
.assert dir_mask + 2 = $80DDC5, error           ; where AND #$00FF ends at 8 bits
.assert dir_run = $80DDC6, error
.assert dir_low5 + 2 = $80DDD2, error
.assert vel_x_mult = $80DDDB, error
.assert vel_x_sign = $80DDFB, error
.assert vel_x_neg = $80DDFD, error
.assert vel_x_store = $80DE03, error
.assert vel_y = $80DE05, error
.assert vel_y_mult = $80DE0A, error
.assert vel_y_sign = $80DE26, error
.assert vel_y_neg = $80DE28, error
.assert vel_y_store = $80DE2E, error
.assert vel_done = $80DE30, error
.assert * = $80DE31, error                      ; the next routine

.segment "R80DDBE_M1X1"
.org $80DDBE
.a8
.i8
                ldx z:$2E
                lda a:$9632,x
                and #$FF
dir8_end:                                       ; $80:DDC5
.assert dir8_end = $80DDC5, error

.segment "R80DDC6_M1X1"
.org $80DDC6
.a8
.i8
                sta z:$58
                stz z:$22
                stz z:$24
                stz z:$26
                stz z:$28
                and #$1F
run8_end:                                       ; $80:DDD2
.assert run8_end = $80DDD2, error
