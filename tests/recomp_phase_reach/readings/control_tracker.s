; The ball-control tracker of bank $85: three entries decide whether the
; player in D takes the ball, the take-over at $85:F666 marks him and
; settles the pass before it. Only the 8-bit decodings are native.
.include "reading.inc"

.segment "R85F607"
.org $85F607
.a16
.i16
; $85:F607: the restart player takes it at once; else the box $CF5F.
ctrl_restart:   tdc                             ; $85:F607
                cmp a:$00A6
                beq $85F666
                lda a:$00A6
restart_busy:   bne ctrl_fail                   ; $85:F610
restart_box:    ldy #$CF5F                      ; $85:F612
                bra reach_call
; $85:F617: with the reach flag clear, the pending or restart player takes
; it; else the box $CF47 around the offsets of the facing direction.
ctrl_facing:    lda z:$6E                       ; $85:F617
facing_bit:     bit #$0400                      ; $85:F619
                bne ctrl_fail
                tdc
                cmp a:$00A4                     ; $85:F61F
pending_eq:     beq $85F666                     ; $85:F622
                cmp a:$00A6
                beq $85F666
                lda a:$00A6
                bne ctrl_fail
facing_offsets: ldy #$CEF6                      ; $85:F62E
                jsl $85FA91
                ldy #$CF47
reach_call:     jsl $85FAF1                     ; $85:F638
                bcc $85F66B
ctrl_fail:      sec                             ; $85:F63E
                rtl
; $85:F640: the pending player takes it; with nobody pending or restarting,
; the box $CF6B.
ctrl_pending:   tdc                             ; $85:F640
                cmp a:$00A4
                beq $85F666
                lda a:$00A4
                ora a:$00A6
pending_busy:   bne pending_fail                ; $85:F64C
pending_box:    ldy #$CF6B                      ; $85:F64E
                jsl $85FAF1
                bcc $85F66B
pending_fail:   sec                             ; $85:F657
                rtl
.assert ctrl_restart = $85F607, error
.assert restart_busy = $85F610, error
.assert restart_box = $85F612, error
.assert ctrl_facing = $85F617, error
.assert facing_bit = $85F619, error
.assert pending_eq = $85F622, error
.assert facing_offsets = $85F62E, error
.assert reach_call = $85F638, error
.assert ctrl_fail = $85F63E, error
.assert ctrl_pending = $85F640, error
.assert pending_busy = $85F64C, error
.assert pending_box = $85F64E, error
.assert pending_fail = $85F657, error
.assert * <= $85F666, error

; The 8-bit decodings of the decision entries.
.segment "R85F612_M1X1"
.org $85F612
.a8
.i8
                ldy #$5F                        ; $85:F612
                cmp f:$A52180
                ror a:$0089                     ; $85:F618
.assert * = $85F61B, error
.segment "R85F619_M1X1"
.org $85F619
.a8
.i8
                bit #$00                        ; $85:F619
                tsb z:$D0                       ; $85:F61B
                jsr $CD7B                       ; $85:F61D
                ldy z:$00                       ; $85:F620
.assert * = $85F622, error
.segment "R85F62E_M1X1"
.org $85F62E
.a8
.i8
                ldy #$F6                        ; $85:F62E
                dec a:$9122
                plx
                sta z:$A0
                eor [$CF]
.assert * = $85F638, error
.segment "R85F64E_M1X1"
.org $85F64E
.a8
.i8
                ldy #$6B                        ; $85:F64E
                cmp f:$FAF122
                sta z:$90
                trb z:$38
pending_m1_rtl: rtl                             ; $85:F658
.assert pending_m1_rtl = $85F658, error

.segment "R85F666"
.org $85F666
.a16
.i16
; $85:F666: the take-over: reach flag, $17CA, +$3E; the one-two path while
; $00B4 holds a player and $19D6 is his team; else by the flags.
take_over:      lda #$0400                      ; $85:F666
                tsb z:$6E
take_flagged:   stz a:$17CA                     ; $85:F66B
mark_value:     lda #$00FF                      ; $85:F66E
                sta z:$3E
                ldx a:$00B4                     ; $85:F673
                beq flag_tests
                lda a:$19D6                     ; $85:F678
                cmp z:$9A
                bne not_pair
pair_jump:      jmp .loword(one_two)            ; $85:F67F
not_pair:       stz a:$00B4                     ; $85:F682
flag_tests:     lda z:$6E                       ; $85:F685
                asl a
                asl a
                bcc no_4000
                jml $85F7C6                     ; $85:F68B
no_4000:        bpl plain                       ; $85:F68F
two_jump:       jmp $F72A                       ; $85:F691
plain:          stz a:$17CA                     ; $85:F694
                jsl $80E3CE
                lda z:$6E
