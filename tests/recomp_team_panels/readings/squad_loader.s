; The squad loader $80:CF2A: copies both teams' squads of player names from
; bank $87 into the squad blocks $7E:D478 and $7E:D518, or has the all-star
; builder $A4:9C89 assemble a side whose id word is $48 or more.
.include "reading.inc"

.segment "R80CF2A"
.org $80CF2A
.a16
.i16
squad_loader:   ldx a:$0DA0                     ; $80:CF2A: team 1's id word
team1_cpx:      cpx #$0048
.assert team1_cpx + 1 = $80CF2E, error          ; the threshold operand mods raise
                bcs team1_allstar
team1_rom:      lda f:$878138,x                 ; $80:CF32: the squad pointer table
                tax
                lda #$009F
                ldy #$D478
                phb
team1_mvn:      mvn #$87, #$7E                  ; $80:CF3E
                plb
                bra team2
team1_allstar:  txa                             ; $80:CF44
                ldy #$D478
team1_jsl:      jsl $A49C89                     ; $80:CF48
team2:          ldx a:$0EA0                     ; $80:CF4C: team 2's id word
team2_cpx:      cpx #$0048
.assert team2_cpx + 1 = $80CF50, error
                bcc team2_rom
team2_allstar:  txa                             ; $80:CF54
                ldy #$D518
team2_jml:      jml $A49C89                     ; $80:CF58: its RTL returns to our caller
team2_rom:      ldx a:$0EA0                     ; $80:CF5C: read a second time
                lda f:$878138,x
                tax
                lda #$009F
                ldy #$D518
                phb
team2_mvn:      mvn #$87, #$7E                  ; $80:CF6B
                plb
team2_rtl:      rtl                             ; $80:CF6F
.assert squad_loader = $80CF2A, error
.assert team1_rom = $80CF32, error
.assert team1_mvn = $80CF3E, error
.assert team1_allstar = $80CF44, error
.assert team1_jsl = $80CF48, error
.assert team2 = $80CF4C, error
.assert team2_allstar = $80CF54, error
.assert team2_jml = $80CF58, error
.assert team2_rom = $80CF5C, error
.assert team2_mvn = $80CF6B, error
.assert team2_rtl = $80CF6F, error

; With an 8-bit index only the first two instructions are read: CPX #$48
; ends after its low byte and the interpreter goes on at the high byte.
.segment "R80CF2A_M0X1"
.org $80CF2A
.a16
.i8
                ldx a:$0DA0
                cpx #$48
loader_x8_end:  brk                             ; $80:CF2F
.assert loader_x8_end = $80CF2F, error

.segment "R80CF2A_M1X1"
.org $80CF2A
.a8
.i8
                ldx a:$0DA0
                cpx #$48
loader_8_end:   brk                             ; $80:CF2F
.assert loader_8_end = $80CF2F, error
