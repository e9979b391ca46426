; The object handlers of bank $83 from $83:F021 to $83:F46C: the 8-bit
; entries that only computed jumps reach, the player-change placement
; $83:F222, the turn step $83:F2AC, the special match types' object pair
; $83:F2EB/$83:F323, the restart set-up jump $83:F36D with its two
; placements, the position copy $83:F3C1, the tile upload $83:F3D3 and the
; ball carrier step $83:F43E.
.include "reading.inc"

; $83:F021: STZ $00F4, LDA #$C0.
.segment "R83F021"
.org $83F021
.a8
.i8
clear_f4:       stz a:$00F4                     ; $83:F021
                lda #$C0
clear_f4_end:                                   ; $83:F026
.assert clear_f4 = $83F021, error
.assert clear_f4_end = $83F026, error

; $83:F04B: the page's byte +$7A, EOR #$04.
.segment "R83F04B"
.org $83F04B
.a8
.i8
flip_7a:        lda z:$7A                       ; $83:F04B
                eor #$04
flip_7a_end:                                    ; $83:F04F
.assert flip_7a = $83F04B, error
.assert flip_7a_end = $83F04F, error

; $83:F074: clears $00D0 and $00A4, LDA #$00, and on at $83:F09A: D's low
; byte into X and onto the stack, LDA #$00.
.segment "R83F074"
.org $83F074
.a8
.i8
drop_marks:     stz a:$00D0                     ; $83:F074
                stz a:$00A4
                lda #$00
                bra push_page                   ; $83:F07C
.assert drop_marks = $83F074, error
.assert * <= $83F09A, error

.segment "R83F09A"
.org $83F09A
.a8
.i8
push_page:      tdc                             ; $83:F09A
                tax
                phx
                lda #$00
push_page_end:                                  ; $83:F09F
.assert push_page = $83F09A, error
.assert push_page_end = $83F09F, error

; $83:F0DB: LDA #$80.
.segment "R83F0DB"
.org $83F0DB
.a8
.i8
top_bit:        lda #$80                        ; $83:F0DB
top_bit_end:                                    ; $83:F0DD
.assert top_bit = $83F0DB, error
.assert top_bit_end = $83F0DD, error

; $83:F12B: clears +$82, adds $30 and the byte +$14,X to the entry carry,
; rotates the carry into $00A9 and returns by RTI.
.segment "R83F12B"
.org $83F12B
.a8
.i8
carry_step:     stz z:$82                       ; $83:F12B
                lda #$30
                adc z:$14,x
                ror a:$00A9
carry_rti:      rti                             ; $83:F134
.assert carry_step = $83F12B, error
.assert carry_rti = $83F134, error

; $83:F1C0: the facing nibble's lookup; with a carry and bit 7 of +$6E the
; relative direction step. Its one other path, past LDA #$10, branches to
; $83:F1A1.
.segment "R83F1C0"
.org $83F1C0
.a8
.i8
facing_step:    jsl $80DD31                     ; $83:F1C0
                tay                             ; $83:F1C4
                bcc facing_done
                lda z:$6E                       ; $83:F1C7
                bmi facing_turn
                tsb z:$6E                       ; $83:F1CB
                lda #$10
facing_back:    bra $83F1A1                     ; $83:F1CF
facing_turn:    ora $98,s                       ; $83:F1D1
                sta z:$84
                jsl $80E48D                     ; $83:F1D5
                bmi facing_done                 ; $83:F1D9
                lda z:$68
                bne facing_done
                stz z:$86                       ; $83:F1DF
facing_done:    rtl                             ; $83:F1E1
.assert facing_step = $83F1C0, error
.assert facing_back = $83F1CF, error
.assert facing_done = $83F1E1, error
.assert * <= $83F215, error

; $83:F215: the bytes +$08 and +$0C of the record at Y copied to the
; record at X.
.segment "R83F215"
.org $83F215
.a8
.i8
copy_xy:        lda a:$0008,y                   ; $83:F215
                sta a:$0008,x
                lda a:$000C,y
                sta a:$000C,x
