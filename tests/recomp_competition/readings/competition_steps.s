; The campaign's round screens: four submode dispatchers of bank $0B and the
; steps their tables pick, all read with 8-bit A and index registers. A
; dispatcher stores the low byte of its table word at $0000 and jumps through
; the word there, so the target's high byte is the one $0001 already holds.
; The set-up steps and the carry-set exits run a short stretch and hand the
; rest to the interpreter; the bytes there are the cartridge's and stay out of
; the reading. The shared continuation $0B:9B76 clears the index flag and
; runs on through $0B:9C37 with 16-bit index registers (the M1X0 chunk at
; $0B:9C31), where the same bytes read with 8-bit ones end in an RTI.
.include "reading.inc"

; One dispatcher: the byte $0072 picks a word of `table`.
.macro dispatch table, jump_at
                lda a:$0072
                phx
                asl a
                tax
                lda f:table,x
                plx
                sta z:$00
jump_at:        jmp ($0000)
.endmacro

.segment "R8B9B54"
.org $8B9B54
.a8
.i8
first_dispatch: dispatch $8B9B64, first_jump    ; $0B:9B54
.assert first_dispatch = $8B9B54, error
.assert first_jump = $8B9B61, error
.assert * = $8B9B64, error                      ; its table: two words

; The set-up step: the words $C522, $8B95, $A89C that a submode past the
; table above reads are its first bytes.
.segment "R8B9B68"
.org $8B9B68
.a8
.i8
setup_round:    jsl $8B95C5                     ; $0B:9B68
                stz a:$19A8
                jsr $9D8B
                lda #$01
setup_round_end:                                ; $0B:9B74: the interpreter goes on
.assert setup_round = $8B9B68, error
.assert setup_round_end = $8B9B74, error

; The shared continuation of the set-up for progress + 1, and the second
; dispatcher after it.
.segment "R8B9B76"
.org $8B9B76
.a8
.i8
next_boxes:     rep #$19                        ; $0B:9B76: X, D and C cleared
.i16
                jsr $A032                       ; the boxes of the round
                ldy #$0417
                lda a:$1652
                inc a
                tax                             ; progress + 1 under the hidden byte
                jmp $9C37                       ; the shared tail
.a8
.i8
next_dispatch:  dispatch $8B9B96, next_jump     ; $0B:9B86
.assert next_boxes = $8B9B76, error
.assert next_dispatch = $8B9B86, error
.assert next_jump = $8B9B93, error
.assert * = $8B9B96, error                      ; its table: three words

; The set-up step for progress + 1 (the store widths fitted between $0B:9B9C
; and the branch to $0B:9B76).
.segment "R8B9B9C"
.org $8B9B9C
.a8
.i8
setup_next:     stz a:$0074                     ; $0B:9B9C
                lda a:$00F8
                bit #$80
                bra $8B9B76
.assert setup_next = $8B9B9C, error

.segment "R8B9BB9"
.org $8B9BB9
.a8
.i8
redraw_rtl:     rtl                             ; $0B:9BB9
.assert redraw_rtl = $8B9BB9, error

; The redraw-and-wait step.
.segment "R8B9BD1"
.org $8B9BD1
.a8
.i8
redraw_wait:    jsr $9D8B                       ; $0B:9BD1
                jsr $9745
                bcc $8B9BB9                     ; not yet: the RTL above
                dec a:$0072                     ; back one step
                lda #$06
redraw_end:                                     ; $0B:9BDE: the interpreter goes on
.assert redraw_wait = $8B9BD1, error
.assert redraw_end = $8B9BDE, error

; The bit-clearing step (in none of the tables).
.segment "R8B9BDF"
.org $8B9BDF
.a8
.i8
clear_bits:     ldx #$C0                        ; $0B:9BDF
                trb a:$00A0
clear_bits_end:                                 ; $0B:9BE4
.assert clear_bits = $8B9BDF, error
.assert clear_bits_end = $8B9BE4, error

