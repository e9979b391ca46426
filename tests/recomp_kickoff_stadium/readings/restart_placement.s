; The restart placement $A4:DB90 with the jump through the kind handlers'
; table $A4:DC08, the short 8-bit entries of the handlers' code ($A4:DCC8,
; $A4:DD45 with its two compares, $A4:E04C) and the clearing routines
; $A4:E082/$A4:E08B, which end where the stadium constructor begins.
.include "reading.inc"

.segment "RA4DB90"
.org $A4DB90
.a16
.i16
place:          inc z:$D0                       ; $A4:DB90: the restart counter
                stz a:$12F0
                stz z:$EA
                stz z:$EC
                stz z:$A4
                stz a:$11F4
place_hold:     jsl $80D7A4                     ; $A4:DB9E
place_reset:    jsl $80D9F7                     ; $A4:DBA2
place_flags:    lda #$0040                      ; $A4:DBA6
                sta a:$12F6
                stz a:$0496
                lda z:$78
                sta a:$0DE4
                xba
                eor #$FFFF
                sta a:$0EE4
place_clear:    jsl $A4E08B                     ; $A4:DBBB
place_delay:    lda #$0020                      ; $A4:DBBF
                sta z:$E2
                lda #$0040
                sta a:$19DE
                lda #$8000
                tsb z:$F0
place_ball:     ldx #$0400                      ; $A4:DBCF
                lda z:$BC
                cmp #$0003
                bne place_spot
place_other:    ldx z:$C6                       ; $A4:DBD9
place_spot:     lda z:$2A,x                     ; $A4:DBDB
                sta z:$CA
                sta a:$11F0
                lda z:$2C,x
                sta z:$CE
                sta a:$11F2
                stz z:$BE
                lda z:$CA
                cmp a:$12F2
                bmi place_hook
place_far_x:    inc z:$BE                       ; $A4:DBF2
                inc z:$BE
place_hook:     lda z:$CE                       ; $A4:DBF6: y read again
                cmp a:$12D8
                bmi place_pages
place_far_y:    inc z:$BE                       ; $A4:DBFD
place_pages:    jsl $80D38E                     ; $A4:DBFF
place_kind:     lda z:$BC                       ; $A4:DC03
                asl a
                tax
place_jump:     jmp ($DC08,x)                   ; $A4:DC07: the table's first word is this operand
.assert place = $A4DB90, error
.assert place_hold = $A4DB9E, error
.assert place_reset = $A4DBA2, error
.assert place_flags = $A4DBA6, error
.assert place_flags + 2 = $A4DBA8, error        ; where LDA #$40 ends at 8 bits
.assert place_clear = $A4DBBB, error
.assert place_delay = $A4DBBF, error
.assert place_ball = $A4DBCF, error
.assert place_other = $A4DBD9, error
.assert place_spot = $A4DBDB, error
.assert place_far_x = $A4DBF2, error
.assert place_hook = $A4DBF6, error
.assert place_far_y = $A4DBFD, error
.assert place_pages = $A4DBFF, error
.assert place_kind = $A4DC03, error
.assert place_jump = $A4DC07, error
.assert place_jump + 1 = $A4DC08, error         ; the handler table
.assert * = $A4DC0A, error                      ; kind 1's word

; The same bytes with an 8-bit accumulator, from the first immediate.
.segment "RA4DBA6_M1X1"
.org $A4DBA6
.a8
.i8
                lda #$40
place_m1_end:                                   ; $A4:DBA8: the interpreter goes on
.assert place_m1_end = $A4DBA8, error

; With 8-bit index registers LDX #$0400 reads LDX #$00 and its high byte
; starts TSB $A5.
.segment "RA4DBCF_M0X1"
.org $A4DBCF
.a16
.i8
                ldx #$00                        ; $A4:DBCF
                tsb z:$A5
                ldy a:$03C9,x
place_x8_end:                                   ; $A4:DBD6: CMP's high byte, the interpreter goes on
.assert place_x8_end = $A4DBD6, error

