; The per-side option panel of bank $A4: the key dispatcher $A4:AAF9 (the
; handler table $A4:AB17 lies on the cartridge), the shared value steps
; $A4:AB31/$A4:AB46, the bare returns $A4:AB5B/$A4:AB5C/$A4:ABC9, the
; activation $A4:AB5D with its all-ready check and yield, the ready mark's
; take-back $A4:ABB3, the cursor steps $A4:ABCA/$A4:ABDF, the value steps
; $A4:ABEF/$A4:AC0D, the value slot $A4:AC24 and count $A4:AC47, the
; openings of the item-3 and item-4 work $A4:AC9D/$A4:ACD5, the redraw of
; a side's value rows $A4:ACE9 and the value drawing $A4:AD08. D is the
; panel object's page, DB $81.
.include "reading.inc"

.segment "RA4AAF9"
.org $A4AAF9
.a8
.i8
dispatch:       ldx a:$11E6                     ; $A4:AAF9: the set index
                lda z:$22                       ; the side p
                cmp f:$87A65B,x
                rep #$20
                bcs dispatch_rtl
                lda z:$22                       ; $A4:AB06
                asl a
                tax
                lda a:$0028,x                   ; pad p + 1's new presses
                jsl $858153                     ; $A4:AB0D: key sound, X = 2k
dispatch_jump:  jmp ($AB17,x)                   ; $A4:AB11
dispatch_rtl:   rtl                             ; $A4:AB14
.assert dispatch = $A4AAF9, error
.assert dispatch_jump = $A4AB11, error
.assert * <= $A4AB17, error                     ; the handler table

.segment "RA4AB31"
.org $A4AB31
.a16
.i8
shared_up:      jsl $85804B                     ; $A4:AB31
                inc z:$6C
                lda z:$6C
                cmp #$000E
                bcc shared_up_step
                lda #$0001
                sta z:$6C
shared_up_step: inc z:$6E
                rtl
shared_down:    jsl $85804B                     ; $A4:AB46
                dec z:$6C
                lda z:$6C
                cmp #$0001
                bcs shared_down_step
                lda #$000D
                sta z:$6C
shared_down_step: inc z:$6E
                rtl
key_rtl_10:     rtl                             ; $A4:AB5B
key_rtl_11:     rtl                             ; $A4:AB5C
activate:       jsl $858063                     ; $A4:AB5D
                lda z:$22
                asl a
                tax
                lda z:$44,x                     ; the side's item
                cmp #$0003
                bne activate_item4
                jsr .loword(item3_work)
                bra activate_mark
activate_item4: cmp #$0004                      ; $A4:AB71
                bne activate_up
                jsr .loword(item4_work)
                jsr .loword(redraw_rows)
                rtl
activate_up:    jmp .loword(value_up)           ; $A4:AB7D
activate_mark:  lda a:$810A,x                   ; $A4:AB80
                tsb a:$146A
                ldx a:$11E6
                sep #$20
                lda a:$146A
                and a:$EA69,x
                cmp a:$EA69,x
                rep #$20
                beq all_ready
                bra ready_rtl
mark_clear:     trb a:$146A                     ; $A4:AB9A
                bra ready_rtl
.assert shared_up = $A4AB31, error
.assert shared_down = $A4AB46, error
.assert key_rtl_10 = $A4AB5B, error
.assert key_rtl_11 = $A4AB5C, error
.assert activate = $A4AB5D, error
.assert activate_up = $A4AB7D, error
.assert activate_mark = $A4AB80, error
.assert mark_clear = $A4AB9A, error
.assert * = $A4AB9F, error

.segment "RA4ABA0"
.org $A4ABA0
.a16
.i8
ready_rtl:      rtl                             ; $A4:ABA0
all_ready:      inc z:$30                       ; $A4:ABA1
                jsl $8586A8                     ; $A4:ABA3: the screen-task yield
yield_rtl:      rtl                             ; $A4:ABA7
.assert ready_rtl = $A4ABA0, error
.assert yield_rtl = $A4ABA7, error
.assert * = $A4ABA8, error                      ; the task's resume point

.segment "RA4ABB3"
.org $A4ABB3
.a16
.i8
take_back:      lda z:$22                       ; $A4:ABB3
                asl a
                tax
                lda a:$810A,x
                bit a:$146A
                bne mark_clear
                lda #$0003                      ; the cursor to item 3
                sta z:$44,x
                rtl
.assert take_back = $A4ABB3, error
.assert * <= $A4ABC9, error

.segment "RA4ABC9"
.org $A4ABC9
.a16
.i8
key_rtl_2:      rtl                             ; $A4:ABC9
cursor_prev:    lda z:$22                       ; $A4:ABCA
                asl a
                tax
                dec z:$44,x
                bpl cursor_count
                lda z:$42
                dec a
                sta z:$44,x
