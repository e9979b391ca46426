; The results mode's set-up $8A:B9B0 (sub-state 0), its screen preparation
; $8A:BAA3, the two halves of the line table ($8A:BB43, $8A:BB57) and the
; window-edge tables ($8A:BB9D, $8A:BBBD, $8A:BBEC).
.include "reading.inc"

.segment "R8AB9B0"
.org $8AB9B0
.a16
.i16
setup:          jsr $BA49                       ; $8A:B9B0: score total and grades
                jsl $8082E0                     ; screen off
                jsr $BAA3
                jsl $A4B4B8                     ; Mode 7 initialisation
                lda #$0000
                sta a:$1EC6                     ; M7SEL shadow
                ldx #$8DD6
                jsl $80B527
                ldx #$9AF4
                jsl $80B527
                stz a:$0DA4                     ; control word of team 1
                jsl $8BCFAF                     ; team set-up
                jsr $BB15                       ; grade palette
                jsl $80C4D7                     ; HDMA effects
                ldx #$8C36
                jsl $80B527
                ldx #$8BD7
                jsl $80B527
                ldx #$9B0B
                jsl $80B527
                ldx #$9B13
                jsl $80B527
                ldy #$0018
                jsl $808E70
                jsr .loword(line_tables)
                ldy #$001C
                jsl $808E70
                ldy #$E167
                jsl $808AA3                     ; window record
                jsr .loword(edge_tables)
                ldy #$001E
                jsl $808E70
                lda #$AD6F
                jsl $859FD6                     ; screen script
                lda #$0003
                sta a:$11E2
                lda #$0001
                sta a:$0050
                jsr $BC9C                       ; results figure
                lda #$000C
                jsl $80C035                     ; sound data block 12
                jsl $8082F2                     ; screen on
                stz a:$19A2
                stz a:$19A4
                inc a:$19A0
                rts
.assert setup = $8AB9B0, error
.assert * = $8ABA49, error                      ; the score total follows

.segment "R8ABAA3"
.org $8ABAA3
.a16
.i16
prepare:        jsl $808EAE                     ; $8A:BAA3: HDMA masks cleared
                jsl $809F13                     ; screen-clear sequence
                jsl $80B3DA                     ; sound reset and option command
                jsl $808A2B                     ; fixed colour black
                ldy #$E16E
                jsl $808A5E                     ; video-mode record
                sep #$20
                lda #$50
                sta a:$210B                     ; BG12NBA
                lda #$44
                sta a:$210C                     ; BG34NBA
                rep #$20
                lda #$0080
                sta a:$1ED0                     ; Mode 7 centre X
                stz a:$13B0
                stz a:$13A0
                stz a:$13D0
                stz a:$13C0
                stz a:$13F0
                stz a:$13E0
                stz a:$13C2
                stz a:$13C4
                stz a:$13C6
                stz a:$13C8
                stz a:$19B0                     ; the camera path
                stz a:$19B2
                stz a:$19B4
                stz a:$19B6
                stz a:$19B8
                stz a:$19BA
                stz a:$19BC
                stz a:$19BE
                jsl $8087A1                     ; RAM clear: A = $FFFF
                rep #$10
                ldx #$5800
                ldy #$07FF
                jsl $809FE9                     ; VRAM $5800-$5FFF
                rts
.assert prepare = $8ABAA3, error
.assert * = $8ABB15, error                      ; the grade palette follows

.segment "R8ABB43"
.org $8ABB43
.a16
.i16
line_tables:    lda #$0000                      ; $8A:BB43
                sta f:$7EEF00                   ; the half selector
                ldx #$EF40
                jsr .loword(line_table)
                ldx #$F340
                jsr .loword(line_table)
                rts
line_table:     phx                             ; $8A:BB57
                sep #$20
                lda #$50
                sta f:$7E0000,x                 ; entry 0: 80 lines
                inx
                inx
                inx
                lda #$01
                ldy #$0030
line_counts:    sta f:$7E0000,x                 ; $8A:BB68: 48 entries of one line
                inx
                inx
                inx
                dey
                bne line_counts
                lda #$00
                sta f:$7E0000,x                 ; the end byte
                rep #$20
                plx
                lda #$0000
                sta f:$7E0001,x                 ; entry 0's value
                inx
                inx
                inx
                ldy #$E05D
                lda #$0030
line_values:    pha                             ; $8A:BB8B
                lda a:$0000,y                   ; the 48-word table $81:E05D
                sta f:$7E0001,x
                inx
                inx
                inx
                iny
                iny
                pla
                dec a
                bne line_values
                rts
edge_tables:    lda #$0000                      ; $8A:BB9D
                sta f:$7EE780
                ldx #$E790
                jsr .loword(left_edges)
                ldx #$E7A0
                jsr .loword(left_edges)
                ldx #$E7B0
                jsr .loword(right_edges)
                ldx #$E7C0
                jsr .loword(right_edges)
                rts
.macro edge_table b0, b1, b2, b3, b4, b5, b6
                sep #$20
                lda #b0
                sta f:$7E0000,x
                lda #b1
                sta f:$7E0001,x
                lda #b2
                sta f:$7E0002,x
                lda #b3
                sta f:$7E0003,x
                lda #b4
                sta f:$7E0004,x
                lda #b5
                sta f:$7E0005,x
                lda #b6
                sta f:$7E0006,x
                rep #$20
                rts
.endmacro
left_edges:     edge_table $20, $FF, $60, $50, $60, $FF, $00    ; $8A:BBBD
right_edges:    edge_table $20, $00, $60, $B0, $60, $00, $00    ; $8A:BBEC
.assert line_tables = $8ABB43, error
.assert line_table = $8ABB57, error
.assert line_counts = $8ABB68, error
.assert line_values = $8ABB8B, error
.assert edge_tables = $8ABB9D, error
.assert left_edges = $8ABBBD, error
.assert right_edges = $8ABBEC, error
.assert * = $8ABC1B, error                      ; the fade-in step follows
