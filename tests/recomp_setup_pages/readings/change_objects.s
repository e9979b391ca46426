; The player-change objects: for each team with a change pending, the
; page-top object at $06A0 / $07A0 stands for the player who left the first
; eleven, with his looks from his squad record, an attached sprite record
; when he has one, and the goalkeeper's palette for position code 1.
.include "reading.inc"

.segment "R83C870"
.org $83C870
.a16
.i16
change_objects: lda #$AF17                      ; $83:C870: the third-table pointer
                sta z:$0C
                phb
                pea $7E00
                plb
                plb
object1_word:   lda a:$1E6C                     ; $83:C87B
                bpl object1
                jmp .loword(object2_word)
object1:        sta a:$06DC                     ; $83:C883
                xba
object1_and:    and #$00FF                      ; $83:C887: the roster index
                tax
                lda #$06A0
                tcd
                lda #$0000
                sta z:$02
                lda #$863F
                sta z:$5C
                lda #$AF05
                sta a:$0000
                lda a:$0DA0
                sta a:$0002
                ldy #$3DF6                      ; team 1's squad records - 10
object1_call:   jsr .loword(change_object)      ; $83:C8A8
                lda z:$30
                cmp #$0001
                bne object2_word
                lda z:$02
                and #$01FF
                ora #$0800
                sta z:$02
object2_word:   lda a:$1E6E                     ; $83:C8BC
                bpl object2
                jmp .loword(objects_end)
object2:        sta a:$07DC                     ; $83:C8C4
                xba
object2_and:    and #$00FF                      ; $83:C8C8
                tax
                lda #$07A0
                tcd
                lda #$0208
                sta z:$02
                lda #$963F
                sta z:$5C
                lda #$AF0B
                sta a:$0000
                lda a:$0EA0
                sta a:$0002
                ldy #$3EBE
object2_call:   jsr .loword(change_object)      ; $83:C8E9
                lda z:$30
                cmp #$0001
                bne objects_end
                lda z:$02
                and #$01FF
                ora #$0A00
                sta z:$02
objects_end:    plb                             ; $83:C8FD
objects_lda:    lda #$0000                      ; $83:C8FE
                tcd
                rtl                             ; $83:C902
.assert change_objects = $83C870, error
.assert object1_word = $83C87B, error
.assert object1 = $83C883, error
.assert object1_and + 2 = $83C889, error        ; where the 8-bit readings stop
.assert object1_call = $83C8A8, error
.assert object2_word = $83C8BC, error
.assert object2 = $83C8C4, error
.assert object2_and + 2 = $83C8CA, error
.assert object2_call = $83C8E9, error
.assert objects_end = $83C8FD, error
.assert objects_lda + 2 = $83C900, error

; One object (D = its page): X = the roster index, Y = the squad records
; minus 10.
change_object:  stz z:$32                       ; $83:C903
                sty a:$0006
object_record:  jsr $CA79                       ; $83:C908
                sep #$20
                lda a:$0005,x
                asl a
                sta z:$56
                lda a:$0002                     ; the team number's low byte
                sta z:$57
                lda a:$0004,x
object_pos:     jsr $CA74                       ; $83:C91B: the position code
                sta z:$30
                lda a:$0006,x                   ; four times the skin tone
                lsr a
                and #$78
                lsr a
                clc
                adc z:$03
                sta z:$03
                rep #$20
                stz z:$3A
                lda a:$0006,x
                and #$000F                      ; the hair style
                beq object_place
object_attach:  jsr $CB2A                       ; $83:C938
                sty z:$3A
                dec a:$000C
                dec a:$000C
object_place:   phb                             ; $83:C943
                pea $8100
                plb
                plb
object_jsl:     jsl $84F80F                     ; $83:C949
                plb
                rts                             ; $83:C94E
.assert change_object = $83C903, error
.assert object_record = $83C908, error
.assert object_pos = $83C91B, error
.assert object_attach = $83C938, error
.assert object_place = $83C943, error
.assert object_jsl = $83C949, error
.assert * = $83C94F, error

; With 8-bit registers the first load takes a one-byte immediate and the
; bytes of STA $0C and PHB read as a long load.
.segment "R83C870_M1X1"
.org $83C870
.a8
.i8
                lda #$17                        ; $83:C870
                lda f:$8B0C85
                pea $7E00
                plb
                plb
                lda a:$1E6C                     ; $83:C87B
                bpl object1
                jmp .loword(object2_word)
                sta a:$06DC                     ; $83:C883
                xba
                and #$FF
.assert * = $83C889, error

.segment "R83C8BC_M1X1"
.org $83C8BC
.a8
.i8
                lda a:$1E6E                     ; $83:C8BC
                bpl object2
                jmp .loword(objects_end)
                sta a:$07DC                     ; $83:C8C4
                xba
                and #$FF
.assert * = $83C8CA, error

.segment "R83C8FD_M1X1"
.org $83C8FD
.a8
.i8
                plb                             ; $83:C8FD
                lda #$00
.assert * = $83C900, error
