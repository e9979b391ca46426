; The two submode machines of bank $A4 and their steps, read with 8-bit
; registers (the only widths they have native code for): each machine jumps
; on the submode $0072 through its three-word table ($A4:A133, $A4:A149);
; the screen set-up, the count-downs on $19A4, the waiting step on the new
; presses, the routine they call first ($A4:A1E6, which the cartridge
; finishes), the entries that load A before the cartridge goes on and the
; upload of a sound data block chosen through $A4:E935.
.include "reading.inc"

; One machine: A := submode, X kept, the table's entry for it stored at $00
; and the jump through $00:0000. No immediates: the same bytes at every width.
.macro submode_dispatch table
                lda a:$0072
                phx
                asl a
                tax
                lda f:table,x
                plx
                sta z:$00
                jmp ($0000)
.endmacro

.segment "RA4A123"
.org $A4A123
.a8
.i8
screen_machine: submode_dispatch $A4A133        ; $A4:A123
.assert screen_machine = $A4A123, error
.assert * - 3 = $A4A130, error                  ; the jump
.assert * = $A4A133, error                      ; the table

.segment "RA4A139"
.org $A4A139
.a8
.i8
count_machine:  submode_dispatch $A4A149        ; $A4:A139
.assert count_machine = $A4A139, error
.assert * - 3 = $A4A146, error
.assert * = $A4A149, error

; The screen set-up: screen off, the VRAM fill from $0800, NMI on; two bytes
; cleared; A := the byte $1406; RTS.
.segment "RA4A14F"
.org $A4A14F
.a8
.i8
screen_setup:   jsl $8082E0                     ; $A4:A14F
                jsl $809FD2
                jsl $808217
                lda #$00
                sta a:$1D32
                sta a:$19A8
                lda a:$1406
setup_rts:      rts                             ; $A4:A166
.assert screen_setup = $A4A14F, error
.assert setup_rts = $A4A166, error

; $A4:A19D loads $10; the cartridge goes on at $A4:A19F.
.segment "RA4A19D"
.org $A4A19D
.a8
.i8
load_10:        lda #$10                        ; $A4:A19D
load_10_end:
.assert load_10 = $A4A19D, error
.assert load_10_end = $A4A19F, error

; $A4:A1E6, the first call of the three steps: X := $42, BIT $0BA0; the
; cartridge goes on at $A4:A1EB.
.segment "RA4A1E6"
.org $A4A1E6
.a8
.i8
step_common:    ldx #$42                        ; $A4:A1E6
                bit a:$0BA0
step_common_end:
.assert step_common = $A4A1E6, error
.assert step_common_end = $A4A1EB, error

; The waiting step's branch lands on the operand $42: WDM over the BIT's
; opcode, then LDY #$0B from the BIT's operand, to the same $A4:A1EB.
.segment "RA4A1E7_M1X1"
.org $A4A1E7
.a8
.i8
common_y:       .byte $42, $2C                  ; $A4:A1E7: WDM
                ldy #$0B
.assert common_y = $A4A1E7, error
.assert * = $A4A1EB, error

; The first count-down, then the waiting step.
.segment "RA4A201"
.org $A4A201
.a8
.i8
count_first:    jsr .loword(step_common)        ; $A4:A201
                dec a:$19A4
                bpl count_first_rtl
                inc a:$0072
count_first_rtl: rtl                            ; $A4:A20C
key_wait:       jsr .loword(step_common)        ; $A4:A20D
                lda a:$00F8
                bpl common_y
                trb a:$0089
                rtl                             ; $A4:A218
.assert count_first = $A4A201, error
.assert count_first_rtl = $A4A20C, error
.assert key_wait = $A4A20D, error
.assert * = $A4A219, error

; $A4:A240, the return that the second count-down shares; the second
; count-down; $A4:A250 loads $3C and the cartridge goes on at $A4:A252.
.segment "RA4A240"
.org $A4A240
.a8
.i8
shared_rtl:     rtl                             ; $A4:A240
count_second:   jsr .loword(step_common)        ; $A4:A241
                dec a:$19A4
                bpl shared_rtl
                lda a:$19A8
                sta a:$0074
                rtl                             ; $A4:A24F
load_3c:        lda #$3C                        ; $A4:A250
load_3c_end:
.assert shared_rtl = $A4A240, error
.assert count_second = $A4A241, error
.assert load_3c = $A4A250, error
.assert load_3c_end = $A4A252, error

; The upload of the data block that $A4:E935 gives for twice the index the
; cartridge's $A4:A27E leaves in Y; then $A4:A263 loads $38 and the
; cartridge goes on at $A4:A265.
.segment "RA4A255"
.org $A4A255
.a8
.i8
block_upload:   jsr .loword(block_index)        ; $A4:A255
                tya
                asl a
                tay
                lda a:$E935,y
                jsl $80C035
                rtl                             ; $A4:A262
load_38:        lda #$38                        ; $A4:A263
load_38_end:
.assert block_upload = $A4A255, error
.assert load_38 = $A4A263, error
.assert load_38_end = $A4A265, error

.segment "RA4A268"
.org $A4A268
.a8
.i8
load_2c:        lda #$2C                        ; $A4:A268
load_2c_end:
.assert load_2c = $A4A268, error
.assert load_2c_end = $A4A26A, error

.segment "RA4A26D"
.org $A4A26D
.a8
.i8
load_20:        lda #$20                        ; $A4:A26D
load_20_end:
.assert load_20 = $A4A26D, error
.assert load_20_end = $A4A26F, error

.segment "RA4A272"
.org $A4A272
.a8
.i8
load_24:        lda #$24                        ; $A4:A272
load_24_end:
.assert load_24 = $A4A272, error
.assert load_24_end = $A4A274, error

; $A4:A27E: Y := 0; the cartridge computes the index from $A4:A280 and
; returns.
.segment "RA4A27E"
.org $A4A27E
.a8
.i8
block_index:    ldy #$00                        ; $A4:A27E
block_index_end:
.assert block_index = $A4A27E, error
.assert block_index_end = $A4A280, error
