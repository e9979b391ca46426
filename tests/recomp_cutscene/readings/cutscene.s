; The cut-scene mode: the submode dispatcher $0B:8DED (its twelve-entry
; screen table $8B:8DFD is cartridge data, not part of the reading) and its
; twelve screens, back to back from $0B:8E15 to $0B:8FFE. The screens' bytes
; are fixed by the addresses of their instructions: every absolute operand
; is three bytes, every call a JSL but the JSR of $0B:91E0, and the 16-bit
; immediates end where the 8-bit variants hand over.
.include "reading.inc"

.segment "R8B8DED"
.org $8B8DED
.a16
.i16
dispatch:       lda a:$0072                     ; $0B:8DED: the submode
                phx                             ; $0B:8DF0
                asl a
                tax
                lda f:$8B8DFD,x                 ; $0B:8DF3: the screen's address
                plx                             ; $0B:8DF7
                sta z:$00                       ; $0B:8DF8
dispatch_jump:  jmp ($0000)                     ; $0B:8DFA
.assert dispatch = $8B8DED, error
.assert dispatch_jump = $8B8DFA, error
.assert * = $8B8DFD, error                      ; the screen table

.segment "R8B8E15"
.org $8B8E15
.a16
.i16
; Submode 0: flow scripts cleared, goal-scene arguments, screen cleared and
; dark, the scene-kind word, music 9 for kinds 2-7, the camera.
opening:        jsl $83B8E1                     ; $0B:8E15
opening_args:   lda #$0000                      ; $0B:8E19
                sta a:$19B0
                lda #$0002
                sta a:$19B2
opening_clear:  jsl $809F23                     ; $0B:8E25
opening_dark:   stz a:$1EA0                     ; $0B:8E29
                lda #$0000                      ; $0B:8E2C
                ldy a:$1E5C
                cpy #$0002
                bne opening_kind
                inc a                           ; $0B:8E37
opening_kind:   ora a:$14E8                     ; $0B:8E38
                sta a:$19A4
                and #$0007                      ; $0B:8E3E
                cmp #$0002
                bcc opening_camera
                lda #$0009                      ; $0B:8E46
opening_music:  jsl $80BF76                     ; $0B:8E49
opening_camera: lda #$0080                      ; $0B:8E4D
                sta a:$13A0
                lda #$0220
                sta a:$13B0
                stz a:$13C0
                stz a:$13D0                     ; $0B:8E5C
opening_done:   jmp .loword(advance)            ; $0B:8E5F
.assert opening = $8B8E15, error
.assert opening_args = $8B8E19, error
.assert opening_args + 2 = $8B8E1B, error       ; where LDA #$0000 ends at 8 bits
.assert opening_clear = $8B8E25, error
.assert opening_dark = $8B8E29, error
.assert opening_kind - 1 = $8B8E37, error
.assert opening_kind = $8B8E38, error
.assert opening_music - 3 = $8B8E46, error
.assert opening_music = $8B8E49, error
.assert opening_camera = $8B8E4D, error
.assert opening_done = $8B8E5F, error

; Submode 1: two resources by the scene kind (tables $81:F03B and $81:F04B).
kind_res:       lda a:$19A4                     ; $0B:8E62
kind_res_and:   and #$0007                      ; $0B:8E65
                asl a
                tay
kind_res_a:     ldx a:$F03B,y                   ; $0B:8E6A
                phy
kind_res_call1: jsl $80B527                     ; $0B:8E6E
kind_res_b:     ply                             ; $0B:8E72
                ldx a:$F04B,y
kind_res_call2: jsl $80B527                     ; $0B:8E76
                jmp .loword(advance)            ; $0B:8E7A
.assert kind_res = $8B8E62, error
.assert kind_res_and + 2 = $8B8E67, error       ; where AND #$0007 ends at 8 bits
.assert kind_res_a = $8B8E6A, error
.assert kind_res_call1 = $8B8E6E, error
.assert kind_res_b = $8B8E72, error
.assert kind_res_call2 = $8B8E76, error

