; The home-ground and colour-clash flags $98:FA2D and $98:FA53, the
; pre-match scene set-up $98:FA90 with its figure placement $98:FB00 and
; animation step $98:FB18, and the extra-object refresh $98:FB34, its
; one-record entry $98:FB7B and the one-record body $98:FB86.
;
; Fitted between the stated addresses: the flags take bit 0 with
; TRB/TSB and test team 1's away bit with LSR A; the records are reached
; with LDA #record; TCD and their links tested with LDY $1C, as the 8-bit
; readings of $98:FB34 and $98:FB18 show; the body reaches the scratch words
; $0008 and $000C absolutely, its early exits share the RTS at $98:FC0E.
.include "reading.inc"

.segment "R98FA2D"
.org $98FA2D
.a16
.i16
home_flags:     ldy z:$86                       ; $98:FA2D: the base layout
                lda a:$ED05,y                   ; its home team
home_and:       and #$00FF                      ; $98:FA32
                cmp a:$0DA0
                bne home_team2
                lda #$0001                      ; team 1 at home
                trb a:$0DA4
                tsb a:$0EA4
                bra clash_flags
home_team2:     cmp a:$0EA0                     ; $98:FA45
                bne clash_flags
                lda #$0001                      ; team 2 at home
                tsb a:$0DA4
                trb a:$0EA4
clash_flags:    lda #$0018                      ; $98:FA53
                trb a:$0DA4
                trb a:$0EA4
clash_ldy:      ldy #$0D00                      ; $98:FA5C
                lda a:$00A0,y
                lsr a
                tax
                lda f:$82842E,x                 ; team 1's clash byte
                and #$00FF
                sta z:$00
                lda a:$0EA0
                lsr a
                tax
                lda f:$82842E,x                 ; team 2's
                and #$00FF
                cmp z:$00
                bne clash_rtl
                lda a:$00A4,y                   ; team 1 away: it changes
                lsr a
                bcs clash_side
                ldy #$0E00
clash_side:     lda #$0018
                ora a:$00A4,y
                sta a:$00A4,y
clash_rtl:      rtl                             ; $98:FA8F
.assert home_flags = $98FA2D, error
.assert home_and + 2 = $98FA34, error           ; the 8-bit reading's end
.assert home_team2 = $98FA45, error
.assert clash_flags = $98FA53, error
.assert clash_flags + 2 = $98FA55, error        ; the 8-bit reading's end
.assert clash_ldy + 5 = $98FA61, error          ; the 8-bit index reading's end
.assert clash_rtl = $98FA8F, error

; $98:FA90: the pre-match scene of two figures and the object between them.
scene_setup:    stz a:$00C0                     ; $98:FA90
                stz a:$00C2
                stz a:$11E0
setup_lda:      lda #$0003                      ; $98:FA99
                sta a:$11E2
                stz a:$14E4
                ldx #$8C16
                jsl $80B527                     ; $98:FAA5: the scene's resource
                jsl $8BCFAF                     ; $98:FAA9: both sides' colours
                jsl $8BD0FF                     ; $98:FAAD: the option's colours
                jsl $80A310                     ; $98:FAB1: upload request
                lda #$04A0                      ; $98:FAB5: the centre object
                tcd
                lda #$0C00
                sta z:$02
                stz z:$30
                lda #$0088
                sta z:$08
                lda #$0058
                sta z:$0C
                stz z:$1E
                lda #$E11B
                sta z:$00
                lda #$0500                      ; $98:FAD1: figure 1
                tcd
                lda #$002A
                sta z:$3E
                lda #$0100
                sta z:$02
                lda #$0068
                sta z:$08
                jsl $98FB00                     ; $98:FAE4
                lda #$1000                      ; $98:FAE8: figure 2
                tcd
                lda #$0308
                sta z:$02
                lda #$00A8
                sta z:$08
                lda #$0004
                sta z:$2E
                lda #$0040
                sta z:$04
; $98:FB00: place the figure at D and start its animation (set-up runs on).
figure:         stz z:$1E                       ; $98:FB00
figure_lda:     lda #$0066                      ; $98:FB02
                sta z:$0C
                sta z:$12
                lda #$D6AF
                ldy #$D69A
                jsl $84E890                     ; $98:FB0F
                lda #$0000                      ; $98:FB13
                tcd
                rtl
.assert scene_setup = $98FA90, error
.assert setup_lda + 2 = $98FA9B, error          ; the 8-bit reading's end
.assert figure = $98FB00, error
.assert figure_lda + 2 = $98FB04, error         ; the 8-bit reading's end

; $98:FB18: one frame of both figures' animation while $053E lasts.
anim_step:      stz a:$11E0                     ; $98:FB18
anim_lda:       lda #$0500                      ; $98:FB1B
                tcd
                dec z:$3E
                bmi anim_end
                jsl $84E894                     ; $98:FB23
                lda #$1000                      ; $98:FB27
                tcd
                jsl $84E894                     ; $98:FB2B
anim_end:       lda #$0000                      ; $98:FB2F
                tcd
                rtl
.assert anim_step = $98FB18, error
.assert anim_end = $98FB2F, error
.assert anim_end + 2 = $98FB31, error           ; the 8-bit reading's end

