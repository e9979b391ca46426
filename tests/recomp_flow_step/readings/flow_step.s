; The flow step $83:B87A: the six per-frame steps of the flow states 12 to
; 28, ending in a jump to the display-record walk, whose RTS returns to the
; state. No instruction has an immediate: both widths read the same bytes.
.include "reading.inc"

.segment "R83B87A"
.org $83B87A
.a16
.i16
flow_step:      jsr $BA36                       ; $83:B87A: the sub-step
                jsl $83AA4C                     ; $83:B87D: the state blocks
                jsl $83BA01                     ; $83:B881: the VRAM step
                jsr $C149                       ; $83:B885: the band table
                jsr $BE71                       ; $83:B888: the flow scripts
step_walk:      jmp $BD6A                       ; $83:B88B: the record walk
.assert flow_step = $83B87A, error
.assert step_walk = $83B88B, error
.assert * = $83B88E, error                      ; the extra object's set-up
