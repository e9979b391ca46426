; The restart taker of bank $83: the kick-off taker by formation ($83:C504),
; the search for an active page ($83:C524), the taker of a restart from the
; side's taker bytes ($83:C532) and the starting actions of the taker and
; the team-mate below him ($83:C63A).
.include "reading.inc"

.segment "R83C504"
.org $83C504
.a16
.i16
kickoff_taker:  ldx #$0D00                      ; $83:C504
                lda z:$A4,x
taker_bit:      bit #$0004                      ; $83:C509
                bne taker_row
                ldx #$0E00
taker_row:      ldy z:$A6,x                     ; the formation
                lda a:$AFD1,y
                and #$FF00
                clc
                adc z:$D4,x
                tay
taker_jsl:      jsl active_page
taker_ret:      sty z:$A6
                rtl
.assert kickoff_taker = $83C504, error
.assert taker_bit + 2 = $83C50B, error          ; where BIT #$04 ends at 8 bits

; ---- $83:C524: the nearest active page at or below Y ------------------------
active_page:    lda a:$0030,y                   ; $83:C524
                bne active_end
                tya
                sec
                sbc #$0100
                tay
                bra active_page
active_end:     rtl                             ; $83:C531
.assert active_page = $83C524, error
.assert active_end = $83C531, error

; ---- $83:C532: the taker of a restart from the side's taker bytes -----------
restart_taker:  ldx a:$11E8                     ; $83:C532
                beq restart_end
                lda a:$009A,x                   ; the player's team record
                tay
                lda a:$00FE,y
                ldx z:$C2                       ; the restart kind
restart_cpx:    cpx #$0005                      ; $83:C540
                beq restart_page
                lda a:$00FF,y
                cpx #$0002
                bne restart_check
restart_page:   and #$00FF                      ; 1-based outfield index
                dec a
                xba
                clc
                adc a:$00D4,y
                sta a:$11E8
restart_check:  ldx a:$11E8
                lda a:$0030,x
                bne restart_store
                ldy #$0F00                      ; the side's highest page
                cpx #$1000
                bcc restart_search
                ldy #$1A00
restart_search: jsl active_page
restart_ret:    sty a:$11E8
restart_store:  lda a:$11E8
                sta z:$A6
restart_end:    rtl                             ; $83:C578
.assert restart_taker = $83C532, error
.assert restart_cpx + 2 = $83C542, error
.assert restart_end = $83C578, error
.assert * <= $83C63A, error

; 8-bit registers: the search reads the byte +$30 and never changes Y.
.segment "R83C524_M1X1"
.org $83C524
.a8
.i8
active_m1:      lda a:$0030,y
                bne active_m1_end
                tya
                sec
                sbc #$00
                ora ($A8,x)
                bra active_m1
active_m1_end:  rtl
.assert active_m1_end = $83C531, error

.segment "R83C504_M1X1"
.org $83C504
.a8
.i8
                ldx #$00
                ora a:$A4B5
                bit #$04
taker_m1_end:
.assert taker_m1_end = $83C50B, error

.segment "R83C532_M1X1"
.org $83C532
.a8
.i8
restart_m1:     ldx a:$11E8
                beq restart_end
                lda a:$009A,x
                tay
                lda a:$00FE,y
                ldx z:$C2
                cpx #$05
restart_m1_stop:
.assert restart_m1_stop = $83C542, error

; ---- $83:C63A: the taker's action and his team-mate's -----------------------
.segment "R83C63A"
.org $83C63A
.a16
.i16
start_actions:  lda z:$A6                       ; $83:C63A
                tcd
                lda #$03D8
actions_jsl1:   jsl $848544                     ; $83:C640
actions_mate:   tdc
                sec
                sbc #$0100
                tay
actions_jsl2:   jsl active_page                 ; $83:C64A
actions_ret2:   tya
                tcd
                lda #$03F0
actions_jsl3:   jsl $848544                     ; $83:C653
actions_end:    lda #$0000
                tcd
                rtl                             ; $83:C65B
.assert start_actions = $83C63A, error
.assert actions_jsl1 = $83C640, error
.assert actions_jsl2 = $83C64A, error
.assert actions_end = $83C657, error
.assert * = $83C65C, error

.segment "R83C63A_M1X1"
.org $83C63A
.a8
.i8
                lda z:$A6
                tcd
                lda #$D8
                ora $22,s
actions_mvp1:   mvp #$84, #$85                  ; $83:C641
                tdc
                sec
                sbc #$00
                ora ($A8,x)
actions_m1_jsl: jsl active_page                 ; $83:C64A
                tya
                tcd
                lda #$F0
                ora $22,s
actions_mvp2:   mvp #$84, #$85                  ; $83:C654
                lda #$00
actions_m1_end:
.assert actions_mvp1 = $83C641, error
.assert actions_mvp2 = $83C654, error
.assert actions_m1_jsl = $83C64A, error
.assert actions_m1_end = $83C659, error
