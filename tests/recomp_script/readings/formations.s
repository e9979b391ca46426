; Per-side formation lists and SideIndex ($85:A9E9's neighbours aside):
; $85:AA33-$85:AAC7, and the entries of $85:AAC8-$85:AE88 that continue in
; the interpreter, and the side variant selector $85:AB7A.
.include "reading.inc"

.segment "R85AA33"
.org $85AA33
.a16
.i16
both_sides:     lda a:$1522                     ; $85:AA33
                pha
                lda #$0000
                jsl one_side                    ; $85:AA3A
                lda #$0001                      ; $85:AA3E
                jsl one_side                    ; $85:AA41
                pla                             ; $85:AA45
                sta a:$1522
                rtl                             ; $85:AA49
one_side:       sta a:$1522                     ; $85:AA4A: A = side
                asl a
                sta a:$0000
                tax
                ldy a:$D8E5,x                   ; the side's 20-byte list
                phd
                lda #$0000
                tcd
                lda #$013F
                ldx #$8134
                phb
list20_mvn:     mvn #$82, #$7E                  ; $85:AA61
                plb
                ldx z:$00
                ldy a:$D8E9,x                   ; the side's 10-byte list
                lda #$009F
                ldx #$8074
                phb
list10_mvn:     mvn #$82, #$7E                  ; $85:AA71
                plb
                ldy z:$00
                jsl own_formation               ; $85:AA77
                pld                             ; $85:AA7B
one_side_rtl:   rtl                             ; $85:AA7C
.assert both_sides = $85AA33, error
.assert one_side = $85AA4A, error
.assert list20_mvn = $85AA61, error
.assert list10_mvn = $85AA71, error
.assert one_side_rtl = $85AA7C, error
.assert * <= $85AA7F, error

.segment "R85AA7F"
.org $85AA7F
.a16
.i16
own_formation:  ldx a:$D8D9,y                   ; $85:AA7F: Y = 2 x side
                lda a:$00A0,x                   ; the team number x 2
                sta z:$00
                tax
                lda f:$8BEF48,x                 ; the team's formation record
                sta z:$02
                lda #$008B
                sta z:$04
                ldx a:$D8D9,y
                lda [$02]
                and #$00FF                      ; its formation number
                sta a:$00A6,x
                sta z:$06
                jsl $8585BB                     ; $85:AAA0
                tay                             ; $85:AAA4
                inc z:$02
                ldx z:$02
                lda #$0013
                phb
rows_mvn:       mvn #$8B, #$7E                  ; $85:AAAD
                plb
                lda z:$06
                jsl $8585F7                     ; $85:AAB3
                tay                             ; $85:AAB7
                lda z:$02
                clc
                adc #$0014
                tax
                lda #$0009
                phb
roles_mvn:      mvn #$8B, #$7E                  ; $85:AAC3
                plb
own_rtl:        rtl                             ; $85:AAC7
.assert own_formation = $85AA7F, error
.assert rows_mvn = $85AAAD, error
.assert roles_mvn = $85AAC3, error
.assert own_rtl = $85AAC7, error
.assert * = $85AAC8, error

; ---- Entries that continue in the interpreter after their first steps ----
.segment "R85AAC8"
.org $85AAC8
.a16
.i16
step_9ec3:      lda #$9EC3                      ; $85:AAC8
                sta a:$0010
step_9ec3_end:                                  ; $85:AACE
.assert step_9ec3 = $85AAC8, error
.assert step_9ec3_end = $85AACE, error

.segment "R85AAD6"
.org $85AAD6
.a16
.i16
step_9d5c:      lda #$9D5C                      ; $85:AAD6
                sta a:$0010
step_9d5c_end:                                  ; $85:AADC
.assert step_9d5c = $85AAD6, error
.assert step_9d5c_end = $85AADC, error

.segment "R85AB1B"
.org $85AB1B
.a16
.i16
keep_a_x:       sta a:$0002                     ; $85:AB1B
                txa
                pha
                lda a:$0002
.assert keep_a_x = $85AB1B, error

.segment "R85AB5C"
.org $85AB5C
.a16
.i16
keep_a:         sta a:$0002                     ; $85:AB5C
                lda #$0003
keep_a_end:                                     ; $85:AB62
.assert keep_a = $85AB5C, error
.assert keep_a_end = $85AB62, error

; ---- The side variant selector ----
.segment "R85AB7A"
.org $85AB7A
.a16
.i16
variant:        sta a:$0000                     ; $85:AB7A: A = 2 x side
                lda a:$1648
                bit #$0002
                beq variant_direct
                lda a:$0000                     ; the indirect kind
                beq variant_i0
                ldx a:$167A
                bra variant_ix
variant_i0:     ldx a:$1678
variant_ix:     lda a:$168C,x
                and #$00FF
variant_limit:  cmp a:$167C
                bmi variant_below
                lda #$0008
                rtl
variant_below:  rtl
variant_direct: bit #$0400
                beq variant_none
                lda a:$0000                     ; the direct kind
                beq variant_d0
                lda a:$167A
                bra variant_limit
variant_d0:     lda a:$1678
                bra variant_limit
variant_none:   lda a:$11E6
                cmp #$0008
                beq variant_eight
                lda a:$0000
                bne variant_side1
                lda #$0000
                rtl
variant_side1:  lda a:$11E6
                cmp #$0004
                bmi variant_eight
                lda #$0001
                rtl
variant_eight:  lda #$0008
                rtl
.assert variant = $85AB7A, error
.assert * <= $85AC46, error

.segment "R85AC46"
.org $85AC46
.a16
.i16
campaign_bits:  jsl $85B2DE                     ; $85:AC46
campaign_end:                                   ; $85:AC4A
.assert campaign_bits = $85AC46, error
.assert campaign_end = $85AC4A, error

.segment "R85AE84"
.org $85AE84
.a16
.i16
push_dp:        phd                             ; $85:AE84
                lda #$0000
push_dp_end:                                    ; $85:AE88
.assert push_dp = $85AE84, error
.assert push_dp_end = $85AE88, error
