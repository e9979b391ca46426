; Level colour fades, the parts read here: the handlers of operations 4
; ($80:A5E1), 6 ($80:A753) and 7 ($80:A811), the level set-up $80:A66D
; (the level L in its red, green and blue positions $08, $0A, $0C) and the
; per-colour level steps $80:A688 (each component max(c - L, 0)) and
; $80:A7E9 (each component max(c, L)); the bodies $80:A5E7 (operation 4)
; and $80:A759 (operation 6) with their fade-list walks $80:A60B and
; $80:A77D, and the body $80:A817 of operation 7 over one run of colours.
.include "reading.inc"

; The body of operations 4 and 6 from its entry `base`: the pass countdown,
; the upload request, the step count and the level N - +6 (`n`), its three
; positions through $80:A66D, then the fade-list walk from base + $24 with
; the level step `step` on every colour. Labels begin with `p`.
.macro level_list_body p, base, n, step
.a16
.i16
.ident(.concat(p, "_body")):
                lda z:$02,x                     ; the pass countdown
                beq .ident(.concat(p, "_due"))
.ident(.concat(p, "_wait")):
                dec z:$02,x
                rtl
.ident(.concat(p, "_end")):
                ldx z:$FC                       ; end word: the delay into +2
                sta z:$02,x
                rtl
.ident(.concat(p, "_due")):
                jsl $80A310                     ; the upload request
                inc z:$06,x                     ; the step count
                sec
.ident(.concat(p, "_level")):
                lda #n
                sbc z:$06,x
                bpl .ident(.concat(p, "_step"))
.ident(.concat(p, "_free")):
                jmp $A2D9                       ; past the last step: free the slot
.ident(.concat(p, "_step")):
                jsr .loword(level_setup)
                stx z:$FC
                ldy z:$04,x                     ; P: the fade list
.ident(.concat(p, "_walk")):
                lda a:$0000,y                   ; the list word w
                bmi .ident(.concat(p, "_high"))
                cmp #$0100
                bcc .ident(.concat(p, "_end"))
.ident(.concat(p, "_ref")):
                sty z:$FE                       ; reference: the list goes on 2 on
                ora #$8000
                tay
                bra .ident(.concat(p, "_desc"))
.ident(.concat(p, "_high")):
                cmp #$FFFF
                bne .ident(.concat(p, "_inline"))
.ident(.concat(p, "_jump")):
                lda a:$0002,y                   ; jump word: the list goes on there
                tay
                bra .ident(.concat(p, "_walk"))
.ident(.concat(p, "_inline")):
                sty z:$FE                       ; inline: the list goes on 3 on
                inc z:$FE
.ident(.concat(p, "_desc")):
                lda a:$0000,y                   ; the descriptor's word W
                bmi .ident(.concat(p, "_block"))
.ident(.concat(p, "_fixed")):
                jsr .loword(step)               ; the fixed colour
                jsl $808A2E
                bra .ident(.concat(p, "_next"))
.ident(.concat(p, "_block")):
                pha
                lda a:$0002,y                   ; I: the destination table offset
                and #$00FF
                tax
                lda a:$9176,x
                tax
                ply
                phb
                pea $8900                       ; P := $00, DB := $89
                plp
                plb
                lda a:$0000,y                   ; the block's length word
                sta z:$02
.ident(.concat(p, "_colour")):
                lda a:$0002,y
                jsr .loword(step)
                sta f:$7E0000,x
                inx
                inx
                iny
                iny
                dec z:$02
                dec z:$02
                bpl .ident(.concat(p, "_colour"))
.ident(.concat(p, "_restore")):
                plb
.ident(.concat(p, "_next")):
                ldy z:$FE
                iny
                iny
                bra .ident(.concat(p, "_walk"))
.assert .ident(.concat(p, "_body")) = base, error
.assert .ident(.concat(p, "_level")) + 2 = base + $15, error  ; the 8-bit hand-over
.assert .ident(.concat(p, "_walk")) = base + $24, error
.endmacro

; The same bytes with 8-bit registers from the step count on: LDA #n's high
; byte starts an instruction.
.macro level_m1 p, n
.a8
.i8
                inc z:$06,x
                sec
                lda #<n
.ident(.concat(p, "_m1")):
                brk
.endmacro

.segment "R80A5E1"
.org $80A5E1
.a16
.i16
op4:            tax                             ; $80:A5E1
                jsl $80A5E7
op4_rts:        rts                             ; $80:A5E6
.assert op4 = $80A5E1, error
.assert op4_rts = $80A5E6, error
                level_list_body "op4", $80A5E7, $001F, darken_level
.assert * = $80A66D, error                      ; the level set-up

.segment "R80A66D"
.org $80A66D
.a16
.i16
level_setup:    sta z:$08                       ; $80:A66D: red position
                asl a
                asl a
                asl a
                asl a
                asl a
                sta z:$0A                       ; green position
                asl a
                asl a
                asl a
                asl a
                asl a
                sta z:$0C                       ; blue position