; The handlers' code, as the game runs it (16-bit), where the 8-bit entries
; read it.
.segment "RA4DCC8"
.org $A4DCC8
.a16
.i16
view_entry:     tdc                             ; $A4:DCC8
                pha
view_zero:      lda #$0000                      ; $A4:DCCA
.assert view_entry = $A4DCC8, error
.assert view_zero + 2 = $A4DCCC, error

.segment "RA4DCC8_M1X1"
.org $A4DCC8
.a8
.i8
                tdc
                pha
                lda #$00
view_m1_end:                                    ; $A4:DCCC: the interpreter goes on
.assert view_m1_end = $A4DCCC, error

.segment "RA4DD45"
.org $A4DD45
.a16
.i16
line_entry:     jsr .loword(mark_entry)         ; $A4:DD45
                phd
                lda a:$00C6                     ; the page of the kind-3 object
                tcd
line_box:       jsl $80D978                     ; $A4:DD4D
                pld
                bcc line_near
line_far_jump:  jmp .loword(line_far)           ; $A4:DD54
line_near:      lda z:$70                       ; $A4:DD57: the game mode
line_near_cmp:  cmp #$0019
.assert line_entry = $A4DD45, error
.assert line_box = $A4DD4D, error
.assert line_far_jump = $A4DD54, error
.assert line_near = $A4DD57, error
.assert line_near_cmp = $A4DD59, error
.assert line_near_cmp + 2 = $A4DD5B, error      ; where CMP #$19 ends at 8 bits

.segment "RA4DD57_M1X1"
.org $A4DD57
.a8
.i8
                lda z:$70
                cmp #$19
line_near_m1_end:                               ; $A4:DD5B: the interpreter goes on
.assert line_near_m1_end = $A4DD5B, error

.segment "RA4DE9F"
.org $A4DE9F
.a16
.i16
line_far:       lda z:$70                       ; $A4:DE9F
line_far_cmp:   cmp #$0019                      ; $A4:DEA1
.assert line_far = $A4DE9F, error
.assert line_far_cmp = $A4DEA1, error
.assert line_far_cmp + 2 = $A4DEA3, error

.segment "RA4DE9F_M1X1"
.org $A4DE9F
.a8
.i8
                lda z:$70
                cmp #$19
line_far_m1_end:                                ; $A4:DEA3: the interpreter goes on
.assert line_far_m1_end = $A4DEA3, error

.segment "RA4E04C"
.org $A4E04C
.a16
.i16
mark_entry:     ldx a:$00C4                     ; $A4:E04C: the page
                ldy a:$0088,x
                lda a:$00A4,y
                and #$00FF
mark_bit:       ora #$0080                      ; $A4:E058
.assert mark_entry = $A4E04C, error
.assert mark_bit + 2 = $A4E05A, error

.segment "RA4E04C_M1X1"
.org $A4E04C
.a8
.i8
                ldx a:$00C4
                ldy a:$0088,x
                lda a:$00A4,y
                and #$FF
                brk                             ; $A4:E057: the AND's high byte
                ora #$80
mark_m1_end:                                    ; $A4:E05A: the interpreter goes on
.assert mark_m1_end = $A4E05A, error

.segment "RA4E082"
.org $A4E082
.a16
.i16
clear_kickoff:  stz a:$19D0                     ; $A4:E082
                stz a:$19D2
                stz a:$19D4
clear_restart:  stz a:$0490                     ; $A4:E08B
                stz a:$0492
                stz a:$0494
                stz a:$0498
                stz a:$049A
                stz a:$049C
                stz a:$049E
                stz a:$19B0
                stz a:$19B2
                stz a:$19B4
                stz a:$19B6
                stz a:$19B8
                stz a:$19CC
clear_rtl:      rtl                             ; $A4:E0B2
.assert clear_kickoff = $A4E082, error
.assert clear_restart = $A4E08B, error
.assert clear_rtl = $A4E0B2, error
.assert * = $A4E0B3, error                      ; the stadium constructor
