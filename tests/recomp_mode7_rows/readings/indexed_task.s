; The indexed screen-task handler of bank $A4 (8-bit registers only): the
; key sound of the task's current index i (D+$22) through the pointer byte
; $D8ED + 2i, then the jump through the step table $A4:BE66 (on the
; cartridge) by the X the key sound leaves. Step 0 marks the index in the
; flag byte $146A and, once every index the set index requires is marked,
; counts D+$30 up and yields the task (it goes on at $A4:BEB6); step 1
; takes the mark back (from $146A and $149C) or else leaves it to the
; interpreter at $A4:BF1A; steps 6 and 7 step the counters D+$28 and D+$2A
; down and up within the limit D+$42; the others return at once. The
; openings $A4:BF88 and $A4:BF8D run on in the interpreter.
.include "reading.inc"

.segment "RA4BE53"
.org $A4BE53
.a8
.i8
handler:        jsr .loword(opening_08)         ; $A4:BE53
                lda z:$22                       ; $A4:BE56
                asl a
                tax
                lda a:$D8ED,x
                sta z:$40
                jsl $858151                     ; $A4:BE5F: key sound
handler_jump:   jmp ($BE66,x)                   ; $A4:BE63
.assert handler = $A4BE53, error
.assert handler_jump = $A4BE63, error
.assert * = $A4BE66, error                      ; the step table

.segment "RA4BE80"
.org $A4BE80
.a8
.i8
step_rtl_4:     rtl                             ; $A4:BE80
step_rtl_10:    rtl                             ; $A4:BE81
step_mark:      jsr .loword(mark_test)          ; $A4:BE82
                bne step_rtl                    ; already marked
                jsr .loword(mark)               ; $A4:BE87
                jsl $858063                     ; $A4:BE8A: sound $3A
                ldx a:$11E6                     ; $A4:BE8E
                sep #$20
                lda a:$146A
                and a:$DCF1,x
                cmp a:$DCF1,x
                rep #$20
                bne step_rtl                    ; not every required index
                bra step_count
.a8                                             ; step 1 jumps here
unmark:         lda a:$810A,x                   ; $A4:BEA2
                trb a:$149C
                lda a:$810A,x
                trb a:$146A
step_rtl:       rtl                             ; $A4:BEAE
.a16
step_count:     inc z:$30                       ; $A4:BEAF
                jsl $8586A8                     ; $A4:BEB1: the yield
                rtl                             ; $A4:BEB5
.assert step_rtl_4 = $A4BE80, error
.assert step_rtl_10 = $A4BE81, error
.assert step_mark = $A4BE82, error
.assert unmark = $A4BEA2, error
.assert step_rtl = $A4BEAE, error
.assert step_count = $A4BEAF, error
.assert * = $A4BEB6, error                      ; where the task goes on

; The index's mask bits set in $146A; the mark test against them.
.segment "RA4BEE7"
.org $A4BEE7
.a8
.i8
mark:           lda z:$22                       ; $A4:BEE7
                asl a
                tax
                lda a:$810A,x
                tsb a:$146A
                rts                             ; $A4:BEF1
.assert mark = $A4BEE7, error

.segment "RA4BEFD"
.org $A4BEFD
.a8
.i8
mark_test:      lda z:$22                       ; $A4:BEFD
                asl a
                tax
                lda a:$146A
                bit a:$810A,x
                rts
; Step 1: the mark taken back, or the interpreter at $A4:BF1A.
step_unmark:    jsr .loword(opening_00)         ; $A4:BF08
                jsr .loword(mark_test)          ; $A4:BF0B
                beq step_unmarked
                jmp .loword(unmark)             ; $A4:BF10
step_unmarked:  ldy z:$44                       ; $A4:BF13
                lda a:$EB53,y
                bit #$01
unmark_m1_end:                                  ; $A4:BF1A
.assert mark_test = $A4BEFD, error
.assert step_unmark = $A4BF08, error
.assert step_unmarked = $A4BF13, error
.assert unmark_m1_end = $A4BF1A, error

.segment "RA4BF3F"
.org $A4BF3F
.a8
.i8
step_rtl_2:     rtl                             ; $A4:BF3F
step_rtl_3:     rtl                             ; $A4:BF40
; Step 6: counter D+$1C + 2i down, below 0 to the limit less 1.
step_down:      jsr .loword(opening_00)         ; $A4:BF41
                jsr .loword(mark_test)          ; $A4:BF44
                bne step_down_rtl
                jsl $85804B                     ; $A4:BF49: sound $39
                dec z:$1C,x                     ; $A4:BF4D
                bpl step_down_rtl
                lda z:$42
                dec a
                sta z:$1C,x
step_down_rtl:  rtl                             ; $A4:BF56
; Step 7: counter D+$1C + 2i up, the limit to 0.
step_up:        jsr .loword(opening_00)         ; $A4:BF57
                jsr .loword(mark_test)          ; $A4:BF5A
                bne step_up_rtl
                jsl $85804B                     ; $A4:BF5F
                inc z:$1C,x                     ; $A4:BF63
                lda z:$1C,x
                cmp z:$42
                bcc step_up_rtl
                stz z:$1C,x
step_up_rtl:    rtl                             ; $A4:BF6D
step_rtl_8:     rtl                             ; $A4:BF6E
step_rtl_9:     rtl                             ; $A4:BF6F
.assert step_rtl_2 = $A4BF3F, error
.assert step_rtl_3 = $A4BF40, error
.assert step_down = $A4BF41, error
.assert step_down_rtl = $A4BF56, error
.assert step_up = $A4BF57, error
.assert step_up_rtl = $A4BF6D, error
.assert step_rtl_8 = $A4BF6E, error
.assert step_rtl_9 = $A4BF6F, error

; The openings the interpreter finishes: LDA #$08 and LDA #$00.
.segment "RA4BF88"
.org $A4BF88
.a8
.i8
opening_08:     lda #$08                        ; $A4:BF88
opening_08_end:                                 ; $A4:BF8A
.assert opening_08 = $A4BF88, error
.assert opening_08_end = $A4BF8A, error

.segment "RA4BF8D"
.org $A4BF8D
.a8
.i8
opening_00:     lda #$00                        ; $A4:BF8D
opening_00_end:                                 ; $A4:BF8F
.assert opening_00 = $A4BF8D, error
.assert opening_00_end = $A4BF8F, error
