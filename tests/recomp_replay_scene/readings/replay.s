; The replay scene of bank $98: the scene rebuild $98:F1F8, the frame
; drawer $98:F24C with its follower copy $98:F372 and the sprite words of
; the frames ahead $98:F57C, the snapshot's record loader $98:F34B, save
; $98:F385 with its record writer $98:F3EA, put-back $98:F41D with its
; follower put-back $98:F4BB, the toggle list $98:F4D1, the restore $98:F4ED
; and the pending-tile pass $98:F55C.
;
; Fitted between the stated addresses. The drawer reaches its work words
; $0018-$001C absolutely while D walks the object pages, and pulls D at
; $98:F346 before its long jump at $98:F347. The record writer's store of
; the height byte ends REP #$20 and CLC, and it clears the carry again
; before adding the step word to D. The pending-tile pass ends at $98:F579,
; three bytes short of $98:F57C. The save and the put-back reach the step
; word $0000 and the view origin absolutely, since D is the caller's or an
; object's there.
.include "reading.inc"

.segment "R98F1F8"
.org $98F1F8
.a16
.i16
rebuild:        lda #$0001                      ; $98:F1F8
                sta z:$E4
                jsl $8BCFAF                     ; $98:F1FD: team colours
                jsl $A4E0B3                     ; stadium constructor
ctor_return:    jsl $83CB5B                     ; $98:F205: view scale
                jsl $838080                     ; team directions
                jsl $838000                     ; the follower record $1AA0
                jsl $8380D9                     ; counter step
                jsl $83D4F2                     ; object step set-up
                jsl $83C94F                     ; both teams' players
                jsl $83DF33                     ; formation step
                jsl $98F4D1                     ; $98:F221: toggle list
                jsl $98F385                     ; $98:F225: save the snapshot
                ldx #$0500                      ; $98:F229
rebuild_clear:  stz z:$14,x                     ; the players' frames
                txa
                clc
                adc #$0100
                tax
                cpx #$1B00
                bcc rebuild_clear
                stz a:$0AB4                     ; the extra objects' frames
                stz a:$0AE4
                stz a:$0BB4
                stz a:$0BE4
                stz a:$0CB4
                stz a:$0CE4
                rtl                             ; $98:F24B
.assert rebuild = $98F1F8, error
.assert rebuild + 2 = $98F1FA, error            ; the 8-bit reading's end
.assert ctor_return = $98F205, error

; $98:F24C: one replay frame. A = the end offset E, Y = the header H.
draw_frame:     stz a:$11E0                     ; $98:F24C: a fresh upload budget
                sta z:$1A
                sta z:$1E
                tya
                clc
draw_adc:       adc #$0006                      ; $98:F255
                sta z:$1C                       ; the first record
                sta z:$18
                phd
                lda #$0400                      ; the ball
                tcd
                jsl $80DCA9                     ; $98:F261
                jsl $80DCBD                     ; $98:F265
                pld
                jsr .loword(sprite_words)       ; $98:F26A
                stz a:$1BF0
                stz a:$1C20
                stz a:$1C50
                ldx #$0500
draw_hide:      lda #$0001                      ; $98:F279: not shown yet
                sta z:$1E,x
                txa
                clc
                adc #$0100
                tax
                cpx #$1B00
                bcc draw_hide
                lda z:$1C                       ; $98:F289
                cmp z:$1A
                bne draw_records
                rtl                             ; $98:F28F: no records
draw_records:   phd                             ; $98:F290
draw_record:    ldx a:$0018                     ; $98:F291
                lda f:$7F0000,x
                and #$FF00                      ; the record's page
                tcd
                stz z:$1E
                jsr .loword(load_record)        ; $98:F29E
                lda a:$11E0                     ; $98:F2A1
                cmp a:$11E2
                bcs draw_place
                lda f:$7F0002,x
                cmp z:$14
                beq draw_place
                sta z:$14                       ; $98:F2B1
                jsl $84E888                     ; $98:F2B3
draw_place:     jsl $80DCA9                     ; $98:F2B7
                jsl $80DCF7                     ; $98:F2BB
                lda z:$10                       ; $98:F2BF
                beq draw_next
                jsl $80E4CF                     ; $98:F2C3
draw_next:      lda a:$0018                     ; $98:F2C7
                clc
                adc #$0009
                sta a:$0018
                cmp a:$001A
                bcc draw_record
                lda a:$001C                     ; $98:F2D6: X = H
                sec
                sbc #$0006
                tax
                lda f:$7F0003,x                 ; byte H+4
                and #$FF00
                ldy #$1AA0
                jsr .loword(follower_copy)      ; $98:F2E8
                lda a:$11E6                     ; $98:F2EB
                asl a
                tay
                lda a:$AEDD,y
                tay
                lda f:$7F0004,x                 ; byte H+5
                and #$FF00
                jsr .loword(follower_copy)      ; $98:F2FB
.macro extra_one record
                lda #record
                tcd
                ldy z:$1C
                beq :+
                jsl $98FB7B
