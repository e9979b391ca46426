; The vertical launch entry handlers: $83:95D0 and $83:95E7 take the
; vertical velocity and the gravity of the launch row from the launch tables
; of bank $81 and run the launch set-up $83:9604 ($83:95E7 with the launch
; follow-up $83:9EC4 before it and the probe's pitch test $83:9A8C after
; it); $83:964E takes the same three words and a countdown of 16; $83:9666
; stores a fixed drop of 1.0 and gravity $1800. Entered by the jump of the
; entry dispatcher $83:956E, so each RTL returns to the dispatcher's caller.
; $83:9666 writes its zero fraction with LDA #$0000 (fitted between its
; entry and $83:9676).
.include "reading.inc"

.segment "R8395D0"
.org $8395D0
.a16
.i16
lift_b:         jsr $9640                       ; $83:95D0: Y = 2 x row
                lda a:$9EBF,y
                sta z:$36,x                     ; vertical velocity, integer
                lda a:$9ED7,y
                sta z:$34,x                     ; fraction
                lda a:$9EEF,y
                sta z:$58,x                     ; gravity
lift_b_setup:   jsl $839604                     ; $83:95E2: slow-down, probe
lift_b_rtl:     rtl                             ; $83:95E6
lift_a:         jsr $9640                       ; $83:95E7
                lda a:$9E77,y
                sta z:$36,x
                lda a:$9E8F,y
                sta z:$34,x
                lda a:$9EA7,y
                sta z:$58,x
lift_a_follow:  jsr $9EC4                       ; $83:95F9: launch follow-up
lift_a_setup:   jsl $839604                     ; $83:95FC
lift_a_test:    jsr $9A8C                       ; $83:9600: the probe's pitch test
lift_a_rtl:     rtl                             ; $83:9603
.assert lift_b = $8395D0, error
.assert lift_b_setup = $8395E2, error
.assert lift_b_rtl = $8395E6, error
.assert lift_a = $8395E7, error
.assert lift_a_follow = $8395F9, error
.assert lift_a_setup = $8395FC, error
.assert lift_a_test = $839600, error
.assert lift_a_rtl = $839603, error
.assert * = $839604, error                      ; the launch set-up

.segment "R83964E"
.org $83964E
.a16
.i16
hang:           jsr $9640                       ; $83:964E
                lda a:$9F07,y
                sta z:$36,x
                lda a:$9F1F,y
                sta z:$34,x
                lda a:$9F37,y
                sta z:$58,x
hang_count:     lda #$0010                      ; $83:9660: 16 frames without gravity
                sta z:$54,x
hang_rtl:       rtl                             ; $83:9665
drop_one:       lda #$0001                      ; $83:9666: 1.0 down
                sta z:$36,x
                lda #$0000
                sta z:$34,x
                lda #$1800
                sta z:$58,x
drop_one_rtl:   rtl                             ; $83:9675
.assert hang = $83964E, error
.assert hang_count = $839660, error
.assert hang_count + 2 = $839662, error         ; where LDA #$0010 ends at 8 bits
.assert hang_rtl = $839665, error
.assert drop_one = $839666, error
.assert drop_one + 2 = $839668, error           ; where LDA #$0001 ends at 8 bits
.assert drop_one_rtl = $839675, error
.assert * = $839676, error                      ; the countdown handlers

; 8-bit readings: LDA #$10 and LDA #$01 as one byte; the interpreter goes
; on at the immediates' high bytes.
.segment "R839660_M1X1"
.org $839660
.a8
.i8
                lda #$10
hang_m1_end:    brk                             ; $83:9662
.assert hang_m1_end = $839662, error

.segment "R839666_M1X1"
.org $839666
.a8
.i8
                lda #$01
drop_m1_end:    brk                             ; $83:9668
.assert drop_m1_end = $839668, error
