; The presentation mode's set-up step $8A:D4FE, the screen and video-memory
; clearing $8A:E128 with its twin $8A:E148, and the set-up of both teams
; $8A:DD5E.
.include "reading.inc"

; $8A:D4FE: screen off, BG3/BG4 characters, the clearing, sprites off,
; sound and commentary reset, the background layout and scroll words,
; music $0C and three sound commands; submode + 1.
.segment "R8AD4FE"
.org $8AD4FE
.a16
.i16
set_up:         jsl $8082E0                     ; $8A:D4FE
chars:          sep #$20                        ; $8A:D502
                lda #$44
                sta a:$210C
                rep #$20
screen_on:      jsl $8082F2                     ; $8A:D50B
clear:          jsl $8AE128                     ; $8A:D50F
sprites_off:    jsl $808805                     ; $8A:D513
sound_reset:    jsl $80B3DA                     ; $8A:D517
director_reset: jsl $86D464                     ; $8A:D51B
layout:         lda #$0001                      ; $8A:D51F
                sta a:$1EAC
                lda #$0010
                sta a:$1EAE
                lda #$0052
                sta a:$1EB0
                lda #$0017
                sta a:$1EBE
                stz a:$1EDC
                stz a:$1EDE
                lda #$0001
                sta z:$50
                lda #$0020
                sta z:$7C
                stz a:$13B0
                stz a:$13A0
                stz a:$13D0
                stz a:$13C0
                stz a:$13F0
                stz a:$13E0
music:          lda #$000C                      ; $8A:D559
                jsl $80BF76
sound_1:        lda #$0005                      ; $8A:D560
                jsl $80BF05
sound_2:        lda #$0048                      ; $8A:D567
                jsl $80BF05
sound_3:        lda #$000B                      ; $8A:D56E
                jsl $80BF05
next:           inc a:$0072                     ; $8A:D575
set_up_end:     rtl                             ; $8A:D578
.assert set_up = $8AD4FE, error
.assert chars = $8AD502, error
.assert screen_on = $8AD50B, error
.assert clear = $8AD50F, error
.assert sprites_off = $8AD513, error
.assert sound_reset = $8AD517, error
.assert director_reset = $8AD51B, error
.assert layout = $8AD51F, error
.assert music = $8AD559, error
.assert sound_1 = $8AD560, error
.assert sound_2 = $8AD567, error
.assert sound_3 = $8AD56E, error
.assert next = $8AD575, error
.assert set_up_end = $8AD578, error
.assert * = $8AD579, error                      ; the opening load step

; $8A:DD5E: both teams' control words cleared, their colours, the line-up
; tables, the player pages and the squad data.
.segment "R8ADD5E"
.org $8ADD5E
.a16
.i16
teams:          stz a:$0DA4                     ; $8A:DD5E
                stz a:$0EA4
teams_colours:  jsl $8BCFAF                     ; $8A:DD64
teams_lineups:  jsl $83C6E6                     ; $8A:DD68
teams_pages:    jsl $83C94F                     ; $8A:DD6C
teams_squads:   jsl $83CAB1                     ; $8A:DD70
teams_end:      rtl                             ; $8A:DD74
.assert teams = $8ADD5E, error
.assert teams_colours = $8ADD64, error
.assert teams_lineups = $8ADD68, error
.assert teams_pages = $8ADD6C, error
.assert teams_squads = $8ADD70, error
.assert teams_end = $8ADD74, error
.assert * = $8ADD75, error                      ; the sprite set-up helpers

; $8A:E128 and its twin $8A:E148: screen off, RAM areas, VRAM $0000-$1FFF
; and $5000-$57FF zeroed, then on into the screen-on routine.
.macro screen_clear_body
                jsl $8082E0
                jsl $8087A1
                jsl $809F6A
                jsl $809F77
                rep #$10
                ldx #$5000
                ldy #$07FF
                jsl $809FEE
                jml $808217
.endmacro

.segment "R8AE128"
.org $8AE128
.a16
.i16
screen_clear:   screen_clear_body               ; $8A:E128
twin_clear:     screen_clear_body               ; $8A:E148
.assert screen_clear = $8AE128, error
.assert screen_clear + $10 = $8AE138, error     ; REP #$10
.assert screen_clear + $18 = $8AE140, error     ; the VRAM fill
.assert screen_clear + $1C = $8AE144, error     ; the tail jump
.assert twin_clear = $8AE148, error
.assert * = $8AE168, error
