; A cartridge with battery RAM that plays MSU-1 track 1999 at its reset: it
; loads the track ($2004-$2005), plays it with repeat ($2007), and keeps the
; MSU-1's status ($2000) and the data file's first byte ($2001) in bytes 4
; and 5 of the battery RAM, which the battery save holds at the end of the
; run. It counts its boots in the first word of battery RAM as the battery
; counter cartridge does.
.include "reading.inc"

.segment "R808000"
.org $808000
reset:          native_reset
                lda f:$700000
                inc a
                sta f:$700000
                sep #$20
                lda #$CF
                sta a:$2004
                lda #$07
                sta a:$2005
                lda #$FF
                sta a:$2006
                lda #$03
                sta a:$2007
                lda a:$2000
                sta f:$700004
                lda a:$2001
                sta f:$700005
                rep #$20
                interrupts_on
                sep #$30
                jml idle

.segment "R8080D4"
.org $8080D4
idle:           bra idle

.segment "R8080E0"
.org $8080E0
.a16
.i16
vblank:         rti