; Submode 2: the resource by bit 0 of the scene kind ($81:F037), then
; $82:8911.
bit_res:        lda a:$19A4                     ; $0B:8E7D
bit_res_and:    and #$0001                      ; $0B:8E80
                asl a
                tay
bit_res_ldx:    ldx a:$F037,y                   ; $0B:8E85
bit_res_call1:  jsl $80B527                     ; $0B:8E88
                ldx #$8911                      ; $0B:8E8C
bit_res_call2:  jsl $80B527                     ; $0B:8E8F
                jmp .loword(advance)            ; $0B:8E93
.assert bit_res = $8B8E7D, error
.assert bit_res_and + 2 = $8B8E82, error        ; where AND #$0001 ends at 8 bits
.assert bit_res_ldx = $8B8E85, error
.assert bit_res_call1 = $8B8E88, error
.assert bit_res_call2 = $8B8E8F, error

; Submode 3: video mode $81:813F, the layout saved and layout 8 installed
; with the scene loader entry, three more resources.
layout:         ldy #$813F                      ; $0B:8E96
layout_mode:    jsl $808A5E                     ; $0B:8E99
layout_save:    lda a:$0086                     ; $0B:8E9D
                sta a:$19A2                     ; $0B:8EA0
layout_eight:   lda #$0008                      ; $0B:8EA3
                sta a:$0086                     ; $0B:8EA6
layout_loader:  jsl $8B8000                     ; $0B:8EA9
                ldx #$A085                      ; $0B:8EAD
layout_res1:    jsl $80B527                     ; $0B:8EB0
                ldx #$A0E3                      ; $0B:8EB4
layout_res2:    jsl $80B527                     ; $0B:8EB7
layout_res3:    jsl $83C298                     ; $0B:8EBB
                jmp .loword(advance)            ; $0B:8EBF
.assert layout = $8B8E96, error
.assert layout_mode = $8B8E99, error
.assert layout_save = $8B8E9D, error
.assert layout_eight = $8B8EA3, error
.assert layout_eight + 2 = $8B8EA5, error       ; where LDA #$0008 ends at 8 bits
.assert layout_loader = $8B8EA9, error
.assert layout_res1 = $8B8EB0, error
.assert layout_res2 = $8B8EB7, error
.assert layout_res3 = $8B8EBB, error

; Submode 4: palette script $81:8928, the streamer placed at ($80, $220).
position:       ldy #$8928                      ; $0B:8EC2
position_pal:   jsl $80A31D                     ; $0B:8EC5
position_x:     ldx #$0080                      ; $0B:8EC9
                ldy #$0220                      ; $0B:8ECC
position_call:  jsl $8B8BA0                     ; $0B:8ECF
                jmp .loword(advance)            ; $0B:8ED3
.assert position = $8B8EC2, error
.assert position_pal = $8B8EC5, error
.assert position_x + 2 = $8B8ECB, error         ; where LDX #$0080 ends at 8 bits
.assert position_call = $8B8ECF, error

; Submode 5: the background fill until it reports completion, then the word
; list, the scene's palette script ($81:F047 by bit 0 of the scene kind) and
; its video transfer.
fill:           jsl $8B8BED                     ; $0B:8ED6
fill_test:      bcc fill_rtl                    ; $0B:8EDA
fill_words:     jsl $83B9E7                     ; $0B:8EDC
fill_kind:      lda a:$19A4                     ; $0B:8EE0
fill_and:       and #$0001                      ; $0B:8EE3
                asl a
                tay
                lda a:$F047,y                   ; $0B:8EE8
                tay
fill_script:    jsl $80A34A                     ; $0B:8EEC
fill_transfer:  jsl $83B9C9                     ; $0B:8EF0
fill_next:      inc a:$0072                     ; $0B:8EF4
fill_rtl:       rtl                             ; $0B:8EF7
.assert fill = $8B8ED6, error
.assert fill_test = $8B8EDA, error
.assert fill_words = $8B8EDC, error
.assert fill_kind = $8B8EE0, error
.assert fill_and + 2 = $8B8EE5, error           ; where AND #$0001 ends at 8 bits
.assert fill_script = $8B8EEC, error
.assert fill_transfer = $8B8EF0, error
.assert fill_next = $8B8EF4, error
.assert fill_rtl = $8B8EF7, error

