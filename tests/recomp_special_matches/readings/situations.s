; The per-kind situation set-ups that the kick-off set-up $0C:ABBE jumps to
; ($0C:AC38-$0C:AE12) and their placement helpers: the ball's position
; $0C:AE14, the three per-player passes $0C:AE1F, the markers $0C:AEBD and
; the team placements from a point list $0C:AF89 (shifted by the stadium
; layout) and $0C:AF97. The point lists, patterns and restart points are
; cartridge data of bank $81.
.include "reading.inc"

; ---- Other type, kind 3: both teams from layout-shifted lists ----------------------------

.segment "R8CAC38"
.org $8CAC38
.a16
.i16
other3:         lda #$0004                      ; $0C:AC38
                sta a:$0DE2
                lda #$0002
                sta a:$0DA8
                lda #$0F00
                ldy #$F937
other3_team1:   jsr .loword(place_shifted)
                lda #$1A00
                ldy #$F93B
other3_team2:   jsr .loword(place_shifted)
                lda #$0500
other3_scan:    jsl $85F9C6
                rtl
.assert other3 = $8CAC38, error
.assert * <= $8CAC5F, error

; ---- Type 5, kinds 0, 1 and 2; other type, kinds 0 and 1 --------------------------------

.segment "R8CAC5F"
.org $8CAC5F
.a16
.i16
type5_0:        jsr .loword(markers)            ; $0C:AC5F
                lda #$0005
                sta a:$06B4
                ldx #$0F00
                stx z:$A6
                lda #$0078
                sta z:$08,x
                lda #$0080
                sta z:$0C,x
                sta a:$0408
                sta a:$040C
                lda #$1A00
                ldy #$F90B
type5_0_team2:  jsr .loword(place)
                rtl
other0:         lda #$0004                      ; $0C:AC87
                tsb a:$0DA4
other0_player:  jsl $83C504
other0_actions: jsl $83C63A
other0_tail:    jml $83CD78
type5_1:        lda #$000A                      ; $0C:AC99
                sta a:$06B6
                phd
                lda #$0D00
                tcd
type5_1_line:   jsl $A4A38D
                pld
                lda #$0600
                sta a:$0EE8
                sta a:$0EFA
                lda #$0080
                tsb a:$0DA4
                trb a:$0EA4
                lda #$0001
                sta z:$C0
                sta z:$C2
type5_1_passes: jsr .loword(passes)
                stz z:$C0
                stz z:$C2
                lda #$0A00
                sta z:$A6
                phd
                tcd
                lda #$0080
                sta z:$08
                sta z:$0C
                lda #$0000
type5_1_action: jsl $848544
                pld
                rtl
type5_2:        jsl $83F323                     ; $0C:ACE0
                lda #$0F00
                sta z:$A6
                ldy #$F8DF
type5_2_team1:  jsr .loword(place)
                lda #$1A00
                ldy #$F8E7
type5_2_team2:  jsr .loword(place)
                lda a:$0F08
                clc
                adc #$0008
                sta a:$0408
                lda a:$0F0C
                sta a:$040C
                phd
                lda #$1000
                tcd
                lda z:$8C
                sta z:$2A
                lda z:$8E
                sta z:$2C
type5_2_keeper: jsl $80E1AF
                pld
                rtl
.assert type5_0 = $8CAC5F, error
.assert other0 = $8CAC87, error
.assert type5_1 = $8CAC99, error
.assert type5_2 = $8CACE0, error
.assert * <= $8CAD1C, error

.segment "R8CAD1C"
.org $8CAD1C
.a16
.i16
other1:         ldx #$0500                      ; $0C:AD1C
other1_page:    lda z:$31,x
                and #$0003
                cmp #$0001
                beq other1_keep
                stz z:$30,x
other1_keep:    txa
                clc
                adc #$0100
                tax
                cpx #$1000
                bcc other1_page
                lda #$0200
                sta a:$0DE8
                sta a:$0DFA
other1_reset:   jsl $83CCDC
                ldx #$0700
                lda a:$0730
                bne other1_scan
                ldx #$0600
other1_scan:    txa
                tcd
other1_scan_call: jsl $85F9CE
                lda #$0000
                tcd
                lda #$1800
                sta z:$A6
                lda #$1A00
                ldy #$F913
other1_team2:   jsr .loword(place_shifted)
                rtl
.assert other1 = $8CAD1C, error
.assert * <= $8CAD68, error

; ---- Type 5, kind 3: the restart with team 2 ---------------------------------------------

.segment "R8CAD68"
.org $8CAD68
.a16
.i16
type5_3:        lda #$0F00                      ; $0C:AD68
                ldy #$F91F
type5_3_team1:  jsr .loword(place)
                lda #$1A00
                sta z:$A6
                ldy #$F92B
type5_3_team2:  jsr .loword(place)
                lda #$0A00
type5_3_scan:   jsl $85F9C6
                rtl
.assert type5_3 = $8CAD68, error
.assert * <= $8CAD85, error

; ---- Type 5, kinds 4 and 5; other type, kind 2; the restart tail ---------------------------

