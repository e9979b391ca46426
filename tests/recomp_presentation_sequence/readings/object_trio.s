; The presentation's object trio in bank $0B: the set-up of the three
; records $0400, $0440 and $0480 with the first palette script, one
; record's start, the per-frame step with its palette timer and animation
; step, and the frame upload that queues an animation frame's graphics.
.include "reading.inc"

.segment "R8BD7D0"
.org $8BD7D0
.a16
.i16
trio_setup:     ldx #$999E                      ; $0B:D7D0
setup_load:     jsl $80B527
                ldx #$0400                      ; $0B:D7D7
                lda #$0003
                sta z:$10
                lda #$0180
                sta z:$12
setup_loop:     dec z:$10
                bmi setup_done
setup_start:    jsr .loword(object_start)
                txa
                clc
                adc #$0040
                tax
                bra setup_loop
setup_done:     ldy #$8669
setup_script:   jsl $80A31D
                lda #$0004
                sta a:$0556
                stz a:$055A
                rts
object_start:   lda a:$0010                     ; $0B:D804
                asl a
                asl a
                tay
                lda a:$F511,y
                sta z:$08,x
                lda a:$F513,y
                sta z:$0C,x
                stz z:$06,x
                stz z:$0A,x
                lda #$0003
                sta z:$24,x
                stz z:$22,x
                lda #$FFFF
                sta z:$28,x
                stz z:$26,x
                ldy a:$0010
                lda a:$F50E,y
                and #$00FF
                sta z:$16,x
                stz z:$1A,x
                stz z:$00,x
                lda a:$0012
                sta z:$02,x
                clc
                adc #$0020
                sta a:$0012
                lda z:$02,x
                ora #$0800
                sta z:$02,x
start_upload:   jsr .loword(frame_upload)
                rts
trio_step:      jsr .loword(palette_timer)      ; $0B:D84C
                ldx #$0400
                lda #$0003
                sta z:$10
step_loop:      dec z:$10
                bmi step_done
step_anim:      jsr .loword(anim_step)
                txa
                clc
                adc #$0040
                tax
                bra step_loop
step_done:      rts
palette_timer:  dec a:$0556                     ; $0B:D867
                bne timer_return
                inc a:$055A
                lda a:$055A
                asl a
                asl a
                tay
                lda a:$F54D,y
                sta a:$0556
                lda a:$F54B,y
                tay
timer_script:   jsl $80A31D
timer_return:   rts
anim_step:      jsl $8BD919                     ; $0B:D884
                dec z:$16,x
                bne anim_return
                lda z:$1A,x
                clc
                adc #$0001
                asl a
                asl a
                tay
                lda a:$F51D,y
                cmp #$FFFF
                bne anim_show
                stz z:$00,x
                rts
anim_show:      sta z:$00,x
                lda a:$F51F,y
                sta z:$16,x
                inc z:$1A,x
anim_upload:    jsr .loword(frame_upload)
anim_return:    rts
frame_upload:   phx                             ; $0B:D8AD
                lda #$007F
                sta z:$00
                lda z:$02,x
                and #$00FF
                asl a
                asl a
                asl a
                asl a
                clc
                adc #$7000
                tay
                lda z:$1A,x
                beq upload_done
                dec a
                xba
                asl a
                asl a
                clc
                adc #$7000
                ldx #$0400
upload_queue:   jsl $808E37
upload_done:    plx                             ; $0B:D8D4
                rts
.assert trio_setup = $8BD7D0, error
.assert object_start = $8BD804, error
.assert trio_step = $8BD84C, error
.assert palette_timer = $8BD867, error
.assert anim_step = $8BD884, error
.assert frame_upload = $8BD8AD, error
.assert * = $8BD8D6, error
