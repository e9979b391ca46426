; The video-memory payload transfer: $80:B7B7 chooses one of four handlers
; by the mode byte's bit 0 (queued) and the block's interleave flag, the
; handlers $80:B7E9-$80:B810, the plane interleave $80:B816, the immediate
; transfer $80:B8BA (DMA channel 0 in forced blank) and the queued transfer
; $80:B90F (one VramTransferQueue entry). Cells are the load context's
; direct page; the tables $80:B7E1 and $80:B95D-$80:B968 are cartridge data.
.include "reading.inc"
.include "transfer_steps.inc"

; ---- $80:B7B7 send the newest chunk ----
.segment "R80B7B7"
.org $80B7B7
.a16
.i16
payload:        phb                             ; $80:B7B7
                rep #$30
                pea $7E7E
                plb
                plb                             ; DB = $7E
                lda z:$1A
                beq pl_done                     ; an empty chunk: nothing to send
pl_index:       ldx #$0000                      ; $80:B7C3
                lda z:$08
                lsr a                           ; bit 0: queued
                bcc pl_flag
pl_queued:      ldx #$0004                      ; $80:B7CB
pl_flag:        bit z:$04                       ; $80:B7CE: the interleave flag
                bpl pl_call
pl_ilv:         inx                             ; $80:B7D2
                inx
pl_call:        jsr ($B7E1,x)                   ; $80:B7D4
pl_done:        plb                             ; $80:B7D7
                rtl
.assert payload = $80B7B7, error
.assert pl_index = $80B7C3, error
.assert pl_queued = $80B7CB, error
.assert pl_flag = $80B7CE, error
.assert pl_ilv = $80B7D2, error
.assert pl_call = $80B7D4, error
.assert pl_done = $80B7D7, error
.assert * <= $80B7E1, error                     ; the handler table

; ---- $80:B7E9-$80:B815 the four handlers ----
.segment "R80B7E9"
.org $80B7E9
.a16
.i16
h_immediate:    lda z:$11                       ; $80:B7E9: the ring
                ora z:$18
                sta z:$2A
                lda #$007E
                sta z:$2C
                jmp .loword(immediate)
h_imm_ilv:      jsr .loword(interleave)         ; $80:B7F7
h1_back:        lda z:$2A                       ; $80:B7FA
                sta a:$004A                     ; the data area is given back
                jmp .loword(immediate)
h_queued:       lda z:$11                       ; $80:B802
                ora z:$18
                sta z:$2A
                lda #$007E
                sta z:$2C
                jmp .loword(queued)
h_queued_ilv:   jsr .loword(interleave)         ; $80:B810
h3_back:        jmp .loword(queued)             ; $80:B813
.assert h_immediate = $80B7E9, error
.assert h_imm_ilv = $80B7F7, error
.assert h1_back = $80B7FA, error
.assert h_queued = $80B802, error
.assert h_queued_ilv = $80B810, error
.assert h3_back = $80B813, error
.assert * = $80B816, error                      ; the plane interleave

; ---- $80:B816 interleave the chunk's tiles into the queue's data area ----
.segment "R80B816"
.org $80B816
.a16
.i16
interleave:     lda z:$11                       ; $80:B816
                ora z:$18
                tax                             ; source in the ring
                ldy a:$004A                     ; destination: the data area
                sty z:$2A
                lda #$007E
                sta z:$2C
                lda z:$1A
                lsr a
                lsr a
                lsr a
                lsr a                           ; whole 16-byte tiles
                sep #$20
.a8
                sta z:$2D
                beq il_done                     ; no whole tile: nothing to convert
