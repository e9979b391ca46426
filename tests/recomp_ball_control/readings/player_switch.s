; The controlled-player switch: the hand-over $83:8382, the overlap push
; $83:85F0 and the automatic switch $83:8648, with the 8-bit readings up to
; their hand-overs. The steps, the 8-bit hand-overs at $83:8391 (the high
; byte of LDA #$0080), $83:85FA and $83:8650, and the routines that follow
; ($83:8414 and the ball reset $83:86A1) fix the bytes: the old player's
; words go absolute-indexed by X, the new player's through the direct page
; (D is his page), the scratch words $0000/$0002 and the game's words
; absolute. The hand-over ends with its RTL right before $83:8414; the
; automatic switch ends with its jump to the hand-over right before $83:86A1.
.include "reading.inc"

.segment "R838382"
.org $838382
.a16
.i16
hand_over:      jsr .loword(push_away)          ; $83:8382
hand_old:       ldx a:$0000                     ; $83:8385: the old page
                asl a:$006D,x                   ; bit 7 of +$6E out ...
                clc
                ror a:$006D,x                   ; ... and back in as 0
hand_mark:      lda #$0080                      ; $83:838F
                tsb z:$6E
                lda a:$00E8                     ; the match state
                cmp #$0004
                bcc hand_swap
hand_special:   cpx #$1000                      ; $83:839C
                bcs hand_swap
hand_old_sprite: lda a:$006C,x                  ; $83:83A1
                and #$0008
                beq hand_old_863f
hand_old_a13f:  lda #$A13F                      ; $83:83A9
                bra hand_old_store
hand_old_863f:  lda #$863F                      ; $83:83AE
hand_old_store: sta a:$005C,x                   ; $83:83B1
                lda z:$6C
                and #$0008
                beq hand_new_843f
hand_new_a13f:  lda #$A13F                      ; $83:83BB
                bra hand_new_store
hand_new_843f:  lda #$843F                      ; $83:83C0
hand_new_store: sta z:$5C                       ; $83:83C3
                bra hand_action
hand_swap:      ldy z:$5C                       ; $83:83C7
                lda a:$005C,x
                sta z:$5C
                tya
                sta a:$005C,x
hand_action:    tdc                             ; $83:83D2
                cmp a:$00A6                     ; the restart player keeps his action
                beq hand_store
hand_height:    lda z:$10                       ; $83:83D8
                bne hand_store
hand_d0:        lda a:$00D0                     ; $83:83DC
                bne hand_store
hand_team:      ldy z:$9A                       ; $83:83E1
                lda a:$00A4,y
                and #$0002
                bne hand_store
hand_pad:       jsl $80DD31                     ; $83:83EB: the pad's direction
                bcc hand_set
hand_facing:    cmp z:$2E                       ; $83:83F1
                beq hand_store
hand_action_no: lda z:$32                       ; $83:83F5
                cmp #$0478
                beq hand_store
hand_set:       jsl $80E548                     ; $83:83FC
hand_set_clear: stz z:$10                       ; $83:8400
                lda #$0008
hand_set_call:  jsl $848544                     ; $83:8405
hand_store:     ldx a:$0088                     ; $83:8409: the record served
                tdc
                sta a:$002C,x
                cmp a:$0000
hand_rtl:       rtl                             ; $83:8413
.assert hand_over = $838382, error
.assert hand_old = $838385, error
.assert hand_mark = $83838F, error
.assert hand_mark + 2 = $838391, error          ; where LDA #$80 ends at 8 bits
.assert hand_special = $83839C, error
.assert hand_old_sprite = $8383A1, error
.assert hand_old_a13f = $8383A9, error
.assert hand_old_863f = $8383AE, error
.assert hand_old_store = $8383B1, error
.assert hand_new_a13f = $8383BB, error
.assert hand_new_843f = $8383C0, error
.assert hand_new_store = $8383C3, error
.assert hand_swap = $8383C7, error
.assert hand_action = $8383D2, error
.assert hand_height = $8383D8, error
.assert hand_d0 = $8383DC, error
.assert hand_team = $8383E1, error
.assert hand_pad = $8383EB, error
.assert hand_facing = $8383F1, error
.assert hand_action_no = $8383F5, error
.assert hand_set = $8383FC, error
.assert hand_set_clear = $838400, error
.assert hand_set_call = $838405, error
.assert hand_store = $838409, error
.assert hand_rtl = $838413, error
.assert * = $838414, error                      ; an interpreted control entry

.segment "R838382_M1X1"
.org $838382
.a8
.i8
                jsr .loword(push_away)
                ldx a:$0000
                asl a:$006D,x
                clc
                ror a:$006D,x
                lda #$80
hand8_end:                                      ; $83:8391: BRK, the interpreter goes on
.assert hand8_end = $838391, error

.segment "R8385F0"
.org $8385F0
.a16
.i16
push_away:      lda z:$1E                       ; $83:85F0: the new player animates
                bne push_rts
push_start:     tdc                             ; $83:85F4
                tax
                ldy #$0500                      ; team 2 pushes team 1, keeper first
                cpx #$1000
                bcs push_count
push_team2:     ldy #$1000                      ; $83:85FE
push_count:     lda #$000B                      ; $83:8601
                sta z:$40
push_next:      lda a:$001E,y                   ; $83:8606
                bne push_skip
push_x:         lda z:$08                       ; $83:860B
                clc
                adc #$000C
                sec
                sbc a:$0008,y
                cmp #$0018
                bcs push_skip
push_y:         lda z:$0C                       ; $83:861A
                clc
                adc #$0008
                sec
                sbc a:$000C,y
                cmp #$0010
                bcs push_skip
push_move:      lda z:$0C                       ; $83:8629
                cmp a:$000C,y
                bcs push_up
push_down:      adc #$0009                      ; $83:8630
                bra push_store
push_up:        sbc #$0009                      ; $83:8635
push_store:     sta a:$000C,y                   ; $83:8638
push_skip:      tya                             ; $83:863B
                clc
                adc #$0100
                tay
                dec z:$40
                bne push_next
push_rts:       rts                             ; $83:8645
.assert push_away = $8385F0, error
.assert push_start = $8385F4, error
.assert push_team2 = $8385FE, error
.assert push_count = $838601, error
.assert push_next = $838606, error
.assert push_x = $83860B, error
.assert push_y = $83861A, error
.assert push_move = $838629, error
.assert push_down = $838630, error
.assert push_up = $838635, error
.assert push_store = $838638, error
.assert push_skip = $83863B, error
.assert push_rts = $838645, error
.assert * <= $838648, error                     ; the automatic switch

; With 8-bit index registers LDY #$0500 is LDY #$00, and its high byte
; starts ORA $E0 with the CPX's opcode.
.segment "R8385F0_M1X1"
.org $8385F0
.a8
.i8
                lda z:$1E
                bne push_rts
                tdc
                tax
                ldy #$00
                ora z:$E0
push8_end:                                      ; $83:85FA: the interpreter goes on
.assert push8_end = $8385FA, error

.segment "R838648"
.org $838648
.a16
.i16
auto_switch:    tdc                             ; $83:8648: the steered page
                sta a:$0000
                ldy #$0600                      ; team 1's first outfield player
auto_team:      cmp #$1000                      ; $83:864F
                bcc auto_first
auto_team2:     ldy #$1100                      ; $83:8654
auto_first:     tya                             ; $83:8657
                tcd
                lda #$000A
                sta a:$0002
                ldy #$FFFF                      ; the best ranking so far
                ldx #$0000                      ; the best page so far
auto_test:      lda z:$30                       ; $83:8665: active
                beq auto_next
auto_steered:   lda z:$6D                       ; $83:8669: bit 7 of +$6E
                bmi auto_next
auto_free:      lda z:$60                       ; $83:866D
                and #$0020
                bne auto_next
auto_x:         lda z:$08                       ; $83:8674: on screen
                cmp #$0100
                bcs auto_next
auto_y:         lda z:$0C                       ; $83:867B
                cmp #$00E0
                bcs auto_next
auto_rank:      cpy z:$7C                       ; $83:8682
                bcc auto_next
auto_best:      ldy z:$7C                       ; $83:8686
                tdc
                tax
auto_next:      tdc                             ; $83:868A
                clc
                adc #$0100
                tcd
                dec a:$0002
                bne auto_test
auto_done:      txa                             ; $83:8695
                bne auto_found
auto_none:      lda a:$0000                     ; $83:8698
                tcd
auto_rtl:       rtl                             ; $83:869C
auto_found:     tcd                             ; $83:869D
auto_jump:      jmp .loword(hand_over)          ; $83:869E
.assert auto_switch = $838648, error
.assert auto_team = $83864F, error
.assert auto_team2 = $838654, error
.assert auto_first = $838657, error
.assert auto_test = $838665, error
.assert auto_steered = $838669, error
.assert auto_free = $83866D, error
.assert auto_x = $838674, error
.assert auto_y = $83867B, error
.assert auto_rank = $838682, error
.assert auto_best = $838686, error
.assert auto_next = $83868A, error
.assert auto_done = $838695, error
.assert auto_none = $838698, error
.assert auto_rtl = $83869C, error
.assert auto_found = $83869D, error
.assert auto_jump = $83869E, error
.assert * = $8386A1, error                      ; the ball reset

; With 8-bit registers LDY #$0600 is LDY #$00, and its high byte with the
; CMP's opcode reads ASL $C9.
.segment "R838648_M1X1"
.org $838648
.a8
.i8
                tdc
                sta a:$0000
                ldy #$00
                asl z:$C9
auto8_end:                                      ; $83:8650: the interpreter goes on
.assert auto8_end = $838650, error

; The hand-over's second entry $83:852D and its candidate test $83:859F
; are 16-bit routines that the interpreter runs; their readings hold the
; first instruction their steps fix: the read of the move probe's flag and
; the transfer of D for its compare with the old page.
.segment "R83852D"
.org $83852D
.a16
.i16
second_entry:   lda a:$1BAC                     ; $83:852D
.assert second_entry = $83852D, error
.assert * <= $83859F, error

.segment "R83859F"
.org $83859F
.a16
.i16
candidate:      tdc                             ; $83:859F
                cmp a:$0000
.assert candidate = $83859F, error
.assert * <= $8385F0, error
