; The single-call mode handlers, the mode sound helpers and the short
; handlers. None of them holds an immediate operand before its first call
; but $80:B00F (whose LDA #$0006 follows the sound reset, which leaves a
; 16-bit accumulator) and $80:B3DE.
.include "reading.inc"

.segment "R80B00F"
.org $80B00F
.a16
.i16
music_six:      jsl $80BEEC                     ; $80:B00F
.a16
                lda #$0006                      ; $80:B013
                jsl $80BF76                     ; $80:B016
                rtl                             ; $80:B01A
.assert music_six = $80B00F, error
.assert * = $80B01B, error                      ; the scene completion handler

.segment "R80B2A2"
.org $80B2A2
.a16
.i16
mode_flow:      jsl $83AFE0                     ; $80:B2A2
                jsl $86D4B9                     ; $80:B2A6
                jsl $80C641                     ; $80:B2AA
                rtl                             ; $80:B2AE
mode_scene_a:   jsl $8B8DED                     ; $80:B2AF
                rtl
mode_results:   jsl $8BA2F2                     ; $80:B2B4
                jsl $86D4B9                     ; $80:B2B8
                rtl
mode_scene_b:   jsl $A4A8B5                     ; $80:B2BD
                rtl
mode_replay:    jsl $8BAB42                     ; $80:B2C2
                jsl $86D4B9                     ; $80:B2C6
                rtl
mode_wait:      jsl $8BB032                     ; $80:B2CB
                rtl
mode_resume:    jml $A4A52B                     ; $80:B2D0
mode_empty:     rtl                             ; $80:B2D4
mode_front:     jsl $8AB989                     ; $80:B2D5
                rtl
mode_interp:    jml $8CB0A4                     ; $80:B2DA
mode_present:   jml $8AD47C                     ; $80:B2DE
layout_sound:   stz a:$14D0                     ; $80:B2E2
                stz a:$17CC
layout_only:    lda a:$0086                     ; $80:B2E8
                asl a
                tay
                lda a:$9244,y
                jsl $80BF05                     ; $80:B2F0
                rtl                             ; $80:B2F4
.assert mode_flow = $80B2A2, error
.assert mode_scene_a = $80B2AF, error
.assert mode_results = $80B2B4, error
.assert mode_scene_b = $80B2BD, error
.assert mode_replay = $80B2C2, error
.assert mode_wait = $80B2CB, error
.assert mode_resume = $80B2D0, error
.assert mode_empty = $80B2D4, error
.assert mode_front = $80B2D5, error
.assert mode_interp = $80B2DA, error
.assert mode_present = $80B2DE, error
.assert layout_sound = $80B2E2, error
.assert layout_only = $80B2E8, error
.assert * = $80B2F5, error                      ; the mode switch

.segment "R80B3C7"
.org $80B3C7
.a16
.i16
password_step:  lda z:$74                       ; $80:B3C7
                dec a
                bne password_two
                jsl $83F46D                     ; $80:B3CC
                rtl
password_two:   dec a                           ; $80:B3D1
                bne password_none
                jsl $83F674                     ; $80:B3D4
                rtl
password_none:  rtl                             ; $80:B3D9
option_sound:   jsl $80BEEC                     ; $80:B3DA
.a16
option_only:    lda a:$1F90                     ; $80:B3DE
                lsr a
                lda #$00E9
                bcc option_queue
                lda #$00E8                      ; $80:B3E7
option_queue:   jsl $80BF05                     ; $80:B3EA
                rtl                             ; $80:B3EE
pool_reset:     jsl $A4D405                     ; $80:B3EF
                jmp .loword($80B2F5)            ; $80:B3F3
mode_zero:      tdc                             ; $80:B3F6
                jmp .loword($80B2F8)
.assert password_step = $80B3C7, error
.assert password_two = $80B3D1, error
.assert password_none = $80B3D9, error
.assert option_sound = $80B3DA, error
.assert option_only = $80B3DE, error
.assert option_queue = $80B3EA, error
.assert pool_reset = $80B3EF, error
.assert mode_zero = $80B3F6, error
.assert * = $80B3FA, error                      ; the interpreted handler, bytes of the cartridge only

; $80:B3DE with an 8-bit accumulator: LDA #$E9 reads short; the interpreter
; goes on at $80:B3E4.
.segment "R80B3DE_M1X1"
.org $80B3DE
.a8
.i8
                lda a:$1F90
                lsr a
                lda #$E9
option_m1_end:
.assert option_m1_end = $80B3E4, error
