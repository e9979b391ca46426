; The reserved team sprites and the display set-up: the two set-up entries
; $A4:902E and $A4:9038 with their window-table tail $A4:903C and the
; template copy $A4:9057, the colour window $A4:907D, the park $A4:9096, the
; set-up by match type $A4:90AC (which runs on into the per-frame step
; $A4:90C0), the stack-fill tail $A4:90F5 both reach and the position
; lookup $A4:911E, as the 16-bit readings; the 8-bit readings follow.
.include "reading.inc"

.segment "RA4902E"
.org $A4902E
.a16
.i16
replay_setup:   jsl colour_window               ; $A4:902E
                jsl park                        ; $A4:9032
                bra window_tail                 ; $A4:9036
match_setup:    jsl setup_by_type               ; $A4:9038
window_tail:    lda #$0000                      ; $A4:903C
                sta f:$7EEF00                   ; $A4:903F: both halves written next time from the first
                ldx #$EF10
                jsr .loword(template_copy)      ; $A4:9046
                ldx #$EF30                      ; $A4:9049
                jsr .loword(template_copy)      ; $A4:904C
                ldy #$000C                      ; $A4:904F
                jsl $808E70                     ; $A4:9052
                rtl                             ; $A4:9056
template_copy:  ldy #$0000                      ; $A4:9057
copy_record:    sep #$20                        ; $A4:905A
                lda a:$E82E,y
                beq copy_end
                sta f:$7E0000,x                 ; $A4:9061
                inx
                iny
                rep #$20
                lda a:$E82E,y
                sta f:$7E0000,x
                iny
                iny
                inx
                inx
                bra copy_record
copy_end:       sta f:$7E0000,x                 ; $A4:9076
                rep #$20
                rts                             ; $A4:907C
colour_window:  lda #$0020                      ; $A4:907D
                sta a:$1EB8
                lda #$0030
                sta a:$1EE2
                lda #$0050
                sta a:$1EE4
                lda #$009F
                sta a:$1EE6
                rtl                             ; $A4:9095
park:           stz z:$18                       ; $A4:9096
                stz z:$1A
                stz z:$1C
                stz z:$1E
                lda #$F0F0                      ; $A4:909E
                sta z:$08
                sta z:$0A
                sta z:$0C
                sta z:$0E
                bra fill_tail                   ; $A4:90A9
.assert replay_setup = $A4902E, error
.assert match_setup = $A49038, error
.assert window_tail = $A4903C, error
.assert window_tail + 2 = $A4903E, error        ; where LDA #$00 ends at 8 bits
.assert template_copy = $A49057, error
.assert template_copy + 2 = $A49059, error      ; where LDY #$00 ends at 8 bits
.assert copy_record = $A4905A, error
.assert copy_end = $A49076, error
.assert colour_window = $A4907D, error
.assert colour_window + 2 = $A4907F, error      ; where LDA #$20 ends at 8 bits
.assert park = $A49096, error
.assert * <= $A490AC, error                     ; one byte the park does not reach

.segment "RA490AC"
.org $A490AC
.a16
.i16
setup_by_type:  jsl colour_window               ; $A4:90AC
                lda a:$00E8                     ; $A4:90B0: the match type
type_cmp:       cmp #$0004                      ; $A4:90B3
                bcc type_ordinary
                sta a:$00F2                     ; $A4:90B8: the special types keep them hidden
                bra park                        ; $A4:90BB
type_ordinary:  stz a:$00F2                     ; $A4:90BD
sprite_step:    lda a:$00F2                     ; $A4:90C0
                bne park
place:          lda #$8B39                      ; $A4:90C5: tile/attribute words
                sta z:$18
                lda #$8A39
                sta z:$1A
                lda #$8E3B
                sta z:$1C
                lda #$8D3B
                sta z:$1E
                ldx #$0D00                      ; $A4:90D9: team 1
                jsr .loword(position)           ; $A4:90DC
                sta z:$08                       ; $A4:90DF
                sec
                sbc #$0800
                sta z:$0A
                ldx #$0E00                      ; $A4:90E7: team 2
                jsr .loword(position)           ; $A4:90EA
                sta z:$0C                       ; $A4:90ED
                sec
                sbc #$0800
                sta z:$0E
