; The tile-block path: the start $A4:9AF2 (at either end of the pitch), the
; per-frame step $A4:9B1F and the two row queuers $A4:9B7A (a block, or two
; side by side) and $A4:9C32 (one block). Path records and tile-block lists
; lie in bank $8B, the blocks' tilemap words in bank $7F.
.include "reading.inc"

; One row of a block: four words from the data bank ($7F) at Y to the
; queue's data area at X + dest.
.macro copy_row dest
                lda a:$0000,y
                sta f:$7E0000+dest,x
                lda a:$0002,y
                sta f:$7E0002+dest,x
                lda a:$0004,y
                sta f:$7E0004+dest,x
                lda a:$0006,y
                sta f:$7E0006+dest,x
.endmacro

path_step_pointer = $16BC
path_index        = $16BE
path_wait         = $16C0
sprite_upload_hold = $14E4
camera_x          = $7FFF98
left_path_starts  = $8BDDD6
right_path_start  = $DC60

.segment "RA49AF2"
.org $A49AF2
.a16
.i16
path_start:     sta a:path_index                ; $A4:9AF2
                asl a
                tax
                lda a:path_wait
                beq start_free
                rtl                             ; a path waits between two steps
start_free:     lda f:camera_x                  ; $A4:9AFD
                cmp #$0200
                bcc start_left
                cmp #$0700
                bcs start_right
                rtl                             ; $A4:9B0B: the camera is off both ends
start_left:     lda f:left_path_starts,x        ; $A4:9B0C
                bra start_set
start_right:    lda #right_path_start           ; $A4:9B12
start_set:      sta a:path_step_pointer         ; $A4:9B15
                lda #$0004
                sta a:sprite_upload_hold
                rtl
.assert path_start = $A49AF2, error
.assert start_free = $A49AFD, error
.assert start_left = $A49B0C, error
.assert start_right = $A49B12, error
.assert start_set = $A49B15, error
.assert * = $A49B1F, error

path_step:      lda a:sprite_upload_hold        ; $A4:9B1F
                bne step_hold
                lda a:path_wait
                beq step_done                   ; no path running
                dec a:path_wait
                bne step_done
step_rearm:     lda #$0004                      ; $A4:9B2E: the wait is over
                sta a:sprite_upload_hold
step_done:      rtl                             ; $A4:9B34
step_hold:      dec a:sprite_upload_hold        ; $A4:9B35
                lda a:sprite_upload_hold
step_cmp:       cmp #$0002
                bne step_done
                ldx a:path_step_pointer         ; $A4:9B40: the step is carried out
                lda f:$8B0000,x
                beq step_done                   ; the path has ended
                cmp #$FFFF
                beq step_blocks                 ; no task with this step
                tay
step_task:      jsl $A4B794                     ; $A4:9B4F
                tax
                bne step_done                   ; all task slots busy: the path ends
step_blocks:    ldx a:path_step_pointer         ; $A4:9B56
                lda f:$8B0002,x
                tax
step_block:     jsr .loword(queue_blocks)       ; $A4:9B5E
                lda f:$8B0000,x
                bne step_block
                ldx a:path_step_pointer         ; $A4:9B67
                lda f:$8B0004,x
                sta a:path_wait
                txa
                clc
                adc #$0006
                sta a:path_step_pointer
                rtl
.assert path_step = $A49B1F, error
.assert step_rearm = $A49B2E, error
.assert step_rearm + 2 = $A49B30, error         ; where LDA #$04 ends with 8-bit registers
.assert step_done = $A49B34, error
.assert step_hold = $A49B35, error
.assert step_cmp + 2 = $A49B3D, error           ; where CMP #$02 ends with 8-bit registers
.assert step_task = $A49B4F, error
.assert step_blocks = $A49B56, error
.assert step_block = $A49B5E, error
.assert * = $A49B7A, error

