; The result hand-off of bank $85 ($85:EB1F), entered with 8-bit registers:
; the code byte $0002 cleared, the result check, and the bracket advance
; with the code (2: the home side won), the table offset and the slot.
; After the result check the bytes are laid out for a 16-bit accumulator
; and 8-bit index registers: LDA #$0002 and its store; with 8-bit
; registers LDA #$02 and the interpreter goes on at its high byte.
;
; Fitted: the Part gives steps, not bytes; every stated address holds.
.include "reading.inc"

.segment "R85EB1F"
.org $85EB1F
.a8
.i8
hand_off:       stz a:$0002                     ; $85:EB1F
hand_off_check: jsl $85DAD6                     ; $85:EB22
.a16
hand_off_back:  bcs hand_off_advance            ; $85:EB26
hand_off_home:  lda #$0002                      ; $85:EB28
                sta a:$0002                     ; $85:EB2B
hand_off_advance: ldy a:$165E                   ; $85:EB2E
                ldx a:$1660
                lda a:$0002
hand_off_call:  jsr $DB4D                       ; $85:EB37
hand_off_rtl:   rtl                             ; $85:EB3A
.assert hand_off = $85EB1F, error
.assert hand_off_check = $85EB22, error
.assert hand_off_back = $85EB26, error
.assert hand_off_home = $85EB28, error
.assert hand_off_advance = $85EB2E, error
.assert hand_off_call = $85EB37, error
.assert hand_off_rtl = $85EB3A, error

.segment "R85EB28_M1X1"
.org $85EB28
.a8
.i8
                lda #$02
hand_off_m1_end: brk                            ; $85:EB2A
.assert hand_off_m1_end = $85EB2A, error
