; The shots of the panorama: the flash and fade steps $8A:D7FE and $8A:D859,
; the first ten shot steps $8A:D8AA-$8A:D9D5, the page refreshes and
; placements $8A:DCF0-$8A:DD5D that carry the players with the pan, and the
; music set-up $8A:E173.
.include "reading.inc"

; $8A:D7FE: the flash step. Count $19B4 down; at 0 either start the camera
; path and go to submode $2C ($1E54 below 2), or start the palette cycling,
; switch colour maths to a halved subtraction of the sub screen with a white
; fixed colour, and advance.
.segment "R8AD7FE"
.org $8AD7FE
.a16
.i16
flash:          dec a:$19B4                     ; $8A:D7FE
                bne flash_wait
flash_option:   lda a:$1E54                     ; $8A:D803
flash_cmp:      cmp #$0002
                bmi flash_first
flash_cycle:    jsr .loword(cycle_start)        ; $8A:D80B
flash_layers:   lda #$0017                      ; $8A:D80E
                ldy a:$1E54
                cpy #$0004
                beq flash_tm
flash_no_bg2:   lda #$0015                      ; $8A:D819
flash_tm:       sta a:$1EBE                     ; $8A:D81C
                lda #$0002
                sta a:$1EDC
                lda #$00E2
                sta a:$1EDE
                lda #$7FFF
                sta a:$19BA
                jsl $808A2E
flash_music:    jsr .loword(music_set_up)       ; $8A:D835
flash_next:     stz a:$13C0                     ; $8A:D838
                lda #$0040
                sta a:$19B4
                inc a:$0072
flash_wait:     rtl                             ; $8A:D844
flash_first:    lda #$0015                      ; $8A:D845
                sta a:$1EBE
flash_path:     jsl $8CAFC9                     ; $8A:D84B
flash_music2:   jsr .loword(music_set_up)       ; $8A:D84F
flash_jump:     lda #$002C                      ; $8A:D852
                sta a:$0072
flash_end:      rtl                             ; $8A:D858
.assert flash = $8AD7FE, error
.assert flash_option = $8AD803, error
.assert flash_cmp + 2 = $8AD808, error          ; where CMP #$0002 ends at 8 bits
.assert flash_cycle = $8AD80B, error
.assert flash_layers = $8AD80E, error
.assert flash_no_bg2 = $8AD819, error
.assert flash_tm = $8AD81C, error
.assert flash_music = $8AD835, error
.assert flash_next = $8AD838, error
.assert flash_wait = $8AD844, error
.assert flash_first = $8AD845, error
.assert flash_path = $8AD84B, error
.assert flash_music2 = $8AD84F, error
.assert flash_jump = $8AD852, error
.assert flash_end = $8AD858, error

; $8A:D859: the fade step. On frames with $19B4 even the fade colour drops
; by one unit of red, green and blue (not below 0) and goes to the fixed
; colour; when $19B4 runs out, colour maths and the camera path are
; cleared, the column ahead of the pan is requested, and the step advances.
fade:           lda a:$19B4                     ; $8A:D859
fade_bit:       bit #$0001
                bne fade_count
fade_stage:     lda a:$19BA                     ; $8A:D861
                sec
                sbc #$0421
                bpl fade_store
fade_black:     lda #$0000                      ; $8A:D86A
fade_store:     sta a:$19BA                     ; $8A:D86D
                jsl $808A2E
fade_count:     dec a:$19B4                     ; $8A:D874
                bne fade_end
fade_done:      stz a:$1EDC                     ; $8A:D879
                stz a:$1EDE
                stz a:$19B6
                stz a:$19B8
                stz a:$13E0
                stz a:$13F0
                stz a:$13F4
                stz a:$13F2
                stz a:$13F8
                stz a:$13F6
fade_column:    jsl $8AE051                     ; $8A:D897
fade_next:      inc a:$0072                     ; $8A:D89B
fade_end:       rtl                             ; $8A:D89E
.assert fade = $8AD859, error
.assert fade_bit + 2 = $8AD85E, error           ; where BIT #$0001 ends at 8 bits
.assert fade_stage = $8AD861, error
.assert fade_black = $8AD86A, error
.assert fade_store = $8AD86D, error
.assert fade_count = $8AD874, error
.assert fade_done = $8AD879, error
.assert fade_column = $8AD897, error
.assert fade_next = $8AD89B, error
.assert fade_end = $8AD89E, error
.assert * <= $8AD8AA, error                     ; the first shot step

