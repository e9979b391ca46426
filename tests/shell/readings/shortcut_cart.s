; A cartridge that walks through the game states the match shortcuts watch,
; one step per vertical blank, so the program's --match-action can be run
; and its effect on the work RAM read back.
;
;   $0010  frame word F, counted by every vertical blank (F = n + 1 after
;          frame n)
;   $0020  match ticks, counted by every vertical blank in the match
;   F 1-9    the game's main menu: top state 6, mode 12, menu task resuming
;            at $A4:9D72
;   F 10-19  the exhibition set-up: mode 15, first step, no campaign
;   F 20-    an exhibition match in its first period: mode 8, $DE07 = 0
; A restored snapshot carries F and the ticks, so the walk goes on from
; the restored step.
;
; With the byte at $80:9000 set (the test patches it) the walk is a cup
; campaign instead: F 1-9 no campaign, F 10- the cup result screen of a
; played match (kind $04, progress 1, task idle at $85:C37C), which the
; checkpoint detection confirms on its second frame.
.include "reading.inc"

.segment "R808000"
.org $808000
reset:          native_reset
                tax
clear:          stz a:$0000,x
                inx
                inx
                cpx #$2000
                bne clear
                interrupts_on
                lda #$01AF
                tcs
                sep #$30
                jml idle

.segment "R8080D4"
.org $8080D4
idle:           bra idle

.segment "R8080E0"
.org $8080E0
.a16
.i16
vblank:         rep #$30
                pha
                phx
                phy
                phb
                phd
                lda #$0000
                tcd
                phk
                plb
                inc a:$0010
                lda f:$809000
                and #$00FF
                bne campaign
                lda #$0006
                sta a:$0032
                stz a:$1648
                stz a:$1538
                stz a:$153A
                lda a:$0010
                cmp #10
                bcs setup
                lda #12
                sta a:$0070
                lda #$9D72
                sta a:$1538
                lda #$00A4
                sta a:$153A
                bra done
setup:          cmp #20
                bcs match
                lda #15
                sta a:$0070
                stz a:$0072
                bra done
match:          lda #8
                sta a:$0070
                stz a:$00A8
                lda #$0000
                sta f:$7EDE07
                inc a:$0020
                bra done
campaign:       lda #$0006
                sta a:$0032
                lda #12
                sta a:$0070
                stz a:$1648
                lda a:$0010
                cmp #10
                bcc done
                lda #$0004
                sta a:$1648
                lda #$C37C
                sta a:$1446
                lda #$0085
                sta a:$1448
                lda #$0001
                sta a:$1652
                stz a:$1460
                stz a:$1462
done:           pld
                plb
                ply
                plx
                pla
                rti

.segment "R809000"
.org $809000
walk_kind:      .byte 0
