; The team colour copy of bank $0B: eight colour blocks of one team from
; bank $89 (their addresses from the per-team tables of bank $88) into the
; colour buffers of bank $7E. The entries $0B:900E, $0B:9052 and the
; presentation entry $0B:9078 prepare the team word in $18, the variant in
; $1A and the destination set in $1E; the sequence $0B:90FD (the tail of the
; goal scene step $0B:9098) makes the copies through the copy step
; $0B:918C, which jumps into the colour-block copy $80:A4EF.
.include "reading.inc"

; $0B:900E: only its opening is read; the interpreter runs the rest.
.segment "R8B900E"
.org $8B900E
.a8
.i8
other_entry:    pha                             ; $0B:900E
                phy
                sta z:$18
                sty z:$1A
                lda #$01
other_end:                                      ; $0B:9016: the interpreter goes on
.assert other_entry = $8B900E, error
.assert other_end = $8B9016, error

; $0B:9052 (destination set A, first-group offset from $1C) and its
; subroutine $0B:9066, then the presentation entry $0B:9078 (set B). The
; bytes of $0B:9052 and $0B:9066 decode the same at either width.
.segment "R8B9052"
.org $8B9052
.a16
.i16
set_a_entry:    sta z:$18                       ; $0B:9052: the team word
                sty z:$1A                       ; the variant offset
                stz z:$1E                       ; destination set A
                stz z:$16                       ; the full sequence
set_a_upload:   jsl $80A310                     ; $0B:905A: colours at the next blank
                phb                             ; $0B:905E
set_a_offsets:  jsr .loword(offsets)            ; $0B:905F
                pha                             ; $0B:9062: X2
set_a_jmp:      jmp $90FD                       ; $0B:9063: the sequence
offsets:        pea $8800                       ; $0B:9066: DB := $88
                plb
                plb
                lda z:$18
                asl a
                pha
                clc
                adc z:$1C
                tax                             ; X1 = 2 x team + [$1C]
                pla
                clc
                adc z:$1A                       ; X2 = 2 x team + [$1A]
offsets_rts:    rts                             ; $0B:9077
present_entry:  sta z:$18                       ; $0B:9078: the team word
                sty z:$1A                       ; the variant offset
present_lda:    lda #$0001                      ; $0B:907C
                sta z:$1E                       ; destination set B
                stz z:$16                       ; the full sequence
present_upload: jsl $80A310                     ; $0B:9083
                phb                             ; $0B:9087
                pea $8800                       ; DB := $88
                plb
                plb
                lda z:$18
                asl a
                tax                             ; X1 = 2 x team
                clc
                adc z:$1A
                pha                             ; X2 = X1 + [$1A]
present_jmp:    jmp $90FD                       ; $0B:9095
.assert set_a_entry = $8B9052, error
.assert set_a_upload = $8B905A, error
.assert set_a_offsets = $8B905F, error
.assert set_a_jmp = $8B9063, error
.assert offsets = $8B9066, error
.assert offsets_rts = $8B9077, error
.assert present_entry = $8B9078, error
.assert present_lda + 2 = $8B907E, error        ; where LDA #$0001 ends at 8 bits
.assert present_upload = $8B9083, error
.assert present_jmp = $8B9095, error
.assert * = $8B9098, error                      ; the goal scene step

.segment "R8B9078_M1X1"
.org $8B9078
.a8
.i8
                sta z:$18
                sty z:$1A
                lda #$01
present8_end:   brk                             ; $0B:907E: the interpreter goes on
.assert present8_end = $8B907E, error

; One copy: A := the set-A entry, or the set-B entry when $1E is not zero;
; Y := the block address (from a bank-$88 table at X, or a fixed one); the
; copy step.
.macro copy_from set_a, set_b, source
.local keep
                lda #set_a
                ldy z:$1E
                beq keep
                lda #set_b
keep:           ldy a:source,x
                jsl $8B918C
.endmacro

; The sequence $0B:90FD-$0B:918B: X = X1, X2 on the stack above the data
; bank the entry pushed; DB = $88.
.segment "R8B90FD"
.org $8B90FD
.a16
.i16
sequence:       copy_from $0010, $001A, $FB00   ; $0B:90FD
copy2:          copy_from $004E, $0060, $FBA8   ; $0B:910E
                plx                             ; $0B:911F: X2
copy3:          copy_from $0012, $001C, $FC50   ; $0B:9120
copy4:          copy_from $0050, $0062, $FCF8   ; $0B:9131
short_test:     lda z:$16                       ; $0B:9142
                bne sequence_end
copy5:          copy_from $0014, $001E, $FDA0   ; $0B:9146
copy6:          copy_from $0052, $0064, $FE48   ; $0B:9157
copy7:          lda #$0054                      ; $0B:9168: the fixed block
                ldy z:$1E
                beq copy7_keep
                lda #$0066
copy7_keep:     ldy #$B516                      ; $0B:9172
copy7_jsl:      jsl $8B918C                     ; $0B:9175
copy8:          copy_from $0016, $0018, $FEF0   ; $0B:9179
sequence_end:   plb                             ; $0B:918A
sequence_rtl:   rtl                             ; $0B:918B
; $0B:918C: the copy step: DB, X and Y kept for the caller, DB := $81 for
; the destination table, then the colour-block copy, whose RTL returns to
; this step's caller.
copy_step:      phb                             ; $0B:918C
                phx
                phy
                pea $8100
                plb
                plb
copy_jml:       jml $80A4EF                     ; $0B:9194
.assert sequence = $8B90FD, error
.assert copy2 = $8B910E, error
.assert copy3 = $8B9120, error
.assert copy4 = $8B9131, error
.assert short_test = $8B9142, error
.assert copy5 = $8B9146, error
.assert copy6 = $8B9157, error
.assert copy7 = $8B9168, error
.assert copy7_keep = $8B9172, error
.assert copy7_jsl = $8B9175, error
.assert copy8 = $8B9179, error
.assert sequence_end = $8B918A, error
.assert sequence_rtl = $8B918B, error
.assert copy_step = $8B918C, error
.assert copy_jml = $8B9194, error
.assert * = $8B9198, error                      ; the variant choice

; $0B:9052 runs on into the sequence with 8-bit registers: its first load
; ends at the immediate's high byte.
.segment "R8B90FD_M1X1"
.org $8B90FD
.a8
.i8
                lda #$10
sequence8_end:  brk                             ; $0B:90FF: the interpreter goes on
.assert sequence8_end = $8B90FF, error
