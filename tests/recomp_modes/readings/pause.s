; Pause toggle, resume, menu close and the paused-frame step. The mode word
; is read as an absolute address here, the other words through the direct
; page.
.include "reading.inc"

.segment "R80B306"
.org $80B306
.a16
.i16
pause_toggle:   lda z:$44                       ; $80:B306 demo
                ora z:$66                       ; change pending
                ora z:$3E                       ; blank delay
                ora z:$6C                       ; goal sequence
                bne toggle_done
                lda z:$68                       ; $80:B310
                bne toggle_paused
                lda z:$F8                       ; $80:B314
start_test:     and #$1000                      ; $80:B316
                beq toggle_done
                lda a:$1EA0                     ; $80:B31B
                cmp #$000F
                bne toggle_done
                stz a:$17AE                     ; $80:B323
                inc z:$68
                lda #$00E6
                jsl $80BF05                     ; $80:B32B
                lda a:$0070                     ; $80:B32F
                cmp #$0008
                bne toggle_done
                jsl $A4A696                     ; $80:B337
                jsl $8BA96F                     ; $80:B33B
toggle_done:    rtl                             ; $80:B33F
toggle_paused:  lda z:$F8                        ; $80:B340
resume_test:    and #$1000                      ; $80:B342
                beq toggle_done
                lda a:$0070                     ; $80:B347
                cmp #$0008
                bne resume
                jsr .loword(close_menu)         ; $80:B34F
                lda a:$17AE                     ; $80:B352
                cmp #$2A30
                bcc resume
                nop                             ; $80:B35A
resume:         stz z:$68                       ; $80:B35B
                lda #$00E7
                jsl $80BF05                     ; $80:B360
                rtl
close_menu:     lda z:$C0                       ; $80:B365
                bne close_display
                stz a:$18A2                     ; $80:B369
close_display:  jsl $A4A64A                     ; $80:B36C
                rts                             ; $80:B370
.assert pause_toggle = $80B306, error
.assert start_test = $80B316, error
.assert toggle_done = $80B33F, error
.assert toggle_paused = $80B340, error
.assert resume_test = $80B342, error
.assert resume = $80B35B, error
.assert close_menu = $80B365, error
.assert close_display = $80B36C, error
.assert * = $80B371, error                      ; one byte before the paused-frame step

; Resume with an 8-bit accumulator: LDA #$E7 reads short; the interpreter
; goes on at $80:B35F.
.segment "R80B35B_M1X1"
.org $80B35B
.a8
.i8
                stz z:$68
                lda #$E7
resume_m1_end:
.assert resume_m1_end = $80B35F, error

.segment "R80B372"
.org $80B372
.a16
.i16
paused_frame:   lda a:$0070                     ; $80:B372
                cmp #$0008
                bne paused_done
                jsl $A4BFC6                     ; $80:B37A
                lda z:$22                       ; $80:B37E pad 2 held
                and #$2000
                bne paused_done
                lda z:$F8                       ; $80:B385
                and #$0080
                beq paused_not_a
                jsl $80B35B                     ; $80:B38C
                lda a:$14EE                     ; $80:B390
                beq paused_row0
                jsl $A4A60F                     ; $80:B395
                lda #$0014
                jsl $80B2F8                     ; $80:B39C
                rtl                             ; $80:B3A0
paused_row0:    jsr .loword(close_menu)         ; $80:B3A1
                rtl
paused_not_a:   lda z:$F8                       ; $80:B3A5
                and #$0C00
                beq paused_idle
                lda a:$14EE                     ; $80:B3AC
                eor #$0001
                sta a:$14EE
                jsl $A4A70A                     ; $80:B3B5
                rtl                             ; $80:B3B9
paused_idle:    lda a:$17AE                     ; $80:B3BA
                inc a
                cmp #$FFFE
                bcs paused_done
                sta a:$17AE                     ; $80:B3C3
paused_done:    rtl                             ; $80:B3C6
.assert paused_frame = $80B372, error
.assert paused_row0 = $80B3A1, error
.assert paused_not_a = $80B3A5, error
.assert paused_idle = $80B3BA, error
.assert paused_done = $80B3C6, error
.assert * = $80B3C7, error                      ; the password step

; With an 8-bit accumulator CMP #$08 reads short: the interpreter goes on at
; $80:B377.
.segment "R80B372_M1X1"
.org $80B372
.a8
.i8
                lda a:$0070
                cmp #$08
paused_m1_end:
.assert paused_m1_end = $80B377, error