.segment "R8CAD85"
.org $8CAD85
.a16
.i16
type5_4:        jsl $83F323                     ; $0C:AD85
                lda #$0F00
                sta a:$11E8
                lda #$1000
                sta a:$11E4
                lda #$0003
                sta z:$BE
                lda #$0002
                sta z:$C0
                sta z:$C2
type5_4_passes: jsr .loword(passes)
type5_4_corner: jsl $80ECA3
                stx a:$042A
                sta a:$042C
type5_4_ball:   jsl $8CAE14
                rtl
other2:         ldx #$0F00                      ; $0C:ADB3
                stx a:$11E8
                stx z:$C6
                lda a:$11F0
                sta z:$2A,x
                lda a:$11F2
                sta z:$2C,x
                bra restart_tail
type5_5:        jsl $83F323                     ; $0C:ADC7: the targets
                lda #$F983
                sta z:$00
                ldx #$0F00
                stx a:$11E8
                stx z:$C6
                lda f:$7ED70A
                asl a
                asl a
                tay
                lda ($00),y
                sta z:$2A,x
                sta a:$042A
                iny
                iny
                lda ($00),y
                sta z:$2C,x
                sta a:$042C
restart_tail:   lda #$0003                      ; $0C:ADEF
                sta z:$BA
                sta z:$BC
                lda #$1A00
                sta z:$C4
                lda #$AD12
                sta z:$6A
                ldx #$0F00
restart_place:  jsl $A4DB90
                stz z:$BA
                stz z:$BC
restart_ball:   jsl $8CAE14
restart_passes: jsr .loword(passes)
                rtl
.assert type5_4 = $8CAD85, error
.assert other2 = $8CADB3, error
.assert type5_5 = $8CADC7, error
.assert restart_tail = $8CADEF, error
.assert * <= $8CAE14, error

; ---- The ball's position and the three per-player passes ------------------------------------

.segment "R8CAE14"
.org $8CAE14
.a16
.i16
ball_place:     phd                             ; $0C:AE14
                lda #$0400
                tcd
ball_place_call: jsl $80E1AF
                pld
                rtl
passes:         jsl $83CB88                     ; $0C:AE1F
passes_2:       jsl $83CB88
passes_3:       jsl $83CB88
                rts
.assert ball_place = $8CAE14, error
.assert passes = $8CAE1F, error
.assert * = $8CAE2C, error                       ; the line-up flags

; With an 8-bit accumulator LDA #$00, then the load's high byte $04 and the
; TCD as TSB $5B: the conversion runs on the caller's direct page.
.segment "R8CAE14_M1X1"
.org $8CAE14
.a8
.i8
                phd
                lda #$00
ball_m1_tsb:    tsb z:$5B
ball_m1_call:   jsl $80E1AF
                pld
                rtl
.assert ball_m1_tsb = $8CAE17, error
.assert ball_m1_call = $8CAE19, error

; ---- The five markers of type 5, kind 0 -------------------------------------------------------

.segment "R8CAEBD"
.org $8CAEBD
.a16
.i16
markers:        phd                             ; $0C:AEBD
                lda #$0500
                tcd
                lda f:$7ED70A
                asl a
                tax
                lda a:$F8AF,x
                sta a:$0008
markers_page:   lda #$55D8                      ; $0C:AECE
                sta z:$00
                lda #$B000
                sta z:$04
                lda #$0A00
                sta z:$02
                lda #$0004
                tsb z:$6C
                lda #$A13F
                sta z:$5C
                ldx a:$0008
                lda a:$0001,x
                and #$00FF
                asl a
                asl a
                asl a
                asl a
                asl a
                tay
                lda a:$0000,x
                and #$00FF
                asl a
                asl a
                asl a
                asl a
                asl a
                tax
                stx z:$2A
                sty z:$2C
markers_point:  jsl $80E19B
                stx z:$08
                sty z:$0C
markers_screen: jsl $80DCBD
                inc a:$0008
                inc a:$0008
                tdc
                clc
                adc #$0100
                tcd
                cmp #$0A00
                bcc markers_page
                pld
                rts
.assert markers = $8CAEBD, error
.assert markers_page = $8CAECE, error
.assert * = $8CAF25, error                       ; the marker sweep

; ---- A team's in-play pages from a point list ---------------------------------------------------

.segment "R8CAF89"
.org $8CAF89
.a16
.i16
place_shifted:  pha                             ; $0C:AF89
                lda z:$86
                asl a
                asl a
                tax
                lda a:$F995,x
                sta z:$02
                pla
                bra place_x
place:          stz z:$02                       ; $0C:AF97
place_x:        stz z:$00                       ; $0C:AF99
                phd
                tcd
                ldx #$000B
place_page:     lda z:$30                       ; $0C:AF9F
                beq place_next
                lda a:$0000,y
                clc
                adc a:$0000
                sta z:$2A
                lda a:$0002,y
                clc
                adc a:$0002
                sta z:$2C
place_call:     jsl $80E1AF
                iny
                iny
                iny
                iny
place_next:     tdc
                sec
                sbc #$0100
                tcd
                dex
                bne place_page
                pld
                rts
.assert place_shifted = $8CAF89, error
.assert place = $8CAF97, error
.assert place_x = $8CAF99, error
.assert * = $8CAFC9, error                       ; the presentation roll