.segment "R8AD806_M1X1"
.org $8AD806
.a8
.i8
                cmp #$02
flash8_end:     brk                             ; $8A:D808: the interpreter goes on
.assert flash8_end = $8AD808, error

.segment "R8AD85C_M1X1"
.org $8AD85C
.a8
.i8
                bit #$01
fade8_end:      brk                             ; $8A:D85E: the interpreter goes on
.assert fade8_end = $8AD85E, error

; The shot steps. Each runs the shot tail, keeps the first pages of each
; side in step with the pan, waits until the integer pan position $13A4
; reaches its threshold (the sign of the 16-bit difference), then acts once
; and advances the submode.
.macro shot_refresh home, away
                lda #home
                jsr .loword(home_refresh)
.ifnblank away
                lda #away
                jsr .loword(away_refresh)
.endif
.endmacro

.macro shot_wait threshold, done
                lda a:$13A4
                cmp #threshold
                bmi done
.endmacro

.segment "R8AD8AA"
.org $8AD8AA
.a16
.i16
; $8A:D8AA: the first shot: at $00C0 a palette script, the home side's
; colours, the home pages and extra objects once more, the camera path.
shot1:          jsr .loword(shot_tail)          ; $8A:D8AA
shot1_home:     lda #$000B                      ; $8A:D8AD
                jsr .loword(home_refresh)
shot1_extras:   jsl $98FB34                     ; $8A:D8B3
shot1_wait:     shot_wait $00C0, shot1_end      ; $8A:D8B7
shot1_script:   ldy #$86CA                      ; $8A:D8BF
                jsl $80A31D
shot1_colours:  lda a:$0DA0                     ; $8A:D8C6
                ldy #$0000
                jsl $8B9078
shot1_again:    lda #$000B                      ; $8A:D8D0
                jsr .loword(home_refresh)
shot1_extras2:  jsl $98FB34                     ; $8A:D8D6
shot1_path:     jsl $8CAFC9                     ; $8A:D8DA
shot1_next:     inc a:$0072                     ; $8A:D8DE
shot1_end:      rtl                             ; $8A:D8E1
; $8A:D8E2: one frame: the away group of $E282.
shot2:          jsr .loword(shot_tail)          ; $8A:D8E2
shot2_place:    lda #$E282                      ; $8A:D8E5
                jsr .loword(away_place)
shot2_next:     inc a:$0072                     ; $8A:D8EB
shot2_end:      rtl                             ; $8A:D8EE
; $8A:D8EF: at $01C0 the resource list $9A7C and the home group of $E294.
shot3:          jsr .loword(shot_tail)          ; $8A:D8EF
shot3_home:     shot_refresh $000B              ; $8A:D8F2
shot3_extras:   jsl $98FB34                     ; $8A:D8F8
shot3_away:     lda #$0004                      ; $8A:D8FC
                jsr .loword(away_refresh)
shot3_wait:     shot_wait $01C0, shot3_end      ; $8A:D902
shot3_load:     ldx #$9A7C                      ; $8A:D90A
                jsl $80B527
shot3_place:    lda #$E294                      ; $8A:D911
                jsr .loword(home_place)
shot3_next:     inc a:$0072                     ; $8A:D917
shot3_end:      rtl                             ; $8A:D91A
; $8A:D91B: one frame of refreshes.
shot4:          jsr .loword(shot_tail)          ; $8A:D91B
shot4_pages:    shot_refresh $0003, $0004       ; $8A:D91E
shot4_next:     inc a:$0072                     ; $8A:D92A
shot4_end:      rtl                             ; $8A:D92D
; $8A:D92E: at $02C0 the away group of $E2A2.
shot5:          jsr .loword(shot_tail)          ; $8A:D92E
shot5_pages:    shot_refresh $0003, $0004       ; $8A:D931
shot5_wait:     shot_wait $02C0, shot5_end      ; $8A:D93D
shot5_place:    lda #$E2A2                      ; $8A:D945
                jsr .loword(away_place)
