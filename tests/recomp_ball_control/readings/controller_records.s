; The controller records' set-up: the button mapping $83:8000 with its
; lookup $83:8059, and the binding of the records to the controller list
; $83:8080. The steps, the lookup's call from the mapping and the colour
; cycle's start at $83:80D9 fix the bytes: the mapping walks the records
; with X through the direct page (D = 0) and ends with its RTL right before
; the lookup; the lookup keeps the game function in X while it tests the
; three sets and ends right before $83:8080; the binding works on the record
; in D and reads the list with Y.
.include "reading.inc"

.segment "R838000"
.org $838000
.a16
.i16
map_buttons:    ldx #$1AA0                      ; $83:8000: record 0
                ldy #$1FB0                      ; pad 0's button sets
                stz z:$02
map_record:     lda z:$02                       ; $83:8008
                sta z:$10,x
                inc z:$02
                lda #$0E00
                sta z:$02,x
                lda #$A000
                sta z:$04,x
                lda #$0080                      ; button A
map_a:          jsr .loword(lookup)             ; $83:801B
                sta z:$16,x
                lda #$8000                      ; button B
map_b:          jsr .loword(lookup)             ; $83:8023
                sta z:$18,x
                lda #$0040                      ; button X
map_x:          jsr .loword(lookup)             ; $83:802B
                sta z:$1A,x
                lda #$4000                      ; button Y
map_y:          jsr .loword(lookup)             ; $83:8033
                sta z:$1C,x
                stz z:$22,x
                lda #$0010
                sta z:$24,x
                lda z:$16,x
                ora z:$18,x
                ora z:$1A,x
                sta z:$26,x
                tya
                clc
                adc #$000C
                tay
                txa
                clc
                adc #$0030
                tax
                cpx #$1B90
                bcc map_record
map_rtl:        rtl                             ; $83:8058
lookup:         phx                             ; $83:8059
                sta z:$00
                ldx #$0080
                lda a:$0000,y
                and z:$00
                bne lookup_end
lookup_b:       ldx #$8000                      ; $83:8066
                lda a:$0002,y
                and z:$00
                bne lookup_end
lookup_x:       ldx #$0040                      ; $83:8070
                lda a:$0004,y
                and z:$00
                bne lookup_end
lookup_y:       ldx #$4000                      ; $83:807A
lookup_end:     txa                             ; $83:807D
                plx
lookup_rts:     rts                             ; $83:807F
.assert map_buttons = $838000, error
.assert map_record = $838008, error
.assert map_a = $83801B, error
.assert map_b = $838023, error
.assert map_x = $83802B, error
.assert map_y = $838033, error
.assert map_rtl = $838058, error
.assert lookup = $838059, error
.assert lookup_b = $838066, error
.assert lookup_x = $838070, error
.assert lookup_y = $83807A, error
.assert lookup_end = $83807D, error
.assert lookup_rts = $83807F, error
.assert * = $838080, error

.segment "R838080"
.org $838080
.a16
.i16
bind:           lda a:$11E6                     ; $83:8080: the set index
                asl a
                tax
                ldy a:$9BA7,x                   ; the set's controller list
                lda #$1AA0
                tcd
bind_record:    stz z:$2E                       ; $83:808C
                lda a:$0000,y
                beq bind_end
bind_word0:     bpl bind_plain                  ; $83:8093
bind_marked:    and #$7FFF                      ; $83:8095
                tax
                lda #$2000
                tsb z:$0E
                lda #$8000
                tsb z:$2E
                txa
bind_plain:     sta z:$00                       ; $83:80A4
                lda a:$0002,y
                bmi bind_team1
bind_team2:     ora #$8000                      ; $83:80AB
                sta z:$2A
                inc z:$2E
                lda a:$0EE0
                bra bind_team
bind_team1:     sta z:$2A                       ; $83:80B7
                lda a:$0DE0
bind_team:      bpl bind_next                   ; $83:80BC
bind_side:      lda #$4000                      ; $83:80BE
                tsb z:$2E
bind_next:      iny                             ; $83:80C3
                iny
                iny
                iny
                tdc
                clc
                adc #$0030
                tcd
                bra bind_record
bind_end:       tax                             ; $83:80CF: A = 0
                tcd
bind_rtl:       rtl                             ; $83:80D1
.assert bind = $838080, error
.assert bind_record = $83808C, error
.assert bind_word0 = $838093, error
.assert bind_marked = $838095, error
.assert bind_plain = $8380A4, error
.assert bind_team2 = $8380AB, error
.assert bind_team1 = $8380B7, error
.assert bind_team = $8380BC, error
.assert bind_side = $8380BE, error
.assert bind_next = $8380C3, error
.assert bind_end = $8380CF, error
.assert bind_rtl = $8380D1, error
.assert * <= $8380D9, error                     ; the colour cycle's start
