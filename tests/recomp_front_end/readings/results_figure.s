; The results screen's figure: the placement $8A:BC9C by the two grades,
; the page clear $8A:BC87, the decorations $8A:C09E, the ball reset
; $8A:C08F, the figure with a fixed frame $8A:C143, the raised running
; figure $8A:CB54 and its companion record $8A:CBA0.
.include "reading.inc"

.macro set_dp field, value
                lda #value
                sta z:field
.endmacro

.segment "R8ABC87"
.org $8ABC87
.a16
.i16
page_clear:     lda #$0500                      ; $8A:BC87
page_clear_one: tcd                             ; $8A:BC8A
                stz z:$00
                stz z:$32
                stz z:$5E
                tdc
                clc
                adc #$0100
                cmp #$1200
                bne page_clear_one
                rts
placement:      jsr .loword(page_clear)         ; $8A:BC9C
                lda a:$19C0
                cmp #$0003
                bne place_fixed
                jsr $C09E                       ; the decorations
                lda a:$19C2
                cmp #$0003
                beq place_running
place_fixed:    jsr $C08F                       ; $8A:BCB2: the ball reset
                lda #$0500
                tcd
                jsr $C143
                lda #$0000
                tcd
                rts
place_running:  lda #$0500                      ; $8A:BCC1
                tcd
                jsr $CB54
                lda #$0000
                tcd
                rts
.assert page_clear = $8ABC87, error
.assert page_clear_one = $8ABC8A, error
.assert placement = $8ABC9C, error
.assert place_fixed = $8ABCB2, error
.assert place_running = $8ABCC1, error
.assert * = $8ABCCD, error                      ; the window screen's frame

.segment "R8AC08F"
.org $8AC08F
.a16
.i16
ball_reset:     lda #$0000                      ; $8A:C08F
                tcd
                ldy #$0000
                jsl $839C66
                rts
.assert ball_reset = $8AC08F, error
.assert * <= $8AC09E, error

.segment "R8AC09E"
.org $8AC09E
.a16
.i16
decorations:    lda #$1200                      ; $8A:C09E
                tcd
                set_dp $00, $E865
                set_dp $02, $0400
                set_dp $08, $00A0
                set_dp $0C, $0008
                sta z:$12
                lda #$1300
                tcd
                set_dp $00, $E7E5
                set_dp $02, $0400
                set_dp $08, $0068
                set_dp $0C, $0029
                sta z:$12
                rts
.assert decorations = $8AC09E, error
.assert * = $8AC0D3, error                      ; the object pass

.segment "R8AC143"
.org $8AC143
.a16
.i16
figure_fixed:   set_dp $5E, $0001               ; $8A:C143
                set_dp $02, $0000
                set_dp $2E, $0000
                set_dp $30, $0007
                lda a:$0DA0                     ; team 1's id
                sta z:$56
                set_dp $08, $0040
                set_dp $0C, $0068
                sta z:$12
                set_dp $22, $2000
                stz z:$24
                set_dp $50, $0001
                lda #$0003
                ldy #$CEF8
                jsl $84E8A4                     ; the sprite frame
                jsr $D234                       ; camera speeds, once
                rts
.assert figure_fixed = $8AC143, error

.segment "R8ACB54"
.org $8ACB54
.a16
.i16
figure_running: set_dp $5E, $000C               ; $8A:CB54
                set_dp $02, $0000
                set_dp $2E, $0000
                set_dp $30, $0007
                lda a:$0DA0
                sta z:$56
                set_dp $10, $FFF4               ; raised 12 pixels
                set_dp $08, $0040
                set_dp $0C, $0068
                sta z:$12
                set_dp $22, $2000
                stz z:$24
                set_dp $58, $0000
                set_dp $50, $0001
                jsr .loword(companion)          ; leaves A = $0068
                ldx #$0002
                ldy #$E115
                jsl $84E8AC                     ; the animation from step 2
                jsr $D26A                       ; camera speeds, three times
                rts
companion:      lda z:$2E                       ; $8A:CBA0
                asl a
                tax
                lda a:$94A1,x
                sta a:$1400
                stz a:$1402
                lda z:$08
                sta a:$1408
                lda z:$04
                sta a:$1404
                lda #$0068
                sta a:$140C
                rts
.assert figure_running = $8ACB54, error
.assert companion = $8ACBA0, error
.assert * <= $8ACD92, error                     ; the value sequences
