; The for-each-player iterator $83:CBFC and its wrappers: each wrapper loads
; the address of its per-player body (in bank $83, right behind the
; wrapper's bytes) and goes on in the iterator, which calls the body through
; $12FC for the 22 player pages ($0500-$1A00) with D = the page and X = 0.
; The bodies that only the cartridge holds are no part of these readings.
.include "reading.inc"

; ---- The wrappers before the iterator: LDA #body; BRA into the iterator ----------------

.segment "R83CB88"
.org $83CB88
.a16
.i16
wrap_cb88:      lda #$CB8D                      ; $83:CB88
                bra $83CBFC
.assert wrap_cb88 = $83CB88, error
.assert * = $83CB8D, error                      ; its body

.segment "R83CBB5"
.org $83CBB5
.a16
.i16
wrap_cbb5:      lda #$CBBA                      ; $83:CBB5
                bra $83CBFC
.assert wrap_cbb5 = $83CBB5, error
.assert * = $83CBBA, error

.segment "R83CBC5"
.org $83CBC5
.a16
.i16
wrap_cbc5:      lda #$CBCA                      ; $83:CBC5
                bra $83CBFC
.assert wrap_cbc5 = $83CBC5, error
.assert * = $83CBCA, error

.segment "R83CBE5"
.org $83CBE5
.a16
.i16
wrap_cbe5:      lda #$CBEA                      ; $83:CBE5
                bra $83CBFC
.assert wrap_cbe5 = $83CBE5, error
.assert * = $83CBEA, error

.segment "R83CBF2"
.org $83CBF2
.a16
.i16
wrap_cbf2:      lda #$CBF7                      ; $83:CBF2
                bra $83CBFC
.assert wrap_cbf2 = $83CBF2, error
.assert * = $83CBF7, error

; With 8-bit registers each of them reads LDA #lo and then the body
; address's high byte $CB as WAI.
.segment "R83CB88_M1X1"
.org $83CB88
.a8
.i8
                lda #$8D
wai_cb88:       wai                             ; $83:CB8A
.assert wai_cb88 = $83CB8A, error

.segment "R83CBB5_M1X1"
.org $83CBB5
.a8
.i8
                lda #$BA
wai_cbb5:       wai                             ; $83:CBB7
.assert wai_cbb5 = $83CBB7, error

.segment "R83CBC5_M1X1"
.org $83CBC5
.a8
.i8
                lda #$CA
wai_cbc5:       wai                             ; $83:CBC7
.assert wai_cbc5 = $83CBC7, error

.segment "R83CBE5_M1X1"
.org $83CBE5
.a8
.i8
                lda #$EA
wai_cbe5:       wai                             ; $83:CBE7
.assert wai_cbe5 = $83CBE7, error

.segment "R83CBF2_M1X1"
.org $83CBF2
.a8
.i8
                lda #$F7
wai_cbf2:       wai                             ; $83:CBF4
.assert wai_cbf2 = $83CBF4, error

; ---- The iterator, the save and restore wrappers of +$9C and their bodies ----------------

.segment "R83CBFC"
.org $83CBFC
.a16
.i16
iterate:        sta a:$12FC                     ; $83:CBFC: the body
                lda #$0500
                tcd                             ; the first page
iter_loop:      ldx #$0000                      ; $83:CC03
iter_call:      jsr ($12FC,x)                   ; $83:CC06
iter_next:      tdc                             ; $83:CC09
                clc
                adc #$0100
                tcd
                cmp #$1B00
                bcc iter_loop
iter_done:      lda #$0000                      ; $83:CC14
                tcd
iter_rtl:       rtl                             ; $83:CC18
wrap_cc19:      lda #$CC1E                      ; $83:CC19: the save of +$9C
                bra iterate
save_body:      jsr $CC37                       ; $83:CC1E
save_lda:       lda z:$9C                       ; $83:CC21
                sta f:$7E0000,x
save_rts:       rts                             ; $83:CC27
wrap_cc28:      lda #$CC2D                      ; $83:CC28: the restore
                bra iterate
restore_body:   jsr $CC37                       ; $83:CC2D
restore_lda:    lda f:$7E0000,x                 ; $83:CC30
                sta z:$9C
restore_rts:    rts                             ; $83:CC36
.assert iterate = $83CBFC, error
.assert iter_loop = $83CC03, error
.assert iter_call = $83CC06, error
.assert iter_next = $83CC09, error
.assert iter_done = $83CC14, error
.assert iter_rtl = $83CC18, error
.assert wrap_cc19 = $83CC19, error
.assert save_body = $83CC1E, error
.assert save_lda = $83CC21, error
.assert save_rts = $83CC27, error
.assert wrap_cc28 = $83CC28, error
.assert restore_body = $83CC2D, error
.assert restore_lda = $83CC30, error
.assert restore_rts = $83CC36, error
.assert * = $83CC37, error                      ; the stamina word of a player

; With 8-bit registers: STA $12FC (a byte), LDA #$00, ORA $5B, LDX #$00;
; the interpreter goes on at $83:CC05.
.segment "R83CBFC_M1X1"
.org $83CBFC
.a8
.i8
                sta a:$12FC
                lda #$00                        ; $83:CBFF
                ora z:$5B                       ; $83:CC01
                ldx #$00                        ; $83:CC03
iter_m1_end:                                    ; $83:CC05
.assert iter_m1_end = $83CC05, error

; The save and restore wrappers with 8-bit registers: LDA #lo and the BRA
; read as CPY abs; then the body once with the current D.
.segment "R83CC19_M1X1"
.org $83CC19
.a8
.i8
                lda #$1E
                cpy a:$DE80                     ; $83:CC1B
save_m1_body:                                   ; $83:CC1E
.assert save_m1_body = $83CC1E, error

.segment "R83CC28_M1X1"
.org $83CC28
.a8
.i8
                lda #$2D
                cpy a:$CF80                     ; $83:CC2A
restore_m1_body:                                ; $83:CC2D
.assert restore_m1_body = $83CC2D, error

; ---- The wrapper of the field clear and the head of its body --------------------------------

.segment "R83CC5C"
.org $83CC5C
.a16
.i16
wrap_cc5c:      lda #$CC61                      ; $83:CC5C
                bra $83CBFC
clear_body:     stz z:$1E                       ; $83:CC61
                stz z:$20
                inc z:$20
                lda z:$08
                clc
                adc #$0020                      ; $83:CC6A: the rest is the cartridge's
.assert wrap_cc5c = $83CC5C, error
.assert clear_body = $83CC61, error
.assert * = $83CC6D, error

.segment "R83CC5C_M1X1"
.org $83CC5C
.a8
.i8
                lda #$61
                cpy a:$9B80                     ; $83:CC5E
                stz z:$1E                       ; $83:CC61
                stz z:$20
                inc z:$20
                lda z:$08
                clc
                adc #$20                        ; $83:CC6A
clear_m1_end:                                   ; $83:CC6C
.assert clear_m1_end = $83CC6C, error

; ---- Wrappers after the stamina table: LDA #body; JMP $CBFC --------------------------------

.segment "R83CCBA"
.org $83CCBA
.a16
.i16
wrap_ccba:      lda #$CCC0                      ; $83:CCBA
                jmp $CBFC
.assert wrap_ccba = $83CCBA, error
.assert * = $83CCC0, error

.segment "R83CCBA_M1X1"
.org $83CCBA
.a8
.i8
                lda #$C0
                cpy a:$FC4C                     ; $83:CCBC
wai_ccba:       wai                             ; $83:CCBF
.assert wai_ccba = $83CCBF, error

; The list heads of both team records cleared, then the iterator.
.segment "R83CCDC"
.org $83CCDC
.a16
.i16
wrap_ccdc:      stz a:$0DC0                     ; $83:CCDC
                stz a:$0DD8
                stz a:$0DEC
                stz a:$0EC0
                stz a:$0ED8
                stz a:$0EEC
heads_lda:      lda #$CCF4                      ; $83:CCEE
                jmp $CBFC
.assert wrap_ccdc = $83CCDC, error
.assert heads_lda = $83CCEE, error
.assert * = $83CCF4, error

.segment "R83CCEE_M1X1"
.org $83CCEE
.a8
.i8
                lda #$F4
                cpy a:$FC4C                     ; $83:CCF0
wai_ccdc:       wai                             ; $83:CCF3
.assert wai_ccdc = $83CCF3, error

; The sorted player list: the pointer $001A, the iterator over the body that
; appends the selected pages, then the depth sort ($80:9C73) on the list.
.segment "R83CD0D"
.org $83CD0D
.a16
.i16
sorted_list:    lda #$1D40                      ; $83:CD0D
                sta z:$1A
                lda #$CD1F
sorted_jsl:     jsl $83CBFC                     ; $83:CD15
sorted_ldx:     ldx z:$1A                       ; $83:CD19
sorted_jml:     jml $809C73                     ; $83:CD1B
.assert sorted_list = $83CD0D, error
.assert sorted_jsl = $83CD15, error
.assert sorted_ldx = $83CD19, error
.assert sorted_jml = $83CD1B, error
.assert * = $83CD1F, error                      ; its body

.segment "R83CD0D_M1X1"
.org $83CD0D
.a8
.i8
                lda #$40
                ora a:$1A85,x                   ; $83:CD0F
                lda #$1F                        ; $83:CD12
                cmp a:$FC22                     ; $83:CD14
wai_cd0d:       wai                             ; $83:CD17
.assert wai_cd0d = $83CD17, error

.segment "R83CD4D"
.org $83CD4D
.a16
.i16
wrap_cd4d:      lda #$CD53                      ; $83:CD4D
                jmp $CBFC
.assert wrap_cd4d = $83CD4D, error
.assert * = $83CD53, error

.segment "R83CD4D_M1X1"
.org $83CD4D
.a8
.i8
                lda #$53
                cmp a:$FC4C                     ; $83:CD4F
wai_cd4d:       wai                             ; $83:CD52
.assert wai_cd4d = $83CD52, error
