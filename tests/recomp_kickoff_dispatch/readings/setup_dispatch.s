; The set-up kind dispatch $A4:D804 and the small steps beside it: the
; queued-kind steps $A4:D845 (kinds 12 and 13) and $A4:D84B (kind 14), and
; the first bytes of the kind-6 step $A4:D827, which only its 8-bit entry
; reads natively. The 15-word step table $A4:D809 is cartridge data.
.include "reading.inc"

; ---- The dispatch: A := 2 x kind, X := A, JMP ($D809,X) ------------------------------

.segment "RA4D804"
.org $A4D804
.a16
.i16
dispatch:       asl a                           ; $A4:D804
                tax
dispatch_jump:  jmp ($D809,x)                   ; $A4:D806
.assert dispatch = $A4D804, error
.assert dispatch_jump = $A4D806, error
.assert * = $A4D809, error                      ; the step table

; ---- Kind 6: A := $0500, X := the word $00C6, compared with $1000 -----------------------
; The 16-bit bytes are read only as far as the 8-bit entry needs them: the
; page base picked by the team of the page in $00C6 ($0500, or $1000 from
; team 2's first page on). The rest of the step is the interpreter's.

.segment "RA4D827"
.org $A4D827
.a16
.i16
kind6:          lda #$0500                      ; $A4:D827
                ldx a:$00C6                     ; $A4:D82A
                cpx #$1000                      ; $A4:D82D
kind6_team:     bcc kind6_base                  ; $A4:D830
                lda #$1000                      ; $A4:D832
kind6_base:                                     ; $A4:D835: the interpreter's
.assert kind6 = $A4D827, error
.assert kind6_team = $A4D830, error
.assert kind6_base = $A4D835, error

; With 8-bit registers: LDA #$00, the rest of the load as ORA $AE, the LDX
; as DEC $00, CPX #$00, and the CPX's high byte as BPL with BCC's opcode as
; its offset, back into the bytes of $A4:D7C1. Not taken: BCC's offset as
; ORA $A9,S, and the interpreter goes on at $A4:D833.
.segment "RA4D827_M1X1"
.org $A4D827
.a8
.i8
                lda #$00
                ora z:$AE
                dec z:$00
                cpx #$00
kind6_m1_bpl:   bpl $A4D7C1                     ; $A4:D82F
                ora $A9,s                       ; $A4:D831
kind6_m1_end:   brk                             ; $A4:D833: the interpreter goes on
.assert kind6_m1_bpl = $A4D82F, error
.assert kind6_m1_end = $A4D833, error

; The bytes of the kick-off initialisation at $A4:D7C0-$A4:D7C6 (its random
; seed call and the load of the first player page), which that 8-bit branch
; lands in: read from $A4:D7C1 they are SBC $83 and STA $A9, and the
; interpreter goes on at $A4:D7C5.
.segment "RA4D7C0"
.org $A4D7C0
.a16
.i16
init_seed:      jsl $8583E5                     ; $A4:D7C0
init_cursor:    lda #$0500                      ; $A4:D7C4
.assert init_seed = $A4D7C0, error
.assert init_cursor = $A4D7C4, error
.assert * = $A4D7C7, error

.segment "RA4D7C1_M1X1"
.org $A4D7C1
.a8
.i8
kind6_m1_land:  sbc z:$83                       ; $A4:D7C1
                sta z:$A9
kind6_m1_out:   brk                             ; $A4:D7C5: the interpreter goes on
.assert kind6_m1_land = $A4D7C1, error
.assert kind6_m1_out = $A4D7C5, error

; ---- Kinds 12 and 13: the queued kind becomes the kind, and the dispatch again ----------

.segment "RA4D845"
.org $A4D845
.a16
.i16
queued:         lda z:$C2                       ; $A4:D845
                sta z:$C0
                bra dispatch                    ; $A4:D849
.assert queued = $A4D845, error
.assert * = $A4D84B, error

; ---- Kind 14: bit 15 of $00F0 and $11FA, the queued kind's step as a call, then
; the player-change set-up ------------------------------------------------------------

.segment "RA4D84B"
.org $A4D84B
.a16
.i16
change:         lda #$8000                      ; $A4:D84B
                tsb z:$F0                       ; $A4:D84E
change_owner:   lda #$8000                      ; $A4:D850
                tsb a:$11FA                     ; $A4:D853
                lda z:$C2                       ; $A4:D856
change_call:    jsl $A4D804                     ; $A4:D858
change_ret:     jsl $83D920                     ; $A4:D85C
                jsl $83C7CB                     ; $A4:D860
change_tail:    jml $83C870                     ; $A4:D864
.assert change = $A4D84B, error
.assert change_owner = $A4D850, error
.assert change_call = $A4D858, error
.assert change_ret = $A4D85C, error
.assert change_tail = $A4D864, error
.assert * = $A4D868, error                      ; the kick-off step

; With an 8-bit accumulator LDA #$00 and the rest of the immediate as BRA
; over the first TSB and the second load: the TSB of $11FA then ORs 0 in.
.segment "RA4D84B_M1X1"
.org $A4D84B
.a8
.i8
                lda #$00
change_m1_bra:  bra change_m1_owner             ; $A4:D84D
                .byte $F0, $A9, $00, $80
change_m1_owner: tsb a:$11FA                    ; $A4:D853
.assert change_m1_bra = $A4D84D, error
.assert change_m1_owner = $A4D853, error
