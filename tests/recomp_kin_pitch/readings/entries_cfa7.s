; Entries of the stretch $80:CFA7-$80:D43F that exist only with 8-bit
; registers: each is the 16-bit code's bytes read with an 8-bit
; accumulator, 8-bit index registers and one-byte immediates, up to a
; return or to where the interpreter takes over. Stretches that no entry
; reads stay out (gaps between the chunks).
.include "reading.inc"

; Two instructions of the routine at $80:CF2A, reached from $80:CFA7.
.segment "R80CF60"
.org $80CF60
.a8
.i8
store_point:    sec                             ; $80:CF60
                sta ($87,x)
                tax
                lda #$9F
store_end:                                      ; $80:CF66: the interpreter goes on
.assert store_point = $80CF60, error
.assert store_end = $80CF66, error

; $80:CFA7: a pitch point from the tables DB:$CCDE/$CCE0 by Y.
.segment "R80CFA7"
.org $80CFA7
.a8
.i8
table_point:    lda a:$00BE                     ; $80:CFA7
                lsr a
                lsr a
                bcc table_y
                iny
                iny
table_y:        lda z:$2C                       ; $80:CFB0
                bmi table_row
table_cmp:      cmp #$E0                        ; $80:CFB4
table_cmp_end:                                  ; $80:CFB6: the interpreter goes on
.assert table_point = $80CFA7, error
.assert table_point + 7 = $80CFAE, error
.assert table_y = $80CFB0, error
.assert table_cmp = $80CFB4, error
.assert table_cmp_end = $80CFB6, error

.segment "R80CFBA"
.org $80CFBA
.a8
.i8
table_row:      tya                             ; $80:CFBA
                asl a
                asl a
                tay
                lda a:$CCE0,y
                clc
                adc a:$12D8
                sta z:$52
                lda a:$00BE
                lsr a
                lsr a
                lda a:$CCDE,y
                bcc table_x
                clc                             ; $80:CFD1
                adc a:$12A2
table_x:        sta z:$50                       ; $80:CFD5
                lda #$90
table_bmi:      bmi store_point                 ; $80:CFD9: always taken
.assert table_row = $80CFBA, error
.assert table_row + 23 = $80CFD1, error
.assert table_x = $80CFD5, error
.assert table_bmi = $80CFD9, error

; $80:D047 and $80:D058: the box test $80:D978 on the page that $00A4 OR
; $00A6 names; $80:D047 leaves its P byte on the stack.
.segment "R80D047"
.org $80D047
.a8
.i8
box_status:     lda a:$00A4                     ; $80:D047
                ora a:$00A6
                tay
                lda a:$0060,y
                bit #$00                        ; Z = 1
                php
box_beq:        beq box_shared                  ; $80:D054: always taken
.assert box_status = $80D047, error
.assert box_beq = $80D054, error

.segment "R80D058"
.org $80D058
.a8
.i8
box_page:       lda a:$00A4                     ; $80:D058
                ora a:$00A6
                tay
box_shared:     phd                             ; $80:D05F
                tya
                tcd
                jsl $80D978                     ; the box test on that page
box_after:      tdc                             ; $80:D066
                tay
                pld
                bcs box_outside
box_inside:     lda a:$0078                     ; $80:D06B
                and #$0F
box_inside_end:                                 ; $80:D070: the interpreter goes on
.assert box_page = $80D058, error
.assert box_shared = $80D05F, error
.assert box_after = $80D066, error
.assert box_inside = $80D06B, error
.assert box_inside_end = $80D070, error

.segment "R80D073"
.org $80D073
.a8
.i8
box_outside:    lda a:$002E,y                   ; $80:D073
                sec
                sbc z:$42
                and #$07
box_outside_end:                                ; $80:D07B: the interpreter goes on
.assert box_outside = $80D073, error
.assert box_outside_end = $80D07B, error

; $80:D0CF: the aim direction from the goal line to the probe ($80:D732) or
; to the ball ($80:D73E).
.segment "R80D0CF"
.org $80D0CF
.a8
.i8
aim_pick:       lda a:$1BAC                     ; $80:D0CF
                beq aim_ball
aim_probe_x:    lda a:$1BBA                     ; $80:D0D4
                cmp a:$12A2
                bcs aim_ball
aim_probe:      jsl $80D732                     ; $80:D0DC
aim_after:      tax                             ; $80:D0E0
                ldy z:$9A
                lda a:$00BE,y
                bmi aim_mix
                txa                             ; $80:D0E8
                bra aim_mask
aim_mix:        lda z:$7E                       ; $80:D0EB
                ldy a:$0436
                bpl aim_keep
aim_mean:       txa                             ; $80:D0F2
                clc
                adc z:$7E
                lsr a
                sec
                sbc #$08
aim_mean_end:                                   ; $80:D0FA: the interpreter goes on
.assert aim_pick = $80D0CF, error
.assert aim_probe_x = $80D0D4, error
.assert aim_probe = $80D0DC, error
.assert aim_after = $80D0E0, error
.assert aim_after + 8 = $80D0E8, error
.assert aim_mix = $80D0EB, error
.assert aim_mean = $80D0F2, error
.assert aim_mean_end = $80D0FA, error