copy_xy_rtl:    rtl                             ; $83:F221
.assert copy_xy = $83F215, error
.assert copy_xy_rtl = $83F221, error

; $83:F222: the player-change placement: the entry point beside the
; halfway line, the outgoing player's page swapped with the object, the
; object's direction towards the entry point and a team-mate page.
.segment "R83F222"
.org $83F222
.a16
.i16
change_place:   lda a:$12A4                     ; $83:F222
                clc
                adc #$0008
                sta z:$52
                sta z:$2C
                tdc
                cmp #$06A0
                bne change_team2
                lda #$0500
                ldx #$FFC0
                bra change_base
change_team2:   lda #$1000                      ; $83:F23B
                ldx #$0020
change_base:    sta z:$40                       ; $83:F241
                txa
                clc
                adc a:$12F2
                sta z:$50
                sta z:$2A
                tax
                ldy z:$2C
                jsl $80E19B                     ; $83:F24F
                stx z:$08                       ; $83:F253
                sty z:$0C
                lda z:$3B
                and #$FF00
                clc
                adc z:$40
                sta z:$3E
                tax
                lda #$B80E
                sta a:$006A,x
                ldy a:$0008,x                   ; $83:F268
                lda z:$08
                sta a:$0008,x
                sty z:$08
                ldy a:$000C,x
                lda z:$0C
                sta a:$000C,x
                sty z:$0C
                ldy a:$002A,x
                lda z:$2A
                sta a:$002A,x
                sty z:$2A
                ldy a:$002C,x
                lda z:$2C
                sta a:$002C,x
                sty z:$2C
                jsl $80F43D                     ; $83:F290
                jsl $80DE35                     ; $83:F294
                sta z:$2E                       ; $83:F298
                jsl $80DD80                     ; $83:F29A
                jsl $83DC5D                     ; $83:F29E
                inc z:$32                       ; $83:F2A2
                lda #$0008
                sta z:$54
change_rtl:     rtl                             ; $83:F2A9
.assert change_place = $83F222, error
.assert change_team2 = $83F23B, error
.assert change_base = $83F241, error
.assert change_rtl = $83F2A9, error
.assert * <= $83F2AC, error

.segment "R83F222_M1X1"
.org $83F222
.a8
.i8
                lda a:$12A4                     ; $83:F222
                clc
                adc #$08
.assert * = $83F228, error

; $83:F2AC, $83:F2B1, $83:F2B6: the turn step with the thresholds 32, 8
; and 4, in the body $83:F2B9.
.segment "R83F2AC"
.org $83F2AC
.a16
.i16
turn_32:        lda #$0020                      ; $83:F2AC
                bra turn_body
turn_8:         lda #$0008                      ; $83:F2B1
                bra turn_body
turn_4:         lda #$0004                      ; $83:F2B6
turn_body:      sty z:$44                       ; $83:F2B9
                sta z:$42
                lda a:$9632,y
                and #$00FF
                eor #$0020
                sec
                sbc a:$007E,x
                and #$003F
                tay
                lda a:$9701,y
                sta z:$40
                xba
                and #$003F
                cmp z:$42
                bcs turn_done
                lda z:$44
                ldy z:$40
                bmi turn_up
                dec a
                bra turn_wrap
turn_up:        inc a                           ; $83:F2E4
turn_wrap:      and #$0007                      ; $83:F2E5
                clc
turn_done:      rtl                             ; $83:F2E9
.assert turn_32 = $83F2AC, error
.assert turn_8 = $83F2B1, error
.assert turn_4 = $83F2B6, error
.assert turn_body = $83F2B9, error
.assert turn_done = $83F2E9, error
.assert * <= $83F2EB, error

.segment "R83F2AC_M1X1"
.org $83F2AC
.a8
.i8
                lda #$20                        ; $83:F2AC
.assert * = $83F2AE, error
.segment "R83F2B1_M1X1"
.org $83F2B1
.a8
.i8
                lda #$08                        ; $83:F2B1
