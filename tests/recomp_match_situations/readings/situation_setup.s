; The match situation set-up $0B:DA6A: the situation's record of bank $8B
; into the clock, the teams' numbers and scores, the restart words, the
; base layout and the ball (and the holder's page), the match words, the
; set-up services in their order, and the long jump into the set-up step
; $83:C593; the per-situation step $0B:DBBB with its two targets.
.include "reading.inc"

.segment "R8BDA6A"
.org $8BDA6A
.a16
.i16
situation:      phb                             ; $0B:DA6A
                pea $8B00
                plb
                plb
                lda f:$7EE530
                dec a
                sta a:$1E54
                lda f:$7EE52A
                asl a
                tax
                lda a:$FCE0,x                   ; the record's address in bank $8B
                tay
                lda a:$0000,y                   ; $0B:DA82
                sta a:$16D0
                lda a:$0002,y
                sta a:$16D2
                sep #$20                        ; $0B:DA8E
                lda a:$0004,y
                sta a:$0DA0
                lda a:$0005,y
                sta a:$0EA0
                lda a:$0006,y
                sta a:$0DA2
                lda a:$0007,y
                sta a:$0EA2
                lda a:$0008,y
                sta z:$BA
                sta z:$BC
                lda a:$0009,y
                sta z:$86
                lda a:$000A,y                   ; $0B:DAB4: the holder byte
                bpl holder_byte
                and #$7F
                stz z:$C4
                sta z:$C5
                stz z:$C6
holder_five:    ldx #$0005                      ; $0B:DAC1
                cmp #$10
                beq holder_store
                ldx #$0010
holder_store:   stx z:$C7                       ; $0B:DACB
                bra ball_words
holder_byte:    stz z:$C8                       ; $0B:DACF
                sta z:$C9
ball_words:     rep #$20                        ; $0B:DAD3
                ldx z:$C6
                lda a:$000B,y
                sta a:$042A
                sta a:$002A,x
                sta a:$11FE
                lda a:$000D,y
                sta a:$042C
                sta a:$002C,x
                plb
call_timers:    jsl $86D200                     ; $0B:DAED
                stz a:$11E6                     ; $0B:DAF1
                lda #$FFFF
                sta a:$1E6C
                sta a:$1E6E
                lda #$0001
                sta z:$A8
                sta a:$1E4C
                sta a:$1E5A
                stz a:$1E4A
                stz a:$1E50
                stz a:$1E52
                lda f:$7EE52A
                tax
                lda f:$8BFDAC,x
                and #$00FF
                sta a:$1E58
                stz a:$0DA4
                lda #$8003
                sta a:$0EA4
call_pair:      jsl $98FA53                     ; $0B:DB29
                jsl $A4BC1B                     ; $0B:DB2D
                ldx a:$0DA0                     ; $0B:DB31
                lda f:$8BEF48,x
                tax
                lda f:$870000,x
                and #$00FF
                sta a:$0DA6
                ldx a:$0EA0
                lda f:$8BEF48,x
                tax
                lda f:$870000,x
                and #$00FF
                sta a:$0EA6
call_sides:     jsl $85AA33                     ; $0B:DB55
                jsl $83C6E6
                jsl $83C65C
call_stadium:   jsl $A4E0B3                     ; $0B:DB61
stadium_ret:    jsl $83C3C3                     ; $0B:DB65
                jsl $83C69A
                jsl $83C67A
call_sound:     jsl $83B076                     ; $0B:DB71
                phd                             ; $0B:DB75
                lda #$0D00
                tcd
                lda a:$11FE
call_line1:     jsl $A4A4F7                     ; $0B:DB7D
                lda #$0E00                      ; $0B:DB81
                tcd
                lda a:$11FE
call_line2:     jsl $A4A4F7                     ; $0B:DB88
                pld                             ; $0B:DB8C
                lda #$0808
                sta a:$0DFE
call_step:      jsl $8BDBBB                     ; $0B:DB93
                jsl $83C94F                     ; $0B:DB97
                jsl $83CC80
                jsl $A4DB90
                jsl $86D407
call_squads:    jsl $80CF2A                     ; $0B:DBA7
                lda f:$7EE52A                   ; $0B:DBAB
                asl a
                tax
                lda f:$8BFDB8,x
                sta z:$78
situation_end:  jml $83C593                     ; $0B:DBB7
situation_step: lda f:$7EE52A                   ; $0B:DBBB
                asl a
                tax
step_jump:      jmp ($DBC4,x)                   ; $0B:DBC1
.assert situation = $8BDA6A, error
.assert holder_five = $8BDAC1, error
.assert holder_five + 2 = $8BDAC3, error        ; where LDX #$05 ends at 8 bits
.assert ball_words = $8BDAD3, error
.assert call_timers = $8BDAED, error
.assert call_pair = $8BDB29, error
.assert call_sides = $8BDB55, error
.assert call_stadium = $8BDB61, error
.assert stadium_ret = $8BDB65, error
.assert situation_end = $8BDBB7, error
.assert situation_step = $8BDBBB, error
.assert step_jump = $8BDBC1, error
.assert * = $8BDBC4, error                      ; the situations' step table

.segment "R8BDA6A_M1X1"
.org $8BDA6A
.a8
.i8
                phb
                pea $8B00
                plb
                plb
                lda f:$7EE530
                dec a
                sta a:$1E54
                lda f:$7EE52A
                asl a
                tax
                lda a:$FCE0,x
                tay
                lda a:$0000,y
                sta a:$16D0
                lda a:$0002,y
                sta a:$16D2
                sep #$20
                lda a:$0004,y
                sta a:$0DA0
                lda a:$0005,y
                sta a:$0EA0
                lda a:$0006,y
                sta a:$0DA2
                lda a:$0007,y
                sta a:$0EA2
                lda a:$0008,y
                sta z:$BA
                sta z:$BC
                lda a:$0009,y
                sta z:$86
                lda a:$000A,y
                bpl holder_m1_byte
                and #$7F
                stz z:$C4
                sta z:$C5
                stz z:$C6
                ldx #$05
holder_m1_end:  brk                             ; $0B:DAC3: the interpreter goes on
                cmp #$10                        ; $0B:DAC4
                beq holder_m1_store
                ldx #$10
                brk                             ; $0B:DACA
holder_m1_store: stx z:$C7                      ; $0B:DACB
                bra holder_m1_ball
holder_m1_byte: stz z:$C8                       ; $0B:DACF
                sta z:$C9
holder_m1_ball: rep #$20                        ; $0B:DAD3: 8-bit index from here
                ldx z:$C6
.assert holder_m1_end = $8BDAC3, error
.assert holder_m1_byte = $8BDACF, error
.assert holder_m1_ball = $8BDAD3, error
.assert * = $8BDAD7, error

.segment "R8BDBDC"
.org $8BDBDC
.a16
.i16
step_none:      rtl                             ; $0B:DBDC
step_seven:     lda #$0300                      ; $0B:DBDD
                sta a:$0DE8
                lda #$0500
                sta a:$0EE8
                rtl
.assert step_none = $8BDBDC, error
.assert step_seven = $8BDBDD, error
.assert * = $8BDBEA, error

.segment "R8BDBDD_M1X1"
.org $8BDBDD
.a8
.i8
                lda #$00
step_seven_m1:                                  ; $0B:DBDF: the interpreter goes on
.assert step_seven_m1 = $8BDBDF, error
