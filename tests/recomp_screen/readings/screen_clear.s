; The screen-clear sequences (screen off, RAM clear, a group of VRAM fills,
; NMI on), their fill groups, the nine fill presets and the two VRAM fill
; routines. Every instruction of the sequences, groups and presets is a
; long call, a long jump, REP #$10 or an index load, so they read alike at
; every width.
.include "reading.inc"

; One sequence: the fill group `group` between screen off / RAM clear and
; the long jump into NMI on.
.macro clear_sequence group
                jsl $8082E0
                jsl $8087A1
                jsl group
                jml $808217
.endmacro

; One fill group: the two character-area presets and a third one.
.macro fill_group third
                jsl $809F6A
                jsl $809F77
                jsl third
                rtl
.endmacro

; One preset: 16-bit index registers, count - 1 in Y, first word in X.
.macro fill_preset first, count, fill
                rep #$10
.i16
                ldy #count - 1
                ldx #first
                jsl fill
                rtl
.endmacro

.segment "R809F13"
.org $809F13
.a16
.i16
clear_main:     clear_sequence $809F5D          ; $80:9F13
clear_chars:    clear_sequence $809F43          ; $80:9F23
clear_scene:    clear_sequence $809F50          ; $80:9F33
group_chars:    fill_group $809F91              ; $80:9F43
group_scene:    fill_group $809F9E              ; $80:9F50
group_main:     fill_group $809F84              ; $80:9F5D
preset_9F6A:    fill_preset $0000, $1000, $809FEE
preset_9F77:    fill_preset $1000, $1000, $809FEE
preset_9F84:    fill_preset $5000, $0400, $809FE9
preset_9F91:    fill_preset $5800, $0400, $809FEE
preset_9F9E:    fill_preset $5000, $0800, $809FEE
preset_9FAB:    fill_preset $5800, $0080, $809FEE
preset_9FB8:    fill_preset $5C00, $0060, $809FEE
preset_9FC5:    fill_preset $5800, $0800, $809FEE
preset_9FD2:    fill_preset $0800, $0400, $809FEE
.assert clear_main = $809F13, error
.assert clear_chars = $809F23, error
.assert clear_scene = $809F33, error
.assert group_chars = $809F43, error
.assert group_scene = $809F50, error
.assert group_main = $809F5D, error
.assert preset_9F6A = $809F6A, error
.assert preset_9F77 = $809F77, error
.assert preset_9F84 = $809F84, error
.assert preset_9F91 = $809F91, error
.assert preset_9F9E = $809F9E, error
.assert preset_9FAB = $809FAB, error
.assert preset_9FB8 = $809FB8, error
.assert preset_9FC5 = $809FC5, error
.assert preset_9FD2 = $809FD2, error
.assert * = $809FDF, error

; The group $80:9F50's first call ends in the byte $80 at $80:9F53: read
; from there it is BRA $9F77, the way the two-row writer's zero path takes
; into the preset $80:9F77.
.segment "R809F53_M1X0"
.org $809F53
.a8
.i16
                bra preset_9F77
.segment "R809F53_M1X1"
.org $809F53
.a8
.i8
                bra preset_9F77

; The fill routines: $80:9FE9 stores $2300, $80:9FEE $0000, into Y + 1
; consecutive VRAM words from X (at least one: Y is tested after the store).
.segment "R809FE9"
.org $809FE9
.a16
.i16
fill_2300:      lda #$2300                      ; $80:9FE9
                bra fill_push
fill_zero:      lda #$0000                      ; $80:9FEE
fill_push:      pha                             ; $80:9FF1
                sep #$20
                lda #$80
                sta a:$2115
                rep #$20
                stx a:$2116
                pla
fill_loop:      sta a:$2118                     ; $80:9FFF
                dey
                bpl fill_loop
                rtl
.assert fill_2300 = $809FE9, error
.assert fill_zero = $809FEE, error
.assert fill_push = $809FF1, error
.assert fill_loop = $809FFF, error
.assert * = $80A006, error

; The same bytes with an 8-bit accumulator: $80:9FEE is LDA #$00 and the
; interpreter goes on at $80:9FF0; $80:9FE9 is LDA #$00; AND $80,S;
; ORA $A9,S and it goes on at $80:9FEF.
.segment "R809FE9_M1X0"
.org $809FE9
.a8
.i16
                lda #$00
                and $80,s
                ora $A9,s
.assert * = $809FEF, error
.segment "R809FE9_M1X1"
.org $809FE9
.a8
.i8
                lda #$00
                and $80,s
                ora $A9,s
.assert * = $809FEF, error
.segment "R809FEE_M1X0"
.org $809FEE
.a8
.i16
                lda #$00
.assert * = $809FF0, error
.segment "R809FEE_M1X1"
.org $809FEE
.a8
.i8
                lda #$00
.assert * = $809FF0, error
