; The pad-driven choice steps: the two-way step $83:BFAD, its confirm
; $83:BFE3, the computer's step of the three-way choice $83:BFEE-$83:C023,
; the computer's delay $83:C024, the three-way step $83:C02B, the choice's
; set $83:C08C running on into the pointer's place $83:C098, and the
; human confirm $83:C0A1-$83:C0AB.
.include "reading.inc"

.segment "R83BFAD"
.org $83BFAD
.a16
.i16
; The two-way step: the choosing side's pad, A confirms, Up or Down toggles.
two_way:        lda a:$19B0                     ; $83:BFAD: the chooser
                beq two_pad1
                lda a:$002A                     ; $83:BFB2: pad 2
two_bit2:       bit #$0080                      ; $83:BFB5
                bne confirm
                bra two_dir                     ; $83:BFBA
two_pad1:       lda a:$0028                     ; $83:BFBC: pad 1
two_bit1:       bit #$0080                      ; $83:BFBF
                bne confirm
two_dir:        and #$0C00                      ; $83:BFC4: Up or Down
                beq two_rts
                lda #$0039                      ; $83:BFC9: the move sound
                jsl $80BF05
two_toggle:     lda a:$19AC                     ; $83:BFD0
                inc a
                and #$0001
                sta a:$19AC
                asl a
                tay
                lda a:$ABB9,y                   ; the ball's y by option
                sta a:$040C
two_rts:        rts                             ; $83:BFE2
; The confirm: sound $3A, one more confirmation.
confirm:        lda #$003A                      ; $83:BFE3
                jsl $80BF05                     ; $83:BFE6
confirm_inc:    inc a:$19B2                     ; $83:BFEA
                rts                             ; $83:BFED
; The computer's step of the three-way choice (a side whose control word
; has bit 1 set): one move up every five frames, the confirm on its target.
auto_step:      dec a:$19CA                     ; $83:BFEE: the delay
                bpl auto_rts
                jsr .loword(auto_delay)         ; $83:BFF3
auto_move:      clc                             ; $83:BFF6
                lda a:$19C8
                adc #$0001
                cmp #$0003
                bcc auto_set
                lda #$0000                      ; $83:C002
                ldy a:$19BA
                beq auto_set
                lda #$0001                      ; $83:C00A
auto_set:       sta a:$19C8                     ; $83:C00D
                jsr .loword(set_choice)         ; $83:C010
auto_target:    lda a:$19C8                     ; $83:C013
                cmp a:$19C2
                bne auto_rts
                dec a:$19C6                     ; $83:C01B
                bpl auto_rts
                inc a:$19C4                     ; $83:C020
auto_rts:       rts                             ; $83:C023
; The computer's delay: five frames between two moves.
auto_delay:     ldy #$0004                      ; $83:C024
                sty a:$19CA
                rts                             ; $83:C02A
; The three-way step.
three_way:      lda a:$19B0                     ; $83:C02B: the chooser
                beq three_team1
                lda a:$0EA4                     ; $83:C030: team 2's control word
three_bit2:     bit #$0002                      ; $83:C033
                beq three_pad2                  ; $83:C036
                jmp .loword(auto_step)          ; $83:C038
three_pad2:     lda a:$002A                     ; $83:C03B
                bra three_pad
three_team1:    lda a:$0DA4                     ; $83:C040
three_bit1:     bit #$0002                      ; $83:C043
                beq three_pad1                  ; $83:C046
                jmp .loword(auto_step)          ; $83:C048
three_pad1:     lda a:$0028                     ; $83:C04B
three_pad:      bit #$0080                      ; $83:C04E: A confirms
                beq three_dir
                jmp .loword(human_confirm)      ; $83:C053
three_dir:      bit #$0800                      ; $83:C056: Up
                bne three_up
                bit #$0400                      ; $83:C05B: Down
                bne three_down
                rts                             ; $83:C060