:
.endmacro
extras:         extra_one $0AA0                 ; $98:F2FE
                extra_one $0AD0
                extra_one $0BA0
                extra_one $0BD0
                extra_one $0CA0
                extra_one $0CD0
draw_end:       pld                             ; $98:F346
draw_jml:       jml $8380E0                     ; $98:F347: its RTL returns to our caller
.assert draw_frame = $98F24C, error
.assert draw_adc + 2 = $98F257, error           ; the 8-bit reading's end
.assert draw_records = $98F290, error
.assert draw_place = $98F2B7, error
.assert extras = $98F2FE, error
.assert extras + 8 = $98F306, error
.assert draw_end = $98F346, error

; $98:F34B: load one snapshot or replay record at $7F:X into the page at D.
load_record:    lda f:$7F0004,x                 ; $98:F34B
                sta z:$08
                lda f:$7F0006,x
                sta z:$0C
                sta z:$12
                lda f:$7F0007,x                 ; the height byte in the high half
                and #$FF00
                bpl load_height
                ora #$00FF
load_height:    xba
                sta z:$10
                lda f:$7F0000,x
                and #$00FF
                sta z:$04
                rts
.assert load_record = $98F34B, error

; $98:F372: follower record Y onto the page A.
follower_copy:  phx                             ; $98:F372
                tax
                sta a:$002C,y
                lda a:$0008,x
                sta a:$0008,y
                lda a:$000C,x
                sta a:$000C,y
                plx
                rts
.assert follower_copy = $98F372, error

; $98:F385: save the live scene into the snapshot.
save:           phd                             ; $98:F385
save_ldx:       ldx #$7700
save_lda:       lda #$0100                      ; $98:F389
                sta a:$0000
                ldy #$0017
                lda #$0400
save_pages:     jsr .loword(write_record)       ; $98:F395
                bne save_pages
                lda #$0100
                sta a:$0000
                ldy #$0002
                lda #$04A0
save_tops:      jsr .loword(write_record)
                bne save_tops
                lda a:$1ACC                     ; the followers' pages
                sta f:$7F77F0
                lda a:$1AFC
                sta f:$7F77F2
                lda a:$1B2C
                sta f:$7F77F4
                lda a:$1B5C
                sta f:$7F77F6
                lda a:$1B8C
                sta f:$7F77F8
                lda #$0500
                tcd
                ldx #$D79C
save_sprite:    lda z:$5C
                sta f:$7E0000,x
                inx
                inx
                tdc
                clc
                adc #$0100
                tcd
                cmp #$1B00
                bcc save_sprite
                pld
                rtl
.assert save = $98F385, error
.assert save_lda + 1 = $98F38A, error           ; the 8-bit reading's end

; $98:F3EA: write the record of the object A at $7F:X.
write_record:   tcd                             ; $98:F3EA
                lda z:$04
                and #$00FF
                sta f:$7F0000,x
                lda z:$14
                sta f:$7F0002,x
                lda z:$08
                sta f:$7F0004,x
                lda z:$0C
                sta f:$7F0006,x
                sep #$20
                lda z:$10
                sta f:$7F0008,x
                rep #$20
                clc
                txa
                adc #$0009
                tax
                tdc
                clc
                adc a:$0000
                dey
                rts
.assert write_record = $98F3EA, error

; $98:F41D: put the snapshot back.
put_back:       phd                             ; $98:F41D
                ldx #$7700
put_lda:        lda #$0400                      ; $98:F421
put_pages:      tcd
                jsr .loword(load_record)
                stz z:$20
                lda f:$7F0002,x
                sta z:$14
                txa
                clc
                adc #$0009
                tax
                tdc
                clc
                adc #$0100
                cmp #$1B00
                bcc put_pages
                lda #$04A0
put_tops:       tcd
                jsr .loword(load_record)
                lda f:$7F0002,x
                sta z:$14
                stz z:$20
                txa
                clc
                adc #$0009
                tax
                tdc
                clc
                adc #$0100
                cmp #$06A0
                bcc put_tops
.macro put_follower record, saved
                ldx #record
                lda f:saved
                jsr .loword(follower_back)
.endmacro
                put_follower $1AA0, $7F77F0
                put_follower $1AD0, $7F77F2
                put_follower $1B00, $7F77F4
                put_follower $1B30, $7F77F6
                put_follower $1B60, $7F77F8
                lda f:$7F77FA                   ; the view origin
                sta a:$0098
                lda f:$7F77FC
                sta a:$009A
                lda #$0500
                tcd
                ldx #$D79C
put_sprite:     lda f:$7E0000,x
                sta z:$5C
                inx
                inx
                tdc
                clc
                adc #$0100
                tcd
                cmp #$1B00
                bcc put_sprite
                pld
                rtl
.assert put_back = $98F41D, error
.assert put_lda + 1 = $98F422, error            ; the 8-bit reading's end

