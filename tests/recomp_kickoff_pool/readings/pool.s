; The object pool of bank $A4: the reset and its prelude, the build of the
; free list, the first-child and last-child takes, the field clear, the
; give-backs, the park and the two short entries $A4:D564 and $A4:D580.
; The 64-byte records live in low work RAM; D points at the record a routine
; works on (the creator for the takes).
.include "reading.inc"

; The new record X goes in after D: X takes D's old successor, D's successor
; becomes X, and the old successor (left in D) takes X's index (X / 32) as
; its previous record, stored with an 8-bit accumulator.
.macro link_after_d
                lda z:$3E
                sta a:$003E,x
                stx z:$3E
                tcd
                lda z:$3C
                sta a:$003C,x
                txa
                lsr a
                lsr a
                lsr a
                lsr a
                lsr a
                sep #$20
                sta z:$3C
.endmacro

; ---- Reset prelude, reset, field clear, build, first-child take ------------------
.segment "RA4D3F3"
.org $A4D3F3
.a16
.i16
prelude:        jsl $808EAE                     ; $A4:D3F3 both HDMA masks off
prelude_lda:    lda #$0001                      ; $A4:D3F7
prelude_rest:                                   ; $A4:D3FA: cartridge bytes only
.assert prelude = $A4D3F3, error
.assert prelude_lda = $A4D3F7, error
.assert prelude_rest = $A4D3FA, error

.segment "RA4D3F3_M1X1"
.org $A4D3F3
.a8
.i8
                jsl $808EAE
                lda #$01
.assert * = $A4D3F9, error

.segment "RA4D405"
.org $A4D405
.a16
.i16
reset:          lda a:$1408                     ; $A4:D405 the word kept across the fill
                pha
                jsl $A4D3F3
reset_stz:      stz z:$54                       ; $A4:D40D
                stz z:$50
                jsl $8088F1                     ; $A4:D411 zero-fill of low work RAM
reset_pla:      pla                             ; $A4:D415
                sta a:$1408
                jsr .loword(build)              ; $A4:D419
reset_root:     phd                             ; $A4:D41C
                lda #$1400
                tcd
                sta z:$3E                       ; the root links to itself
                lsr a
                lsr a
                lsr a
                lsr a
                lsr a
                and #$00FF
                sta z:$3C                       ; index $A0, depth 0
                lda #$8000
                sta z:$38
                sta z:$32
                lda #$0085
                sta z:$3A
                sta z:$34                       ; step $85:8000
                ldy z:$2A                       ; the runner's next-record word
                lda a:$0000,y
                pha
                lda #$A850
                ldx #$008C
                jsl $A4D4A3                     ; $A4:D447
reset_take2:    lda #$9D0E                      ; $A4:D44B
                ldx #$00A4
                jsl $A4D4A3                     ; $A4:D451
reset_take3:    lda #$9CF7                      ; $A4:D455
                ldx #$00A4
                jsl $A4D4A3                     ; $A4:D45B
reset_end:      pla                             ; $A4:D45F
                sta a:$0000,y
                pld
                rtl                             ; $A4:D464
.assert reset = $A4D405, error
.assert reset_stz = $A4D40D, error
.assert reset_pla = $A4D415, error
.assert reset_root = $A4D41C, error
.assert reset_take2 = $A4D44B, error
.assert reset_take3 = $A4D455, error
.assert reset_end = $A4D45F, error

field_clear:    stz z:$00                       ; $A4:D465
                stz z:$02
                stz z:$04
                stz z:$06
                stz z:$08
                stz z:$0A
                stz z:$0C
                stz z:$0E
                stz z:$10
                stz z:$32
                stz z:$12
                stz z:$1E
                rtl
.assert field_clear = $A4D465, error

build:          phd                             ; $A4:D47E
build_ldy:      ldy #$0000
                lda a:$EBBF,y
                sta a:$1430                     ; the free-list head
