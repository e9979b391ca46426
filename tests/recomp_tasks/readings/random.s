; The random-number generator: the stubs $85:83CF and $85:83DA, the seed
; $85:83E5, the step $85:83F3 and the four range routines $85:8409-$85:8421.
; The pair lives at $1FEA (older) and $1FEC (newer), the frame counter at
; $003A; all reached through the data bank.
.include "reading.inc"

; ---- $85:83CF and $85:83DA: only their first instructions are read ----
.segment "R8583CF"
.org $8583CF
.a16
.i16
stub_cf:        phd                             ; $85:83CF
                lda #$0000
.assert stub_cf = $8583CF, error

.segment "R8583CF_M1X1"
.org $8583CF
.a8
.i8
                phd
                lda #$00
stub_cf_end:    brk                             ; $85:83D2: the interpreter goes on
.assert stub_cf_end = $8583D2, error

.segment "R8583DA"
.org $8583DA
.a16
.i16
stub_da:        phd                             ; $85:83DA
                lda #$0000
.assert stub_da = $8583DA, error

.segment "R8583DA_M1X1"
.org $8583DA
.a8
.i8
                phd
                lda #$00
stub_da_end:    brk                             ; $85:83DD
.assert stub_da_end = $8583DD, error

; ---- $85:83E5 seed, $85:83F3 step, $85:8409-$85:8421 ranges ----
.segment "R8583E5"
.org $8583E5
.a16
.i16
seed:           lda a:$003A                     ; $85:83E5: the frame counter
                sta a:$1FEA
                adc a:$003A                     ; no CLC: the caller's carry enters
                inc a
                sta a:$1FEC
seed_rtl:       rtl                             ; $85:83F2
step:           phx                             ; $85:83F3
                lda a:$1FEA
                ror a                           ; the caller's carry into the top bit
                adc a:$1FEC
                ldx a:$1FEC
                sta a:$1FEC
                stx a:$1FEA
                plx
                lda a:$1FEC
step_rtl:       rtl                             ; $85:8408
range2:         jsl step                        ; $85:8409
range2_and:     and #$0001                      ; $85:840D
                rtl
range4:         jsl step                        ; $85:8411
range4_and:     and #$0003                      ; $85:8415
                rtl
range8:         jsl step                        ; $85:8419
range8_and:     and #$0007                      ; $85:841D
                rtl
range16:        jsl step                        ; $85:8421
range16_and:    and #$000F                      ; $85:8425
                rtl
.assert seed = $8583E5, error
.assert seed_rtl = $8583F2, error
.assert step = $8583F3, error
.assert step_rtl = $858408, error
.assert range2 = $858409, error
.assert range2_and = $85840D, error
.assert range4 = $858411, error
.assert range4_and = $858415, error
.assert range8 = $858419, error
.assert range8_and = $85841D, error
.assert range16 = $858421, error
.assert range16_and = $858425, error
.assert * = $858429, error

; The range routines with an 8-bit accumulator: AND #mask reads one byte and
; the mask's high byte $00 is where the interpreter goes on.
.segment "R858409_M1X1"
.org $858409
.a8
.i8
                jsl step
                and #$01
range2_m1_end:  brk                             ; $85:840F
.assert range2_m1_end = $85840F, error

.segment "R858411_M1X1"
.org $858411
.a8
.i8
                jsl step
                and #$03
range4_m1_end:  brk                             ; $85:8417
.assert range4_m1_end = $858417, error

.segment "R858419_M1X1"
.org $858419
.a8
.i8
                jsl step
                and #$07
range8_m1_end:  brk                             ; $85:841F
.assert range8_m1_end = $85841F, error

.segment "R858421_M1X1"
.org $858421
.a8
.i8
                jsl step
                and #$0F
range16_m1_end: brk                             ; $85:8427
.assert range16_m1_end = $858427, error
