; The default settings ($85:A3B1) and the match set-up from the settings
; ($85:A3FB, with the entry $85:A456 inside it), the script starters and
; entries of $85:A526-$85:A537, and the control defaults, the kick-off
; control copy and the option pick ($85:A67A-$85:A73F).
.include "reading.inc"

.segment "R85A3B1"
.org $85A3B1
.a16
.i16
defaults:       lda #$0001                      ; $85:A3B1
                sta a:$1F88
                sta a:$1F94
                lda #$0002
                sta a:$1F9C
                lda #$0000
                sta a:$1F9E
                sta a:$1F98
                sta a:$1F9A
                sta a:$1F92
                sta a:$1FA6
                sta f:$7EDE13
                lda #$0001
                sta a:$1FA2
                sta a:$1FA0
                sta a:$1FE0
                sta a:$1F90
                lda #$003C                      ; the home team
                sta a:$0DA0
                sta a:$1F8C
                lda #$0004                      ; the away team
                sta a:$0EA0
                sta a:$1F8E
defaults_jsr:   jsr .loword(control_defaults)   ; $85:A3F7
defaults_rtl:   rtl                             ; $85:A3FA
.assert defaults = $85A3B1, error
.assert defaults_jsr = $85A3F7, error
.assert defaults_rtl = $85A3FA, error

setup:          lda #$0000                      ; $85:A3FB
                sta f:$7EDE13
                sta a:$0052
                sta a:$11E6
                sta a:$1E5E
                sta a:$1E66
                lda #$0005
                sta f:$7ED474
                sta f:$7ED476
                lda #$0000
                sta f:$7EE320
                sta f:$7EE322
                phd                             ; $85:A424
                lda #$0000
                tcd
                jsl $8AA2B9                     ; $85:A429
                pld                             ; $85:A42D
                lda #$8002
                sta a:$0DE0
                sta a:$0EE0
                stz a:$0DDC
                stz a:$0DDE
                stz a:$0EDC
                stz a:$0EDE
                phd                             ; $85:A443
                lda #$0000
                tcd
                jsl $83C3C3                     ; $85:A448
                pld                             ; $85:A44C
                stz a:$0DA4
                lda #$8003
                sta a:$0EA4
setup_zero:     lda #$0000                      ; $85:A456
                sta a:$14AA
                sta f:$7ED442
                jsl $85B947                     ; $85:A460
                lda a:$1F9C                     ; $85:A464
                cmp #$0005
                bcc s_1f9c
                lda #$0002                      ; $85:A46C
s_1f9c:         sta a:$1E54                     ; $85:A46F
                sta a:$1F9C
                lda a:$1F9E
                and #$0001
                sta a:$1E56
                sta a:$1F9E
                lda a:$1F90
                and #$0001
                sta a:$1EF4
                sta a:$1F90
                lda a:$1FE0
                and #$0001
                sta a:$1E64
                sta a:$1FE0
                lda a:$1648                     ; gate A
                and #$0AFC
                bne setup_end                   ; $85:A49F
                lda a:$1F88                     ; $85:A4A1
                and #$0003
                sta a:$1E5A
                sta a:$1F88
                lda a:$1F98
                and #$0001
                sta a:$1E50
                sta a:$1F98
                lda a:$1F9A
                and #$0001
                sta a:$1E52
                sta a:$1F9A
                lda a:$1F92
                and #$0001
                sta a:$1E4A
                sta a:$1F92
                lda a:$1FA4
                cmp #$0003
                bcc s_1fa4
                lda #$0000                      ; $85:A4D9
s_1fa4:         sta a:$1E5C                     ; $85:A4DC
                sta a:$1FA4
                lda a:$1648                     ; gate B
                and #$0402
                bne setup_end                   ; $85:A4E8
                lda a:$1F94                     ; $85:A4EA
                and #$0003
                cmp #$0003
                bne s_1f94
                lda #$0000                      ; $85:A4F5
s_1f94:         sta a:$1E4C                     ; $85:A4F8
                sta a:$1F94
                lda a:$1FA2
                and #$0007
                sta a:$0086
