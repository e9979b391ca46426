; The competition screens' box steps: the text pick $8B:A04C and the three
; steps $8B:A02C, $8B:A032 and $8B:A040 that draw the text of the
; campaign progress (or of the progress less one), with the first bytes
; of $8B:A06F and $8B:A1E2 and the shift step $8B:A219.
;
; Fitted: $8B:A02C branches over the load of $8B:A032 to its call, and
; $8B:A040 branches to the JSL of $8B:A032.
.include "reading.inc"

.segment "R8BA02C"
.org $8BA02C
.a16
.i16
box_less:       lda a:$1652                     ; $8B:A02C
                dec a
                bra box_pick
.assert box_less = $8BA02C, error
.assert * = $8BA032, error

box:            lda a:$1652                     ; $8B:A032
box_pick:       jsr .loword(pick)               ; $8B:A035
box_x:          ldx #$0098                      ; $8B:A038
box_draw:       jsl $858DA4                     ; $8B:A03B
                rts
.assert box = $8BA032, error
.assert box_pick = $8BA035, error
.assert box_x + 2 = $8BA03A, error
.assert box_draw = $8BA03B, error
.assert * = $8BA040, error

box_other:      lda a:$1652                     ; $8B:A040
                dec a
                jsr .loword(pick)
box_other_x:    ldx #$0089                      ; $8B:A047
                bra box_draw
.assert box_other = $8BA040, error
.assert box_other_x + 2 = $8BA049, error
.assert * = $8BA04C, error

pick:           ldy #$0000                      ; $8B:A04C
pick_cmp:       cmp #$0000                      ; $8B:A04F
                beq pick_read
                ldy #$0002
                cmp #$0001
                beq pick_read
                ldy #$0004
                cmp #$0002
                beq pick_read
                ldy #$0006
pick_read:      lda a:$F1B1,y                   ; the four texts
                tay
                lda #$0202
                rts
.assert pick = $8BA04C, error
.assert pick_cmp + 2 = $8BA051, error
.assert * = $8BA06F, error

; Only the 8-bit first instruction of $8B:A06F is read.
.segment "R8BA06F"
.org $8BA06F
.a8
.i8
step_06f:       ldy #$00                        ; $8B:A06F
.assert step_06f = $8BA06F, error
.assert * = $8BA071, error

.segment "R8BA1E2"
.org $8BA1E2
.a8
.i8
step_1e2:       jsl $8B95DF                     ; $8B:A1E2
                ldy #$00
.assert step_1e2 = $8BA1E2, error
.assert * = $8BA1E8, error

.segment "R8BA219"
.org $8BA219
.a8
.i8
shift_step:     asl z:$98,x                     ; $8B:A219
                rtl
.assert shift_step = $8BA219, error

; ---- 8-bit readings ----

.segment "R8BA04C_M1X1"
.org $8BA04C
.a8
.i8
                ldy #$00
pick_m1_end:    brk                             ; $8B:A04E: the interpreter goes on
                cmp #$00
pick_m1_cmp_end: brk                            ; $8B:A051
.assert pick_m1_end = $8BA04E, error
.assert pick_m1_cmp_end = $8BA051, error

.segment "R8BA04F_M1X0"
.org $8BA04F
.a8
                cmp #$00
pick_m1x0_end:  brk                             ; $8B:A051
.assert pick_m1x0_end = $8BA051, error

.segment "R8BA038_M1X1"
.org $8BA038
.i8
                ldx #$98
box_m1_end:     brk                             ; $8B:A03A
.assert box_m1_end = $8BA03A, error

.segment "R8BA047_M1X1"
.org $8BA047
.i8
                ldx #$89
box_other_m1_end: brk                           ; $8B:A049
.assert box_other_m1_end = $8BA049, error
