; The music and data uploads: the immediate data-block upload $80:BF3A, the
; music upload $80:BF76 (whose tail $80:BF9B the first shares), the data
; block with its music $80:C035 and the background data-block upload
; $80:C048. The channel's cells are reached as direct page $1D00.
.include "reading.inc"

; ---- $80:BF3A immediate data-block upload; $80:BF76 music upload ----
.segment "R80BF3A"
.org $80BF3A
.a16
.i16
block_now:      ldx a:$1D00                     ; $80:BF3A: a transfer in progress?
                bne bn_busy
bn_upload:      sep #$20                        ; $80:BF3F
                stz a:$4200                     ; no vertical-blank interrupt
                rep #$20
                phd
                pha
                jsl $80BEEC                     ; $80:BF48: the sound reset
bn_reset_done:  lda #$1D00                      ; $80:BF4C
                tcd
                stz z:$30                       ; a data block
                stz z:$34                       ; no request waits
                pla
                clc
                adc #$9D23                      ; the entry in SoundBlockTable
                tax
                stx z:$00                       ; the channel is busy
                lda f:$820000,x                 ; bytes 0 and 1 of the entry
                sta z:$04
                sta a:$2142                     ; on ports 2 and 3
                inx                             ; the BlockReference
bn_tail:        jml upload_tail                 ; $80:BF66
bn_busy:        ldx a:$1D34                     ; $80:BF6A: a request already waits?
                bne bn_ret
bn_request:     ora #$8000                      ; $80:BF6F
                sta a:$1D34
bn_ret:         rtl                             ; $80:BF75
music:          cmp a:$1D32                     ; $80:BF76: loaded already?
                beq mu_ret
mu_upload:      sep #$20                        ; $80:BF7B
                stz a:$4200
                rep #$20
                phd
                pha
                jsl $80BEEC                     ; $80:BF84
mu_reset_done:  lda #$1D00                      ; $80:BF88
                tcd
                lda #$0001
                sta z:$30                       ; stored words
                pla
                sta z:$32                       ; the music loaded last
                clc
                adc #$9D14                      ; the entry in MusicTable
                tax
                stx z:$00
upload_tail:    stx z:$06                       ; $80:BF9B
                jsr $C08F                       ; $80:BF9D: the block upload
mu_sent:        stz z:$00                       ; $80:BFA0: the channel is free
                sep #$20
                lda a:$1EA2                     ; the interrupt enables the game keeps
                sta a:$4200
                rep #$20
                pld
mu_ret:         rtl                             ; $80:BFAD
.assert block_now = $80BF3A, error
.assert bn_upload = $80BF3F, error
.assert bn_reset_done = $80BF4C, error
.assert bn_tail = $80BF66, error
.assert bn_busy = $80BF6A, error
.assert bn_request = $80BF6F, error
.assert bn_ret = $80BF75, error
.assert music = $80BF76, error
.assert mu_upload = $80BF7B, error
.assert mu_reset_done = $80BF88, error
.assert upload_tail = $80BF9B, error
.assert mu_sent = $80BFA0, error
.assert mu_ret = $80BFAD, error
.assert * = $80BFAE, error                      ; the voice-line request

; With 8-bit A the request's immediate is one byte and its high byte $80
; is a branch: the bytes leave the routine for $80:BF00.
.segment "R80BF6F_M1X1"
.org $80BF6F
.a8
.i8
                ora #$00
bn_m1_branch:   bra $80BF00                     ; $80:BF71: out of the routine
.assert bn_m1_branch = $80BF71, error

; ---- $80:C035 data block with its music; $80:C048 background upload ----
.segment "R80C035"
.org $80C035
.a16
.i16
with_music:     phx                             ; $80:C035
                pha
                lsr a
                adc #$9D73                      ; BlockMusicTable + A / 2, rounded up
                tax
                lda f:$820000,x
                beq wm_none
wm_music:       jsl music                       ; $80:C042
wm_none:        pla                             ; $80:C046
                plx
background:     phx                             ; $80:C048
                ldx a:$1D00
                bne bg_busy
bg_start:       phd                             ; $80:C04E
                pea $1D00
                pld
                clc
                adc #$9D23
                tax
                stx z:$00
                stz z:$30
                stz z:$34
                stz z:$02                       ; the block is set up on the first chunk
                stz z:$0A
                jsr $BE68                       ; $80:C062: the block-move stub
bg_stub_done:   sep #$20                        ; $80:C065
                lda f:$820000,x                 ; the block's sound number
                sta z:$04
                sta a:$2142
                lda #$FF
                sta a:$2141                     ; announced, with its echo
bg_wait:        cmp a:$2141                     ; $80:C075
                bne bg_wait
bg_ack:         stz a:$2141                     ; $80:C07A
                rep #$20
                inx
                stx z:$06                       ; the BlockReference
                pld
                plx
                rtl                             ; $80:C084
bg_busy:        ldx a:$1D34                     ; $80:C085
                bne bg_out
bg_defer:       sta a:$1D34                     ; $80:C08A
bg_out:         plx                             ; $80:C08D
                rtl
.assert with_music = $80C035, error
.assert wm_music = $80C042, error
.assert wm_none = $80C046, error
.assert background = $80C048, error
.assert bg_start = $80C04E, error
.assert bg_stub_done = $80C065, error
.assert bg_wait = $80C075, error
.assert bg_ack = $80C07A, error
.assert bg_busy = $80C085, error
.assert bg_defer = $80C08A, error
.assert bg_out = $80C08D, error
.assert * = $80C08F, error                      ; the block upload

; With 8-bit A the table address's operand is one byte: its high byte $9D
; starts a store to $BFAA + X.
.segment "R80C035_M1X1"
.org $80C035
.a8
.i8
                phx
                pha
                lsr a
                adc #$73
                sta a:$BFAA,x
wm_m1_end:      brk                             ; $80:C03D: the interpreter goes on
.assert wm_m1_end = $80C03D, error

; The same for $80:C048: ADC #$23, then a store to $86AA + X.
.segment "R80C048_M1X1"
.org $80C048
.a8
.i8
                phx
                ldx a:$1D00
                bne bg_busy
                phd
                pea $1D00
                pld
                clc
                adc #$23
                sta a:$86AA,x
bg_m1_end:      brk                             ; $80:C059
.assert bg_m1_end = $80C059, error