shot5_next:     inc a:$0072                     ; $8A:D94B
shot5_end:      rtl                             ; $8A:D94E
; $8A:D94F: at $0350 the resource list $9A84.
shot6:          jsr .loword(shot_tail)          ; $8A:D94F
shot6_pages:    shot_refresh $0003, $0003       ; $8A:D952
shot6_wait:     shot_wait $0350, shot6_end      ; $8A:D95E
shot6_load:     ldx #$9A84                      ; $8A:D966
                jsl $80B527
shot6_next:     inc a:$0072                     ; $8A:D96D
shot6_end:      rtl                             ; $8A:D970
; $8A:D971: at $03C0 the home group of $E2B0.
shot7:          jsr .loword(shot_tail)          ; $8A:D971
shot7_pages:    shot_refresh $0003, $0003       ; $8A:D974
shot7_wait:     shot_wait $03C0, shot7_end      ; $8A:D980
shot7_place:    lda #$E2B0                      ; $8A:D988
                jsr .loword(home_place)
shot7_next:     inc a:$0072                     ; $8A:D98E
shot7_end:      rtl                             ; $8A:D991
; $8A:D992: at $0450 the palette script $86E5.
shot8:          jsr .loword(shot_tail)          ; $8A:D992
shot8_pages:    shot_refresh $0003, $0003       ; $8A:D995
shot8_wait:     shot_wait $0450, shot8_end      ; $8A:D9A1
shot8_script:   ldy #$86E5                      ; $8A:D9A9
                jsl $80A31D
shot8_next:     inc a:$0072                     ; $8A:D9B0
shot8_end:      rtl                             ; $8A:D9B3
; $8A:D9B4: at $04C0 the away group of $E2BE.
shot9:          jsr .loword(shot_tail)          ; $8A:D9B4
shot9_pages:    shot_refresh $0003, $0003       ; $8A:D9B7
shot9_wait:     shot_wait $04C0, shot9_end      ; $8A:D9C3
shot9_place:    lda #$E2BE                      ; $8A:D9CB
                jsr .loword(away_place)
shot9_next:     inc a:$0072                     ; $8A:D9D1
shot9_end:      rtl                             ; $8A:D9D4
; $8A:D9D5: at $0550 the resource list $9A91.
shot10:         jsr .loword(shot_tail)          ; $8A:D9D5
shot10_pages:   shot_refresh $0003, $0002       ; $8A:D9D8
shot10_wait:    shot_wait $0550, shot10_end     ; $8A:D9E4
shot10_load:    ldx #$9A91                      ; $8A:D9EC
                jsl $80B527