; $98:FB34: refresh the six extra-object records.
.macro extra_refresh record
                lda #record
                tcd
                ldy z:$1C
                beq :+
                jsr .loword(extra_body)
:
.endmacro
extras_all:     extra_refresh $0AA0             ; $98:FB34
                extra_refresh $0AD0
                extra_refresh $0BA0
                extra_refresh $0BD0
                extra_refresh $0CA0
                extra_refresh $0CD0
extras_end:     lda #$0000                      ; $98:FB76
                tcd
                rtl
.assert extras_all = $98FB34, error
.assert extras_end + 2 = $98FB78, error         ; the 8-bit reading's end

; $98:FB7B: refresh the record at D from the object Y.
extra_one:      lda a:$001E,y                   ; $98:FB7B
                sta z:$1E
                bne extra_one_rtl
                jsr .loword(extra_body)
extra_one_rtl:  rtl
.assert extra_one = $98FB7B, error

; $98:FB86: the one-record body.
extra_body:     lda a:$0008,y                   ; $98:FB86
                sta z:$08
                lda a:$000C,y
                inc a
                sta z:$0C
                sta z:$12
                lda a:$0010,y
                dec a
                sta z:$10
                lda a:$0004,y
                sta z:$04
                lda a:$001E,y
                sta z:$1E
                bne body_rts
                lda a:$0014,y
                cmp z:$14
                beq body_rts
                sta z:$14                       ; the new frame
                lda z:$1A
                asl a
                asl a
                asl a
                asl a
                sta a:$000C                     ; 16 x the VRAM slot
                ldx z:$14
                lda f:$820006,x                 ; the companion picture
                sta z:$00
                beq body_rts
                ldy z:$16
                lda a:$ED6D,y                   ; the graphics start
                sta a:$0008
body_tile:      lda f:$820008,x                 ; $98:FBC9: the tile number
                ldx a:$0048
body_and:       and #$00FF                      ; $98:FBD0
                dec a
                asl a
                asl a
                asl a
                asl a
                asl a
                adc a:$0008                     ; the carry of the fifth shift
                sta f:$7E0006,x
                lda a:$ED6E,y
                and #$FF00
                ora #$0080
                sta f:$7E0000,x
                lda #$0020
                sta f:$7E0008,x
                lda #$6000
                clc
                adc a:$000C
                sta f:$7E0004,x
                lda #$1801
                sta f:$7E0002,x
                txa
                clc
                adc #$000A
                sta a:$0048
body_rts:       rts                             ; $98:FC0E
.assert extra_body = $98FB86, error
.assert body_tile = $98FBC9, error
.assert body_and + 2 = $98FBD2, error           ; the 8-bit reading's end
.assert body_rts = $98FC0E, error

; With other widths, as far as the readings differ.
.segment "R98FA32_M1X1"
.org $98FA32
.a8
.i8
                and #$FF
                brk                             ; $98:FA34
.segment "R98FA53_M1X1"
.org $98FA53
.a8
.i8
                lda #$18
                brk                             ; $98:FA55
.segment "R98FA5C_M0X1"
.org $98FA5C
.a16
.i8
                ldy #$00
                ora a:$A0B9                     ; the bytes of LDA $00A0,Y
                brk                             ; $98:FA61
.segment "R98FA99_M1X1"
.org $98FA99
.a8
.i8
                lda #$03
                brk                             ; $98:FA9B
.segment "R98FB02_M1X1"
.org $98FB02
.a8
.i8
                lda #$66
                brk                             ; $98:FB04
; The 8-bit step: TCD read as ORA $5B, the DEC on the caller's page, and on
; the advancing path LDA #$1000 read as LDA #$00; BPL into the body $98:FB86.
.segment "R98FB1B_M1X1"
.org $98FB1B
.a8
.i8
                lda #$00
                ora z:$5B
                dec z:$3E
                bmi anim8_end
                jsl $84E894
                lda #$00
                bpl extra_body                  ; $98:FB29
anim8_end = $98FB2F
.segment "R98FB2F_M1X1"
.org $98FB2F
.a8
.i8
                lda #$00
                brk                             ; $98:FB31
; The 8-bit refresh: LDA #$0AA0 read as LDA #$A0 and ASL A, #$0BA0 with
; PHD, #$0CA0 with TSB $A45B and TRB $03F0 over the link test.
.segment "R98FB34_M1X1"
.org $98FB34
.a8
.i8
                lda #$A0
                asl a
                tcd
                ldy z:$1C
                beq :+
                jsr .loword(extra_body)
:               lda #$D0
                asl a
                tcd
                ldy z:$1C
                beq :+
                jsr .loword(extra_body)
:               lda #$A0
                phd
                tcd
                ldy z:$1C
                beq :+
                jsr .loword(extra_body)
:               lda #$D0
                phd
                tcd
                ldy z:$1C
                beq :+
                jsr .loword(extra_body)
:               lda #$A0
                tsb a:$A45B
                trb a:$03F0
                jsr .loword(extra_body)
                lda #$D0
                tsb a:$A45B
                trb a:$03F0
                jsr .loword(extra_body)
                lda #$00
                brk                             ; $98:FB78
.segment "R98FBD0_M1X1"
.org $98FBD0
.a8
.i8
                and #$FF
                brk                             ; $98:FBD2
