; The figures of team 1's line-up scene: the line-up placement $8A:D69C,
; the two sprite set-up helpers $8A:DD75 and $8A:DE13 with the first
; character helper $8A:DE76, and the shift helpers $8A:DEA4, $8A:DEB4 and
; $8A:DEE1.
.include "reading.inc"

; $8A:D69C: both teams set up, the upload limit, then the eleven pages
; from $0500 up placed from the position pairs at $E26C (the last pair
; first).
.segment "R8AD69C"
.org $8AD69C
.a16
.i16
fig_place:      jsl $8ADD5E                     ; $8A:D69C
fig_place_ret:  lda #$0005                      ; $8A:D6A0
                sta a:$11E2
                lda #$000B
                sta z:$10
                lda #$0500
                sta z:$12
fig_place_loop: ldx z:$12                       ; $8A:D6B0
                lda z:$10
                dec a
                asl a
                tay
                lda a:$E26C,y                   ; x
                and #$00FF
                sta z:$08,x
                lda a:$E26D,y                   ; y, kept twice
                and #$00FF
                sta z:$0C,x
                sta z:$12,x
                lda z:$12
                clc
                adc #$0100
                sta z:$12
                dec z:$10
                bne fig_place_loop
fig_place_end:  rts                             ; $8A:D6D5
.assert fig_place = $8AD69C, error
.assert fig_place_ret = $8AD6A0, error
.assert fig_place_loop = $8AD6B0, error
.assert fig_place_end = $8AD6D5, error
.assert * = $8AD6D6, error                      ; the next scene step

; $8A:DD75: the six pages $0F00-$0B00 and $0500: facing, sprite word and
; first character where they have them, then a still frame or a running
; animation; the upload count cleared before the first and the last page.
.segment "R8ADD75"
.org $8ADD75
.a16
.i16
; A still figure of the six: mirrored, facing 0, its first character,
; then its frame.
.macro fig_six_still page, first, frame
                lda #page
                tcd
                lda #$0040
                sta z:$04
                stz z:$2E
                ldy #first
                jsr .loword(fig_first_char)     ; + $0E
                ldx #frame                      ; + $11
                jsl $84E88C                     ; + $14
.endmacro
; A running figure of the six: facing 2, its first character, then its
; animation with the direction table $DD8C.
.macro fig_six_runner page, first, seq
                lda #page
                tcd
                lda #$0002
                sta z:$2E
                ldy #first
                jsr .loword(fig_first_char)     ; + $0C
                lda #seq                        ; + $0F
                ldy #$DD8C
                jsl $84E89C                     ; + $15
.endmacro
fig_six:        stz a:$11E0                     ; $8A:DD75
fig_six_p1:     fig_six_still $0F00, $0008, $C129 ; $8A:DD78
fig_six_p2:     fig_six_runner $0E00, $0028, $DD74 ; $8A:DD90
fig_six_p3:     fig_six_still $0D00, $0048, $B6D3 ; $8A:DDA9
fig_six_p4:     fig_six_runner $0C00, $0068, $DD74 ; $8A:DDC1
fig_six_p5:     fig_six_runner $0B00, $0088, $DD7E ; $8A:DDDA
fig_six_p6:     stz a:$11E0                     ; $8A:DDF3
                lda #$0500
                tcd
                lda #$0002
                sta z:$2E
                lda #$0800
                sta z:$02
                lda #$E68D
                ldy #$E67D
fig_six_call6:  jsl $84E89C                     ; $8A:DE0A
fig_six_end:    lda #$0000                      ; $8A:DE0E
                tcd
                rts                             ; $8A:DE12
.assert fig_six = $8ADD75, error
.assert fig_six_p1 = $8ADD78, error
.assert fig_six_p1 + $0E = $8ADD86, error       ; the first character
.assert fig_six_p1 + $11 = $8ADD89, error
.assert fig_six_p1 + $14 = $8ADD8C, error       ; the frame
.assert fig_six_p2 = $8ADD90, error
.assert fig_six_p2 + $0C = $8ADD9C, error
.assert fig_six_p2 + $0F = $8ADD9F, error
.assert fig_six_p2 + $15 = $8ADDA5, error       ; the animation
.assert fig_six_p3 = $8ADDA9, error
.assert fig_six_p4 = $8ADDC1, error
.assert fig_six_p5 = $8ADDDA, error
.assert fig_six_p6 = $8ADDF3, error
.assert fig_six_call6 = $8ADE0A, error
.assert fig_six_end = $8ADE0E, error

; $8A:DE13: the five pages $0A00-$0600, each from a cleared upload count:
; facing 0, then a still frame, or for $0600 a running animation and the
; x velocity 2.0.
.macro fig_five_still page, frame
                stz a:$11E0
                lda #page
                tcd
                stz z:$2E
                ldx #frame
                jsl $84E88C
.endmacro

fig_five:       fig_five_still $0A00, $C44A     ; $8A:DE13
fig_five_p2:    fig_five_still $0900, $C441     ; $8A:DE23
fig_five_p3:    fig_five_still $0800, $C42F     ; $8A:DE33
fig_five_p4:    fig_five_still $0700, $C441     ; $8A:DE43
fig_five_p5:    stz a:$11E0                     ; $8A:DE53
                lda #$0600
                tcd
                stz z:$2E
                lda #$CFAF
                ldy #$CF9F
