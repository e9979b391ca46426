; The goal log in bank $7E: its clear $8B:A6B2 and the append of one goal
; $8B:A6CA (player byte, scores, time word).
;
; Fitted: the clear takes X := 0 with TAX; the append returns from its
; full-log test through its own last RTL. It ends before $8B:A713.
.include "reading.inc"

.segment "R8BA6B2"
.org $8BA6B2
.a16
.i16
log_clear:      lda #$0000                      ; $8B:A6B2
                sta f:$7ED6FC                   ; the offset
                sta f:$7ED702                   ; the count
                tax
log_clear_loop: sta f:$7ED60C,x                 ; $8B:A6BE
                inx
                inx
                cpx #$00F0
                bcc log_clear_loop
                rtl
.assert log_clear = $8BA6B2, error
.assert log_clear_loop = $8BA6BE, error
.assert * = $8BA6CA, error

log_append:     lda f:$7ED6FC                   ; $8B:A6CA
log_cmp:        cmp #$00F0                      ; $8B:A6CE: 48 entries
                bcs log_full
                pha
                jsl $86DCDB                     ; the player value
                plx
                sta f:$7ED60C,x
                lda a:$0DA2
                xba
                ora a:$0EA2
                sta f:$7ED60D,x                 ; away score, home score
                lda a:$00A8
                xba
                asl a
                asl a
                asl a
                asl a
                ora a:$16E8                     ; the elapsed time
                sta f:$7ED60F,x
                lda f:$7ED6FC
                clc
                adc #$0005
                sta f:$7ED6FC
                lda f:$7ED702
                clc
                adc #$0001
                sta f:$7ED702
log_full:       rtl
.assert log_append = $8BA6CA, error
.assert log_cmp + 2 = $8BA6D0, error
.assert * <= $8BA713, error

.segment "R8BA6B2_M1X1"
.org $8BA6B2
.a8
                lda #$00
clear_m1_end:   brk                             ; $8B:A6B4
.assert clear_m1_end = $8BA6B4, error

.segment "R8BA6CA_M1X1"
.org $8BA6CA
.a8
                lda f:$7ED6FC
                cmp #$F0
append_m1_end:  brk                             ; $8B:A6D0
.assert append_m1_end = $8BA6D0, error
