; The colour rotation $83:C1DF, the number objects $83:C201 (the time
; value) and $83:C223 (00) with their digit object $83:C27E, and the
; resource step $83:C298.
.include "reading.inc"

; A = mask, X = the first word's address in bank $7E, Y = the moves.
.segment "R83C1DF"
.org $83C1DF
.a16
.i16
rotate:         and z:$3A                       ; $83:C1DF: the frame counter
                beq rotate_go
                rtl                             ; $83:C1E3
rotate_go:      lda f:$7E0000,x                 ; $83:C1E4
                pha
rotate_loop:    lda f:$7E0002,x                 ; $83:C1E9
                sta f:$7E0000,x
                inx
                inx
                dey
                bne rotate_loop
                pla                             ; $83:C1F6
                sta f:$7E0000,x
rotate_jml:     jml $80A310                     ; $83:C1FB: the palette upload
.assert rotate = $83C1DF, error
.assert rotate_go = $83C1E4, error
.assert rotate_jml = $83C1FB, error
.assert * <= $83C201, error

.segment "R83C201"
.org $83C201
.a16
.i16
; The number objects with the period's start value plus the elapsed time.
time_number:    lda #$0001                      ; $83:C201
                sta z:$1E                       ; $83:C204: the high byte shown
                lda a:$00A8                     ; the period
                asl a
                sta z:$1C
                lda a:$1E5A                     ; the option word's row
                asl a
                asl a
                asl a
                clc
                adc z:$1C
                tay
                lda a:$AC83,y                   ; the start value
                sed
                clc
                adc a:$16E8                     ; the elapsed time, in BCD
                sta z:$1C
                cld
                bra digits                      ; $83:C221
; The number objects showing 00.
zero_number:    stz z:$1E                       ; $83:C223
                stz z:$1C
digits:         lda #$0001                      ; $83:C227: glyph 1
                ldy #$0023
                ldx #$09A0
                jsr .loword(digit_object)       ; $83:C230
digit_second:   lda a:$1E5C                     ; $83:C233
                asl a
                tay
                lda a:$AC77,y
                and #$000F
                ldy #$0029
                ldx #$05A0
                jsr .loword(digit_object)       ; $83:C244
digit_ten:      lda #$000A                      ; $83:C247: glyph 10
                ldy #$0030
                ldx #$09D0
                jsr .loword(digit_object)       ; $83:C250
digit_high:     lda z:$1C                       ; $83:C253
                ldx z:$1E
                beq high_nibble
                xba
high_nibble:    and #$00F0                      ; $83:C25A
                lsr a
                lsr a
                lsr a
                lsr a
                ldy #$0035
                ldx #$07A0
                jsr .loword(digit_object)       ; $83:C267
digit_low:      lda z:$1C                       ; $83:C26A
                ldx z:$1E
                beq low_nibble
                xba
low_nibble:     and #$000F                      ; $83:C271
                ldy #$003C
                ldx #$08A0
                jsr .loword(digit_object)       ; $83:C27A
digits_rtl:     rtl                             ; $83:C27D
; One digit object: A = glyph index, X = the record, Y = its x.
digit_object:   phy                             ; $83:C27E
                and #$000F
                asl a
                tay
                lda a:$ABF3,y                   ; the glyph's frame word
                sta z:$00,x
                lda #$0247
                sta z:$0C,x
                pla
                sta z:$08,x
                lda #$0800
                sta z:$02,x
digit_rts:      rts                             ; $83:C296
.assert time_number = $83C201, error
.assert time_number + 2 = $83C203, error        ; where LDA #$01 ends at 8 bits
.assert zero_number = $83C223, error
.assert digits = $83C227, error
.assert digits + 2 = $83C229, error
.assert digits_rtl = $83C27D, error
.assert digit_object = $83C27E, error
.assert digit_rts = $83C296, error
.assert * <= $83C298, error

.segment "R83C298"
.org $83C298
.a16
.i16
; The resource step: the loader for the layout's resource.
resource_step:  lda a:$19A2                     ; $83:C298
                asl a
                tay
                ldx a:$A985,y
                jsl $80B527                     ; $83:C2A0
resource_rtl:   rtl                             ; $83:C2A4
.assert resource_step = $83C298, error
.assert resource_rtl = $83C2A4, error
.assert * = $83C2A5, error

.segment "R83C201_M1X1"
.org $83C201
.a8
.i8
                lda #$01                        ; $83:C201
time8_end:      brk                             ; $83:C203
.assert time8_end = $83C203, error

.segment "R83C223_M1X1"
.org $83C223
.a8
.i8
                stz z:$1E                       ; $83:C223
                stz z:$1C
                lda #$01                        ; $83:C227
zero8_end:      brk                             ; $83:C229
.assert zero8_end = $83C229, error
