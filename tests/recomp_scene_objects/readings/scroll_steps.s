; The presentation's one-shot steps and the row request of the scroll.
; Fitted between the routines around them: $83:B8B6 ends at the $83:B8E1
; of the flow scripts, $83:B977 at $83:B996, whose guard returns through
; $83:B977's RTS and which runs on into its second entry $83:B99E;
; $83:B9CD ends at $83:B9E7, $83:BF1D and $83:BF34 fill $83:BF1D-$83:BF53.
.include "reading.inc"

; $83:B84D: sound command $10 and the fade; its RTL is the flow's
; $83:B858.
.segment "R83B84D"
.org $83B84D
.a16
.i16
sound_fade:     lda #$0010                      ; $83:B84D
                jsl $80BF05                     ; $83:B850
                jsl $80A294                     ; $83:B854
.assert sound_fade = $83B84D, error
.assert sound_fade + 2 = $83B84F, error         ; the 8-bit hand-over
.assert * = $83B858, error                      ; the RTL

.segment "R83B84D_M1X1"
.org $83B84D
.a8
.i8
                lda #$10                        ; $83:B84D
sound_fade_m1:
.assert sound_fade_m1 = $83B84F, error          ; the immediate's high byte

.segment "R83B8B6"
.org $83B8B6
.a16
.i16
colour_task:    lda a:$19DE                     ; $83:B8B6
                bne colour_rts
                ldy #$EE2E
                ldx #$1E90
                jsl $A4B7AF                     ; $83:B8C1
                bne colour_rts                  ; $83:B8C5
                ldx #$0120                      ; $83:B8C7
colour_loop:    lda f:$7E2E00,x                 ; $83:B8CA
                sta f:$7E2C00,x
                inx
                inx
                cpx #$0130
                bcc colour_loop
                jsl $80A310                     ; $83:B8D9
                inc a:$19DE                     ; $83:B8DD
colour_rts:     rts                             ; $83:B8E0
.assert colour_task = $83B8B6, error
.assert colour_loop = $83B8CA, error
.assert colour_rts = $83B8E0, error
.assert * = $83B8E1, error

.segment "R83B977"
.org $83B977
.a16
.i16
scripts_once:   lda a:$19D8                     ; $83:B977
                bne scripts_rts
                jsl $83B949                     ; $83:B97C
                ldy #$A082
                lda #$000A
                jsl $A4922A                     ; $83:B986
                jsl $A4BFF5                     ; $83:B98A
                jsl $80A310                     ; $83:B98E
                inc a:$19D8                     ; $83:B992
scripts_rts:    rts                             ; $83:B995
vram_once:      lda a:$19D6                     ; $83:B996
                bne scripts_rts
                inc a:$19D6                     ; $83:B99B
.assert scripts_once = $83B977, error
.assert scripts_rts = $83B995, error
.assert vram_once = $83B996, error
.assert * = $83B99E, error                      ; its second entry

.segment "R83B9CD"
.org $83B9CD
.a16
.i16
task_once:      lda a:$19D4                     ; $83:B9CD
                bne task_rts
                jsl $83B9E7                     ; $83:B9D2
                bne task_rts                    ; $83:B9D6
                lda a:$19A2
                jsl $83B3B5                     ; $83:B9DB
                jsl $80A310                     ; $83:B9DF
                inc a:$19D4                     ; $83:B9E3
task_rts:       rts                             ; $83:B9E6
.assert task_once = $83B9CD, error
.assert task_rts = $83B9E6, error
.assert * = $83B9E7, error

.segment "R83BF1D"
.org $83BF1D
.a16
.i16
row_step:       lda f:$7FFF9A                   ; $83:BF1D
                and #$0007
                bne row_rts
                phb                             ; $83:BF26
                pea $7F7F
                plb
                plb
                ldy #$0120                      ; $83:BF2C
                jsr .loword(row_request)        ; $83:BF2F
                plb                             ; $83:BF32
row_rts:        rts                             ; $83:BF33
row_request:    sty a:$FF80                     ; $83:BF34
                lda #$FFD8
                sta a:$FF82
                lda #$8000
                sta a:$FF84
                lda #$D000
                sta a:$FF86
                lda #$0000
                sta a:$FF88
                jsl $8B85E3                     ; $83:BF4F
                rts                             ; $83:BF53
.assert row_step = $83BF1D, error
.assert row_rts = $83BF33, error
.assert row_request = $83BF34, error
.assert * = $83BF54, error
