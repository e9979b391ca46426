; The scene screen (bank $A4 $A8B5-$A99D): the state dispatcher $A4:A8B5
; with its table $A4:A8C5, the states $A4:A8CF (set-up), $A4:A8FC (scene
; load), $A4:A946 (background fill), $A4:A963 (fade-in and scripts) and
; $A4:A96F (script run), and the entry graphics upload $A4:A974; also the
; word writer $A4:A8A9 of the caption rows, whose RTS at $A4:A8B4 the 8-bit
; copy of the scene load returns through.
;
; The steps are known; the stated addresses ($A4:A8DC, $A4:A8FF, $A4:A94F,
; the RTLs at $A4:A8FB and $A4:A962, the hand-overs of the 8-bit copies)
; fix the instructions between them. The per-entry look-ups take 2 x entry
; into Y for LDX abs,Y, and into X for state 0's palette script (LDA abs,X,
; TAY); the scroll words are stored in two pairs, each after its own load.
.include "reading.inc"

.segment "RA4A8A9"
.org $A4A8A9
.a16
.i16
caption_word:   ldx z:$18                       ; $A4:A8A9: blank: a zero word
                beq caption_word_put
                lda #$0000
caption_word_put: jsl $808E17
caption_word_rts: rts                           ; $A4:A8B4
.assert caption_word = $A4A8A9, error
.assert caption_word_rts = $A4A8B4, error
.assert * = $A4A8B5, error

.segment "RA4A8B5"
.org $A4A8B5
.a16
.i16
scene_dispatch: lda a:$0072                     ; $A4:A8B5: the submode
                phx
                asl a
                tax
                lda f:$A4A8C5,x
                plx
                sta z:$00
scene_jump:     jmp ($0000)                     ; $A4:A8C2
.assert scene_dispatch = $A4A8B5, error
.assert scene_jump = $A4A8C2, error
.assert * = $A4A8C5, error                      ; the state table, five words

.segment "RA4A8CF"
.org $A4A8CF
.a16
.i16
state_setup:    jsl $809F13                     ; $A4:A8CF: screen-clear sequence
setup_dark:     stz a:$1EA0                     ; $A4:A8D3: brightness 0
                inc a:$0072
                stz a:$0086
setup_entry:    lda a:$0086                     ; $A4:A8DC
                sta a:$19A2                     ; entry 0
setup_clear:    jsl $83B8E1                     ; $A4:A8E2
setup_list1:    jsl $83B0D8
setup_list2:    jsl $8B8FFF
setup_script:   lda a:$19A2                     ; $A4:A8EE
                asl a
                tax
                lda a:$EA05,x
                tay
setup_start:    jsl $80A31D                     ; the carry is not tested
setup_rtl:      rtl                             ; $A4:A8FB
state_load:     inc a:$0072                     ; $A4:A8FC
load_list1:     ldx #$A20F                      ; $A4:A8FF
load_call1:     jsl $80B527
load_list2:     lda a:$19A2                     ; $A4:A906
                asl a
                tay
                ldx a:$E97F,y
load_call2:     jsl $80B527
                lda #$000A                      ; the scene loader's layout
                sta a:$0086
load_scene:     jsl $8B8000
                ldy #$89D8
load_script:    jsl $80A31D
                ldx #$0200
                ldy #$0200
load_stream:    jsl $8B8BA0
                lda #$0200
                sta a:$13C0
                sta a:$13A0
                lda #$0200
                sta a:$13B0
                sta a:$13D0
                lda a:$19A2
                sta a:$0086
load_rtl:       rtl                             ; $A4:A945
state_fill:     jsl $8B8BCD                     ; $A4:A946: six fill steps
fill_test:      bcc setup_rtl                   ; $A4:A94A: not yet complete
                inc a:$0072
fill_lists:     lda a:$19A2                     ; $A4:A94F
                asl a
                tay
                ldx a:$E98F,y
fill_call1:     jsl $80B527
fill_list2:     ldx #$8B57                      ; $A4:A95B
fill_call2:     jsl $80B527
fill_rtl:       rtl                             ; $A4:A962
state_fade:     jsl $80A2A3                     ; $A4:A963: brightness fade up
fade_scripts:   jsl $83B8F3
                inc a:$0072
fade_rtl:       rtl                             ; $A4:A96E
state_run:      jsl $83BE6D                     ; $A4:A96F
run_rtl:        rtl                             ; $A4:A973
entry_upload:   lda a:$19A2                     ; $A4:A974
                sta z:$00
                asl a
                sta z:$02
                clc
                adc z:$00                       ; 3 x entry
                tay
                lda a:$EA17,y                   ; the source bank
upload_mask:    and #$00FF                      ; $A4:A983
                beq upload_rtl
                sta z:$00
                lda a:$EA15,y                   ; the source address
                beq upload_rtl
                pha
                ldy z:$02
                ldx a:$EA2D,y                   ; the byte count
                pla
                ldy #$3900
upload_queue:   jsl $808E37
upload_rtl:     rtl                             ; $A4:A99D
.assert state_setup = $A4A8CF, error
.assert setup_entry = $A4A8DC, error
.assert setup_rtl = $A4A8FB, error
.assert state_load = $A4A8FC, error
.assert load_list1 = $A4A8FF, error
.assert load_list2 = $A4A906, error             ; LDA abs: the $AD that the 8-bit BRA takes
.assert load_rtl = $A4A945, error
.assert state_fill = $A4A946, error
.assert fill_lists = $A4A94F, error
.assert fill_rtl = $A4A962, error
.assert state_fade = $A4A963, error
.assert state_run = $A4A96F, error
.assert entry_upload = $A4A974, error
.assert upload_mask + 2 = $A4A985, error        ; where AND #$FF ends at 8 bits
.assert * <= $A4AAF9, error                     ; the option panel handler

; The scene load with 8-bit index registers from $A4:A8FF: LDX #$0F, LDX #$22
; from the JSL's opcode, AND [$B5] and BRA on the JSL's bank byte $80, whose
; offset is the LDA opcode $AD: back to the RTS at $A4:A8B4.
.segment "RA4A8FF_M1X1"
.org $A4A8FF
.a8
.i8
                ldx #$0F
                ldx #$22
                and [$B5]
load_m1_bra:    bra caption_word_rts
.assert load_m1_bra = $A4A905, error
.assert * = $A4A907, error

; The background fill's second list with 8-bit index registers: LDX #$57,
; the high byte $8B as PHB, then the call and the RTL.
.segment "RA4A95B_M1X1"
.org $A4A95B
.a8
.i8
                ldx #$57
                phb
fill_m1_call:   jsl $80B527
fill_m1_rtl:    rtl
.assert fill_m1_call = $A4A95E, error
.assert fill_m1_rtl = $A4A962, error

.segment "RA4A983_M1X1"
.org $A4A983
.a8
.i8
                and #$FF
upload_m1_end:
.assert upload_m1_end = $A4A985, error
