; The four-entry name panel: its build $86:BBF2 (16-bit registers from its
; first instruction on), the name drawer $86:BC8A and the panel's steps.
.include "reading.inc"

.segment "R86B913"
.org $86B913
.a16
.i16
entry_tail:     lda z:$1E                       ; $86:B913
                eor #$0001
entry_tail_end:                                 ; $86:B918
.assert entry_tail = $86B913, error
.assert entry_tail_end = $86B918, error

.segment "R86B92E"
.org $86B92E
.a16
.i16
highlight_pos:  lda z:$24                       ; $86:B92E
                and #$0003
highlight_end:                                  ; $86:B933
.assert highlight_pos = $86B92E, error
.assert highlight_end = $86B933, error

.segment "R86B939"
.org $86B939
.a16
.i16
panel_sounds:   lda #$0C80                      ; $86:B939
                sta a:$1444                     ; the key-sound mask
                and #$FF7F
                sta a:$145E
                jsr .loword(build)
                jsr .loword(first_index)
                bra entry_tail
.assert panel_sounds = $86B939, error

.segment "R86B98D"
.org $86B98D
.a16
.i16
kind_clear:     stz z:$1C                       ; $86:B98D
                ldx #$0000
kind_clear_end:                                 ; $86:B992
.assert kind_clear = $86B98D, error
.assert kind_clear_end = $86B992, error

.segment "R86BA30"
.org $86BA30
.a16
.i16
sets_shift:     jsr .loword(keep_shown)         ; $86:BA30
                jsr .loword(show_current)
                lda z:$24
                and #$0003
sets_shift_end:                                 ; $86:BA3B
.assert sets_shift = $86BA30, error
.assert sets_shift_end = $86BA3B, error

.segment "R86BA4C"
.org $86BA4C
.a16
.i16
panel_setup:    jsr .loword(build)              ; $86:BA4C: 16-bit after it
                jsr .loword(highlight)          ; $86:BA4F
                lda #$B74A                      ; $86:BA52
                sta z:$38
                lda #$0086
                sta z:$3A
setup_rtl:      rtl                             ; $86:BA5C
.assert panel_setup = $86BA4C, error
.assert setup_rtl = $86BA5C, error

.segment "R86BBA7"
.org $86BBA7
.a16
.i16
kind_pointer:   lda z:$1C                       ; $86:BBA7
                asl a
                tax
                lda a:$DC91,x
                sta z:$C0
                ldy z:$24
                lda ($C0),y
                and #$0007
kind_pointer_end:                               ; $86:BBB7
.assert kind_pointer = $86BBA7, error
.assert kind_pointer_end = $86BBB7, error

; ---- The build ----
.segment "R86BBF2"
.org $86BBF2
.a8
.i8
build:          rep #$30                        ; $86:BBF2
.a16
.i16
                phb
                lda #$0000
                sta f:$7FE114
                ldx #$E115
                ldy #$E116
                lda #$0263                      ; 612 bytes
build_clear:    mvn #$7F,#$7F                   ; $86:BC05
                plb
                lda #$0100
                tsb a:$1406                     ; no uploads while drawing
                lda z:$1C
                asl a
                tax
                phx
                cpx #$0006
                bne kind_script
                lda z:$EE                       ; $86:BC19
                bne four_names
                lda z:$F2                       ; $86:BC1D: one name
                ldx #$00F4
                jsr .loword(draw_name)
                lda #$B085                      ; $86:BC25
                jsl $859FD6
                plx                             ; $86:BC2C
                bra upload
four_names:     lda #$0100                      ; $86:BC2F
                trb a:$1406
                lda #$B08C
                jsl $859FD6
                lda #$0100                      ; $86:BC3C
                tsb a:$1406
                lda z:$F2
                ldx #$00B4
                jsr .loword(draw_name)
                lda z:$F4                       ; $86:BC4A
                ldx #$00F4
                jsr .loword(draw_name)
                lda z:$F6                       ; $86:BC52
                ldx #$0134
                jsr .loword(draw_name)
                lda z:$F8                       ; $86:BC5A
                ldx #$0174
                jsr .loword(draw_name)
kind_script:    plx                             ; $86:BC62
                lda a:$DC89,x
                jsl $859FD6
upload:         phd                             ; $86:BC6A
                lda #$0000
                tcd
                lda #$007F
                sta a:$0000
                lda #$E126
                ldx #$0280
                ldy #$0893
                jsl $808E37                     ; one transfer for the area
                pld                             ; $86:BC82
                lda #$0100
                trb a:$1406
build_rts:      rts                             ; $86:BC89
.assert build = $86BBF2, error
.assert build_clear = $86BC05, error
.assert four_names = $86BC2F, error
.assert kind_script = $86BC62, error
.assert upload = $86BC6A, error
.assert build_rts = $86BC89, error

.segment "R86BC8A"
.org $86BC8A
.a16
.i16
draw_name:      phx                             ; $86:BC8A
                ldy #$0014
                jsl $808AD8                     ; A := n x 20
                sec                             ; $86:BC92
                sbc #$3746                      ; $C8BA + 20n
                tay
                plx
                lda #$020A
                jsl $858DA4
draw_name_rts:  rts                             ; $86:BC9F
highlight:      lda z:$24                       ; $86:BCA0
                and #$0003
                asl a
                tax
                lda z:$F2,x
                sta z:$FC
                stz z:$FE
                cmp #$0005
                bcc highlight_rts
                lda #$0001                      ; $86:BCB2
                sta z:$FE
highlight_rts:  rts                             ; $86:BCB7
.assert draw_name = $86BC8A, error
.assert draw_name_rts = $86BC9F, error
.assert highlight = $86BCA0, error
.assert highlight_rts = $86BCB7, error
.assert * <= $86BCF2, error

.segment "R86BCF2"
.org $86BCF2
.a16
.i16
show_current:   lda z:$F2                       ; $86:BCF2
                sta z:$8A
                lda z:$F4
                sta z:$8C
                lda z:$F6
                sta z:$8E
                lda z:$F8
                sta z:$90
                rts
.assert show_current = $86BCF2, error
.assert * <= $86BD36, error

.segment "R86BD36"
.org $86BD36
.a16
.i16
keep_shown:     lda z:$8A                       ; $86:BD36
                sta z:$C0
                lda z:$8C
                sta z:$C2
                lda z:$8E
                sta z:$C4
                lda z:$90
                sta z:$C6
                rts
.assert keep_shown = $86BD36, error
.assert * <= $86BD7B, error

.segment "R86BD7B"
.org $86BD7B
.a16
.i16
first_index:    ldx #$0000                      ; $86:BD7B
first_index_end:                                ; $86:BD7E
.assert first_index = $86BD7B, error
.assert first_index_end = $86BD7E, error
