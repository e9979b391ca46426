; The holder choice of bank $85: a HolderRecord from the holder list of the
; player's team, kept by its holder or handed to the player in D.
; The holder's copy of $0088 lies before the shim $85:F9C6 (its RTL at
; $85:F9C5). From the list-length compare on, the scan fills the bytes up
; to $85:FA2E, with its candidate checks from the 8-bit keep test's landing
; $85:FA08 and CMP #$0004 at $85:FA1F, only with $00C0 and $00E8 read
; absolutely (D is the player's page) and the holder's page loaded as
; LDA $002C,X; TAY, as $85:FA39 loads the previous holder.
.include "reading.inc"

.segment "R85F9BF"
.org $85F9BF
.a16
.i16
; The holder's copy of $0088 that $85:F9CE branches back to.
holder_copy:    ldx a:$0088                     ; $85:F9BF
                stx a:$0018
holder_rtl:     rtl                             ; $85:F9C5
; $85:F9C6: the choice for the page in A.
holder_for_a:   phd                             ; $85:F9C6
                tcd
                jsl $85F9CE
                pld                             ; $85:F9CC
                rtl
; $85:F9CE: the next record of the list; kept by its holder, else handed over.
holder_choice:  stz z:$42                       ; $85:F9CE
                bit z:$6D                       ; the holder flag as bit 15
holder_bmi:     bmi holder_copy                 ; $85:F9D2
                tdc                             ; $85:F9D4
                sta z:$40
                ldy z:$9A
                lda a:$00CA,y
count_test:     cmp #$0001                      ; $85:F9DC
                bne next_index
                stz z:$40                       ; one record: index 0, +$D2 untouched
                bra list_entry
next_index:     ldx a:$00D2,y                   ; $85:F9E5
                txa
                inc a
                cmp a:$00CA,y
                bne store_index
                lda #$0000                      ; past the last: back to 0
store_index:    sta a:$00D2,y                   ; $85:F9F2
                sta z:$40
list_entry:     lda a:$00C8,y                   ; $85:F9F7: the list address
                tay
                lda ($40),y                     ; the list byte at the index
                and #$00FF
                clc
                adc #$1AA0
                tax                             ; $85:FA04: the candidate record
                lda a:$00C0
checks:         bne hand_over                   ; $85:FA08
                lda a:$002C,x                   ; the holder
                tay
                lda a:$0068,y
                bne hand_over
                lda a:$009A,y                   ; the holder's team record
                tay
                lda a:$00A8,y
                beq hand_over
                lda a:$00E8
type_test:      cmp #$0004                      ; $85:FA1F
                bcs hand_over
end_box:        jsl $80D985                     ; $85:FA24
                bcs hand_over
keeps:          stx a:$0018                     ; $85:FA2A
                rtl
.assert holder_copy = $85F9BF, error
.assert holder_rtl = $85F9C5, error
.assert holder_for_a = $85F9C6, error
.assert holder_choice = $85F9CE, error
.assert holder_bmi = $85F9D2, error
.assert count_test = $85F9DC, error
.assert checks = $85FA08, error
.assert type_test = $85FA1F, error
.assert * = $85FA2E, error
; $85:FA2E: the record at X goes to the player in D unless it keeps its holder.
hand_over:      stx a:$0018                     ; $85:FA2E
                lda a:$000E,x
keep_test:      bit #$1000                      ; $85:FA34
                bne keeps_holder
; $85:FA39: the record at X goes to the player in D.
take_record:    lda a:$002C,x                   ; $85:FA39
                tay                             ; the previous holder
                tdc
                sta a:$002C,x
                lda a:$006E,y
                and #$FF7F
                sta a:$006E,y
flag_new:       lda #$0080                      ; $85:FA4A
                tsb z:$6E
                lda #$0000                      ; $85:FA4F
                sta a:$0080,y
                lda z:$E8
                cmp #$0004
                bcc swap_markers
                cpy #$1000                      ; $85:FA5C
                bcs swap_markers
                ldx #$A13F                      ; $85:FA61
                lda a:$006C,y
                and #$0008
                beq prev_marker
                ldx #$863F
prev_marker:    txa                             ; $85:FA6F
                sta a:$005C,y
                lda z:$6C                       ; $85:FA73
                and #$0008
                beq own_plain
                lda #$843F
                bra own_marker
own_plain:      lda #$A13F                      ; $85:FA7F
own_marker:     sta z:$5C                       ; $85:FA82
                rtl
swap_markers:   lda a:$005C,y                   ; $85:FA85
                ldx z:$5C
                sta z:$5C
                txa
                sta a:$005C,y
keeps_holder:   rtl                             ; $85:FA90
.assert hand_over = $85FA2E, error
.assert keep_test = $85FA34, error
.assert take_record = $85FA39, error
.assert flag_new = $85FA4A, error
.assert swap_markers = $85FA85, error
.assert keeps_holder = $85FA90, error
.assert * = $85FA91, error

; The list length with 8-bit registers: CMP #$01; the interpreter goes on
; at $85:F9DE.
.segment "R85F9DC_M1X1"
.org $85F9DC
.a8
.i8
                cmp #$01
count_m1_end:
.assert count_m1_end = $85F9DE, error

; The keep test with 8-bit registers: BIT #$00 and BPL $FA08 (bit 7 of the
; byte +$0E clear: the scan's checks, byte-wide); else EOR [$BD],Y and
; BIT $A800, then in step from the TDC of $85:FA3D.
.segment "R85FA34_M1X1"
.org $85FA34
.a8
.i8
                bit #$00                        ; $85:FA34
keep_m1_bpl:    bpl $85FA08                     ; $85:FA36
                eor [$BD],y                     ; $85:FA38
                bit a:$A800
.assert keep_m1_bpl = $85FA36, error
.assert * = $85FA3D, error

; The checks from $85:FA08 read alike at 8 bits up to the match type's
; compare: CMP #$04; the interpreter goes on at $85:FA21.
.segment "R85FA1F_M1X1"
.org $85FA1F
.a8
.i8
                cmp #$04                        ; $85:FA1F
type_m1_end:
.assert type_m1_end = $85FA21, error

; From $85:FA3D with 8-bit registers: AND #$FF7F reads as AND #$7F, then
; SBC $00:6E99,X and LDA #$80; the interpreter goes on at $85:FA4C.
.segment "R85FA44_M1X1"
.org $85FA44
.a8
.i8
                and #$7F                        ; $85:FA44
                sbc f:$006E99,x
                lda #$80
take_m1_end:
.assert take_m1_end = $85FA4C, error

