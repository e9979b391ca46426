; The per-frame match handlers. With 8-bit registers the bytes read alike
; as far as the first immediate operand: CMP #$05 of the end-of-period
; sound at $80:B1B8 and CMP #$04 of the closing frame at $80:B296.
.include "reading.inc"

; One long call per callee of a chain.
.macro calls c1, c2, c3, c4, c5, c6, c7, c8
.ifnblank c1
                jsl c1
.endif
.ifnblank c2
                jsl c2
.endif
.ifnblank c3
                jsl c3
.endif
.ifnblank c4
                jsl c4
.endif
.ifnblank c5
                jsl c5
.endif
.ifnblank c6
                jsl c6
.endif
.ifnblank c7
                jsl c7
.endif
.ifnblank c8
                jsl c8
.endif
.endmacro

.segment "R80B165"
.org $80B165
.a16
.i16
ordinary_frame: stz z:$66                       ; $80:B165 change pending
                lda z:$74                       ; $80:B167 replay start
                beq restart_test
                dec z:$74                       ; $80:B16B
                bne restart_test
                jsl $8BA966                     ; $80:B16F
restart_test:   lda z:$BC                       ; $80:B173
                bne resume_test
                lda z:$BA                       ; $80:B177
                beq period_end
                sta z:$BC                       ; $80:B17B
                jsl $A4DB90                     ; $80:B17D
resume_test:    lda z:$C0                       ; $80:B181
                bne period_end
                jsl $83D4B6                     ; $80:B185
                bcs period_end                  ; $80:B189
                lda a:$045C                     ; $80:B18B
                sta a:$11F4
                stz z:$BA
                stz z:$BC
period_end:     lda z:$E6                       ; $80:B195
                beq common_chain
                dec z:$E6                       ; $80:B199
                bne common_chain
                lda a:$19CE                     ; $80:B19D
                bne period_wait
                lda a:$14A0                     ; $80:B1A2
                bne period_wait
                lda a:$17A6                     ; $80:B1A7
                beq period_switch
                bpl period_wait                 ; $80:B1AC
period_switch:  jsl $80A294                     ; $80:B1AE
                jsl $80B2F5                     ; $80:B1B2
                lda z:$BA                       ; $80:B1B6
                cmp #$0005
                beq common_chain
                lda z:$C0                       ; $80:B1BD
                cmp #$0009
                beq common_chain
                cmp #$000A                      ; $80:B1C4
                bne sound_end
                lda f:$7EDE07                   ; $80:B1C9
                and #$1000
                beq common_chain
                lda #$00EC                      ; $80:B1D2
                jsl $80BF05                     ; $80:B1D5
                bra common_chain                ; $80:B1D9
sound_end:      lda z:$C2                       ; $80:B1DB
                cmp #$0006
                beq common_chain
                lda #$000E                      ; $80:B1E2
                jsl $80BF05                     ; $80:B1E5
                bra common_chain                ; $80:B1E9
period_wait:    inc z:$E6                       ; $80:B1EB
common_chain:   calls $A4A2C0, $848000, $838737, $86D250, $86D4B9, $8B8051, $A49AC6, $A49A7A
                calls $A49B1F, $A49456, $A49281, $83AA4C, $8BB0FB, $80CAF6, $A4B92E, $83D50D
                calls $A490C0, $83CFBD, $98FB34, $83D664, $83D5DB, $8BAA1B
common_end:     jml $8380E0                     ; $80:B245
special_frame:  stz z:$66                       ; $80:B249
                jsl $8CA9A1                     ; $80:B24B
special_chain:  calls $A4A2C0, $848000, $838737, $8CAB1B, $8B8051, $A49AC6, $A49A7A, $A49B1F
                calls $80CA8E, $83AA4C, $A48898, $83D508, $A490C0, $83CFBD, $98FB34
special_end:    jml $8380E0                     ; $80:B28B
closing_frame:  lda a:$11A6                     ; $80:B28F
                beq closing_step
                lda z:$E8                       ; $80:B294
                cmp #$0004
                bcs special_chain
                jmp .loword(common_chain)       ; $80:B29B
closing_step:   jml $A4DAC0                     ; $80:B29E
.assert ordinary_frame = $80B165, error
.assert restart_test = $80B173, error
.assert resume_test = $80B181, error
.assert period_end = $80B195, error
.assert period_switch = $80B1AE, error
.assert sound_end = $80B1DB, error
.assert period_wait = $80B1EB, error
.assert common_chain = $80B1ED, error
.assert common_end = $80B245, error
.assert special_frame = $80B249, error
.assert special_chain = $80B24F, error
.assert special_end = $80B28B, error
.assert closing_frame = $80B28F, error
.assert closing_step = $80B29E, error
.assert * = $80B2A2, error                      ; the pre-match flow's handler

.segment "R80B1B6_M1X1"
.org $80B1B6
.a8
.i8
                lda z:$BA
                cmp #$05
ordinary_m1_end:
.assert ordinary_m1_end = $80B1BA, error

.segment "R80B294_M1X1"
.org $80B294
.a8
.i8
                lda z:$E8
                cmp #$04
closing_m1_end:
.assert closing_m1_end = $80B298, error
