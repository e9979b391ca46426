; The demonstration match: the reset of its countdown $A4:B3D3, its set-up
; $A4:B3E3 from the counter $1FF8 and the pairing table $EA72 of the data
; bank, the idle countdown $A4:B481 and the end $A4:B48E it runs on into.
; All four are entered with 16-bit registers.
.include "reading.inc"

.segment "RA4B3D3"
.org $A4B3D3
.a16
.i16
; $A4:B3D3: blank brightness, no pause, 2,880 counted frames.
demo_reset:     stz a:$1EA0                     ; $A4:B3D3
                stz z:$68
reset_lda:      lda #$0B40                      ; $A4:B3D8
                sta z:$64                       ; $A4:B3DB
reset_one:      lda #$0001                      ; $A4:B3DD
                sta z:$44                       ; $A4:B3E0
                rtl                             ; $A4:B3E2
.assert demo_reset = $A4B3D3, error
.assert reset_lda + 2 = $A4B3DA, error          ; the 8-bit reading's PHD
.assert reset_one + 2 = $A4B3DF, error          ; the 8-bit reading's stated hand-over

; $A4:B3E3: the demonstration match of the counter's pairing and stadium.
demo_setup:     lda #$0D00                      ; $A4:B3E3
                sta a:$11EA                     ; $A4:B3E6
setup_ctrl:     lda #$0002                      ; $A4:B3E9
                sta a:$0EA4
                lda #$8002
                sta a:$0DA4
                lda #$0001
                sta z:$44
                lda a:$1FF8                     ; $A4:B3FA
                cmp #$0008
                bcc setup_counter
                lda #$0000                      ; $A4:B402
setup_counter:  sta a:$1FF8                     ; $A4:B405
                sta a:$0086
                asl a
                asl a
                tay
                lda a:$EA72,y                   ; $A4:B40E
                sta a:$0DA0
                lda a:$EA74,y
                sta a:$0EA0
                stz a:$00A8                     ; $A4:B41A
                stz a:$00C0
                lda #$0001
                sta a:$1E4C
                lda #$0008
                sta a:$11E6
                lda #$0001
                sta a:$1E54
                stz a:$0DE2                     ; $A4:B432
                stz a:$0EE2
                lda #$0000
                jsl $86C0DB                     ; $A4:B43B
                lda #$0001                      ; $A4:B43F
                jsl $86C0DB                     ; $A4:B442
                lda #$0000                      ; $A4:B446
                sta f:$7EDE07
                jsl $85AA33                     ; $A4:B44D
                jsl $83C6E6                     ; $A4:B451: with the A it returned
                jsl $83C69A                     ; $A4:B455
                jsl $83C67A                     ; $A4:B459
                jsl $83C593                     ; $A4:B45D
                jsl $98FA2D                     ; $A4:B461
                jsl $A4BC1B                     ; $A4:B465
                jsl $83CBF2                     ; $A4:B469
                jsl $80CF2A                     ; $A4:B46D
                lda a:$1FF8                     ; $A4:B471
                inc a
                cmp #$0008
                bcc setup_next
                lda #$0000                      ; $A4:B47A
setup_next:     sta a:$1FF8                     ; $A4:B47D
                rtl                             ; $A4:B480
.assert demo_setup = $A4B3E3, error
.assert setup_ctrl + 1 = $A4B3EA, error         ; the 8-bit reading's stated hand-over
.assert setup_counter = $A4B405, error
.assert setup_next = $A4B47D, error

; $A4:B481: count the frames at full brightness; the last one ends the
; demonstration.
idle_count:     lda a:$1EA0                     ; $A4:B481
idle_cmp:       cmp #$000F                      ; $A4:B484
                bne idle_rtl
                dec z:$64                       ; $A4:B489
                beq demo_end
idle_rtl:       rtl                             ; $A4:B48D
.assert idle_count = $A4B481, error
.assert idle_cmp + 2 = $A4B486, error           ; the 8-bit reading's stated hand-over
.assert idle_rtl = $A4B48D, error

; $A4:B48E: end state 1, sound $ED, the brightness fade-out and an empty
; commentary queue.
demo_end:       lda #$0001                      ; $A4:B48E
                sta z:$36                       ; $A4:B491
                lda #$00ED
                jsl $80BF05                     ; $A4:B496
                jsl $80A294                     ; $A4:B49A
                jsl $86D46D                     ; $A4:B49E
                rtl                             ; $A4:B4A2
.assert demo_end = $A4B48E, error
.assert * <= $A4B4B8, error

; The four with 8-bit registers, as far as their stated hand-overs.
.segment "RA4B3D3_M1X1"
.org $A4B3D3
.a8
.i8
                stz a:$1EA0
                stz z:$68
                lda #$40
                phd                             ; $A4:B3DA: the high byte of LDA #$0B40
                sta z:$64
                lda #$01
reset_m1_end:
.assert reset_m1_end = $A4B3DF, error

.segment "RA4B3E3_M1X1"
.org $A4B3E3
.a8
.i8
                lda #$00
                ora a:$EA8D                     ; $A4:B3E5: the bytes of LDA #$0D00 and STA $11EA
                ora ($A9),y                     ; $A4:B3E8
setup_m1_end:
.assert setup_m1_end = $A4B3EA, error

.segment "RA4B481_M1X1"
.org $A4B481
.a8
.i8
                lda a:$1EA0
                cmp #$0F
idle_m1_end:
.assert idle_m1_end = $A4B486, error

.segment "RA4B48E_M1X1"
.org $A4B48E
.a8
.i8
                lda #$01
end_m1_end:
.assert end_m1_end = $A4B490, error
