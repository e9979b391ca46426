; Side record set-up and the side's team lookup ($85:A744-$85:A805) with the
; bank-$85 entries around them that continue in the interpreter
; ($85:A797-$85:A7D2).
.include "reading.inc"

; $85:A744 / $85:A746: their widths are not settled; both run in the
; interpreter. Only their first instructions are read here.
.segment "R85A744"
.org $85A744
.a8
.i8
side_zero:      stz z:$22                       ; $85:A744
side_one_entry: lda #$01                        ; $85:A746
.assert side_zero = $85A744, error
.assert side_one_entry = $85A746, error

.segment "R85A756"
.org $85A756
.a8
.i8
side_record:    stz a:$1466                     ; $85:A756
                jsl $859E82                     ; $85:A759: returns with 16-bit registers
.a16
.i16
side_tables:    lda z:$22                       ; $85:A75D: the side
                asl a
                tay
                lda a:$D8D9,y
                sta z:$2C                       ; its team block
                lda a:$D8DD,y
                sta z:$28
                lda a:$D8ED,y
                sta z:$40
                jsl $8585A0                     ; $85:A770: Y = 2 if pad-controlled
                sty z:$2E                       ; $85:A774
                ldx z:$2C
                lda a:$00A0,x
                sta z:$26                       ; the team number x 2
                lda a:$00E8
                beq side_flag0
                lda #$0001                      ; $85:A782
side_flag0:     sta z:$20                       ; $85:A785
                lda a:$1648
                and #$1FFE
                beq side_done
                lda z:$20                       ; $85:A78F
                ora #$0002
                sta z:$20
side_done:      rtl                             ; $85:A796
low_byte:       and #$00FF                      ; $85:A797
low_byte_end:                                   ; $85:A79A
.assert side_record = $85A756, error
.assert side_tables = $85A75D, error
.assert side_flag0 = $85A785, error
.assert side_done = $85A796, error
.assert low_byte = $85A797, error
.assert low_byte_end = $85A79A, error

.segment "R85A7BD"
.org $85A7BD
.a16
.i16
start_b4d7:     lda #$B4D7                      ; $85:A7BD
                jsl $859FD6                     ; $85:A7C0
                rtl                             ; $85:A7C4
start_ad86:     jsl $85B931                     ; $85:A7C5
                lda #$AD86                      ; $85:A7C9
                jsl $859FD6                     ; $85:A7CC
one_7d0:        lda #$0001                      ; $85:A7D0
one_7d0_end:                                    ; $85:A7D3
.assert start_b4d7 = $85A7BD, error
.assert start_ad86 = $85A7C5, error
.assert one_7d0 = $85A7D0, error
.assert one_7d0_end = $85A7D3, error

.segment "R85A7F4"
.org $85A7F4
.a16
.i16
team_of_record: lda z:$22                       ; $85:A7F4
team_of_side:   asl a                           ; $85:A7F6: A = side
                tax
                phx
                ldy a:$D8D9,x
                ldx a:$00A0,y
                lda f:$7ED858
                cmp #$0001
team_end:                                       ; $85:A806
.assert team_of_record = $85A7F4, error
.assert team_of_side = $85A7F6, error
.assert team_end = $85A806, error
