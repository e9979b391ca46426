; The stamina word of the player at D ($83:CC37), entered by the iterator
; bodies with a near call. The game enters it with 16-bit registers (the
; second chunk); its native variant reads the bytes with 8-bit registers
; (the first). The high byte of the AND immediate, at $83:CC56, and what
; follows run in the interpreter.
.include "reading.inc"

; 8-bit registers: LDX #$C0; the $D3 and LDY #$3F90 read as CMP ($A0,S),Y
; and BCC $83:CC7C; TDC and CMP #$00; the $10 and the 16-bit BCC as BPL
; $83:CBD2 (taken for every page base); from $83:CC42 ASL $A2, INX,
; CMP ($A0,S),Y and LDY $3F, then the 16-bit steps at 8 bits up to AND #$1F.
.segment "R83CC37"
.org $83CC37
.a8
.i8
stamina:        ldx #$C0                        ; $83:CC37
                cmp ($A0,s),y
stamina_bcc:    bcc $83CC7C                     ; $83:CC3B
                tdc
                cmp #$00
stamina_bpl:    bpl $83CBD2                     ; $83:CC40
stamina_m1_t2:  asl z:$A2                       ; $83:CC42
                inx
                cmp ($A0,s),y
                ldy z:$3F
stamina_stx:    stx z:$40                       ; $83:CC49
                tya
                clc
                adc z:$68                       ; the slot
                tax
                lda f:$7E0000,x                 ; the line-up byte
                and #$1F
stamina_end:
.assert stamina = $83CC37, error
.assert stamina_bcc = $83CC3B, error
.assert stamina_bpl = $83CC40, error
.assert stamina_m1_t2 = $83CC42, error
.assert stamina_stx = $83CC49, error
.assert stamina_end = $83CC56, error

; The game's 16-bit reading of the same bytes, up to the line-up load.
.segment "R83CC37_M0X0"
.org $83CC37
.a16
.i16
                ldx #$D3C0                      ; team 1's stamina words
                ldy #$3F90                      ; and line-up
                tdc
                cmp #$1000
                bcc stamina_t1
                ldx #$D3E8                      ; team 2's
                ldy #$3FA4
stamina_t1:     stx z:$40                       ; $83:CC49
                tya
                clc
                adc z:$68
                tax
                lda f:$7E0000,x
.assert stamina_t1 = $83CC49, error
.assert * = $83CC54, error                      ; AND #$xx1F