; Submode 6: the goal scene set up, colours and flow scripts.
goal:           jsl $8B9098                     ; $0B:8EF8
goal_colours:   jsl $A4BFF5                     ; $0B:8EFC
goal_flow:      jsl $83B949                     ; $0B:8F00
goal_three:     jsr .loword($8B91E0)            ; $0B:8F04
goal_res:       jsl $8B8FFF                     ; $0B:8F07
goal_block:     ldy #$A2C2                      ; $0B:8F0B
goal_entry:     lda #$0018                      ; $0B:8F0E
goal_copy:      jsl $A4922A                     ; $0B:8F11
goal_layout:    lda a:$19A2                     ; $0B:8F15
goal_copy8:     jsl $83B3B5                     ; $0B:8F18
goal_upload:    jsl $80A310                     ; $0B:8F1C
goal_next:      bra advance                     ; $0B:8F20
.assert goal = $8B8EF8, error
.assert goal_colours = $8B8EFC, error
.assert goal_flow = $8B8F00, error
.assert goal_three = $8B8F04, error
.assert goal_res = $8B8F07, error
.assert goal_block = $8B8F0B, error
.assert goal_entry + 2 = $8B8F10, error         ; where the 8-bit decoding hands over
.assert goal_copy = $8B8F11, error
.assert goal_layout = $8B8F15, error
.assert goal_copy8 = $8B8F18, error
.assert goal_upload = $8B8F1C, error
.assert goal_next = $8B8F20, error

; Submode 7: the number objects (word +$0C := $0027), the two sprite
; objects, the countdowns, full brightness and, for kinds 2-7, sound $4F.
numbers:        jsl $83BE16                     ; $0B:8F22
numbers_tile:   jsl $83B9F8                     ; $0B:8F26
numbers_fill:   jsl $83C201                     ; $0B:8F2A
numbers_attr:   lda #$0027                      ; $0B:8F2E
                sta a:$09AC
                sta a:$09DC
                sta a:$07AC
                sta a:$08AC
                sta a:$05AC                     ; $0B:8F3D
numbers_sprites: jsl $8B92EE                    ; $0B:8F40
numbers_timers: lda #$00F0                      ; $0B:8F44
                sta a:$19A0
                lda #$0010
                sta a:$19A6
                lda #$000F
                sta a:$1EA0
numbers_kind:   lda a:$19A4                     ; $0B:8F56
                and #$0007
                cmp #$0002
                bcc advance                     ; $0B:8F5F
numbers_sound:  lda #$004F                      ; $0B:8F61
                jsl $80BF05                     ; $0B:8F64
advance:        inc a:$0072                     ; $0B:8F68: the advance tail
advance_rtl:    rtl                             ; $0B:8F6B
.assert numbers = $8B8F22, error
.assert numbers_tile = $8B8F26, error
.assert numbers_fill = $8B8F2A, error
.assert numbers_attr = $8B8F2E, error
.assert numbers_attr + 2 = $8B8F30, error       ; where LDA #$0027 ends at 8 bits
.assert numbers_sprites = $8B8F40, error
.assert numbers_timers = $8B8F44, error
.assert numbers_kind = $8B8F56, error
.assert numbers_sound = $8B8F61, error
.assert numbers_sound + 3 = $8B8F64, error
.assert advance = $8B8F68, error
.assert advance_rtl = $8B8F6B, error

; Submode 8: the scene plays; a 16-frame delay, then the hold of $19A0
; frames, paused while a commentary event is queued; then the fade-out.
scene:          jsl $8B9325                     ; $0B:8F6C
scene_delay:    dec a:$19A6                     ; $0B:8F70
                bpl frame_tail
scene_queue:    lda a:$14A0                     ; $0B:8F75
                bne frame_tail