.assert * = $83F2B3, error
.segment "R83F2B6_M1X1"
.org $83F2B6
.a8
.i8
                lda #$04                        ; $83:F2B6
.assert * = $83F2B8, error

; $83:F2EB: with play word 5 and the ball past half length, the object at
; $06A0's pitch position, and both objects marked when the ball is within
; 20 units across of it. The half-length test compares: its bit 15 is the
; difference's.
.segment "R83F2EB"
.org $83F2EB
.a16
.i16
ball_test:      lda z:$BA                       ; $83:F2EB
                cmp #$0005
                bne ball_done
                lda a:$042A
                cmp a:$12F2
                bmi ball_done
                phd                             ; $83:F2FA
                lda #$06A0
                tcd
                jsl $80DCA9                     ; $83:F2FF
                lda a:$042C                     ; $83:F303
                sec
                sbc z:$2C
                clc
                adc #$0014
                cmp #$0028
                bcs ball_far
                lda #$0C00
                sta z:$02
                sta a:$07A2
                lda #$0032
                sta f:$7ED712
ball_far:       pld                             ; $83:F321
ball_done:      rtl                             ; $83:F322
.assert ball_test = $83F2EB, error
.assert ball_far = $83F321, error
.assert ball_done = $83F322, error

.segment "R83F2EB_M1X1"
.org $83F2EB
.a8
.i8
                lda z:$BA                       ; $83:F2EB
                cmp #$05
.assert * = $83F2EF, error

; $83:F323: both objects at the far goal line, across by the running
; counter's table word, at the heights -33 and -64.
.segment "R83F323"
.org $83F323
.a16
.i16
pair_setup:     phd                             ; $83:F323
                lda #$06A0
                tcd
                lda #$EED9
                sta z:$00
                lda #$0600
                sta z:$02
                ldx a:$12A2                     ; $83:F332
                lda a:$0078
                and #$000E
                tay
                lda a:$F8FB,y
                clc
                adc a:$12D8
                tay
                jsl $80E19B                     ; $83:F344
                stx z:$08                       ; $83:F348
                sty z:$0C
                lda #$FFDF
                sta z:$10
                lda z:$00
                sta a:$07A0
                lda z:$02
                sta a:$07A2
                lda z:$08
                sta a:$07A8
                lda z:$0C
                sta a:$07AC
                lda #$FFC0
                sta a:$07B0
                pld
pair_rtl:       rtl                             ; $83:F36C
.assert pair_setup = $83F323, error
.assert pair_rtl = $83F36C, error

.segment "R83F323_M1X1"
.org $83F323
.a8
.i8
                phd                             ; $83:F323
                lda #$A0
                asl z:$5B
                lda #$D9
                inc a:$0085
                lda #$00
                asl z:$85
.assert * = $83F331, error                      ; the $02 of STA $02: COP

; $83:F36D: the restart set-up jump through the table $83:F375 by the
; stoppage kind $00C0.
.segment "R83F36D"
.org $83F36D
.a16
.i16
restart_jump:   lda a:$00C0                     ; $83:F36D
                asl a
                tax
restart_jmp:    jmp ($F375,x)                   ; $83:F372
.assert restart_jump = $83F36D, error
.assert restart_jmp = $83F372, error
.assert * = $83F375, error                      ; the jump table

; $83:F393: the object at $04A0 by the restart quadrant; $83:F3B2: at the
; fixed point; both end in the long jump to $80:D088 at $83:F3AE.
.segment "R83F393"
.org $83F393
.a16
.i16
by_quadrant:    ldx #$04A0                      ; $83:F393
                ldy #$0100
                lda z:$BE                       ; $83:F399
                lsr a
                bcc quad_y
                ldy #$FFC0
quad_y:         sty z:$0C,x                     ; $83:F3A1
                ldy #$0140
                lsr a
                bcc quad_x
                ldy #$FFC0