; $98:F4BB: put one follower back onto its saved page (A, Z from its load).
follower_back:  beq follower_rts                ; $98:F4BB
                tay
                sta a:$002C,x
                lda a:$0008,y
                eor #$4000
                sta a:$0008,x
                lda a:$000C,y
                sta a:$000C,x
follower_rts:   rts
.assert follower_back = $98F4BB, error

; $98:F4D1: flip bit 14 of x of every object of the list $8B:DC00.
toggle:         phb                             ; $98:F4D1
                pea $8B00
                plb
                plb
                ldy #$DC00
toggle_next:    lda a:$0000,y
                beq toggle_end
                tax
                lda z:$08,x
                eor #$4000
                sta z:$08,x
                iny
                iny
                bra toggle_next
toggle_end:     plb
                rtl
.assert toggle = $98F4D1, error

; $98:F4ED: the match scene back after the replay.
restore:        phd                             ; $98:F4ED
                jsl $98F41D                     ; $98:F4EE
                jsl $98F4D1                     ; $98:F4F2
                jsl $83CBC5                     ; $98:F4F6
                jsl $83CFB7                     ; $98:F4FA
                stz a:$09BE                     ; $98:F4FE
restore_walk:   lda #$0500                      ; $98:F501
                tcd
restore_page:   lda z:$1E                       ; $98:F505
                bne restore_next
                stz z:$20
                jsl $84E888                     ; $98:F50B
restore_next:   tdc                             ; $98:F50F
                clc
                adc #$0100
                tcd
                cmp #$1B00
                bne restore_page
restore_top1:   lda #$04A0                      ; $98:F51A
                tcd
                lda z:$1E
                bne restore_top2
                jsl $84E888                     ; $98:F522
restore_top2:   lda #$05A0                      ; $98:F526
                tcd
                lda z:$1E
                bne restore_extras
                jsl $84E888                     ; $98:F52E
restore_extras: stz a:$0AB4                     ; $98:F532
                stz a:$0AE4
                stz a:$0BB4
                stz a:$0BE4
                stz a:$0CB4
                stz a:$0CE4
                stz a:$0ABE
                stz a:$0AEE
                stz a:$0BBE
                stz a:$0BEE
                stz a:$0CBE
                stz a:$0CEE
                jsl $98FB34                     ; $98:F556
                pld
                rtl                             ; $98:F55B
.assert restore = $98F4ED, error
.assert restore_walk = $98F501, error
.assert restore_page = $98F505, error
.assert restore_next = $98F50F, error
.assert restore_top1 = $98F51A, error
.assert restore_top2 = $98F526, error
.assert restore_extras = $98F532, error

; $98:F55C: the tiles of on-screen pages whose upload counter is set, from
; the page D up to $1A00.
pending:        phd                             ; $98:F55C
                tdc
pending_page:   tcd
                lda z:$20
                beq pending_next
                lda z:$1E
                bne pending_next
                stz z:$20
                jsl $84E888
pending_next:   tdc
                clc
                adc #$0100
                cmp #$1B00
                bne pending_page
                pld
                rtl
.assert pending = $98F55C, error
.assert * <= $98F57C, error

; $98:F57C: the players' sprite words from the eleven frames that follow the
; one drawn, when the recording holds that many.
.segment "R98F57C"
.org $98F57C
.a16
.i16
sprite_words:   lda a:$18A4                     ; $98:F57C
                sec
                sbc #$0002
                sec
                sbc a:$18AA
                bpl words_count
                clc
                adc #$0400
words_count:    cmp #$0016
                bcs words_fill
                rts
words_fill:     lda #$000B
                sta z:$02
                lda a:$18AA
                sta z:$00
                ldy #$0500
words_frame:    ldx z:$00
                lda f:$7F0000,x                 ; the frame's offset
                tax
                lda f:$7F0011,x
                sta a:$005E,y
                lda #$863F
                sta a:$005C,y
                lda f:$7F0013,x
                sta a:$0B5E,y
                lda #$963F
                sta a:$0B5C,y
                dec z:$02
                beq words_rts
                tya
                clc
                adc #$0100
                tay
                lda z:$00
                inc a
                inc a
                cmp #$0400
                bcc words_slot
                lda #$0000
words_slot:     sta z:$00
                bra words_frame
words_rts:      rts
.assert sprite_words = $98F57C, error
.assert * <= $98F691, error

; With 8-bit registers, as far as the readings differ.
.segment "R98F1F8_M1X1"
.org $98F1F8
.a8
.i8
                lda #$01
                brk                             ; $98:F1FA
.segment "R98F24C_M1X1"
.org $98F24C
.a8
.i8
                stz a:$11E0
                sta z:$1A
                sta z:$1E
                tya
                clc
                adc #$06
                brk                             ; $98:F257
.segment "R98F385_M1X1"
.org $98F385
.a8
.i8
                phd
                ldx #$00
                adc [$A9],y
                brk                             ; $98:F38A
.segment "R98F41D_M1X1"
.org $98F41D
.a8
.i8
                phd
                ldx #$00
                adc [$A9],y
                brk                             ; $98:F422
