; Display and interrupt switching: screen off, interrupt back on, wait then
; blank (sharing the blank block $82EB and the tail $82FE), and the first
; interrupt switch-on with full brightness.
.include "reading.inc"

.segment "R808217"
.org $808217
.a16
.i16
nmi_on_full:    php                             ; $80:8217
                sep #$20
                lda a:$4210
                lda #$0F
                sta a:$1EA0
                lda #$81
                sta a:$1EA2
                sta a:$4200
                lda #$04
                sta z:$3E
                plp
.a16
.i16
                rtl
.assert nmi_on_full = $808217, error
.assert * = $808230, error

.segment "R8082E0"
.org $8082E0
.a16
.i16
screen_off:     php                             ; $80:82E0
                sep #$20
                lda a:$4210
                lda #$00
                sta a:$4200
blank:          lda #$80                        ; $80:82EB, also run by $80:8305
                sta a:$2100
                bra tail
nmi_back_on:    php                             ; $80:82F2
.a16
                sep #$20
                lda a:$4210
                lda a:$1EA2
                sta a:$4200
tail:           lda #$04                        ; $80:82FE
                sta a:$003E
                plp
.a16
.i16
                rtl
wait_blank:     php                             ; $80:8305
                sep #$20
                lda a:$1EA2
                bpl tail
                lda #$80
                sta a:$003C
wait:           lda a:$003C                     ; $80:8312
                bmi wait
                bra blank                       ; $80:8317
.assert screen_off = $8082E0, error
.assert blank = $8082EB, error
.assert nmi_back_on = $8082F2, error
.assert tail = $8082FE, error
.assert wait_blank = $808305, error
.assert wait = $808312, error
.assert * = $808319, error                      ; the BG2 drift follows
