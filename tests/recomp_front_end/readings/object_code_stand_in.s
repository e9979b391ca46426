; Not the game's bytes: the object code at $8A:C111 is cartridge data that
; runs in the interpreter, and no reading of it exists. The tests put this
; stand-in there (INC D+$10, RTS: it marks every object page it is run for)
; so that the object pass's hand-over lands on known instructions.
.include "reading.inc"

.segment "R8AC111"
.org $8AC111
.a16
.i16
object_code:    inc z:$10                       ; $8A:C111
                rts
.assert object_code = $8AC111, error
