; The handlers of the screen-script opcodes $00-$78, $85:A0CD-$85:A32E. Each
; is entered by the step loop's JSR with 16-bit registers and D = 0 and
; returns by RTS; operands come through the fetchers $85:A078-$85:A0B4.
.include "reading.inc"

FETCH_WORD = $A078
FETCH_BYTE = $A088
FETCH_BB   = $A098
FETCH_WW   = $A0A1
FETCH_WWW  = $A0AA
FETCH_WWB  = $A0B4

.segment "R85A0CD"
.org $85A0CD
.a16
.i16
op_02:          stz a:$2100                     ; $85:A0CD: INIDISP and OBSEL
                jsl $8082F2
                rts                             ; $85:A0D4
op_04:          jsl $8082E0                     ; $85:A0D5
                rts                             ; $85:A0D9
op_06:          jsr FETCH_WORD                  ; $85:A0DA
                tax
                jsl $80B527                     ; $85:A0DE
                rts                             ; $85:A0E2
op_08:          jsr FETCH_WORD                  ; $85:A0E3
                tax
                jsl $80B527                     ; $85:A0E7
                rts                             ; $85:A0EB
op_0a:          jsr FETCH_WWB                   ; $85:A0EC
                sta z:$00                       ; source bank, no VMAIN bits
                jsr FETCH_WORD                  ; $85:A0F1
queue_tail:     jsl $808E37                     ; $85:A0F4
queue_rts:      rts                             ; $85:A0F8
op_28:          ldx #$0800                      ; $85:A0F9
bg1_upload:     lda #$007F                      ; $85:A0FC
                sta z:$00
                lda a:$1EAC
                and #$FFFC
                xba
                tay
                lda #$D000
                bra queue_tail                  ; $85:A10C
op_36:          ldx #$1000                      ; $85:A10E
                bra bg1_upload                  ; $85:A111
op_2a:          ldx #$0800                      ; $85:A113
bg3_upload:     lda #$007F                      ; $85:A116
                sta z:$00
                lda a:$1EB0
                and #$FFFC
                xba
                tay
                lda #$E000
                bra queue_tail                  ; $85:A126
op_2c:          ldx #$1000                      ; $85:A128
                bra bg3_upload                  ; $85:A12B
op_0c:          jsl $808D5E                     ; $85:A12D
                rts                             ; $85:A131
op_0e:          jsr FETCH_WORD                  ; $85:A132
                tay
                jsl $80A31D                     ; $85:A136
                rts                             ; $85:A13A
op_10:          jsr FETCH_WORD                  ; $85:A13B
                tay
                jsl $80A324                     ; $85:A13F
                rts                             ; $85:A143
op_12:          jsr FETCH_WORD                  ; $85:A144
                tay
                jsl $80A32B                     ; $85:A148
                rts                             ; $85:A14C
op_14:          jsr FETCH_WORD                  ; $85:A14D
                tay
                jsl $80A332                     ; $85:A151
                rts                             ; $85:A155
op_00:          rts                             ; $85:A156
op_16:          jsr FETCH_BYTE                  ; $85:A157
                jsl $85A32F                     ; $85:A15A
                rts                             ; $85:A15E
op_18:          jsr FETCH_WWW                   ; $85:A15F
                jsl $858B3A                     ; $85:A162
                rts                             ; $85:A166
op_1a:          jsr FETCH_WWW                   ; $85:A167
                pha
                jsr FETCH_BYTE                  ; $85:A16B
                sta z:$00                       ; the gap
                pla
                jsl $858B3D                     ; $85:A171
                rts                             ; $85:A175
op_1c:          jsr FETCH_WWB                   ; $85:A176
                jsl $858B13                     ; $85:A179
                rts                             ; $85:A17D
op_1e:          jsl $8088C7                     ; $85:A17E
                rts                             ; $85:A182
op_20:          jsl $8088DC                     ; $85:A183
                rts                             ; $85:A187
op_22:          jsr FETCH_WWW                   ; $85:A188
                jsl $858DA4                     ; $85:A18B
                rts                             ; $85:A18F
op_24:          jsr FETCH_WWW                   ; $85:A190
                pha
                jsr FETCH_BYTE                  ; $85:A194
                sta z:$00
                pla
                jsl $858DA7                     ; $85:A19A
                rts                             ; $85:A19E
op_26:          jsr FETCH_WWB                   ; $85:A19F
                jsl $858D7C                     ; $85:A1A2
                rts                             ; $85:A1A6
op_40:          jsr FETCH_WWW                   ; $85:A1A7
                jsl $858F74                     ; $85:A1AA
                rts                             ; $85:A1AE
