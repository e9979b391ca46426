; The presentation sequence of top-level state 1 in bank $0B: the driver
; that runs the commentary director and the countdown $19C0 from step 3 on
; and jumps to the step $0034 selects through the table $0B:D199; step 0,
; which builds the whole screen in one frame, with its list printer; the
; five timed text steps, sharing step 1's tail; the pass-through step 6
; and step 7, which brings in the object trio.
.include "reading.inc"

.segment "R8BD176"
.org $8BD176
.a16
.i16
driver:         lda a:$0034                     ; $0B:D176
                pha
driver_cmp:     cmp #$0003
                bcc driver_step
driver_dir:     jsl $86D4B9                     ; $0B:D17F
                lda a:$19C0                     ; $0B:D183
                beq driver_step
                dec a:$19C0
driver_step:    pla
                phx
                asl a
                tax
                lda f:$8BD199,x
                plx
                sta z:$00
driver_jump:    jmp ($0000)
.assert driver = $8BD176, error
.assert driver_cmp + 2 = $8BD17C, error         ; where CMP #$03 ends at 8 bits
.assert driver_dir = $8BD17F, error
.assert * = $8BD199, error                      ; the step table

; The driver with 8-bit registers, as far as it runs natively.
.segment "R8BD176_M1X1"
.org $8BD176
.a8
.i8
                lda a:$0034
                pha
                cmp #$03
.assert * = $8BD17C, error

.segment "R8BD1BD"
.org $8BD1BD
.a16
.i16
step0:          stz a:$19B6                     ; $0B:D1BD
                stz a:$19B8
                stz a:$1D08
                stz a:$19C0
s0_clear:       jsl $809F13
s0_oam:         jsl $808805
s0_sound:       jsl $80B3DA
s0_comment:     jsl $86D464
                stz z:$50
                stz z:$54
                lda #$0030
                sta z:$7C
                ldx #$9975
s0_res1:        jsl $80B527
                ldx #$9987
s0_res2:        jsl $80B527
                ldx #$996D
s0_res3:        jsl $80B527
                stz a:$13B0
                stz a:$13A0
                stz a:$13D0
                stz a:$13C0
                ldx #$D934
s0_window:      jsl $8BD777
                sep #$20
                lda #$FF
                sta a:$2126
                sta a:$2127
                rep #$20
                lda #$0000
s0_fixed:       jsl $808A2E
                ldy #$9235
s0_script0:     jsl $80A34A
                ldy #$864E
s0_script:      jsl $80A31D
s0_wave:        jsr .loword($8BD67D)
                ldy #$0004
s0_hdma4:       jsl $808E7D
                ldy #$0006
s0_hdma6:       jsl $808E7D
                lda #$0004
                sta z:$3E
                stz a:$19B2
                lda #$0020
                sta a:$19B4
                lda #$000C
s0_music:       jsl $80BF76
s0_op9:         jsl $80A2A3
s0_list:        jsr .loword(list_print)         ; $0B:D255
                ldx #$0780
                lda #$0600
                sta z:$02,x
                lda #$EE87
                sta z:$00,x
                lda #$0080
                sta z:$08,x
                sta z:$0C,x
                inc a:$0034
                rtl
step1:          lda a:$19B6                     ; $0B:D270
                bne step1_text
                dec a:$19B4
                bpl text_return
                lda #$0040
step1_sound:    jsl $80BF05
step1_text:     ldx #$F61C
text_tail:      lda #$0100                      ; $0B:D284
text_print:     jsl $80A022
                lda #$000A
                sta a:$19B4
                inc a:$0034
text_return:    rtl                             ; $0B:D294
list_print:     lda #$F7B1                      ; $0B:D295
                sta a:$0012
                lda #$000E
                sta a:$0010
list_loop:      ldx z:$12
list_block:     jsl $80A031
                ldx #$F790
                lda #$0100
list_append:    jsl $80A02B
                inc z:$12
                inc z:$12
                inc z:$12
                dec z:$10
                bne list_loop
                rts
step2:          jsr .loword($8BD59C)            ; $0B:D2BC
                lda a:$19B6
                bne step2_text
                dec a:$19B4
                bpl text_return
step2_text:     ldx #$F66E
                bra text_tail
step3:          jsr .loword($8BD59C)            ; $0B:D2CE
                lda a:$19B6
                bne step3_text
                dec a:$19B4
                bpl text_return
step3_text:     ldx #$F6B1
                bra text_tail
step4:          jsr .loword($8BD59C)            ; $0B:D2E0
                lda a:$19B6
                bne step4_text
                dec a:$19B4
                bpl text_return
step4_text:     ldx #$F6FF
                bra text_tail
step5:          jsr .loword($8BD59C)            ; $0B:D2F2
                lda a:$19B6
                bne step5_text
                dec a:$19B4
                bpl text_return
step5_text:     ldx #$F740
                bra text_tail
step6:          inc a:$0034                     ; $0B:D304
                rtl
step7:          lda a:$19B6                     ; $0B:D308
                bne step7_next
step7_trio:     jsr .loword($8BD7D0)
                lda #$0038
step7_sound:    jsl $80BF05
step7_next:     inc a:$0034
                rtl
.assert step0 = $8BD1BD, error
.assert s0_list = $8BD255, error
.assert step1 = $8BD270, error
.assert text_tail = $8BD284, error
.assert text_return = $8BD294, error
.assert list_print = $8BD295, error
.assert step2 = $8BD2BC, error
.assert step3 = $8BD2CE, error
.assert step4 = $8BD2E0, error
.assert step5 = $8BD2F2, error
.assert step6 = $8BD304, error
.assert step7 = $8BD308, error
.assert * = $8BD31B, error