cursor_count:   jsr .loword(value_count)        ; $A4:ABD7
                jsl $85804B
                rtl
cursor_next:    lda z:$22                       ; $A4:ABDF
                asl a
                tax
                inc z:$44,x
                lda z:$44,x
                cmp z:$42
                bcc cursor_count
                stz z:$44,x
                bra cursor_count
value_down:     jsr .loword(value_slot)         ; $A4:ABEF
                lda z:$44,x
                cmp #$0003
                bcs value_draw
                lda a:$1500,y
                dec a
                bpl value_store
                lda z:$64,x
                dec a
value_store:    sta a:$1500,y                   ; $A4:AC02
                jsl $85804B
value_draw:     jsr .loword(draw_value)         ; $A4:AC09
                rtl
value_up:       jsr .loword(value_slot)         ; $A4:AC0D
                lda z:$44,x
                cmp #$0003
                bcs value_draw
                lda a:$1500,y
                inc a
                cmp z:$64,x
                bcc value_store
                lda #$0000
                bra value_store
value_slot:     lda z:$22                       ; $A4:AC24
                asl a
                tax
                ldy z:$44,x
                lda a:$EA48,y
                and #$00FF
                sta z:$C0
                txa
                clc
                adc z:$C0
                tay
                rts
.assert key_rtl_2 = $A4ABC9, error
.assert cursor_prev = $A4ABCA, error
.assert cursor_count = $A4ABD7, error
.assert cursor_next = $A4ABDF, error
.assert value_down = $A4ABEF, error
.assert value_store = $A4AC02, error
.assert value_draw = $A4AC09, error
.assert value_up = $A4AC0D, error
.assert value_slot = $A4AC24, error
.assert * <= $A4AC47, error

.segment "RA4AC47"
.org $A4AC47
.a16
.i8
value_count:    lda z:$22                       ; $A4:AC47
                asl a
                tax
                ldy z:$44,x
                lda a:$EA43,y
                and #$0007
                sta z:$64,x
                rts
.assert value_count = $A4AC47, error
.assert * <= $A4AC9D, error

; The item-3 and item-4 work: their openings; the rest is the interpreter's.
.segment "RA4AC9D"
.org $A4AC9D
.a16
.i8
item3_work:     phx                             ; $A4:AC9D
                ldx #$00
item3_end:                                      ; $A4:ACA0
.assert item3_work = $A4AC9D, error
.assert item3_end = $A4ACA0, error

.segment "RA4ACD5"
.org $A4ACD5
.a16
.i8
item4_work:     ldx #$00                        ; $A4:ACD5
item4_end:                                      ; $A4:ACD7
.assert item4_work = $A4ACD5, error
.assert item4_end = $A4ACD7, error

.segment "RA4ACE9"
.org $A4ACE9
.a16
.i8
redraw_rows:    lda z:$22                       ; $A4:ACE9
                asl a
                tax
                lda z:$44,x
                pha
                stz z:$44,x
redraw_loop:    phx                             ; $A4:ACF2
                jsr .loword(draw_value)
                plx
                inc z:$44,x
                lda z:$44,x
                cmp #$0003
                bcc redraw_loop
                lda z:$22
                asl a
                tax
                pla
                sta z:$44,x
                rts
draw_value:     jsr .loword(value_slot)         ; $A4:AD08
                lda z:$44,x
                cmp #$0002
                bcs draw_item2
                pha                             ; items 0 and 1: one glyph
                lda a:$1500,y
                adc #$CB09
                tay
                pla
                asl a
                tax
                lda z:$22
                asl a
                asl a
                sta z:$C0
                txa
                clc
                adc z:$C0
                tax
                lda a:$EA51,x
                tax
                lda #$0001
                jsl $858B13
                rts
.assert redraw_rows = $A4ACE9, error
.assert redraw_loop = $A4ACF2, error
.assert draw_value = $A4AD08, error
.assert * = $A4AD34, error

.segment "RA4AD38"
.org $A4AD38
.a16
.i8
draw_item2:     bne draw_rts                    ; $A4:AD38: items 3 and up
                lda z:$22
                asl a
                tax
                lda a:$EA61,x
                tax
                lda a:$1500,y
                beq draw_string
                ldy #$FA
                dex
                lda #$0005
                jsl $858B13
draw_rts:       rts                             ; $A4:AD51
draw_string:    ldy #$FF                        ; $A4:AD52
                dex
                lda #$0205
string_tail:    jsl $858DA4                     ; $A4:AD58
                rts                             ; $A4:AD5C
.assert draw_item2 = $A4AD38, error
.assert draw_rts = $A4AD51, error
.assert draw_string = $A4AD52, error
.assert string_tail = $A4AD58, error
.assert * = $A4AD5D, error
