; The results screen's drifting camera: the camera step $8A:D1E4, the speed
; set-ups $8A:D234 (the table entry once) and $8A:D26A (three times), and
; the line-table step $8A:D2EE.
.include "reading.inc"

; dst := 3 x the 32-bit entry value (fraction at `frac`,X, whole at `whole`,X).
.macro triple frac, whole, dst_frac, dst_whole
                lda a:frac,x
                clc
                adc a:frac,x
                sta a:dst_frac
                lda a:whole,x
                adc a:whole,x
                sta a:dst_whole
                lda a:frac,x
                clc
                adc a:dst_frac
                sta a:dst_frac
                lda a:whole,x
                adc a:dst_whole
                sta a:dst_whole
.endmacro

.segment "R8AD1E4"
.org $8AD1E4
.a16
.i16
camera:         lda a:$19B0                     ; $8A:D1E4: camera x
                clc
                adc a:$19B8
                sta a:$19B0
                lda a:$19B2
                adc a:$19BA
                sta a:$19B2
                and #$03FF
                sta a:$13A0                     ; BG1 horizontal scroll
                clc
                adc #$0080
                sta a:$1ED0                     ; Mode 7 centre X
                clc
                lda a:$19B4                     ; camera y
                adc a:$19BC
                sta a:$19B4
                lda a:$19B6
                adc a:$19BE
                sta a:$19B6
                and #$03FF
                sta a:$13B0                     ; BG1 vertical scroll
                clc
                lda a:$13C2                     ; BG2 x
                adc a:$13C6
                sta a:$13C2
                lda a:$13C4
                adc a:$13C8
                sta a:$13C4
                sta a:$13C0                     ; BG2 horizontal scroll
                rts
speeds:         lda a:$052E                     ; $8A:D234: the figure's direction
                asl a
                asl a
                asl a
                clc
                adc #$E0BD
                tax
                lda a:$0000,x
                sta a:$19BA
                lda a:$0002,x
                sta a:$19B8
                lda a:$0004,x
                sta a:$19BE
                lda a:$0006,x
                sta a:$19BC
                lda a:$052E
                asl a
                asl a
                tax
                lda a:$E0FF,x
                sta a:$13C6
                lda a:$E0FD,x
                sta a:$13C8
                rts
speeds3:        lda a:$052E                     ; $8A:D26A
                asl a
                asl a
                asl a
                clc
                adc #$E0BD
                tax
                triple $0002, $0000, $19B8, $19BA
                triple $0006, $0004, $19BC, $19BE
                lda a:$052E
                asl a
                asl a
                tax
                triple $E0FF, $E0FD, $13C6, $13C8
                rts
line_step:      sep #$20                        ; $8A:D2EE
                ldx #$EF40
                lda f:$7EEF00                   ; the half selector
                bne line_half
                ldx #$F340
line_half:      rep #$20                        ; $8A:D2FC
                ldy #$E05D
                lda #$0030
line_loop:      pha                             ; $8A:D304
                lda a:$0000,y
                clc
                adc a:$13B0
                sta f:$7E0004,x
                inx
                inx
                inx
                iny
                iny
                pla
                dec a
                bne line_loop
                sep #$20                        ; $8A:D319
                lda f:$7EEF00
                eor #$01
                sta f:$7EEF00
                rep #$20
                rts                             ; $8A:D327
.assert camera = $8AD1E4, error
.assert speeds = $8AD234, error
.assert speeds3 = $8AD26A, error
.assert line_step = $8AD2EE, error
.assert line_half = $8AD2FC, error
.assert line_loop = $8AD304, error
.assert * = $8AD328, error