quad_x:         sty z:$08,x                     ; $83:F3AC
side_place:     jml $80D088                     ; $83:F3AE
fixed_place:    ldx #$04A0                      ; $83:F3B2
                lda #$0020
                sta z:$08,x
                lda #$0040
                sta z:$0C,x
                bra side_place
.assert by_quadrant = $83F393, error
.assert quad_y = $83F3A1, error
.assert quad_x = $83F3AC, error
.assert side_place = $83F3AE, error
.assert fixed_place = $83F3B2, error
.assert * = $83F3C1, error

.segment "R83F393_M1X1"
.org $83F393
.a8
.i8
                ldx #$A0                        ; $83:F393
                tsb z:$A0
.assert * = $83F397, error
.segment "R83F3B2_M1X1"
.org $83F3B2
.a8
.i8
                ldx #$A0                        ; $83:F3B2
                tsb z:$A9
                jsr $9500                       ; $83:F3B6
                php                             ; $83:F3B9
                lda #$40
.assert * = $83F3BC, error

; $83:F3C1: the object's position into the record at $08D0.
.segment "R83F3C1"
.org $83F3C1
.a16
.i16
pos_copy:       lda z:$08                       ; $83:F3C1
                sta a:$08D8
                lda z:$0C
                dec a
                sta a:$08DC
                lda #$0001
                sta a:$08E0
pos_copy_rtl:   rtl                             ; $83:F3D2
.assert pos_copy = $83F3C1, error
.assert pos_copy_rtl = $83F3D2, error

.segment "R83F3C1_M1X1"
.org $83F3C1
.a8
.i8
                lda z:$08                       ; $83:F3C1
                sta a:$08D8
                lda z:$0C
                dec a
                sta a:$08DC
                lda #$01
.assert * = $83F3CE, error

; $83:F3D3: one 32-byte tile of bank $90 queued for VRAM $7B90, with D = 0
; for the queue entry.
.segment "R83F3D3"
.org $83F3D3
.a16
.i16
tile_upload:    clc                             ; $83:F3D3
                adc #$FE0C
                sta a:$0002
                lda #$0090
                sta a:$0000
                ldx #$0020
                ldy #$7B90
                tdc                             ; $83:F3E6
                pha
                lda #$0000
                tcd
                lda z:$02
tile_queue:     jsl $808E37                     ; $83:F3EE
                pla                             ; $83:F3F2
                tcd
tile_rtl:       rtl                             ; $83:F3F4
.assert tile_upload = $83F3D3, error
.assert tile_queue = $83F3EE, error
.assert tile_rtl = $83F3F4, error

.segment "R83F3D3_M1X1"
.org $83F3D3
.a8
.i8
                clc                             ; $83:F3D3
                adc #$0C
                inc a:$028D,x
.assert * = $83F3D9, error

; $83:F3F5: the byte $00E5,Y, AND #$03.
.segment "R83F3F5"
.org $83F3F5
.a8
.i8
low_bits:       lda a:$00E5,y                   ; $83:F3F5
                and #$03
low_bits_end:                                   ; $83:F3FA
.assert low_bits = $83F3F5, error
.assert low_bits_end = $83F3FA, error

; $83:F43E: the ball carrier step: the offsets move while the counter +$74
; stays non-negative; the ball at the object plus the offsets. No
; immediates: the same bytes at either width.
.segment "R83F43E"
.org $83F43E
.a16
.i16
carry_move:     dec z:$74                       ; $83:F43E
                bmi carry_place
                clc
                lda z:$36
                adc z:$76
                sta z:$36
                lda z:$38
                adc z:$78
                sta z:$38
                clc
                lda z:$3A
                adc z:$7A
                sta z:$3A
                lda z:$3C
                adc z:$34
                sta z:$3C
carry_place:    clc                             ; $83:F45C
                lda z:$38
                adc z:$08
                sta a:$0408
                clc
                lda z:$3C
                adc z:$0C
                sta a:$040C
carry_rtl:      rtl                             ; $83:F46C
.assert carry_move = $83F43E, error
.assert carry_place = $83F45C, error
.assert carry_rtl = $83F46C, error
