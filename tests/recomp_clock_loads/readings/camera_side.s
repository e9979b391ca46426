; The camera-side switches and the task queue of bank $A4: the side-object
; set-up $A4:99C7 with its placement $A4:99DF, the camera-side switch
; $A4:99F5, the position from pitch coordinates $A4:9A56, the queue clear
; $A4:9A68, the per-frame queue step $A4:9A7A with its pop $A4:9A91, the
; queue push $A4:9AB4 and the camera-band check $A4:9AC6.
.include "reading.inc"

.segment "RA499C7"
.org $A499C7
.a16
.i16
side_setup:     jsl $A499DF                     ; $A4:99C7: returns X = $09D0
side_setup_ret: lda #$A000                      ; $A4:99CB
                sta z:$04,x
                lda #$0E00
                sta z:$02,x
                lda #$FFFF
                sta a:$16AC                     ; the side not yet known
                stz a:$16AE
side_setup_rtl: rtl                             ; $A4:99DE
.assert side_setup = $A499C7, error
.assert side_setup_ret = $A499CB, error
.assert side_setup_rtl = $A499DE, error

side_place:     ldx #$09D0                      ; $A4:99DF
                lda a:$0086
                asl a
                tay
                lda a:$E901,y                   ; the layout's pitch y
                sta z:$2C,x
                lda a:$E8E1,y                   ; its left pitch x
                sta z:$2A,x
side_place_jml: jml $A49A56                     ; $A4:99F1
.assert side_place = $A499DF, error
.assert side_place_jml = $A499F1, error

side_switch:    lda f:$7FFF98                   ; $A4:99F5: the camera x
                cmp #$0680
side_far:       bcs side_right                  ; $A4:99FC
                cmp #$0300
                bcs side_keep
                lda a:$16AC
                bne side_left
side_keep:      rtl                             ; $A4:9A08
side_left:      stz a:$16AC                     ; $A4:9A09
                ldx #$09D0
side_left_obj:  lda #$5602                      ; $A4:9A0F
                sta z:$00,x
                lda a:$0086
                asl a
                tay
                lda a:$E8E1,y
                sta z:$2A,x
side_left_pos:  jsl $A49A56                     ; $A4:9A1E
                lda #$EDCE                      ; the left-end task
side_left_jml:  jml $A49AB4                     ; $A4:9A25
side_right:     lda a:$16AC                     ; $A4:9A29
                cmp #$0001
                bne side_go_right
                rtl
side_go_right:  lda #$0001                      ; $A4:9A32
                sta a:$16AC
                ldx #$09D0
                lda #$55E0
                sta z:$00,x
                lda a:$0086
                asl a
                tay
                lda a:$E8F1,y
                sta z:$2A,x
side_right_pos: jsl $A49A56                     ; $A4:9A4A
                lda #$EDD2                      ; the right-end task
side_right_jml: jml $A49AB4                     ; $A4:9A51
.assert side_switch = $A499F5, error
.assert side_far = $A499FC, error
.assert side_keep = $A49A08, error
.assert side_left = $A49A09, error
.assert side_left_obj = $A49A0F, error
.assert side_left_pos = $A49A1E, error
.assert side_left_jml = $A49A25, error
.assert side_right = $A49A29, error
.assert side_go_right = $A49A32, error
.assert side_right_pos = $A49A4A, error
.assert side_right_jml = $A49A51, error
.assert * <= $A49A56, error

.segment "RA49A56"
.org $A49A56
.a16
.i16
place_object:   lda z:$2C,x                     ; $A4:9A56: X = the object
                sec
                sbc z:$9A
                sta z:$0C,x
                lda z:$2A,x
                clc
                adc z:$2C,x
                sec
                sbc z:$98
                sta z:$08,x
place_rtl:      rtl                             ; $A4:9A67
.assert place_object = $A49A56, error
.assert place_rtl = $A49A67, error

queue_clear:    lda #$0000                      ; $A4:9A68
                sta a:$16A0
                tax
clear_loop:     sta a:$16A2,x                   ; $A4:9A6F
                inx
                inx
clear_cpx:      cpx #$0008
                bne clear_loop
clear_rtl:      rtl                             ; $A4:9A79
.assert queue_clear = $A49A68, error
.assert clear_loop = $A49A6F, error
.assert clear_cpx + 2 = $A49A76, error          ; where CPX #$08 ends at 8 bits
.assert clear_rtl = $A49A79, error

queue_step:     ldx #$1E80                      ; $A4:9A7A: the task slot
                lda z:$00,x
                bne step_rtl
                ldy a:$16A2                     ; the front entry
                beq step_rtl
                ldx #$1E80
step_start:     jsl $A4B7AF                     ; $A4:9A89
step_pop:       jsr .loword(queue_pop)          ; $A4:9A8D
step_rtl:       rtl                             ; $A4:9A90
.assert queue_step = $A49A7A, error
.assert step_start = $A49A89, error
.assert step_pop = $A49A8D, error
.assert step_rtl = $A49A90, error

queue_pop:      ldx #$0002                      ; $A4:9A91
pop_loop:       lda a:$16A2,x                   ; $A4:9A94
                sta a:$16A0,x
                inx
                inx
                cpx #$0008
                bne pop_loop
                lda #$0000
                sta a:$16A8
                lda a:$16A0
                beq pop_rts
                sec
                sbc #$0002
                sta a:$16A0
