; The per-frame scene step $0B:8051 with its tail $0B:80A1, the camera words
; $0B:80AA and the step dispatcher $0B:80CF. The follow-target step
; $0B:81BA is cartridge code that the interpreter runs; its bytes are not
; read here. The step's bytes are fitted between $0B:8051, its 8-bit
; hand-over at $0B:8053 and the tail at $0B:80A1; the camera words between
; $0B:80AA, the 8-bit hand-over at $0B:80BF and the dispatcher at $0B:80CF.
.include "reading.inc"

.segment "R8B8051"
.org $8B8051
.a16
.i16
scene_step:     lda #$0000                      ; $0B:8051
                sta a:$00A2                     ; the frame's re-basing offsets
                sta a:$00A0
                sta f:$7FFFA8                   ; the follow target
                sta f:$7FFFA6
                sta f:$7FFFDC                   ; the steps committed this frame
                sta f:$7FFFDE
                lda z:$C0
                sta f:$7FFFD0
follow_call:    jsr $81BA                       ; $0B:8070: the follow-target step
dispatch_call:  jsr .loword(dispatcher)         ; $0B:8073
                lda z:$F0                       ; $0B:8076
                and #$0001
                beq keep_sums
                lda a:$1C96                     ; $0B:807D: the running sums
                clc
                adc a:$00A0
                sta a:$1C96
                lda a:$1C9A
                clc
                adc a:$00A2
                sta a:$1C9A
keep_sums:      lda f:$7FFF98                   ; $0B:8091: the position for the next frame
                sta f:$7FFFBE
                lda f:$7FFF9A
                sta f:$7FFFC0
step_tail:      jsl camera_words                ; $0B:80A1
                jsl $A499F5                     ; $0B:80A5: the view-side update
                rtl                             ; $0B:80A9
.assert scene_step = $8B8051, error
.assert follow_call = $8B8070, error
.assert keep_sums = $8B8091, error
.assert step_tail = $8B80A1, error

camera_words:   lda f:$7FFF9A                   ; $0B:80AA
                sta a:$13D0
                lda f:$7FFF98
                sta a:$13C0
                lda f:$7FFF9A
                clc
camera_adc:     adc #$0010                      ; $0B:80BD
                sta a:$13B0
                lda f:$7FFF98
                clc
                adc #$0010
                sta a:$13A0
                rtl
.assert camera_words = $8B80AA, error
.assert camera_adc + 2 = $8B80BF, error         ; where ADC #$10 ends at 8 bits

; The step dispatcher (data bank $7F): the vertical move and its row, then
; the horizontal move and its column.
dispatcher:     phb                             ; $0B:80CF
                pea $7F00
                plb
                plb
                lda a:$FFA8                     ; the follow target's y
                bpl y_not_negative
                lda #$FFF8
                jsr $82E9                       ; up by exactly 8
                bra row_above
y_not_negative: sec
                sbc #$0078
                bcs down_test                   ; at or past the top of the dead band
                jsr $82E3                       ; up by the limited distance
row_above:      lda a:$FF9E
                bpl down_test
                cmp #$FFF8
                bcs down_test                   ; -8..-1: no row yet
                jsr $8458
                bra horizontal
down_test:      lda a:$FFA8
                bmi horizontal
                sec
                sbc #$0088
                bcc horizontal                  ; inside the dead band
                jsr $82FD
                lda a:$FF9E
                bmi horizontal
                cmp #$0008
                bcc horizontal
                jsr $84A6
horizontal:     lda a:$FFA6                     ; the follow target's x
                bpl x_not_negative
                lda #$FFF8
                jsr $8339                       ; left by exactly 8
                bra column_left
x_not_negative: sec
                sbc a:$FFAA
                bcs right_test                  ; at or past the dead zone's left edge
                jsr $8333
column_left:    lda a:$FFA0
                bpl right_test
                cmp #$FFF8
                bcs right_test
                jsr $84F4
                bra dispatch_done
right_test:     lda a:$FFA6
                bmi dispatch_done
                sec
                sbc a:$FFAC
                bcc dispatch_done
                jsr $8333
                lda a:$FFA0
                bmi dispatch_done
                cmp #$0008
                bcc dispatch_done
                jsr $853F
dispatch_done:  plb
                rts
.assert dispatcher = $8B80CF, error
.assert * <= $8B81BA, error                     ; the follow-target step

; With 8-bit registers the step hands over at the high byte of LDA #$0000.
.segment "R8B8051_M1X1"
.org $8B8051
.a8
.i8
                lda #$00
step_m1_end:    brk
.assert step_m1_end = $8B8053, error

; The camera words with 8-bit registers: the low bytes, then the
; interpreter at the high byte of ADC #$0010.
.segment "R8B80AA_M1X1"
.org $8B80AA
.a8
.i8
                lda f:$7FFF9A
                sta a:$13D0
                lda f:$7FFF98
                sta a:$13C0
                lda f:$7FFF9A
                clc
                adc #$10
camera_m1_end:  brk
.assert camera_m1_end = $8B80BF, error
