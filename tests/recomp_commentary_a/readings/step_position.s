; The step position of a screen object of the panel code: the long-call
; entry $86:DE25, its body $86:DE29, the threshold search $86:DED8 and the
; base-point fetch $86:DF02. The game runs them with a 16-bit accumulator
; and 8-bit index registers; D is the object.
.include "reading.inc"

.segment "R86DE25"
.org $86DE25
.a16
.i8
step_entry:     jsr .loword(step_body)          ; $86:DE25
step_entry_rtl: rtl                             ; $86:DE28
step_body:      lda z:$14                       ; $86:DE29: the step number
                jsl step_class
step_body_fetch:
                jsr .loword(base_point)         ; $86:DE2F
step_body_x:    lda z:$14                       ; $86:DE32
                asl a
                tax
                lda a:$156A,x                   ; first-coordinate offset
step_body_and:  and #$00FF                      ; $86:DE39
                cmp #$0080
                bcc dx_positive
                ora #$FF00
dx_positive:    clc                             ; $86:DE44
                adc a:$0008
                sta a:$0008
                lda a:$156B,x                   ; second-coordinate offset
                and #$00FF
                cmp #$0080
                bcc dy_positive
                ora #$FF00
dy_positive:    clc                             ; $86:DE59
                adc a:$000A
                cmp z:$0A
                bne moved_both
                lda a:$0008
                cmp z:$06
                bne moved_first
                clc                             ; $86:DE68: not moved
                rts
moved_both:     sta z:$0A                       ; $86:DE6A
                lda a:$0008
moved_first:    sta z:$06                       ; $86:DE6F
                sec
step_body_end:  rts                             ; $86:DE72
.assert step_entry = $86DE25, error
.assert step_entry_rtl = $86DE28, error
.assert step_body = $86DE29, error
.assert step_body_and + 2 = $86DE3B, error      ; where AND #$FF ends at 8 bits
.assert * <= $86DED8, error

; The threshold search: A = the threshold; returns A = $152A = 0, 1 or 2.
.segment "R86DED8"
.org $86DED8
.a16
.i8
step_class:     sta a:$0010                     ; $86:DED8
                stz a:$152A
class_loop:     lda a:$1564                     ; $86:DEDE: the row
                asl a
                clc
                adc a:$152A
                tax
                lda f:$828114,x
class_and:      and #$00FF                      ; $86:DEEB
                cmp a:$0010
                bcs class_done
                inc a:$152A
                lda a:$152A
                cmp #$0002
                bcc class_loop
class_done:     lda a:$152A                     ; $86:DEFE
                rtl
.assert step_class = $86DED8, error
.assert class_and + 2 = $86DEED, error
.assert * = $86DF02, error

; The base point of a class: $0008/$000A from the words of $1500 that the
; byte pair of $87:9E00 names.
base_point:     asl a                           ; $86:DF02
                tax
                lda f:$879E00,x
base_point_and: and #$00FF                      ; $86:DF08
                tay
                lda a:$1500,y
                sta a:$0008
                lda f:$879E01,x
                and #$00FF
                tay
                lda a:$1500,y
                sta a:$000A
base_point_end: rts                             ; $86:DF20
.assert base_point = $86DF02, error
.assert base_point_and + 2 = $86DF0A, error
.assert base_point_end = $86DF20, error

; The same bytes with an 8-bit accumulator, as far as they differ: each
; AND #$FF ends one byte early, where the interpreter goes on.
.segment "R86DE39_M1X1"
.org $86DE39
.a8
.i8
                and #$FF
body_m1_end:    brk                             ; $86:DE3B
.assert body_m1_end = $86DE3B, error

.segment "R86DEEB_M1X1"
.org $86DEEB
.a8
.i8
                and #$FF
class_m1_end:   brk                             ; $86:DEED
.assert class_m1_end = $86DEED, error

.segment "R86DF08_M1X1"
.org $86DF08
.a8
.i8
                and #$FF
base_m1_end:    brk                             ; $86:DF0A
.assert base_m1_end = $86DF0A, error
