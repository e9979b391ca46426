; The staged scene: its set-up $83:FD00 (ending in a long jump to the
; resource loader), the stage placement $83:FD6B and its re-placing entry
; $83:FD6E, and the 8-bit entries $83:FDE4, $83:FE94, $83:FF35 and $83:FF69
; (the placement loop's exit is fitted to the PLD at $83:FDE2).
.include "reading.inc"

.segment "R83FD00"
.org $83FD00
.a16
.i16
; ---- $83:FD00: set-up ----
staged_setup:   lda #$0000                      ; $83:FD00
                sta a:$1A38                     ; stage counter
                sta z:$86
                lda #$0008
                sta a:$11E2                     ; sprite-upload limit
                stz a:$14E4
                stz z:$D0
squad_clear:    jsl $83C67A                     ; $83:FD13
                jsl $83C69A                     ; $83:FD17
                jsl $83C6E6                     ; $83:FD1B
                jsl $83C94F                     ; $83:FD1F: leaves D = 0
                jsl $83CAB1                     ; $83:FD23: leaves D = 0
ball_reset:     jsl $8386F4                     ; $83:FD27
ball_y:         lda #$00FF                      ; $83:FD2B
                sta a:$040C
                sta a:$1BCC
                ldx #$1000
                lda #$0D68
                sta z:$02,x
                lda #$0008
                sta z:$30,x
                ldx #$1100
                lda #$0708
                sta z:$02,x
                lda #$0001
                sta z:$30,x
setup_a:        jsl $8BCFAF                     ; $83:FD4E
setup_b:        jsl $8BD0FF                     ; $83:FD52
                ldy #$908E
script_start:   jsl $80A31D                     ; $83:FD59
                ldx #$8BD7
first_list:     jsl $80B527                     ; $83:FD60
                ldx #$8C36
last_list:      jml $80B527                     ; $83:FD67: its RTL ends the set-up
; ---- $83:FD6B: the next stage; $83:FD6E: the current stage again ----
stage_next:     inc a:$1A38                     ; $83:FD6B
stage_place:    phd                             ; $83:FD6E
                stz a:$00C0
                stz a:$00C8
                lda #$0110
                sta a:$0408                     ; ball x
                sta a:$1BC8
                stz a:$0AA0
                stz a:$0AD0
                stz a:$0BA0
                lda #$0500
                tcd
clear_page:     stz z:$00                       ; $83:FD8B
                stz z:$50
                stz z:$04
                stz z:$54
                tdc
                clc
                adc #$0100
                tcd
                cmp #$1000
                bcc clear_page
                lda a:$1A38                     ; $83:FD9E
                asl a
                tax
                lda f:$86FA56,x
                sta a:$1A3A
                lda f:$86FA6C,x
                tax
place_loop:     lda f:$860000,x                 ; $83:FDAF
place_cmp:      cmp #$00FF
                bne place_page
                jmp .loword(place_done)
place_page:     xba                             ; $83:FDBB
                clc
                adc #$0500
                tcd
                lda f:$860001,x
                sta z:$98
                lda f:$860003,x
                sta z:$08
                lda f:$860005,x
                sta z:$0C
                lda #$0001
                sta z:$96
                inc z:$50
                txa
                clc
                adc #$0007
                tax
                bra place_loop
place_done:     pld                             ; $83:FDE2
place_rtl:      rtl                             ; $83:FDE3
.assert staged_setup = $83FD00, error
.assert squad_clear = $83FD13, error
.assert ball_reset = $83FD27, error
.assert ball_y = $83FD2B, error
.assert setup_a = $83FD4E, error
.assert setup_b = $83FD52, error
.assert script_start = $83FD59, error
.assert first_list = $83FD60, error
.assert last_list = $83FD67, error
.assert stage_next = $83FD6B, error
.assert stage_place = $83FD6E, error
.assert place_loop = $83FDAF, error
.assert place_cmp + 2 = $83FDB5, error
.assert place_done = $83FDE2, error
.assert place_rtl = $83FDE3, error
.assert * = $83FDE4, error

; The set-up with an 8-bit accumulator: LDA #$00, then the interpreter at
; the immediate's high byte.
.segment "R83FD00_M1X1"
.org $83FD00
.a8
.i8
                lda #$00                        ; $83:FD00
setup_m1_end:                                   ; $83:FD02
.assert setup_m1_end = $83FD02, error

; The stage placement with 8-bit registers: the same bytes decode as other
; instructions from $83:FD77 on (TCS among them) up to the list compare.
.segment "R83FD6B_M1X1"
.org $83FD6B
.a8
.i8
                inc a:$1A38                     ; $83:FD6B
                phd
                stz a:$00C0
                stz a:$00C8
                lda #$10                        ; $83:FD75
                ora ($8D,x)                     ; $83:FD77
                php
                tsb z:$8D
                iny
                tcs                             ; $83:FD7D
                stz a:$0AA0
                stz a:$0AD0
                stz a:$0BA0
                lda #$00                        ; $83:FD87
                ora z:$5B
                stz z:$00
                stz z:$50
                stz z:$04
                stz z:$54
                tdc
                clc
                adc #$00
                ora ($5B,x)
                cmp #$00                        ; $83:FD99
place_m1_bpl:   bpl ball_y + 2                  ; $83:FD9B
                sbc a:$38AD                     ; $83:FD9D
                inc a
                asl a
                tax
                lda f:$86FA56,x
                sta a:$1A3A
                lda f:$86FA6C,x
                tax
                lda f:$860000,x                 ; $83:FDAF
                cmp #$FF
place_m1_end:                                   ; $83:FDB5
.assert place_m1_bpl = $83FD9B, error
.assert place_m1_end = $83FDB5, error

; Where the 8-bit placement's BPL lands: the high byte of LDA #$00FF.
.segment "R83FD2D_M1X1"
.org $83FD2D
.a8
.i8
ball_y_m1:      brk                             ; $83:FD2D
                sta a:$040C
                sta a:$1BCC
.assert ball_y_m1 = $83FD2D, error

; ---- $83:FDE4: the 8-bit stage-object entry ----
.segment "R83FDE4"
.org $83FDE4
.a8
.i8
object_entry:   stz a:$11E0                     ; $83:FDE4: sprite-upload count
                phd
                lda #$00
                ora z:$5B
                lda z:$50
                beq object_zero
                lda z:$54
                bit #$80
object_nz_end:                                  ; $83:FDF4
.assert object_entry = $83FDE4, error
.assert object_nz_end = $83FDF4, error

.segment "R83FE0D"
.org $83FE0D
.a8
.i8
object_zero:    tdc                             ; $83:FE0D
                clc
                adc #$00
                ora ($5B,x)
                ldx a:$1E54
                cpx #$04
object_z_end:                                   ; $83:FE18
.assert object_zero = $83FE0D, error
.assert object_z_end = $83FE18, error

; ---- $83:FE94: the 8-bit record step ----
.segment "R83FE94"
.org $83FE94
.a8
.i8
record_step:    lda z:$98                       ; $83:FE94
                tax
                inc a
                inc a
                inc a
                inc a
                sta z:$98
                lda f:$860001,x
record_end:                                     ; $83:FEA1
.assert record_step = $83FE94, error
.assert record_end = $83FEA1, error

; ---- $83:FF35: bit 7 of A cleared ----
.segment "R83FF35"
.org $83FF35
.a8
.i8
bit7_clear:     and #$7F                        ; $83:FF35
bit7_end:                                       ; $83:FF37
.assert bit7_clear = $83FF35, error
.assert bit7_end = $83FF37, error

; ---- $83:FF69: the state word against 8 ----
.segment "R83FF69"
.org $83FF69
.a8
.i8
state_test:     lda z:$30                       ; $83:FF69
                cmp #$08
state_end:                                      ; $83:FF6D
.assert state_test = $83FF69, error
.assert state_end = $83FF6D, error
