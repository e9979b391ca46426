; Tile strings: the tile writer $85:8EA6 (the codes are the tile numbers),
; the one-line entries $85:8F25/$85:8F36, the multi-line entries
; $85:8F2A/$85:8F2D/$85:8F74/$85:8F77 with their ending, and the 8-bit
; opening of $85:8FD4.
.include "reading.inc"
.include "text.inc"

.segment "R858EA6"
.org $858EA6
.a16
.i16
tile_writer:    phx                             ; $85:8EA6
                stx z:$1A
                lda z:$08
                dec a
                pha
tile_head:      lda a:$0000,y                   ; $85:8EAD
                and #$00FF
                cmp #$00FF
                beq $858E9B                       ; $FF: blanks to the end
tile_ne_ff:     cmp #$00FB                      ; $85:8EB8
                bcc tile_put
tile_ge_fb:     bne tile_control                ; $85:8EBD
tile_skip:      jsr $8F03                       ; $85:8EBF
tile_control:   cmp #$00FC                      ; $85:8EC2
                beq $858EA0                       ; $FC: blanks, code consumed
tile_not_fc:    cmp #$00FD                      ; $85:8EC7
                bne tile_put
tile_attr:      lda a:$0000,y                   ; $85:8ECC
                and #$FF00
                sta z:$06
                iny
                iny
                bra tile_head
tile_put:       ora z:$06                       ; $85:8ED8
                ldx z:$1A
                sta f:$7F0000,x
                inc z:$1A
                inc z:$1A
                iny
                lda $01,s
                dec a
                sta $01,s
                bpl tile_head
tile_done:      bra $858E97                       ; $85:8EEC: the line writer's exit
.assert tile_writer = $858EA6, error
.assert tile_head = $858EAD, error
.assert tile_ne_ff = $858EB8, error
.assert tile_ge_fb = $858EBD, error
.assert tile_skip = $858EBF, error
.assert tile_control = $858EC2, error
.assert tile_not_fc = $858EC7, error
.assert tile_attr = $858ECC, error
.assert tile_put = $858ED8, error
.assert tile_done = $858EEC, error
.assert * = $858EEE, error

.segment "R858F25"
.org $858F25
.a16
.i16
tiles_line:     sta a:$0008                     ; $85:8F25: width, base from the caller
                bra tiles_body
tiles_gap0:     stz a:$0000                     ; $85:8F2A
tiles_lines:    pha                             ; $85:8F2D
tiles_and:      and #$00FF
                sta a:$0008
                bra tiles_multi
tiles_line_d0:  sta a:$0008                     ; $85:8F36: base $D000
tiles_d000:     lda #$D000
                sta a:$000A
tiles_body:     text_frame                      ; $85:8F3F
                stz z:$06
                position_setup $0A
                jsr .loword(tile_writer)
tiles_after:    plb                             ; $85:8F59
                ldx #$0040
tiles_end:      lda a:$1406                     ; $85:8F5D: ScreenFlags
                bit #$0100
                bne tiles_pld
tiles_queue:    lda #$007F                      ; $85:8F65
                sta z:$00
                ldy z:$0C
                lda z:$0A
                jsl $808E37
tiles_pld:      pld                             ; $85:8F72
                rtl
tiles_gap0_d0:  stz a:$0000                     ; $85:8F74
tiles_lines_d0: pha                             ; $85:8F77
tiles_and_d0:   and #$00FF
                sta a:$0008
                lda #$D000
                sta a:$000A
tiles_multi:    line_count                      ; $85:8F84
                text_frame
tiles_stride:   stride $0040                    ; JSL at $85:8F9E
                stz z:$06
                position_setup $0A
                pei ($0E)
tiles_loop:     jsr .loword(tile_writer)        ; $85:8FB6
tiles_next:     txa                             ; $85:8FB9
                clc
                adc $03,s
                tax
                lda $01,s
                dec a
                sta $01,s
                bpl tiles_loop
tiles_rows:     rows_upload                     ; $85:8FC5
                bra tiles_end
.assert tiles_line = $858F25, error
.assert tiles_gap0 = $858F2A, error
.assert tiles_lines = $858F2D, error
.assert tiles_and + 2 = $858F30, error
.assert tiles_line_d0 = $858F36, error
.assert tiles_d000 + 5 = $858F3E, error
.assert tiles_body = $858F3F, error
.assert tiles_body + 3 = $858F42, error
.assert tiles_after = $858F59, error
.assert tiles_end = $858F5D, error
.assert tiles_queue = $858F65, error
.assert tiles_pld = $858F72, error
.assert tiles_gap0_d0 = $858F74, error
.assert tiles_lines_d0 = $858F77, error
.assert tiles_and_d0 + 2 = $858F7A, error
.assert tiles_multi = $858F84, error
.assert tiles_stride + 6 = $858F9E, error
.assert tiles_loop = $858FB6, error
.assert tiles_next = $858FB9, error
.assert tiles_rows = $858FC5, error
.assert * <= $858FD4, error

; The 8-bit openings.
.segment "R858F25_M1X1"
.org $858F25
.a8
.i8
                sta a:$0008
                bra tiles_body_m1
                .byte $9C, $00, $00, $48, $29, $FF, $00, $8D, $08, $00, $80, $4E
                .byte $8D, $08, $00, $A9, $00, $D0, $8D, $0A, $00
tiles_body_m1:  phd
                lda #$00
tiles_line_m1:  brk                             ; $85:8F42
.assert tiles_line_m1 = $858F42, error

.segment "R858F36_M1X1"
.org $858F36
.a8
.i8
                sta a:$0008
                lda #$00
                bne *-$71                       ; $D0 $8D of LDA #$D000 and STA: not taken
                asl a                           ; the $0A of $000A
tiles_d0_m1:    brk                             ; $85:8F3E
.assert tiles_d0_m1 = $858F3E, error

.segment "R858F2A_M1X1"
.org $858F2A
.a8
.i8
                stz a:$0000
                pha
                and #$FF
tiles_gap0_m1:  brk                             ; $85:8F30
.assert tiles_gap0_m1 = $858F30, error

.segment "R858F74_M1X1"
.org $858F74
.a8
.i8
                stz a:$0000
                pha
                and #$FF
tiles_gap0_d0_m1: brk                           ; $85:8F7A
.assert tiles_gap0_d0_m1 = $858F7A, error

; $85:8FD4, read only as its 8-bit opening.
.segment "R858FD4"
.org $858FD4
.a8
.i8
cell_stub:      lda z:$0C                       ; $85:8FD4
                and #$F8
                ora [$4A]
                lsr a
                lsr a
                xba
                sta a:$0000
                lda z:$08
                and #$F8
cell_stub_end:                                  ; $85:8FE4: the interpreter goes on
.assert cell_stub = $858FD4, error
.assert cell_stub_end = $858FE4, error