il_tile:        lda a:$0000,x                   ; $80:B831: row k of plane 0 ...
                sta a:$0000,y
                lda a:$0008,x                   ; ... and of plane 1
                sta a:$0001,y
                lda a:$0001,x
                sta a:$0002,y
                lda a:$0009,x
                sta a:$0003,y
                lda a:$0002,x
                sta a:$0004,y
                lda a:$000A,x
                sta a:$0005,y
                lda a:$0003,x
                sta a:$0006,y
                lda a:$000B,x
                sta a:$0007,y
                lda a:$0004,x
                sta a:$0008,y
                lda a:$000C,x
                sta a:$0009,y
                lda a:$0005,x
                sta a:$000A,y
                lda a:$000D,x
                sta a:$000B,y
                lda a:$0006,x
                sta a:$000C,y
                lda a:$000E,x
                sta a:$000D,y
                lda a:$0007,x
                sta a:$000E,y
                lda a:$000F,x
                sta a:$000F,y
                next_group16
                dec z:$2D
                bne il_tile
il_done:        rep #$20                        ; $80:B8A5
.a16
                sty a:$004A                     ; past the interleaved data
                rts                             ; $80:B8AA
.assert interleave = $80B816, error
.assert il_tile = $80B831, error
.assert il_done = $80B8A5, error
.assert * <= $80B8BA, error                     ; the immediate transfer

; ---- $80:B8BA immediate transfer and $80:B90F queued transfer ----
.segment "R80B8BA"
.org $80B8BA
.a16
.i16
immediate:      sep #$30                        ; $80:B8BA
.a8
.i8
                phb
                phk
                plb                             ; the tables and registers through bank $80
                jsl $8082E0                     ; screen off
im_regs:        lda z:$08                       ; $80:B8C3
                lsr a
                and #$03
                tax                             ; the transfer shape
                lda a:$B95D,x
                sta a:$2115                     ; VMAIN
                lda a:$B961,x
                sta a:$4300                     ; DMA control
                lda a:$B965,x
                sta a:$4301                     ; B-bus register
                lda z:$2C
                sta a:$4304
                rep #$20
.a16
                lda z:$15
                sta a:$2116                     ; VRAM word address
                lda z:$2A
                sta a:$4302                     ; source
                lda z:$1A
                sta a:$4305                     ; byte count
                cpx #$00
                bne im_advance                  ; one byte per VRAM word
                lsr a                           ; whole words
im_advance:     clc                             ; $80:B8F6
                adc z:$15
                sta z:$15
                lda z:$13
                sta z:$18
                lda #$0001
                sep #$20
.a8
                sta a:$420B                     ; channel 0 runs to completion
                rep #$30
.a16
.i16
im_dma_done:    jsl $8082F2                     ; $80:B909: screen on
im_back:        plb                             ; $80:B90D
                rts
queued:         lda z:$08                       ; $80:B90F
                lsr a
                and #$0003
                tax                             ; the transfer shape
                ldy a:$0048                     ; the free entry
                sep #$20
.a8
                lda f:$80B95D,x
                sta a:$0000,y                   ; +0 VMAIN
                lda f:$80B961,x
                sta a:$0002,y                   ; +2 DMA control
                lda f:$80B965,x
                sta a:$0003,y                   ; +3 B-bus register
                lda z:$2C
                sta a:$0001,y                   ; +1 source bank
                rep #$20
.a16
                lda z:$15
                sta a:$0004,y                   ; +4 VRAM word address
                lda z:$2A
                sta a:$0006,y                   ; +6 source
                lda z:$1A
                sta a:$0008,y                   ; +8 byte count
                dex
                bpl qu_advance                  ; shapes 1-3: one byte per VRAM word
                lsr a                           ; shape 0: whole words
qu_advance:     clc                             ; $80:B94A
                adc z:$15
                sta z:$15
                lda z:$13
                sta z:$18
                tya
                clc
                adc #$000A
                sta a:$0048                     ; one entry further
                rts                             ; $80:B95B
.assert immediate = $80B8BA, error
.assert im_regs = $80B8C3, error
.assert im_advance = $80B8F6, error
.assert im_dma_done = $80B909, error
.assert im_back = $80B90D, error
.assert queued = $80B90F, error
.assert qu_advance = $80B94A, error
.assert * <= $80B95D, error                     ; the shape tables
