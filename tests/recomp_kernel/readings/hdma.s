; HDMA slot masks: slot on and off in the two mask words (shared tails
; $8E98 and $8EAA) and all slots off, as the 16-bit readings; the 8-bit
; accumulator readings of the two slot-off routines follow.
.include "reading.inc"

.segment "R808E70"
.org $808E70
.a16
.i16
slot_on_1:      phb                             ; $80:8E70
                pea $8181
                plb
                plb
                lda z:$56
                ora a:$8172,y
                bra mask_tail_1
slot_on_2:      phb                             ; $80:8E7D
                pea $8181
                plb
                plb
                lda z:$58
                ora a:$8172,y
                bra mask_tail_2
slot_off_1:     phb                             ; $80:8E8A
                pea $8181
                plb
                plb
                lda a:$8172,y
off_eor_1:      eor #$FFFF
                and z:$56
mask_tail_1:    sta z:$56                       ; $80:8E98, shared with $80:8E70
                plb
                rtl
slot_off_2:     phb                             ; $80:8E9C
                pea $8181
                plb
                plb
                lda a:$8172,y
off_eor_2:      eor #$FFFF
                and z:$58
mask_tail_2:    sta z:$58                       ; $80:8EAA, shared with $80:8E7D
                plb
                rtl
all_off:        stz z:$56                       ; $80:8EAE
                stz z:$58
                rtl
.assert slot_on_1 = $808E70, error
.assert slot_on_2 = $808E7D, error
.assert slot_off_1 = $808E8A, error
.assert mask_tail_1 = $808E98, error
.assert slot_off_2 = $808E9C, error
.assert mask_tail_2 = $808EAA, error
.assert all_off = $808EAE, error
.assert * = $808EB3, error                      ; the loader follows

; With an 8-bit accumulator EOR #$FFFF splits: EOR #$FF, then the second $FF
; opens a long SBC over the AND and the store.
.segment "R808E93_M1X1"
.org $808E93
.a8
.i8
                eor #$FF
                sbc f:$855625,x
                lsr z:$AB,x
                rtl
.assert * = $808E9C, error

.segment "R808EA5_M1X1"
.org $808EA5
.a8
.i8
                eor #$FF
                sbc f:$855825,x
                cli
                plb
                rtl
.assert * = $808EAE, error

; ---- The per-frame HDMA set-up -----------------------------------------------------
.segment "R808EB3"
.org $808EB3
.a16
.i16
loader:         sep #$20                        ; $80:8EB3
                lda a:$1EF2
                beq loader_enable
                ldx #$4370                      ; $80:8EBA: channel 7's registers
                lda #$07
loader_channel: sta z:$08                       ; $80:8EBF
                rep #$20
                and #$00FF
                asl a
                asl a
                asl a
                tay
                lda a:$1E00,y                   ; descriptor +0/+1 (D = 0: $00,X is $43c0)
                sta z:$00,x
                lda a:$1E02,y                   ; +2/+3
                sta z:$02,x
                sep #$20
                lda a:$1E04,y
                sta z:$04,x
                lda a:$1E07,y
                sta z:$07,x
                rep #$20
                txa
                sec
                sbc #$0010
                tax
                sep #$20
                lda z:$08
                dec a
                bmi loader_last
                cmp a:$1EF6
                bcs loader_channel
loader_last:    lda a:$1EF2                     ; $80:8EF4
loader_enable:  sta a:$420C                     ; $80:8EF7
                rep #$20
                rtl                             ; $80:8EFC
.assert loader = $808EB3, error
.assert loader_channel = $808EBF, error
.assert loader_last = $808EF4, error
.assert loader_enable = $808EF7, error
.assert * <= $808F04, error

.segment "R808F04"
.org $808F04
.a16
.i16
rebuild:        rep #$20                        ; $80:8F04
rebuild_ldy:    ldy #$0007
                sty z:$08
                ldx #$0000
                lda z:$56
                jsr .loword(mask_walk)          ; $80:8F10
                ldx #$0020                      ; $80:8F13
                lda z:$58
                jsr .loword(mask_walk)          ; $80:8F18
                ldy z:$08                       ; $80:8F1B
                iny
                lda #$0000
                cpy #$0008
                bcs rebuild_store
                lda a:$816A,y                   ; $80:8F26
