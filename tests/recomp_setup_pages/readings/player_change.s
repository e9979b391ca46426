; The player-change set-up: each team's live first eleven compared with the
; copy saved when the match loop closed, the first change kept in the
; team's change word ($1E6C / $1E6E), and the flags of $19D4 set from the
; squad record of the first team's changed player.
.include "reading.inc"

; The special match types: no change is looked for.
.segment "R83C713"
.org $83C713
.a16
.i16
change_none:    lda #$FFFF                      ; $83:C713
                sta a:$1E6C
                sta a:$1E6E
change_none_rtl: rtl                            ; $83:C71C
.assert change_none = $83C713, error
.assert change_none_rtl = $83C71C, error

change_setup:   lda a:$00E8                     ; $83:C71D: the match type
                cmp #$0004
type_bcs:       bcs change_none                 ; $83:C723
                phb
                pea $7E00
                plb
                plb
team1_word:     lda a:$1E6C                     ; $83:C72B
                bmi team2_word
                lda #$1E6C
                ldx #$D864                      ; the saved line-up
                ldy #$3F90                      ; the live line-up
compare1:       jsr .loword(compare_team)       ; $83:C739
team2_word:     lda a:$1E6E                     ; $83:C73C
                bmi setup_plb
                lda #$1E6E
                ldx #$D878
                ldy #$3FA4
compare2:       jsr .loword(compare_team)       ; $83:C74A
setup_plb:      plb                             ; $83:C74D
                rtl                             ; $83:C74E
.assert change_setup = $83C71D, error
.assert type_bcs = $83C723, error
.assert team1_word = $83C72B, error
.assert compare1 = $83C739, error
.assert team2_word = $83C73C, error
.assert compare2 = $83C74A, error
.assert setup_plb = $83C74D, error

; One team: X = the saved line-up, Y = the live one, A = the change word.
compare_team:   stx z:$00                       ; $83:C74F
                sty z:$02
                sta z:$04
                sep #$20
                lda #$0B
                sta z:$08
saved_next:     lda a:$0000,x                   ; $83:C75B: a saved entry
                bit #$20
                bne saved_step
                ldy z:$02
                pha
                lda #$0B
                sta z:$0A
                pla
saved_find:     cmp a:$0000,y                   ; $83:C76A
                beq saved_step
                iny
                dec z:$0A
                bne saved_find
                bra gone_found
saved_step:     inx                             ; $83:C776
                dec z:$08
                bne saved_next
no_change:      rep #$20                        ; $83:C77B
                lda #$FFFF
                sta ($04)
                rts                             ; $83:C782
.a8
gone_found:     ldy #$0001                      ; $83:C783: b left the eleven
                sta ($04),y
                lda ($04),y
                beq slot_zero
                cmp #$0B
                beq slot_zero
                ldx z:$02
                lda #$0B
                sta z:$08
live_next:      lda a:$0000,x                   ; $83:C796: a live entry
                bit #$20
                bne live_step
                ldy z:$00
                pha
                lda #$0B
                sta z:$0A
                pla
live_find:      cmp a:$0000,y                   ; $83:C7A5
                beq live_step
                iny
                dec z:$0A
                bne live_find
                rep #$20                        ; $83:C7AF: the new entry's slot
                txa
                sec
                sbc z:$02
                sep #$20
                sta ($04)
                rep #$20
                rts                             ; $83:C7BB
.a8
live_step:      inx                             ; $83:C7BC
                dec z:$08
                bne live_next
                bra no_change
.a8
slot_zero:      lda #$00                        ; $83:C7C3
                sta ($04)
                rep #$20
                rts                             ; $83:C7C9
.assert compare_team = $83C74F, error
.assert saved_next = $83C75B, error
.assert saved_find = $83C76A, error
.assert saved_step = $83C776, error
.assert no_change = $83C77B, error
.assert gone_found = $83C783, error
.assert live_next = $83C796, error
.assert live_find = $83C7A5, error
.assert live_step = $83C7BC, error
.assert slot_zero = $83C7C3, error
.assert * <= $83C7CB, error

.segment "R83C7CB"
.org $83C7CB
.a16
.i16
change_flags:   stz a:$19D4                     ; $83:C7CB
                ldx #$3E00                      ; team 1's squad records
                ldy #$3F90
                lda a:$1E6C
                bpl flags_team                  ; $83:C7D7
                ldx #$3EC8
                ldy #$3FA4
                lda a:$1E6E
                bpl flags_team                  ; $83:C7E2
flags_rtl:      rtl                             ; $83:C7E4
flags_team:     phb                             ; $83:C7E5
                pea $7E00
                plb
                plb
                stx z:$06
                sty z:$08
flags_and:      and #$00FF                      ; $83:C7EF: the slot
                tay
                lda ($08),y
                and #$00FF
                tax
flags_record:   jsr $CA79                       ; $83:C7F9
                lda a:$0000,x                   ; $83:C7FC: speed
                and #$000F
                cmp #$0007
                bcc flags_stamina
                lda #$8000
                tsb a:$19D4
flags_stamina:  lda a:$0004,x
                and #$000F
                cmp #$0007
                bcc flags_fixed
                lda #$4000
                tsb a:$19D4
flags_fixed:    lda a:$0002                     ; the fixed word $7E:0002
                and #$00F0
flags_shift:    jsr $CA74
                cmp #$0007
                bcc flags_sum
                lda #$2000
                tsb a:$19D4
flags_sum:      stz z:$00
                ldy #$0004
flags_byte:     lda a:$0000,x
                and #$000F
                clc
                adc z:$00
                sta z:$00
                lda a:$0000,x
                and #$00F0
flags_high:     jsr $CA74
                clc
                adc z:$00
                sta z:$00
                inx
                dey
                bne flags_byte
                lda a:$0000,x                   ; byte 4's low nibble
                and #$000F
                clc
                adc z:$00
                cmp #$003F
                bcc flags_plb
                lda #$1000
                tsb a:$19D4
flags_plb:      plb
                rtl
.assert change_flags = $83C7CB, error
.assert flags_rtl = $83C7E4, error
.assert flags_team = $83C7E5, error
.assert flags_and + 2 = $83C7F1, error          ; where the 8-bit reading stops
.assert * <= $83C870, error

; With 8-bit registers the index immediates are one byte long: the bytes
; after LDX #$00 read as ROL and AND long, X.
.segment "R83C7CB_M1X1"
.org $83C7CB
.a8
.i8
                stz a:$19D4                     ; $83:C7CB
                ldx #$00
                rol a:$90A0,x
                and f:$1E6CAD,x
                bpl flags_team                  ; $83:C7D7
                ldx #$C8
                rol a:$A4A0,x
                and f:$1E6EAD,x
                bpl flags_team                  ; $83:C7E2
                rtl                             ; $83:C7E4
                phb                             ; $83:C7E5
                pea $7E00
                plb
                plb
                stx z:$06
                sty z:$08
                and #$FF
.assert * = $83C7F1, error

; With an 8-bit accumulator the compare takes a one-byte immediate.
.segment "R83C71D_M1X1"
.org $83C71D
.a8
.i8
                lda a:$00E8                     ; $83:C71D
                cmp #$04
.assert * = $83C722, error
