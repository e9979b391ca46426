; The front-end mode handlers $80:AF60-$80:B00A. Their tail jumps to the
; mode switch are JMPs within the bank.
.include "reading.inc"

.segment "R80AF60"
.org $80AF60
.a16
.i16
reset:          jsl $80B3DA                     ; $80:AF60
.a16
                jsl $809F13                     ; $80:AF64
                lda #$0002                      ; $80:AF68
                sta z:$3E
                lda #$0D00
                sta a:$11EA
                lda #$0001
                sta a:$1E4C
                stz a:$00C0
                stz a:$00C2
                ldy z:$52                       ; $80:AF7F
                lda #$000A
selector_two:   cpy #$0002                      ; $80:AF84
                beq reset_go
                lda #$000B                      ; $80:AF89
                cpy #$0004
                beq reset_go
                lda #$000E                      ; $80:AF91
reset_go:       jmp .loword($80B2F8)            ; $80:AF94
situation:      jsl $8BDA6A                     ; $80:AF97
situation_mode: lda #$0001                      ; $80:AF9B
                jmp .loword($80B2F8)            ; $80:AF9E
team_control:   jsl $A4D991                     ; $80:AFA1
scene_display:  stz a:$13E0                     ; $80:AFA5
                stz a:$13F0
                ldy #$8137
                jsl $808A5E                     ; $80:AFAE
                ldy #$815C                      ; $80:AFB2
                jsl $808AA3                     ; $80:AFB5
                lda #$0001                      ; $80:AFB9
                sta a:$0054
                ldx #$8C36
                jsl $80B527                     ; $80:AFC2
                ldx #$8BD7                      ; $80:AFC6
                jsl $80B527                     ; $80:AFC9
                jsl $A4D652                     ; $80:AFCD
                jsl $8B8CA4                     ; $80:AFD1
                jsl $86D464                     ; $80:AFD5
                lda #$0002                      ; $80:AFD9
                jmp .loword($80B2F8)            ; $80:AFDC
tile_maps:      jsl $8B8CDE                     ; $80:AFDF
                jsl $A48FEB                     ; $80:AFE3
                jsl $8BB064                     ; $80:AFE7
                jsl $8B8CCE                     ; $80:AFEB
                jmp .loword($80B2F5)            ; $80:AFEF
scene_loader:   ldx #$888A                      ; $80:AFF2
                jsl $80B527                     ; $80:AFF5
                ldx #$8A49                      ; $80:AFF9
                jsl $80B527                     ; $80:AFFC
                jsl $8B8000                     ; $80:B000
                jsl $A4D685                     ; $80:B004
                jmp .loword($80B2F5)            ; $80:B008
.assert reset = $80AF60, error
.assert selector_two = $80AF84, error
.assert reset_go = $80AF94, error
.assert situation = $80AF97, error
.assert situation_mode = $80AF9B, error
.assert team_control = $80AFA1, error
.assert scene_display = $80AFA5, error
.assert tile_maps = $80AFDF, error
.assert scene_loader = $80AFF2, error
.assert * <= $80B00F, error                     ; the sound reset and music set 6

; With 8-bit index registers (the sound reset leaves a 16-bit accumulator)
; CPY #$02 reads short: the interpreter goes on at $80:AF86.
.segment "R80AF84_M1X1"
.org $80AF84
.a16
.i8
                cpy #$02
reset_m1_end:
.assert reset_m1_end = $80AF86, error

; LDA #$01 reads short with an 8-bit accumulator: $80:AF9D.
.segment "R80AF9B_M1X1"
.org $80AF9B
.a8
.i8
                lda #$01
situation_m1_end:
.assert situation_m1_end = $80AF9D, error

; The list immediates with 8-bit index registers.
.segment "R80AFF2_M1X1"
.org $80AFF2
.a8
.i8
                ldx #$8A
                dey
                jsl $80B527                     ; $80:AFF5
                ldx #$49
                txa
                jsl $80B527                     ; $80:AFFC
.assert * = $80B000, error
