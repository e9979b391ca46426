; The phase set-up of bank $85 with its three entries, the two entries in
; front of it that name the restart player and the pending-phase player, and
; the 8-bit entry $85:F3FE.
.include "reading.inc"

; $85:EECE: ball state 0 for the player in D, who becomes the restart player.
.segment "R85EECE"
.org $85EECE
.a16
.i16
restart_phase:  ldx #$0000                      ; $85:EECE
                jsl $85F8C5                     ; $85:EED1
restart_store:  stx a:$00A6                     ; $85:EED5
                rtl                             ; $85:EED8
.assert restart_phase = $85EECE, error
.assert restart_store = $85EED5, error
.assert * = $85EED9, error

.segment "R85EECE_M1X1"
.org $85EECE
.a8
.i8
                ldx #$00
restart_m1_end:                                 ; $85:EED0: the interpreter goes on
.assert restart_m1_end = $85EED0, error

; $85:F3FE: only the 8-bit entry; its 16-bit bytes past the LDX are open.
.segment "R85F3FE"
.org $85F3FE
.a8
.i8
wide_entry:     ldx #$1E                        ; $85:F3FE
wide_end:                                       ; $85:F400
.assert wide_entry = $85F3FE, error
.assert wide_end = $85F400, error

; $85:F410: sound command $1B, then ball state $17 along the player's facing;
; the player becomes the pending-phase player.
.segment "R85F410"
.org $85F410
.a16
.i16
pending_phase:  ldx #$0017                      ; $85:F410
                ldy #$001B
                jsl $80D5D3                     ; $85:F416: the sound command
pending_dir:    ldy z:$2E                       ; $85:F41A
                lda a:$9632,y
                ldy #$0000
                jsl $85F8B9                     ; $85:F422
pending_store:  stx a:$00A4                     ; $85:F426
                rtl                             ; $85:F429
.assert pending_phase = $85F410, error
.assert pending_dir = $85F41A, error
.assert pending_store = $85F426, error
.assert * = $85F42A, error

.segment "R85F410_M1X1"
.org $85F410
.a8
.i8
                ldx #$17
pending_m1_end:                                 ; $85:F412
.assert pending_m1_end = $85F412, error

; $85:F8B9, $85:F8BF, $85:F8C5: the phase set-up. X = the new ball state,
; A = the 64-step direction, Y = the sub-index, D = the player's page.
; Fitted between the entries and $85:F91D: the loads of $0002, $0088 and
; $00C8 while D = 0 are direct-page, the store to $00C8 absolute.
.segment "R85F8B9"
.org $85F8B9
.a16
.i16
setup_long:     stz a:$00EA                     ; $85:F8B9
                stz a:$00EC
setup_mid:      stz a:$00B4                     ; $85:F8BF
                stz a:$19D8
setup_short:    stz a:$17CA                     ; $85:F8C5
                stz a:$00AE
                stx a:$0000                     ; the new ball state
                stx a:$12F4                     ; the phase kind
                sta a:$0002                     ; the direction
                tdc
                tax                             ; X := the player's page
                stz a:$00A4
                stz a:$00A6
setup_dp0:      lda #$0000                      ; $85:F8DC
                tcd
                lda z:$02
                jsl $8394A4                     ; $85:F8E2: the ball-state update
setup_keepers:  lda #$00D0                      ; $85:F8E6
                trb a:$056C
                trb a:$106C
                lda z:$88
                sta a:$19BA
                lda #$0020
                trb a:$19D2
                txa
                sta a:$14DC
                ldy z:$C0                       ; a clock stop keeps the carrier words
                bne setup_page
                ldy z:$C8
                sty a:$12A0
                sta a:$00C8
setup_page:     tcd                             ; $85:F90A: D := the page again
                lda z:$6D                       ; bit 15: the holder flag
                bpl setup_done
                ldy a:$0088
                lda #$0001
                ora a:$0022,y
                sta a:$0022,y
setup_done:     clc                             ; $85:F91B
                rtl                             ; $85:F91C
.assert setup_long = $85F8B9, error
.assert setup_mid = $85F8BF, error
.assert setup_short = $85F8C5, error
.assert setup_dp0 = $85F8DC, error
.assert setup_keepers = $85F8E6, error
.assert setup_page = $85F90A, error
.assert setup_done = $85F91B, error
.assert * = $85F91D, error

; With 8-bit registers the stores are bytes and LDA #$0000 reads as LDA #$00:
; the interpreter goes on at its high byte.
.segment "R85F8DC_M1X1"
.org $85F8DC
.a8
.i8
                lda #$00
setup_m1_end:                                   ; $85:F8DE
.assert setup_m1_end = $85F8DE, error
