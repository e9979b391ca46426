; The timed object spawns of the results screen: the schedule $8A:BFD7
; (fifteen frame numbers, each with its call pair), the page allocator
; $8A:C0FD, the fifteen spawn routines $8A:CD92-$8A:CE56 (14 bytes apart)
; and their common tail $8A:CE64.
.include "reading.inc"

.segment "R8ABFD7"
.org $8ABFD7
.a16
.i16
schedule:       lda a:$19A4                     ; $8A:BFD7: the screen's frame count
                cmp #$0096                     ; 150
                beq spawn_1
                cmp #$00DC                     ; 220
                beq spawn_2
                cmp #$0140                     ; 320
                beq spawn_3
                cmp #$01F4                     ; 500
                beq spawn_4
                cmp #$0320                     ; 800
                beq spawn_5
                cmp #$03E8                     ; 1000
                beq spawn_6
                cmp #$05DC                     ; 1500
                beq spawn_7
                cmp #$0820                     ; 2080
                beq spawn_8
                cmp #$0848                     ; 2120
                beq spawn_9
                cmp #$0866                     ; 2150
                beq spawn_10
                cmp #$0884                     ; 2180
                beq spawn_11
                cmp #$08FC                     ; 2300
                beq spawn_12
                cmp #$0942                     ; 2370
                beq spawn_13
                cmp #$09B0                     ; 2480
                beq spawn_14
                cmp #$0A28                     ; 2600
                beq spawn_15
schedule_none: rts                             ; $8A:C025
spawn_1:        jsr .loword(allocate)          ; $8A:C026
                jsr .loword(spawn_at_1)
                rts
spawn_2:        jsr .loword(allocate)          ; $8A:C02D
                jsr .loword(spawn_at_2)
                rts
spawn_3:        jsr .loword(allocate)          ; $8A:C034
                jsr .loword(spawn_at_3)
                rts
spawn_4:        jsr .loword(allocate)          ; $8A:C03B
                jsr .loword(spawn_at_4)
                rts
spawn_5:        jsr .loword(allocate)          ; $8A:C042
                jsr .loword(spawn_at_5)
                rts
spawn_6:        jsr .loword(allocate)          ; $8A:C049
                jsr .loword(spawn_at_6)
                rts
spawn_7:        jsr .loword(allocate)          ; $8A:C050
                jsr .loword(spawn_at_7)
                rts
spawn_8:        jsr .loword(allocate)          ; $8A:C057
                jsr .loword(spawn_at_8)
                rts
spawn_9:        jsr .loword(allocate)          ; $8A:C05E
                jsr .loword(spawn_at_9)
                rts
spawn_10:       jsr .loword(allocate)          ; $8A:C065
                jsr .loword(spawn_at_10)
                rts
spawn_11:       jsr .loword(allocate)          ; $8A:C06C
                jsr .loword(spawn_at_11)
                rts
spawn_12:       jsr .loword(allocate)          ; $8A:C073
                jsr .loword(spawn_at_12)
                rts
spawn_13:       jsr .loword(allocate)          ; $8A:C07A
                jsr .loword(spawn_at_13)
                rts
spawn_14:       jsr .loword(allocate)          ; $8A:C081
                jsr .loword(spawn_at_14)
                rts
spawn_15:       jsr .loword(allocate)          ; $8A:C088
                jsr .loword(spawn_at_15)
                rts
.assert schedule = $8ABFD7, error
.assert schedule_none = $8AC025, error
.assert spawn_1 = $8AC026, error
.assert spawn_2 = $8AC02D, error
.assert spawn_3 = $8AC034, error
.assert spawn_4 = $8AC03B, error
.assert spawn_5 = $8AC042, error
.assert spawn_6 = $8AC049, error
.assert spawn_7 = $8AC050, error
.assert spawn_8 = $8AC057, error
.assert spawn_9 = $8AC05E, error
.assert spawn_10 = $8AC065, error
.assert spawn_11 = $8AC06C, error
.assert spawn_12 = $8AC073, error
.assert spawn_13 = $8AC07A, error
.assert spawn_14 = $8AC081, error
.assert spawn_15 = $8AC088, error
.assert * = $8AC08F, error                      ; the ball reset

.segment "R8AC0FD"
.org $8AC0FD
.a16
.i16
allocate:       lda #$1000                      ; $8A:C0FD: the first of the ten pages
allocate_page:  tcd                             ; $8A:C100
                lda z:$00                       ; free while its word +$00 is zero
                beq allocate_rts
                tdc                             ; $8A:C105
                clc
                adc #$0100
                cmp #$1A00
                bne allocate_page
                tcd                             ; $8A:C10F: none free, page $1A00
