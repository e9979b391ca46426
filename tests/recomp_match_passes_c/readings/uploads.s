; The player-change object's sprite uploads: the frame upload $83:DB1B
; (takes the frame record in X) and $83:DB1D (the current frame again), the
; single-tile uploads $83:DB9F (tile $17) and $83:DBA4 (tile $07) from bank
; $9D, and the conditional re-upload $83:DC0F. Fitted between the entries
; and hand-over addresses: the 8-bit frame upload reads AND #$01FF as
; AND #$FF and ORA ($0A,X) and stops at the high byte of LDA #$0002
; ($83:DB3F); the single-tile uploads share their tail from $83:DBA7 and
; its PHD at $83:DBBB, which the 8-bit tile slot search reaches by a branch
; back. The row loop adds without CLC where the carry is always clear (after
; the four shifts of a 9-bit tile number, and after ADC #$6000 and
; ADC #$0100 on a VRAM offset below $2100), so the upload's RTL at $83:DB91
; leaves $83:DB92-$83:DB9E to the player-change states' tile refresh.
.include "reading.inc"

.segment "R83DB1B"
.org $83DB1B
.a16
.i16
frame_new:      stx z:$14                       ; $83:DB1B: the frame record
frame_again:    jsr $DC1C        ; $83:DB1D
                ldx z:$14                       ; $83:DB20
                phb
                pea $7E00
                plb
                plb
                lda f:$820000,x                 ; the frame word
                sta z:$00
                lda z:$02
                and #$01FF
                asl a
                asl a
                asl a
                asl a
                sta a:$0000                     ; the block's VRAM offset
                ldy a:$0048
frame_two:      lda #$0002                      ; $83:DB3D
                sta a:$0004                     ; rows left
frame_row:      lda f:$820002,x                 ; $83:DB43: the row's data block
                sta z:$2A
                adc #$0002                      ; the carry is always clear here
                sta a:$0006,y
                lda f:$820004,x
                and #$00FF
                sta z:$2C
                xba
                ora #$0080
                sta a:$0000,y                   ; VMAIN $80 and the bank
                lda [$2A]
                sta a:$0008,y                   ; the byte count
                lda a:$0000
                clc
                adc #$6000
                sta a:$0004,y
                lda #$1801
                sta a:$0002,y
                tya
                adc #$000A                      ; the carry is clear after ADC #$6000
                tay
                inx
                inx
                inx
                dec a:$0004
                beq frame_done                  ; $83:DB7F
                lda a:$0000                     ; $83:DB81: the row below
                clc
                adc #$0100
                sta a:$0000
                bra frame_row
frame_done:     sty a:$0048                     ; $83:DB8D
                plb
                rtl                             ; $83:DB91
.assert frame_new = $83DB1B, error
.assert frame_again = $83DB1D, error
.assert frame_two + 2 = $83DB3F, error        ; where LDA #$02 ends at 8 bits
.assert frame_row = $83DB43, error
.assert frame_done = $83DB8D, error
.assert * = $83DB92, error                      ; the player-change states' tile refresh

; $83:DB1B/$83:DB1D with 8-bit registers, up to the high byte of LDA #$0002.
.segment "R83DB1B_M1X1"
.org $83DB1B
.a8
.i8
                stx z:$14
                jsr $DC1C
                ldx z:$14
                phb
                pea $7E00
                plb
                plb
                lda f:$820000,x
                sta z:$00
                lda z:$02
                and #$FF
                ora ($0A,x)
                asl a
                asl a
                asl a
                sta a:$0000
                ldy a:$0048
                lda #$02
frame_m1_stop:  brk                             ; $83:DB3F: the interpreter goes on
.assert frame_m1_stop = $83DB3F, error

.segment "R83DB9F"
.org $83DB9F
.a16
.i16
tile_17:        lda #$0017                      ; $83:DB9F
                bra tile_common
tile_07:        lda #$0007                      ; $83:DBA4
tile_common:    ldx #$009D                      ; $83:DBA7: source bank $9D
                stx a:$0000
                clc
                adc z:$02
                and #$01FF
                asl a
                asl a
                asl a
                asl a
                adc #$6000
                tax
tile_phd:       phd                             ; $83:DBBB
                lda #$0000
                tcd
                tya
                txy
                ldx #$0020
                jsl $808E37                     ; $83:DBC5: one queue entry
                pld                             ; $83:DBC9
                rts                             ; $83:DBCA
.assert tile_17 = $83DB9F, error
.assert tile_07 = $83DBA4, error
.assert tile_common = $83DBA7, error
.assert tile_phd = $83DBBB, error
.assert * = $83DBCB, error

; The single-tile uploads with 8-bit registers: LDA #$17 / LDA #$07, then
; the immediates' high bytes.
.segment "R83DB9F_M1X1"
.org $83DB9F
.a8
.i8
                lda #$17
tile_17_m1:     brk                             ; $83:DBA1
                bra tile_common
                lda #$07
tile_07_m1:     brk                             ; $83:DBA6
.assert tile_17_m1 = $83DBA1, error
.assert tile_07_m1 = $83DBA6, error

; $83:DBBB as the 8-bit tile slot search reaches it: PHD, LDA #$00, and
; the high byte of LDA #$0000.
.segment "R83DBBB_M1X1"
.org $83DBBB
.a8
.i8
                phd
                lda #$00
tile_phd_m1:    brk                             ; $83:DBBE
.assert tile_phd_m1 = $83DBBE, error

.segment "R83DC0F"
.org $83DC0F
.a16
.i16
reupload:       ldx z:$24                       ; $83:DC0F: the borrowed page
                lda a:$001E,x
                bne reupload_rtl                ; still out of the window
                ldx z:$14                       ; $83:DC16
                jmp .loword(frame_again)
reupload_rtl:   rtl                             ; $83:DC1B
.assert reupload = $83DC0F, error
.assert reupload_rtl = $83DC1B, error
.assert * = $83DC1C, error
