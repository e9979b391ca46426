; The sprite animation routine $84:E58F-$84:E875: the record set-up
; $84:E58F, the timed step $84:E5D1, the start entries $84:E5FC, $84:E600,
; $84:E608, $84:E60C, the plain timed step $84:E641 with the common start
; $84:E645, the constant-time entries $84:E65A, $84:E668, $84:E66C,
; $84:E683, the frame lookup $84:E68F, the pose entry $84:E6AC, the queue
; entries $84:E6C2/$84:E6C6 and the streaming body from $84:E6C7: the upload
; gate, the two tile rows and the extra transfers by object kind.
.include "reading.inc"

; ---- $84:E58F: the record by kind (kind 1 takes Y and its sprite word) ----
.segment "R84E58F"
.org $84E58F
.a16
.i16
setup:          ldx z:$30                       ; $84:E58F: the kind
setup_cpx:      cpx #$0001
                bne setup_store
                stz z:$5A                       ; $84:E596
                tya
                bmi setup_sprite
                lda #$0010                      ; bit 15 of Y clear: the second set
                sta z:$5A
setup_sprite:   jsl $80DD80                     ; $84:E5A0: the sprite word of the facing
setup_ret:      tya                             ; $84:E5A4
                ora #$8000
setup_store:    sta z:$1C                       ; $84:E5A8
                rts
.assert setup = $84E58F, error
.assert setup_cpx + 2 = $84E593, error          ; the 8-bit hand-over
.assert setup_ret = $84E5A4, error
.assert * <= $84E5D1, error

; LDX $30 and CPX #$01, then the interpreter at the immediate's high byte.
.segment "R84E591_M1X1"
.org $84E591
.a8
.i8
                cpx #$01
.assert * = $84E593, error

; ---- $84:E5D1-$84:E618: the timed step with its stop, the start entries ----
.segment "R84E5D1"
.org $84E5D1
.a16
.i16
timed:          dec z:$16                       ; $84:E5D1
                bne timed_ret
                lda z:$18                       ; $84:E5D5: running?
                bmi timed_next
timed_zero:     lda #$0000                      ; $84:E5D9: stopped: A = 0, Z set
timed_ret:      rts                             ; $84:E5DC
timed_next:     phb                             ; $84:E5DD
                pea $8200
                plb
                plb
                lda z:$1A
                lsr a
                tay
timed_mark:     lda #$8000                      ; $84:E5E7
                tsb z:$18
                lda ($18),y                     ; this step's time and the next one's
                pha
timed_last:     and #$FF00                      ; $84:E5EF
                bne timed_keep
timed_clear:    lda #$8000                      ; $84:E5F4: the next time is 0: stop after this step
                trb z:$18
timed_keep:     pla                             ; $84:E5F9
                bra common_time
.assert timed = $84E5D1, error
.assert timed_zero + 2 = $84E5DB, error         ; the 8-bit hand-over (stopped)
.assert timed_ret = $84E5DC, error
.assert timed_next = $84E5DD, error
.assert timed_mark = $84E5E7, error
.assert timed_last = $84E5EF, error
.assert timed_clear + 1 = $84E5F5, error        ; the 8-bit hand-over (running)
.assert timed_keep = $84E5F9, error
start_at:       stx z:$1A                       ; $84:E5FC
                bra start_rec
start:          stz z:$1A                       ; $84:E600
start_rec:      sty z:$1C                       ; $84:E602
                sta z:$18
                bra common
start_step:     stx z:$1A                       ; $84:E608
                bra start_setup
start_facing:   stz z:$1A                       ; $84:E60C
start_setup:    jsr .loword(setup)              ; $84:E60E
start_list:     clc                             ; $84:E611
start_adc:      adc #$0010
                sta z:$18
                bra common
.assert start_at = $84E5FC, error
.assert start = $84E600, error
.assert start_rec = $84E602, error
.assert start_step = $84E608, error
.assert start_facing = $84E60C, error
.assert start_setup = $84E60E, error
.assert start_list = $84E611, error
.assert start_adc + 2 = $84E614, error          ; the 8-bit hand-over
.assert * = $84E619, error                      ; the inner entry $84:E619 follows

; The stopped path's LDA #$00, then the interpreter at its high byte.
.segment "R84E5D9_M1X1"
.org $84E5D9
.a8
.i8
                lda #$00
.assert * = $84E5DB, error

; The running path at 8 bits: LDA #$00 and BRA over TSB's operand into the
; stop test, whose AND #$00 is followed by the bytes of BNE and LDA read as
; SBC $A9:05D0,X; the interpreter goes on at LDA's $00.
.segment "R84E5E7_M1X1"
.org $84E5E7
.a8
.i8
                lda #$00
                bra timed_last