allocate_rts:   rts                             ; $8A:C110
.assert allocate = $8AC0FD, error
.assert allocate_page = $8AC100, error
.assert allocate_page + 5 = $8AC105, error
.assert allocate_rts = $8AC110, error
.assert * = $8AC111, error                      ; the object code

.segment "R8ACD92"
.org $8ACD92
.a16
.i16
spawn_at_1:     lda #$00A0                    ; $8A:CD92: x
                sta z:$08
                lda #$0018                    ; y
                sta z:$0C
                jsr .loword(spawn_tail)
                rts
spawn_at_2:     lda #$00B0                    ; $8A:CDA0: x
                sta z:$08
                lda #$0016                    ; y
                sta z:$0C
                jsr .loword(spawn_tail)
                rts
spawn_at_3:     lda #$0090                    ; $8A:CDAE: x
                sta z:$08
                lda #$0017                    ; y
                sta z:$0C
                jsr .loword(spawn_tail)
                rts
spawn_at_4:     lda #$00C0                    ; $8A:CDBC: x
                sta z:$08
                lda #$0019                    ; y
                sta z:$0C
                jsr .loword(spawn_tail)
                rts
spawn_at_5:     lda #$0098                    ; $8A:CDCA: x
                sta z:$08
                lda #$0018                    ; y
                sta z:$0C
                jsr .loword(spawn_tail)
                rts
spawn_at_6:     lda #$00A8                    ; $8A:CDD8: x
                sta z:$08
                lda #$0018                    ; y
                sta z:$0C
                jsr .loword(spawn_tail)
                rts
spawn_at_7:     lda #$00A0                    ; $8A:CDE6: x
                sta z:$08
                lda #$0017                    ; y
                sta z:$0C
                jsr .loword(spawn_tail)
                rts
spawn_at_8:     lda #$0038                    ; $8A:CDF4: x
                sta z:$08
                lda #$0016                    ; y
                sta z:$0C
                jsr .loword(spawn_tail)
                rts
spawn_at_9:     lda #$00D0                    ; $8A:CE02: x
                sta z:$08
                lda #$0019                    ; y
                sta z:$0C
                jsr .loword(spawn_tail)
                rts
spawn_at_10:    lda #$008C                    ; $8A:CE10: x
                sta z:$08
                lda #$0018                    ; y
                sta z:$0C
                jsr .loword(spawn_tail)
                rts
spawn_at_11:    lda #$00E8                    ; $8A:CE1E: x
                sta z:$08
                lda #$0017                    ; y
                sta z:$0C
                jsr .loword(spawn_tail)
                rts
spawn_at_12:    lda #$0048                    ; $8A:CE2C: x
                sta z:$08
                lda #$0018                    ; y
                sta z:$0C
                jsr .loword(spawn_tail)
                rts
spawn_at_13:    lda #$00D0                    ; $8A:CE3A: x
                sta z:$08
                lda #$0019                    ; y
                sta z:$0C
                jsr .loword(spawn_tail)
                rts
spawn_at_14:    lda #$0054                    ; $8A:CE48: x
                sta z:$08
                lda #$0018                    ; y
                sta z:$0C
                jsr .loword(spawn_tail)
                rts
spawn_at_15:    lda #$0098                    ; $8A:CE56: x
                sta z:$08
                lda #$0017                    ; y
                sta z:$0C
                jsr .loword(spawn_tail)
                rts
spawn_tail:     lda #$000D                      ; $8A:CE64: the object kind
                sta z:$5E
                lda #$E7FA
                sta z:$00
                lda #$0400
                sta z:$02
                lda #$0002
                sta z:$52
                lda #$0008
                sta z:$54
                lda #$0001
                sta z:$32
                lda #$0000
                tcd
spawn_rts:      rts                             ; $8A:CE86
.assert spawn_at_1 = $8ACD92, error
.assert spawn_at_2 = $8ACDA0, error
.assert spawn_at_3 = $8ACDAE, error
.assert spawn_at_4 = $8ACDBC, error
.assert spawn_at_5 = $8ACDCA, error
.assert spawn_at_6 = $8ACDD8, error
.assert spawn_at_7 = $8ACDE6, error
.assert spawn_at_8 = $8ACDF4, error
.assert spawn_at_9 = $8ACE02, error
.assert spawn_at_10 = $8ACE10, error
.assert spawn_at_11 = $8ACE1E, error
.assert spawn_at_12 = $8ACE2C, error
.assert spawn_at_13 = $8ACE3A, error
.assert spawn_at_14 = $8ACE48, error
.assert spawn_at_15 = $8ACE56, error
.assert spawn_tail = $8ACE64, error
.assert spawn_rts = $8ACE86, error