level_rts:      rts                             ; $80:A67D
.assert level_setup = $80A66D, error
.assert level_rts = $80A67D, error
.assert * <= $80A688, error

.segment "R80A688"
.org $80A688
.a16
.i16
darken_level:   sta z:$04                       ; $80:A688
                and #$001F
                sec
                sbc z:$08
                bpl darken_r
darken_r0:      lda #$0000                      ; $80:A692
darken_r:       sta z:$00                       ; $80:A695
                lda z:$04
                and #$03E0
                sec
                sbc z:$0A
                bpl darken_g
darken_g0:      lda #$0000                      ; $80:A6A1
darken_g:       tsb z:$00                       ; $80:A6A4
                lda z:$04
                and #$7C00
                sec
                sbc z:$0C
                bpl darken_b
darken_b0:      lda #$0000                      ; $80:A6B0
darken_b:       ora z:$00                       ; $80:A6B3
                rts
.assert darken_level = $80A688, error
.assert darken_r0 = $80A692, error
.assert darken_r = $80A695, error
.assert darken_g0 = $80A6A1, error
.assert darken_g = $80A6A4, error
.assert darken_b0 = $80A6B0, error
.assert darken_b = $80A6B3, error
.assert * = $80A6B6, error                      ; operation 5

.segment "R80A753"
.org $80A753
.a16
.i16
op6:            tax                             ; $80:A753
                jsl $80A759
op6_rts:        rts                             ; $80:A758
.assert op6 = $80A753, error
.assert op6_rts = $80A758, error
                level_list_body "op6", $80A759, $0020, whiten_level
.assert * <= $80A7E9, error                     ; the whitening step

.segment "R80A7E9"
.org $80A7E9
.a16
.i16
whiten_level:   sta z:$04                       ; $80:A7E9
                and #$001F
                cmp z:$08
                bcs whiten_r
whiten_r0:      lda z:$08                       ; $80:A7F2
whiten_r:       sta z:$0E                       ; $80:A7F4
                lda z:$04
                and #$03E0
                cmp z:$0A
                bcs whiten_g
whiten_g0:      lda z:$0A                       ; $80:A7FF
whiten_g:       tsb z:$0E                       ; $80:A801
                lda z:$04
                and #$7C00
                cmp z:$0C
                bcs whiten_b
whiten_b0:      lda z:$0C                       ; $80:A80C
whiten_b:       ora z:$0E                       ; $80:A80E
                rts
op7:            tax                             ; $80:A811
                jsl $80A817
op7_rts:        rts                             ; $80:A816
.assert whiten_level = $80A7E9, error
.assert whiten_r0 = $80A7F2, error
.assert whiten_r = $80A7F4, error
.assert whiten_g0 = $80A7FF, error
.assert whiten_g = $80A801, error
.assert whiten_b0 = $80A80C, error
.assert whiten_b = $80A80E, error
.assert op7 = $80A811, error
.assert op7_rts = $80A816, error

.segment "R80A817"
.org $80A817
.a16
.i16
op7_body:       lda z:$02,x                     ; $80:A817: the pass countdown
                beq op7_due
op7_wait:       dec z:$02,x                     ; $80:A81B
                rtl
op7_due:        jsl $80A310                     ; $80:A81E
                inc z:$06,x
                sec
op7_level:      lda #$001F                      ; $80:A825
                sbc z:$06,x
                bpl op7_step
op7_free:       jmp $A2D9                       ; $80:A82C
op7_step:       jsr .loword(level_setup)        ; $80:A82F
                ldy z:$04,x                     ; the parameter block
                lda a:$0000,y
                and #$00FF
                sta z:$02,x                     ; +2 := the delay
                lda a:$0003,y
                sta z:$02                       ; E
                ldx a:$0001,y                   ; S
                lda a:$0005,y
                tay                             ; T
                phb
                pea $7E7E
                plb
                plb
op7_loop:       lda a:$0000,x
                jsr .loword(darken_level)
                sta a:$0000,y
                inx
                inx
                iny
                iny
                cpx z:$02
                bcc op7_loop
op7_restore:    plb
                rtl
.assert op7_body = $80A817, error
.assert op7_wait = $80A81B, error
.assert op7_due = $80A81E, error
.assert op7_level + 2 = $80A827, error          ; the 8-bit hand-over
.assert * = $80A861, error                      ; the brightness fades

.segment "R80A5F7_M1X1"
.org $80A5F7
                level_m1 "op4", $001F
.assert op4_m1 = $80A5FC, error

.segment "R80A769_M1X1"
.org $80A769
                level_m1 "op6", $0020
.assert op6_m1 = $80A76E, error

.segment "R80A822_M1X1"
.org $80A822
                level_m1 "op7", $001F
.assert op7_m1 = $80A827, error
