; The line-up steps: the clear of the per-slot byte block $7E:D410-$7E:D438
; ($83:C65C), the sprite-upload limit from the set index ($83:C66D), the
; reset of both line-ups and their saved copies to the roster order
; ($83:C6E6) and the save of both line-ups ($83:C704). The bytes are fitted
; to the steps and to every point where the 8-bit readings part from them.
.include "reading.inc"

.segment "R83C65C"
.org $83C65C
.a16
.i16
block_clear:    lda #$0000                      ; $83:C65C
block_ldx:      ldx #$D410                      ; $83:C65F
block_loop:     sta f:$7E0000,x                 ; $83:C662: overlapping words
                inx
                cpx #$D438
                bne block_loop
                rtl                             ; $83:C66C
upload_limit:   ldx a:$11E6                     ; $83:C66D: the set index
                lda a:$AF19,x                   ; the byte of the limit table
limit_and:      and #$00FF                      ; $83:C673
                sta a:$11E2                     ; $83:C676
                rtl                             ; $83:C679
.assert block_clear = $83C65C, error
.assert block_clear + 2 = $83C65E, error        ; where LDA #$00 ends at 8 bits
.assert block_ldx = $83C65F, error
.assert block_loop = $83C662, error
.assert upload_limit = $83C66D, error
.assert limit_and + 2 = $83C675, error          ; where AND #$FF ends at 8 bits
.assert * = $83C67A, error

.segment "R83C65C_M1X1"
.org $83C65C
.a8
.i8
                lda #$00
clear_m1_end:   brk                             ; $83:C65E
.assert clear_m1_end = $83C65E, error

; With 8-bit index registers LDX #$10 takes one byte, and the $D4 and the
; opcode of the store after it read as PEI ($9F).
.segment "R83C65C_M0X1"
.org $83C65C
.a16
.i8
                lda #$0000
                ldx #$10                        ; $83:C65F
                pei ($9F)                       ; $83:C661
clear_x8_end:   .byte $00                       ; $83:C663: the interpreter goes on
.assert clear_x8_end = $83C663, error

.segment "R83C66D_M1X1"
.org $83C66D
.a8
.i8
                ldx a:$11E6
                lda a:$AF19,x
                and #$FF
limit_m1_end:   brk                             ; $83:C675
.assert limit_m1_end = $83C675, error

.segment "R83C6E6"
.org $83C6E6
.a16
.i16
lineup_reset:   sep #$20                        ; $83:C6E6
                tdc
                tax
reset_loop:     sta f:$7E3F90,x                 ; $83:C6EA
                sta f:$7E3FA4,x
                sta f:$7ED864,x
                sta f:$7ED878,x
                inc a
                inx
reset_cpx:      cpx #$0014                      ; $83:C6FC
                bcc reset_loop
                rep #$20                        ; $83:C701
                rtl                             ; $83:C703
lineup_save:    phb                             ; $83:C704
save_ldx:       ldx #$3F90                      ; $83:C705
                ldy #$D864
                lda #$0027
save_mvn:       mvn #$7E, #$7E                  ; $83:C70E
                plb
                rtl                             ; $83:C712
.assert lineup_reset = $83C6E6, error
.assert reset_loop = $83C6EA, error
.assert reset_cpx + 2 = $83C6FE, error          ; where CPX #$14 ends at 8 bits
.assert lineup_save = $83C704, error
.assert save_ldx = $83C705, error
.assert save_mvn = $83C70E, error
.assert * <= $83C71D, error

; The first pass of the reset with 8-bit index registers: CPX #$14 takes
; one operand byte and the interpreter goes on at its high byte.
.macro reset_first_pass
                sep #$20
                tdc
                tax
                sta f:$7E3F90,x
                sta f:$7E3FA4,x
                sta f:$7ED864,x
                sta f:$7ED878,x
                inc a
                inx
                cpx #$14                        ; $83:C6FC
.endmacro

.segment "R83C6E6_M0X1"
.org $83C6E6
.a16
.i8
                reset_first_pass
reset_x8_end:   brk                             ; $83:C6FE
.assert reset_x8_end = $83C6FE, error

; $83:C704 with 8-bit registers: LDX #$90, then the bytes read as
; AND $D864A0,X and LDA #$27.
.segment "R83C704_M1X1"
.org $83C704
.a8
.i8
                phb
                ldx #$90                        ; $83:C705
                and f:$D864A0,x                 ; $83:C707
                lda #$27                        ; $83:C70B
save_m1_end:    .byte $00                       ; $83:C70D
.assert save_m1_end = $83C70D, error

.segment "R83C6E6_M1X1"
.org $83C6E6
.a8
.i8
                reset_first_pass
reset_m1_end:   brk                             ; $83:C6FE
.assert reset_m1_end = $83C6FE, error
