; The team label rows of the status tilemap ($A4:95B8 draws, $A4:963C
; clears) and the 2x2 marker of the panel screens ($A4:9665, $A4:966C).
; Everything goes through the VRAM transfer queue: $80:8E37 appends a whole
; entry, $80:8DE8 opens a row entry, $80:8DE3 a column entry, $80:8E17
; appends the word in A (keeping A and Y, X := the data pointer), $80:8E22
; closes. Team page fields are read as base,Y from the page in Y.
.include "reading.inc"

team_label_vram    = $E6B0                      ; DB: VRAM word address by team (0, 2)
team_label_sources = $E69C                      ; DB: label graphics address in bank $9A by 2 x number
marker_positions   = $E889                      ; DB: marker's top-left VRAM word address

.segment "RA495B8"
.org $A495B8
.a16
.i16
label_row:      phx                             ; $A4:95B8
                phy
                sty z:$18                       ; the page
label_ldx:      ldx #$0000                      ; team 1's VRAM word
                cpy #$0D00
                beq label_vram
                ldx #$0002                      ; any other page: team 2's
label_vram:     lda a:team_label_vram,x         ; $A4:95C7
                sta z:$1E
                lda #$009A                      ; source bank $9A, no VMAIN bits
                sta z:$00
                lda a:$00E0,y                   ; label mode byte
                and #$00FF
                beq label_done                  ; 0: nothing
                cmp #$0002
                bne label_fixed
                lda a:$00D0,y                   ; 2: the number chosen by bits 0-1
                and #$0003
                clc
                adc z:$18
                tax
                lda a:$00DC,x
                and #$00FF
                bne label_number
                ldy z:$18                       ; number 0: the row is cleared
                jmp .loword(clear_row)
label_fixed:    lda #$0009                      ; $A4:95F5: any other mode, label 9
label_number:   asl a                           ; $A4:95F8
                tax
                lda a:team_label_sources,x
                ldx #$0080                      ; 128 bytes of graphics
                ldy z:$1E
label_send:     jsl $808E37                     ; $A4:9602
                lda #$24F0                      ; team 1's tiles $0F0-$0F7
                ldy z:$18
                cpy #$0D00
                beq label_base
                lda #$24F8                      ; team 2's tiles $0F8-$0FF
label_base:     sta z:$1A                       ; $A4:9613
                lda a:$00A4,y
                bmi label_right
                ldy #$5AC2                      ; row 22, columns 2-9
                bra label_open
label_right:    ldy #$5AD6                      ; $A4:961F: row 22, columns 22-29
label_open:     jsl $808DE8                     ; $A4:9622
                lda z:$1A
                ldx #$0008
label_word:     phx                             ; $A4:962B
                jsl $808E17
                plx
                inc a
                dex
                bne label_word
label_close:    jsl $808E22                     ; $A4:9635
label_done:     ply                             ; $A4:9639
                plx
                rtl
.assert label_row = $A495B8, error
.assert label_ldx + 2 = $A495BE, error          ; where LDX #$00 ends with 8-bit index registers
.assert label_vram = $A495C7, error
.assert label_fixed = $A495F5, error
.assert label_number = $A495F8, error
.assert label_send = $A49602, error
.assert label_base = $A49613, error
.assert label_right = $A4961F, error
.assert label_open = $A49622, error
.assert label_word = $A4962B, error
.assert label_close = $A49635, error
.assert label_done = $A49639, error
.assert * = $A4963C, error

; The clear: its entry adds the pushes of X and Y; the label row enters at
; the position choice with its own pushes on the stack.
clear_entry:    phx                             ; $A4:963C
                phy
clear_row:      lda a:$00A4,y                   ; $A4:963E
                bmi clear_right
                ldy #$5AC2
                bra clear_open
clear_right:    ldy #$5AD6                      ; $A4:9648
clear_open:     jsl $808DE8                     ; $A4:964B
                ldx #$0008
clear_word:     phx                             ; $A4:9652
                lda #$0000
                jsl $808E17
                plx
                dex
                bne clear_word
clear_close:    jsl $808E22                     ; $A4:965E
                ply
                plx
                rtl
.assert clear_entry = $A4963C, error
.assert clear_row = $A4963E, error
.assert clear_right = $A49648, error
.assert clear_open = $A4964B, error
.assert clear_word = $A49652, error
.assert clear_close = $A4965E, error
.assert * = $A49665, error

marker_8:       ldy #$0008                      ; $A4:9665
marker_8_jsr:   jsr .loword(marker)             ; $A4:9668
                rtl
marker:         lda a:marker_positions,y        ; $A4:966C
                pha
                tay
marker_left:    jsl $808DE3                     ; $A4:9671: a column entry
marker_left_ret: lda #$208D                     ; $A4:9675
                jsl $808E17
                lda #$208E
                jsl $808E17
                jsl $808E22
                pla                             ; $A4:9687
                inc a
                tay
marker_right:   jsl $808DE3                     ; $A4:968A
                lda #$608D                      ; the same tiles flipped
                jsl $808E17
                lda #$608E
                jsl $808E17
                jsl $808E22
marker_rts:     rts                             ; $A4:96A0
.assert marker_8 = $A49665, error
.assert marker_8 + 2 = $A49667, error           ; where LDY #$08 ends with 8-bit index registers
.assert marker_8_jsr = $A49668, error
.assert marker = $A4966C, error
.assert marker_left = $A49671, error
.assert marker_left_ret = $A49675, error
.assert marker_right = $A4968A, error
.assert marker_rts = $A496A0, error
.assert * = $A496A1, error                      ; the band set-up reset

; ---- Other widths --------------------------------------------------------------------------

; With 8-bit registers the label row pushes bytes, stores the page's low
; byte and loads X := 0; the interpreter goes on at the $00 of LDX #$0000.
.segment "RA495B8_M1X1"
.org $A495B8
.a8
.i8
                phx
                phy
                sty z:$18
                ldx #$00
label_m1_end:   brk                             ; $A4:95BE
.assert label_m1_end = $A495BE, error

.segment "RA49665_M1X1"
.org $A49665
.a8
.i8
                ldy #$08
marker8_m1_end: brk                             ; $A4:9667
.assert marker8_m1_end = $A49667, error

; With an 8-bit accumulator (16-bit index) the marker reads one byte of its
; table and, from $A4:9675 on, a stream of other instructions: the high byte
; $20 of LDA #$208D starts JSR $1722 into work RAM, the JSL bytes read as
; two stores and ORA [$8E],Y, and the bank byte $80 of the next JSL
; branches to $A4:96A6, inside the band set-up reset.
.segment "RA49675_M1X0"
.org $A49675
.a8
.i16
                lda #$8D                        ; $A4:9675
marker_m1_jsr:  jsr $1722                       ; $A4:9677
marker_m1_ret:  stx a:$A980                     ; $A4:967A
                stx a:$2220
                ora [$8E],y
marker_m1_bra:  bra $A496A6                     ; $A4:9682
.assert marker_m1_jsr = $A49677, error
.assert marker_m1_ret = $A4967A, error
.assert marker_m1_bra = $A49682, error
.assert * = $A49684, error
