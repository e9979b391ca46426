; The ball zone trigger $83:9FE9: with both integer position words below 256
; it starts the 60-frame timer $00EE, takes the zone word of $83:A007, counts
; the trigger in $16BA and runs on into $83:A000, which starts the sprite
; path of that word ($A4:9AF2) with X saved around the call.
.include "reading.inc"

.segment "R839FE9"
.org $839FE9
.a16
.i16
zone_trigger:   lda a:$0408                     ; $83:9FE9
                ora a:$040C
                and #$FF00
                bne zone_rts
                lda #$003C
                sta a:$00EE
                jsr $A007                       ; $83:9FFA: the zone word
zone_count:     inc a:$16BA                     ; $83:9FFD
zone_path:      phx                             ; $83:A000
                jsl $A49AF2
zone_path_back: plx                             ; $83:A005
zone_rts:       rts                             ; $83:A006
.assert zone_trigger = $839FE9, error
.assert zone_count = $839FFD, error
.assert zone_path = $83A000, error
.assert zone_path_back = $83A005, error
.assert zone_rts = $83A006, error
.assert * = $83A007, error                      ; the zone word