pop_rts:        rts                             ; $A4:9AB3
.assert queue_pop = $A49A91, error
.assert pop_loop = $A49A94, error
.assert pop_rts = $A49AB3, error

queue_push:     ldy a:$16A0                     ; $A4:9AB4: A = the word
push_cpy:       cpy #$16AA
                bcs push_rtl
                sta a:$16A2,y
                iny
                iny
                sty a:$16A0
                clc
push_rtl:       rtl                             ; $A4:9AC5
.assert queue_push = $A49AB4, error
.assert push_cpy = $A49AB7, error
.assert push_rtl = $A49AC5, error

band_check:     lda a:$0086                     ; $A4:9AC6
                asl a
                asl a
                tay
                lda f:$7FFF9A                   ; the camera y
                cmp a:$E8B1,y
                bcc band_out
                cmp a:$E8B3,y
                bcs band_out
                stz a:$16AE                     ; inside the band
band_in_rtl:    rtl                             ; $A4:9ADD
band_out:       lda a:$16AE                     ; $A4:9ADE
                bne band_in_rtl
                inc a:$16AE
                lda a:$0086
                asl a
                tay
                lda a:$E8D1,y                   ; the layout's band-exit task
band_jml:       jml $A49AB4                     ; $A4:9AEE
.assert band_check = $A49AC6, error
.assert band_in_rtl = $A49ADD, error
.assert band_out = $A49ADE, error
.assert band_jml = $A49AEE, error
.assert * = $A49AF2, error                      ; the tile-block path follows

; The same bytes read with 8-bit registers, as far as they differ.
.segment "RA499CB_M1X1"
.org $A499CB
.a8
.i8
                lda #$00
                ldy #$95
                tsb z:$A9
setup_m1_end:                                   ; $A4:99D1: the interpreter goes on
.assert setup_m1_end = $A499D1, error

.segment "RA499DF_M1X1"
.org $A499DF
.a8
.i8
                ldx #$D0
                ora #$AD                        ; the load of $0086 ...
                stx z:$00                       ; ... read as two instructions
                asl a
                tay
                lda a:$E901,y
                sta z:$2C,x
                lda a:$E8E1,y
                sta z:$2A,x
                jml $A49A56
.assert * = $A499F5, error

; The switch with 8-bit registers: CMP #$80 leaves the $06 of the
; threshold, which with the BCS opcode reads as ASL $B0; its offset reads as
; PLD, and the left-end test as a run of ORAs and a LDY that reaches the
; store of a zero byte in $16AC.
.segment "RA499F5_M1X1"
.org $A499F5
.a8
.i8
                lda f:$7FFF98
                cmp #$80
                asl z:$B0
m1_pld:         pld                             ; $A4:99FD
                cmp #$00
                ora $B0,s
                ora z:$AD
                ldy a:$D016
                ora ($6B,x)
m1_stz:         stz a:$16AC                     ; $A4:9A09
                ldx #$D0
                ora #$A9
switch_m1_end:                                  ; $A4:9A10: the interpreter goes on
.assert m1_pld = $A499FD, error
.assert m1_stz = $A49A09, error
.assert switch_m1_end = $A49A10, error

.segment "RA49A68_M0X1"
.org $A49A68
.a16
.i8
                lda #$0000
                sta a:$16A0
                tax
                sta a:$16A2,x
                inx
                inx
                cpx #$08
clear_x8_end:   brk                             ; $A4:9A76
.assert clear_x8_end = $A49A76, error

.segment "RA49A68_M1X1"
.org $A49A68
.a8
.i8
                lda #$00
clear_m1_end:   brk                             ; $A4:9A6A
.assert clear_m1_end = $A49A6A, error

; The queue step with 8-bit registers: LDX #$80 leaves the $1E of the slot
; address, which with the slot's LDA $00,X reads as ASL $00B5,X; the
; second LDX #$80 leaves the ASL $AF22,X whose last byte begins a
; LDA [$A4],Y over the JSL's address.
.segment "RA49A7A_M1X1"
.org $A49A7A
.a8
.i8
                ldx #$80
                asl a:$00B5,x
                bne m1_step_rtl
                ldy a:$16A2
                beq m1_step_rtl
                ldx #$80
                asl a:$AF22,x
m1_step_lda:    lda [$A4],y                     ; $A4:9A8B
                jsr .loword(queue_pop)
m1_step_rtl:    rtl                             ; $A4:9A90
.assert m1_step_lda = $A49A8B, error
.assert m1_step_rtl = $A49A90, error

.segment "RA49A91_M1X1"
.org $A49A91
.a8
.i8
                ldx #$02
pop_m1_end:     brk                             ; $A4:9A93
.assert pop_m1_end = $A49A93, error

; The push with 8-bit registers: CPY #$AA leaves the $16, which with the
; BCS opcode reads as ASL $B0,X; the branch offset and the STA opcode read
; as ORA #$99, the STA's address as LDX #$16.
.segment "RA49AB4_M1X1"
.org $A49AB4
.a8
.i8
                ldy a:$16A0
                cpy #$AA
                asl z:$B0,x
                ora #$99
                ldx #$16
                iny
                iny
                sty a:$16A0
                clc
                rtl
.assert * = $A49AC6, error
