; The state blocks of the scene's animated tiles: the set-up $83:A97E (the
; first block) with the second block's set-up $83:A9F6, the delay picker
; $83:A9EB, the per-frame update $83:AA4C with its two countdowns $83:AA61
; and $83:AA6E, and the 8-bit entries $83:A948, $83:A95B, $83:A98E and
; $83:AA00. The update's steps lie around its countdowns: the window step
; of the layout without animation stands in front of its entry, the frame
; checks after the countdowns.
.include "reading.inc"

; $83:A948 exists for 8-bit registers only: the palette entry, then the
; load whose high byte the interpreter reads on.
.segment "R83A948"
.org $83A948
.a8
.i8
pal_entry:      jsl $8B8DD4                     ; $83:A948
                lda #$01                        ; $83:A94C
pal_entry_end:                                  ; $83:A94E
.assert pal_entry = $83A948, error
.assert pal_entry_end = $83A94E, error

; $83:A95B, 8-bit only: both blocks counted down by bytes; a negative step
; delay loads the transfer bank and the interpreter goes on at the high
; byte of that load.
.segment "R83A95B"
.org $83A95B
.a8
.i8
count_both:     dec a:$15DC                     ; $83:A95B
                dec a:$15CC
                bpl count_second                ; $83:A961
                lda #$9A                        ; $83:A963
count_first_end:                                ; $83:A965
.assert count_both = $83A95B, error
.assert count_first_end = $83A965, error

.segment "R83A96C"
.org $83A96C
.a8
.i8
count_second:   dec a:$15FC                     ; $83:A96C
                dec a:$15EC
                bpl count_done                  ; $83:A972
                lda #$9A                        ; $83:A974
count_second_end:                               ; $83:A976
.assert count_second = $83A96C, error
.assert count_second_end = $83A976, error

; The countdown's RTL, then the set-up of the first block.
.segment "R83A97D"
.org $83A97D
count_done:     rtl                             ; $83:A97D
.a16
.i16
setup:          stz a:$15FE                     ; $83:A97E: tile layout select
                stz a:$15DE                     ; window word
                lda a:$1E4C                     ; $83:A984
                beq setup_second                ; the second block
setup_cmp:      cmp #$0001                      ; $83:A989
                beq setup_done                  ; $83:A98C
setup_first:    lda #$0001                      ; $83:A98E
                sta a:$15CC                     ; step delay
                stz a:$15CE                     ; cycle position
                stz a:$15DA                     ; cycle direction
                jsl $A496A1                     ; $83:A99A: window set-up
setup_frames:   stz a:$15C0                     ; $83:A99E
                stz a:$15C8
                lda #$0007
                sta a:$15C2
                sta a:$15D8
                lda #$0004
                sta a:$15C4
                sta a:$15C6
                lda #$0007
                sta a:$15CA
                sta a:$15D4
                sta a:$15D2
                sta a:$15D6
                stz z:$18                       ; $83:A9C5
                lda #$009A
                sta z:$00
setup_loop:     lda a:$A92F                     ; $83:A9CC: the set-up picture
                ldy z:$18
                jsr $AE5A                       ; $83:A9D1: the first block's transfer
setup_next:     lda z:$18                       ; $83:A9D4
                clc
                adc #$0002
                sta z:$18
                cmp #$0014
                bcc setup_loop                  ; $83:A9DF
                jsr .loword(pick_delay)         ; $83:A9E1
setup_timer:    sta a:$15DC                     ; $83:A9E4
setup_done:     rtl                             ; $83:A9E7
.assert count_done = $83A97D, error
.assert setup = $83A97E, error
.assert setup_cmp = $83A989, error
.assert setup_cmp + 2 = $83A98B, error          ; where CMP #$01 ends at 8 bits
.assert setup_first = $83A98E, error
.assert setup_first + 2 = $83A990, error        ; where LDA #$01 ends at 8 bits
.assert setup_frames = $83A99E, error
.assert setup_loop = $83A9CC, error
.assert setup_next = $83A9D4, error
.assert setup_timer = $83A9E4, error
.assert setup_done = $83A9E7, error
.assert * <= $83A9EB, error

; The event delay by the frame counter's low three bits.
.segment "R83A9EB"
.org $83A9EB
.a16
.i16
pick_delay:     lda z:$3A                       ; $83:A9EB
                and #$0007
                asl a
                tay
                lda a:$A975,y
                rts                             ; $83:A9F5
; The second block's set-up.
setup_second:   lda #$0001                      ; $83:A9F6
                sta a:$15EC                     ; $83:A9F9
                stz a:$15EE                     ; $83:A9FC
                stz a:$15FA                     ; $83:A9FF
                jsl $A496A1                     ; $83:AA02
                stz a:$15E0                     ; $83:AA06
second_nine:    lda #$0009                      ; $83:AA09
                sta a:$15E2
                sta a:$15E4
                sta a:$15E6
                sta a:$15E8
                sta a:$15EA
                sta a:$15F2
                sta a:$15F4
                stz z:$18                       ; $83:AA21
                lda #$009A
                sta z:$00
