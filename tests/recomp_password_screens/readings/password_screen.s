; The password screen's routines with fixed entries, as the game runs them
; with 16-bit registers, and the same bytes read with 8-bit registers as far
; as their native variants go. The direct page is the PasswordEntryRecord.
.include "reading.inc"

; ---- Count test: the symbols entered against 60 ----
.segment "R8AECB4"
.org $8AECB4
.a16
.i16
count_test:     lda z:$42                       ; $8A:ECB4
                cmp #$003C                      ; $8A:ECB6
.assert count_test = $8AECB4, error

.segment "R8AECB4_M1X1"
.org $8AECB4
.a8
.i8
                lda z:$42
                cmp #$3C
count_test_m1:  brk                             ; $8A:ECB8: the cartridge code goes on
.assert count_test_m1 = $8AECB8, error

; ---- Symbol store: the cursor's symbol into the slot, drawn on BG3 ----
.segment "R8AECCD"
.org $8AECCD
.a16
.i16
symbol_store:   lda z:$44                       ; $8A:ECCD
                ldx z:$46
                sep #$20
                sta f:$7EE2D0,x
                rep #$20
                stz z:$4C
                ldx z:$44
                stx a:$0000
                lda #$DD45
                clc
                adc a:$0000
                tay
                lda z:$46
                cmp #$003B                      ; the last slot
                bne store_draw
store_last:     inc z:$4C                       ; $8A:ECEF
                lda #$0002
                sta z:$48
store_draw:     lda z:$46                       ; $8A:ECF6
                asl a
                tax
                lda a:$E355,x
                tax
                lda #$0101
store_jsl:      jsl $858DA4                     ; $8A:ED01
store_rtl:      rtl                             ; $8A:ED05
index_test_1:   txa                             ; $8A:ED06
                cmp #$003C
.assert symbol_store = $8AECCD, error
.assert store_last = $8AECEF, error
.assert store_draw = $8AECF6, error
.assert store_jsl = $8AED01, error
.assert store_rtl = $8AED05, error
.assert index_test_1 = $8AED06, error

.segment "R8AED06_M1X1"
.org $8AED06
.a8
.i8
                txa
                cmp #$3C
index_1_m1:     brk                             ; $8A:ED09
.assert index_1_m1 = $8AED09, error

; ---- Second index test, 23 bytes after the first ----
.segment "R8AED1D"
.org $8AED1D
.a16
.i16
index_test_2:   txa                             ; $8A:ED1D
                cmp #$003C
.assert index_test_2 = $8AED06 + 23, error

.segment "R8AED1D_M1X1"
.org $8AED1D
.a8
.i8
                txa
                cmp #$3C
index_2_m1:     brk                             ; $8A:ED20
.assert index_2_m1 = $8AED20, error

; ---- Cursor test: state cleared, the cursor against 70 ----
.segment "R8AED34"
.org $8AED34
.a16
.i16
cursor_test:    stz z:$48                       ; $8A:ED34
                lda z:$44
                cmp #$0046
.assert cursor_test = $8AED34, error

.segment "R8AED34_M1X1"
.org $8AED34
.a8
.i8
                stz z:$48
                lda z:$44
                cmp #$46
cursor_m1:      brk                             ; $8A:ED3A
.assert cursor_m1 = $8AED3A, error

; ---- Slot walk: slots 0 to count - 1 ----
.segment "R8AF2DA"
.org $8AF2DA
.a16
.i16
slot_walk:      stz z:$46                       ; $8A:F2DA
walk_next:      lda z:$46                       ; $8A:F2DC
                cmp z:$42
                beq walk_done
walk_symbol:    ldx z:$46                       ; $8A:F2E2
                lda f:$7EE2D0,x
                and #$00FF
.assert slot_walk = $8AF2DA, error
.assert walk_next = $8AF2DC, error
.assert walk_symbol = $8AF2E2, error

.segment "R8AF2DA_M1X1"
.org $8AF2DA
.a8
.i8
                stz z:$46
                lda z:$46
                cmp z:$42
                beq walk_done
                ldx z:$46
                lda f:$7EE2D0,x
                and #$FF
walk_m1:        brk                             ; $8A:F2EA
.assert walk_m1 = $8AF2EA, error

.segment "R8AF303"
.org $8AF303
walk_done:      rtl                             ; $8A:F303
.assert walk_done = $8AF303, error