stadium_store:  sta a:$1FA2                     ; $85:A507: three NOPs with more stadiums
scene_option:   lda a:$1FA0                     ; $85:A50A: the stadium scene's hook
                and #$0003
                cmp #$0003
                bne s_1fa0
                jsl option_pick                 ; $85:A515
s_1fa0:         sta a:$1E58                     ; $85:A519
                sta a:$1FA0
setup_end:      lda #$0400                      ; $85:A51F
                trb a:$1406
setup_rtl:      rtl                             ; $85:A525
.assert setup = $85A3FB, error
.assert setup_zero = $85A456, error
.assert s_1f9c = $85A46F, error
.assert s_1fa4 = $85A4DC, error
.assert s_1f94 = $85A4F8, error
.assert stadium_store = $85A507, error
.assert scene_option = $85A50A, error
.assert s_1fa0 = $85A519, error
.assert setup_end = $85A51F, error
.assert setup_rtl = $85A525, error

start_ad89:     lda #$AD89                      ; $85:A526
                jsl $859FD6                     ; $85:A529
                lda #$1000                      ; $85:A52D
                tsb a:$1406
                rtl                             ; $85:A533
one_534:        lda #$0001                      ; $85:A534
one_534_end:                                    ; $85:A537
.assert start_ad89 = $85A526, error
.assert one_534 = $85A534, error
.assert one_534_end = $85A537, error

.segment "R85A67A"
.org $85A67A
.a16
.i16
control_copy:   lda a:$1FA8                     ; $85:A67A
                sta a:$1AAE
                lda a:$1FAA
                sta a:$1ADE
                lda a:$1FAC
                sta a:$1B0E
                lda a:$1FAE
                sta a:$1B3E
control_rtl:    rtl                             ; $85:A692
clear_0da4:     stz a:$0DA4                     ; $85:A693
                lda #$8003
clear_0da4_end:                                 ; $85:A699
.assert control_copy = $85A67A, error
.assert control_rtl = $85A692, error
.assert clear_0da4 = $85A693, error
.assert clear_0da4_end = $85A699, error

.segment "R85A69D"
.org $85A69D
.a16
.i16
option_pick:    lda a:$0086                     ; $85:A69D: the base layout
                asl a
                asl a
                asl a
                sta a:$0000
                jsl $858419                     ; $85:A6A6: 0-7
                clc                             ; $85:A6AA
                adc a:$0000
                tax
                lda f:$8BFC60,x
                and #$0003
                sta a:$1E58
pick_rtl:       rtl                             ; $85:A6B9
flag_0400:      lda a:$1406                     ; $85:A6BA
                and #$0400
                bne flag_set
flag_clear:                                     ; $85:A6C2
.assert option_pick = $85A69D, error
.assert pick_rtl = $85A6B9, error
.assert flag_0400 = $85A6BA, error
.assert flag_clear = $85A6C2, error
flag_set = $85A6D2

.segment "R85A6D3"
.org $85A6D3
.a16
.i16
control_defaults:
                lda #$0080                      ; $85:A6D3: A
                sta a:$1FB0
                sta a:$1FBC
                sta a:$1FC8
                sta a:$1FD4
                lda #$8000                      ; B
                sta a:$1FB2
                sta a:$1FBE
                sta a:$1FCA
                sta a:$1FD6
                lda #$0040                      ; X
                sta a:$1FB4
                sta a:$1FC0
                sta a:$1FCC
                sta a:$1FD8
                lda #$4000                      ; Y
                sta a:$1FB6
                sta a:$1FC2
                sta a:$1FCE
                sta a:$1FDA
                lda #$0020                      ; L
                sta a:$1FB8
                sta a:$1FC4
                sta a:$1FD0
                sta a:$1FDC
                lda #$0010                      ; R
                sta a:$1FBA
                sta a:$1FC6
                sta a:$1FD2
                sta a:$1FDE
                lda #$8000
                sta a:$1FA8
                sta a:$1FAA
                sta a:$1FAC
                sta a:$1FAE
defaults_rts:   rts                             ; $85:A73C
one_73d:        lda #$0001                      ; $85:A73D
one_73d_end:                                    ; $85:A740
.assert control_defaults = $85A6D3, error
.assert defaults_rts = $85A73C, error
.assert one_73d = $85A73D, error
.assert one_73d_end = $85A740, error
