; The ball's steering after a launch: the launch follow-up $83:9EC4, the
; per-frame entry $83:9ED7 and their shared steering step $83:9EE1, the
; countdown reload $83:9F53, the turn sense $83:9F61, the push $83:9F84 and
; the push-size look-up $83:9FD9.
;
; The entries and the 8-bit hand-overs fix the bytes: the steering delay
; $0080 goes absolute (the follow-up's store is STA $0080, which at 8 bits
; follows the SBC long that the launch words' bytes read as, and the
; per-frame entry's decrement is DEC $0080), the page words X-indexed
; through the direct page, the scratch words $10-$1E direct. Both 8-bit
; entries reach the step's first instruction, which loads Y with an
; immediate whose low byte is $00; its high byte, at $83:9EE3, where the
; 8-bit readings hand over, is read as $00, and the load's Y is dead (the
; pad offset replaces it). The turn sense fills its span only with its
; differences taken without SEC or CLC (the branch before each leaves the
; carry as the sum needs it) and its sense set by INC $10. The steering
; step ends at $83:9F4B: the seven bytes up to $83:9F53 are no part of it.
.include "reading.inc"

.segment "R839EC4"
.org $839EC4
.a16
.i16
follow_up:      stz a:$0066,x                   ; $83:9EC4: no ground contact yet
                jsr .loword(reload)             ; $83:9EC7
                lda #$FFFF
                sta z:$62,x                     ; no turn sense recorded
                lda #$0010
                sta a:$0080                     ; $83:9ED2: the steering delay
                bra steer                       ; $83:9ED5
.assert follow_up = $839EC4, error

per_frame:      dec a:$0080                     ; $83:9ED7
                bpl steer_rts
                lda a:$0066,x
                bne steer_rts
.assert per_frame = $839ED7, error

steer:          ldy #$0000                      ; $83:9EE1
                lda z:$5C,x                     ; $83:9EE4: the last toucher
                sta z:$1A
                ldy a:$19BA
                lda a:$0012,y                   ; the steering pad
                xba
                and #$000F
                beq steer_rts
                asl a
                tay
                lda a:$9C3F,y                   ; $83:9EF6: the target direction
                sta z:$18
                cmp z:$52,x
                beq steer_rts
                clc
                adc #$0020
                and #$003F
                cmp z:$52,x
                beq steer_rts
                dec z:$60,x                     ; $83:9F0A: the countdown
                bpl steer_rts
                jsr .loword(reload)             ; $83:9F0E
                jsr .loword(turn_sense)         ; $83:9F11
                lda z:$62,x                     ; $83:9F14
                bpl steer_recorded
                lda z:$10                       ; the first expiry: the sense recorded
                sta z:$62,x
                jsr $9B83                       ; $83:9F1C: movement step
steer_rts:      rts                             ; $83:9F1F
steer_recorded: cmp z:$10                       ; $83:9F20
                bne steer_rts
                lda a:$0430
                cmp #$0003
                beq steer_count
                cmp #$0010
                bne steer_push
steer_count:    lda a:$0470                     ; $83:9F31
                cmp #$0002
                bne steer_inc
                lda a:$0488
                ora #$0002
                sta a:$0488
steer_inc:      inc a:$0470                     ; $83:9F42
steer_push:     jsr .loword(push)               ; $83:9F45
                jsr $9B83                       ; $83:9F48: movement step
                rts                             ; $83:9F4B
.assert steer = $839EE1, error
.assert steer + 2 = $839EE3, error              ; where LDY #$0000 ends at 8 bits
.assert * = $839F4C, error                      ; seven bytes before the reload

.segment "R839F53"
.org $839F53
.a16
.i16
reload:         lda z:$30,x                     ; $83:9F53: the state's period minus 2
                asl a
                tay
                lda a:$A721,y
                sec
reload_sbc:     sbc #$0002                      ; $83:9F5B
                sta z:$60,x
                rts                             ; $83:9F60
.assert reload = $839F53, error
.assert reload_sbc + 2 = $839F5D, error         ; where SBC #$0002 ends at 8 bits

turn_sense:     stz z:$10                       ; $83:9F61
                lda z:$52,x
                cmp #$0020
                bcc sense_low
                cmp z:$18
                bcc sense_rts
                sbc #$0020
                cmp z:$18
                bcs sense_rts
sense_one:      inc z:$10                       ; $83:9F75
sense_rts:      rts                             ; $83:9F77
sense_low:      cmp z:$18                       ; $83:9F78
                bcs sense_one
                adc #$0020
                cmp z:$18
                bcc sense_one
                rts                             ; $83:9F83
.assert turn_sense = $839F61, error

push:           lda a:$0464                     ; $83:9F84: the push base
                lsr a
                lsr a
                lsr a
                lsr a
                sta z:$1E
                ldy z:$1A
                jsr .loword(push_size)          ; $83:9F8F
                and #$001F
                ldy #$000A
                jsl $808AD8                     ; $83:9F99: 10 x v
                tay
                lda a:$0001,y
                and #$000F
                asl a
                clc
                adc z:$1E
                pha
                lda z:$10                       ; $83:9FA8: the push direction
                asl a
                tay
                lda a:$A6DD,y
                clc
                adc a:$0452
                and #$003F
                ply
                jsl $839D6C                     ; $83:9FB7: the push vector
                ldx #$0400                      ; $83:9FBB
                clc
                lda z:$22,x
                adc z:$02
                sta z:$22,x
                lda z:$24,x
                adc z:$00
                sta z:$24,x
                clc
                lda z:$26,x
                adc z:$06
                sta z:$26,x
                lda z:$28,x
                adc z:$04
                sta z:$28,x
                rts                             ; $83:9FD8
.assert push = $839F84, error

push_size:      lda a:$0068,y                   ; $83:9FD9
                cpy #$1000
                bcs size_second
                lda a:$3F90,y                   ; $83:9FE1
                rts
size_second:    lda a:$3FA4,y                   ; $83:9FE5
                rts                             ; $83:9FE8
.assert push_size = $839FD9, error
.assert * = $839FE9, error                      ; the zone trigger

; ---- 8-bit readings --------------------------------------------------------------------------

; The follow-up at 8 bits: after the reload, LDA #$FFFF reads LDA #$FF and
; SBC $A9:6295,X (the store of +$62 and the next opcode), the delay's $10
; BPL to the next byte; STA $0080 stores a byte and BRA reaches the step,
; whose LDY #$00 ends where the interpreter goes on. The per-frame entry
; decrements and tests bytes and reaches the same load.
.segment "R839EC4_M1X1"
.org $839EC4
.a8
.i8
                stz a:$0066,x
                jsr .loword(reload)
                lda #$FF
                sbc f:$A96295,x
                bpl follow8_store
follow8_store:  sta a:$0080                     ; $83:9ED2
                bra steer8
                dec a:$0080                     ; $83:9ED7
                bpl steer_rts
                lda a:$0066,x
                bne steer_rts
steer8:         ldy #$00                        ; $83:9EE1
steer8_end:                                     ; $83:9EE3
.assert follow8_store = $839ED2, error
.assert steer8 = $839EE1, error
.assert steer8_end = $839EE3, error

.segment "R839F53_M1X1"
.org $839F53
.a8
.i8
                lda z:$30,x
                asl a
                tay
                lda a:$A721,y
                sec
                sbc #$02
reload8_end:                                    ; $83:9F5D
.assert reload8_end = $839F5D, error
