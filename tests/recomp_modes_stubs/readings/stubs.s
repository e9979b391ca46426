; Stand-ins for the routines of packages that are not native yet, which the
; mode handlers continue into by a long jump: each returns at once, so an
; interpreted and a native handler hand over to the same bytes. A package
; that lands one of these routines replaces its stub here by naming its own
; test folder in tests/recomp_modes/neighbours.txt.
.include "reading.inc"

; The presentation mode
.segment "R8AD47C"
.org $8AD47C
.a16
.i16
                rtl

; The closing step of a match mode
.segment "RA4DAC0"
.org $A4DAC0
.a16
.i16
                rtl

; The update of both team panels, which runs in the interpreter from its
; entry (its bytes are not known)
.segment "R80CAF6"
.org $80CAF6
.a16
.i16
                rtl