.assert * = $84E5EB, error

.segment "R84E5EF_M1X1"
.org $84E5EF
.a8
.i8
                and #$00
                sbc f:$A905D0,x
.assert * = $84E5F5, error

.segment "R84E611_M1X1"
.org $84E611
.a8
.i8
                clc
                adc #$10
.assert * = $84E614, error

; ---- $84:E641: the plain timed step, and the common start $84:E645 ----
.segment "R84E641"
.org $84E641
.a16
.i16
step:           dec z:$16                       ; $84:E641
                bne frame_ret
common:         phb                             ; $84:E645: data bank $82
                pea $8200
                plb
                plb
                lda z:$1A
                lsr a
                tay
                lda ($18),y                     ; the step's time byte
common_time:    and #$00FF                      ; $84:E651
                bra lookup
.assert step = $84E641, error
.assert common = $84E645, error
.assert common_time = $84E651, error
.assert common_time + 2 = $84E653, error        ; the 8-bit hand-over
.assert * <= $84E65A, error

.segment "R84E651_M1X1"
.org $84E651
.a8
.i8
                and #$FF
.assert * = $84E653, error

; ---- $84:E65A-$84:E839: the constant-time entries, the frame lookup, the
; pose and queue entries and the streaming body ----
.segment "R84E65A"
.org $84E65A
.a16
.i16
const_start:    stz z:$1A                       ; $84:E65A: A = the frame time
                sty z:$1C
                sta z:$18
                phb
                pea $8200
                plb
                plb
                bra lookup
const_step_at:  stx z:$1A                       ; $84:E668
                bra const_setup
const_first:    stz z:$1A                       ; $84:E66C
const_setup:    jsr .loword(setup)              ; $84:E66E
const_time:     tax                             ; $84:E671: the record's first time byte
                lda f:$820010,x
                and #$00FF
                sta z:$18
                phb
                pea $8200
                plb
                plb
                bra lookup
const_step:     dec z:$16                       ; $84:E683
                bne frame_ret
const_next:     phb                             ; $84:E687
                pea $8200
                plb
                plb
                lda z:$18
lookup:         sta z:$16                       ; $84:E68F: the frame time
                lda z:$2E
                asl a
                tay
                lda ($1C),y                     ; the facing's frame list
                tay
                lda ($1A),y                     ; its word at the step
                bpl lookup_last
lookup_more:    inc z:$1A                       ; $84:E69C
                inc z:$1A
                tax
                bra gate
lookup_last:    stz z:$1A                       ; $84:E6A3: the list repeats
lookup_ora:     ora #$8000
                tax
                bra gate
frame_ret:      rts                             ; $84:E6AB
pose:           jsr .loword(setup)              ; $84:E6AC
pose_frame:     phb                             ; $84:E6AF
                pea $8200
                plb
                plb
                lda z:$2E
                asl a
                tay
                lda ($1C),y                     ; the facing's frame record
                tax
                bra gate
defer:          inc z:$20                       ; $84:E6BE
gate_out:       plb                             ; $84:E6C0
queue_ret:      rts                             ; $84:E6C1
requeue:        ldx z:$14                       ; $84:E6C2
                beq queue_ret
queue:          phb                             ; $84:E6C6
gate:           stx z:$14                       ; $84:E6C7
                lda z:$1E                       ; the object's uploads held
                bne gate_out
gate_stream:    lda a:$14E4                     ; $84:E6CD: the tile stream runs
                bne defer
gate_budget:    lda a:$11E0                     ; $84:E6D2
                cmp a:$11E2
                bcs defer
rows:           inc a:$11E0                     ; $84:E6DA
                pea $7E00
                plb
                plb
                lda f:$820000,x                 ; the frame record's head word
                sta z:$00
                lda z:$02
rows_and:       and #$01FF                      ; $84:E6EA: the object's tile slot
                asl a
                asl a
                asl a
                asl a
                sta z:$40
                ldy a:$0048                     ; the queue's first free entry
