; The replay player: the dispatcher $8B:AB42 with its screen table at
; $8B:AB65, the set-up screens $8B:AB77, $8B:ABC6, $8B:AC0C and $8B:AC27
; with their common tail $8B:AC08, the opening and hold screens $8B:AC83
; and $8B:AC99, the playback screen $8B:ACB3 and the closing screen
; $8B:ADD3.
;
; Fitted: the first set-up screen stores the second ball word with
; LDA #$0000 (its other zero stores are STZ), the scene screen stores the
; view origin on the direct page, and the hold screen counts down into the
; opening screen's tail at $8B:AC95 (INC $0072, RTL). The playback screen
; fills $8B:ACB3-$8B:AD76, running on into the frame step, and keeps the
; running player's turns after the frame step's RTL ($8B:ADA1); its jumps
; to the frame step and the scene tail are JMPs where a branch would not
; reach. The closing screen is laid out freely before $8B:AE4E.
.include "reading.inc"

.segment "R8BAB42"
.org $8BAB42
.a16
.i16
dispatch:       lda a:$00F8                     ; $8B:AB42
                bit #$1000                      ; Start newly pressed
                beq dispatch_jump
                lda a:$0072
                cmp #$0006
                bne dispatch_jump
                jsr $AEF4                       ; the replay ends
dispatch_jump:  lda a:$0072                     ; $8B:AB55
                phx
                asl a
                tax
                lda f:$8BAB65,x                 ; the screen table
                plx
                sta z:$00
dispatch_jmp:   jmp ($0000)                     ; $8B:AB62
.assert dispatch = $8BAB42, error
.assert dispatch_jump = $8BAB55, error
.assert dispatch_jmp = $8BAB62, error
.assert * = $8BAB65, error                      ; the screen table

.segment "R8BAB77"
.org $8BAB77
.a16
.i16
screen_off:     jsl $8082E0                     ; $8B:AB77: screen off
                jsl $809F6A                     ; VRAM $0000-$0FFF
                jsl $809F77                     ; VRAM $1000-$1FFF
                jsl $808217                     ; NMI on
                stz a:$1EA0                     ; brightness 0
                jsl $8B8000                     ; the scene loader
                lda #$5590
                sta a:$1BC0
                lda #$0000
                sta a:$1BC2
                lda #$558A                      ; the ball's page
                sta a:$0400
                lda #$0E00
                sta a:$0402
                lda #$005A
                sta a:$1EB0                     ; BG3SC
                stz a:$13E0
                ldx #$856B
                jsl $80B527                     ; the replay's graphics
                jsl $A48FD9                     ; the option's resource
                jsl $A49A68
                stz a:$18B4                     ; automatic playback
                stz a:$1EDE                     ; CGADSUB
                bra screen_next
.assert screen_off = $8BAB77, error
.assert * = $8BABC6, error

screen_origin:  jsl $8082E0                     ; $8B:ABC6
                jsl $809FAB                     ; VRAM $5800, 128 words
                jsl $808217
                stz a:$1EA0
                jsl $A499C7
                jsl $A499F5
                stz a:$18AE                     ; forward
                jsl $A49A7A
                lda a:$0098                     ; the view origin kept
                sta f:$7F77FA
                lda a:$009A
                sta f:$7F77FC
                ldx a:$18A6                     ; the oldest record's camera
                lda f:$7F0000,x
                tax
                lda f:$7F0002,x
                tay
                lda f:$7F0000,x
                tax
                jsl $8B8BA0                     ; the streamer placed
screen_next:    inc a:$0072                     ; $8B:AC08
screen_rtl:     rtl                             ; $8B:AC0B
.assert screen_origin = $8BABC6, error
.assert screen_next = $8BAC08, error
.assert screen_rtl = $8BAC0B, error

screen_stream:  jsl $8B8BCD                     ; $8B:AC0C: six streamer steps
                bcc screen_rtl
                jsl $A4907D
                ldy #$8137
                jsl $808A5E                     ; the video-mode record
                jsl $80CA7B
                jsl $80CC59
                bra screen_next
.assert screen_stream = $8BAC0C, error
.assert * = $8BAC27, error

screen_scene:   jsl $A4902E                     ; $8B:AC27
                jsl $83A97E
                lda #$0000
                sta f:$7FFF9E
                sta f:$7FFFA0
                jsl $98F1F8                     ; the scene rebuilt
                lda a:$00C2
                cmp #$0007
                beq scene_players
                cmp #$0008
                bne scene_slot
scene_players:  jsl $83C94F
                jsl $83DF33
scene_slot:     lda a:$18A6                     ; play from the oldest
                sta a:$18AA
                stz a:$18B2
                stz a:$18B0
                stz a:$18BA
                jsl $8B80A1
                lda a:$0086                     ; the view origin
                asl a
                tay
                lda a:$13C0
                sec
                sbc a:$F385,y
                sta z:$98
                lda a:$13D0
                sec
                sbc a:$F395,y
                sta z:$9A
                jsl $8BAFBC
                bra screen_next
.assert screen_scene = $8BAC27, error
.assert * = $8BAC83, error

opening:        jsl $80A2A3                     ; $8B:AC83: fade in
                jsl $86DB4F                     ; "Replay"
                jsl $8BAD77
                lda #$0030
                sta a:$18B6
