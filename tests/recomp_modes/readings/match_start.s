; The match start mode handlers $80:B01B-$80:B164. The kick-off handler's
; bytes between its seventh call and its match type test ($80:B088-$80:B095)
; are the cartridge's alone and stay out of the reading; so do the
; count-up's after its first instructions.
.include "reading.inc"

.segment "R80B01B"
.org $80B01B
.a16
.i16
scene_done:     jsl $8B8BCD                     ; $80:B01B
                bcs scene_complete              ; $80:B01F
                rtl                             ; $80:B021
scene_complete: jsl $8B80A1                     ; $80:B022
                jsl $8B8CEC                     ; $80:B026
                jsl $8082E0                     ; $80:B02A
                sep #$20                        ; $80:B02E
                lda #$45
                sta a:$210C
                rep #$20
                jsl $8082F2                     ; $80:B037
                stz a:$1EA0                     ; $80:B03B
                jsl $A49A68                     ; $80:B03E
                jsl $80CA7B                     ; $80:B042
                jsl $A4B921                     ; $80:B046
                lda a:$00E8                     ; $80:B04A
                cmp #$0004
                bcs scene_next
                jsl $A495A9                     ; $80:B052
                jsl $80CC59                     ; $80:B056
                jsl $A49243                     ; $80:B05A
                jsl $A48F1F                     ; $80:B05E
scene_next:     jmp .loword($80B2F5)            ; $80:B062
palettes:       jsl $A4DA8E                     ; $80:B065
                jmp .loword($80B2F5)            ; $80:B069
kick_off:       jsl $8BA966                     ; $80:B06C
                jsl $8087A1                     ; $80:B070
                jsl $A499C7                     ; $80:B074
                jsl $A499F5                     ; $80:B078
                jsl $8386F4                     ; $80:B07C
                jsl $A4D7B7                     ; $80:B080
                jsl $A49A7A                     ; $80:B084
.assert scene_done = $80B01B, error
.assert scene_complete = $80B022, error
.assert scene_next = $80B062, error
.assert palettes = $80B065, error
.assert kick_off = $80B06C, error
.assert * = $80B088, error

.segment "R80B096"
.org $80B096
.a16
.i16
kick_off_type:  lda z:$E8                       ; $80:B096
                cmp #$0004
                bcs kick_off_next
                jsl $A49130                     ; $80:B09D
kick_off_next:  jmp .loword($80B2F5)            ; $80:B0A1
display:        jsl $8BB06C                     ; $80:B0A4
                jsl $A49038                     ; $80:B0A8
                jsl $83A97E                     ; $80:B0AC
                jsl $A48E8C                     ; $80:B0B0
                jsl $A49AC6                     ; $80:B0B4
                lda a:$00E8                     ; $80:B0B8
                cmp #$0004
                bcs display_cues
                lda a:$00C0                     ; $80:B0C0
                bne display_cues
                jsl $80B2E2                     ; $80:B0C5
display_cues:   stz a:$006C                     ; $80:B0C9
                jsl $A493A3                     ; $80:B0CC
                lda #$0003                      ; $80:B0D0
                sta z:$3E
                lda f:$7EDE07                   ; $80:B0D5
                and #$1000
                beq display_next
                lda f:$7ED71A                   ; $80:B0DE
                bne display_next
                lda #$0001                      ; $80:B0E4
                sta f:$7ED71A
                jsl $86D222                     ; $80:B0EB
                jsl $A4B97F                     ; $80:B0EF
display_next:   lda #$001C                      ; $80:B0F3
                jsl $80B2F8                     ; $80:B0F6
                lda a:$1E80                     ; $80:B0FA
                beq display_end
display_timer:  lda #$0010                      ; $80:B0FF
                sta z:$74
display_end:    rtl                             ; $80:B104
pre_play:       dec z:$74                       ; $80:B105
                bpl display_end
                jsl $80A2A3                     ; $80:B109
pre_play_mode:  lda #$0008                      ; $80:B10D
                ldy z:$E8
                cpy #$0004
                bcc pre_play_go
                lda f:$7ED714                   ; $80:B117
                bne pre_play_setup
                lda #$0001                      ; $80:B11D
                sta f:$7ED714
                lda #$0028
                jsl $80C035                     ; $80:B127
pre_play_setup: jsl $A48860                     ; $80:B12B
                lda #$0017                      ; $80:B12F
pre_play_go:    jsl $80B2F8                     ; $80:B132
                lda #$0000                      ; $80:B136
                sta a:$1D08
                jsl $80B3DE                     ; $80:B13C
                lda #$0010                      ; $80:B140
                sta z:$74
                rtl                             ; $80:B145
count_up:       inc z:$74                       ; $80:B146
                lda z:$74
                cmp #$0005
.assert kick_off_type = $80B096, error
.assert kick_off_next = $80B0A1, error
.assert display = $80B0A4, error
.assert display_cues = $80B0C9, error
.assert display_next = $80B0F3, error
.assert display_timer = $80B0FF, error
.assert display_end = $80B104, error
.assert pre_play = $80B105, error
.assert pre_play_mode = $80B10D, error
.assert pre_play_setup = $80B12B, error
.assert pre_play_go = $80B132, error
.assert count_up = $80B146, error
.assert * <= $80B165, error                     ; the play frame

; 8-bit readings, as far as they differ: CMP #$04 of the display set-up,
; LDA #$10 of its tail, LDA #$08 of the countdown and CMP #$05 of the
; count-up read short, and the interpreter goes on after them.
.segment "R80B0B8_M1X1"
.org $80B0B8
.a8
.i8
                lda a:$00E8
                cmp #$04
display_m1_end:
.assert display_m1_end = $80B0BD, error

.segment "R80B0FF_M1X1"
.org $80B0FF
.a8
.i8
                lda #$10
timer_m1_end:
.assert timer_m1_end = $80B101, error

.segment "R80B10D_M1X1"
.org $80B10D
.a8
.i8
                lda #$08
pre_play_m1_end:
.assert pre_play_m1_end = $80B10F, error

.segment "R80B146_M1X1"
.org $80B146
.a8
.i8
                inc z:$74
                lda z:$74
                cmp #$05
count_up_m1_end:
.assert count_up_m1_end = $80B14C, error