rows_two:       lda #$0002                      ; $84:E6F6
                sta z:$42
                inx
                inx
                lda f:$820000,x                 ; the tile block
                sta z:$44
                inx
                lda f:$820001,x
                and #$00FF
                sta z:$46
                lda z:$44                       ; first row: its bytes follow the count
                inc a
                inc a
                sta a:$0006,y
                lda z:$46
                xba
                ora #$0080
                sta a:$0000,y
                lda [$44]
                sta z:$48
                sta a:$0008,y
                lda z:$40                       ; the carry is clear from the slot's shifts
                adc #$6000
                sta a:$0004,y
                lda #$1801
                sta a:$0002,y
                tya                             ; and from the VRAM sum
                adc #$000A
                tay
                lda z:$40                       ; second row: 16 tiles further
                clc
                adc #$0100
                sta z:$40
                lda z:$48
                sec
                adc z:$44
                inc a
                sta z:$44
                inc a
                inc a
                sta a:$0006,y
                lda z:$46
                xba
                ora #$0080
                sta a:$0000,y
                lda [$44]
                sta a:$0008,y
                lda z:$40
                clc
                adc #$6000
                sta a:$0004,y
                lda #$1801
                sta a:$0002,y
                tya
                adc #$000A
                tay
                lda z:$30                       ; kinds 0 and 1: the rows only
                and #$00FF
                beq rows_end
kind_one:       dec a                           ; $84:E775
                bne extra
rows_end:       sty a:$0048                     ; $84:E778
                plb
                rts
extra:          sty z:$44                       ; $84:E77D: the third slot
                lda z:$40
                clc
                adc #$0070                      ; the eighth tile of the second row
                sta z:$40
                lda z:$30
                cmp #$0008
                bne kind_nine
kind_eight_jmp: jmp .loword(kind_eight)                ; $84:E78E
kind_nine:      cmp #$0009                      ; $84:E791
                bne kind_seven
kind_nine_jmp:  jmp .loword(kind_nine_end)             ; $84:E796
kind_seven:     cmp #$0007                      ; $84:E799
                beq fixed_tile
by_team:        lda z:$57                       ; $84:E79E
                and #$00FF
                cmp #$0054
                beq fixed_tile
descriptor:     lda f:$820001,x                 ; $84:E7A8: the frame's descriptor, in the high byte
                and #$FF00
                beq fixed_tile
desc_kind:      bmi team_tile                   ; $84:E7B1
frame_tile:     xba                             ; $84:E7B3
                tax
                lda z:$04
                and #$0040                      ; the mirror bit
                sta z:$46
                cpx #$0004
                bne frame_six
frame_four:     lda z:$46                       ; $84:E7C1
                beq frame_table
frame_4to6:     ldx #$0006                      ; $84:E7C5
                bra frame_table
frame_six:      cpx #$0006                      ; $84:E7CA
                bne frame_table
frame_six_m:    lda z:$46                       ; $84:E7CF
                beq frame_table
frame_6to4:     ldx #$0004                      ; $84:E7D3
frame_table:    lda f:$81CEDE,x                 ; $84:E7D6
                sta z:$42
                cpx #$000A
                bcs extra_entry
frame_group:    lda z:$56                       ; $84:E7E1: 16 bytes per group
                and #$00FF
                asl a
                asl a
                asl a
                asl a
                clc
                adc z:$42
                bra extra_entry
team_tile:      xba                             ; $84:E7EF
                and #$007F
                dec a
                asl a
                asl a
                asl a
                asl a
                asl a
                sta z:$42
                lda z:$57
                and #$00FF
                tax
                lda f:$81CE8A,x                 ; the team's tile set
                cmp #$F014
                beq fixed_tile
team_sum:       adc z:$42                       ; $84:E80A: the compare's carry goes in
                bra extra_entry
fixed_tile:     lda #$F014                      ; $84:E80E
extra_entry:    ldy z:$44                       ; $84:E811
                sta a:$0006,y
                lda #$9880
                sta a:$0000,y
                lda #$0020
                sta a:$0008,y
                lda z:$40
                clc
                adc #$6000
                sta a:$0004,y
                lda #$1801
                sta a:$0002,y
                tya                             ; the carry is clear from the VRAM sum
                adc #$000A
queue_end:      sta a:$0048                     ; $84:E835
                plb
                rts
