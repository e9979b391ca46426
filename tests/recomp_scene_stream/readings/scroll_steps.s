; The streamer's scroll steps: the upward, downward and horizontal steps with
; their limited-step entries, the two commit tails, the step limiter and the
; two x bounds of the scroll region. All run with 16-bit registers and the
; data bank $7F (the workspace words are absolute); the committed step and
; its negation go out with long stores, the previous frame's y ($13D0) comes
; in with a long read.
;
; The entries and inner labels fix the layout: the limited entries are six
; bytes ahead of the steps they run on into; the upward step fits its twenty
; bytes only with a forward branch into the commit at $0B:831A and its own
; RTS, which the downward and horizontal steps' refusals branch back to; the
; commit tails are 22 bytes each, and the 8-bit decoding of the horizontal
; one runs across the high byte of EOR #$FFFF into SBC long,X, ending at
; $0B:8374.
.include "reading.inc"

.segment "R8B82E3"
.org $8B82E3
.a16
.i16
up_limited:     ldy a:$FFB2                     ; $0B:82E3: the vertical reference step
                jsr .loword(step_limiter)
up_step:        tax                             ; $0B:82E9: s
                clc
                adc a:$FF9A                     ; the new y
                cmp a:$FFC2
                bcc up_refused                  ; above the lowest scroll y
                tay
                jsr .loword(upper_bound)
                cmp a:$FF98
                bcs y_commit                    ; U(new y) >= x
up_refused:     rts                             ; $0B:82FC
down_step:      ldy a:$FFB2                     ; $0B:82FD
                jsr .loword(step_limiter)
                tax
                clc
                adc a:$FF9A
                cmp a:$FFC4
                beq down_in                     ; exactly the highest y
                bcs up_refused
down_in:        tay
                jsr .loword(lower_bound)
                cmp a:$FF98
                beq y_commit                    ; L(new y) = x
                bcs up_refused
y_commit:       sty a:$FF9A                     ; $0B:831A: the new y
y_commit_tail:  txa                             ; $0B:831D: s
                sta f:$7FFFDE
                clc
                adc a:$FF9E                     ; the vertical accumulator
                sta a:$FF9E
                txa
                eor #$FFFF
                inc a
                sta f:$0000A2                   ; 0 - s
y_commit_rts:   rts
x_limited:      ldy a:$FFAE                     ; $0B:8333: the horizontal reference step
                jsr .loword(step_limiter)
x_step:         pha                             ; $0B:8339
                lda f:$0013D0                   ; the previous frame's y
                tay
                jsr .loword(lower_bound)
                sta a:$FFBA
                tya
                jsr .loword(upper_bound)
                sta a:$FFBC
                pla
                tax
                clc
                adc a:$FF98                     ; the new x
                cmp a:$FFBA
                bcc y_commit_rts
                cmp a:$FFBC
                beq x_commit
                bcs y_commit_rts
x_commit:       sta a:$FF98                     ; $0B:835E: the new x
x_commit_tail:  txa                             ; $0B:8361: s
                sta f:$7FFFDC
                clc
                adc a:$FFA0                     ; the horizontal accumulator
                sta a:$FFA0
                txa
x_eor:          eor #$FFFF
                inc a
x_store:        sta f:$0000A0                   ; 0 - s
                rts
.assert up_limited = $8B82E3, error
.assert up_step = $8B82E9, error
.assert up_refused = $8B82FC, error
.assert down_step = $8B82FD, error
.assert y_commit = $8B831A, error
.assert y_commit_tail = $8B831D, error
.assert y_commit_rts = $8B8332, error
.assert x_limited = $8B8333, error
.assert x_step = $8B8339, error
.assert x_commit = $8B835E, error
.assert x_commit_tail = $8B8361, error
.assert x_store + 2 = $8B8374, error            ; where SBC long,X ends at 8 bits
.assert * = $8B8377, error

; Step limiter: d in A, r in Y; the limited step in A, Y := [$FFD0].
step_limiter:   sty a:$FFB6                     ; $0B:8377: r
                sta a:$FFB8                     ; d
                bit #$8000
                bne lim_negative
                ldy a:$FFD0                     ; the match word decides the mode
                beq pos_follow
                lda a:$FFDA
                bne pos_clamp
                lda a:$FFB6
                beq pos_clamp
pos_follow:     lda a:$FFB6
                bmi pos_one                     ; r against the step: one pixel
                inc a                           ; t = r + 1
                cmp a:$FFB8
                bcs pos_d                       ; t >= d: d itself
                cmp #$0008
                bcs pos_eight
                rts                             ; t
pos_one:        lda #$0001
                rts
pos_d:          lda a:$FFB8
                rts
pos_clamp:      lda a:$FFB8
                cmp #$0008
                bcc pos_clamp_rts
pos_eight:      lda #$0008
pos_clamp_rts:  rts
lim_negative:   ldy a:$FFD0
                beq neg_follow
                lda a:$FFDA
                bne neg_clamp
                lda a:$FFB6
                beq neg_clamp
neg_follow:     lda a:$FFB6
                bpl neg_one                     ; r zero or positive: minus one pixel
                dec a                           ; t = r - 1
                cmp a:$FFB8
                bcc neg_d                       ; t < d: d itself
                cmp #$FFF8
                bcc neg_eight
                rts                             ; t
neg_one:        lda #$FFFF
                rts
neg_d:          lda a:$FFB8
                rts
neg_clamp:      lda a:$FFB8
                cmp #$FFF8
                bcs neg_clamp_rts
neg_eight:      lda #$FFF8
neg_clamp_rts:  rts
.assert step_limiter = $8B8377, error
.assert * <= $8B83EE, error

.segment "R8B83EE"
.org $8B83EE
.a16
.i16
; Lower x bound L(A).
lower_bound:    sec                             ; $0B:83EE
                sbc a:$FFC6
                bcs lower_rising
                lda #$0040
                rts
lower_rising:   clc
                adc #$0040
                rts
; Upper x bound U(A).
upper_bound:    sec                             ; $0B:83FD
                sbc #$0080
                clc
                adc a:$FFCE
                cmp a:$FFC8
                bcc upper_rts
                lda a:$FFC8
upper_rts:      rts
.assert lower_bound = $8B83EE, error
.assert upper_bound = $8B83FD, error
.assert * = $8B840E, error

; The horizontal commit tail read with 8-bit registers: EOR #$FF, then the
; immediate's high byte $FF is SBC long,X over INC A and STA's opcode and
; operand low byte; the interpreter goes on at $0B:8374.
.segment "R8B8361_M1X1"
.org $8B8361
.a8
.i8
                txa
                sta f:$7FFFDC
                clc
                adc a:$FFA0
                sta a:$FFA0
                txa
                eor #$FF
                sbc f:$A08F1A,x
x8_end:         brk                             ; $0B:8374
.assert x8_end = $8B8374, error