fig_five_call:  jsl $84E89C                     ; $8A:DE62
fig_five_vel:   lda #$0002                      ; $8A:DE66
                sta z:$24
                stz z:$22
                stz z:$28
                stz z:$26
                lda #$0000
                tcd
fig_five_end:   rts                             ; $8A:DE75
.assert fig_five = $8ADE13, error
.assert fig_five + 3 = $8ADE16, error           ; where the 8-bit decoding parts
.assert fig_five_p2 = $8ADE23, error
.assert fig_five_p3 = $8ADE33, error
.assert fig_five_p4 = $8ADE43, error
.assert fig_five_p5 = $8ADE53, error
.assert fig_five_call = $8ADE62, error
.assert fig_five_vel = $8ADE66, error
.assert fig_five_vel + 2 = $8ADE68, error       ; the 8-bit hand-over
.assert fig_five_end = $8ADE75, error

; $8A:DE76: bits 0-8 of the page's +$02 := Y (the first character).
fig_first_char: lda #$01FF                      ; $8A:DE76
                trb z:$02
                tya
                tsb z:$02
                rts                             ; $8A:DE7E
.assert fig_first_char = $8ADE76, error
.assert * = $8ADE7F, error                      ; the animation timer pass

; The same bytes from $8A:DE13 with 8-bit registers: the immediates lose
; their high bytes, so each page load reads LDA #$00 and the page number's
; byte as ASL A, ORA #$5B, PHP or ORA [$5B] (the last two pages' take TCD
; as their operand, and row 5's reads ASL $5B), each frame load LDX, CPY
; and STY; the long call at $8A:DE62 is met again, and the interpreter goes
; on at the high byte of LDA #$0002.
.segment "R8ADE13_M1X1"
.org $8ADE13
.a8
.i8
.macro fig_five_tail8 frame_lo
                stz z:$2E
                ldx #frame_lo
                cpy z:$22
                sty a:$84E8
.endmacro
                stz a:$11E0                     ; $8A:DE13: page $0A00
                lda #$00
                asl a
                tcd
                fig_five_tail8 $4A
                stz a:$11E0                     ; $8A:DE23: page $0900
                lda #$00
                ora #$5B
                fig_five_tail8 $41
                stz a:$11E0                     ; $8A:DE33: page $0800
                lda #$00
                php
                tcd
                fig_five_tail8 $2F
                stz a:$11E0                     ; $8A:DE43: page $0700
                lda #$00
                ora [$5B]
                fig_five_tail8 $41
                stz a:$11E0                     ; $8A:DE53: page $0600
                lda #$00
                asl z:$5B
                stz z:$2E
                lda #$AF
                cmp f:$CF9FA0
fig_five8_call: jsl $84E89C                     ; $8A:DE62
                lda #$02
fig_five8_end:  brk                             ; $8A:DE68: the interpreter goes on
.assert fig_five8_call = $8ADE62, error
.assert fig_five8_end = $8ADE68, error

; $8A:DEB4 and $8A:DEA4: pages $0600-$0A00 (with $0600 first placed at
; x = $0080 and given a still frame), or $0500 and $0B00-$0F00, moved 192
; pixels right; both run the loop at $8A:DED3. $8A:DEE1 moves the page at X.
.segment "R8ADEA4"
.org $8ADEA4
.a16
.i16
fig_shift_six:  ldx #$0500                      ; $8A:DEA4
fig_shift_one:  jsr .loword(fig_shift)          ; $8A:DEA7
fig_shift_ret:  ldx #$0B00                      ; $8A:DEAA
                lda #$0005
                sta z:$10
                bra fig_shift_loop
fig_shift_five: ldx #$0600                      ; $8A:DEB4
                lda #$0080
                sta z:$08,x
                lda #$0600
                tcd
                ldx #$C438
fig_shift_frame: jsl $84E88C                    ; $8A:DEC3
fig_shift_page0: lda #$0000                     ; $8A:DEC7
                tcd
                ldx #$0600
                lda #$0005
                sta z:$10
fig_shift_loop: jsr .loword(fig_shift)          ; $8A:DED3
fig_shift_next: txa                             ; $8A:DED6
                clc
                adc #$0100
                tax
                dec z:$10
                bne fig_shift_loop
fig_shift_end:  rts                             ; $8A:DEE0
fig_shift:      clc                             ; $8A:DEE1
                lda z:$08,x
                adc #$00C0
                sta z:$08,x
                rts                             ; $8A:DEE9
.assert fig_shift_six = $8ADEA4, error
.assert fig_shift_one = $8ADEA7, error
.assert fig_shift_ret = $8ADEAA, error
.assert fig_shift_five = $8ADEB4, error
.assert fig_shift_frame = $8ADEC3, error
.assert fig_shift_page0 = $8ADEC7, error
.assert fig_shift_loop = $8ADED3, error
.assert fig_shift_next = $8ADED6, error
.assert fig_shift_end = $8ADEE0, error
.assert fig_shift = $8ADEE1, error
.assert * = $8ADEEA, error                      ; the lone RTS
