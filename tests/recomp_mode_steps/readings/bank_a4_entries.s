; The small entries of bank $A4 from $A4:A031 to $A4:A10A: the entries that
; only return, the entries that load a register before the cartridge's code
; goes on, and the second voice-line step with its queue at $1900 and its
; wait at $1930. Every entry but the step and its drop is read with 8-bit
; registers, the only widths it has native code for; where its bytes go on
; past the load the cartridge's code runs them.
.include "reading.inc"

; $A4:A031, near-called by $A4:9FFD: the index load; the cartridge goes on
; at $A4:A033.
.segment "RA4A031"
.org $A4A031
.a8
.i8
view_index:     ldx #$38                        ; $A4:A031
view_index_end:
.assert view_index = $A4A031, error
.assert view_index_end = $A4A033, error

; $A4:A04E: the step's reset, as far as its 8-bit index load: the count and
; the wait cleared a byte each, X := 0; the high byte of the index load
; ($A4:A056) is where the cartridge goes on.
.segment "RA4A04E"
.org $A4A04E
.a8
.i8
step_reset:     stz a:$1932                     ; $A4:A04E
                stz a:$1930
                ldx #$00
step_reset_end:
.assert step_reset = $A4A04E, error
.assert step_reset_end = $A4A056, error

; $A4:A062: the second voice-line step, laid out as the commentary
; director: DB := $81 for the line table $81:92A2, the wait counted down
; (a wait above $FF is cleared), else the word at the head of the queue
; sends its line, loads its wait and is dropped by $A4:A0BF. Its RTL is the
; return-only entry $A4:A09B.
.segment "RA4A062"
.org $A4A062
.a16
.i16
line_step:      phb                             ; $A4:A062
                pea $8181
                plb
                plb
                lda a:$1930
                dec a
                bmi take
                sta a:$1930
                cmp #$00FF
                bcc done
                stz a:$1930
                bra done
take:           ldy a:$1900                     ; $A4:A07B
                beq done
                lda a:$92A2,y
                and #$03FF
                beq wait_only
                phy
                jsl $80BFAE
                ply
wait_only:      lda a:$92A4,y                   ; $A4:A08E
                and #$00FF
                sta a:$1930
                jsr .loword(line_drop)
done:           plb                             ; $A4:A09A
step_rtl:       rtl                             ; $A4:A09B
.assert line_step = $A4A062, error
.assert take = $A4A07B, error
.assert wait_only = $A4A08E, error
.assert done = $A4A09A, error
.assert step_rtl = $A4A09B, error
.assert * = $A4A09C, error

; The same bytes with 8-bit registers: CMP #$FF leaves the immediate's high
; byte as a BRK; AND #$FF leaves $03 and the BEQ's opcode as ORA $F0,S and
; the branch offset with PHY as ASL $5A, so the line command is called with
; nothing pushed and PLY pulls the byte below the return address.
.segment "RA4A062_M1X1"
.org $A4A062
.a8
.i8
                phb
                pea $8181
                plb
                plb
                lda a:$1930
                dec a
                bmi take_m1
                sta a:$1930
                cmp #$FF
                brk
                bcc done
                stz a:$1930
                bra done
take_m1:        ldy a:$1900
                beq done
                lda a:$92A2,y
                and #$FF
                ora $F0,s
                asl z:$5A
                jsl $80BFAE
                ply
                lda a:$92A4,y
                and #$FF
                brk
                sta a:$1930
                jsr .loword(line_drop)
.assert take_m1 = $A4A07B, error
.assert * = $A4A09A, error

; $A4:A0BF, the step's drop of its oldest word, with 16-bit A and 8-bit
; index: X := 2; the cartridge goes on at $A4:A0C1.
.segment "RA4A0BF"
.org $A4A0BF
.a16
.i8
line_drop:      ldx #$02                        ; $A4:A0BF
line_drop_end:
.assert line_drop = $A4A0BF, error
.assert line_drop_end = $A4A0C1, error

; $A4:A0E2 returns; $A4:A0E3 loads $1E and the cartridge goes on at $A4:A0E5.
.segment "RA4A0E2"
.org $A4A0E2
.a8
.i8
ret_a0e2:       rtl                             ; $A4:A0E2
load_1e:        lda #$1E                        ; $A4:A0E3
load_1e_end:
.assert ret_a0e2 = $A4A0E2, error
.assert load_1e = $A4A0E3, error
.assert load_1e_end = $A4A0E5, error

; $A4:A0EA-$A4:A0EC: three returns.
.segment "RA4A0EA"
.org $A4A0EA
ret_a0ea:       rtl                             ; $A4:A0EA
ret_a0eb:       rtl                             ; $A4:A0EB
ret_a0ec:       rtl                             ; $A4:A0EC
.assert ret_a0ea = $A4A0EA, error
.assert ret_a0eb = $A4A0EB, error
.assert ret_a0ec = $A4A0EC, error
.assert * = $A4A0ED, error

; $A4:A0EE-$A4:A0F1: four returns; $A4:A0F2 loads $8D and the cartridge
; goes on at $A4:A0F4.
.segment "RA4A0EE"
.org $A4A0EE
.a8
.i8
ret_a0ee:       rtl                             ; $A4:A0EE
ret_a0ef:       rtl                             ; $A4:A0EF
ret_a0f0:       rtl                             ; $A4:A0F0
ret_a0f1:       rtl                             ; $A4:A0F1
load_8d:        lda #$8D                        ; $A4:A0F2
load_8d_end:
.assert ret_a0ee = $A4A0EE, error
.assert load_8d = $A4A0F2, error
.assert load_8d_end = $A4A0F4, error

; $A4:A0F9 loads $4E; the cartridge goes on at $A4:A0FB.
.segment "RA4A0F9"
.org $A4A0F9
.a8
.i8
load_4e:        lda #$4E                        ; $A4:A0F9
load_4e_end:
.assert load_4e = $A4A0F9, error
.assert load_4e_end = $A4A0FB, error

; $A4:A0FE loads $4B; the cartridge goes on at $A4:A100.
.segment "RA4A0FE"
.org $A4A0FE
.a8
.i8
load_4b:        lda #$4B                        ; $A4:A0FE
load_4b_end:
.assert load_4b = $A4A0FE, error
.assert load_4b_end = $A4A100, error

; $A4:A103-$A4:A105: three returns; $A4:A106 compares the byte $11E6 with 8
; and the cartridge goes on at $A4:A10B.
.segment "RA4A103"
.org $A4A103
.a8
.i8
ret_a103:       rtl                             ; $A4:A103
ret_a104:       rtl                             ; $A4:A104
ret_a105:       rtl                             ; $A4:A105
set_test:       lda a:$11E6                     ; $A4:A106
                cmp #$08
set_test_end:
.assert ret_a103 = $A4A103, error
.assert set_test = $A4A106, error
.assert set_test_end = $A4A10B, error
