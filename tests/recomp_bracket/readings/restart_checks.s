; The restart-player checks of bank $85, entered with 8-bit registers and
; the object page in D: the same-side check ($85:ED3A), the four routines
; that run it first, the one on $00A6 alone and the two that run only the
; +$90 step (Y := n; CMP with a cartridge byte of bank $FA; STA +$90).
;
; Fitted: the Part gives steps, not bytes. The restart byte is read
; absolute, the object's fields direct page; each verdict exit is SEC and
; RTL (or RTS) placed at the stated address, reached by a branch over the
; +$90 step. The 8-bit reading of $85:EC06 runs on through its own RTL
; ($85:EC14) and the first bytes of $85:EC15 as AND $206B,Y, DEC A and SBC
; $09B0 (the BCS of $85:EC15 with its offset 9); $85:EC15's own reading of
; those bytes is a chunk of its own.
.include "reading.inc"

.macro step90 n, at
                ldy #n
                cmp f:at
                sta z:$90
.endmacro

.segment "R85EBB2"
.org $85EBB2
.a8
.i8
restart_a:      jsr .loword(same_side)          ; $85:EBB2
                bcs restart_a_set
                step90 $83, $FAEA22
restart_a_end:                                  ; $85:EBBF
.assert restart_a = $85EBB2, error
.assert restart_a_end = $85EBBF, error

.segment "R85EBC0"
.org $85EBC0
.a8
.i8
restart_a_set:  sec                             ; $85:EBC0
restart_a_rtl:  rtl                             ; $85:EBC1
.assert restart_a_set = $85EBC0, error
.assert restart_a_rtl = $85EBC1, error

.segment "R85EC06"
.org $85EC06
.a8
.i8
restart_b:      jsr .loword(same_side)          ; $85:EC06
                bcs restart_b_rtl
                step90 $83, $FAEA22
restart_b_and:  and a:$206B,y                   ; $85:EC13
                dec a
                sbc a:$09B0
restart_b_step: step90 $83, $FAEA22             ; $85:EC1A
restart_b_end:                                  ; $85:EC22
.assert restart_b = $85EC06, error
.assert restart_b_and = $85EC13, error
.assert restart_b_step = $85EC1A, error
.assert restart_b_end = $85EC22, error
restart_b_rtl = $85EC14                         ; the RTL inside the AND's operand

; $85:EC15 reads the same bytes from its own entry: the RTL that ends
; $85:EC06's carry-set way, then JSR and BCS.
.segment "R85EC14_M1X1"
.org $85EC14
.a8
.i8
                rtl                             ; $85:EC14
restart_c:      jsr .loword(same_side)          ; $85:EC15
                bcs restart_c_set
.assert restart_c = $85EC15, error
.assert * = $85EC1A, error

.segment "R85EC23"
.org $85EC23
.a8
.i8
restart_c_set:  sec                             ; $85:EC23
restart_c_rtl:  rtl                             ; $85:EC24
.assert restart_c_set = $85EC23, error
.assert restart_c_rtl = $85EC24, error

.segment "R85ED3A"
.org $85ED3A
.a8
.i8
same_side:      ldy a:$00A6                     ; $85:ED3A
                beq same_side_no
same_side_team: lda z:$9A                       ; $85:ED3F
                cmp a:$009A,y                   ; $85:ED41
                bne same_side_no
same_side_yes:  sec                             ; $85:ED46
                rts
same_side_no:   clc                             ; $85:ED48
same_side_rts:  rts                             ; $85:ED49
.assert same_side = $85ED3A, error
.assert same_side_team = $85ED3F, error
.assert same_side_yes = $85ED46, error
.assert same_side_no = $85ED48, error
.assert same_side_rts = $85ED49, error

restart_d:      jsr .loword(same_side)          ; $85:ED4A
                bcs restart_d_set
                tdc
                cmp a:$00A6
                beq restart_d_set
                step90 $5F, $FAF122
restart_d_end:                                  ; $85:ED5D
.assert restart_d = $85ED4A, error
.assert restart_d_end = $85ED5D, error

.segment "R85ED5E"
.org $85ED5E
.a8
.i8
restart_d_set:  sec                             ; $85:ED5E
restart_d_rtl:  rtl                             ; $85:ED5F
.assert restart_d_set = $85ED5E, error
.assert restart_d_rtl = $85ED5F, error

.segment "R85EDB7"
.org $85EDB7
.a8
.i8
step_ora:       step90 $8F, $FAEA22             ; $85:EDB7
                ora ($6B,x)
                ldx #$09
step_ora_end:                                   ; $85:EDC3
.assert step_ora = $85EDB7, error
.assert step_ora_end = $85EDC3, error

.segment "R85EDC6"
.org $85EDC6
.a8
.i8
step_only:      step90 $8F, $FAE522             ; $85:EDC6
step_only_end:                                  ; $85:EDCE
.assert step_only = $85EDC6, error
.assert step_only_end = $85EDCE, error

.segment "R85EE57"
.org $85EE57
.a8
.i8
restart_e:      lda a:$00A6                     ; $85:EE57
                bne restart_e_set
                step90 $5F, $FAF122
restart_e_end:                                  ; $85:EE64
.assert restart_e = $85EE57, error
.assert restart_e_end = $85EE64, error

.segment "R85EE65"
.org $85EE65
.a8
.i8
restart_e_set:  sec                             ; $85:EE65
restart_e_rtl:  rtl                             ; $85:EE66
.assert restart_e_set = $85EE65, error
.assert restart_e_rtl = $85EE66, error
