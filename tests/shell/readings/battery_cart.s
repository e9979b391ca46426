; A cartridge with battery RAM that counts its boots: the reset routine adds
; one to the word at $70:0000 (the first two bytes of battery RAM) and copies
; the new count to $0010 of the work RAM; every vertical blank counts frames
; in $0012 and, across runs, in the battery RAM's word at $70:0002.
.include "reading.inc"

.segment "R808000"
.org $808000
reset:          native_reset
                lda f:$700000
                inc a
                sta f:$700000
                sta a:$0010
                stz a:$0012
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
vblank:         rep #$30
                pha
                phb
                phk
                plb
                inc a:$0012
                lda f:$700002
                inc a
                sta f:$700002
                plb
                pla
                rti
