; The per-player table steps of bank $85 after the table pick: only their
; 8-bit readings are native, and each ends where the interpreter goes on.
.include "reading.inc"

; $85:FB70: LDY +$88; LDA $00FA,Y; CMP #$0000 read as CMP #$00.
.segment "R85FB70"
.org $85FB70
.a8
.i8
zero_test:      ldy z:$88                       ; $85:FB70
                lda a:$00FA,y
                cmp #$00
zero_test_end:                                  ; $85:FB77
.assert zero_test = $85FB70, error
.assert zero_test_end = $85FB77, error

; $85:FB7C: CMP #$0180 read as CMP #$80; BPL $FB8A and JML $80:D587 read as
; ORA ($10,X), TSB $5C, STA [$D5] and BRA $FBE7 (the JML's bank byte and
; the opcode of the JML at $85:FB8A).
.segment "R85FB7C"
.org $85FB7C
.a8
.i8
limit_jump:     ldy z:$88                       ; $85:FB7C
                lda a:$00FA,y
                cmp #$80
                ora ($10,x)
                tsb z:$5C                       ; $85:FB85
                sta [$D5]
                bra $85FBE7                     ; $85:FB89
.assert limit_jump = $85FB7C, error
.assert * = $85FB8B, error

; $85:FB8E: CMP #$0180 read as CMP #$80; BMI $FB86 and LDY #$001A read as
; ORA ($30,X) and INC $1AA0.
.segment "R85FB8E"
.org $85FB8E
.a8
.i8
limit_test:     ldy z:$88                       ; $85:FB8E
                lda a:$00FA,y
                cmp #$80
                ora ($30,x)
                inc a:$1AA0
limit_test_end:                                 ; $85:FB9A
.assert limit_test = $85FB8E, error
.assert limit_test_end = $85FB9A, error

; $85:FBCF: LDA #$0180; TRB $19D0 read as LDA #$80, ORA ($1C,X) and BNE
; $FBEE; the fall-through LDA +$6E, AND #$01.
.segment "R85FBCF"
.org $85FBCF
.a8
.i8
flag_clear:     lda #$80                        ; $85:FBCF
                ora ($1C,x)
                bne $85FBEE                     ; $85:FBD3
                lda z:$6E                       ; $85:FBD5
                and #$01
flag_clear_end:                                 ; $85:FBD9
.assert flag_clear = $85FBCF, error
.assert flag_clear_end = $85FBD9, error

; $85:FBE7, reached by the 8-bit BRA of $85:FB7C.
.segment "R85FBE7"
.org $85FBE7
.a8
.i8
limit_far:      lda a:$00C2,y                   ; $85:FBE7
                cmp #$80
limit_far_end:                                  ; $85:FBEC
.assert limit_far = $85FBE7, error
.assert limit_far_end = $85FBEC, error

; $85:FBEE, reached by the 8-bit BNE of $85:FBCF.
.segment "R85FBEE"
.org $85FBEE
.a8
.i8
flag_far:       jsr $9AA4                       ; $85:FBEE
                lda a:$00E8,y
                cmp #$C0
                ora ($10,x)
                asl z:$B9,x
                plx
flag_far_end:                                   ; $85:FBFB
.assert flag_far = $85FBEE, error
.assert flag_far_end = $85FBFB, error

; $85:FC3B: LDY #$002D read as LDY #$2D.
.segment "R85FC3B"
.org $85FC3B
.a8
.i8
team_step:      ldy #$2D                        ; $85:FC3B
team_step_end:                                  ; $85:FC3D
.assert team_step = $85FC3B, error
.assert team_step_end = $85FC3D, error