; X = a tile-block record in bank $8B; the next record follows at X + $12.
queue_blocks:   phx                             ; $A4:9B7A
                lda z:$86                       ; base layout
                asl a
                sta z:$1E
                clc
                adc $01,s
                tax
                lda f:$8B0000,x                 ; this record's VRAM address
                tay
                sec
                sbc f:$8B0012,x                 ; the next record's
                cmp #$FFFC
                beq queue_pair                  ; 4 words to its right: one wide block
                plx
                phx
                lda f:$8B0010,x
queue_single:   jsr .loword(queue_block)        ; $A4:9B99
                pla
                clc
                adc #$0012
                tax
                rts
queue_pair:     sty z:$10                       ; $A4:9BA3
                plx
                phx
                lda f:$8B0010,x
                sta z:$12
                lda f:$8B0022,x
                sta z:$16
                lda #$0004
                sta z:$14
                phb
                pea $7F7F
                plb
                plb
pair_row:       ldy z:$10                       ; $A4:9BBE
pair_open:      jsl $808DE8
                ldx z:$4A
                ldy z:$12
                copy_row 0
                ldy z:$16
                copy_row 8
                lda z:$12
                clc
                adc #$0008
                sta z:$12
                tya
                clc
                adc #$0008
                sta z:$16
                txa
                clc
                adc #$0010
                sta z:$4A
pair_close:     jsl $808E22                     ; $A4:9C18
                dec z:$14
                beq pair_done
                lda z:$10
                clc
                adc #$0020
                sta z:$10
                bra pair_row
pair_done:      plb                             ; $A4:9C2A
                pla
                clc
                adc #$0024
                tax
                rts
.assert queue_blocks = $A49B7A, error
.assert queue_single = $A49B99, error
.assert queue_pair = $A49BA3, error
.assert pair_row = $A49BBE, error
.assert pair_open = $A49BC0, error
.assert pair_close = $A49C18, error
.assert pair_done = $A49C2A, error
.assert * = $A49C32, error

; Y = VRAM word address, A = the block's tilemap words in bank $7F.
queue_block:    sty z:$10                       ; $A4:9C32
                sta z:$12
                lda #$0004
                sta z:$14
                phb
                pea $7F7F
                plb
                plb
block_row:      ldy z:$10                       ; $A4:9C41
block_open:     jsl $808DE8
                ldx z:$4A
                ldy z:$12
                copy_row 0
                txa
                clc
                adc #$0008
                sta z:$4A
block_close:    jsl $808E22                     ; $A4:9C6E
                dec z:$14
                beq block_done
                tya
                clc
                adc #$0008
                sta z:$12
                lda z:$10
                clc
                adc #$0020
                sta z:$10
                bra block_row
block_done:     plb                             ; $A4:9C87
                rts
.assert queue_block = $A49C32, error
.assert block_row = $A49C41, error
.assert block_open = $A49C43, error
.assert block_close = $A49C6E, error
.assert block_done = $A49C87, error
.assert * = $A49C89, error                      ; the squad entry copy

; ---- Other widths --------------------------------------------------------------------------

; With 8-bit registers the step works on the low bytes of the hold and the
; wait; the interpreter goes on at the $00 of LDA #$0004 or of CMP #$0002.
.segment "RA49B1F_M1X1"
.org $A49B1F
.a8
.i8
                lda a:sprite_upload_hold        ; $A4:9B1F
                bne step8_hold
                lda a:path_wait
                beq step8_done
                dec a:path_wait
                bne step8_done
                lda #$04
step8_rearm_end: brk                            ; $A4:9B30
                sta a:sprite_upload_hold
step8_done:     rtl                             ; $A4:9B34
step8_hold:     dec a:sprite_upload_hold        ; $A4:9B35
                lda a:sprite_upload_hold
                cmp #$02
step8_cmp_end:  brk                             ; $A4:9B3D
.assert step8_rearm_end = $A49B30, error
.assert step8_done = $A49B34, error
.assert step8_hold = $A49B35, error
.assert step8_cmp_end = $A49B3D, error
