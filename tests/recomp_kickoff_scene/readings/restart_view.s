; The special match types' resources ($A4:D652) and the restart view set-up
; ($A4:D685) with its two views: the stadium's default view ($A4:D6B2) and
; the view centred on the restart point ($A4:D6C5). The view jump table
; $A4:D696 is cartridge data.
.include "reading.inc"

.segment "RA4D652"
.org $A4D652
.a16
.i16
type_res:       lda z:$E8                       ; $A4:D652
res_cmp:        cmp #$0004                      ; $A4:D654
                bcc res_set6
                bne res_type5
                lda a:$1F94                     ; type 4: the settings word
                sta a:$1E4C
                bra res_load
res_type5:      lda #$0001
                sta a:$1E4C
                lda #$0003
                sta z:$86
res_load:       ldx #$8DC3
                jsl $80B527
res_set6:       lda a:$11E6
                cmp #$0006
                bne res_done
                ldx #$8BF3
                jsl $80B527
res_done:       rtl
.assert type_res = $A4D652, error
.assert res_cmp + 2 = $A4D656, error            ; where CMP #$04 ends at 8 bits
.assert * <= $A4D685, error

.segment "RA4D652_M1X1"
.org $A4D652
.a8
.i8
                lda z:$E8
                cmp #$04
res_m1_end:                                     ; $A4:D656
.assert res_m1_end = $A4D656, error

.segment "RA4D685"
.org $A4D685
.a16
.i16
restart_view:   lda z:$E8                       ; $A4:D685
view_cmp:       cmp #$0004                      ; $A4:D687
                bcs view_special
                lda z:$C0
                asl a
                tax
view_jmp:       jmp ($D696,x)                   ; $A4:D690
view_special:   jmp .loword(special_spot)       ; $A4:D693
.assert restart_view = $A4D685, error
.assert view_cmp + 2 = $A4D689, error           ; where CMP #$04 ends at 8 bits
.assert view_special = $A4D693, error
.assert * = $A4D696, error                      ; the view jump table

.segment "RA4D685_M1X1"
.org $A4D685
.a8
.i8
                lda z:$E8
                cmp #$04
view_m1_end:                                    ; $A4:D689
.assert view_m1_end = $A4D689, error

; The stadium's default view.
.segment "RA4D6B2"
.org $A4D6B2
.a16
.i16
default_view:   lda z:$86                       ; $A4:D6B2
                asl a
                asl a
                tax
                lda a:$EC67,x
                sta z:$98
                lda a:$EC69,x
                sta z:$9A
                jml $8B8C90
.assert default_view = $A4D6B2, error
.assert * = $A4D6C5, error

; The view centred on the restart point, or on the pitch centre line at
; the far touchline while a player change is pending.
.segment "RA4D6C5"
.org $A4D6C5
.a16
.i16
point_view:     jsl $83C71D                     ; $A4:D6C5
pv_ret:         lda a:$11F0                     ; $A4:D6C9
                sta a:$042A
                sta z:$04
                lda a:$11F2
                sta a:$042C
                sta z:$06
                lda z:$86
                asl a
                asl a
                tax
                lda a:$1E6C
                bpl pv_change
                lda a:$1E6E
                bmi pv_centre
pv_change:      lda #$000E                      ; a player change is pending
                sta z:$C0
                lda a:$EC47,x
                lsr a
                sta z:$04
                lda a:$EC49,x
                sta z:$06
pv_centre:      lda a:$EC49,x                   ; $00 := $06 - W/2
                lsr a
                eor #$FFFF
                inc a
                clc
                adc z:$06
                sta z:$00
                clc                             ; Y := ($00 + Sy) AND $FFF8
                adc a:$EF23,x
                and #$FFF8
                tay
                lda a:$EC47,x                   ; $02 := ($04 - L/2 + Sx + $00) AND $FFF8
                lsr a
                eor #$FFFF
                inc a
                clc
                adc z:$04
                clc
                adc a:$EF21,x
                clc
                adc z:$00
                and #$FFF8
                sta z:$02
                clc                             ; view x := $02 + view record x - Sx
                adc a:$EC67,x
                sec
                sbc a:$EF21,x
                sta z:$98
                tya                             ; view y := Y + view record y - Sy
                clc
                adc a:$EC69,x
                sec
                sbc a:$EF23,x
                sta z:$9A
                ldx z:$02
                jml $8B8BA0
.assert point_view = $A4D6C5, error
.assert pv_ret = $A4D6C9, error

; The special match types' restart point (match type 5, else 4).
special_spot:   cmp #$0005
                bne sp4
                lda #$0054
                sta a:$0DA0
                sta a:$0EA0
                lda f:$7ED708
                asl a
                asl a
                tay
                lda a:$ECAB,y
                sta a:$11F0
                lda a:$ECAD,y
                sta a:$11F2
                jmp .loword(point_view)
sp4:            lda #$0054
                sta a:$0EA0
                lda z:$86
                asl a
                asl a
                tax
                lda f:$7ED70E
                cmp #$0002
                bne sp4_other
                lda z:$78                       ; kind 2: a record through the word $78
                and #$FF3C
                clc
                adc #$F943
                tay
                lda a:$F993,x
                asl a
                clc
                adc a:$0000,y
                sta a:$11F0
                lda a:$0002,y
                bra sp4_y
sp4_other:      asl a
                asl a
                tay
                lda a:$EC9B,y
                cpy #$0004                      ; kinds 1 and 3: the record's x as it stands
                beq sp4_x
                cpy #$000C
                beq sp4_x
                clc                             ; the others: the layout's x offset added
                adc a:$F993,x
sp4_x:          sta a:$11F0
                lda a:$EC9D,y
sp4_y:          clc
                adc a:$F995,x
                sta a:$11F2
                jmp .loword(point_view)
.assert * <= $A4D7B7, error
