; The set-up steps $A4:D868-$A4:D990: the kick-off of kind 0 ($A4:D868), the
; new period of kind 9 ($A4:D898, running on into $A4:D8AA), the kick-off of
; the kinds 7, 8, 10 and 11 ($A4:D8AA), the common tail from $A4:D8BE that
; the three share, and the restart at a placed point of the kinds 1 to 5
; ($A4:D918). Every step ends in the per-player wrapper $83:CBB5, whose RTL
; returns to the caller of the set-up chain.
.include "reading.inc"

.segment "RA4D868"
.org $A4D868
.a16
.i16
; ---- Kind 0: events, clocks, gauge, upload limit, kicking team, scores, teams -----------
kickoff:        jsl $86D407                     ; $A4:D868
                jsl $A49231                     ; $A4:D86C
                jsl $A49253                     ; $A4:D870
                jsl $83C66D                     ; $A4:D874
                jsl $83C4AC                     ; $A4:D878
kickoff_scores: stz a:$0DA2                     ; $A4:D87C
                stz a:$0EA2                     ; $A4:D87F
                jsl $83C3C3                     ; $A4:D882
                jsl $83C94F                     ; $A4:D886
                jsl $83CCBA                     ; $A4:D88A
                jsl $83CAB1                     ; $A4:D88E
                jsl $83CC80                     ; $A4:D892
kickoff_bra:    bra common_tail                 ; $A4:D896

; ---- Kind 9: events, clocks, gauge, upload limit, the period word, then kind 7's step ----
period:         jsl $86D407                     ; $A4:D898
                jsl $A49231                     ; $A4:D89C
                jsl $A49253                     ; $A4:D8A0
                jsl $83C66D                     ; $A4:D8A4
period_inc:     inc z:$A8                       ; $A4:D8A8

; ---- Kinds 7, 8, 10, 11: kicking team, both teams and players again ----------------------
kickoff_step:   jsl $83C4AC                     ; $A4:D8AA
                jsl $83C3C3                     ; $A4:D8AE
                jsl $83C94F                     ; $A4:D8B2
                jsl $83CCBA                     ; $A4:D8B6
                jsl $83CAB1                     ; $A4:D8BA

; ---- The common tail of the kinds 0 and 7-11 ------------------------------------------
common_tail:    jsl $83CC28                     ; $A4:D8BE
                jsl $86D78E                     ; $A4:D8C2
tail_words:     lda a:$12F2                     ; $A4:D8C6
                sta a:$11FE
                stz z:$C0                       ; $A4:D8CC
                stz z:$C2
                stz z:$BC
tail_slots:     lda #$FFFF                      ; $A4:D8D2
                sta a:$1E6C                     ; $A4:D8D5
                sta a:$1E6E                     ; $A4:D8D8
tail_flag:      lda #$8000                      ; $A4:D8DB
                tsb z:$F0                       ; $A4:D8DE
tail_calls:     jsl $83CBE5                     ; $A4:D8E0
                jsl $83C504                     ; $A4:D8E4
                jsl $83C63A                     ; $A4:D8E8
tail_same:      jsl $83D4F2                     ; $A4:D8EC
                jsl $83DF33                     ; $A4:D8F0
                jsl $83CD78                     ; $A4:D8F4
                jsl $83CE43                     ; $A4:D8F8
                jsl $83CBC5                     ; $A4:D8FC
                jsl $A4A428                     ; $A4:D900
                jsl $83F36D                     ; $A4:D904
                jsl $83C2EE                     ; $A4:D908
                jsl $83CC5C                     ; $A4:D90C
                jsl $83CD4D                     ; $A4:D910
tail_end:       jml $83CBB5                     ; $A4:D914

; ---- Kinds 1-5: the restart at the placed point ------------------------------------------
restart:        inc z:$D0                       ; $A4:D918
                stz z:$B6
                stz z:$B8
                lda z:$C8                       ; $A4:D91E
                sta a:$11E4
restart_point:  ldx a:$11F0                     ; $A4:D923
                stx a:$042A
                ldy a:$11F2                     ; $A4:D929
                sty a:$042C
restart_view:   jsl $80E19B                     ; $A4:D92F
                stx a:$0408                     ; $A4:D933
                sty a:$040C
restart_calls:  jsl $83C66D                     ; $A4:D939
                jsl $A4A3CA                     ; $A4:D93D
                jsl $83C3C3                     ; $A4:D941
                jsl $83C94F                     ; $A4:D945
                jsl $83CCBA                     ; $A4:D949
                jsl $83CAB1                     ; $A4:D94D
                jsl $83CC28                     ; $A4:D951
                jsl $83DF33                     ; $A4:D955
                jsl $83CD0D                     ; $A4:D959
                jsl $83C532                     ; $A4:D95D
                jsl $83CB88                     ; $A4:D961
                jsl $83CB88                     ; $A4:D965
                jsl $83CB88                     ; $A4:D969
                jsl $83D4F2                     ; $A4:D96D
                jsl $83CEFF                     ; $A4:D971
                jsl $83CBC5                     ; $A4:D975
                jsl $A4A428                     ; $A4:D979
                jsl $83F36D                     ; $A4:D97D
                jsl $83C2EE                     ; $A4:D981
                jsl $83CC5C                     ; $A4:D985
                jsl $83CD4D                     ; $A4:D989
restart_end:    jml $83CBB5                     ; $A4:D98D
.assert kickoff = $A4D868, error
.assert kickoff_scores = $A4D87C, error
.assert kickoff_bra = $A4D896, error
.assert period = $A4D898, error
.assert period_inc = $A4D8A8, error
.assert kickoff_step = $A4D8AA, error
.assert common_tail = $A4D8BE, error
.assert tail_words = $A4D8C6, error
.assert tail_slots = $A4D8D2, error
.assert tail_flag = $A4D8DB, error
.assert tail_calls = $A4D8E0, error
.assert tail_same = $A4D8EC, error
.assert tail_end = $A4D914, error
.assert restart = $A4D918, error
.assert restart_point = $A4D923, error
.assert restart_view = $A4D92F, error
.assert restart_calls = $A4D939, error
.assert restart_end = $A4D98D, error
.assert * = $A4D991, error                      ; the next routine

; The tail with an 8-bit accumulator from the slots' load on: LDA #$FF, the
; immediate's high byte as SBC $1E:6C8D,X, a byte store to $1E6E, LDA #$00
; and the rest of the flag's immediate as BRA into the bytes of the calls
; that follow, read as STA $22,S, TSB $C5, STA $22,S, DEC A and DEC $83;
; from $A4:D8EC on the calls read as at 16 bits.
.segment "RA4D8D2_M1X1"
.org $A4D8D2
.a8
.i8
                lda #$FF                        ; $A4:D8D2
tail_m1_sbc:    sbc f:$1E6C8D,x                 ; $A4:D8D4
                sta a:$1E6E                     ; $A4:D8D8
                lda #$00                        ; $A4:D8DB
tail_m1_bra:    bra tail_m1_stack               ; $A4:D8DD
                .byte $F0, $22, $E5, $CB
tail_m1_stack:  sta $22,s                       ; $A4:D8E3
                tsb z:$C5
                sta $22,s                       ; $A4:D8E7
                dec a
                dec z:$83                       ; $A4:D8EA
tail_m1_same:   jsl $83D4F2                     ; $A4:D8EC
.assert tail_m1_sbc = $A4D8D4, error
.assert tail_m1_bra = $A4D8DD, error
.assert tail_m1_stack = $A4D8E3, error
.assert tail_m1_same = $A4D8EC, error
