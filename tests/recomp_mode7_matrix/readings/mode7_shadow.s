; The Mode 7 register shadow: its initialisation $A4:B4B8 for the front-end
; screen with a Mode 7 background and the vertical-blank upload $A4:B741,
; which copies M7SEL and the matrix and centre words to $211A-$2120 while
; the enable word is set.
.include "reading.inc"

; $A4:B4B8: enable the whole-screen matrix, background mode 7, both angles
; 0, both scales 1.0, M7SEL $80.
.segment "RA4B4B8"
.org $A4B4B8
.a16
.i16
init:           lda #$0001                      ; $A4:B4B8
init_enable:    sta a:$1C60                     ; $A4:B4BB
                stz a:$1C62
                lda #$000F
                sta a:$1EA4
                stz a:$1EDA
                stz a:$1ED4
                stz a:$1C6E
                stz a:$1C70
                lda #$0080
                sta a:$1EC6
init_rtl:       rtl                             ; $A4:B4D9
.assert init = $A4B4B8, error
.assert init_enable = $A4B4BB, error
.assert init_rtl = $A4B4D9, error
.assert * <= $A4B4E1, error                     ; the per-frame step

; With 8-bit registers LDA #$0001 is LDA #$01 and its high byte a BRK:
; the interpreter goes on there.
.segment "RA4B4B8_M1X1"
.org $A4B4B8
.a8
.i8
                lda #$01
init8_end:      brk                             ; $A4:B4BA
.assert init8_end = $A4B4BA, error

; $A4:B741: the upload, through the direct page at $2100.
.segment "RA4B741"
.org $A4B741
.a16
.i16
upload:         lda a:$1C60                     ; $A4:B741
                beq upload_done
upload_dp:      lda #$2100                      ; $A4:B746
                tcd
upload_bytes:   sep #$20                        ; $A4:B74A
                lda a:$1EC6
                sta z:$1A
                lda a:$1EC8
                sta z:$1B
                lda a:$1EC9
                sta z:$1B
                lda a:$1ECA
                sta z:$1C
                lda a:$1ECB
                sta z:$1C
                lda a:$1ECC
                sta z:$1D
                lda a:$1ECD
                sta z:$1D
                lda a:$1ECE
                sta z:$1E
                lda a:$1ECF
                sta z:$1E
                lda a:$1ED0
                sta z:$1F
                lda a:$1ED1
                sta z:$1F
                lda a:$1ED2
                sta z:$20
                lda a:$1ED3
                sta z:$20
                rep #$20
                lda #$0000
                tcd
upload_done:    rtl                             ; $A4:B793
.assert upload = $A4B741, error
.assert upload_dp = $A4B746, error
.assert upload_bytes = $A4B74A, error
.assert upload_done = $A4B793, error
.assert * = $A4B794, error                      ; the VRAM task start $A4:B794

; With an 8-bit accumulator LDA #$2100 is LDA #$00, and its high byte $21
; with the TCD reads as AND ($5B,X); from the SEP on both readings agree.
.segment "RA4B741_M1X1"
.org $A4B741
.a8
.i8
                lda a:$1C60
                beq upload8_done
                lda #$00
upload8_and:    and ($5B,x)                     ; $A4:B748
upload8_sep:                                    ; $A4:B74A
.assert upload8_and = $A4B748, error
.assert upload8_sep = $A4B74A, error
upload8_done = $A4B793