op_42:          jsr FETCH_WWW                   ; $85:A1AF
                pha
                jsr FETCH_BYTE                  ; $85:A1B3
                sta z:$00
                pla
                jsl $858F77                     ; $85:A1B9
                rts                             ; $85:A1BD
op_44:          jsr FETCH_WWB                   ; $85:A1BE
                jsl $858F36                     ; $85:A1C1
                rts                             ; $85:A1C5
op_6e:          jsr FETCH_WORD                  ; $85:A1C6
                sta z:$0A                       ; the buffer base
                jsr FETCH_WWW                   ; $85:A1CB
                jsl $858F2A                     ; $85:A1CE
                rts                             ; $85:A1D2
op_70:          jsr FETCH_WORD                  ; $85:A1D3
                sta z:$0A
                jsr FETCH_WWW                   ; $85:A1D8
                pha
                jsr FETCH_BYTE                  ; $85:A1DC
                sta z:$00
                pla
                jsl $858F2D                     ; $85:A1E2
                rts                             ; $85:A1E6
op_72:          jsr FETCH_WORD                  ; $85:A1E7
                sta z:$0A
                jsr FETCH_WWB                   ; $85:A1EC
                jsl $858F25                     ; $85:A1EF
                rts                             ; $85:A1F3
op_58:          jsr FETCH_BB                    ; $85:A1F4
                jsl $85A83B                     ; $85:A1F7
                rts                             ; $85:A1FB
op_5a:          lda a:$1522                     ; $85:A1FC
                pha
                lda #$0001
                sta a:$1522
                jsr FETCH_BB                    ; $85:A206
                jsl $85A83B                     ; $85:A209
                bra side_restore                ; $85:A20D
op_5e:          jsr FETCH_BB                    ; $85:A20F
                jsl $85A83B                     ; $85:A212
                rts                             ; $85:A216
op_78:          jsr FETCH_BB                    ; $85:A217
                jsr FETCH_WORD                  ; $85:A21A
                jsl $85A88B                     ; $85:A21D
                rts                             ; $85:A221
op_2e:          jsr FETCH_BB                    ; $85:A222
                jsl $85A83B                     ; $85:A225
                rts                             ; $85:A229
op_52:          lda a:$1522                     ; $85:A22A
                pha
                lda #$0001
                sta a:$1522
                jsr FETCH_BB                    ; $85:A234
                jsl $85A83B                     ; $85:A237
                bra side_restore                ; $85:A23B
op_32:          jsr FETCH_BB                    ; $85:A23D
                jsl $85A958                     ; $85:A240
                rts                             ; $85:A244
op_50:          lda a:$1522                     ; $85:A245
                pha
                lda #$0001
                sta a:$1522
                jsr FETCH_BB                    ; $85:A24F
                jsl $85A958                     ; $85:A252
side_restore:   pla                             ; $85:A256
                sta a:$1522
                rts                             ; $85:A25A
op_30:          jsl $85A8FB                     ; $85:A25B
                rts                             ; $85:A25F
op_46:          jsl $85A8CB                     ; $85:A260
                rts                             ; $85:A264
op_56:          jsr FETCH_BB                    ; $85:A265
                jmp $A9D2                       ; $85:A268
op_34:          jsr FETCH_BB                    ; $85:A26B
                jsl $85A99D                     ; $85:A26E
                rts                             ; $85:A272
op_54:          lda a:$1522                     ; $85:A273
                pha
                lda #$0001
                sta a:$1522
                jsr FETCH_BB                    ; $85:A27D
                jsl $85A99D                     ; $85:A280
                bra side_restore                ; $85:A284
op_38:          lda 6,s                         ; $85:A286: the starter's D
                tcd
                jsr FETCH_WORD                  ; $85:A289
                jsl $868000                     ; $85:A28C
objects_end:    lda #$0000                      ; $85:A290
                tcd
                rts                             ; $85:A294
op_3c:          lda 6,s                         ; $85:A295
                tcd
                jsr FETCH_WORD                  ; $85:A298
                sta a:$0018
                jsr FETCH_BYTE                  ; $85:A29E
                tay
objects_loop:   lda a:$0018                     ; $85:A2A2
                phy
                jsl $868000                     ; $85:A2A6
                ply                             ; $85:A2AA
                tya
                sta a:$0014,x                   ; the new object's number
                dey
                bpl objects_loop
objects_done:   bra objects_end                 ; $85:A2B2
op_3a:          lda 6,s                         ; $85:A2B4
                tcd
                jsr FETCH_WWW                   ; $85:A2B7
                jsl $868006                     ; $85:A2BA
                bra objects_end                 ; $85:A2BE
op_3e:          jsr FETCH_BYTE                  ; $85:A2C0
                jsl $8591D5                     ; $85:A2C3
                rts                             ; $85:A2C7