plain_bit:      bit #$0800                      ; $85:F69D
                bne $85F6BA
                jsl $80D5AC                     ; $85:F6A2
                jsr $FBCF
                ldy z:$84                       ; $85:F6A9
                lda a:$9632,y
                sta a:$00AE
plain_ldx:      ldx #$0003                      ; $85:F6B1
.assert take_over = $85F666, error
.assert take_flagged = $85F66B, error
.assert mark_value = $85F66E, error
.assert pair_jump = $85F67F, error
.assert flag_tests = $85F685, error
.assert no_4000 = $85F68F, error
.assert two_jump = $85F691, error
.assert plain = $85F694, error
.assert plain_bit = $85F69D, error
.assert plain_ldx = $85F6B1, error

; Near a pitch end (bit $0800): the "Incredible Control!" request when
; $80:E7B0 leaves bit 0 of +$40 set.
.segment "R85F6BA"
.org $85F6BA
.a16
.i16
near_end:       jsl $80E7B0                     ; $85:F6BA
                lda z:$40
                lsr a
                bcc $85F6DD
                jsl $80D5AC                     ; $85:F6C3
                jsl $80D49E
                phd
                pea $0000
                pld
                jsl $86D8B7
                pld
near_ldx:       ldx #$0006                      ; $85:F6D5
.assert near_end = $85F6BA, error
.assert near_ldx = $85F6D5, error
.assert * = $85F6D8, error
.segment "R85F6DD"
.org $85F6DD
.a16
.i16
near_plain:     jsl $85FB70                     ; $85:F6DD
                ldy z:$88
                lda a:$00FA,y
                cmp #$01C0                      ; $85:F6E6
                bmi $85F702
                .byte $C9                       ; $85:F6EB: CMP #$..00, its high byte not given
.assert near_plain = $85F6DD, error

; The bit-$2000 path.
.segment "R85F72A"
.org $85F72A
.a16
.i16
high_bit:       jsl $80D5AC                     ; $85:F72A
                ldx z:$82
high_cpx:       cpx #$0004                      ; $85:F730
.assert high_bit = $85F72A, error
.assert high_cpx = $85F730, error

; The one-two path: the receiver from $00B4's +$2C, the "One-Two!" request.
.segment "R85F767"
.org $85F767
.a16
.i16
one_two:        lda a:$002C,x                   ; $85:F767
                tay
                sta a:$00AC
                sty a:$00D8
                sty a:$00DE
                jsl $80D5DF
                jsl $80E63B
                stz a:$00B4
                jsl $80D5BC
pair_call:      phd
                pea $0000
                pld
                jsl $86D6CB
                pld
pair_result:    lda #$2800
                rtl
.assert one_two = $85F767, error

; The bit-$4000 path.
.segment "R85F7C6"
.org $85F7C6
.a16
.i16
view_test:      lda a:$042C                     ; $85:F7C6
view_cmp:       cmp #$0040                      ; $85:F7C9
.assert view_test = $85F7C6, error
.assert view_cmp = $85F7C9, error

; The take-over with 8-bit registers.
.segment "R85F666_M1X1"
.org $85F666
.a8
.i8
                lda #$00                        ; $85:F666
                tsb z:$04
                ror a:$CA9C
                ora [$A9],y
                sbc f:$3E8500,x
.assert * = $85F673, error
.segment "R85F66B_M1X1"
.org $85F66B
.a8
.i8
                stz a:$17CA                     ; $85:F66B
                lda #$FF
.assert * = $85F670, error
.segment "R85F69D_M1X1"
.org $85F69D
.a8
.i8
                bit #$00                        ; $85:F69D
                php
.assert * = $85F6A0, error
.segment "R85F6B1_M1X1"
.org $85F6B1
.a8
.i8
                ldx #$03
.assert * = $85F6B3, error
.segment "R85F6D5_M1X1"
.org $85F6D5
.a8
.i8
                ldx #$06
.assert * = $85F6D7, error
.segment "R85F6E6_M1X1"
.org $85F6E6
.a8
.i8
                cmp #$C0                        ; $85:F6E6
                ora ($30,x)
                ora [$C9],y
.assert * = $85F6EC, error
.segment "R85F730_M1X1"
.org $85F730
.a8
.i8
                cpx #$04
.assert * = $85F732, error
.segment "R85F7C9_M1X1"
.org $85F7C9
.a8
.i8
                cmp #$40
.assert * = $85F7CB, error
; The one-two path's end with 8-bit registers: LDA #$2800 reads as LDA #$00
; and PLP before the RTL.
.segment "R85F78D_M1X1"
.org $85F78D
.a8
.i8
                lda #$00                        ; $85:F78D
                plp
                rtl
.assert * = $85F791, error