second_loop:    lda a:$A95D                     ; $83:AA28: the set-up picture
                ldy z:$18
                jsr $AE40                       ; $83:AA2D: the second block's transfer
second_next:    lda z:$18                       ; $83:AA30
                clc
                adc #$0002
                sta z:$18
                cmp #$0010
                bcc second_loop                 ; $83:AA3B
                jsr .loword(pick_delay)         ; $83:AA3D
second_timer:   sta a:$15FC                     ; $83:AA40
                rtl                             ; $83:AA43
.assert pick_delay = $83A9EB, error
.assert setup_second = $83A9F6, error
.assert setup_second + 2 = $83A9F8, error       ; where LDA #$01 ends at 8 bits
.assert second_nine = $83AA09, error
.assert second_nine + 2 = $83AA0B, error        ; where the 8-bit entry $83:AA00 stops
.assert second_loop = $83AA28, error
.assert second_next = $83AA30, error
.assert second_timer = $83AA40, error
.assert * <= $83AA47, error

; The layout without animation: the window step only.
.segment "R83AA47"
.org $83AA47
.a16
.i16
update_window:  jsl $A496DA                     ; $83:AA47
                rtl                             ; $83:AA4B
; The per-frame update.
update:         ldy a:$1E4C                     ; $83:AA4C
update_cpy:     cpy #$0001                      ; $83:AA4F
                beq update_window
                jsr .loword(count_event)        ; $83:AA54
update_step:    jsl $A496DA                     ; $83:AA57
update_delay:   jsr .loword(count_delay)        ; $83:AA5B
update_n:       bmi update_checks               ; $83:AA5E
update_rtl:     rtl                             ; $83:AA60
; The event timer of the active block.
count_event:    ldy a:$1E4C                     ; $83:AA61
                beq event_second
                dec a:$15DC
                rts
event_second:   dec a:$15FC                     ; $83:AA6A
                rts
; The step delay of the active block; the flags of the DEC go back.
count_delay:    ldy a:$1E4C                     ; $83:AA6E
                beq delay_second
                dec a:$15CC
                rts
delay_second:   dec a:$15EC                     ; $83:AA77
                rts
update_checks:  lda a:$15B4                     ; $83:AA7B: the panel sequence
                bne update_refused
update_uploads: lda a:$11E0                     ; $83:AA80: the frame's sprite uploads
                cmp #$0003
                bcs update_refused
update_bank:    lda #$009A                      ; $83:AA88
                sta z:$00
                ldy a:$1E4C
                bne $83AA96                     ; $83:AA90: the first block's step
update_second:  jmp $ACCF                       ; $83:AA92: the second block's step
update_refused: rtl                             ; $83:AA95
.assert update_window = $83AA47, error
.assert update = $83AA4C, error
.assert update_cpy + 2 = $83AA51, error         ; where CPY #$01 ends at 8 bits
.assert update_step = $83AA57, error
.assert update_delay = $83AA5B, error
.assert update_n = $83AA5E, error
.assert update_rtl = $83AA60, error
.assert count_event = $83AA61, error
.assert event_second = $83AA6A, error
.assert count_delay = $83AA6E, error
.assert delay_second = $83AA77, error
.assert update_checks = $83AA7B, error
.assert update_uploads = $83AA80, error
.assert update_bank = $83AA88, error
.assert update_second = $83AA92, error
.assert update_refused = $83AA95, error
.assert * = $83AA96, error                      ; the first block's step

; ---- 8-bit readings ---------------------------------------------------------------

.segment "R83A97E_M1X1"
.org $83A97E
.a8
.i8
                stz a:$15FE                     ; $83:A97E
                stz a:$15DE
                lda a:$1E4C
                beq setup_second
                cmp #$01                        ; $83:A989
setup_m1_end:                                   ; $83:A98B
.assert setup_m1_end = $83A98B, error

.segment "R83A98E_M1X1"
.org $83A98E
.a8
.i8
                lda #$01                        ; $83:A98E
tail_m1_end:                                    ; $83:A990
.assert tail_m1_end = $83A990, error

.segment "R83A9F6_M1X1"
.org $83A9F6
.a8
.i8
                lda #$01                        ; $83:A9F6
second_m1_end:                                  ; $83:A9F8
.assert second_m1_end = $83A9F8, error

; $83:AA00 lies inside the second block's set-up: the bytes of STZ $15FA,
; JSL $A4:96A1, STZ $15E0 and LDA #$0009 read with 8-bit registers.
.segment "R83AA00_M1X1"
.org $83AA00
.a8
.i8
mid_entry:      plx                             ; $83:AA00
                ora z:$22,x
                lda ($96,x)
                ldy z:$9C
                cpx #$15
                lda #$09                        ; $83:AA09
mid_end:                                        ; $83:AA0B
.assert mid_entry = $83AA00, error
.assert mid_end = $83AA0B, error

.segment "R83AA4C_M1X1"
.org $83AA4C
.a8
.i8
                ldy a:$1E4C                     ; $83:AA4C
                cpy #$01
update_m1_end:                                  ; $83:AA51
.assert update_m1_end = $83AA51, error
