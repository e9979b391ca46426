; The stadium-layout dispatcher, run by the ball update (JSR at $83:8AC7):
; the layout routine of the stadium base layout $0086 from the word table
; $83:A08C (cartridge data, read long), through the direct-page word $00.
; The routine's RTS returns to the ball update. Neither the layout word nor
; the table entry is checked.
.include "reading.inc"

.segment "R83A07C"
.org $83A07C
.a16
.i16
dispatch:       lda a:$0086                     ; $83:A07C: the base layout
                phx
                asl a
                tax
                lda f:$83A08C,x                 ; the layout routine's address
                plx
                sta z:$00
dispatch_jmp:   jmp ($0000)                     ; $83:A089
.assert dispatch = $83A07C, error
.assert dispatch_jmp = $83A089, error
.assert * = $83A08C, error                      ; the layout table, eight words