.assert const_start = $84E65A, error
.assert const_step_at = $84E668, error
.assert const_first = $84E66C, error
.assert const_setup = $84E66E, error
.assert const_time = $84E671, error
.assert const_step = $84E683, error
.assert const_next = $84E687, error
.assert lookup = $84E68F, error
.assert lookup_more = $84E69C, error
.assert lookup_last = $84E6A3, error
.assert frame_ret = $84E6AB, error
.assert pose = $84E6AC, error
.assert pose_frame = $84E6AF, error
.assert defer = $84E6BE, error
.assert gate_out = $84E6C0, error
.assert queue_ret = $84E6C1, error
.assert requeue = $84E6C2, error
.assert queue = $84E6C6, error
.assert gate = $84E6C7, error
.assert gate_stream = $84E6CD, error
.assert gate_budget = $84E6D2, error
.assert rows = $84E6DA, error
.assert rows_and = $84E6EA, error
.assert rows_two + 2 = $84E6F8, error           ; the 8-bit hand-over
.assert kind_one = $84E775, error
.assert rows_end = $84E778, error
.assert extra = $84E77D, error
.assert kind_eight_jmp = $84E78E, error
.assert kind_nine = $84E791, error
.assert kind_nine_jmp = $84E796, error
.assert kind_seven = $84E799, error
.assert by_team = $84E79E, error
.assert descriptor = $84E7A8, error
.assert desc_kind = $84E7B1, error
.assert frame_tile = $84E7B3, error
.assert frame_four = $84E7C1, error
.assert frame_4to6 = $84E7C5, error
.assert frame_six = $84E7CA, error
.assert frame_six_m = $84E7CF, error
.assert frame_6to4 = $84E7D3, error
.assert frame_table = $84E7D6, error
.assert frame_group = $84E7E1, error
.assert team_tile = $84E7EF, error
.assert team_sum = $84E80A, error
.assert fixed_tile = $84E80E, error
.assert extra_entry = $84E811, error
.assert queue_end = $84E835, error
.assert * <= $84E83E, error

; The 8-bit frame lookup's last step: ORA #$00, and the high byte $80 of
; ORA #$8000 with TAX's byte reads as BRA $84:E653.
.segment "R84E6A3_M1X1"
.org $84E6A3
.a8
.i8
                stz z:$1A
                ora #$00
                bra common_time + 2
.assert * = $84E6A9, error

; The 8-bit rows: AND #$FF, then the mask's high byte $01 with the first
; ASL's byte reads as ORA ($0A,X); LDA #$02 ends where the interpreter goes on.
.segment "R84E6EA_M1X1"
.org $84E6EA
.a8
.i8
                and #$FF
                ora ($0A,x)
                asl a
                asl a
                asl a
                sta z:$40
                ldy a:$0048
                lda #$02
.assert * = $84E6F8, error

; ---- $84:E83E-$84:E875: kind 9 (the rows only) and kind 8 (the shared block) ----
.segment "R84E83E"
.org $84E83E
.a16
.i16
kind_nine_end:  lda z:$44                       ; $84:E83E: the queue ends after the rows
                bra queue_end
kind_eight:     lda f:$820002,x                 ; $84:E842: the block of the frame's byte +5
                and #$00FF
                sta z:$5E
                tax
                ldy z:$44
                lda f:$81CEEC,x
                sta a:$0006,y
                lda #$A480
                sta a:$0000,y
                lda #$0040
                sta a:$0008,y
                lda #$7FE0                      ; the last two tiles of the sprite area
                sta a:$0004,y
                lda #$1801
                sta a:$0002,y
                tya
                clc
                adc #$000A
                sta z:$44
                bra fixed_tile
.assert kind_nine_end = $84E83E, error
.assert kind_eight = $84E842, error
.assert * <= $84E884, error

; ---- The long-call entries: JSR to the near entry, then RTL ----
.segment "R84E884"
.org $84E884
.a16
.i16
long_pose:      jsr .loword(pose)               ; $84:E884
                rtl
long_requeue:   jsr .loword(requeue)            ; $84:E888
                rtl
long_queue:     jsr .loword(queue)              ; $84:E88C
                rtl
long_start:     jsr .loword(start)              ; $84:E890
                rtl
long_step:      jsr .loword(step)               ; $84:E894
                rtl
long_facing:    jsr .loword(start_facing)       ; $84:E898
                rtl
long_start2:    jsr .loword(start)              ; $84:E89C
                rtl
long_timed:     jsr .loword(timed)              ; $84:E8A0
                rtl
long_const:     jsr .loword(const_start)        ; $84:E8A4
                rtl
long_cstep:     jsr .loword(const_step)         ; $84:E8A8
                rtl
long_start_at:  jsr .loword(start_at)           ; $84:E8AC
                rtl
.assert long_pose = $84E884, error
.assert long_requeue = $84E888, error
.assert long_queue = $84E88C, error
.assert long_start = $84E890, error
.assert long_step = $84E894, error
.assert long_facing = $84E898, error
.assert long_start2 = $84E89C, error
.assert long_timed = $84E8A0, error
.assert long_const = $84E8A4, error
.assert long_cstep = $84E8A8, error
.assert long_start_at = $84E8AC, error
.assert * = $84E8B0, error

.segment "R84E921"
.org $84E921
.a16
.i16
long_box:       jsr $E925                       ; $84:E921: the box test
                rtl
.assert long_box = $84E921, error
.assert * = $84E925, error
