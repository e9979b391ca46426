; The ball handler dispatch $83:8798 (the handler by the ball's handler
; index through the table $83:87AB), the start handler $83:87AF with its
; second entry $83:87C8 for a ball put down on the ground, and the running
; handler $83:87D0: the restart hold while a restart player holds the ball,
; else the ball's sprite step, its state handler and its ground move.
.include "reading.inc"

.segment "R838798"
.org $838798
.a16
.i16
handler_jump:   ldx #$0400                      ; $83:8798
                lda z:$50,x                     ; the handler index
                asl a
                tax
                lda f:$8387AB,x                 ; the handler table, bank $83
                ldx #$0400
                sta z:$00
handler_jmp:    jmp ($0000)                     ; $83:87A8
.assert handler_jump = $838798, error
.assert handler_jmp = $8387A8, error
.assert * = $8387AB, error                      ; the handler table

.segment "R8387AF"
.org $8387AF
.a16
.i16
start_handler:  inc a:$0450                     ; $83:87AF: on to the running handler
start_state:    lda #$000E                      ; $83:87B2: the start state
start_join:     sta z:$30,x                     ; $83:87B5: the ball state
                stz z:$52,x                     ; direction
                lda #$2000
                sta z:$58,x                     ; gravity
                lda #$0004
                ldy #$0004
start_anim:     jsr $9C85                       ; $83:87C4: sprite animation
start_rtl:      rtl                             ; $83:87C7
ground_entry:   ldx #$0400                      ; $83:87C8
ground_state:   lda #$0000                      ; $83:87CB
                bra start_join
.assert start_handler = $8387AF, error
.assert start_state + 2 = $8387B4, error        ; where the 8-bit reading stops
.assert start_join = $8387B5, error
.assert start_anim = $8387C4, error
.assert start_rtl = $8387C7, error
.assert ground_entry = $8387C8, error
.assert ground_state + 1 = $8387CC, error       ; where the 8-bit reading stops

running:        ldx #$0400                      ; $83:87D0
                lda a:$00A6                     ; the restart player
                beq run_normal
run_stop:       ldy a:$00BA                     ; $83:87D8: the stop word, A kept
                bne run_holder
run_toucher:    cmp #$0400                      ; $83:87DD
                beq run_holder
run_store:      sta a:$045C                     ; $83:87E2: the last toucher
run_holder:     tay                             ; $83:87E5
                lda a:$0030,x                   ; the ball state
                cmp #$0007
                beq run_hold
run_state0:     lda a:$0030,x                   ; $83:87EE
                bne run_normal
run_self:       cpy #$0400                      ; $83:87F3
                beq run_shadow
run_status:     lda a:$0060,y                   ; $83:87F8: bit 15 of the holder's status
                bmi run_hold
run_far:        jmp .loword(run_normal)         ; $83:87FD
run_hold:       jsr $943D                       ; $83:8800: the ball drops
run_roll:       lda a:$005A,x                   ; $83:8803
                beq run_shadow
run_anim:       jsr $9D57                       ; $83:8808
run_shadow:     jsr $9497                       ; $83:880B: the shadow under the ball
run_hold_rtl:   rtl                             ; $83:880E
run_normal:     stz a:$005A,x                   ; $83:880F
                jsr $9C8F                       ; sprite step
run_state:      jsl $8390E6                     ; $83:8815: the ball-state handler
run_move:       jsr $89E3                       ; $83:8819: ground move
run_rtl:        rtl                             ; $83:881C
.assert running = $8387D0, error
.assert run_stop = $8387D8, error
.assert run_toucher = $8387DD, error
.assert run_store = $8387E2, error
.assert run_holder = $8387E5, error
.assert run_state0 = $8387EE, error
.assert run_self = $8387F3, error
.assert run_status = $8387F8, error
.assert run_far = $8387FD, error
.assert run_hold = $838800, error
.assert run_roll = $838803, error
.assert run_anim = $838808, error
.assert run_shadow = $83880B, error
.assert run_hold_rtl = $83880E, error
.assert run_normal = $83880F, error
.assert run_state = $838815, error
.assert run_move = $838819, error
.assert run_rtl = $83881C, error
.assert * = $83881D, error                      ; the page's pitch coordinates

; The start handler with an 8-bit accumulator increments the byte and
; stops at the $00 of its state immediate.
.segment "R8387AF_M1X1"
.org $8387AF
.a8
.i8
                inc a:$0450                     ; $83:87AF
                lda #$0E
start8_end:                                     ; $83:87B4
.assert start8_end = $8387B4, error

; The ground entry with 8-bit index registers: LDX #$00, the index's high
; byte $04 reads as TSB $A9 over the load's opcode, and the load's $00
; follows.
.segment "R8387C8_M1X1"
.org $8387C8
.a8
.i8
                ldx #$00                        ; $83:87C8
                tsb z:$A9
ground8_end:                                    ; $83:87CC
.assert ground8_end = $8387CC, error