rebuild_store:  sta a:$1EF2                     ; $80:8F29
                rtl
mask_walk:      beq walk_done                   ; $80:8F2D
                ldy #$0010
                sty z:$0A
walk_bit:       lsr a                           ; $80:8F34
                bcc walk_next
                pha                             ; $80:8F37
                phx
                jsr .loword(slot_build)         ; $80:8F39
                plx                             ; $80:8F3C
                pla
walk_next:      inx                             ; $80:8F3E
                inx
                dec z:$0A
                bne walk_bit
walk_done:      rts                             ; $80:8F44
slot_build:     lda z:$6A                       ; $80:8F45
                beq slot_list
                lda a:$81C8,x
                beq slot_list
                rts                             ; $80:8F4E
slot_list:      ldy a:$8192,x                   ; $80:8F4F
slot_entry:     lda z:$08                       ; $80:8F52
                asl a
                asl a
                asl a
                ora #$1E00
                tax
                sep #$20
                lda a:$0000,y
                cmp #$FF
                bne slot_fill
                rep #$20                        ; $80:8F64: the list's end
                rts
slot_fill:      sta a:$0000,x                   ; $80:8F67
                lda a:$0001,y
                sta a:$0001,x
                rep #$20
                stz z:$06
                lda a:$0002,y
                cmp #$FFFF
                bne slot_channel
                inc z:$06                       ; $80:8F7C: a conditional entry
                lda a:$0004,y
                sta z:$00
                lda a:$0005,y
                sta z:$01
                tya
                clc
                adc #$0007
                tay
                lda [$00]
                lsr a
                lda a:$0000,y
                bcc slot_channel
                lda a:$0002,y                   ; $80:8F96
slot_channel:   jsr .loword(channel_build)      ; $80:8F99
                iny                             ; $80:8F9C
                iny
                iny
                iny
                dec z:$08
                bne slot_entry
                rts                             ; $80:8FA4
channel_build:  phy                             ; $80:8FA5
                tay
                sep #$20
                lda a:$0000,y
                sta a:$0002,x
                sta z:$00
                lda a:$0001,y
                sta a:$0003,x
                sta z:$01
                lda a:$0002,y
                sta a:$0004,x
                sta a:$0007,x
                sta z:$02
                sta z:$05
                rep #$20
                stx z:$10
                lda z:$00
                sec
                sbc #$0010
                sta z:$03
                sep #$20
                ldx a:$0003,y
                cpx #$FFFF
                beq channel_done
                lda z:$06                       ; $80:8FDC
                bne channel_copy
                lda [$03]                       ; $80:8FE0
                lsr a
                bcc channel_copy
                rep #$20                        ; $80:8FE5: the alternate list
                lda z:$00
                clc
                adc #$0008
                sta z:$00
                ldx z:$10
                sta a:$0002,x
                sep #$20
                ldx a:$0005,y
channel_copy:   ldy #$0000                      ; $80:8FF9
copy_group:     lda a:$0000,x                   ; $80:8FFC
                sta [$00],y
                beq channel_done
                iny                             ; $80:9003
                rep #$20
                lda a:$0001,x
                sta [$00],y
                sep #$20
                iny
                iny
                inx
                inx
                inx
                bra copy_group
channel_done:   rep #$20                        ; $80:9014
                ply
                rts                             ; $80:9017
.assert rebuild = $808F04, error
.assert rebuild_ldy + 2 = $808F08, error        ; where LDY #$07 ends with 8-bit index registers
.assert rebuild_store = $808F29, error
.assert mask_walk = $808F2D, error
.assert walk_bit = $808F34, error
.assert walk_next = $808F3E, error
.assert walk_done = $808F44, error
.assert slot_build = $808F45, error
.assert slot_list = $808F4F, error
.assert slot_entry = $808F52, error
.assert slot_fill = $808F67, error
.assert slot_channel = $808F99, error
.assert channel_build = $808FA5, error
.assert channel_copy = $808FF9, error
.assert copy_group = $808FFC, error
.assert channel_done = $809014, error

; With 8-bit index registers LDY #$07 ends at $8F08 (the byte there is $00).
.segment "R808F06_M1X1"
.org $808F06
.a16
.i8
                ldy #$07
rebuild_m1_end: brk                             ; $80:8F08
.assert rebuild_m1_end = $808F08, error