build_loop:     tcd                             ; $A4:D488
                iny
                iny
                lda a:$EBBF,y
                sta z:$3E
                stz z:$38
                stz z:$3A
                cpy #$005E
                bcc build_loop
                lda #$FFFF
                sta z:$3E                       ; entry 47 is read, never kept
                stz a:$1428
                pld
                rts                             ; $A4:D4A2
.assert build = $A4D47E, error
.assert build_ldy + 2 = $A4D481, error          ; where LDY #$00 ends at 8 bits
.assert build_loop = $A4D488, error

take_first:     phy                             ; $A4:D4A3
                tay
                lda a:$1430
                bmi take_empty
                phx                             ; the step bank
                inc a:$1428
                ldx a:$142A
                sta f:$000000,x                 ; the runner's next record
                tax
                lda a:$003E,x
                sta a:$1430
                phd
                link_after_d                    ; after the creator
                pld
take_finish:    lda z:$3D                       ; $A4:D4D5 depth + 1
                inc a
                sta a:$003D,x
                rep #$20
                tya
                sta a:$0038,x
                pla
                sta a:$003A,x
                tdc
                sta a:$0036,x                   ; the parent
                lda #$0000
                sta a:$0030,x
                sta a:$0000,x
                ply
                clc
                rtl                             ; $A4:D4F4
take_empty:     ldx #$0F40                      ; $A4:D4F5 the spare record
                ply
                sec
                rtl
.assert take_first = $A4D4A3, error
.assert take_finish = $A4D4D5, error
.assert take_empty = $A4D4F5, error

; ---- Last-child take and the entry $A4:D564 ------------------------------------------
take_last:      phy                             ; $A4:D4FB
                tay
                lda a:$1430
                bmi take_last_empty
                phx
                inc a:$1428
                lda a:$1430
                tax
                lda a:$003E,x
                sta a:$1430
                phd                             ; the creator
                phx                             ; the new record
                pei ($3D)                       ; the creator's depth
take_last_walk: sep #$20                        ; $A4:D514
                ldx z:$3E
                lda $01,s
                cmp a:$003D,x
                rep #$20
                bcs take_last_at
                txa
                tcd
                bra take_last_walk
take_last_at:   plx                             ; $A4:D525
                ldx a:$142A
                lda f:$000000,x
                cmp #$1400
                beq take_last_cursor
                tdc
                cmp $03,s
                bne take_last_link
take_last_cursor:
                ldx a:$142A                     ; $A4:D537
                lda $01,s
                sta f:$000000,x
take_last_link: plx                             ; $A4:D540
                phd
                link_after_d
                pld
                pld
                jmp .loword(take_finish)        ; $A4:D55B
take_last_empty:
                ldx #$0F40                      ; $A4:D55E
                ply
                sec
                rtl
.assert take_last = $A4D4FB, error
.assert take_last_walk = $A4D514, error
.assert take_last_at = $A4D525, error
.assert take_last_cursor = $A4D537, error
.assert take_last_link = $A4D540, error
.assert take_last_empty = $A4D55E, error

push_pair:      pha                             ; $A4:D564
                phx
push_pair_ldx:  ldx #$00A4
push_pair_rest:                                 ; $A4:D569: cartridge bytes only
.assert push_pair = $A4D564, error
.assert push_pair_ldx + 2 = $A4D568, error      ; where LDX #$A4 ends at 8 bits

; 8-bit decode of the first-child take's empty path: LDX #$40, then the
; bytes of LDX's high byte, PLY, SEC and RTL read as ORA $6B387A, and on
; into the 8-bit decode of the last-child take.
.segment "RA4D4F5_M1X1"
.org $A4D4F5
.a8
.i8
                ldx #$40
                ora f:$6B387A
.assert * = $A4D4FB, error

.segment "RA4D55E_M1X1"
.org $A4D55E
.a8
.i8
                ldx #$40
                ora f:$6B387A
.assert * = $A4D564, error

.segment "RA4D564_M1X1"
.org $A4D564
.a8
.i8
                pha
                phx
                ldx #$A4