fill_tail:      tsc                             ; $A4:90F5: the OAM entries 23-26 by pushes
                sta z:$00
                lda #$0383
                tcs
                lda z:$08
                pha
                lda z:$18
                pha
                lda z:$0A
                pha
                lda z:$1A
                pha
                lda z:$0C
                pha
                lda z:$1C
                pha
                lda z:$0E
                pha
                lda z:$1E
                pha
                lda #$002A                      ; $A4:9114
                sta a:$03E6
                lda z:$00
                tcs
                rtl                             ; $A4:911D
position:       ldy #$0000                      ; $A4:911E
                lda a:$00A4,x                   ; the team's control word
                bit #$8000
                beq position_read
                ldy #$0002
position_read:  lda a:$E72C,y                   ; $A4:912C
                rts                             ; $A4:912F
.assert setup_by_type = $A490AC, error
.assert type_cmp + 2 = $A490B5, error           ; where CMP #$04 ends at 8 bits
.assert type_ordinary = $A490BD, error
.assert sprite_step = $A490C0, error
.assert place = $A490C5, error
.assert fill_tail = $A490F5, error
.assert position = $A4911E, error
.assert position_read = $A4912C, error
.assert * = $A49130, error                      ; the team graphics load follows

; ---- The same bytes read with an 8-bit accumulator and index ------------------------
.segment "RA4903C_M1X1"
.org $A4903C
.a8
.i8
                lda #$00
tail_m1_end:    brk                             ; $A4:903E
.assert tail_m1_end = $A4903E, error

.segment "RA49057_M1X1"
.org $A49057
.a8
.i8
                ldy #$00
copy_m1_end:    brk                             ; $A4:9059
.assert copy_m1_end = $A49059, error

.segment "RA4907D_M1X1"
.org $A4907D
.a8
.i8
                lda #$20
colour_m1_end:  brk                             ; $A4:907F
.assert colour_m1_end = $A4907F, error

; LDA #$F0F0 splits into LDA #$F0 and a BEQ over the first store's opcode,
; never taken after that load; the store's operand $08 reads as PHP.
.segment "RA4909E_M1X1"
.org $A4909E
.a8
.i8
                lda #$F0
park_m1_beq:    beq $A49027                     ; $A4:90A0
park_m1_php:    php                             ; $A4:90A2
                sta z:$0A
                sta z:$0C
                sta z:$0E
                bra $A490F5
.assert park_m1_beq = $A490A0, error
.assert park_m1_php = $A490A2, error
.assert * = $A490AB, error

.segment "RA490B3_M1X1"
.org $A490B3
.a8
.i8
                cmp #$04
type_m1_end:    brk                             ; $A4:90B5
.assert type_m1_end = $A490B5, error

; From $A4:90C5 the tile words' immediates split and the stream reads on
; through other instructions to the high byte of SBC #$0800 at $A4:90F1.
.segment "RA490C5_M1X1"
.org $A490C5
.a8
.i8
                lda #$39
                phb
                sta z:$18
                lda #$39
                txa
                sta z:$1A
                lda #$3B
                stx a:$1C85
                lda #$3B
                sta a:$1E85
                ldx #$00
                ora a:$1E20
                sta ($85),y
                php
                sec
                sbc #$00
                php
                sta z:$0A
                ldx #$00
                asl a:$1E20
                sta ($85),y
                tsb a:$E938
place_m1_end:   brk                             ; $A4:90F1
.assert place_m1_end = $A490F1, error

; In the tail LDA #$0383 splits into LDA #$83 and ORA $1B,S, which takes
; the TCS: the eight pushes go onto the caller's stack a byte each.
.segment "RA490F5_M1X1"
.org $A490F5
.a8
.i8
                tsc
                sta z:$00
                lda #$83
                ora $1B,s
                lda z:$08
                pha
                lda z:$18
                pha
                lda z:$0A
                pha
                lda z:$1A
                pha
                lda z:$0C
                pha
                lda z:$1C
                pha
                lda z:$0E
                pha
                lda z:$1E
                pha
                lda #$2A
fill_m1_end:    brk                             ; $A4:9116
.assert fill_m1_end = $A49116, error
