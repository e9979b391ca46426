; The coin toss states of the pre-match flow (12 to 18) and the phase
; routines of the ball page's top object: the call, the blink, the closing
; boxes, the first phases, the throw, the landing phase and the result
; display set-up.
.include "reading.inc"

; ---- $83:B3CF-$83:B5C3 ----
.segment "R83B3CF"
.org $83B3CF
.a16
.i16
; State 12: wait for the toss call.
toss_call:      jsr .loword(flow_step)          ; $83:B3CF
                jsr .loword(toss_pad)           ; $83:BFAD
                lda a:$19B2
                beq call_rtl
call_imm:       lda #$0030                      ; $83:B3DA
                sta a:$19A0
                inc a:$0072
call_rtl:       rtl                             ; $83:B3E3

; State 13: blink the called symbol and its box.
blink:          jsr .loword(flow_step)          ; $83:B3E4
                dec a:$19A0
                bmi blink_end
                lda a:$003A
blink_and:      and #$0003                      ; $83:B3EF
                bne blink_store_sel
                lda a:$19AE
                inc a
                and #$0001
                sta a:$19AE
                lda #$5696
                ldx #$0AA0
                ldy a:$19AC
                beq blink_store_sel
                lda #$56A2
                ldx #$0AD0
blink_store_sel: ldy a:$19AE
                beq blink_store
                lda #$0000
blink_store:    sta z:$00,x
                rtl                             ; $83:B419
blink_end:      stz a:$19AE                     ; $83:B41A
                inc a:$0072
                rtl                             ; $83:B420

; State 14: close the boxes.
boxes:          jsr .loword(flow_step)          ; $83:B421
                clc
                lda a:$19AA
boxes_add:      adc #$0002                      ; $83:B428
                sta a:$19AA
                cmp #$0012
                beq boxes_done
                cmp #$000C
                bne boxes_band
                stz a:$0AA0
boxes_hide2:    stz a:$0AD0                     ; $83:B43B
boxes_hide_ball: stz a:$0400                    ; $83:B43E
boxes_band:     jsr .loword(band_table)         ; $83:B441: $83:C149
boxes_rtl:      rtl                             ; $83:B444
boxes_done:     ldy #$0012                      ; $83:B445
                jsl $808E8A
                ldx #$8BA1
                jsl $80B527
                stz a:$19B4
                jsl $83B4DA
                inc a:$0072
                rtl                             ; $83:B45D

; State 15: the first phases, then the ball placed for the throw.
phases:         jsr .loword(flow_step)          ; $83:B45E
                jsl $83B4EC
                lda a:$19B4
phases_cmp:     cmp #$0002                      ; $83:B468
                bne phases_rtl
                inc a:$0072
                lda #$0030
                jsl $80BF05
                jsr .loword(spin_start)         ; $83:BBCD
                lda #$0600
                sta z:$02,x
                lda #$0086
                sta z:$08,x
                stz z:$06,x
                lda #$0048
                sta z:$0C,x
                stz z:$10,x
                stz z:$0A,x
                lda #$FFFD
                sta z:$36,x
                stz z:$34,x
phases_rtl:     rtl                             ; $83:B496

; State 16: the throw.
throw:          jsr .loword(flow_step)          ; $83:B497
                jsl $98FB18
                jsr .loword(spin_step)          ; $83:BBD5
                clc
                lda z:$06,x
throw_add:      adc #$1000                      ; $83:B4A4
                sta z:$06,x
                lda z:$08,x
                adc #$0000
                sta z:$08,x
                clc
                lda z:$34,x
                adc #$2000
                sta z:$34,x
                lda z:$36,x
                adc #$0000
                sta z:$36,x
                clc
                lda z:$0E,x
                adc z:$34,x
                sta z:$0E,x
                lda z:$10,x
                adc z:$36,x
                sta z:$10,x
throw_air:      bmi phase_count                 ; $83:B4CC: on into the countdown
                stz a:$0400
                inc a:$0072
                lda #$0003
                sta a:$19B4
; $83:B4DA: load the phase $19B4 (state 16 runs on into it).
phase_load:     lda a:$19B4                     ; $83:B4DA
                asl a
                tay
                lda a:$ABBD,y
                sta a:$04A0
                lda a:$ABC7,y
                sta a:$19B6
                rtl                             ; $83:B4EB

; $83:B4EC: count the phase down; load the next when it runs out.
phase_count:    dec a:$19B6                     ; $83:B4EC
                bpl count_rtl
                jsl $83B4DA
                lda a:$19B4
                inc a
count_cmp:      cmp #$0003                      ; $83:B4F9
                bcc count_store
                lda #$0002
count_store:    sta a:$19B4
count_rtl:      rtl                             ; $83:B504

; State 17: the landing phase.
landing:        jsr .loword(flow_step)          ; $83:B505
                dec a:$19B6
                bpl count_rtl
                inc a:$0072
                rtl                             ; $83:B510

; State 18: the result display set-up, once no deferred work is pending.
result:         jsr .loword(flow_step)          ; $83:B511
                lda a:$0100
                ora a:$1F00
                bne count_rtl
                inc a:$0072