shot10_next:    inc a:$0072                     ; $8A:D9F3
shot10_end:     rtl                             ; $8A:D9F6
.assert shot1 = $8AD8AA, error
.assert shot1_home = $8AD8AD, error
.assert shot1_extras = $8AD8B3, error
.assert shot1_wait = $8AD8B7, error
.assert shot1_script = $8AD8BF, error
.assert shot1_colours = $8AD8C6, error
.assert shot1_again = $8AD8D0, error
.assert shot1_extras2 = $8AD8D6, error
.assert shot1_path = $8AD8DA, error
.assert shot1_next = $8AD8DE, error
.assert shot1_end = $8AD8E1, error
.assert shot2 = $8AD8E2, error
.assert shot2_place = $8AD8E5, error
.assert shot2_next = $8AD8EB, error
.assert shot2_end = $8AD8EE, error
.assert shot3 = $8AD8EF, error
.assert shot3_home = $8AD8F2, error
.assert shot3_extras = $8AD8F8, error
.assert shot3_away = $8AD8FC, error
.assert shot3_wait = $8AD902, error
.assert shot3_load = $8AD90A, error
.assert shot3_place = $8AD911, error
.assert shot3_next = $8AD917, error
.assert shot3_end = $8AD91A, error
.assert shot4 = $8AD91B, error
.assert shot4_pages = $8AD91E, error
.assert shot4_next = $8AD92A, error
.assert shot4_end = $8AD92D, error
.assert shot5 = $8AD92E, error
.assert shot5_pages = $8AD931, error
.assert shot5_wait = $8AD93D, error
.assert shot5_place = $8AD945, error
.assert shot5_next = $8AD94B, error
.assert shot5_end = $8AD94E, error
.assert shot6 = $8AD94F, error
.assert shot6_pages = $8AD952, error
.assert shot6_wait = $8AD95E, error
.assert shot6_load = $8AD966, error
.assert shot6_next = $8AD96D, error
.assert shot6_end = $8AD970, error
.assert shot7 = $8AD971, error
.assert shot7_pages = $8AD974, error
.assert shot7_wait = $8AD980, error
.assert shot7_place = $8AD988, error
.assert shot7_next = $8AD98E, error
.assert shot7_end = $8AD991, error
.assert shot8 = $8AD992, error
.assert shot8_pages = $8AD995, error
.assert shot8_wait = $8AD9A1, error
.assert shot8_script = $8AD9A9, error
.assert shot8_next = $8AD9B0, error
.assert shot8_end = $8AD9B3, error
.assert shot9 = $8AD9B4, error
.assert shot9_pages = $8AD9B7, error
.assert shot9_wait = $8AD9C3, error
.assert shot9_place = $8AD9CB, error
.assert shot9_next = $8AD9D1, error
.assert shot9_end = $8AD9D4, error
.assert shot10 = $8AD9D5, error
.assert shot10_pages = $8AD9D8, error
.assert shot10_wait = $8AD9E4, error
.assert shot10_load = $8AD9EC, error
.assert shot10_next = $8AD9F3, error
.assert shot10_end = $8AD9F6, error
.assert * = $8AD9F7, error                      ; the middle shot steps

; The same bytes with 8-bit registers after the shot tail: the first
; immediate ends at its high byte, where the interpreter goes on.
.segment "R8AD8AD_M1X1"
.org $8AD8AD
.a8
.i8
                lda #$0B
shot8_d8ad:     brk                             ; $8A:D8AF: the interpreter goes on
.assert shot8_d8ad = $8AD8AF, error

.segment "R8AD8F2_M1X1"
.org $8AD8F2
.a8
.i8
                lda #$0B
shot8_d8f2:     brk                             ; $8A:D8F4: the interpreter goes on
.assert shot8_d8f2 = $8AD8F4, error

.segment "R8AD91E_M1X1"
.org $8AD91E
.a8
.i8
                lda #$03
shot8_d91e:     brk                             ; $8A:D920: the interpreter goes on
.assert shot8_d91e = $8AD920, error

.segment "R8AD931_M1X1"
.org $8AD931
.a8
.i8
                lda #$03
shot8_d931:     brk                             ; $8A:D933: the interpreter goes on
.assert shot8_d931 = $8AD933, error

.segment "R8AD952_M1X1"
.org $8AD952
.a8
.i8
                lda #$03
shot8_d952:     brk                             ; $8A:D954: the interpreter goes on
.assert shot8_d952 = $8AD954, error

.segment "R8AD974_M1X1"
.org $8AD974
.a8
.i8
                lda #$03
shot8_d974:     brk                             ; $8A:D976: the interpreter goes on
.assert shot8_d974 = $8AD976, error

.segment "R8AD995_M1X1"
.org $8AD995
.a8
.i8
                lda #$03
shot8_d995:     brk                             ; $8A:D997: the interpreter goes on
.assert shot8_d995 = $8AD997, error

.segment "R8AD9B7_M1X1"
.org $8AD9B7
.a8
.i8
                lda #$03
shot8_d9b7:     brk                             ; $8A:D9B9: the interpreter goes on
.assert shot8_d9b7 = $8AD9B9, error

.segment "R8AD9D8_M1X1"
.org $8AD9D8
.a8
.i8
                lda #$03
shot8_d9d8:     brk                             ; $8A:D9DA: the interpreter goes on
.assert shot8_d9d8 = $8AD9DA, error

