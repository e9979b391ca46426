; The score panel sequence's engine in bank $0B: the fade-out submodes of
; the mode $80:B2CB and their dispatcher, the resource request of the
; set-up handler $80:AFDF, the panel state's clear, start and per-frame
; dispatcher, the start delay and the idle return.
.include "reading.inc"

.segment "R8BB032"
.org $8BB032
.a16
.i16
fade_dispatch:  lda a:$0072                     ; $0B:B032
                phx
                asl a
                tax
                lda f:$8BB042,x
                plx
                sta z:$00
fade_jump:      jmp ($0000)                     ; $0B:B03F
.assert fade_dispatch = $8BB032, error
.assert fade_jump = $8BB03F, error
.assert * = $8BB042, error                      ; the submode table

.segment "R8BB046"
.org $8BB046
.a16
.i16
fade_start:     jsl $80A294                     ; $0B:B046
fade_count:     lda #$0030                      ; $0B:B04A
                sta a:$18B6
                inc a:$0072
fade_return:    rtl                             ; $0B:B053
fade_wait:      dec a:$18B6                     ; $0B:B054
                bpl fade_return
                lda #$0013                      ; $0B:B059
                jsl $80B2F8                     ; $0B:B05C
                stz a:$1EA0                     ; $0B:B060
                rtl
resource_req:   ldx #$A033                      ; $0B:B064
                jsl $80B527                     ; $0B:B067
                rtl                             ; $0B:B06B
panel_clear:    stz a:$15A0                     ; $0B:B06C
                rtl
.assert fade_start = $8BB046, error
.assert fade_count + 2 = $8BB04C, error         ; where LDA #$30 ends at 8 bits
.assert fade_return = $8BB053, error
.assert fade_wait = $8BB054, error
.assert fade_wait + 7 = $8BB05B, error          ; where LDA #$13 ends at 8 bits
.assert resource_req = $8BB064, error
.assert panel_clear = $8BB06C, error
.assert * = $8BB070, error

; The submode steps with 8-bit registers, as far as they differ.
.segment "R8BB04A_M1X1"
.org $8BB04A
.a8
.i8
                lda #$30
.assert * = $8BB04C, error

.segment "R8BB059_M1X1"
.org $8BB059
.a8
.i8
                lda #$13
.assert * = $8BB05B, error

; The resource request with 8-bit index registers: LDX #$33, LDY #$22,
; AND [$B5] and a branch into the start's bytes at $0B:B0D7.
.segment "R8BB064_M1X1"
.org $8BB064
.a8
.i8
                ldx #$33
                ldy #$22
                and [$B5]
req_branch:     bra $8BB0D7                     ; $0B:B06A
.assert req_branch = $8BB06A, error
.assert * = $8BB06C, error

; $0B:B070 exists only for 8-bit registers: the match type compared with 4;
; the interpreter goes on at $0B:B075.
.segment "R8BB070"
.org $8BB070
.a8
.i8
type_test:      lda a:$00E8                     ; $0B:B070
                cmp #$04
.assert type_test = $8BB070, error
.assert * = $8BB075, error

.segment "R8BB0C4"
.org $8BB0C4
.a16
.i16
panel_start:    ldy a:$00E8                     ; $0B:B0C4
start_cpy:      cpy #$0004                      ; $0B:B0C7
                bcs start_return
                cmp #$000B
                bne start_kind
                ldy a:$00A8
                beq start_kind
                cpy #$0002
                beq start_kind
                lda #$0008
start_kind:     sta a:$15A4                     ; $0B:B0DE
                tay
                lda a:$ACBF,y
                sta a:$15AA
                lda #$0001
                sta a:$15A0
                sta a:$15B4
                sta a:$006C
                stz a:$15B8
                stz a:$15B6
start_return:   rtl                             ; $0B:B0FA
panel_dispatch: lda a:$15A0                     ; $0B:B0FB
                phx
                asl a
                tax
                lda f:$8BB10B,x
                plx
                sta z:$00
panel_jump:     jmp ($0000)                     ; $0B:B108
.assert panel_start = $8BB0C4, error
.assert start_cpy + 2 = $8BB0C9, error          ; where CPY #$04 ends at 8 bits
.assert start_return = $8BB0FA, error
.assert panel_dispatch = $8BB0FB, error
.assert panel_jump = $8BB108, error
.assert * = $8BB10B, error                      ; the state table

.segment "R8BB0C4_M1X1"
.org $8BB0C4
.a8
.i8
                ldy a:$00E8
                cpy #$04
.assert * = $8BB0C9, error

.segment "R8BB11D"
.org $8BB11D
.a16
.i16
panel_delay:    dec a:$15AA                     ; $0B:B11D
                bpl idle_return
                inc a:$15A0
                rtl                             ; $0B:B125
.assert panel_delay = $8BB11D, error
.assert * = $8BB126, error                      ; the preparation state

.segment "R8BB14C"
.org $8BB14C
idle_return:    rtl                             ; $0B:B14C
.assert idle_return = $8BB14C, error

; Where the resource request's 8-bit branch lands: the high byte of CPY
; #$0002 and the branch after it read as COP #$00.
.segment "R8BB0D7_M1X1"
.org $8BB0D7
.a8
.i8
                cop $00                         ; $0B:B0D7
.assert * = $8BB0D9, error
