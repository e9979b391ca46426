; The presentation's scene objects: the removal of the record $08D0, the
; vertical move of every shown object ($83:BCD1, one object at $83:BD2B) and
; the choice-screen set-up $83:BC0D. Fitted between the routines around
; them: $83:BC0D runs from the RTS of $83:BBFD at $83:BC0C to $83:BCAE,
; $83:BCBE-$83:BD36 is filled end to end; the 8-bit $83:BCBE reads the high
; byte of CMP #$FFF0 as SBC $9CxxB0,X, branches into $83:BCD1's loop at
; $83:BCD8 and runs its bytes misaligned up to the $00 of CMP #$0002 at
; $83:BD19.
.include "reading.inc"

.segment "R83BC0D"
.org $83BC0D
.a16
.i16
choice_setup:   ldy #$0012                      ; $83:BC0D
                jsl $808E70                     ; HDMA channels on
                ldy #$8147
                jsl $808A5E                     ; video mode record
                ldy #$815C
                jsl $808AA3                     ; window record
                jsr $C142                       ; $83:BC22: the highlight-bar table
                lda #$1C64
                jsl $808A2E                     ; $83:BC28: fixed colour
                ldx #$0AA0                      ; $83:BC2C: the two display objects
                lda #$5696
                sta z:$00,x
                lda #$0088
                sta z:$08,x
                sta z:$38,x
                lda #$0020
                sta z:$0C,x
                lda #$0600
                sta z:$02,x
                sta z:$32,x
                lda #$B000
                sta z:$04,x
                sta z:$34,x
                lda #$56A2
                sta z:$30,x
                lda #$0040
                sta z:$3C,x
                lda #$00FF
                sta z:$42,x
                sta z:$12,x
                sta a:$0412
                stz a:$19AC
                stz a:$19AE
                lda a:$0DA4                     ; both teams may choose:
                and a:$0EA4                     ; bit 1 of both control words
                and #$0002
                beq side_store
                lda z:$3A                       ; the frame counter picks the side
                and #$0001
                asl a
side_store:     sta a:$19B0                     ; $83:BC79
                tay
                lda a:$ABAD,y                   ; the ball cursor
                sta a:$0400
                sta a:$0402
                lda a:$ABB5,y
                sta a:$0408
                lda #$0020
                sta a:$040C
                lda #$B000
                sta a:$0404
                lda a:$ABB1,y
                tay
                lda #$0014
                jsl $A4922A                     ; $83:BC9F: the cursor's colours
                jsl $80A310                     ; $83:BCA3: palette upload
                rts                             ; $83:BCA7
.assert choice_setup = $83BC0D, error
.assert side_store = $83BC79, error
.assert * <= $83BCAE, error                     ; the cursor colours $83:BCAE

.segment "R83BCBE"
.org $83BCBE
.a16
.i16
record_08d0:    lda a:$08D0                     ; $83:BCBE
                beq r08d0_rts
                lda a:$08DC                     ; $83:BCC3
                bpl r08d0_rts
r08d0_cmp:      cmp #$FFF0                      ; $83:BCC8
                bcs r08d0_rts
                stz a:$08D0                     ; $83:BCCD
r08d0_rts:      rts                             ; $83:BCD0
pan_objects:    sta z:$00                       ; $83:BCD1
                ldx #$0500
pan_loop:       jsr .loword(pan_object)         ; $83:BCD6
                txa                             ; $83:BCD9
                clc
                adc #$0100
                tax
                cpx #$1B00
                bcc pan_loop
pan_records:    ldx #$04A0                      ; $83:BCE4
                jsr .loword(pan_object)
                ldx #$08D0
                jsr .loword(pan_object)
                ldx #$06A0
                jsr .loword(pan_object)
                ldx #$07A0
                jsr .loword(pan_object)
                ldx #$08A0
                jsr .loword(pan_object)
                ldx #$09A0
                jsr .loword(pan_object)
                ldx #$09D0
                jsr .loword(pan_object)
                ldx #$05A0
                jsr .loword(pan_object)
pan_option:     lda a:$1E5C                     ; $83:BD14
pan_cmp2:       cmp #$0002                      ; $83:BD17
                bne pan_rts
                lda a:$1E4C
                cmp #$0001
                bne pan_rts
                ldx #$0CA0
                jsr .loword(pan_object)         ; $83:BD27
pan_rts:        rts                             ; $83:BD2A
pan_object:     lda z:$00,x                     ; $83:BD2B
                beq pan_object_rts
                lda z:$0C,x
                sec
                sbc z:$00
                sta z:$0C,x
pan_object_rts: rts                             ; $83:BD36
.assert record_08d0 = $83BCBE, error
.assert r08d0_cmp = $83BCC8, error
.assert r08d0_rts = $83BCD0, error
.assert pan_objects = $83BCD1, error
.assert pan_loop + 2 = $83BCD8, error           ; where the 8-bit $83:BCBE lands
.assert pan_records = $83BCE4, error
.assert pan_option = $83BD14, error
.assert pan_cmp2 + 2 = $83BD19, error           ; the 8-bit hand-over
.assert pan_object = $83BD2B, error
.assert pan_object_rts = $83BD36, error
.assert * = $83BD37, error                      ; the record set-up

; $83:BCBE with 8-bit registers: CMP #$F0, then SBC $9C03B0,X over the
; high byte, the BCS offset and STZ's opcode, and BNE $83:BCD8.
.segment "R83BCC8_M1X1"
.org $83BCC8
.a8
.i8
                cmp #$F0                        ; $83:BCC8
r8_sbc:         sbc f:$9C03B0,x                 ; $83:BCCA
r8_bne:         bne $83BCD8                     ; $83:BCCE
                rts                             ; $83:BCD0
.assert r8_sbc = $83BCCA, error
.assert r8_bne = $83BCCE, error

; The loop's bytes from $83:BCD8 at 8 bits, misaligned up to $83:BD19.
.segment "R83BCD8_M1X1"
.org $83BCD8
.a8
.i8
r8_loop:        lda a:$188A,x                   ; $83:BCD8
                adc #$00                        ; $83:BCDB
                ora ($AA,x)                     ; $83:BCDD
                cpx #$00                        ; $83:BCDF
                tcs                             ; $83:BCE1
                bcc $83BCD6                     ; $83:BCE2
                ldx #$A0                        ; $83:BCE4
                tsb z:$20
                pld
                lda a:$D0A2,x                   ; $83:BCE9
                php
r8_call1:       jsr .loword(pan_object)         ; $83:BCED
                ldx #$A0                        ; $83:BCF0
                asl z:$20
                pld
                lda a:$A0A2,x                   ; $83:BCF5
                ora [$20]
                pld
                lda a:$A0A2,x                   ; $83:BCFB
                php
r8_call2:       jsr .loword(pan_object)         ; $83:BCFF
                ldx #$A0                        ; $83:BD02
                ora #$20
                pld
                lda a:$D0A2,x                   ; $83:BD07
                ora #$20
                pld
                lda a:$A0A2,x                   ; $83:BD0D
                ora z:$20
                pld
                lda a:$5CAD,x                   ; $83:BD13
                asl a:$02C9,x                   ; $83:BD16
r8_end:
.assert r8_loop = $83BCD8, error
.assert r8_call1 = $83BCED, error
.assert r8_call2 = $83BCFF, error
.assert r8_end = $83BD19, error
