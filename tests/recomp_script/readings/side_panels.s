; Side drawing record C and the three-record header ($85:A815-$85:A8CA) and
; both teams' graphics and colours ($85:A8CB-$85:A953).
.include "reading.inc"

.segment "R85A815"
.org $85A815
.a16
.i16
header:         ldx #$0020                      ; $85:A815
                ldy #$0008
                lda a:$1522
                jsl record_c                    ; $85:A81E
                ldx #$0030                      ; $85:A822
                ldy #$0008
                lda a:$1522
                jsl $85A958                     ; $85:A82B
                ldx #$0048                      ; $85:A82F
                ldy #$0008
                lda a:$1522
header_jmp:     jmp $A99D                       ; $85:A838
record_c:       stx z:$00                       ; $85:A83B
                lda a:$1522
                asl a
                tax
                phd
                lda f:$82F7C3,x
                sta z:$02
                lda a:$1406
                and #$0004
                beq record_c_table
                lda #$1300                      ; $85:A851
                sta z:$02
record_c_table: lda z:$02                       ; $85:A856
                tcd
                lda a:$1522
                asl a
                ldx a:$0000
                jsl fill_c                      ; $85:A860
                tdc                             ; $85:A864
                pld
                rtl                             ; $85:A866
fill_c:         pha                             ; $85:A867: A = 2 x side
                stx z:$08
                tya
                jsl $859EC4                     ; $85:A86B
                lda 1,s                         ; $85:A86F
                jsl $85AB7A                     ; $85:A871: the side's variant
                asl a                           ; $85:A875
                tax
                lda f:$82F3D4,x
                sta z:$00
                ldy #$0000
                lda 1,s
                beq fill_c_attr
                lda #$0200                      ; $85:A884
fill_c_attr:    sta z:$02                       ; $85:A887
                pla
                rtl                             ; $85:A88A
pointed_c:      sta z:$02                       ; $85:A88B: A = the value's address
                stx z:$00
                lda a:$1522
                asl a
                tax
                phd
                lda f:$82F7C3,x
                tcd
                lda a:$0000
                sta z:$08
                tya
                jsl $859EC4                     ; $85:A8A0
                ldx a:$0002                     ; $85:A8A4
                lda a:$0000,x
                cmp a:$167C
                bcc pointed_ok
                lda #$0008                      ; $85:A8AF
pointed_ok:     asl a                           ; $85:A8B2
                clc
                adc #$000A
                tax
                lda f:$82F3CA,x
                sta z:$00
                lda a:$1522
                asl a
                tax
                lda a:$D8C9,x
                sta z:$02
                tdc
                pld
                rtl                             ; $85:A8CA
.assert header = $85A815, error
.assert header_jmp = $85A838, error
.assert record_c = $85A83B, error
.assert record_c_table = $85A856, error
.assert fill_c = $85A867, error
.assert fill_c_attr = $85A887, error
.assert pointed_c = $85A88B, error
.assert pointed_ok = $85A8B2, error
.assert * = $85A8CB, error

team_blocks:    lda #$007F                      ; $85:A8CB
                sta z:$00
                ldx #$0000
                lda a:$0DA0
                jsl team_block                  ; $85:A8D6
                ldx #$0002                      ; $85:A8DA
                lda a:$0EA0
team_block:     and #$00FF                      ; $85:A8E0: A = team word, X = 2 x side
                asl a
                asl a
                asl a
                asl a
                asl a
                clc
                adc #$0000
                pha
                lda f:$82F7F7,x
                tay
                ldx #$0040
                pla
                jsl $808E37                     ; $85:A8F6
                rtl                             ; $85:A8FA
team_colours:   ldx a:$0DA0                     ; $85:A8FB
                lda f:$81E7D8,x
                tay
                lda #$003C
                jsl $80A4DF                     ; $85:A906
                ldx a:$0EA0                     ; $85:A90A
                lda f:$81E7D8,x
                tay
                lda #$003E
                jsl $80A4DF                     ; $85:A915
                phb                             ; $85:A919
                lda #$0016
                ldx #$F7A4
                ldy #$1202
team_mvn:       mvn #$82, #$00                  ; $85:A923
                plb
                lda a:$0DA0
                asl a
                tax
                lda f:$81E730,x
                sta a:$1206
                lda f:$81E732,x
                sta a:$120B
                lda a:$0EA0
                asl a
                tax
                lda f:$81E730,x
                sta a:$1210
                lda f:$81E732,x
                sta a:$1215
                ldx #$1202
team_jml:       jml $80B527                     ; $85:A950
.assert team_blocks = $85A8CB, error
.assert team_block = $85A8E0, error
.assert team_colours = $85A8FB, error
.assert team_mvn = $85A923, error
.assert team_jml = $85A950, error
.assert * <= $85A958, error