scene_hold:     dec a:$19A0                     ; $0B:8F7A
                bpl frame_tail
scene_fade:     jsl $80A294                     ; $0B:8F7F
scene_count:    lda #$0020                      ; $0B:8F83
                sta a:$19A0                     ; $0B:8F86
                inc a:$0072                     ; $0B:8F89
frame_tail:     jsl $83BA01                     ; $0B:8F8C: the per-frame tail
frame_flow:     jsl $83BE16                     ; $0B:8F90
frame_voice:    jsl $86D4B9                     ; $0B:8F94
frame_rtl:      rtl                             ; $0B:8F98
.assert scene = $8B8F6C, error
.assert scene_delay = $8B8F70, error
.assert scene_queue = $8B8F75, error
.assert scene_hold = $8B8F7A, error
.assert scene_fade = $8B8F7F, error
.assert scene_count = $8B8F83, error
.assert scene_count + 2 = $8B8F85, error        ; where LDA #$0020 ends at 8 bits
.assert frame_tail = $8B8F8C, error
.assert frame_flow = $8B8F90, error
.assert frame_voice = $8B8F94, error
.assert frame_rtl = $8B8F98, error

; Submode 9: the fade runs on for 32 frames; then dark screen, the event word
; cleared, the stadium layout back and its tile maps.
fade_end:       dec a:$19A0                     ; $0B:8F99
                bpl frame_tail
fade_done:      stz a:$1EA0                     ; $0B:8F9E
                stz a:$14E8
                lda a:$19A2
                sta a:$0086
                inc a:$0072                     ; $0B:8FAA
fade_maps:      jsl $8B8CDE                     ; $0B:8FAD
fade_option:    jsl $8B8CCE                     ; $0B:8FB1
fade_rtl:       rtl                             ; $0B:8FB5
.assert fade_end = $8B8F99, error
.assert fade_done = $8B8F9E, error
.assert fade_maps = $8B8FAD, error
.assert fade_option = $8B8FB1, error
.assert fade_rtl = $8B8FB5, error

; Submode 10: both teams' pages, colours, resource $82:8C36 and the ball.
teams:          jsl $83C94F                     ; $0B:8FB6
teams_lineups:  jsl $83CAB1                     ; $0B:8FBA
teams_colours:  jsl $8BCFAF                     ; $0B:8FBE
teams_upload:   jsl $80A310                     ; $0B:8FC2
teams_ldx:      ldx #$8C36                      ; $0B:8FC6
teams_res:      jsl $80B527                     ; $0B:8FC9
teams_ball:     jsl $8386F4                     ; $0B:8FCD
teams_next:     inc a:$0072                     ; $0B:8FD1
teams_rtl:      rtl                             ; $0B:8FD4
.assert teams = $8B8FB6, error
.assert teams_lineups = $8B8FBA, error
.assert teams_colours = $8B8FBE, error
.assert teams_upload = $8B8FC2, error
.assert teams_ldx = $8B8FC6, error
.assert teams_res = $8B8FC9, error
.assert teams_ball = $8B8FCD, error
.assert teams_next = $8B8FD1, error
.assert teams_rtl = $8B8FD4, error

; Submode 11: stadium graphics and palettes, music 6, and the next game
; mode by bits 13 and 1 of $7E:D860 ($12, 1 or $13).
stadium:        jsl $8B8CA4                     ; $0B:8FD5
stadium_pal:    jsl $8B8CEC                     ; $0B:8FD9
stadium_music:  jsl $80B00F                     ; $0B:8FDD
stadium_mode:   ldy #$0001                      ; $0B:8FE1
                lda f:$7ED860                   ; $0B:8FE4
                bit #$2000                      ; $0B:8FE8
                bne stadium_12
                bit #$0002                      ; $0B:8FED
                bne stadium_y
                ldy #$0013                      ; $0B:8FF2
stadium_y:      tya                             ; $0B:8FF5
stadium_jump:   jml $80B2F8                     ; $0B:8FF6
stadium_12:     lda #$0012                      ; $0B:8FFA
                bra stadium_jump                ; $0B:8FFD
