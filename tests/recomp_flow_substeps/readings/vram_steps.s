; The flow's video-memory steps: the layout's graphics block for VRAM
; $3900 ($83:B99E and its long entry $83:B9C9), the layout's script in the
; first NMI script slot ($83:B9E7), and the alternating 32-byte block at
; VRAM $3A00 ($83:BA01, restarted by $83:B9F8, which runs on into it).
.include "reading.inc"

; ---- $83:B99E-$83:B9CC ----
.segment "R83B99E"
.org $83B99E
.a16
.i16
; The layout's graphics block: bank, address and byte count by $19A2.
layout_gfx:     lda a:$19A2                     ; $83:B99E
                sta z:$00
                asl a
                sta z:$02
                clc
                adc z:$00
                tay
                lda a:$AC51,y                   ; the entry's bank byte
gfx_and:        and #$00FF                      ; $83:B9AD
                beq gfx_rts
                sta z:$00
                lda a:$AC4F,y                   ; the entry's address word
                beq gfx_rts
                pha
                ldy z:$02
                lda a:$AC67,y                   ; the byte count
                tax
                pla
                ldy #$3900
                jsl $808E37                     ; $83:B9C4: the VRAM queue
gfx_rts:        rts                             ; $83:B9C8
; Its long entry.
layout_gfx_long: jsr .loword(layout_gfx)        ; $83:B9C9
                rtl                             ; $83:B9CC
.assert layout_gfx = $83B99E, error
.assert gfx_and + 2 = $83B9AF, error
.assert gfx_rts = $83B9C8, error
.assert layout_gfx_long = $83B9C9, error
.assert * = $83B9CD, error

; ---- $83:B9E7-$83:BA35 ----
.segment "R83B9E7"
.org $83B9E7
.a16
.i16
; The layout's script in the first NMI script slot.
layout_script:  lda a:$19A2                     ; $83:B9E7
                asl a
                tay
                lda a:$AC0F,y                   ; the script head in bank $A4
                tay
script_ldx:     ldx #$1E70                      ; $83:B9F0
                jsl $A4B7AF                     ; $83:B9F3
script_rtl:     rtl                             ; $83:B9F7
; The alternation restarted: entry 1 at once.
alt_restart:    stz a:$19CE                     ; $83:B9F8
restart_lda:    lda #$0000                      ; $83:B9FB
                sta a:$19CC
; The counter-driven alternating transfer.
alt_step:       dec a:$19CC                     ; $83:BA01
                bpl alt_rtl
alt_lda:        lda #$0000                      ; $83:BA06
                sta a:$19CC
                ldy #$0003
                lda a:$19CE
                beq alt_entry
                ldy #$0000
alt_entry:      lda a:$AC0B,y                   ; $83:BA17: the entry's bank byte
                and #$00FF
                sta z:$00
                lda a:$AC09,y
                ldx #$0020
                ldy #$3A00
                jsl $808E37                     ; $83:BA28
                lda a:$19CE
                eor #$0001
                sta a:$19CE
alt_rtl:        rtl                             ; $83:BA35
.assert layout_script = $83B9E7, error
.assert script_ldx = $83B9F0, error
.assert script_rtl = $83B9F7, error
.assert alt_restart = $83B9F8, error
.assert restart_lda + 2 = $83B9FD, error
.assert alt_step = $83BA01, error
.assert alt_lda + 2 = $83BA08, error
.assert alt_entry = $83BA17, error
.assert alt_rtl = $83BA35, error
.assert * = $83BA36, error

; The 8-bit graphics block: one byte of everything, then the interpreter
; at the immediate's high byte.
.segment "R83B99E_M1X1"
.org $83B99E
.a8
.i8
                lda a:$19A2
                sta z:$00
                asl a
                sta z:$02
                clc
                adc z:$00
                tay
                lda a:$AC51,y
                and #$FF
gfx_m1_end:                                     ; $83:B9AF
.assert gfx_m1_end = $83B9AF, error

; The 8-bit script start: LDX #$70, and the slot's high byte and the JSL
; read as ASL $AF22,X and LDA [$A4],Y before the RTL.
.segment "R83B9F0_M1X1"
.org $83B9F0
.a8
.i8
                ldx #$70                        ; $83:B9F0
                asl a:$AF22,x
                lda [$A4],y
script_m1_rtl:  rtl                             ; $83:B9F7
.assert script_m1_rtl = $83B9F7, error

.segment "R83B9FB_M1X1"
.org $83B9FB
.a8
.i8
                lda #$00                        ; $83:B9FB
restart_m1_end:                                 ; $83:B9FD
.assert restart_m1_end = $83B9FD, error

.segment "R83BA06_M1X1"
.org $83BA06
.a8
.i8
                lda #$00                        ; $83:BA06
alt_m1_end:                                     ; $83:BA08
.assert alt_m1_end = $83BA08, error
