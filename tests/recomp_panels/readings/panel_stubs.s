; The panel script-start steps, the side value helpers and stubs, and the
; last routines of the subsystem's range in bank $86: the per-side block
; clear (native with 16-bit registers), the child-object start and the
; entry stubs (16-bit registers as the game runs them).
.include "reading.inc"

; ---- Panel script-start steps ----
.segment "R86C01B"
.org $86C01B
.a16
.i16
script_step:    jsl $86ABD6                     ; $86:C01B
                lda z:$46
                bne shared_rtl
                lda z:$1E
.assert script_step = $86C01B, error
.assert * = $86C025, error                      ; BNE to the command path
.segment "R86C027"
.org $86C027
.a16
.i16
                jsl $86C2AB                     ; $86:C027: the selected script
                lda z:$22
                eor #$0001                      ; the other side
script_step_end:                                ; $86:C030
.assert script_step_end = $86C030, error

.segment "R86C044"
.org $86C044
.a16
.i16
shared_rtl:     rtl                             ; $86:C044
.assert shared_rtl = $86C044, error

.segment "R86C052"
.org $86C052
.a16
.i16
sound_step:     jsl $86ABD6                     ; $86:C052
                lda z:$1E
.assert sound_step = $86C052, error
.assert * = $86C058, error                      ; BNE to the counter
.segment "R86C05A"
.org $86C05A
.a16
.i16
                lda z:$46                       ; $86:C05A
                bne shared_rtl
                jsl $86C2AB
                lda z:$22
                jsr .loword(side_c0)
sound_step_end:                                 ; $86:C067
.assert sound_step_end = $86C067, error

.segment "R86C2AB"
.org $86C2AB
.a16
.i16
selected:       ldx z:$2E                       ; $86:C2AB
                lda a:$DCE5,x
                jml $859FD6                     ; its RTL returns to our caller
side_c0:        sta z:$C0                       ; $86:C2B4
                lda z:$46
                clc
                adc #$0004
side_c0_end:                                    ; $86:C2BC
.assert selected = $86C2AB, error
.assert side_c0 = $86C2B4, error
.assert side_c0_end = $86C2BC, error

; ---- Side value helpers and stubs ----
.segment "R86B29C"
.org $86B29C
.a16
.i16
                lda #$0004                      ; $86:B29C
.assert * = $86B29F, error
.segment "R86B2A5"
.org $86B2A5
.a16
.i16
side_amount:    jsr .loword(side_less)          ; $86:B2A5
                ldy z:$4A
                lda #$0004
side_amount_end:                                ; $86:B2AD
.assert side_amount = $86B2A5, error
.assert side_amount_end = $86B2AD, error

.segment "R86B3D3"
.org $86B3D3
.a16
.i16
side_word_own:  lda z:$22                       ; $86:B3D3
side_word:      asl a                           ; $86:B3D5
                tax
                lda a:$D8E1,x
                sta a:$0002
                pha
                phd
                lda #$0000
side_word_end:                                  ; $86:B3E2
.assert side_word_own = $86B3D3, error
.assert side_word = $86B3D5, error
.assert side_word_end = $86B3E2, error

.segment "R86B3F0"
.org $86B3F0
.a16
.i16
side_lookup:    pha                             ; $86:B3F0
                jsl $86B3D5
                plx
                pha
                txa
                jsl $85A7F6                     ; the side's team block
                pla
                rtl
.assert side_lookup = $86B3F0, error

.segment "R86B468"
.org $86B468
.a16
.i16
side_less:      lda z:$22                       ; $86:B468
                asl a
                tax
                lda f:$7ED468,x
                pha
                sec
                sbc z:$E4
                bpl side_less_keep
                lda #$0000
side_less_keep: tax                             ; $86:B479
                ldy #$0D10
side_less_end:                                  ; $86:B47D
.assert side_less = $86B468, error
.assert side_less_keep = $86B479, error
.assert side_less_end = $86B47D, error

.segment "R86B631"
.org $86B631
.a16
.i16
camera_rel:     lda a:$0D06                     ; $86:B631
                sta a:$0D08
                lda a:$0D0A
                sta a:$0D0C
                lda a:$0D08
                sec
                sbc a:$13A0
                sta a:$0D08
                rtl
.assert camera_rel = $86B631, error
.assert * <= $86B648, error

.segment "R86B648"
.org $86B648
.a16
.i16
                phd                             ; $86:B648
                lda #$0000
.assert * = $86B64C, error

; ---- Per-side block clear, child-object start and entry stubs ----
.segment "R86C0DB"
.org $86C0DB
.a16
.i16
block_clear:    asl a                           ; $86:C0DB
                tay
                ldx a:$D901,y                   ; the block of index A, bank $7E
                lda #$0000
                sta f:$7E0000,x
                sta f:$7E0002,x
                sta f:$7E0004,x
                sta f:$7E0006,x
                sta f:$7E0008,x
block_clear_rtl: rtl                            ; $86:C0F7
.assert block_clear = $86C0DB, error
.assert block_clear_rtl = $86C0F7, error

.segment "R86C4D1"
.org $86C4D1
.a16
.i16
child_start:    lda #$C708                      ; $86:C4D1
                ldx #$0086
                jsl $A4D4A3                     ; a pool record with step $86:C708
                lda #$C784
                ldx #$0086
child_end:                                      ; $86:C4E1
.assert child_start = $86C4D1, error
.assert child_end = $86C4E1, error

.segment "R86CA23"
.org $86CA23
.a16
.i16
                lda #$000A                      ; $86:CA23
.assert * = $86CA26, error

.segment "R86CAFE"
.org $86CAFE
.a16
.i16
marker_set:     phb                             ; $86:CAFE
                lda #$FFFF
                sta f:$7EE2D0
                lda #$0039
marker_end:                                     ; $86:CB09
.assert marker_set = $86CAFE, error
.assert marker_end = $86CB09, error

.segment "R86CB13"
.org $86CB13
.a16
.i16
bank_keep:      phb                             ; $86:CB13
                lda #$0000
.assert bank_keep = $86CB13, error
.assert * = $86CB17, error

.segment "R86CB27"
.org $86CB27
.a16
.i16
words_clear:    jsr .loword(bank_keep)          ; $86:CB27
                stz z:$00
                stz z:$02
                lda z:$02
                ldy #$0008
words_clear_end:                                ; $86:CB33
.assert words_clear = $86CB27, error
.assert words_clear_end = $86CB33, error

.segment "R86CB64"
.org $86CB64
.a16
.i16
marker_words:   sty z:$06                       ; $86:CB64
                jsl $86CAFE
                stz z:$00
                stz z:$02
                lda z:$02
                ldy #$0008
marker_words_end:                               ; $86:CB73
.assert marker_words = $86CB64, error
.assert marker_words_end = $86CB73, error
