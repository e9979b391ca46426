; Reset and start-up: the vector stubs through which the cartridge's
; vectors enter the FastROM bank.
.include "reading.inc"

; The vector stubs.
.segment "R80FF90"
.org $80FF90
.a8
.i8
reset_stub:     sei                             ; $80:FF90
                clc
                xce
                jml $808000
irq_stub:       jml $8081A4                     ; $80:FF97
nmi_stub:       jml $8080E0                     ; $80:FF9B
.assert irq_stub = $80FF97, error
.assert nmi_stub = $80FF9B, error