; $8A:D8E2 with 8-bit registers: the list address and the JSR read as LDA
; #$82, SEP #$20 and AND ($DD,X); then the byte increment and the RTL.
.segment "R8AD8E5_M1X1"
.org $8AD8E5
.a8
.i8
                lda #$82
                sep #$20
shot2_8and:     and ($DD,x)                     ; $8A:D8E9
shot2_8next:    inc a:$0072                     ; $8A:D8EB
shot2_8end:     rtl                             ; $8A:D8EE
.assert shot2_8and = $8AD8E9, error
.assert shot2_8next = $8AD8EB, error
.assert shot2_8end = $8AD8EE, error

; $8A:DCF0 / $8A:DCF7: the away and home refresh. A pages of the side, one
; after the other, move left with the pan.
.segment "R8ADCF0"
.org $8ADCF0
.a16
.i16
away_refresh:   sta z:$00                       ; $8A:DCF0
                ldx #$1000
                bra refresh_page
home_refresh:   sta z:$00                       ; $8A:DCF7
                ldx #$0500
refresh_page:   jsr .loword(page_scroll)        ; $8A:DCFC
refresh_next:   txa                             ; $8A:DCFF
                clc
                adc #$0100
                tax
                dec z:$00
                bne refresh_page
refresh_end:    rts                             ; $8A:DD09
; $8A:DD0A: the object scroll: the pan speed off the page's 16.16 x; its
; first word is cleared once x is past -$40 on the left.
page_scroll:    sec                             ; $8A:DD0A
                lda z:$06,x
                sbc a:$13A6
                sta z:$06,x
                lda z:$08,x
                sbc a:$13A8
                sta z:$08,x
scroll_edge:    cmp #$FFC0                      ; $8A:DD19
                bpl scroll_end
scroll_clear:   stz z:$00,x                     ; $8A:DD1E
scroll_end:     rts                             ; $8A:DD20
; $8A:DD21 / $8A:DD28: the away and home placement: one page per 4-byte
; entry of the list at A, up to the word $FFFF, each just beyond the right
; edge of the picture.
away_place:     sta z:$10                       ; $8A:DD21
                ldx #$1000
                bra place_entry
home_place:     sta z:$10                       ; $8A:DD28
                ldx #$0500
place_entry:    ldy z:$10                       ; $8A:DD2D
                lda a:$0000,y
                cmp #$FFFF
                beq place_end
place_page:     sta z:$00,x                     ; $8A:DD37
                lda a:$0002,y
                sta z:$02,x
                lda #$013F
                sta z:$08,x
                lda #$8000
                sta z:$06,x
                lda #$007F
                sta z:$0C,x
place_next:     lda z:$10                       ; $8A:DD4D
                clc
                adc #$0004
                sta z:$10
                txa
                clc
                adc #$0100
                tax
                bra place_entry
place_end:      rts                             ; $8A:DD5D
.assert away_refresh = $8ADCF0, error
.assert home_refresh = $8ADCF7, error
.assert refresh_page = $8ADCFC, error
.assert refresh_next = $8ADCFF, error
.assert refresh_end = $8ADD09, error
.assert page_scroll = $8ADD0A, error
.assert scroll_edge = $8ADD19, error
.assert scroll_clear = $8ADD1E, error
.assert scroll_end = $8ADD20, error
.assert away_place = $8ADD21, error
.assert home_place = $8ADD28, error
.assert place_entry = $8ADD2D, error
.assert place_page = $8ADD37, error
.assert place_next = $8ADD4D, error
.assert place_end = $8ADD5D, error
.assert * = $8ADD5E, error                      ; the set-up of both teams

; $8A:E173: the music set-up: music 3 and the sound data block 8.
.segment "R8AE173"
.org $8AE173
.a16
.i16
music_set_up:   lda #$0003                      ; $8A:E173
                jsl $80BF76
music_block:    lda #$0008                      ; $8A:E17A
                jsl $80C035
music_end:      rts                             ; $8A:E181
.assert music_set_up = $8AE173, error
.assert music_block = $8AE17A, error
.assert music_end = $8AE181, error

; The neighbours this file calls, in the routines of the panorama.
shot_tail = $8AE168
cycle_start = $8AE004