.segment "R8B9BEE"
.org $8B9BEE
.a8
.i8
third_dispatch: dispatch $8B9BFE, third_jump    ; $0B:9BEE
.assert third_dispatch = $8B9BEE, error
.assert third_jump = $8B9BFB, error
.assert * = $8B9BFE, error                      ; its table: three words

; The fourth dispatcher; its table's first words past the end ($C29C,
; $A219, $8553) are the bytes of the step after it.
.segment "R8B9C04"
.org $8B9C04
.a8
.i8
fourth_dispatch: dispatch $8B9C14, fourth_jump  ; $0B:9C04
.assert fourth_dispatch = $8B9C04, error
.assert fourth_jump = $8B9C11, error
.assert * = $8B9C14, error                      ; its table: three words

; The set-up step that clears $19C2. With 16-bit index registers the same
; bytes load X with $8553 and long-call $80:B527; this reading is not taken.
.segment "R8B9C1A"
.org $8B9C1A
.a8
.i8
setup_clear:    stz a:$19C2                     ; $0B:9C1A
                ldx #$53
                sta z:$22
                and [$B5]
                bra $8B9BC1                     ; the interpreter goes on there
.assert setup_clear = $8B9C1A, error
.assert * = $8B9C25, error

; The set-up step for the current progress: from $0B:9C31 its bytes read with
; 8-bit index registers, ending in the RTI at $0B:9C44.
.segment "R8B9C2B"
.org $8B9C2B
.a8
.i8
setup_current:  jsr $A02C                       ; $0B:9C2B
                jsr $A06F
current8:       ldy #$17                        ; $0B:9C31
                tsb z:$AE
                eor ($16)
tail8:          jsr $9DAF                       ; $0B:9C37
                jsr $96AA
                ldy #$62
                cmp a:$48AD,y
                asl z:$89,x
current_rti:    rti                             ; $0B:9C44
.assert setup_current = $8B9C2B, error
.assert current8 = $8B9C31, error
.assert tail8 = $8B9C37, error
.assert current_rti = $8B9C44, error
.assert * = $8B9C45, error

; The same bytes with 16-bit index registers: Y := $0417, X := progress, and
; the shared tail that the continuation $0B:9B76 jumps to.
.segment "R8B9C31_M1X0"
.org $8B9C31
.a8
.i16
                ldy #$0417                      ; $0B:9C31
                ldx a:$1652
tail16:         jsr $9DAF                       ; $0B:9C37
                jsr $96AA
                ldy #$D962
                lda a:$1648
                bit #$40
tail16_end:                                     ; $0B:9C45: the interpreter goes on
.assert tail16 = $8B9C37, error
.assert tail16_end = $8B9C45, error

; The wait step, and the submode advance just before its RTL (the increment
; fitted between $0B:9C45 and the RTL at $0B:9C5E).
.segment "R8B9C5B"
.org $8B9C5B
.a8
.i8
advance:        inc a:$0072                     ; $0B:9C5B
wait_rtl:       rtl                             ; $0B:9C5E
wait_step:      jsr $9745                       ; $0B:9C5F
                bcc wait_rtl
                lda #$06
wait_end:                                       ; $0B:9C66
.assert advance = $8B9C5B, error
.assert wait_rtl = $8B9C5E, error
.assert wait_step = $8B9C5F, error
.assert wait_end = $8B9C66, error

; The pause step and the flag-test step.
.segment "R8B9C75"
.org $8B9C75
.a8
.i8
pause_step:     dec a:$19A2                     ; $0B:9C75
                bmi $8B9C5B                     ; run out: advance
pause_rtl:      rtl                             ; $0B:9C7A
flag_test:      lda a:$00F8                     ; $0B:9C7B
                bit #$80
flag_test_end:                                  ; $0B:9C80
.assert pause_step = $8B9C75, error
.assert pause_rtl = $8B9C7A, error
.assert flag_test = $8B9C7B, error
.assert flag_test_end = $8B9C80, error