.segment "R80D119"
.org $80D119
.a8
.i8
aim_ball:       jsl $80D73E                     ; $80:D119
aim_keep:       tax                             ; $80:D11D
aim_mask:       and #$1F                        ; $80:D11E
aim_mask_end:                                   ; $80:D120: the interpreter goes on
.assert aim_ball = $80D119, error
.assert aim_keep = $80D11D, error
.assert aim_mask = $80D11E, error
.assert aim_mask_end = $80D120, error

; $80:D1C3: the page's low byte and its team's words, then a byte of the
; table DB:$9AEB.
.segment "R80D1C3"
.org $80D1C3
.a8
.i8
team_entry:     tdc                             ; $80:D1C3
                sta z:$40
                ldy z:$9A
                lda a:$00D4,y
                sta z:$44
                lda a:$00A6,y
                tay
                lda a:$9AEB,y
                and #$FF
team_entry_end:                                 ; $80:D1D6: the interpreter goes on
.assert team_entry = $80D1C3, error
.assert team_entry_end = $80D1D6, error

.segment "R80D220"
.org $80D220
.a8
.i8
page_low:       phd                             ; $80:D220
                tdc
                sta a:$0002
                lda #$0A
page_low_end:                                   ; $80:D227: the interpreter goes on
.assert page_low = $80D220, error
.assert page_low_end = $80D227, error

; $80:D33F: LDX #$00 and ORA $E4 are the 16-bit LDX #$0500 and CPX $40; the
; 16-bit code's RTI byte follows.
.segment "R80D33F"
.org $80D33F
.a8
.i8
page_rti:       tdc                             ; $80:D33F
                sta z:$40
                ldx #$00
                ora z:$E4
page_rti_end:   rti                             ; $80:D346
.assert page_rti = $80D33F, error
.assert page_rti_end = $80D346, error

.segment "R80D3AB"
.org $80D3AB
.a8
.i8
low_nibble:     lda z:$86                       ; $80:D3AB
                and #$0F
low_nibble_end:                                 ; $80:D3AF: the interpreter goes on
.assert low_nibble = $80D3AB, error
.assert low_nibble_end = $80D3AF, error

; $80:D3D9: three candidate pages (the one in $00D8, then the words
; $00C0,Y and $00D8,Y); the first active one that passes its tests and has
; bit 7 of $006D,X clear ends the routine.
.segment "R80D3D9"
.org $80D3D9
.a8
.i8
pick_page:      ldx a:$00D8                     ; $80:D3D9
                beq pick_second
pick_first:     lda a:$0030,x                   ; $80:D3DE
                beq pick_second
                tya                             ; $80:D3E3
                cmp a:$009A,x
                bne pick_second
                tdc                             ; $80:D3E9
                cmp a:$00D8
                beq pick_second
                lda a:$006D,x                   ; $80:D3EF
                bpl pick_found
pick_second:    lda a:$00C0,y                   ; $80:D3F4
                beq pick_third
                tax                             ; $80:D3F9
                lda a:$0030,x
                beq pick_third
                lda a:$006D,x                   ; $80:D3FF
                bpl pick_found
pick_third:     lda a:$00D8,y                   ; $80:D404
                beq pick_none
                tax                             ; $80:D409
                lda a:$0030,x
                beq pick_none
                lda a:$006D,x                   ; $80:D40F
                bpl pick_found
pick_none:      lda a:$00D4,y                   ; $80:D414
                tax
                ldy #$0A
pick_none_end:                                  ; $80:D41A: the interpreter goes on
.assert pick_page = $80D3D9, error
.assert pick_first = $80D3DE, error
.assert pick_first + 5 = $80D3E3, error
.assert pick_first + 11 = $80D3E9, error
.assert pick_first + 17 = $80D3EF, error
.assert pick_second = $80D3F4, error
.assert pick_second + 5 = $80D3F9, error
.assert pick_second + 11 = $80D3FF, error
.assert pick_third = $80D404, error
.assert pick_third + 5 = $80D409, error
.assert pick_third + 11 = $80D40F, error
.assert pick_none = $80D414, error
.assert pick_none_end = $80D41A, error

; $80:D42E: the RTL of $80:D3D9; $80:D42F and $80:D435 set the byte +$44 to
; 1 or 0 and clear $12AC and $12AE.
.segment "R80D42E"
.org $80D42E
.a8
.i8
pick_found:     rtl                             ; $80:D42E
flag_one:       stz z:$44                       ; $80:D42F
                inc z:$44
                bra flag_shared
flag_zero:      stz z:$44                       ; $80:D435
flag_shared:    stz a:$12AC                     ; $80:D437
                stz a:$12AE
                lda #$03
flag_end:                                       ; $80:D43F: the interpreter goes on
.assert pick_found = $80D42E, error
.assert flag_one = $80D42F, error
.assert flag_zero = $80D435, error
.assert flag_shared = $80D437, error
.assert flag_end = $80D43F, error
