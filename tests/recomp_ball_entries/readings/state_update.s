; The ball-state update $83:94A4: records the new state from the direct
; page word $00 and the state left, takes the direction from A, the launch
; row from Y and the touching player from X, looks up the launch speed and
; the sprite animation of the state, sets the ground velocity (aimed or by
; the direction) and runs the state's entry handler through $83:956E. The
; two aimed paths lie behind the RTL, $83:D322's first, each ending in a
; branch back to the probe clears at $83:953F (fitted between $83:955A and
; the dispatcher). $83:9500 is the 8-bit reading of the launch-speed
; look-up's operand bytes; $83:FF29, which it calls, is in the interpreter.
.include "reading.inc"

.segment "R8394A4"
.org $8394A4
.a16
.i16
state_update:   stz a:$17C8                     ; $83:94A4: bounce counter
                stz a:$046C
                stz a:$007E
                pha
                lda a:$00C0
upd_cmp7:       cmp #$0007                      ; $83:94B1
                beq keep_flags
                stz a:$0488
keep_flags:     pla                             ; $83:94B9
                phx
                and #$003F
                sta a:$0452                     ; direction
                lda #$558A
                sta a:$0400
                lda a:$00BA
                bne no_toucher
                cpx #$0400
                beq no_toucher
                stx a:$045C                     ; the touching player
no_toucher:     tya                             ; $83:94D4
                and #$000F
                cmp #$000C
                bcc row_ok
                lda #$000B
row_ok:         sta a:$0456                     ; $83:94E0: launch row
                lda a:$0430
                beq no_previous
                sta a:$0474
no_previous:    lda z:$00                       ; $83:94EB: the new state
                sta a:$0430
                sta a:$0476
                asl a
                asl a
                asl a
                asl a
                clc
                adc a:$0456
                tay
                sep #$20
speed_lda:      lda a:$A367,y                   ; $83:94FE: launch speed byte
                rep #$20
                and #$00FF
                sta a:$0464
                pha
                ldx #$0400
                lda z:$30,x
                asl a
                tay
                lda a:$A761,y                   ; animation delay
                ldy #$0004
upd_anim:       jsr $9C85                       ; $83:9517
                ply
                lda a:$00AC
                bne aim_d322
                lda a:$00AE
                bne aim_d2ee
                lda a:$0452
upd_vector:     jsl $839E32                     ; $83:9528
                ldx #$0400
                lda z:$00
                sta z:$24,x
                lda z:$02
                sta z:$22,x
                lda z:$04
                sta z:$28,x
                lda z:$06
                sta z:$26,x
probe_clear:    stz a:$1BAC                     ; $83:953F
                stz a:$1B90
upd_entry:      jsl $83956E                     ; $83:9545
upd_after:      stz a:$046E                     ; $83:9549
                lda a:$042A
                sta a:$19EC
                lda a:$042C
                sta a:$19EE
                plx
upd_rtl:        rtl                             ; $83:9559
aim_d322:       tya                             ; $83:955A
                ldx #$0400
                jsl $83D322
                bra probe_clear
aim_d2ee:       tya                             ; $83:9564
                ldx #$0400
                jsl $83D2EE
                bra probe_clear
.assert state_update = $8394A4, error
.assert upd_cmp7 + 2 = $8394B3, error           ; where CMP #$0007 ends at 8 bits
.assert speed_lda + 2 = $839500, error          ; the operand's high byte: $83:9500
.assert upd_anim = $839517, error
.assert upd_vector = $839528, error
.assert probe_clear = $83953F, error
.assert upd_entry = $839545, error
.assert upd_after = $839549, error
.assert upd_rtl = $839559, error
.assert * = $83956E, error                      ; the entry dispatcher

; $83:94A4 with 8-bit registers: the clears and the compare with 7 as bytes;
; the interpreter goes on at the compare's high byte.
.segment "R8394A4_M1X1"
.org $8394A4
.a8
.i8
                stz a:$17C8
                stz a:$046C
                stz a:$007E
                pha
                lda a:$00C0
                cmp #$07
upd_m1_end:     brk                             ; $83:94B3
.assert upd_m1_end = $8394B3, error

; $83:9500, entered by JSR with 8-bit registers: the operand bytes of the
; speed look-up and the REP after it read as LDA $C2,S and JSR $FF29; from
; $83:9505 (the $00 of AND #$00FF) the interpreter goes on.
.segment "R839500_M1X1"
.org $839500
.a8
.i8
stack_entry:    lda $C2,s                       ; $83:9500
stack_call:     jsr $FF29                       ; $83:9502
stack_end:      brk                             ; $83:9505
.assert stack_entry = $839500, error
.assert stack_call = $839502, error
.assert stack_end = $839505, error

; $83:FF29, reached by JSR from the 8-bit $83:9500: control goes on at
; $83:FF87 in the interpreter. Fitted as one jump; the bytes from $83:FF87
; on are none of this package's.
.segment "R83FF29"
.org $83FF29
.a8
.i8
stack_far:      jmp $FF87                       ; $83:FF29
.assert stack_far = $83FF29, error
.assert * <= $83FF87, error