three_up:       lda #$FFFF                      ; $83:C061
                bra three_add
three_down:     lda #$0001                      ; $83:C066
three_add:      clc                             ; $83:C069
                adc a:$19C8
                bmi three_two
                ldy a:$19BA                     ; $83:C06F: option 0 skipped?
                beq three_wrap
                tax                             ; $83:C074
                bne three_wrap
three_two:      lda #$0002                      ; $83:C077
                bra set_choice
three_wrap:     cmp #$0003                      ; $83:C07C
                bcc set_choice
                lda #$0000                      ; $83:C081
                ldy a:$19BA
                beq set_choice
                lda #$0001                      ; $83:C089
; The choice A set, the move sound, then the pointer's place.
set_choice:     sta a:$19C8                     ; $83:C08C
                pha
                lda #$0039
                jsl $80BF05                     ; $83:C093
set_pla:        pla                             ; $83:C097
; The pointer's y by option A.
place_pointer:  asl a                           ; $83:C098
                tay
                lda a:$ABED,y
                sta a:$1B9C
                rts                             ; $83:C0A0
; The human confirm of the three-way choice.
human_confirm:  lda #$003A                      ; $83:C0A1
                jsl $80BF05                     ; $83:C0A4
human_inc:      inc a:$19C4                     ; $83:C0A8
                rts                             ; $83:C0AB
.assert two_way = $83BFAD, error
.assert two_bit2 + 2 = $83BFB7, error           ; where BIT #$80 ends at 8 bits
.assert two_bit1 + 2 = $83BFC1, error
.assert two_rts = $83BFE2, error
.assert confirm = $83BFE3, error
.assert confirm + 2 = $83BFE5, error            ; where LDA #$3A ends at 8 bits
.assert auto_step = $83BFEE, error
.assert auto_rts = $83C023, error
.assert auto_delay = $83C024, error
.assert three_way = $83C02B, error
.assert three_bit2 + 2 = $83C035, error
.assert three_bit1 + 2 = $83C045, error
.assert set_choice = $83C08C, error
.assert place_pointer = $83C098, error
.assert human_confirm = $83C0A1, error
.assert * = $83C0AC, error

; The 8-bit entries as far as they run: byte loads, BIT #$80 or #$02, the
; interpreter from the next byte on; LDA #$3A at the confirm.
.segment "R83BFAD_M1X1"
.org $83BFAD
.a8
.i8
                lda a:$19B0                     ; $83:BFAD
                beq $83BFBC
                lda a:$002A                     ; $83:BFB2
                bit #$80                        ; $83:BFB5
two8_pad2_end:  brk                             ; $83:BFB7
.segment "R83BFBC_M1X1"
.org $83BFBC
.a8
.i8
two8_pad1:      lda a:$0028                     ; $83:BFBC
                bit #$80                        ; $83:BFBF
two8_pad1_end:  brk                             ; $83:BFC1
.assert two8_pad2_end = $83BFB7, error
.assert two8_pad1 = $83BFBC, error
.assert two8_pad1_end = $83BFC1, error

.segment "R83BFE3_M1X1"
.org $83BFE3
.a8
.i8
                lda #$3A                        ; $83:BFE3
confirm8_end:   brk                             ; $83:BFE5
.assert confirm8_end = $83BFE5, error

.segment "R83C02B_M1X1"
.org $83C02B
.a8
.i8
                lda a:$19B0                     ; $83:C02B
                beq $83C040
                lda a:$0EA4                     ; $83:C030
                bit #$02                        ; $83:C033
three8_t2_end:  brk                             ; $83:C035
.segment "R83C040_M1X1"
.org $83C040
.a8
.i8
three8_team1:   lda a:$0DA4                     ; $83:C040
                bit #$02                        ; $83:C043
three8_t1_end:  brk                             ; $83:C045
.assert three8_t2_end = $83C035, error
.assert three8_team1 = $83C040, error
.assert three8_t1_end = $83C045, error
