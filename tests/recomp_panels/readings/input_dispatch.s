; The two-sided option panel's input step $86:C857, its action table's
; routines and the choice value adjusters (16-bit registers as the game
; runs them; the panel's page as direct page).
.include "reading.inc"

.segment "R86C857"
.org $86C857
.a16
.i16
input_step:     lda z:$22                       ; $86:C857
                asl a
                tax
                lda a:$D8ED,x                   ; the side's key-mask pointer
                sta z:$40
                jsl $858151                     ; key sound: X = 2 x action
                jmp ($C867,x)
.assert input_step = $86C857, error
.assert * = $86C867, error                      ; the action table, 13 words

.segment "R86C881"
.org $86C881
.a16
.i16
act_none:       rtl                             ; $86:C881
act_a4:         jml $A4CBA4                     ; $86:C882
act_none_2:     rtl                             ; $86:C886
act_count:      inc z:$30                       ; $86:C887
                ldx #$0000
act_count_end:                                  ; $86:C88C
.assert act_none = $86C881, error
.assert act_a4 = $86C882, error
.assert act_none_2 = $86C886, error
.assert act_count = $86C887, error
.assert act_count_end = $86C88C, error

.segment "R86C8C5"
.org $86C8C5
.a16
.i16
act_yield:      lda z:$22                       ; $86:C8C5
                asl a
                tax
                lda a:$146A
                and a:$810A,x
                beq act_yield_go
                lda a:$810A,x
                trb a:$146A
act_yield_go:   jsl $8586A8                     ; $86:C8D7: resumes at $86:C8DC
act_yield_rtl:  rtl                             ; $86:C8DB
.assert act_yield = $86C8C5, error
.assert act_yield_go = $86C8D7, error
.assert act_yield_rtl = $86C8DB, error

.segment "R86C8E3"
.org $86C8E3
.a16
.i16
act_none_3:     rtl                             ; $86:C8E3
act_none_4:     rtl                             ; $86:C8E4
act_prev:       lda z:$22                       ; $86:C8E5
                asl a
                tax
                dec z:$1C,x
                bpl act_prev_rtl
                lda z:$42
                dec a
                sta z:$1C,x
act_prev_rtl:   rtl                             ; $86:C8F2
act_next:       lda z:$22                       ; $86:C8F3
                asl a
                tax
                inc z:$1C,x
                lda z:$1C,x
                cmp z:$42
                bcc act_next_rtl
                stz z:$1C,x
act_next_rtl:   rtl                             ; $86:C901
.assert act_none_3 = $86C8E3, error
.assert act_none_4 = $86C8E4, error
.assert act_prev = $86C8E5, error
.assert act_prev_rtl = $86C8F2, error
.assert act_next = $86C8F3, error
.assert act_next_rtl = $86C901, error

; ---- Choice value adjusters ----
.segment "R86C902"
.org $86C902
.a16
.i16
raise:          lda z:$22                       ; $86:C902
                asl a
                tay
                lda a:$151C,y                   ; the side's choice (panel $1500)
                asl a
                tax
                jmp ($C90E,x)
.assert raise = $86C902, error
.assert * = $86C90E, error                      ; the table, choices 0-2
.segment "R86C914"
.org $86C914
.a16
.i16
raise_0:        tyx                             ; $86:C914
                lda z:$6C,x
                clc
                adc z:$48
                sta z:$6C,x
                cpx #$0000
raise_0_end:                                    ; $86:C91F
.assert raise_0 = $86C914, error
.assert raise_0_end = $86C91F, error
.segment "R86C933"
.org $86C933
.a16
.i16
raise_1:        tyx                             ; $86:C933
                lda z:$70,x
                inc a
                sta z:$70,x
                cmp #$000B
raise_1_end:                                    ; $86:C93C
.assert raise_1 = $86C933, error
.assert raise_1_end = $86C93C, error
.segment "R86C947"
.org $86C947
.a16
.i16
raise_2:        tyx                             ; $86:C947
                lda z:$74,x
                clc
                adc z:$48
                sta z:$74,x
                cpx #$0000
raise_2_end:                                    ; $86:C952
.assert raise_2 = $86C947, error
.assert raise_2_end = $86C952, error

.segment "R86C966"
.org $86C966
.a16
.i16
lower:          lda z:$22                       ; $86:C966
                asl a
                tay
                lda a:$151C,y
                asl a
                tax
                jmp ($C972,x)
.assert lower = $86C966, error
.assert * = $86C972, error                      ; the table, choices 0-2
.segment "R86C978"
.org $86C978
.a16
.i16
lower_0:        tyx                             ; $86:C978
                lda z:$6C,x
                sec
                sbc z:$48
                sta z:$6C,x
                cpx #$0000
lower_0_end:                                    ; $86:C983
.assert lower_0 = $86C978, error
.assert lower_0_end = $86C983, error
.segment "R86C997"
.org $86C997
.a16
.i16
lower_1:        tyx                             ; $86:C997
                lda z:$70,x
                dec a
                cmp #$0006
lower_1_end:                                    ; $86:C99E
.assert lower_1 = $86C997, error
.assert lower_1_end = $86C99E, error
.segment "R86C9A9"
.org $86C9A9
.a16
.i16
lower_2:        tyx                             ; $86:C9A9
                lda z:$74,x
                sec
                sbc z:$48
                sta z:$74,x
                cpx #$0000
lower_2_end:                                    ; $86:C9B4
.assert lower_2 = $86C9A9, error
.assert lower_2_end = $86C9B4, error
