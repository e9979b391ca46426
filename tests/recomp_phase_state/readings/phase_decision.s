; $85:F09A: the phase decision when the player in D is about to change its
; action: the pending-phase player is forgotten, the restart player starts
; ball state 1 through the set-up entry $85:F8BF.
.include "reading.inc"

.segment "R85F09A"
.org $85F09A
.a16
.i16
decide:         tdc                             ; $85:F09A
                cmp a:$00A6                     ; the restart player?
                beq decide_restart
                cmp a:$00A4                     ; the pending-phase player?
                bne decide_rtl
                stz a:$00A4
decide_rtl:     rtl                             ; $85:F0A8
decide_restart: jsl $80D7AB                     ; $85:F0A9: bit 15 of the ball word
                jsl $80D782                     ; $85:F0AD: bit 7 for a first page
decide_dir:     ldy z:$2E                       ; $85:F0B1
                lda a:$9632,y
decide_and:     and #$00FF                      ; $85:F0B6
                sec
                sbc #$0008
                sta z:$40
                lda a:$0078                     ; the idle-loop mixing word
                and #$0003
                inc a
                tay                             ; the sub-index 1 to 4
                lda a:$0078
                and #$000F
                clc
                adc z:$40
                and #$003F                      ; within -8 to +7 steps
decide_state:   ldx #$0001                      ; $85:F0D3
                jmp .loword($85F8BF)            ; $85:F0D6: the set-up returns to the caller
.assert decide = $85F09A, error
.assert decide_rtl = $85F0A8, error
.assert decide_restart = $85F0A9, error
.assert decide_dir = $85F0B1, error
.assert decide_and = $85F0B6, error
.assert decide_state = $85F0D3, error
.assert * = $85F0D9, error

; With 8-bit registers: AND #$FF, and the interpreter at the high byte.
.segment "R85F0B6_M1X1"
.org $85F0B6
.a8
.i8
                and #$FF
decide_m1_end:                                  ; $85:F0B8
.assert decide_m1_end = $85F0B8, error

; A 16-bit accumulator with 8-bit index registers: LDX #$01, and the
; interpreter at the high byte, before the jump.
.segment "R85F0D3_M0X1"
.org $85F0D3
.a16
.i8
                ldx #$01
decide_x8_end:                                  ; $85:F0D5
.assert decide_x8_end = $85F0D5, error
