; States 0-3 of the pre-match flow with the sound reset $83:B076 and the
; layout's resource $83:B0D8 between them ($83:B02C-$83:B119). States 0 to 3
; advance through the common exit $83:B15B at the end of state 4; state 3,
; whose listed steps fill the 54 bytes up to state 4 only so, reaches it by
; BRA.
.include "reading.inc"

.segment "R83B02C"
.org $83B02C
.a16
.i16
match_start:    jsl $80B3DE                     ; $83:B02C
                jsl $80876E                     ; $83:B030
                jsl $83B8E1                     ; $83:B034
                jsl $83C3C3                     ; $83:B038
                jsl $83B076                     ; $83:B03C
                jsl $8082E0                     ; $83:B040
                sep #$20                        ; $83:B044
                lda #$45
                sta a:$210C
                rep #$20
                jsl $8082F2                     ; $83:B04D
                stz a:$19DE                     ; $83:B051
                stz a:$19DC
                stz a:$16E8
                stz a:$00A8
                stz a:$19D0
clock_start:    lda #$0500                      ; $83:B060
                sta a:$16D0
                sta a:$16D2
                stz a:$0DA2
                stz a:$0EA2
                jsl $86D407                     ; $83:B06F
                jmp $B15B                       ; $83:B073
.assert match_start = $83B02C, error
.assert clock_start = $83B060, error

sound_reset:    jsl $80B00F                     ; $83:B076
                jsl $86DD25                     ; $83:B07A
                jml $86DCF1                     ; $83:B07E
.assert sound_reset = $83B076, error

scene_start:    jsl $8087A1                     ; $83:B082: a stadium hook site
                jsl $808805                     ; $83:B086
                stz a:$1EA0                     ; $83:B08A
                jsl $8B8CDE                     ; $83:B08D
                lda a:$0086                     ; $83:B091
                sta a:$19A2
                jsl $8B8000                     ; $83:B097
                jmp $B15B                       ; $83:B09B
.assert scene_start = $83B082, error

stadium_res:    jsl $809F23                     ; $83:B09E
                jsl $83B0D8                     ; $83:B0A2
res_extra:      ldx #$8A9A                      ; $83:B0A6
                lda a:$1E5C
                bne res_not_zero
                lda a:$1E4C                     ; $83:B0AE
                cmp #$0001
                bne res_done
                ldx #$8A92                      ; $83:B0B6
                bra res_load
res_not_zero:   cmp #$0002                      ; $83:B0BB
                beq res_load
                lda a:$1E4C                     ; $83:B0C0
                cmp #$0001
                beq res_done
res_load:       jsl $80B527                     ; $83:B0C8
res_done:       stz a:$1EA0                     ; $83:B0CC
                lda #$0001
                sta a:$0050
                jmp $B15B                       ; $83:B0D5
.assert stadium_res = $83B09E, error
.assert res_extra = $83B0A6, error
.assert res_not_zero = $83B0BB, error
.assert res_load = $83B0C8, error
.assert res_done = $83B0CC, error

layout_res:     lda a:$19A2                     ; $83:B0D8
                asl a
                tay
                ldx a:$AC2F,y
                jml $80B527                     ; $83:B0E0
.assert layout_res = $83B0D8, error

scene_video:    lda #$0080                      ; $83:B0E4
                sta a:$13A0
                stz a:$13B0
                ldy #$813F
                jsl $808A5E                     ; $83:B0F0
                ldx #$8A53
                jsl $80B527                     ; $83:B0F7
                ldx #$A085
                jsl $80B527                     ; $83:B0FE
                lda a:$1E5C                     ; $83:B102
                asl a
                asl a
                clc
                adc a:$1E4C
                asl a
                tay
                ldx a:$A9ED,y
                jsl $80B527                     ; $83:B110
                jsl $A491CB                     ; $83:B114
                bra $83B15B                     ; $83:B118
.assert scene_video = $83B0E4, error
.assert scene_video + 2 = $83B0E6, error        ; where LDA #$80 ends at 8 bits
.assert * = $83B11A, error                      ; state 4

.segment "R83B0E4_M1X1"
.org $83B0E4
.a8
.i8
                lda #$80
video_m1_end:
.assert video_m1_end = $83B0E6, error
