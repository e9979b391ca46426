; Sound shims and key sounds $85:8033-$85:8157: the key sound, the sound
; commands $39 and $3A queued with D = 0 through $80:BF05, the
; register-saving long calls, and the input entries that read a pad word
; through D+$40 (only their 8-bit openings are native).
.include "reading.inc"

.segment "R858033"
.org $858033
.a16
.i8
key_sound:      pha                             ; $85:8033
                bit a:$1444                     ; KeySoundMask
                beq key_done
key_common:     and a:$1444                     ; $85:8039
                bit #$0080                      ; the A button?
                beq key_other
key_a:          jsr .loword(sound_3a)           ; $85:8041
key_a_ret:      bra key_done                    ; $85:8044
key_other:      jsr .loword(sound_39)           ; $85:8046
key_done:       pla                             ; $85:8049
key_rts:        rts                             ; $85:804A
shim_39:        pha                             ; $85:804B
                phx
                phy
                jsr .loword(sound_39)
shim_39_ret:    ply                             ; $85:8051
                plx
                pla
shim_39_rtl:    rtl                             ; $85:8054
sound_39:       phd                             ; $85:8055
                lda #$0000
                tcd
                lda #$0039
                jsl $80BF05
sound_39_ret:   pld                             ; $85:8061
sound_39_rts:   rts                             ; $85:8062
shim_3a:        pha                             ; $85:8063
                phx
                phy
                jsr .loword(sound_3a)
shim_3a_ret:    ply                             ; $85:8069
                plx
                pla
shim_3a_rtl:    rtl                             ; $85:806C
sound_3a:       phd                             ; $85:806D
                lda #$0000
                tcd
                lda #$003A
                jsl $80BF05
sound_3a_ret:   pld                             ; $85:8079
sound_3a_rts:   rts                             ; $85:807A
shim_85:        pha                             ; $85:807B
                phx
                phy
                jsr .loword(op_8085)
shim_85_ret:    ply                             ; $85:8081
                plx
                pla
shim_85_rtl:    rtl                             ; $85:8084
.i16
op_8085:        ldy #$003B                      ; $85:8085
.assert key_sound = $858033, error
.assert key_common = $858039, error
.assert key_a = $858041, error
.assert key_a_ret = $858044, error
.assert key_other = $858046, error
.assert key_done = $858049, error
.assert key_rts = $85804A, error
.assert shim_39 = $85804B, error
.assert shim_39_ret = $858051, error
.assert shim_39_rtl = $858054, error
.assert sound_39 = $858055, error
.assert sound_39_ret = $858061, error
.assert sound_39_rts = $858062, error
.assert shim_3a = $858063, error
.assert shim_3a_ret = $858069, error
.assert shim_3a_rtl = $85806C, error
.assert sound_3a = $85806D, error
.assert sound_3a_ret = $858079, error
.assert sound_3a_rts = $85807A, error
.assert shim_85 = $85807B, error
.assert shim_85_ret = $858081, error
.assert shim_85_rtl = $858084, error
.assert op_8085 = $858085, error

; The same bytes with 8-bit registers, as far as they differ: BIT #$80 and
; the $00 of the mask; PHD; LDA #$00 in the sound commands; LDY #$3B.
.segment "R858033_M1X1"
.org $858033
.a8
.i8
                pha
                bit a:$1444
                beq key_done
                and a:$1444
                bit #$80
key_m1_end:     brk                             ; $85:803E: the interpreter goes on
.assert key_m1_end = $85803E, error

.segment "R858055_M1X1"
.org $858055
.a8
.i8
                phd
                lda #$00
sound_39_m1_end: brk                            ; $85:8058
.assert sound_39_m1_end = $858058, error

.segment "R85806D_M1X1"
.org $85806D
.a8
.i8
                phd
                lda #$00
sound_3a_m1_end: brk                            ; $85:8070
.assert sound_3a_m1_end = $858070, error

.segment "R858085_M1X1"
.org $858085
.a8
.i8
                ldy #$3B
op_8085_m1_end: brk                             ; $85:8087
.assert op_8085_m1_end = $858087, error

; ---- $85:808D (8-bit opening) ----
.segment "R85808D"
.org $85808D
.a8
.i8
op_808d:        pha                             ; $85:808D
                phx
                phd
                lda #$00
op_808d_end:                                    ; $85:8092
.assert op_808d = $85808D, error
.assert op_808d_end = $858092, error

; ---- the input entries (8-bit openings) ----
.segment "R85809D"
.org $85809D
.a8
.i8
input_9d:       lda ($40)                       ; $85:809D: the pad word
input_9f:       jsr .loword(key_sound)          ; $85:809F
input_a2:       ldx #$00                        ; $85:80A2
input_9d_end:                                   ; $85:80A4
.assert input_9d = $85809D, error
.assert input_9f = $85809F, error
.assert input_a2 = $8580A2, error
.assert input_9d_end = $8580A4, error

.segment "R858115"
.org $858115
.a8
.i8
input_15:       lda ($40)                       ; $85:8115
input_17:       jsr .loword(key_sound)          ; $85:8117
                ldx #$00
input_15_end:                                   ; $85:811C
.assert input_15 = $858115, error
.assert input_17 = $858117, error
.assert input_15_end = $85811C, error

.segment "R858151"
.org $858151
.a8
.i8
input_51:       lda ($40)                       ; $85:8151
input_53:       jsr .loword(key_sound)          ; $85:8153
input_56:       ldx #$00                        ; $85:8156
input_51_end:                                   ; $85:8158
.assert input_51 = $858151, error
.assert input_53 = $858153, error
.assert input_56 = $858156, error
.assert input_51_end = $858158, error
