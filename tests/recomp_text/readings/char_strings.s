; Character-table strings: the one-line entry $85:8D7C, the multi-line
; entries $85:8DA4/$85:8DA7 and the copy $85:8DF8, the line writer $85:8E4C
; (CharacterTable at $87:C016) with its exit and blank-filler calls, and the
; blank filler $85:8EEE and skip reader $85:8F03 that the tile writer shares.
.include "reading.inc"
.include "text.inc"

.segment "R858D7C"
.org $858D7C
.a16
.i16
string_line:    sta a:$0008                     ; $85:8D7C: width
string_frame:   text_frame                      ; LDA #$0000 at $85:8D80
                lda #$2000
                sta z:$06
                position_setup
                jsr .loword(line_writer)
                plb
                ldx #$0040
                jmp $8B94                       ; the row upload
string_gap0:    stz a:$0000                     ; $85:8DA4
string_lines:   pha                             ; $85:8DA7
string_and:     and #$00FF
                sta a:$0008
                line_count
                text_frame
string_stride:  stride $0040                    ; JSL at $85:8DC8
                lda #$2000
                sta z:$06
                position_setup
                pei ($0E)
string_loop:    jsr .loword(line_writer)        ; $85:8DE4
string_carry:   bcs string_end                  ; $85:8DE7: never taken
string_next:    txa                             ; $85:8DE9
                clc
                adc $03,s
                tax
                lda $01,s
                dec a
                sta $01,s
                bpl string_loop
string_end:     jmp $8B89                       ; $85:8DF5: the multi-line ending
; The copy, $54 bytes further on, ending through the second ending.
string_gap0_b:  stz a:$0000                     ; $85:8DF8
                pha
string_and_b:   and #$00FF
                sta a:$0008
                line_count
                text_frame
string_stride_b: stride $0040                   ; JSL at $85:8E1C
                lda #$2000
                sta z:$06
                position_setup
                pei ($0E)
string_loop_b:  jsr .loword(line_writer)        ; $85:8E38
string_carry_b: bcs string_end_b                ; $85:8E3B
string_next_b:  txa                             ; $85:8E3D
                clc
                adc $03,s
                tax
                lda $01,s
                dec a
                sta $01,s
                bpl string_loop_b
string_end_b:   jmp $8C03                       ; $85:8E49
; The line writer: X = offset of the line's first position, Y = codes.
line_writer:    phx                             ; $85:8E4C
                stx z:$1A
                lda z:$08
                dec a
                pha                             ; the position counter
writer_head:    lda a:$0000,y                   ; $85:8E53
                and #$00FF
                cmp #$00FF
                beq writer_end_text
writer_ne_ff:   cmp #$00FB                      ; $85:8E5E
                bcc writer_char
writer_ge_fb:   bne writer_control              ; $85:8E63
writer_skip:    jsr $8F03                       ; $85:8E65
writer_control: cmp #$00FC                      ; $85:8E68
                beq writer_end_line
writer_not_fc:  cmp #$00FD                      ; $85:8E6D
                bne writer_char
writer_attr:    lda a:$0000,y                   ; $85:8E72
                and #$FF00
                sta z:$06
                iny
                iny
                bra writer_head
writer_char:    asl a                           ; $85:8E7E
                tax
                lda a:$C016,x                   ; CharacterTable
                ora z:$06
                ldx z:$1A
                sta f:$7F0000,x
                inc z:$1A
                inc z:$1A
                iny
                lda $01,s
                dec a
                sta $01,s
                bpl writer_head
writer_exit:    pla                             ; $85:8E97
                plx
                clc
                rts
writer_end_text: jsr $8EEE                      ; $85:8E9B: $FF stays
writer_end_text_ret: bra writer_exit            ; $85:8E9E
writer_end_line: jsr $8EEE                      ; $85:8EA0: $FC is consumed
writer_end_line_ret: iny                        ; $85:8EA3
                bra writer_exit
.assert string_line = $858D7C, error
.assert string_frame + 1 = $858D80, error
.assert string_frame + 3 = $858D82, error
.assert string_gap0 = $858DA4, error
.assert string_lines = $858DA7, error
.assert string_and + 2 = $858DAA, error
.assert string_stride + 6 = $858DC8, error
.assert string_loop = $858DE4, error
.assert string_carry = $858DE7, error
.assert string_next = $858DE9, error
.assert string_end = $858DF5, error
.assert string_gap0_b = $858DF8, error
.assert string_and_b + 2 = $858DFE, error
.assert string_stride_b + 6 = $858E1C, error
.assert string_loop_b = $858E38, error
.assert string_carry_b = $858E3B, error
.assert string_next_b = $858E3D, error
.assert string_end_b = $858E49, error
.assert line_writer = $858E4C, error
.assert writer_head = $858E53, error
.assert writer_ne_ff = $858E5E, error
.assert writer_ge_fb = $858E63, error
.assert writer_skip = $858E65, error
.assert writer_control = $858E68, error
.assert writer_not_fc = $858E6D, error
.assert writer_attr = $858E72, error
.assert writer_char = $858E7E, error
.assert writer_exit = $858E97, error
.assert writer_end_text = $858E9B, error
.assert writer_end_text_ret = $858E9E, error
.assert writer_end_line = $858EA0, error
.assert writer_end_line_ret = $858EA3, error
.assert * = $858EA6, error                      ; the tile writer

; The blank filler and the skip reader.
.segment "R858EEE"
.org $858EEE
.a16
.i16
blank_fill:     ldx z:$1A                       ; $85:8EEE
                lda #$2000
                sta f:$7F0000,x
                inc z:$1A
                inc z:$1A
                lda $03,s                       ; the caller's counter
                dec a
                sta $03,s
                bpl blank_fill
blank_rts:      rts                             ; $85:8F02
skip_read:      iny                             ; $85:8F03
                lda a:$0000,y
                and #$00FF                      ; n
                pha
                lda $05,s
                sec
                sbc $01,s
                sta $05,s
                lda z:$1A
                clc
                adc $01,s
                clc
                adc $01,s
                sta z:$1A
                pla
                iny
                lda a:$0000,y
                and #$00FF
skip_rts:       rts                             ; $85:8F24
.assert blank_fill = $858EEE, error
.assert blank_rts = $858F02, error
.assert skip_read = $858F03, error
.assert skip_rts = $858F24, error
.assert * = $858F25, error

; The 8-bit openings.
.segment "R858D7C_M1X1"
.org $858D7C
.a8
.i8
                sta a:$0008
                phd
                lda #$00
string_line_m1: brk                             ; $85:8D82
.assert string_line_m1 = $858D82, error

.segment "R858DA4_M1X1"
.org $858DA4
.a8
.i8
                stz a:$0000
                pha
                and #$FF
string_gap0_m1: brk                             ; $85:8DAA
.assert string_gap0_m1 = $858DAA, error

.segment "R858DA4_M1X0"
.org $858DA4
.a8
.i16
                stz a:$0000
                pha
                and #$FF
string_gap0_m1x0: brk                           ; $85:8DAA
.assert string_gap0_m1x0 = $858DAA, error

.segment "R858DF8_M1X1"
.org $858DF8
.a8
.i8
                stz a:$0000
                pha
                and #$FF
string_gap0_b_m1: brk                           ; $85:8DFE
.assert string_gap0_b_m1 = $858DFE, error