result_ldx:     ldx #$0700                      ; $83:B51F
                lda #$007F
                sta z:$08,x
result_y_imm:   lda #$003F                      ; $83:B527
                sta z:$0C,x
                stz z:$10,x
                ldy #$5696
                lda z:$78
                and #$0001
                sta a:$19B8
                beq result_symbol
                ldy #$56A2
result_symbol:  sty a:$0700
                lda #$0600
                sta a:$0702
                lda #$0060
                sta a:$19A0
                lda #$B000
                sta a:$0704
                lda #$5710
                sta a:$0800
                sta a:$0600
                lda #$0E00
                sta a:$0802
                sta a:$0602
                lda #$B040
                sta a:$0804
                lda #$B000
                sta a:$0604
                stz a:$0810
                stz a:$0610
                lda #$0088
                sta a:$0808
                lda #$0087
                sta a:$0608
                lda #$003F
                sta a:$080C
                sta a:$060C
                lda a:$1E58
                asl a
                tay
                lda a:$ABDB,y
                tay
                lda #$001E
                jsl $A4922A                     ; the colour tables
                jsl $80A310                     ; with A = $FFFF: every upload flag
                lda #$0001
                sta a:$051E
                sta a:$101E
                sta a:$04BE
                ldx #$9288
                jsl $80C511
                jsr .loword(hdma_table)         ; $83:C2A5
                ldy #$0004
                jsl $808E70
                lda #$0040
                sta a:$2128
                rtl                             ; $83:B5C3

flow_step       = $83B87A
toss_pad        = $83BFAD
band_table      = $83C149
spin_start      = $83BBCD
spin_step       = $83BBD5
hdma_table      = $83C2A5

.assert toss_call = $83B3CF, error
.assert call_imm = $83B3DA, error
.assert call_imm + 2 = $83B3DC, error
.assert call_rtl = $83B3E3, error
.assert blink = $83B3E4, error
.assert blink_and + 2 = $83B3F1, error
.assert blink_end = $83B41A, error
.assert boxes = $83B421, error
.assert boxes_add + 2 = $83B42A, error
.assert boxes_hide2 + 2 = $83B43D, error        ; the high byte $0A reads as ASL A
.assert boxes_hide_ball = $83B43E, error
.assert boxes_done = $83B445, error
.assert phases = $83B45E, error
.assert phases_cmp + 2 = $83B46A, error
.assert throw = $83B497, error
.assert throw_add + 2 = $83B4A6, error
.assert throw_air = $83B4CC, error
.assert phase_load = $83B4DA, error
.assert phase_count = $83B4EC, error
.assert count_cmp + 2 = $83B4FB, error
.assert count_rtl = $83B504, error
.assert landing = $83B505, error
.assert result = $83B511, error
.assert result_ldx = $83B51F, error
.assert result_y_imm + 2 = $83B529, error
.assert * = $83B5C4, error                      ; the kick-off choice states

; ---- The 8-bit readings where they differ ----
.segment "R83B3DA_M1X1"
.org $83B3DA
.a8
.i8
                lda #$30
call_m1_end:    brk                             ; $83:B3DC
.assert call_m1_end = $83B3DC, error

.segment "R83B3EF_M1X1"
.org $83B3EF
.a8
.i8
                and #$03
blink_m1_end:   brk                             ; $83:B3F1
.assert blink_m1_end = $83B3F1, error

.segment "R83B428_M1X1"
.org $83B428
.a8
.i8
                adc #$02
boxes_m1_end:   brk                             ; $83:B42A
.assert boxes_m1_end = $83B42A, error

; The throw's 8-bit bytes branch back into the high byte of STZ $0AD0:
; ASL A, then state 14's tail.
.segment "R83B43D_M1X1"
.org $83B43D
.a8
.i8
throw_m1_tail:  asl a                           ; $83:B43D
                stz a:$0400
                jsr .loword(band_table)
                rtl                             ; $83:B444
.assert throw_m1_tail = $83B43D, error

.segment "R83B468_M1X1"
.org $83B468
.a8
.i8
                cmp #$02
phases_m1_end:  brk                             ; $83:B46A
.assert phases_m1_end = $83B46A, error

.segment "R83B4A4_M1X1"
.org $83B4A4
.a8
.i8
                adc #$00
throw_m1_bpl:   bpl throw_m1_tail               ; $83:B4A6: the high byte $10 reads as BPL
                asl z:$B5
                php
                adc #$00
throw_m1_end:   brk                             ; $83:B4AD
.assert throw_m1_bpl = $83B4A6, error
.assert throw_m1_end = $83B4AD, error

.segment "R83B4F9_M1X1"
.org $83B4F9
.a8
.i8
                cmp #$03
count_m1_end:   brk                             ; $83:B4FB
.assert count_m1_end = $83B4FB, error

.segment "R83B51F_M1X1"
.org $83B51F
.a8
.i8
                ldx #$00
                ora [$A9]
                adc f:$089500,x
                lda #$3F
result_m1_end:  brk                             ; $83:B529
.assert result_m1_end = $83B529, error
