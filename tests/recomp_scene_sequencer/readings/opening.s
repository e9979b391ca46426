; The opening steps of the cup winners' scene: step 0 $83:E11E (the first
; screen set-up), the colour rows $83:E185, step 1 $83:E1A4 (the slide of
; background 1), step 2 $83:E1E2 (the rise of the object at $0400), the
; object start $83:E227 and step 3 $83:E266, which runs on into the object
; update $83:E2BA (objects.s).
.include "reading.inc"

record_load = $83E095
object_update = $83E2BA
strip_frame = $83E40C

; ---- $83:E11E-$83:E2B9 ----
.segment "R83E11E"
.org $83E11E
.a16
.i16
step0:          jsl $808305                     ; $83:E11E
                jsl $809F33                     ; $83:E122
                ldx #$9B66                      ; $83:E126
                jsl $80B527
                ldx #$9C03                      ; $83:E12D
                jsl $80B527
                ldx #$9BF2                      ; $83:E134
                jsl $80B527
                stz a:$19A2                     ; $83:E13B
                jsr .loword(strip_frame)        ; $83:E13E
                ldy #$879F                      ; $83:E141
                jsl $80A34A
                lda #$0000                      ; $83:E148
                sta f:$7E2C00
                lda #$0004
                ldx #$F586
                ldy #$0042
                jsr .loword(colour_rows)        ; $83:E158
                lda #$000F                      ; $83:E15B
                ldx #$F630
                ldy #$0062
                jsr .loword(colour_rows)        ; $83:E164
                lda #$000F                      ; $83:E167
                ldx #$F942
                ldy #$01E2
                jsr .loword(colour_rows)        ; $83:E170
                lda #$FF50                      ; $83:E173
                sta a:$13A0
                lda #$00B0
                sta a:$13B0
                stz z:$3E
                inc a:$19A0
                rtl                             ; $83:E184
.assert step0 = $83E11E, error
.assert * = $83E185, error

; A colours from the row at $89:X+2 into the second buffer at Y, black
; into the working buffer at Y.
colour_rows:    sta z:$08                       ; $83:E185
                phb
                pea $7E00
                plb
                plb
colour_loop:    lda #$0000                      ; $83:E18D
                sta a:$2C00,y
                lda f:$890002,x
                sta a:$2E00,y
                iny
                iny
                inx
                inx
                dec z:$08
                bne colour_loop
                plb
                rts                             ; $83:E1A3
.assert colour_rows = $83E185, error
.assert colour_loop = $83E18D, error
.assert * = $83E1A4, error

; Step 1: background 1 slides by (+11, -11) until its vertical word is 0;
; then sound $35 and the object at $0400 starts at (208, 256).
step1:          ldx #$13A0                      ; $83:E1A4
                lda z:$00,x
                clc
                adc #$000B
                sta z:$00,x
                lda z:$10,x
                sec
                sbc #$000B
                sta z:$10,x
                bne step1_rtl
                lda #$0035                      ; $83:E1B9
                jsl $80BF05
                ldx #$0400                      ; $83:E1C0
                ldy #$B0D1
                jsl $8A986B
                stz a:$0402                     ; $83:E1CA
                lda #$A000
                sta a:$0404
                lda #$00D0
                sta a:$0408
                lda #$0100
                sta z:$0C,x
                inc a:$19A0
step1_rtl:      rtl                             ; $83:E1E1
.assert step1 = $83E1A4, error
.assert step1_rtl = $83E1E1, error
.assert * = $83E1E2, error

; Step 2: the object at $0400 animates and rises by (-4, -6) until its y
; is at most $70; then its palette script, screen record, the voice line,
; the object at $0440 and 90 frames of step 3.
step2:          ldx #$0400                      ; $83:E1E2
                jsl $8A9816
                lda z:$08,x                     ; $83:E1E9
                sec
                sbc #$0004
                sta z:$08,x
                lda z:$0C,x
                sec
                sbc #$0006
                sta z:$0C,x
                cmp #$0070
                beq step2_done
                bcs step1_rtl                   ; above $70: the RTL of step 1
step2_done:     ldy #$87B6                      ; $83:E200
                jsl $80A34A
                ldy #$B2AD                      ; $83:E207
                jsr .loword(record_load)
                lda #$0047                      ; $83:E20D
                jsl $80BFAE
                ldy #$B107                      ; $83:E214
                ldx #$0440
                jsr .loword(object_start)
                lda #$005A                      ; $83:E21D
                sta a:$19A4
                inc a:$19A0
                rtl                             ; $83:E226
.assert step2 = $83E1E2, error
.assert step2_done = $83E200, error
.assert * = $83E227, error

; The object at X started from its record at Y: x and y bytes, attribute,
; velocity fractions (moving up), the VRAM words of its two graphics
; parts, attribute $A000, no graphics sent yet, the sequence $81:B0E6.
object_start:   lda a:$0000,y                   ; $83:E227
                and #$00FF
                sta z:$08,x
                lda a:$0001,y
                and #$00FF
                sta z:$0C,x
                lda a:$0002,y
                sta z:$02,x
                stz z:$24,x
                lda a:$0004,y
                sta z:$22,x
                lda #$FFFF
                sta z:$28,x
                lda a:$0006,y
                sta z:$26,x
                lda a:$0008,y
                sta z:$34,x
                lda a:$000A,y
                sta z:$36,x
                lda #$A000
                sta z:$04,x
                stz z:$2E,x
                ldy #$B0E6
                jsl $8A986B                     ; $83:E261
                rts                             ; $83:E265
.assert object_start = $83E227, error
.assert * = $83E266, error

; Step 3: 90 frames in which the objects at $0440 and $0480 (from the
; twentieth frame) animate; at the end the sound data, two palette
; scripts, a screen record and the words of step 4.
step3:          dec a:$19A4                     ; $83:E266
                bne step3_run
                lda #$0010                      ; $83:E26B
                jsl $80C035
                ldy #$87BE                      ; $83:E272
                jsl $80A34A
                ldy #$87D6                      ; $83:E279
                jsl $80A345
                ldy #$B2B1                      ; $83:E280
                jsr .loword(record_load)
                lda #$0C00                      ; $83:E286
                sta a:$0402
                stz a:$19A2
                lda #$0177
                sta a:$19A4
                stz a:$19A6
                stz a:$19B4
                inc a:$19A0
                rtl                             ; $83:E29E
step3_run:      lda a:$19A4                     ; $83:E29F
                cmp #$0046
                bne step3_update
                ldy #$B113
                ldx #$0480
                jsr .loword(object_start)       ; $83:E2AD
step3_update:   ldx #$0440                      ; $83:E2B0
                jsl object_update
                ldx #$0480                      ; $83:E2B7: runs on into the update
.assert step3 = $83E266, error
.assert step3_run = $83E29F, error
.assert * = $83E2BA, error
