; The ball's height step and ground contact, and the contact damping of the
; vertical velocity (X = $0400, D = 0).
;
; The bytes are fitted between the addresses the descriptions name: the
; entry $83:882A, the damping's call at $83:8840, the 8-bit reading's last
; test at $83:8869 with its hand-over at $83:886B, the bounce sound
; $83:88BC that follows, and the damping $83:8941 with its 8-bit hand-over
; at $83:8948 before the bounce damping $83:898D. The 8-bit reading runs
; the same bytes as far as the rest test's CMP #$6000, whose high byte $60
; is where the interpreter goes on; to reach it on that reading's one path
; the rest test compares the fraction word first (the 16-bit outcome is the
; same: at rest only with integer word 0 and fraction below $6000), and the
; rest and store-and-return pieces lie before it, reached by branches.
.include "reading.inc"

.segment "R83882A"
.org $83882A
.a16
.i16
height_step:    clc                             ; $83:882A
                lda z:$0E,x                     ; height fraction
                adc z:$34,x                     ; + vertical velocity fraction
                sta z:$0E,x
                lda z:$10,x                     ; height integer
                adc z:$36,x                     ; + velocity integer + carry
                bmi height_store                ; $83:8835: in the air
                beq height_store                ; $83:8837: level with the ground
                inc a:$0066,x                   ; $83:8839: contacts
                jsl $839168                     ; $83:883C
contact_damp:   jsr .loword(damping)            ; $83:8840
                bra rest_test                   ; $83:8843
; Rest: state 1 and its entry handler; the height cleared after it.
at_rest:        stz a:$1BAC                     ; $83:8845
                lda #$0001
                sta z:$30,x
                jsl $83956E                     ; $83:884D: entry handler
                stz a:$1B90                     ; $83:8851
                stz a:$040E
                stz z:$10,x
                rts                             ; $83:8859
height_store:   sta z:$10,x                     ; $83:885A
                rts                             ; $83:885C
; A slow rebound: no move probe.
slow_rebound:   stz a:$1BAC                     ; $83:885D
                stz a:$1B90
                rts                             ; $83:8863
.assert height_step = $83882A, error
.assert contact_damp = $838840, error
.assert at_rest = $838845, error
.assert height_store = $83885A, error
.assert slow_rebound = $83885D, error
.assert * <= $838867, error

.segment "R838867"
.org $838867
.a16
.i16
rest_test:      lda z:$34,x                     ; $83:8867: damped velocity fraction
rest_cmp:       cmp #$6000                      ; $83:8869
                bcs bounce                      ; $83:886C
                lda z:$36,x                     ; $83:886E: integer word
                beq at_rest
; The bounce: the sprite step on a first bounce in a flagged state, the
; velocity reversed, the ground velocity damped, the ball on the ground,
; the sound, the bounce flag, and a fresh movement step.
bounce:         lda z:$6E,x                     ; $83:8872
                lsr a
                bcs bounce_reverse
                lda z:$30,x                     ; $83:8877
                asl a
                tay
                lda a:$9CCF,y                   ; first-bounce sprite step by state
                beq bounce_reverse
                phx                             ; $83:8880
                lda #$0001
                ldy #$0004
                jsr $9C47
                plx                             ; $83:888A
bounce_reverse: sec                             ; $83:888B
                lda #$0000
                sbc z:$34,x
                sta z:$34,x
                lda #$0000
                sbc z:$36,x
                sta z:$36,x
                jsr $898D                       ; $83:889A: ground velocity damped
                stz a:$040E                     ; $83:889D
                stz a:$0410
                jsr $88BC                       ; $83:88A3: the bounce sound
                lda z:$6E,x                     ; $83:88A6
                ora #$0001
                sta z:$6E,x
                stz z:$7E                       ; $83:88AD
                jsr $9B83                       ; $83:88AF: movement step
                lda a:$0436                     ; $83:88B2
                cmp #$FFFD
                bcs slow_rebound
                rts                             ; $83:88BA
.assert rest_test = $838867, error
.assert rest_cmp = $838869, error
.assert bounce = $838872, error
.assert bounce_reverse = $83888B, error
.assert * <= $8388BC, error                     ; the bounce sound

; With 8-bit registers: CMP #$00; the $60 at $83:886B is where the
; interpreter goes on.
.segment "R838869_M1X1"
.org $838869
.a8
.i8
                cmp #$00
height_m1_end:  rts                             ; $83:886B
.assert height_m1_end = $83886B, error

; The contact damping: half, or 7/8 on a first contact at 1 to under 4
; pixels a frame in a state flagged at $A873.
.segment "R838941"
.org $838941
.a16
.i16
damping:        lda a:$0436                     ; $83:8941: integer word
                beq damp_half
damp_cmp:       cmp #$0004                      ; $83:8946
                bcs damp_half
                lda z:$6E,x                     ; $83:894B: bounced since the launch
                lsr a
                bcs damp_half
                lda z:$30,x                     ; $83:8950
                asl a
                tay
                lda a:$A873,y
                beq damp_half
                lsr z:$36,x                     ; $83:8959: v / 2
                ror z:$34,x
                lda z:$36,x
                sta z:$00
                lda z:$34,x
                lsr z:$36,x                     ; v / 4
                ror z:$34,x
                clc
                adc z:$34,x
                sta z:$02
                lda z:$00
                adc z:$36,x
                sta z:$00
                lsr z:$36,x                     ; v / 8
                ror z:$34,x
                lda z:$02
                clc
                adc z:$34,x
                sta z:$34,x
                lda z:$00
                adc z:$36,x
                sta z:$36,x
                rts                             ; $83:8983
damp_half:      lsr z:$36,x                     ; $83:8984
                ror z:$34,x
                rts                             ; $83:8988
.assert damping = $838941, error
.assert damp_cmp = $838946, error
.assert damp_half = $838984, error
.assert * <= $83898D, error                     ; the bounce damping

.segment "R838946_M1X1"
.org $838946
.a8
.i8
                cmp #$04
damp_m1_end:    brk                             ; $83:8948: the interpreter goes on
.assert damp_m1_end = $838948, error
