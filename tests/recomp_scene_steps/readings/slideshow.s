; The page slideshow: the step $83:E80E (pages up to 20, 10 frames a page)
; and the slideshow tail $83:E4A9 it jumps to, which the page step $83:E4A3
; enters with its own values (the tail is fitted to the addresses of its
; calls, branches and returns).
.include "reading.inc"

; ---- $83:E4A9-$83:E4E9: the slideshow tail ----
.segment "R83E4A9"
.org $83E4A9
.a16
.i16
; A = last page, X = frames a page shows.
slide_tail:     sta z:$18                       ; $83:E4A9
                stx z:$1A
                dec a:$19A4
                bne slide_rtl
                lda a:$19A6
                beq gap_start
; The gap has run out: the next page under a blanked screen.
next_page:      lda #$0017                      ; $83:E4B7
                sta a:$1EBE
                lda z:$1A
                sta a:$19A4
                stz a:$19A6
                inc a:$19A2
                jsl $808305                     ; $83:E4C8: screen off at once
                jsr $E4EA                       ; $83:E4CC: draws page $19A2
page_rtl:       rtl                             ; $83:E4CF
; A page has had its time: 2 frames with the main screen empty.
gap_start:      lda #$0000                      ; $83:E4D0
                sta a:$1EBE
                lda #$0002
                sta a:$19A4
                inc a:$19A6
                lda a:$19A2
                cmp z:$18
                bne slide_rtl
                inc a:$19A0
slide_rtl:      rtl                             ; $83:E4E9
.assert slide_tail = $83E4A9, error
.assert next_page = $83E4B7, error
.assert page_rtl - 7 = $83E4C8, error
.assert page_rtl = $83E4CF, error
.assert gap_start = $83E4D0, error
.assert slide_rtl = $83E4E9, error
.assert * = $83E4EA, error

; ---- $83:E80E-$83:E816: the step's prefix ----
.segment "R83E80E"
.org $83E80E
.a16
.i16
slideshow:      lda #$0014                      ; $83:E80E: last page 20
slide_ldx:      ldx #$000A                      ; $83:E811: 10 frames a page
slide_jmp:      jmp .loword(slide_tail)         ; $83:E814
.assert slideshow = $83E80E, error
.assert slide_ldx = $83E811, error
.assert slide_jmp = $83E814, error
.assert * = $83E817, error