op_48:          rts                             ; $85:A2C8
op_60:          rts                             ; $85:A2C9
op_62:          rts                             ; $85:A2CA
op_64:          jsr FETCH_WWB                   ; $85:A2CB
                rts                             ; $85:A2CE
op_4a:          ldy #$8C4D                      ; $85:A2CF
                lda a:$1522
                beq op_4a_start
                ldy #$8C53                      ; $85:A2D7
op_4a_start:    jsl $80A31D                     ; $85:A2DA
                rts                             ; $85:A2DE
op_4c:          ldy #$8C59                      ; $85:A2DF
                lda a:$1522
                beq op_4c_start
                ldy #$8C69                      ; $85:A2E7
op_4c_start:    jsl $80A31D                     ; $85:A2EA
                rts                             ; $85:A2EE
op_4e:          jsr FETCH_WORD                  ; $85:A2EF
                sta a:$1468                     ; the jump
                rts                             ; $85:A2F5
op_5c:          jsl $85A815                     ; $85:A2F6
                rts                             ; $85:A2FA
op_68:          jsr FETCH_WW                    ; $85:A2FB
                jsl $859CA0                     ; $85:A2FE
                rts                             ; $85:A302
op_6a:          jsr FETCH_WWB                   ; $85:A303
                sty z:$00
                stx z:$02
                sta z:$04
                jsr FETCH_WW                    ; $85:A30C
                jsl $859CAF                     ; $85:A30F
                rts                             ; $85:A313
op_66:          jsl $859D82                     ; $85:A314
                rts                             ; $85:A318
op_6c:          jsr FETCH_WW                    ; $85:A319
                jsl $859E08                     ; $85:A31C
                rts                             ; $85:A320
op_74:          jsr FETCH_WORD                  ; $85:A321
                tsb a:$1406
                rts                             ; $85:A327
op_76:          jsr FETCH_WORD                  ; $85:A328
                trb a:$1406
                rts                             ; $85:A32E
.assert op_02 = $85A0CD, error
.assert op_04 = $85A0D5, error
.assert op_06 = $85A0DA, error
.assert op_08 = $85A0E3, error
.assert op_0a = $85A0EC, error
.assert queue_tail = $85A0F4, error
.assert queue_rts = $85A0F8, error
.assert op_28 = $85A0F9, error
.assert op_36 = $85A10E, error
.assert op_2a = $85A113, error
.assert op_2c = $85A128, error
.assert op_0c = $85A12D, error
.assert op_0e = $85A132, error
.assert op_10 = $85A13B, error
.assert op_12 = $85A144, error
.assert op_14 = $85A14D, error
.assert op_00 = $85A156, error
.assert op_16 = $85A157, error
.assert op_18 = $85A15F, error
.assert op_1a = $85A167, error
.assert op_1c = $85A176, error
.assert op_1e = $85A17E, error
.assert op_20 = $85A183, error
.assert op_22 = $85A188, error
.assert op_24 = $85A190, error
.assert op_26 = $85A19F, error
.assert op_40 = $85A1A7, error
.assert op_42 = $85A1AF, error
.assert op_44 = $85A1BE, error
.assert op_6e = $85A1C6, error
.assert op_70 = $85A1D3, error
.assert op_72 = $85A1E7, error
.assert op_58 = $85A1F4, error
.assert op_5a = $85A1FC, error
.assert op_5e = $85A20F, error
.assert op_78 = $85A217, error
.assert op_2e = $85A222, error
.assert op_52 = $85A22A, error
.assert op_32 = $85A23D, error
.assert op_50 = $85A245, error
.assert side_restore = $85A256, error
.assert op_30 = $85A25B, error
.assert op_46 = $85A260, error
.assert op_56 = $85A265, error
.assert op_34 = $85A26B, error
.assert op_54 = $85A273, error
.assert op_38 = $85A286, error
.assert objects_end = $85A290, error
.assert op_3c = $85A295, error
.assert op_3a = $85A2B4, error
.assert op_3e = $85A2C0, error
.assert op_48 = $85A2C8, error
.assert op_60 = $85A2C9, error
.assert op_62 = $85A2CA, error
.assert op_64 = $85A2CB, error
.assert op_4a = $85A2CF, error
.assert op_4c = $85A2DF, error
.assert op_4e = $85A2EF, error
.assert op_5c = $85A2F6, error
.assert op_68 = $85A2FB, error
.assert op_6a = $85A303, error
.assert op_66 = $85A314, error
.assert op_6c = $85A319, error
.assert op_74 = $85A321, error
.assert op_76 = $85A328, error
.assert * = $85A32F, error                      ; the window-set loader
