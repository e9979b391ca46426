; The animated scene records: the set-up $83:BD37, the per-frame walk
; $83:BD6A, the kind and sub-state dispatchers with their two-entry tables
; and the two step routines. Fitted end to end from $83:BD37 to the RTS at
; $83:BE10: the 8-bit step routines read the high byte of CMP #$FFF0 as a
; long SBC ($83:BDB0, $83:BDF3); the fixed-rate one hands over at the $00
; of STZ $00,X ($83:BDB4) and of LDA #$0010 ($83:BDD3), the timed one
; comes back into step at $83:BDFE.
.include "reading.inc"

.segment "R83BD37"
.org $83BD37
.a16
.i16
anim_setup:     stz z:$00                       ; $83:BD37
setup_loop:     lda z:$00                       ; $83:BD39
                asl a
                tay
                ldx a:$AA85,y
                beq $83BD36                     ; the RTS of $83:BD2B
                stz z:$2E,x                     ; $83:BD42
                stz z:$00,x
                stz z:$1C,x
                lda a:$AAB1,y
                sta z:$1A,x
                lda a:$AADB,y
                sta z:$04,x
                lda a:$AB05,y
                sta z:$02,x
                lda a:$AB2F,y
                sta z:$08,x
                lda a:$AB59,y
                sta z:$0C,x
                lda a:$AB83,y
                sta z:$16,x
                inc z:$00                       ; $83:BD66
                bra setup_loop
.assert anim_setup = $83BD37, error
.assert setup_loop = $83BD39, error
anim_walk:      stz z:$18                       ; $83:BD6A
walk_loop:      lda z:$18                       ; $83:BD6C
                asl a
                tay
                ldx a:$AA85,y
                beq walk_rts
                lda a:$001A,x                   ; $83:BD75
                beq walk_next
walk_call:      jsr .loword(kind_dispatch)      ; $83:BD7A
walk_next:      inc z:$18                       ; $83:BD7D
                bra walk_loop
walk_rts:       rts                             ; $83:BD81
.assert anim_walk = $83BD6A, error
.assert walk_loop = $83BD6C, error
.assert walk_call = $83BD7A, error
.assert walk_next = $83BD7D, error
.assert walk_rts = $83BD81, error
kind_dispatch:  dec a                           ; $83:BD82
                phx
                asl a
                tax
                lda f:$83BD90,x
                plx
                sta z:$00
kind_jump:      jmp ($0000)                     ; $83:BD8D
.assert kind_dispatch = $83BD82, error
.assert kind_jump = $83BD8D, error
.assert * = $83BD90, error                      ; the kind table

.segment "R83BD94"
.org $83BD94
.a16
.i16
rate_dispatch:  lda z:$2E,x                     ; $83:BD94
                phx
                asl a
                tax
                lda f:$83BDA3,x
                plx
                sta z:$00
rate_jump:      jmp ($0000)                     ; $83:BDA0
.assert rate_dispatch = $83BD94, error
.assert rate_jump = $83BDA0, error
.assert * = $83BDA3, error                      ; the fixed-rate sub-states

.segment "R83BDA7"
.org $83BDA7
.a16
.i16
rate_first:     inc z:$2E,x                     ; $83:BDA7
                rts
rate_step:      lda z:$0C,x                     ; $83:BDAA
                bpl rate_timer
rate_cmp:       cmp #$FFF0                      ; $83:BDAE
                bcs rate_timer
step_end:       stz z:$00,x                     ; $83:BDB3
                stz z:$1A,x
                stz z:$1C,x
                stz z:$2E,x
step_rts:       rts                             ; $83:BDBB
rate_timer:     dec z:$16,x                     ; $83:BDBC
                bpl step_rts
rate_search:    lda z:$1C,x                     ; $83:BDC0
                asl a
                tay
                lda a:$AA69,y
                bne rate_show
                stz z:$1C,x                     ; $83:BDC9
                bra rate_search
rate_show:      sta z:$00,x                     ; $83:BDCD
                inc z:$1C,x
