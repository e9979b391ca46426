; The coordinate re-basing pass $83:CFB7-$83:D102 and the dispatch-only
; entry $83:D103 after it. One body with three entries: $83:CFBD moves the
; view origin back by the frame's step and every match object forward by
; it, $83:CFB7 runs the object part with a zero step, $83:D0F2 moves the
; origin and every object but the ball and the players. The layout is
; fitted between the named addresses: each record group is one
; instruction sequence (flag cleared, y moved and copied, x moved, window
; test), and it lands on the entries and hand-overs as they stand.
.include "reading.inc"

; Record step of the players, the secondary objects and the page-top
; objects: flag := 0, y += step (copied to +$12), x += step.
.macro move_copy fl, ya, cp, xa
                stz z:fl
                lda z:ya
                clc
                adc a:$00A2
                sta z:ya
                sta z:cp
                lda z:xa
                clc
                adc a:$00A0
                sta z:xa
.endmacro

.segment "R83CFB7"
.org $83CFB7
.a16
.i16
refresh:        stz z:$A0                       ; $83:CFB7: a zero step
                stz z:$A2
                bra objects
rebase:         lda z:$98                       ; $83:CFBD
                sec
                sbc z:$A0
                sta z:$98
                lda z:$9A
                sec
                sbc z:$A2
                sta z:$9A
objects:        lda #$0400                      ; $83:CFCB: the ball
                tcd
                lda z:$0C
                clc
                adc a:$00A2
                sta z:$0C
                sta z:$12
                lda z:$08
                clc
                adc a:$00A0
                sta z:$08
                lda #$0500
                tcd
players:        move_copy $1E, $0C, $12, $08    ; $83:CFE5
                clc
players_x:      adc #$0020                      ; $83:CFFA
                cmp #$0140
                bcs player_out
                lda z:$0C
                clc
                adc #$0020
                cmp #$0140
                bcc player_next
player_out:     inc z:$1E                       ; $83:D00D
player_next:    tdc                             ; $83:D00F
                clc
                adc #$0100
                tcd
                cmp #$1B00
                bne players
secondary:      lda #$0400                      ; $83:D01A
                tcd
secondary_loop: move_copy $BE, $AC, $B2, $A8    ; $83:D01E
                clc
secondary_x:    adc #$0020                      ; $83:D033
                cmp #$0140
                bcs secondary_out
                lda z:$AC
                clc
                adc #$0020
                cmp #$0140
                bcc secondary_next
secondary_out:  inc z:$BE                       ; $83:D046
secondary_next: tdc                             ; $83:D048
                clc
                adc #$0100
                tcd
                cmp #$0800
                bne secondary_loop
                lda #$0800                      ; $83:D053: the page tops
                tcd
top_loop:       lda z:$A0                       ; $83:D057
                beq top_lower
                move_copy $BE, $AC, $B2, $A8
                clc
                adc #$0040
                cmp #$0180
                bcs top_upper_out
                lda z:$AC
                cmp #$0140
                bcc top_lower
top_upper_out:  inc z:$BE                       ; $83:D07F
top_lower:      lda z:$D0                       ; $83:D081
                beq top_next
                move_copy $EE, $DC, $E2, $D8
                clc
                adc #$0040
                cmp #$0180
                bcs top_lower_out
                lda z:$DC
                cmp #$0140
                bcc top_next
top_lower_out:  inc z:$EE                       ; $83:D0A9
top_next:       tdc                             ; $83:D0AB
                clc
                adc #$0100
                tcd
                cmp #$0A00
                bne top_loop
                lda #$1AA0                      ; $83:D0B6: the work records
                tcd
work_loop:      lda z:$00                       ; $83:D0BA
                beq work_next
                stz z:$1E
                lda z:$0C
                clc
                adc a:$00A2
                sta z:$0C
                lda z:$08
                clc
                adc a:$00A0
                sta z:$08
                clc
                adc #$0020
                cmp #$0140
                bcs work_out
                lda z:$0C
                cmp #$0140
                bcc work_next
work_out:       inc z:$1E                       ; $83:D0E0
work_next:      tdc                             ; $83:D0E2
                clc
                adc #$0030
                tcd
                cmp #$1C80
                bne work_loop
                lda #$0000                      ; $83:D0ED
                tcd
                rtl
replay:         lda z:$98                       ; $83:D0F2: origin and page objects
                sec
origin_x:       sbc z:$A0                       ; $83:D0F5
                sta z:$98
                lda z:$9A
                sec
                sbc z:$A2
                sta z:$9A
                jmp .loword(secondary)
.assert refresh = $83CFB7, error
.assert rebase = $83CFBD, error
.assert objects = $83CFCB, error
.assert players = $83CFE5, error
.assert players_x + 2 = $83CFFC, error          ; the 8-bit readings hand over here
.assert secondary = $83D01A, error
.assert secondary_x + 2 = $83D035, error
.assert replay = $83D0F2, error
.assert origin_x = $83D0F5, error
.assert * = $83D103, error

; With 8-bit registers the loads of the record bases read LDA #$00 and a
; TSB or ORA of the byte $5B, so D stays the caller's; the 8-bit readings
; run on to the first $00 byte.
.segment "R83CFCB_M1X1"
.org $83CFCB
.a8
.i8
                lda #$00
                tsb z:$5B
                lda z:$0C
                clc
                adc a:$00A2
                sta z:$0C
                sta z:$12
                lda z:$08
                clc
                adc a:$00A0
                sta z:$08
                lda #$00
                ora z:$5B
                move_copy $1E, $0C, $12, $08    ; $83:CFE5
                clc
                adc #$20
objects_m1_end:
.assert objects_m1_end = $83CFFC, error

.segment "R83D01A_M1X1"
.org $83D01A
.a8
.i8
                lda #$00
                tsb z:$5B
                move_copy $BE, $AC, $B2, $A8    ; $83:D01E
                clc
                adc #$20
secondary_m1_end:
.assert secondary_m1_end = $83D035, error

; $83:D103, reached only through the dispatch table, with 8-bit registers:
; its bytes as far as its native part goes.
.segment "R83D103"
.org $83D103
.a8
.i8
spare_entry:    phd                             ; $83:D103
                lda a:$00C8
                sta a:$0002
                lda #$FF
                sbc f:$00048D,x
                lda #$0A
spare_end:                                      ; $83:D112: the interpreter goes on
.assert spare_entry = $83D103, error
.assert spare_end = $83D112, error
