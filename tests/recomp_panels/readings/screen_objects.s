; Screen-object creation $86:8000-$86:805F: the two entries, the shared
; body and its two record-filling subroutines. Record stores go through
; the data bank at X + field (the creator's direct page stays in force).
.include "reading.inc"

.segment "R868000"
.org $868000
.a16
.i16
create:         ldx #$0000                      ; $86:8000
                ldy #$0000                      ; $86:8003
create_xy:      pha                             ; $86:8006
                phx
                lda #$8092                      ; the handler $86:8092
                ldx #$0086
take_record:    jsl $A4D4A3                     ; $86:800E: X = the new record
                pla                             ; the creator's X
fill_xy_call:   jsr .loword(fill_xy)            ; $86:8013
fill_st_call:   jsr .loword(fill_stream)        ; $86:8016
                pla                             ; the creator's A
                sta a:$0016,x
                sta a:$001A,x
                stz a:$0014,x
                stz a:$0002,x
                stz a:$0010,x
                lda #$B000
                sta a:$0004,x
                lda #$0910
                sta a:$0030,x
create_rtl:     rtl                             ; $86:8035
fill_xy:        sta a:$001C,x                   ; $86:8036
                sta a:$0006,x
                tya
                sta a:$001E,x
                sta a:$000A,x
                sta a:$0012,x
fill_xy_rts:    rts                             ; $86:8046
fill_stream:    lda #$991C                      ; $86:8047
                sta a:$002C,x
                stz a:$0034,x
                stz a:$0026,x
                stz a:$0024,x
                stz a:$0022,x
                lda #$9C2E
                sta a:$0020,x
fill_st_rts:    rts                             ; $86:805F
.assert create = $868000, error
.assert create_xy = $868006, error
.assert take_record = $86800E, error
.assert fill_xy_call = $868013, error
.assert fill_st_call = $868016, error
.assert create_rtl = $868035, error
.assert fill_xy = $868036, error
.assert fill_xy_rts = $868046, error
.assert fill_stream = $868047, error
.assert fill_st_rts = $86805F, error
.assert * <= $868092, error                     ; the handler

; $A4:D104: a screen object under the caller's record (its opening call).
.segment "RA4D104"
.org $A4D104
.a16
.i16
child_object:   jsl $868000                     ; $A4:D104
.assert child_object = $A4D104, error
