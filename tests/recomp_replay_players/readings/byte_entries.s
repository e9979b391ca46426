; Entries of bank $98 between $98:F691 and $98:FA2C that exist only with
; 8-bit registers. Their bytes are code for 16-bit registers; these are
; their 8-bit readings, up to the byte each hands to the interpreter.
;
; Fitted readings: $98:F71C's 16-bit bytes load $3E00/$3F90 and
; $3EC8/$3FA4 as immediates and branch on the word $1700 to CLC; ADC
; $1706; TAX at $98:F747; at 8 bits the immediates' high bytes read as
; ROL abs,X and AND long,X, the branch tests the AND, and its target lies
; inside the second AND long. $98:F9A3's carry-clear path reaches LDY #$04
; at $98:F9C9, whose surroundings no reading gives. $98:F9F8's 16-bit bytes
; are a walk of the pages $0C00-$0E00 (TCD at $98:FA02 ... ADC #$0100;
; TCD; CMP #$0F00; BCC; PLD; RTL); at 8 bits the TCD and the PLD are
; operand bytes, so its RTL finds the pushed D on the stack.
.include "reading.inc"

; $98:F691: PHD; LDA #$00.
.segment "R98F691"
.org $98F691
.a8
.i8
push_page:      phd                             ; $98:F691
                lda #$00
push_page_end:
.assert push_page = $98F691, error
.assert push_page_end = $98F694, error

; $98:F703: the colour bit 3 of team 1's control word, or team 2's when
; the byte $1700 is set.
.segment "R98F703"
.org $98F703
.a8
.i8
clash_bit:      stz a:$0D3E                     ; $98:F703
                lda a:$0DA4
                ldx a:$1700
                beq clash_test
                lda a:$0EA4                     ; $98:F70E
clash_test:     bit #$08                        ; $98:F711
clash_end:
.assert clash_bit = $98F703, error
.assert clash_test = $98F711, error
.assert clash_end = $98F713, error

; $98:F71C: the colour upload request, the upload count cleared and the
; team number of the side chosen by the misread tests.
.segment "R98F71C"
.org $98F71C
.a8
.i8
team_colour:    phd                             ; $98:F71C
                pea $0000
                pld
                jsl $80A310
                pld                             ; $98:F725
                stz a:$11E0
                phd
                lda a:$0DA0
                sta a:$0D3C
                ldy #$00
                rol a:$90A9,x                   ; $98:F732: LDY's high byte, LDA #$3F90
                and f:$1700AE,x                 ; $98:F735: its $3F, then LDX $1700
                beq team_sum                    ; $98:F739
                lda a:$0EA0                     ; $98:F73B
                sta a:$0D3C
                ldy #$C8
                rol a:$A4A9,x                   ; $98:F743
                and f:$066D18,x                 ; $98:F746: $3F, then CLC; ADC $1706
                ora [$AA],y                     ; $98:F74A: ADC's $17 and the TAX
team_entry:     lda f:$7E0000,x                 ; $98:F74C
                and #$1F
team_end:
.assert team_colour = $98F71C, error
.assert team_entry = $98F74C, error
.assert team_end = $98F752, error

; The branch target inside the second AND long.
.segment "R98F747_M1X1"
.org $98F747
.a8
.i8
team_sum:       clc                             ; $98:F747
                adc a:$1706
                tax
.assert team_sum = $98F747, error
.assert * = team_entry, error

; $98:F8E3: the long-call shim of $98:F8F0.
.segment "R98F8E3"
.org $98F8E3
.a8
.i8
shim:           jsr $F8F0                       ; $98:F8E3
                rtl
.assert shim = $98F8E3, error

; $98:F8F0: a byte of the table $82:8326 by X into Y, then A = $30.
.segment "R98F8F0"
.org $98F8F0
.a8
.i8
table_byte:     lda f:$828326,x                 ; $98:F8F0
                tay
                lda #$30
table_byte_end:
.assert table_byte = $98F8F0, error
.assert table_byte_end = $98F8F7, error

; $98:F95F: D+$1C into Y, D+$16 counted up, D+$30 compared with 7.
.segment "R98F95F"
.org $98F95F
.a8
.i8
frame_count:    ldy z:$1C                       ; $98:F95F
                inc z:$16
                lda z:$16
                ldx z:$30
                cpx #$07
frame_count_end:
.assert frame_count = $98F95F, error
.assert frame_count_end = $98F969, error

; $98:F9A3: Y = $0A; with the carry set, the misread 16-bit bytes up to
; $98:F9B1, which clears the upload count.
.segment "R98F9A3"
.org $98F9A3
.a8
.i8
upload_pick:    ldy #$0A                        ; $98:F9A3
                bcc upload_clear
                ora a:$80A3,x                   ; $98:F9A7
                ldx #$05
                sty a:$2722                     ; $98:F9AC: the JSL $80:B527 of 16 bits
                lda z:$80,x
upload_zero:    stz a:$11E0                     ; $98:F9B1
                lda #$03
upload_end:
.assert upload_pick = $98F9A3, error
.assert upload_zero = $98F9B1, error
.assert upload_end = $98F9B6, error

.segment "R98F9C9"
.org $98F9C9
.a8
.i8
upload_clear:   ldy #$04                        ; $98:F9C9
upload_clear_end:
.assert upload_clear = $98F9C9, error
.assert upload_clear_end = $98F9CB, error

; $98:F9F8: the page walk read at 8 bits.
.segment "R98F9F8"
.org $98F9F8
.a8
.i8
page_walk:      phd                             ; $98:F9F8
                stz a:$11E0
                stz a:$0018
                lda #$00
                tsb a:$AD5B                     ; $98:FA01: LDA's $0C, TCD and LDA $1FA0
                ldy #$1F
                cmp a:$0018
                bne page_other
                jsr .loword(frame_count)        ; $98:FA0B
                bra page_next
page_other:     stz z:$04                       ; $98:FA10
                stz z:$16
                stz z:$1C
                ldx #$7B
                cmp $22,s                       ; $98:FA18: LDX's $C3 and JSL $84:E88C
                sty a:$84E8
page_next:      inc a:$0018                     ; $98:FA1D
                tdc
                clc
                adc #$00                        ; $98:FA22: ADC #$0100
                ora ($5B,x)                   ; $98:FA24: its $01 and the TCD
                cmp #$00                        ; $98:FA26: CMP #$0F00
                ora f:$2BD890                   ; $98:FA28: its $0F, BCC $FA02 and PLD
                rtl                             ; $98:FA2C
.assert page_walk = $98F9F8, error
.assert page_other = $98FA10, error
.assert page_next = $98FA1D, error
.assert * = $98FA2D, error
