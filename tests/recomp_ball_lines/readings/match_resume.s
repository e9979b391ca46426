; The match resume after the action replay: the state machine $A4:A52B,
; its six steps $A4:A547-$A4:A60E, and the save $A4:A60F that the pause
; menu's second option runs before the replay. The machine is the body of
; a game mode's handler and runs once per frame with D = 0.
.include "reading.inc"

.segment "RA4A52B"
.org $A4A52B
.a16
.i16
resume:         lda a:$0072                     ; $A4:A52B: the state
                phx
                asl a
                tax
                lda f:$A4A53B,x
                plx
                sta z:$00
resume_jump:    jmp ($0000)                     ; $A4:A538
.assert resume = $A4A52B, error
.assert resume_jump = $A4A538, error
.assert * = $A4A53B, error                      ; the step table, six words

.segment "RA4A547"
.org $A4A547
.a16
.i16
; State 0: the streamer from the saved camera, the view-origin steps.
streamer_start: lda f:$7ED77C                   ; $A4:A547
                tax
                lda f:$7ED77E
                tay
                jsl $8B8BA0                     ; $A4:A551
                jsl $A499C7                     ; $A4:A555
                jsl $A499F5                     ; $A4:A559
                inc a:$0072                     ; $A4:A55D
                rtl
; State 1: the fill until it is done, then the option resource.
streamer_fill:  jsl $8B8BCD                     ; $A4:A561
                bcc fill_wait
                jsl $A48FD9                     ; $A4:A567
                inc a:$0072                     ; $A4:A56B
fill_wait:      rtl                             ; $A4:A56E
; State 2: both teams' panels, the clock and the score digits.
panels:         jsl $80CA7B                     ; $A4:A56F
                jsl $80CC59                     ; $A4:A573
                jsl $A49243                     ; $A4:A577
                jsl $A48F1F                     ; $A4:A57B
                inc a:$0072                     ; $A4:A57F
                rtl
; State 3: the match display, the objects, then the saved ball and
; streamer words.
restore:        jsl $A49038                     ; $A4:A583
                jsl $83A97E                     ; $A4:A587
                jsl $A48E8C                     ; $A4:A58B
                jsr $A766                       ; $A4:A58F
                jsl $98F4ED                     ; $A4:A592
                jsl $8BAFBC                     ; $A4:A596
                lda f:$7ED780                   ; $A4:A59A
                sta a:$0408
                lda f:$7ED782
                sta a:$040C
                lda f:$7ED784
                sta a:$0410
                lda f:$7ED786
                sta a:$041C
                lda f:$7ED788
                sta f:$7FFF9E
                lda f:$7ED78A
                sta f:$7FFFA0
advance:        inc a:$0072                     ; $A4:A5C6
                rtl                             ; $A4:A5C9
; State 4: the pause menu again, four frames to count.
menu_again:     jsl $A4A696                     ; $A4:A5CA
                jsl $A499F5                     ; $A4:A5CE
menu_count:     lda #$0004                      ; $A4:A5D2
                sta a:$19A0
                bra advance
; State 5: the panel and object updates while the count runs, then the
; camera and game mode $1D.
settle:         dec a:$19A0                     ; $A4:A5DA
                bmi settle_done
                jsl $80CAF6                     ; $A4:A5DF
                jsl $83D50D                     ; $A4:A5E3
                rtl                             ; $A4:A5E7
settle_done:    jsl $A493A3                     ; $A4:A5E8
                lda f:$7ED77C                   ; $A4:A5EC
                sta f:$7FFF98
                lda f:$7ED77E
                sta f:$7FFF9A
                jsl $8B80AA                     ; $A4:A5FC
                jsl $A499C7                     ; $A4:A600
                jsl $A499F5                     ; $A4:A604
settle_mode:    lda #$001D                      ; $A4:A608
                jml $80B2F8                     ; $A4:A60B
.assert streamer_start = $A4A547, error
.assert streamer_fill = $A4A561, error
.assert fill_wait = $A4A56E, error
.assert panels = $A4A56F, error
.assert restore = $A4A583, error
.assert advance = $A4A5C6, error
.assert menu_again = $A4A5CA, error
.assert menu_count + 2 = $A4A5D4, error         ; where LDA #$04 ends at 8 bits
.assert settle = $A4A5DA, error
.assert settle_done = $A4A5E8, error
.assert settle_mode + 2 = $A4A60A, error        ; where LDA #$1D ends at 8 bits
.assert * = $A4A60F, error

; The save: the camera, the ball's integer position, height and frame word
; and the two streamer words into the resume record.
save:           lda a:$13C0                     ; $A4:A60F
                sta f:$7ED77C
                lda a:$13D0
                sta f:$7ED77E
                lda a:$0408
                sta f:$7ED780
                lda a:$040C
                sta f:$7ED782
                lda a:$0410
                sta f:$7ED784
                lda a:$041C
                sta f:$7ED786
                lda f:$7FFF9E
                sta f:$7ED788
                lda f:$7FFFA0
                sta f:$7ED78A
save_end:       rtl                             ; $A4:A649
.assert save = $A4A60F, error
.assert save_end = $A4A649, error
.assert * = $A4A64A, error

; The 8-bit steps, as far as they differ.
.segment "RA4A5D2_M1X1"
.org $A4A5D2
.a8
.i8
                lda #$04
count_m1_end:                                   ; $A4:A5D4
.assert count_m1_end = $A4A5D4, error

.segment "RA4A608_M1X1"
.org $A4A608
.a8
.i8
                lda #$1D
mode_m1_end:                                    ; $A4:A60A
.assert mode_m1_end = $A4A60A, error