.assert * = $A4D568, error

.segment "RA4D47E_M1X1"
.org $A4D47E
.a8
.i8
                phd
                ldy #$00
.assert * = $A4D481, error

; ---- $A4:D580, reached only from an 8-bit decode of $A4:A885 by JSR ---------------------
.segment "RA4D580"
.org $A4D580
.a8
.i8
odd_entry:      cmp z:$22,x                     ; $A4:D580
                xce
                pei ($A4)
                lda $00,s
                sta a:$0034,x
                pla
                sta a:$0032,x
                rtl                             ; three bytes after a near call
.assert odd_entry = $A4D580, error
.assert * = $A4D58F, error

; ---- Give-backs ---------------------------------------------------------------------------
.segment "RA4D597"
.org $A4D597
.a16
.i16
give_back:      lda z:$3D                       ; $A4:D597 R's depth
                pha
give_back_test: sep #$20                        ; $A4:D59A
                ldy z:$3E
                lda $01,s
                cmp a:$003D,y
                rep #$20
                bcs give_back_done
                phy                             ; the first descendant F
                phd                             ; R
give_back_loop: tya                             ; $A4:D5A9
                tcd
                dec a:$1428
                jsl $A4D465
give_back_next: stz z:$38                       ; $A4:D5B2
                stz z:$3A
                sep #$20
                ldy z:$3E
                lda $05,s
                cmp a:$003D,y
                rep #$20
                bcc give_back_loop
                tdc                             ; Z, the last record of the run
                pld
                pha
                ldx z:$3E
                sep #$20
                lda a:$003C,x
                sta a:$003C,y
                rep #$20
                plx
                sty z:$3E
                lda a:$1430
                sta a:$003E,x
                pla
                sta a:$1430                     ; the run heads the free list
                ldx a:$142A
                tya
                sta f:$000000,x                 ; the runner goes on after the run
                bra give_back_test
give_back_done: pla                             ; $A4:D5E9
                rtl
.assert give_back = $A4D597, error
.assert give_back_test = $A4D59A, error
.assert give_back_loop = $A4D5A9, error
.assert give_back_next = $A4D5B2, error
.assert give_back_done = $A4D5E9, error

end_all:        jsl $A4D597                     ; $A4:D5EB
end_one:        jsl $A4D465                     ; $A4:D5EF
end_check:      ldx z:$3E                       ; $A4:D5F3
                sep #$20
                lda z:$3D
                cmp a:$003D,x
                rep #$20
                bcs end_unlink
                lda #$D5F3                      ; wait on this check
                sta z:$38
                lda #$00A4
                sta z:$3A
                rtl
end_unlink:     lda z:$3C                       ; $A4:D60B
                and #$00FF
                sep #$20
                sta a:$003C,x
                rep #$20
                asl a
                asl a
                asl a
                asl a
                asl a
                tay                             ; the previous record
                txa
                sta a:$003E,y
                stz z:$38
                stz z:$3A
                lda a:$1430
                sta z:$3E
                tdc
                sta a:$1430
                dec a:$1428
                rtl                             ; $A4:D631
.assert end_all = $A4D5EB, error
.assert end_one = $A4D5EF, error
.assert end_check = $A4D5F3, error
.assert end_unlink = $A4D60B, error
.assert * = $A4D632, error

; ---- Park: its only native variant runs with 8-bit registers ------------------------------
; With a 16-bit accumulator the bytes from $A4:D63A read LDA #$D645, STA $38
; (the step becomes $A4:D645) and a load of a word whose low byte is $A4.
.segment "RA4D632"
.org $A4D632
.a8
.i8
park:           sta z:$18                       ; $A4:D632 frame count
                sty z:$32                       ; continuation
                lda z:$3A
                sta z:$34
park_odd:       lda #$45                        ; $A4:D63A
                dec z:$85,x
                sec
                lda #$A4
.assert park = $A4D632, error
.assert park_odd = $A4D63A, error
.assert * = $A4D641, error                      ; the interpreter goes on
