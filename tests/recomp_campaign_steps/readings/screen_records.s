; The screen record chain of bank $85, 8-bit registers only: the set-up
; $85:D124 with its index step $85:D1F0 and page step $85:D25B, the record
; fill loop $85:D95B with its long-called step $85:D0A8 and field step
; $85:D225, and the cup team-list pair $85:D927 that runs on into the loop's
; bytes. The interpreter goes on where each prefix ends.
;
; After the pool take at $85:D131 the bytes are laid out for a 16-bit
; accumulator and 8-bit index registers (the take comes back with those
; widths): LDA #$C495 and LDX #$85 up to $85:D14E. With an 8-bit accumulator
; LDA #$95 ends at $85:D14B, the first byte the two decodings dispute.
;
; Fitted: $85:D225 loads the campaign byte of the derived index two bytes
; before its hand-over $85:D239: the 16-bit code masks it with AND #$00FF,
; which reads AND #$FF here.
.include "reading.inc"

.segment "R85D0A8"
.org $85D0A8
.a8
.i8
record_derive:  jsr $D225                       ; $85:D0A8
derive_ldy:     ldy #$00                        ; $85:D0AB
derive_end:                                     ; $85:D0AD
.assert record_derive = $85D0A8, error
.assert derive_ldy = $85D0AB, error
.assert derive_end = $85D0AD, error

.segment "R85D124"
.org $85D124
.a8
.i8
record_setup:   jsr $D1F0                       ; $85:D124
setup_push:     pha                             ; $85:D127
setup_team:     jsr $C760                       ; $85:D128
setup_mark:     lda #$81                        ; $85:D12B
                cpy z:$A2
                sta z:$00
setup_take:     jsl $A4D4A3                     ; $85:D131
.a16
setup_copy:     lda z:$08                       ; $85:D135
                sta a:$0008,x
                lda z:$0C
                sta a:$000C,x
                lda z:$1A
                sta a:$001A,x
                lda z:$14
                sta a:$0014,x
setup_step:     lda #$C495                      ; $85:D149
setup_bank:     ldx #$85                        ; $85:D14C
setup_end:                                      ; $85:D14E
.assert record_setup = $85D124, error
.assert setup_push = $85D127, error
.assert setup_team = $85D128, error
.assert setup_take = $85D131, error
.assert setup_copy = $85D135, error
.assert setup_step = $85D149, error
.assert setup_bank = $85D14C, error
.assert setup_end = $85D14E, error

; The return point's step address with an 8-bit accumulator.
.segment "R85D149_M1X1"
.org $85D149
.a8
.i8
                lda #$95
setup_m1_end:                                   ; $85:D14B
.assert setup_m1_end = $85D14B, error

.segment "R85D1F0"
.org $85D1F0
.a8
.i8
record_index:   stz z:$00                       ; $85:D1F0
                lda a:$165C
                asl a
                tax
index_page:     jsl $85D25B                     ; $85:D1F7
index_back:     sty z:$0A                       ; $85:D1FB
                phx
                lda z:$2C
                beq $85D212                     ; $85:D200
index_kind:     stx a:$1666                     ; $85:D202
                dec a
                and #$07
index_end:                                      ; $85:D208
.assert record_index = $85D1F0, error
.assert index_page = $85D1F7, error
.assert index_back = $85D1FB, error
.assert index_kind = $85D202, error
.assert index_end = $85D208, error

.segment "R85D212"
.org $85D212
.a8
.i8
index_none:     plx                             ; $85:D212
                txa
index_rts:      rts                             ; $85:D214
.assert index_none = $85D212, error
.assert index_rts = $85D214, error

.segment "R85D225"
.org $85D225
.a8
.i8
record_field:   ldx z:$1A                       ; $85:D225
                lda f:$8BF862,x
                asl a
                clc
                adc z:$14
                lsr a
                tax
                sta z:$04
                lda f:$7EDC00,x
                and #$FF
field_end:                                      ; $85:D239
.assert record_field = $85D225, error
.assert field_end = $85D239, error

.segment "R85D25B"
.org $85D25B
.a8
.i8
record_page:    tdc                             ; $85:D25B
                sta a:$0000
                phd
                lda #$00
page_end:                                       ; $85:D262
.assert record_page = $85D25B, error
.assert page_end = $85D262, error

.segment "R85D927"
.org $85D927
.a8
.i8
team_pair:      lda z:$26                       ; $85:D927
                lsr a
                tax
                phx
                sep #$20
                lda f:$8BF563,x
                tax
                ldy a:$1D40
                lda a:$001C,y
                sta f:$7EDDB0,x
                plx
                lda f:$8BF569,x
                tax
                ldy a:$1D42
                lda a:$001C,y
                sta f:$7EDDB0,x
                rep #$20
                ldx z:$26
                ldy a:$1D44
                lda a:$0004,y
                sta a:$0D40,x
pair_rtl:       rtl                             ; $85:D95A
.a8
record_fill:    stz z:$22                       ; $85:D95B
                lda a:$165A
                dec a
                asl a
                sta z:$24
fill_loop:      ldx z:$24                       ; $85:D964
                lda a:$0D40,x
fill_convert:   jsr $C162                       ; $85:D969
fill_store:     asl a                           ; $85:D96C
                sta z:$26
                sty z:$20
                ldy z:$22
                ldx a:$EBC5,y
                lda z:$26
                sta a:$001A,x
                lda z:$20
                asl a
                sta a:$0014,x
                phd
                txa
                tcd
fill_derive:    jsl $85D0A8                     ; $85:D984
fill_next:      pld                             ; $85:D988
                inc z:$22
                inc z:$22
                dec z:$24
                dec z:$24
                bpl fill_loop
fill_done:      phd                             ; $85:D993
                lda #$00
fill_end:                                       ; $85:D996
.assert team_pair = $85D927, error
.assert pair_rtl = $85D95A, error
.assert record_fill = $85D95B, error
.assert fill_loop = $85D964, error
.assert fill_convert = $85D969, error
.assert fill_store = $85D96C, error
.assert fill_derive = $85D984, error
.assert fill_next = $85D988, error
.assert fill_done = $85D993, error
.assert fill_end = $85D996, error
