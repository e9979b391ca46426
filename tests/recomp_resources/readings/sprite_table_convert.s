; The sprite-piece table conversion: the packed table at $7E:C000 (group
; count, plane length, group table, four planes) becomes four parallel
; arrays of 16-bit cells from the output base on. Entries $80:947E (budget
; $FFFF) and $80:9482 (budget $0060) set the state block $0FA0-$0FB5 up;
; $80:94B7 converts whole groups until the table or the budget ends.
.include "reading.inc"

.segment "R80947E"
.org $80947E
.a16
.i16
convert_all:    ldx #$FFFF                      ; $80:947E: budget
                .byte $CF                       ; CMP $0060A2: passes over the next entry's load
convert_budgeted:   ldx #$0060                      ; $80:9482
cv_setup:       stx a:$0FB2                     ; $80:9485: budget
                sty a:$0FB0                     ; output base
                lda f:$7EC000
                and #$00FF
                sta a:$0FA2                     ; groups
                clc
                adc #$C003
                sta a:$0FA6                     ; plane 0 after the group table
                adc f:$7EC001
                sta a:$0FA8                     ; plane 1
                adc f:$7EC001
                sta a:$0FAA                     ; plane 2
                adc f:$7EC001
                sta a:$0FAC                     ; plane 3
                stz a:$0FA4
                stz a:$0FAE
convert:        phd                             ; $80:94B7
                phb
                lda #$0F00
                tcd                             ; the state block as direct page
                pea $7E00
                plb
                plb                             ; DB = $7E
cv_start:       ldx z:$B0                       ; $80:94C2: output offset
                stz z:$B4                       ; pieces in this call
cv_group:       sep #$20                        ; $80:94C6
.a8
                ldy z:$A4
                lda a:$C003,y                   ; the group's piece count
                beq cv_finished
cv_count:       sta z:$A0                       ; $80:94CF
                iny
                sty z:$A4
                clc                             ; the pieces of this call, 16 bits
                adc z:$B4
                sta z:$B4
                bcc cv_counted
cv_carry:       inc z:$B5                       ; $80:94DB
cv_counted:     ldy z:$AE                       ; $80:94DD: plane index
                lda z:$A0
                sta a:$0000,x                   ; first piece: the count
                .byte $CF                       ; CMP $00009E: passes over the next store
cv_next:        stz a:$0000,x                   ; $80:94E5: further pieces: 0
cv_piece:       lda ($AC),y                     ; $80:94E8: attributes
                and #$EF
                sta a:$6001,x
                lda ($AC),y
                and #$10
                beq cv_flag
cv_flag_set:    lda #$FF                        ; $80:94F5
cv_flag:        sta a:$0001,x                   ; $80:94F7
                stz a:$2001,x
                lda ($A6),y                     ; horizontal offset
                bpl cv_x
cv_x_neg:       dec a:$2001,x                   ; $80:9501
cv_x:           sta a:$2000,x                   ; $80:9504
                stz a:$4001,x
                lda ($A8),y                     ; vertical offset
                bpl cv_y
cv_y_neg:       dec a:$4001,x                   ; $80:950E
cv_y:           sta a:$4000,x                   ; $80:9511
                lda ($AA),y                     ; tile
                sta a:$6000,x
                iny
                inx
                inx
                dec z:$A0
                bne cv_next
cv_group_end:   sty z:$AE                       ; $80:9520
                dec z:$A2
                beq cv_finished
cv_budget:      rep #$20                        ; $80:9526
.a16
                lda z:$B4
                cmp z:$B2
                bcc cv_group
cv_stopped:     bra cv_out                      ; $80:952E: carry set
cv_finished:    clc                             ; $80:9530
cv_out:         stx z:$B0                       ; $80:9531
                rep #$20
.a16
                plb
                pld
                rtl                             ; $80:9537
.assert * <= $809539, error                     ; the sprite builder's set-up block
.assert convert_all = $80947E, error
.assert convert_budgeted = $809482, error
.assert cv_setup = $809485, error
.assert convert = $8094B7, error
.assert cv_start = $8094C2, error
.assert cv_group = $8094C6, error
.assert cv_count = $8094CF, error
.assert cv_carry = $8094DB, error
.assert cv_counted = $8094DD, error
.assert cv_next = $8094E5, error
.assert cv_piece = $8094E8, error
.assert cv_flag_set = $8094F5, error
.assert cv_flag = $8094F7, error
.assert cv_x_neg = $809501, error
.assert cv_x = $809504, error
.assert cv_y_neg = $80950E, error
.assert cv_y = $809511, error
.assert cv_group_end = $809520, error
.assert cv_budget = $809526, error
.assert cv_stopped = $80952E, error
.assert cv_finished = $809530, error
.assert cv_out = $809531, error

; The same bytes read with 8-bit registers from $80:947E and $80:9482: the
; budget loads are one byte long, and what follows is other instructions.
.segment "R80947E_M1X1"
.org $80947E
.a8
.i8
                ldx #$FF                        ; $80:947E
                sbc f:$60A2CF,x                 ; $80:9480: the rest of LDX #$FFFF and the CMP
cv8_end:        brk                             ; $80:9484: the interpreter goes on
.assert cv8_end = $809484, error

.segment "R809482_M1X1"
.org $809482
.a8
.i8
                ldx #$60                        ; $80:9482
cv8p_end:       brk                             ; $80:9484
.assert cv8p_end = $809484, error

; $80:94B7 with 8-bit registers: the set-up of D and DB reads as other
; instructions, which leave the caller's D and DB in place.
.segment "R8094B7_M1X1"
.org $8094B7
.a8
.i8
                phd                             ; $80:94B7
                phb
                lda #$00
                ora f:$00F45B                   ; $80:94BB
                ror a:$ABAB,x                   ; $80:94BF
cv8_start:      ldx z:$B0                       ; $80:94C2
.assert cv8_start = $8094C2, error
