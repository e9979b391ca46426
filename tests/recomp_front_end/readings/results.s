; The results mode: the handler $8A:B989 with its sub-state dispatch
; $8A:B998 (the jump table $8A:B9A8 is cartridge data and stays out), the
; fade-in step $8A:BC1B, the show step $8A:BC31 with its tail $8A:BC55 and
; Start branch, the fade-out step $8A:BC75, and the four fixed texts
; $8A:BD7A with the empty routine $8A:BDAF.
.include "reading.inc"

.segment "R8AB989"
.org $8AB989
.a16
.i16
mode_handler:   lda #$0000                      ; $8A:B989
                tcd
                stz a:$11E0                     ; SpriteUploadCount
handler_call:   jsr .loword(dispatch)           ; $8A:B990
                lda #$0000
                tcd
                rtl
dispatch:       lda a:$19A0                     ; $8A:B998
                phx
                asl a
                tax
                lda f:$8AB9A8,x                 ; the sub-state jump table
                plx
                sta z:$00
dispatch_jump:  jmp ($0000)                     ; $8A:B9A5
.assert mode_handler = $8AB989, error
.assert handler_call = $8AB990, error
.assert dispatch = $8AB998, error
.assert dispatch_jump = $8AB9A5, error
.assert * = $8AB9A8, error                      ; the jump table

; The same first instruction with an 8-bit accumulator: LDA #$00, and the
; operand's high byte is the next opcode.
.segment "R8AB989_M1X1"
.org $8AB989
.a8
.i8
                lda #$00
handler_m1_end: brk                             ; $8A:B98B: the interpreter goes on
.assert handler_m1_end = $8AB98B, error

.segment "R8ABC1B"
.org $8ABC1B
.a16
.i16
fade_in:        jsl $8082E0                     ; $8A:BC1B: screen off
                jsr .loword(texts)
                jsr .loword(no_op)
                jsl $8082F2                     ; screen on
                jsl $80A2A3                     ; brightness fade-in
                inc a:$19A0
                rts
show:           lda a:$19A4                     ; $8A:BC31
                inc a
                beq show_start_check            ; held at $FFFF
show_store:     sta a:$19A4                     ; $8A:BC37
                cmp #$083E
                bcc show_frame
show_start_check:
                lda a:$00F8                     ; $8A:BC3F: new presses
                bit #$1000
                bne show_start
show_frame:     jsr $BCCD                       ; $8A:BC47: the window screen's frame
                lda a:$19C0
                cmp #$0003
                bne show_tail
show_spawns:    jsr $BFD7                       ; $8A:BC52: timed object spawns
show_tail:      jsl $A4B4E1                     ; $8A:BC55: Mode 7 matrix step
                jsr $D1E4                       ; camera step
                jsr $D2EE                       ; line-table step
show_rts:       rts                             ; $8A:BC5F
show_start:     jsl $80A294                     ; $8A:BC60: brightness fade-out
                lda #$00EB
                jsl $80BF05
                lda #$005A
                sta a:$19A6
                inc a:$19A0
                rts
fade_out:       dec a:$19A6                     ; $8A:BC75
                bne fade_out_frame
                lda #$0000
                jsl $8085CE                     ; top-level state 0
                rts
fade_out_frame: jsr $BCCD                       ; $8A:BC82
                bra show_tail
.assert fade_in = $8ABC1B, error
.assert show = $8ABC31, error
.assert show_start_check = $8ABC3F, error
.assert show_frame = $8ABC47, error
.assert show_tail = $8ABC55, error
.assert show_rts = $8ABC5F, error
.assert show_start = $8ABC60, error
.assert fade_out = $8ABC75, error
.assert fade_out_frame = $8ABC82, error
.assert * = $8ABC87, error                      ; the figure placement follows

.segment "R8ABD7A"
.org $8ABD7A
.a16
.i16
texts:          ldy #$F928                      ; $8A:BD7A
                ldx #$0627
                lda #$010F
                jsl $858BB4
                ldy #$F938
                ldx #$068A
                lda #$0102
                jsl $858BB4
                ldy #$F93A
                ldx #$0692
                lda #$0104
                jsl $858BB4
                ldy #$F93E
                ldx #$0632
                lda #$0107
                jsl $858BB4
                rts
no_op:          rts                             ; $8A:BDAF
.assert texts = $8ABD7A, error
.assert no_op = $8ABDAF, error
