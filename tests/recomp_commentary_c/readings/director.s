; The commentary queue: the push $86:D482 (and its second entry $86:D485),
; the submission $86:D4A9, the director $86:D4B9, the three queue checks
; $86:D709, $86:D719 and $86:D74D, and the drop of the oldest word $86:DB56.
.include "reading.inc"

.segment "R86D482"
.org $86D482
.a16
.i16
push:           sta a:$14EA                     ; $86:D482
push_gated:     ldy a:$1E56                     ; $86:D485
                bne push_ret
                ldy a:$17C4                     ; $86:D48A
                bne push_ret
                ldy a:$17A2                     ; $86:D48F
push_cpy:       cpy #$0030                      ; $86:D492
                bcc push_store
                ldy #$002E                      ; $86:D497: a full queue takes its last slot
push_store:     sta a:$14A0,y                   ; $86:D49A
                iny
                iny
                sty a:$17A2
                lda #$0200
                sta a:$17A8
push_ret:       rts                             ; $86:D4A8
submit:         jsr .loword(push)               ; $86:D4A9
submit_lda:     lda #$00AB                      ; $86:D4AC
                bra push_gated
.assert push = $86D482, error
.assert push_gated = $86D485, error
.assert push_cpy + 2 = $86D494, error           ; where CPY #$30 ends at 8-bit index
.assert push_ret = $86D4A8, error
.assert submit = $86D4A9, error
.assert submit_lda + 2 = $86D4AE, error         ; where LDA #$AB ends at 8 bits
.assert * <= $86D4B9, error                     ; the director

.segment "R86D4B9"
.org $86D4B9
.a16
.i16
director:       phb                             ; $86:D4B9
                pea $8181
                plb
                plb
                lda a:$17A6                     ; $86:D4BF
                dec a
                bpl director_count
                ldy a:$14A0                     ; $86:D4C5
                beq director_done
                lda a:$92A2,y                   ; $86:D4CA
director_and:   and #$03FF                      ; $86:D4CD
                beq director_wait
                phy                             ; $86:D4D2
                jsl $80BFAE
                ply                             ; $86:D4D7
director_wait:  lda a:$92A4,y                   ; $86:D4D8
director_and2:  and #$00FF                      ; $86:D4DB
                sta a:$17A6
                jsr .loword(drop_oldest)        ; $86:D4E1
director_done:  plb                             ; $86:D4E4
                rtl
director_count: sta a:$17A6                     ; $86:D4E6
director_cmp:   cmp #$00FF                      ; $86:D4E9
                bcc director_done
                stz a:$17A6                     ; $86:D4EE
                bra director_done
.assert director = $86D4B9, error
.assert director_and = $86D4CD, error
.assert director_wait = $86D4D8, error
.assert director_and2 + 2 = $86D4DD, error      ; where AND #$FF ends at 8 bits
.assert director_done = $86D4E4, error
.assert director_count = $86D4E6, error
.assert director_cmp + 2 = $86D4EB, error       ; where CMP #$FF ends at 8 bits
.assert * = $86D4F3, error                      ; the first request

; With 8-bit registers the push loads its gates and the write offset as
; bytes; CPY #$30 ends at $86:D494.
.segment "R86D482_M1X1"
.org $86D482
.a8
.i8
                sta a:$14EA
                ldy a:$1E56
                bne $86D4A8
                ldy a:$17C4
                bne $86D4A8
                ldy a:$17A2
                cpy #$30
push_m1_end:                                    ; $86:D494
.assert push_m1_end = $86D494, error

.segment "R86D4AC_M1X1"
.org $86D4AC
.a8
.i8
                lda #$AB
submit_m1_end:                                  ; $86:D4AE
.assert submit_m1_end = $86D4AE, error

; The director's take path with an 8-bit accumulator: AND #$FF, then the
; immediate's high byte and the BEQ read as ORA $F0,S, and its offset with
; PHY as ASL $5A, so the voice-line call is made whatever the record holds
; and PLY pulls a byte nobody pushed; AND #$FF ends at $86:D4DD.
.segment "R86D4CD_M1X1"
.org $86D4CD
.a8
.i8
                and #$FF                        ; $86:D4CD
                ora $F0,s                       ; $86:D4CF
                asl z:$5A                       ; $86:D4D1
                jsl $80BFAE                     ; $86:D4D3
                ply                             ; $86:D4D7
                lda a:$92A4,y                   ; $86:D4D8
                and #$FF
director_m1_take:                               ; $86:D4DD
.assert director_m1_take = $86D4DD, error

; The count-down path: CMP #$FF ends at $86:D4EB.
.segment "R86D4E9_M1X1"
.org $86D4E9
.a8
.i8
                cmp #$FF
director_m1_count:                              ; $86:D4EB
.assert director_m1_count = $86D4EB, error

.segment "R86D709"
.org $86D709
.a16
.i16
queue_busy:     lda a:$17A2                     ; $86:D709
busy_cmp:       cmp #$0003                      ; $86:D70C
                bcc busy_play
                lda #$0001                      ; $86:D711
                rts
busy_play:      lda a:$00BC                     ; $86:D715
                rts
.assert queue_busy = $86D709, error
.assert busy_cmp + 2 = $86D70E, error           ; where CMP #$03 ends at 8 bits
.assert busy_play = $86D715, error
.assert * = $86D719, error

.segment "R86D709_M1X1"
.org $86D709
.a8
.i8
                lda a:$17A2
                cmp #$03
busy_m1_end:                                    ; $86:D70E
.assert busy_m1_end = $86D70E, error

; Only 8-bit variants: the queue empty and no play word.
.segment "R86D719"
.org $86D719
.a8
.i8
queue_idle:     lda a:$17A2                     ; $86:D719
                ora a:$00BC
                rts
.assert queue_idle = $86D719, error
.assert * = $86D720, error                      ; the next request

.segment "R86D74D"
.org $86D74D
.a8
.i8
queue_quiet:    lda a:$17A2                     ; $86:D74D
                bne quiet_ret
                lda a:$00BC                     ; $86:D752
                bne quiet_ret
                lda a:$14DE                     ; $86:D757
quiet_ret:      rts                             ; $86:D75A
.assert queue_quiet = $86D74D, error
.assert quiet_ret = $86D75A, error
.assert * = $86D75B, error                      ; the next request

.segment "R86DB56"
.org $86DB56
.a16
.i16
drop_oldest:    ldx #$0002                      ; $86:DB56
                ldy #$0000
drop_loop:      lda a:$14A0,x                   ; $86:DB5C
                sta a:$14A0,y
                inx
                inx
                iny
                iny
                cpx #$0030
                bcc drop_loop
                stz a:$14CE                     ; $86:DB6B
                ldx a:$17A2
                beq drop_ret
                dex                             ; $86:DB73
                dex
                stx a:$17A2
drop_ret:       rts                             ; $86:DB78
.assert drop_oldest = $86DB56, error
.assert drop_loop = $86DB5C, error
.assert drop_ret = $86DB78, error
.assert * = $86DB79, error                      ; the goal routine

.segment "R86DB56_M0X1"
.org $86DB56
.a16
.i8
                ldx #$02
drop_x1_end:                                    ; $86:DB58
.assert drop_x1_end = $86DB58, error
