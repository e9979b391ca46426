; Direction vectors on the picture processor's multiplier: $83:9D6C (the
; magnitudes of $81:A557) and $83:9E32 (those of $81:A5D7) multiply the two
; magnitudes of the direction modulo 32 by the signed multiplier byte in Y
; and run into the sign step $83:9E92, which negates x for directions 16 to
; 47 and y for directions 32 to 63. Results in $00-$08 (D = 0).
.include "reading.inc"

.macro vector_products table
                and #$003F
                sta z:$08
                cmp #$0020
                bcc :+
                sbc #$0020
:               stz z:$00
                stz z:$04
                asl a
                asl a
                tax
                sep #$20
                lda f:table,x
                sta a:$211B
                lda f:table + 1,x
                sta a:$211B
                tya
                sta a:$211C
                sta a:$211C
                lda a:$2134
                sta z:$02
                lda a:$2135
                sta z:$03
                lda a:$2136
                sta z:$00
                lda f:table + 2,x
                sta a:$211B
                lda f:table + 3,x
                sta a:$211B
                tya
                sta a:$211C
                sta a:$211C
                lda a:$2134
                sta z:$06
                lda a:$2135
                sta z:$07
                lda a:$2136
                sta z:$04
                rep #$20
.endmacro

.segment "R839D6C"
.org $839D6C
.a16
.i16
vector_a:       vector_products $81A557         ; $83:9D6C
vector_a_jmp:   jmp .loword(sign_step)          ; $83:9DCC
.assert vector_a = $839D6C, error
.assert vector_a + 2 = $839D6E, error           ; where AND #$003F ends at 8 bits
.assert vector_a_jmp = $839DCC, error
.assert * <= $839E32, error

.segment "R839E32"
.org $839E32
.a16
.i16
vector_b:       vector_products $81A5D7         ; $83:9E32
sign_step:      lda z:$08                       ; $83:9E92
                clc
                adc #$0010
                and #$003F
                cmp #$0020
                bcc sign_y
                lda #$0000
                sbc z:$02
                sta z:$02
                lda #$0000
                sbc z:$00
                sta z:$00
sign_y:         lda z:$08                       ; $83:9EAE
                cmp #$0020
                bcc sign_rtl
                lda #$0000
                sbc z:$06
                sta z:$06
                lda #$0000
                sbc z:$04
                sta z:$04
sign_rtl:       rtl                             ; $83:9EC3
.assert vector_b = $839E32, error
.assert vector_b + 2 = $839E34, error           ; where AND #$003F ends at 8 bits
.assert sign_step = $839E92, error
.assert sign_y = $839EAE, error
.assert sign_rtl = $839EC3, error
.assert * = $839EC4, error                      ; the steering helpers

; With 8-bit registers both read AND #$3F; the interpreter goes on after it.
.segment "R839D6C_M1X1"
.org $839D6C
.a8
.i8
                and #$3F
vector_a_m1:    brk                             ; $83:9D6E
.assert vector_a_m1 = $839D6E, error

.segment "R839E32_M1X1"
.org $839E32
.a8
.i8
                and #$3F
vector_b_m1:    brk                             ; $83:9E34
.assert vector_b_m1 = $839E34, error