rate_imm:       lda #$0010                      ; $83:BDD1
                sta z:$16,x
rate_rts:       rts                             ; $83:BDD6
.assert rate_first = $83BDA7, error
.assert rate_step = $83BDAA, error
.assert rate_cmp + 2 = $83BDB0, error           ; the 8-bit SBC long
.assert step_end = $83BDB3, error
.assert step_end + 1 = $83BDB4, error           ; the 8-bit hand-over
.assert step_rts = $83BDBB, error
.assert rate_timer = $83BDBC, error
.assert rate_search = $83BDC0, error
.assert rate_show = $83BDCD, error
.assert rate_imm + 2 = $83BDD3, error           ; the 8-bit hand-over
.assert rate_rts = $83BDD6, error
timed_dispatch: lda z:$2E,x                     ; $83:BDD7
                phx
                asl a
                tax
                lda f:$83BDE6,x
                plx
                sta z:$00
timed_jump:     jmp ($0000)                     ; $83:BDE3
.assert timed_dispatch = $83BDD7, error
.assert timed_jump = $83BDE3, error
.assert * = $83BDE6, error                      ; the timed sub-states

.segment "R83BDEA"
.org $83BDEA
.a16
.i16
timed_first:    inc z:$2E,x                     ; $83:BDEA
                rts
timed_step:     lda z:$0C,x                     ; $83:BDED
                bpl timed_timer
timed_cmp:      cmp #$FFF0                      ; $83:BDF1
                bcc step_end
timed_timer:    dec z:$16,x                     ; $83:BDF6
                bpl timed_rts
timed_search:   lda z:$1C,x                     ; $83:BDFA
                asl a
                tay
timed_load:     lda a:$AA77,y                   ; $83:BDFE
                bne timed_show
                stz z:$1C,x                     ; $83:BE03
                bra timed_search
timed_show:     sta z:$00,x                     ; $83:BE07
                lda a:$AA7F,y
                sta z:$16,x
                inc z:$1C,x
timed_rts:      rts                             ; $83:BE10
.assert timed_first = $83BDEA, error
.assert timed_step = $83BDED, error
.assert timed_cmp = $83BDF1, error
.assert timed_timer = $83BDF6, error
.assert timed_search = $83BDFA, error
.assert timed_load = $83BDFE, error
.assert timed_show = $83BE07, error
.assert timed_rts = $83BE10, error

; The 8-bit fixed-rate step: CMP #$F0 and SBC $7409B0,X, to the $00 of
; STZ $00,X.
.segment "R83BDAE_M1X1"
.org $83BDAE
.a8
.i8
                cmp #$F0                        ; $83:BDAE
rate8_sbc:      sbc f:$7409B0,x                 ; $83:BDB0
rate8_end:
.assert rate8_sbc = $83BDB0, error
.assert rate8_end = $83BDB4, error

.segment "R83BDD1_M1X1"
.org $83BDD1
.a8
.i8
                lda #$10                        ; $83:BDD1
rate8_imm_end:
.assert rate8_imm_end = $83BDD3, error

; The 8-bit timed step: CMP #$F0, then SBC $D6BD90,X, ASL $10,X, ASL $B5,X
; and TRB $A80A over the timer and the search's head, in step again at the
; frame-word load $83:BDFE.
.segment "R83BDF1_M1X1"
.org $83BDF1
.a8
.i8
                cmp #$F0                        ; $83:BDF1
timed8_sbc:     sbc f:$D6BD90,x                 ; $83:BDF3
timed8_asl1:    asl z:$10,x                     ; $83:BDF7
timed8_asl2:    asl z:$B5,x                     ; $83:BDF9
timed8_trb:     trb a:$A80A                     ; $83:BDFB
timed8_back:
.assert timed8_sbc = $83BDF3, error
.assert timed8_asl1 = $83BDF7, error
.assert timed8_asl2 = $83BDF9, error
.assert timed8_trb = $83BDFB, error
.assert timed8_back = $83BDFE, error
