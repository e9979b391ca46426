; The window, layer and colour-math set-up from a record of bank $87,
; $85:A32F-$85:A3B0.
.include "reading.inc"

.segment "R85A32F"
.org $85A32F
.a16
.i16
window_set:     asl a                           ; $85:A32F: A = record number
                tay
                phd
                pea $8700
                plb
                plb                             ; data bank $87
                lda #$1EA0                      ; the shadow registers
                tcd
                lda #$0000
                sep #$20
                ldx a:$AC06,y                   ; the record
                lda a:$0000,x
                sta z:$14                       ; W12SEL
                lda a:$0001,x
                sta z:$16                       ; W34SEL
                lda a:$0002,x
                sta z:$18                       ; WOBJSEL
                lda #$01
                sta a:$2126                     ; WH0
                sta a:$2128                     ; WH2
                stz a:$2127                     ; WH1
                stz a:$2129                     ; WH3
                lda a:$0003,x
                sta z:$1A                       ; WBGLOG
                lda a:$0004,x
                sta z:$1C                       ; WOBJLOG
                lda a:$0005,x
                sta z:$1E                       ; TM
                lda a:$0006,x
                sta z:$20                       ; TS
                lda a:$0007,x
                sta z:$22                       ; TMW
                lda a:$0008,x
                sta z:$24                       ; TSW
                lda a:$0009,x
                sta z:$3C                       ; CGWSEL
                lda a:$000A,x
                sta z:$3E                       ; CGADSUB
                lda a:$000B,x
                sta a:$210C                     ; BG34NBA
                lda a:$000C,x                   ; the map-base triple
                sta z:$00
                asl a
                clc
                adc z:$00
                tay
                lda a:$ABF7,y
                sta z:$0C                       ; BG1SC
                lda a:$ABF8,y
                sta z:$0E                       ; BG2SC
                lda a:$ABF9,y
                sta z:$10                       ; BG3SC
                stz z:$00                       ; INIDISP
                lda #$81
                pha
                plb
                rep #$20
                pld
window_rtl:     rtl                             ; $85:A3B0
.assert window_set = $85A32F, error
.assert window_rtl = $85A3B0, error
.assert * = $85A3B1, error