.assert stadium = $8B8FD5, error
.assert stadium_pal = $8B8FD9, error
.assert stadium_music = $8B8FDD, error
.assert stadium_mode = $8B8FE1, error
.assert stadium_mode + 2 = $8B8FE3, error       ; where LDY #$0001 ends at 8 bits
.assert stadium_y = $8B8FF5, error
.assert stadium_jump = $8B8FF6, error
.assert stadium_12 = $8B8FFA, error
.assert * = $8B8FFF, error                      ; the next routine

; ---- The same bytes read with 8-bit registers, as far as they differ ----

.segment "R8B8E19_M1X1"
.org $8B8E19
.a8
.i8
                lda #$00
opening8_end:   brk                             ; $0B:8E1B
.assert opening8_end = $8B8E1B, error

.segment "R8B8E62_M1X1"
.org $8B8E62
.a8
.i8
                lda a:$19A4
                and #$07
kind8_end:      brk                             ; $0B:8E67
.assert kind8_end = $8B8E67, error

.segment "R8B8E7D_M1X1"
.org $8B8E7D
.a8
.i8
                lda a:$19A4
                and #$01
bit8_end:       brk                             ; $0B:8E82
.assert bit8_end = $8B8E82, error

; LDY takes the immediate $3F; the high byte $81 and the JSL's bytes read as
; STA ($22,X) and LSR $808A,X.
.segment "R8B8E96_M1X1"
.org $8B8E96
.a8
.i8
                ldy #$3F
                sta ($22,x)                     ; $0B:8E98
                lsr a:$808A,x                   ; $0B:8E9A
                lda a:$0086
                sta a:$19A2
                lda #$08
layout8_end:    brk                             ; $0B:8EA5
.assert layout8_end = $8B8EA5, error

; LDY takes the immediate $28; the high byte $89 and the JSL's bytes read as
; BIT #$22 and ORA $80A3,X.
.segment "R8B8EC2_M1X1"
.org $8B8EC2
.a8
.i8
                ldy #$28
                bit #$22                        ; $0B:8EC4
                ora a:$80A3,x                   ; $0B:8EC6
                ldx #$80                        ; $0B:8EC9
position8_end:  brk                             ; $0B:8ECB
.assert position8_end = $8B8ECB, error

.segment "R8B8EE0_M1X1"
.org $8B8EE0
.a8
.i8
                lda a:$19A4
                and #$01
fill8_end:      brk                             ; $0B:8EE5
.assert fill8_end = $8B8EE5, error

.segment "R8B8F0B_M1X1"
.org $8B8F0B
.a8
.i8
                ldy #$C2
                ldx #$A9                        ; $0B:8F0D
                clc                             ; $0B:8F0F
goal8_end:      brk                             ; $0B:8F10
.assert goal8_end = $8B8F10, error

.segment "R8B8F2E_M1X1"
.org $8B8F2E
.a8
.i8
                lda #$27
numbers8_end:   brk                             ; $0B:8F30
.assert numbers8_end = $8B8F30, error

.segment "R8B8F83_M1X1"
.org $8B8F83
.a8
.i8
                lda #$20
scene8_end:     brk                             ; $0B:8F85
.assert scene8_end = $8B8F85, error

; LDX takes the immediate $36; the high byte $8C and the JSL of the loader
; read as STY $2722 and LDA $80,X: no resource is loaded.
.segment "R8B8FC6_M1X1"
.org $8B8FC6
.a8
.i8
                ldx #$36
                sty a:$2722                     ; $0B:8FC8
                lda z:$80,x                     ; $0B:8FCB
teams8_ball:    jsl $8386F4                     ; $0B:8FCD
                inc a:$0072
                rtl
.assert teams8_ball = $8B8FCD, error

.segment "R8B8FE1_M1X1"
.org $8B8FE1
.a8
.i8
                ldy #$01
stadium8_end:   brk                             ; $0B:8FE3
.assert stadium8_end = $8B8FE3, error
