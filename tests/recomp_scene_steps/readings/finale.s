; The finale: the set-up step $83:E996, the wait $83:EA1A, the animation
; step $83:EA23, the pan update $83:EA70 and the frame set-up $83:EA83 (the
; speed load between $83:EA2B and $83:EA4F and the pieces between the named
; calls are fitted to those addresses).
.include "reading.inc"

.segment "R83E996"
.org $83E996
.a16
.i16
; ---- $83:E996: set-up, one frame ----
finale_setup:   jsl $808305                     ; $83:E996: screen off at once
                jsl $809F33                     ; $83:E99A: screen-clear sequence
                ldx #$9BDB
list_a:         jsl $80B527                     ; $83:E9A1
                ldx #$9CA1
list_b:         jsl $80B527                     ; $83:E9A8
tasks_off:      jsl $80A2BA                     ; $83:E9AC: every palette task stopped
                ldy #$8867
script_0:       jsl $80A34A                     ; $83:E9B3: palette script in slot 0
                lda #$000F                      ; $83:E9B7
                ldx #$F8E2
                ldy #$0022
rows_a:         jsr $E185                       ; $83:E9C0: colours 17-31
                lda #$000F
                ldx #$F902
                ldy #$0102
rows_b:         jsr $E185                       ; $83:E9CC: colours 129-143
upload:         jsl $80A310                     ; $83:E9CF
                stz a:$19A2                     ; $83:E9D3
first_frame:    jsr .loword(frame_setup)        ; $83:E9D6: frame 0; carry not looked at
                ldx #$0400                      ; $83:E9D9: the sprite object's page
                lda #$0080
                sta z:$08,x
                lda #$0070
                sta z:$0C,x
                lda #$A000
                sta z:$04,x
                lda #$0000
                sta z:$02,x
                lda #$0017
                sta a:$1EBE
scroll_clear:   jsr $E07E                       ; $83:E9F6: the scroll block cleared
                lda a:$13C0                     ; $83:E9F9
                sta a:$13C4
                stz a:$13C2
                stz a:$13C6
                lda #$0002
                sta a:$13C8
                stz z:$3E
                lda #$000A
                sta a:$19B2
                stz a:$19A6
                inc a:$19A0
setup_rtl:      rtl                             ; $83:EA19
; ---- $83:EA1A: wait ----
finale_wait:    dec a:$19B2                     ; $83:EA1A
                bne wait_rtl
wait_done:      inc a:$19A0                     ; $83:EA1F
wait_rtl:       rtl                             ; $83:EA22
; ---- $83:EA23: animation, each frame ----
animation:      jsr .loword(pan_update)         ; $83:EA23
                dec a:$19A4                     ; $83:EA26
                bne anim_rtl
                lda a:$19A2                     ; $83:EA2B
                cmp #$000D
                bcc anim_next
                sbc #$000D                      ; the compare left the carry set
                bpl speed_index
                lda #$0000
speed_index:    asl a
                tax
                lda a:$B2C5,x
                and #$00FF
                sta a:$13C8
                lda a:$B2C5,x
                and #$00FF
                sta a:$13C6
anim_next:      jsr .loword(frame_setup)        ; $83:EA4F
                bcc anim_rtl                    ; $83:EA52
                ldx #$0000                      ; $83:EA54: the list has ended
                lda #$7FFF
white_fill:     sta f:$7E2E02,x                 ; $83:EA5A
                inx
                inx
                cpx #$01FE
                bne white_fill
                ldy #$8881                      ; $83:EA65
script_end:     jsl $80A34A                     ; $83:EA68: palette script in slot 0
                inc a:$19A0                     ; $83:EA6C
anim_rtl:       rtl                             ; $83:EA6F
; ---- $83:EA70: the BG2 pan, 16.16 ----
pan_update:     ldx #$13C0                      ; $83:EA70
                clc
                lda z:$02,x
                adc z:$06,x
                sta z:$02,x
                lda z:$04,x
                adc z:$08,x
                sta z:$04,x
                sta z:$00,x
pan_rts:        rts                             ; $83:EA82
; ---- $83:EA83: the frame of record $19A2 (carry set: end of the list) ----
frame_setup:    lda a:$19A2                     ; $83:EA83
                asl a
                sta z:$00
                asl a
                clc
                adc z:$00
                tay
                lda #$007F
                sta z:$00
                lda a:$B1CF,y
                bmi frame_end
                sta a:$0400                     ; $83:EA98
                lda a:$B1D3,y
                and #$00FF
                asl a
                asl a
                asl a
                asl a
                asl a
                tax
                lda a:$B1D4,y
                and #$00FF
                sta a:$19A4
                lda a:$B1D1,y
                ldy #$7000
frame_gfx:      jsl $808E37                     ; $83:EAB6
                inc a:$19A2                     ; $83:EABA
                clc
frame_rts:      rts                             ; $83:EABE
frame_end:      sec                             ; $83:EABF
end_rts:        rts                             ; $83:EAC0
.assert finale_setup = $83E996, error
.assert finale_setup + 4 = $83E99A, error
.assert list_a = $83E9A1, error
.assert list_b = $83E9A8, error
.assert tasks_off = $83E9AC, error
.assert script_0 = $83E9B3, error
.assert rows_a = $83E9C0, error
.assert rows_b = $83E9CC, error
.assert upload = $83E9CF, error
.assert first_frame = $83E9D6, error
.assert scroll_clear = $83E9F6, error
.assert setup_rtl = $83EA19, error
.assert finale_wait = $83EA1A, error
.assert wait_done = $83EA1F, error
.assert wait_rtl = $83EA22, error
.assert animation = $83EA23, error
.assert anim_next = $83EA4F, error
.assert script_end = $83EA68, error
.assert anim_rtl = $83EA6F, error
.assert pan_update = $83EA70, error
.assert pan_rts = $83EA82, error
.assert frame_setup = $83EA83, error
.assert frame_gfx = $83EAB6, error
.assert frame_rts = $83EABE, error
.assert end_rts = $83EAC0, error
.assert * = $83EAC1, error
