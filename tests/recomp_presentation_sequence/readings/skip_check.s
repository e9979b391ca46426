; The Start-button skip of the presentation sequence in bank $0B: the check
; that the steps call first each frame, which notes a fresh Start press in
; the skip flag and then, by the step number, tells early steps that a skip
; is pending, jumps the wave to its end during step 8, or cuts steps 9-15
; to step 16 with the closing object shown (from steps 9-12 after
; switching the screen and placing three objects with their text).
.include "reading.inc"

.segment "R8BD59C"
.org $8BD59C
.a16
.i16
skip_check:     lda a:$19B6                     ; $0B:D59C
                bne skip_dispatch
                lda a:$00F8
                and #$1000
                bne skip_pressed
                lda #$FFFF
                rts
skip_pressed:   lda #$003D
skip_sound1:    jsl $80BF05
                lda #$0011
skip_sound2:    jsl $80BF05
                lda #$0001
                sta a:$19B6
skip_dispatch:  lda a:$0034
                cmp #$000D
                bpl skip_cut
                cmp #$0008
                beq skip_wave
                bpl skip_screen
                lda #$0000
                rts
skip_wave:      jsr .loword($8BD75C)
                stz a:$0400
                stz a:$0440
                stz a:$0480
                rts
skip_screen:    ldy #$0006
skip_off6:      jsl $808E9C
                ldy #$0008
skip_off8:      jsl $808E9C
                lda #$0013
                sta a:$1EBE
                sta a:$1EC2
                stz a:$1EC0
                stz a:$1EC4
                stz a:$1EDE
                ldy #$8694
skip_script:    jsl $80A31D
skip_objects:   jsr .loword(object_setup)
skip_cut:       lda #$0060
                sta a:$19B4
                ldx #$0800
                lda #$0080
                sta z:$08,x
                sta z:$48,x
                lda #$EDD5
                sta z:$00,x
                lda #$0600
                sta z:$02,x
                lda #$0010
                sta a:$0034
                rts
.assert skip_check = $8BD59C, error
.assert * <= $8BD63B, error                     ; the object set-up

.segment "R8BD63B"
.org $8BD63B
.a16
.i16
object_setup:   stz a:$0400                     ; $0B:D63B
                lda #$A000
                sta a:$07C4
                lda #$0002
                sta a:$0012
                ldx #$0840
setup_record:   lda a:$0012
                asl a
                asl a
                asl a
                tay
                lda a:$F5FF,y
                sta z:$00,x
                lda a:$F601,y
                sta z:$08,x
                lda a:$F603,y
                sta z:$0C,x
                lda a:$F605,y
                sta z:$02,x
                txa
                sec
                sbc #$0040
                tax
                dec z:$12
                bpl setup_record
                ldx #$F617
                lda #$0400
setup_text:     jsl $80A022
                rts
.assert object_setup = $8BD63B, error
.assert * = $8BD67D, error                      ; the wave band's initialisation
