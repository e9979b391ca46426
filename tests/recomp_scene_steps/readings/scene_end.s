; The two closing steps of the scene: once palette slot 0 is free they
; store the scene's result 1 ($83:EAC1) or 2 ($83:EACC) in the sub-state
; word $0036.
.include "reading.inc"

.segment "R83EAC1"
.org $83EAC1
.a16
.i16
scene_end_1:    lda a:$11A0                     ; $83:EAC1: slot 0's first word
                bne end_1_rtl
end_1_store:    lda #$0001                      ; $83:EAC6
                sta z:$36
end_1_rtl:      rtl                             ; $83:EACB
scene_end_2:    lda a:$11A0                     ; $83:EACC
                bne end_2_rtl
end_2_store:    lda #$0002                      ; $83:EAD1
                sta z:$36
end_2_rtl:      rtl                             ; $83:EAD6
.assert scene_end_1 = $83EAC1, error
.assert end_1_store = $83EAC6, error
.assert end_1_rtl = $83EACB, error
.assert scene_end_2 = $83EACC, error
.assert end_2_store = $83EAD1, error
.assert end_2_rtl = $83EAD6, error
.assert * = $83EAD7, error
