; The resource loader $80:B527: context choice or the deferred-load queue,
; then the command list in bank $82 run in a load context (D = the
; context's direct page): video-memory blocks (type 0), work-RAM blocks
; (type 1), the sound upload (type 2), deferred requests ($81-$BF) and
; chains of converted blocks ($C0-$FF). Its code lies in three runs
; ($80:B527-$80:B5F9, $80:B651-$80:B6B7, $80:BA62-$80:BB0E) around the
; block routines; $00:BB86 sets a converted entry up, $00:BB9D is the
; common exit and $00:BBA1 the busy return.
.include "reading.inc"

; ---- $80:B527 entry (JSL, X = the list) ----
.segment "R80B527"
.org $80B527
.a16
.i16
loader:         ldy #$0000                      ; $80:B527: context 0
ld_choose:      lda a:$0100                     ; $80:B52A
                beq ld_start
                iny
                iny                             ; context 2
                lda a:$1F00
                beq ld_start
ld_queue:       txa                             ; $80:B536: both busy
                ldx a:$0130
                cpx #$0006
                bcs ld_queued                   ; full: dropped
                inx
                inx
                stx a:$0130
                sta a:$0130,x
ld_queued:      rtl                             ; $80:B547
ld_start:       phb                             ; $80:B548
                phd
                phx
                tyx
                lda f:$80BE77,x                 ; the context's direct page
                tcd
                lda f:$80BE7D,x                 ; its ring base
                sta z:$11
                pla
                sta z:$06
                tax
list_start:     stz z:$02                       ; $80:B55B: also a chained list
                stz z:$0A
                jsr $BE68                       ; the MvnStub set-up
ls_type:        sep #$20                        ; $80:B562
                lda #$82
                pha
                plb
                lda a:$0000,x                   ; the type byte
                bne ls_not0
                jmp .loword(type0)
ls_not0:        cmp #$80                        ; $80:B570
                beq ls_exit
                bcs ls_high
                cmp #$01
                bne ls_not1
                jmp .loword(type1)
ls_not1:        cmp #$02                        ; $80:B57D
                bne ls_exit
                inx                             ; type 2: the sound upload
                inx
                stx z:$06
                jmp $C24D
ls_high:        jmp .loword(high)               ; $80:B588
ls_exit:        jmp $BB9D                       ; $80:B58B

; ---- the end of a list of type 0 or 1 ----
.a16
list_end:       rep #$30                        ; $80:B58E
                tdc
                cmp #$0100
                bne le_exit
                lda z:$30
                beq le_exit
                dec z:$30                       ; dequeue, oldest first
                dec z:$30
                ldx z:$32
                lda z:$34
                sta z:$32
                lda z:$36
                sta z:$34
                stz z:$00
                pld
                plb
                ldy #$0000
                bra ld_start
le_exit:        jmp $BB9D                       ; $80:B5B1

; ---- type 0: video-memory blocks ----
.a8
type0:          lda a:$0001,x                   ; $80:B5B4: the mode byte
                sta z:$08
                and #$01
                asl a
                inc a
                inc a
                sta z:$00                       ; 2, or 4 when deferred
                inx
                inx
                stx z:$06
t0_entry:       lda z:$02                       ; $80:B5C4
                bne t0_ready
                jsr $B631                       ; set the entry up
t0_ready:       rep #$20                        ; $80:B5CB
                lda z:$08
                lsr a
                bcc t0_go
                jmp $BBA1                       ; deferred: busy return
t0_go:          pea $827E                       ; $80:B5D5: DB = $7E
                plb
                lda #$0400
                sta z:$1E
                sta z:$20
t0_loop:        jsl $80BBA6                     ; $80:B5E0: a chunk
                jsl $80B7B7                     ; to video memory
                lda z:$01
                bpl t0_loop
t0_next:        sep #$20                        ; $80:B5EC
                plb
                jmp .loword(t0_more)
.assert loader = $80B527, error
.assert ld_choose = $80B52A, error
.assert ld_queue = $80B536, error
.assert ld_queued = $80B547, error
.assert ld_start = $80B548, error
.assert list_start = $80B55B, error
.assert ls_type = $80B562, error
.assert ls_not0 = $80B570, error
.assert ls_not1 = $80B57D, error
.assert ls_high = $80B588, error
.assert ls_exit = $80B58B, error
.assert list_end = $80B58E, error
.assert le_exit = $80B5B1, error
.assert type0 = $80B5B4, error
.assert t0_entry = $80B5C4, error
.assert t0_ready = $80B5CB, error
.assert t0_go = $80B5D5, error
.assert t0_loop = $80B5E0, error
.assert t0_next = $80B5EC, error
.assert * <= $80B5FA, error

; ---- type 1: work-RAM blocks ----
.segment "R80B651"
.org $80B651
.a8
.i16
type1:          lda a:$0001,x                   ; $80:B651: the mode byte
                sta z:$08
                inx
                inx
                stx z:$06
                stz z:$2E                       ; the destination-table row
t1_entry:       lda z:$02                       ; $80:B65C
                bne t1_ready
                jsr $B6EF                       ; set the entry up
t1_ready:       rep #$20                        ; $80:B663
                lda z:$08
                lsr a
                bcc t1_go
                jmp $BBA1                       ; deferred: busy return
t1_go:          pea $827E                       ; $80:B66D
                plb
                lda #$0400
                sta z:$1E
                sta z:$20
t1_loop:        jsl $80BBA6                     ; $80:B678
                jsl $80B969                     ; into its work-RAM place
                lda z:$01
                bpl t1_loop
t1_next:        sep #$20                        ; $80:B684
                plb
                lda z:$08
                bmi t1_table
                jsr $BA76
                bcc t1_entry
                jmp .loword(list_end)
t1_table:       stz z:$02                       ; $80:B693: rows of $80:BE83
                rep #$20
                ldx z:$06
                lda a:$0000,x
                cmp #$FFFF
                sep #$20
                beq t1_end
                lda z:$2E
                clc
                adc #$03
                sta z:$2E
                cmp #$18
                bcc t1_entry                    ; at most eight entries
t1_end:         jmp .loword(list_end)           ; $80:B6AE
.assert type1 = $80B651, error
.assert t1_entry = $80B65C, error
.assert t1_ready = $80B663, error
.assert t1_go = $80B66D, error
.assert t1_loop = $80B678, error
.assert t1_next = $80B684, error
.assert t1_table = $80B693, error
.assert t1_end = $80B6AE, error
.assert * <= $80B6B8, error

; ---- $00:BA62 next entry of a video-memory list (JSR, 8-bit A) ----
.segment "R80BA62"
.org $80BA62
.a8
.i16
next_vram:      ldx z:$06                       ; $00:BA62
                stz z:$02
                bit z:$05
                bvs nv_link                     ; a link word follows
                stz z:$05
                lda a:$0000,x
                cmp #$FF                        ; carry set: the list ends
                rts                             ; $00:BA71
.assert next_vram = $80BA62, error
.assert * <= $80BA76, error

; ---- $00:BA76 next entry of a work-RAM list (JSR, 8-bit A) ----
.segment "R80BA76"
.org $80BA76
.a8
.i16
next_wram:      ldx z:$06                       ; $00:BA76
                rep #$20
                stz z:$02
                stz z:$04
                lda a:$0000,x
                cmp #$FFFF                      ; carry set: the list ends
                sep #$20
                rts                             ; $00:BA86
nv_link:        rep #$20                        ; $00:BA87: the linked position
                stz z:$04
                lda a:$0000,x
                sta z:$06
                sep #$20
                clc
                rts                             ; $00:BA93

; ---- type 0, the next entry ----
t0_more:        jsr .loword(next_vram)          ; $80:BA94
                bcs t0_end
                jmp .loword(t0_entry)
t0_end:         jmp .loword(list_end)           ; $80:BA9C

; ---- $81-$BF deferred requests, $C0-$FF chains of converted blocks ----
high:           sta z:$08                       ; $80:BA9F: the type byte
                inx
conv_entry:     stx z:$06                       ; $80:BAA2
                rep #$20
                lda #$000A
                sta z:$00
                stz z:$02
                lda z:$08
                and #$0040
                bne conv_block
                inc z:$00                       ; deferred: state $0C
                inc z:$00
                jmp $BBA1
conv_block:     jsr $BB86                       ; $80:BABB: the entry's block
                inc z:$02
                pea $827E
                plb
                lda #$0400
                sta z:$1E
                sta z:$20
conv_loop:      jsl $80BBA6                     ; $80:BACB
                jsl $80B969
                lda z:$01
                bpl conv_loop
conv_done:      plb                             ; $80:BAD7
                stz z:$00
                ldx z:$06
                lda a:$0000,x                   ; the control word W
                sta z:$2A
                and #$7FFF
                tay
                lda z:$08
                jsl $80947E                     ; convert the block
conv_next:      lda z:$06                       ; $80:BAEB
                inc a
                inc a
                tax
                bit z:$2A
                bpl conv_entry                  ; another entry
                jmp .loword(list_start)         ; the next list follows W
.assert next_wram = $80BA76, error
.assert nv_link = $80BA87, error
.assert t0_more = $80BA94, error
.assert t0_end = $80BA9C, error
.assert high = $80BA9F, error
.assert conv_entry = $80BAA2, error
.assert conv_block = $80BABB, error
.assert conv_loop = $80BACB, error
.assert conv_done = $80BAD7, error
.assert conv_next = $80BAEB, error
.assert * <= $80BB0F, error

; ---- $00:BB86 converted-entry set-up (JSR, 16-bit A) ----
.segment "R80BB86"
.org $80BB86
.a16
.i16
conv_setup:     lda #$7E00                      ; $00:BB86: destination $7E:C000
                sta z:$16
                lda #$C000
                sta z:$15
                ldx z:$06
                jsr $B76D                       ; the block reference
cs_size:        lda #$0080                      ; $00:BB95
                sta z:$1E
                rts                             ; $00:BB9A
.assert conv_setup = $80BB86, error
.assert cs_size = $80BB95, error
.assert * <= $80BB9D, error

; ---- $00:BB9D common exit, $00:BBA1 busy return ----
.segment "R80BB9D"
.org $80BB9D
.a16
.i16
exit:           rep #$30                        ; $00:BB9D
                stz z:$00                       ; the context is idle
busy_return:    rep #$30                        ; $00:BBA1
                pld
                plb
                rtl                             ; $00:BBA5
.assert exit = $80BB9D, error
.assert busy_return = $80BBA1, error
.assert * = $80BBA6, error                      ; the decompressor

; ---- $80:B527 read with 8-bit index registers: LDY #$00 ----
.segment "R80B527_M1X1"
.org $80B527
.a8
.i8
                ldy #$00
.assert * = $80B529, error