opening_next:   inc a:$0072                     ; $8B:AC95
                rtl
hold:           jsl $80CAF6                     ; $8B:AC99
                jsl $83AA4C
                jsl $A49AC6
                jsl $A49A7A
                dec a:$18B6
                bmi opening_next
                jsl $8BAE73
                rtl
.assert opening = $8BAC83, error
.assert opening_next = $8BAC95, error
.assert hold = $8BAC99, error
.assert * = $8BACB3, error

;The playback screen: from $8B:ACB3 up to the frame step it runs on into
; at $8B:AD77, and the running player's turns after the frame step's RTL,
; from $8B:ADA1.
playback:       lda a:$003A                     ; $8B:ACB3
                and #$001F
                bne pb_steps
                ldx #$F2ED                      ; the blink
                lda a:$18BA
                bne pb_blink
                ldx #$F30D
pb_blink:       jsr $AFEE
                lda a:$18BA
                eor #$0001
                sta a:$18BA
pb_steps:       jsl $83AA4C
                jsl $A49AC6
                jsl $A49A7A
                jsl $80CAF6
                lda a:$18B4
                bne pb_user
                lda a:$00F8                     ; automatic
                and #$C0C0
                bne pb_take
                jmp $AD77
pb_take:        jsr $AE4E                       ; control to the player
                lda #$0001
                sta a:$18B2
                rtl
pb_user:        lda a:$00F8                     ; $8B:ACFC
                and #$4040                      ; Y or X
                beq pb_paused
                lda a:$18B2
                eor #$0001
                sta a:$18B2
                ldx #$F33D
                beq pb_resumed
                jsr $AFEE
                bra pb_paused
pb_resumed:     jsr $AFF3
pb_paused:      lda a:$18B2                     ; $8B:AD1A
                bne pb_held
                jmp .loword(pb_running)
pb_held:        lda a:$0020                     ; held on any pad
                ora a:$0022
                ora a:$0024
                ora a:$0026
                bmi pb_hold_back
                bit #$0080
                bne pb_hold_fwd
                jmp $AD7A
pb_hold_back:   lda a:$18AE
                bne pb_slow
                ldx #$F32D
                jsr $AFEE
                ldx #$F355
                jsr $AFF3
                stz a:$18B8
                lda #$0001
                sta a:$18AE
                jmp .loword(pb_slow)
pb_hold_fwd:    lda a:$18AE
                beq pb_slow
                stz a:$18AE
                ldx #$F32D
                jsr $AFF3
                ldx #$F355
                jsr $AFEE
                stz a:$18B8
pb_slow:        dec a:$18B8                     ; $8B:AD6C
                bpl $8BAD7A
                lda #$0002
                sta a:$18B8
.assert playback = $8BACB3, error
.assert pb_user = $8BACFC, error
.assert pb_paused = $8BAD1A, error
.assert pb_slow = $8BAD6C, error
.assert * = $8BAD77, error                      ; on into the frame step

.segment "R8BADA1"
.org $8BADA1
.a16
.i16
pb_running:     lda a:$00F8                     ; $8B:ADA1
                bpl pb_run_a
                ldx #$F32D                      ; B: backward
                jsr $AFEE
                ldx #$F355
                jsr $AFF3
                lda #$0001
                sta a:$18AE
                bra $8BAD77
pb_run_a:       bit #$0080
                beq $8BAD77
                stz a:$18AE                     ; A: forward
                ldx #$F32D
                jsr $AFF3
                ldx #$F355
                jsr $AFEE
                bra $8BAD77
.assert pb_running = $8BADA1, error
.assert * <= $8BADD3, error

.segment "R8BADD3"
.org $8BADD3
.a16
.i16
closing:        jsl $80CAF6                     ; $8B:ADD3
                dec a:$18B6
                beq cl_hdma
                bpl cl_rtl
                jsl $86D464                     ; the commentary director
                lda a:$00C0
                cmp #$0007
                beq cl_match
                cmp #$0008
                bne cl_other
cl_match:       lda a:$1E64
                bne cl_home
                lda a:$00A8
                cmp #$0002
                bcc cl_home
                lda #$0012
                bra cl_mode
cl_home:        lda a:$0DD0
                ora a:$0DD0
                and #$4000
                beq cl_plain
                lda #$000E
                jsl $80BF05                     ; sound $0E
                lda #$0001
                sta a:$1408
                lda #$000B
                bra cl_mode
cl_plain:       lda #$0001
                bra cl_mode
cl_other:       lda #$0018
cl_mode:        jsl $80B2F8                     ; the next game mode
                rtl
cl_hdma:        jsl $808EAE                     ; HDMA off
cl_rtl:         rtl
.assert closing = $8BADD3, error
.assert * <= $8BAE4E, error

; The dispatcher with 8-bit registers: LDA $00F8, BIT #$00, and the
; immediate's high byte with BEQ as BPL $AB39; on, PHD, LDA $0072 and
; CMP #$06 up to $8B:AB4F.
.segment "R8BAB42_M1X1"
.org $8BAB42
.a8
.i8
                lda a:$00F8
                bit #$00
                bpl $8BAB39
                phd
                lda a:$0072
                cmp #$06
dispatch_m1_end: brk                            ; $8B:AB4F
.assert dispatch_m1_end = $8BAB4F, error
