; The kick-off initialisation $A4:D7B7: page clear, random seed, stadium
; geometry, pitch boundary and scale words, the play-word resets, then the
; ordinary road's four shared set-up steps and the set-up dispatch by the
; restart kind (its own copy of the bytes of $A4:D804), or the special
; match types' road from $A4:D9A9.
.include "reading.inc"

.segment "RA4D7B7"
.org $A4D7B7
.a16
.i16
kickoff_init:   jsl $808830                     ; $A4:D7B7: player pages cleared
kick_lda30:     lda #$0030                      ; $A4:D7BB
                sta z:$7C
                jsl $8583E5                     ; $A4:D7C0: random pair seeded
kick_ret_seed:  lda #$0500                      ; $A4:D7C4
                sta a:$12D4
kick_stadium:   jsl $A4E0B3                     ; $A4:D7CA: stadium constructor
kick_ret_stad:  jsl $8386BF                     ; $A4:D7CE: its return point
                jsl $83CB5B                     ; $A4:D7D2
kick_ret_scale: lda #$5800                      ; $A4:D7D6
                trb a:$0DD0
                trb a:$0ED0
kick_words:     jsr .loword(play_words)         ; $A4:D7DF
                jsl $A4E082                     ; $A4:D7E2
kick_ret_e082:  lda z:$E8                       ; $A4:D7E6
                cmp #$0004
                bcc ordinary
                jmp .loword(special_road)       ; $A4:D7ED
ordinary:       stz z:$E8                       ; $A4:D7F0
kick_8080:      jsl $838080                     ; $A4:D7F2
kick_8000:      jsl $838000                     ; $A4:D7F6
kick_80d9:      jsl $8380D9                     ; $A4:D7FA
                jsl $85A67A                     ; $A4:D7FE
kick_kind:      lda z:$C0                       ; $A4:D802
dispatch:                                       ; $A4:D804: the set-up dispatch
.assert kickoff_init = $A4D7B7, error
.assert kick_lda30 = $A4D7BB, error
.assert kick_lda30 + 2 = $A4D7BD, error         ; where LDA #$30 ends at 8 bits
.assert kick_ret_seed = $A4D7C4, error
.assert kick_stadium = $A4D7CA, error
.assert kick_ret_stad = $A4D7CE, error
.assert kick_ret_scale = $A4D7D6, error
.assert kick_words = $A4D7DF, error
.assert kick_ret_e082 = $A4D7E6, error
.assert kick_8080 = $A4D7F2, error
.assert kick_8000 = $A4D7F6, error
.assert kick_80d9 = $A4D7FA, error
.assert kick_kind = $A4D802, error
.assert dispatch = $A4D804, error

; The special match types' road.
.segment "RA4D9A9"
.org $A4D9A9
.a16
.i16
special_road:   stz a:$11E6                     ; $A4:D9A9
                stz a:$006C
                jsl $8CAB9F                     ; $A4:D9AF
sp_ret_option:  lda a:$00E8                     ; $A4:D9B3
                cmp #$0004
                beq sp_no_sides
                jsl $85AA33                     ; $A4:D9BB
sp_no_sides:    jsl $83C65C                     ; $A4:D9BF
                jsl $8CAE2C
sp_8080:        jsl $838080                     ; $A4:D9C7
sp_8000:        jsl $838000                     ; $A4:D9CB
sp_80d9:        jsl $8380D9                     ; $A4:D9CF
                jsl $85A67A
                jsl $83C66D
                jsl $83C69A
                jsl $83C67A
                jsl $83C57E
                jsl $83CBF2
                jsl $83C3C3
                jsl $83C94F
                jsl $83CAB1
                jsl $83CC80
                jsl $83CC28                     ; $A4:D9FB
sp_kinds:       stz z:$C0                       ; $A4:D9FF
                stz z:$C2
                stz z:$BC
                lda #$8000
                tsb z:$F0
                jsl $83CBE5                     ; $A4:DA0A
                jsl $83D4F2
                jsl $83DF33
                jsl $83CE43
                jsl $83CBC5
                jsl $A4A428
                jsl $83C2EE
                jsl $83CC5C
                jsl $83CD4D
                jsl $8CAE94
                jsl $8CABBE                     ; $A4:DA32
sp_tail:        jml $83CBB5                     ; $A4:DA36
.assert special_road = $A4D9A9, error
.assert sp_ret_option = $A4D9B3, error
.assert sp_no_sides = $A4D9BF, error
.assert sp_8080 = $A4D9C7, error
.assert sp_8000 = $A4D9CB, error
.assert sp_80d9 = $A4D9CF, error
.assert sp_kinds = $A4D9FF, error
.assert sp_tail = $A4DA36, error
.assert * = $A4DA3A, error                      ; the play-word reset
play_words = $A4DA3A

; Entered with 8-bit registers: the page clear's 8-bit form, then LDA #$30;
; the interpreter goes on at the high byte of the 16-bit immediate.
.segment "RA4D7B7_M1X1"
.org $A4D7B7
.a8
.i8
                jsl $808830
                lda #$30
kick_m1_end:                                    ; $A4:D7BD
.assert kick_m1_end = $A4D7BD, error
