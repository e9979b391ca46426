; The sprite builder: once per frame $80:957B turns the display list and
; the ten sprite slots into the OAM image at $01E0-$03FF (low table in
; reverse byte order, written by pushes through S; high table at $03E0 in
; order, gathered in dp $00 behind a $80 marker and stored through dp $02).
; Walk 1 ($95E3) expands the display-list records, walk 2 ($9093) the
; slots; each record or slot goes to one of four piece loops by where its
; metasprite lies (bit 15: bank $88, else a four-plane table in bank $7E)
; and by its horizontal flip. D = $0000 throughout but for the marker copy.
.include "reading.inc"

; ---- $80:9024 walk 2: set-up of a slot with a WRAM metasprite ----
.segment "R809024"
.org $809024
.a8
.i16
w2_ram_setup:       rep #$20                    ; $80:9024
                    lda z:$08,x                 ; x
                    sec
                    sbc #$0004
                    sta z:$18                   ; SmallOriginX
                    sec
                    sbc #$0004
                    sta z:$1C                   ; LargeOriginX
                    lda z:$0C,x                 ; y
                    sec
                    sbc #$0004
                    sta z:$1A
                    sec
                    sbc #$0004
                    sta z:$1E
                    sep #$20
                    lda #$7E
                    pha
                    plb                         ; DB = $7E through the next free OAM byte
                    lda z:$03,x
                    and #$0E
                    sta z:$0E                   ; AttributeBase: the palette
                    lda z:$05,x
                    bmi w2_ram_prio             ; own priority
w2_ram_default:     lda z:$7C                   ; $80:9052: DefaultPriority
w2_ram_prio:        and #$30                    ; $80:9054
                    ora z:$04,x
                    and #$F0
                    tsb z:$0E
                    asl a                       ; N = horizontal flip
                    bpl w2_ram_plain
w2_ram_flip:        jmp .loword(m2m_start)      ; $80:905F
w2_ram_plain:       jmp .loword(m2u_start)      ; $80:9062
.assert w2_ram_setup = $809024, error
.assert w2_ram_default = $809052, error
.assert w2_ram_prio = $809054, error
.assert w2_ram_flip = $80905F, error
.assert w2_ram_plain = $809062, error

; ---- $80:9077 walk 2 over the slot table, its end, and its piece loops ----
.segment "R809077"
.org $809077
.a16
.i16
walk2_screen:       ldx #$1200                  ; $80:9077: ten slots of $20
                    lda #$0020
                    sta z:$9C                   ; RecordStride
                    lda #$1340
                    sta z:$9E                   ; RecordEnd
                    bra walk2_slot
walk2_match:        ldx #$1AA0                  ; $80:9086: ten slots of $30
                    lda #$0030
                    sta z:$9C
                    lda #$1C80
                    sta z:$9E
walk2_slot:         ldy z:$00,x                 ; $80:9093: the slot's metasprite
                    beq walk2_step
walk2_used:         stx z:$FC                   ; $80:9097: CurrentRecord
                    bpl w2_ram_setup
w2_rom_setup:       lda z:$08,x                 ; $80:909B
                    sec
                    sbc #$0004
                    sta z:$18
                    sec
                    sbc #$0004
                    sta z:$1C
                    lda z:$0C,x
                    sec
                    sbc #$0004
                    sta z:$1A
                    sec
                    sbc #$0004
                    sta z:$1E
                    sep #$20
                    lda #$88
                    pha
                    plb
                    lda z:$03,x
                    and #$0E
                    sta z:$0E
                    lda z:$05,x
                    bmi w2_rom_prio
w2_rom_default:     lda z:$7C                   ; $80:90C7
w2_rom_prio:        and #$30                    ; $80:90C9
                    ora z:$04,x
                    and #$F0
                    tsb z:$0E
                    asl a
                    rep #$20
                    bpl w2_rom_plain
w2_rom_flip:        jmp .loword(r2m_start)      ; $80:90D6
w2_rom_plain:       jmp .loword(r2u_start)      ; $80:90D9
walk2_resume:       rep #$20                    ; $80:90DC: after a WRAM metasprite
walk2_next:         ldx z:$FC                   ; $80:90DE
walk2_step:         txa                         ; $80:90E0
                    clc
                    adc z:$9C
                    tax
                    cmp z:$9E
                    bcc walk2_slot
walk2_end:          ldx z:$02                   ; $80:90E9: hide what was not built
                    ldy #$F0F0
                    sep #$20
                    lda z:$00
walk2_hide:         phy                         ; $80:90F2: one entry at -16, $F0
                    phy
                    sec
                    ror a
                    lsr a
                    bcc walk2_hide
walk2_byte:         sta z:$00,x                 ; $80:90F9
                    lda #$55
walk2_rest:         inx                         ; $80:90FD
                    cpx #$0400
                    beq walk2_done
walk2_four:         sta z:$00,x                 ; $80:9103: four more hidden entries
                    phy
                    phy
                    phy
                    phy
                    phy
                    phy
                    phy
                    phy
                    bra walk2_rest
walk2_done:         rep #$30                    ; $80:910F
                    lda z:$04
                    tcs
                    plb
walk2_rtl:          rtl                         ; $80:9115
.assert walk2_screen = $809077, error
.assert walk2_match = $809086, error
.assert walk2_slot = $809093, error
.assert walk2_used = $809097, error
.assert w2_rom_setup = $80909B, error
.assert w2_rom_default = $8090C7, error
.assert w2_rom_prio = $8090C9, error
.assert w2_rom_flip = $8090D6, error
.assert w2_rom_plain = $8090D9, error
.assert walk2_resume = $8090DC, error
.assert walk2_next = $8090DE, error
.assert walk2_step = $8090E0, error
.assert walk2_end = $8090E9, error
.assert walk2_hide = $8090F2, error
.assert walk2_byte = $8090F9, error
.assert walk2_rest = $8090FD, error
.assert walk2_four = $809103, error
.assert walk2_done = $80910F, error
.assert walk2_rtl = $809115, error

; Walk 2's piece loops: bank $88 unmirrored ($9116) and mirrored ($91F7),
; bank $7E unmirrored ($92E0) and mirrored ($93AF).
.a16
r2u_s_dy:           lda a:$0000,x               ; $80:9116: dy in the high byte
                    and #$FF00
                    bpl r2u_s_dy_pos
r2u_s_dy_neg:       ora #$00FF                  ; $80:911E
r2u_s_dy_pos:       xba                         ; $80:9121
                    clc
                    adc z:$1A
                    cmp #$00F0
                    bcc r2u_s_y_ok
r2u_s_y_low:        cmp #$FFF0                  ; $80:912A
                    bcc r2u_skip
r2u_s_y_ok:         tay                         ; $80:912F: Y = y
                    lda a:$0001,x               ; dx in the high byte
                    and #$FF00
                    bpl r2u_s_dx_pos
r2u_s_dx_neg:       ora #$00FF                  ; $80:9138
r2u_s_dx_pos:       xba                         ; $80:913B
                    clc
                    adc z:$18
                    cmp #$0100
                    bcc r2u_s_emit
r2u_s_x_low:        cmp #$FFF0                  ; $80:9144
                    bcc r2u_skip
r2u_s_emit:         sep #$20                    ; $80:9149
.a8
                    pha                         ; x
                    tya
                    pha                         ; y
                    lda a:$0003,x
                    pha                         ; tile
                    lda a:$0004,x
                    and #$C1
                    eor z:$0E                   ; AttributeBase
                    pha                         ; attribute
                    xba
                    lsr a                       ; carry = x bit 8
                    ror z:$00
                    lsr z:$00                   ; size 0
                    bcc r2u_skip
r2u_s_store:        lda z:$00                   ; $80:9162: a complete high-table byte
                    sta ($02)
                    lda #$80
                    sta z:$00
                    inc z:$02
                    bne r2u_skip
r2u_s_full:         rep #$20                    ; $80:916E: the image is full
.a16
                    lda z:$04
                    tcs
                    plb
r2u_s_rtl:          rtl                         ; $80:9174
r2u_start:          lda z:$00,x                 ; $80:9175: the slot's metasprite
                    tax
                    lda a:$0000,x
                    and #$00FF
                    sta z:$FA                   ; PiecesLeft
r2u_head:           lda a:$0004,x               ; $80:9180
                    and #$0010
                    beq r2u_s_dy
r2u_large:          bra r2u_l_dy                ; $80:9188
r2u_skip:           rep #$20                    ; $80:918A
r2u_next:           inx                         ; $80:918C
                    inx
                    inx
                    inx
                    dec z:$FA
                    bne r2u_head
r2u_done:           jmp .loword(walk2_next)     ; $80:9194
r2u_l_dy:           lda a:$0000,x               ; $80:9197: dy in the high byte
                    and #$FF00
                    bpl r2u_l_dy_pos
r2u_l_dy_neg:       ora #$00FF                  ; $80:919F
r2u_l_dy_pos:       xba                         ; $80:91A2
                    clc
                    adc z:$1E
                    cmp #$00F0
                    bcc r2u_l_y_ok
r2u_l_y_low:        cmp #$FFF0                  ; $80:91AB
                    bcc r2u_skip
r2u_l_y_ok:         tay                         ; $80:91B0: Y = y
                    lda a:$0001,x               ; dx in the high byte
                    and #$FF00
                    bpl r2u_l_dx_pos
r2u_l_dx_neg:       ora #$00FF                  ; $80:91B9
r2u_l_dx_pos:       xba                         ; $80:91BC
                    clc
                    adc z:$1C
                    cmp #$0100
                    bcc r2u_l_emit
r2u_l_x_low:        cmp #$FFF0                  ; $80:91C5
                    bcc r2u_skip
r2u_l_emit:         sep #$20                    ; $80:91CA
.a8
                    pha                         ; x
                    tya
                    pha                         ; y
                    lda a:$0003,x
                    pha                         ; tile
                    lda a:$0004,x
                    and #$C1
                    eor z:$0E                   ; AttributeBase
                    pha                         ; attribute
                    xba
                    lsr a                       ; carry = x bit 8
                    ror z:$00
                    sec
                    ror z:$00                   ; size 1
                    bcc r2u_skip
r2u_l_store:        lda z:$00                   ; $80:91E4: a complete high-table byte
                    sta ($02)
                    lda #$80
                    sta z:$00
                    inc z:$02
                    bne r2u_skip
r2u_l_full:         rep #$20                    ; $80:91F0: the image is full
.a16
                    lda z:$04
                    tcs
                    plb
r2u_l_rtl:          rtl                         ; $80:91F6
.assert r2u_s_dy = $809116, error
.assert r2u_s_dy_neg = $80911E, error
.assert r2u_s_dy_pos = $809121, error
.assert r2u_s_y_low = $80912A, error
.assert r2u_s_y_ok = $80912F, error
.assert r2u_s_dx_neg = $809138, error
.assert r2u_s_dx_pos = $80913B, error
.assert r2u_s_x_low = $809144, error
.assert r2u_s_emit = $809149, error
.assert r2u_s_store = $809162, error
.assert r2u_s_full = $80916E, error
.assert r2u_s_rtl = $809174, error
.assert r2u_start = $809175, error
.assert r2u_head = $809180, error
.assert r2u_large = $809188, error
.assert r2u_skip = $80918A, error
.assert r2u_next = $80918C, error
.assert r2u_done = $809194, error
.assert r2u_l_dy = $809197, error
.assert r2u_l_dy_neg = $80919F, error
.assert r2u_l_dy_pos = $8091A2, error
.assert r2u_l_y_low = $8091AB, error
.assert r2u_l_y_ok = $8091B0, error
.assert r2u_l_dx_neg = $8091B9, error
.assert r2u_l_dx_pos = $8091BC, error
.assert r2u_l_x_low = $8091C5, error
.assert r2u_l_emit = $8091CA, error
.assert r2u_l_store = $8091E4, error
.assert r2u_l_full = $8091F0, error
.assert r2u_l_rtl = $8091F6, error
r2m_s_dy:           lda a:$0000,x               ; $80:91F7: dy in the high byte
                    and #$FF00
                    bpl r2m_s_dy_pos
r2m_s_dy_neg:       ora #$00FF                  ; $80:91FF
r2m_s_dy_pos:       xba                         ; $80:9202
                    clc
                    adc z:$1A
                    cmp #$00F0
                    bcc r2m_s_y_ok
r2m_s_y_low:        cmp #$FFF0                  ; $80:920B
                    bcc r2m_skip
r2m_s_y_ok:         tay                         ; $80:9210: Y = y
                    lda a:$0001,x               ; dx in the high byte
                    and #$FF00
                    bpl r2m_s_dx_pos
r2m_s_dx_neg:       ora #$00FF                  ; $80:9219
r2m_s_dx_pos:       xba                         ; $80:921C
                    sta z:$08                   ; PieceOffsetX
                    lda z:$18
                    sec
                    sbc z:$08
                    cmp #$0100
                    bcc r2m_s_emit
r2m_s_x_low:        cmp #$FFF0                  ; $80:9229
                    bcc r2m_skip
r2m_s_emit:         sep #$20                    ; $80:922E
.a8
                    pha                         ; x
                    tya
                    pha                         ; y
                    lda a:$0003,x
                    pha                         ; tile
                    lda a:$0004,x
                    and #$C1
                    eor z:$0E                   ; AttributeBase
                    pha                         ; attribute
                    xba
                    lsr a                       ; carry = x bit 8
                    ror z:$00
                    lsr z:$00                   ; size 0
                    bcc r2m_skip
r2m_s_store:        lda z:$00                   ; $80:9247: a complete high-table byte
                    sta ($02)
                    lda #$80
                    sta z:$00
                    inc z:$02
                    bne r2m_skip
r2m_s_full:         rep #$20                    ; $80:9253: the image is full
.a16
                    lda z:$04
                    tcs
                    plb
r2m_s_rtl:          rtl                         ; $80:9259
r2m_start:          lda z:$00,x                 ; $80:925A: the slot's metasprite
                    tax
                    lda a:$0000,x
                    and #$00FF
                    sta z:$FA                   ; PiecesLeft
r2m_head:           lda a:$0004,x               ; $80:9265
                    and #$0010
                    beq r2m_s_dy
r2m_large:          bra r2m_l_dy                ; $80:926D
r2m_skip:           rep #$20                    ; $80:926F
r2m_next:           inx                         ; $80:9271
                    inx
                    inx
                    inx
                    dec z:$FA
                    bne r2m_head
r2m_done:           jmp .loword(walk2_next)     ; $80:9279
r2m_l_dy:           lda a:$0000,x               ; $80:927C: dy in the high byte
                    and #$FF00
                    bpl r2m_l_dy_pos
r2m_l_dy_neg:       ora #$00FF                  ; $80:9284
r2m_l_dy_pos:       xba                         ; $80:9287
                    clc
                    adc z:$1E
                    cmp #$00F0
                    bcc r2m_l_y_ok
r2m_l_y_low:        cmp #$FFF0                  ; $80:9290
                    bcc r2m_skip
r2m_l_y_ok:         tay                         ; $80:9295: Y = y
                    lda a:$0001,x               ; dx in the high byte
                    and #$FF00
                    bpl r2m_l_dx_pos
r2m_l_dx_neg:       ora #$00FF                  ; $80:929E
r2m_l_dx_pos:       xba                         ; $80:92A1
                    sta z:$08                   ; PieceOffsetX
                    lda z:$1C
                    sec
                    sbc z:$08
                    cmp #$0100
                    bcc r2m_l_emit
r2m_l_x_low:        cmp #$FFF0                  ; $80:92AE
                    bcc r2m_skip
r2m_l_emit:         sep #$20                    ; $80:92B3
.a8
                    pha                         ; x
                    tya
                    pha                         ; y
                    lda a:$0003,x
                    pha                         ; tile
                    lda a:$0004,x
                    and #$C1
                    eor z:$0E                   ; AttributeBase
                    pha                         ; attribute
                    xba
                    lsr a                       ; carry = x bit 8
                    ror z:$00
                    sec
                    ror z:$00                   ; size 1
                    bcc r2m_skip
r2m_l_store:        lda z:$00                   ; $80:92CD: a complete high-table byte
                    sta ($02)
                    lda #$80
                    sta z:$00
                    inc z:$02
                    bne r2m_skip
r2m_l_full:         rep #$20                    ; $80:92D9: the image is full
.a16
                    lda z:$04
                    tcs
                    plb
r2m_l_rtl:          rtl                         ; $80:92DF
.assert r2m_s_dy = $8091F7, error
.assert r2m_s_dy_neg = $8091FF, error
.assert r2m_s_dy_pos = $809202, error
.assert r2m_s_y_low = $80920B, error
.assert r2m_s_y_ok = $809210, error
.assert r2m_s_dx_neg = $809219, error
.assert r2m_s_dx_pos = $80921C, error
.assert r2m_s_x_low = $809229, error
.assert r2m_s_emit = $80922E, error
.assert r2m_s_store = $809247, error
.assert r2m_s_full = $809253, error
.assert r2m_s_rtl = $809259, error
.assert r2m_start = $80925A, error
.assert r2m_head = $809265, error
.assert r2m_large = $80926D, error
.assert r2m_skip = $80926F, error
.assert r2m_next = $809271, error
.assert r2m_done = $809279, error
.assert r2m_l_dy = $80927C, error
.assert r2m_l_dy_neg = $809284, error
.assert r2m_l_dy_pos = $809287, error
.assert r2m_l_y_low = $809290, error
.assert r2m_l_y_ok = $809295, error
.assert r2m_l_dx_neg = $80929E, error
.assert r2m_l_dx_pos = $8092A1, error
.assert r2m_l_x_low = $8092AE, error
.assert r2m_l_emit = $8092B3, error
.assert r2m_l_store = $8092CD, error
.assert r2m_l_full = $8092D9, error
.assert r2m_l_rtl = $8092DF, error
m2u_s_y:            rep #$20                    ; $80:92E0
.a16
                    lda z:$1A
                    clc
                    adc a:$4000,y               ; dy
                    cmp #$00F0
                    bcc m2u_s_y_ok
m2u_s_y_low:        cmp #$FFE8                  ; $80:92ED
                    bcc m2u_skip
m2u_s_y_ok:         tax                         ; $80:92F2: X = y
                    lda z:$18
                    clc
                    adc a:$2000,y               ; dx
                    cmp #$0100
                    bcc m2u_s_emit
m2u_s_x_low:        cmp #$FFF0                  ; $80:92FE
                    bcc m2u_skip
m2u_s_emit:         sep #$20                    ; $80:9303
.a8
                    pha                         ; x
                    txa
                    pha                         ; y
                    lda a:$6000,y
                    pha                         ; tile
                    lda a:$6001,y
                    and #$C1
                    eor z:$0E                   ; AttributeBase
                    pha                         ; attribute
                    xba
                    lsr a                       ; carry = x bit 8
                    lda z:$00
                    ror a
                    lsr a                       ; size 0
                    bcs m2u_s_store
m2u_s_keep:         sta z:$00                   ; $80:931C
                    iny
                    iny
                    dec z:$FA
                    bne m2u_head
m2u_s_out:          jml $8090DC                 ; $80:9324
m2u_s_store:        sta ($02)                   ; $80:9328: a complete high-table byte
                    lda #$80
                    sta z:$00
                    inc z:$02
                    bne m2u_next
m2u_s_full:         rep #$20                    ; $80:9332: the image is full
.a16
                    lda z:$04
                    tcs
                    plb
m2u_s_rtl:          rtl                         ; $80:9338
.a8
m2u_start:          stx z:$FC                   ; $80:9339: CurrentRecord
                    ldy z:$00,x                 ; the record's metasprite
                    lda a:$0000,y
                    sta z:$FA                   ; PiecesLeft (8 bits)
m2u_head:           lda a:$0001,y               ; $80:9342: the piece's kind
                    bpl m2u_s_y
m2u_large:          bra m2u_l_y                 ; $80:9347
m2u_skip:           sep #$20                    ; $80:9349
m2u_next:           iny                         ; $80:934B
                    iny
                    dec z:$FA
                    bne m2u_head
m2u_out:            jml $8090DC                 ; $80:9351
m2u_l_y:            rep #$20                    ; $80:9355
.a16
                    lda z:$1E
                    clc
                    adc a:$4000,y               ; dy
                    cmp #$00E0
                    bcc m2u_l_y_ok
m2u_l_y_low:        cmp #$FFE0                  ; $80:9362
                    bcc m2u_skip
m2u_l_y_ok:         tax                         ; $80:9367: X = y
                    lda z:$1C
                    clc
                    adc a:$2000,y               ; dx
                    cmp #$0100
                    bcc m2u_l_emit
m2u_l_x_low:        cmp #$FFE0                  ; $80:9373
                    bcc m2u_skip
m2u_l_emit:         sep #$20                    ; $80:9378
.a8
                    pha                         ; x
                    txa
                    pha                         ; y
                    lda a:$6000,y
                    pha                         ; tile
                    lda a:$6001,y
                    and #$C1
                    eor z:$0E                   ; AttributeBase
                    pha                         ; attribute
                    xba
                    lsr a                       ; carry = x bit 8
                    lda z:$00
                    ror a
                    sec
                    ror a                       ; size 1
                    bcs m2u_l_store
m2u_l_keep:         sta z:$00                   ; $80:9392
                    iny
                    iny
                    dec z:$FA
                    bne m2u_head
m2u_l_out:          jml $8090DC                 ; $80:939A
m2u_l_store:        sta ($02)                   ; $80:939E: a complete high-table byte
                    lda #$80
                    sta z:$00
                    inc z:$02
                    bne m2u_next
m2u_l_full:         rep #$20                    ; $80:93A8: the image is full
.a16
                    lda z:$04
                    tcs
                    plb
m2u_l_rtl:          rtl                         ; $80:93AE
.assert m2u_s_y = $8092E0, error
.assert m2u_s_y_low = $8092ED, error
.assert m2u_s_y_ok = $8092F2, error
.assert m2u_s_x_low = $8092FE, error
.assert m2u_s_emit = $809303, error
.assert m2u_s_keep = $80931C, error
.assert m2u_s_out = $809324, error
.assert m2u_s_store = $809328, error
.assert m2u_s_full = $809332, error
.assert m2u_s_rtl = $809338, error
.assert m2u_start = $809339, error
.assert m2u_head = $809342, error
.assert m2u_large = $809347, error
.assert m2u_skip = $809349, error
.assert m2u_next = $80934B, error
.assert m2u_out = $809351, error
.assert m2u_l_y = $809355, error
.assert m2u_l_y_low = $809362, error
.assert m2u_l_y_ok = $809367, error
.assert m2u_l_x_low = $809373, error
.assert m2u_l_emit = $809378, error
.assert m2u_l_keep = $809392, error
.assert m2u_l_out = $80939A, error
.assert m2u_l_store = $80939E, error
.assert m2u_l_full = $8093A8, error
.assert m2u_l_rtl = $8093AE, error
m2m_s_y:            rep #$20                    ; $80:93AF
.a16
                    lda z:$1A
                    clc
                    adc a:$4000,y               ; dy
                    cmp #$00F0
                    bcc m2m_s_y_ok
m2m_s_y_low:        cmp #$FFF0                  ; $80:93BC
                    bcc m2m_skip
m2m_s_y_ok:         tax                         ; $80:93C1: X = y
                    lda z:$18
                    sec
                    sbc a:$2000,y               ; dx
                    cmp #$0100
                    bcc m2m_s_emit
m2m_s_x_low:        cmp #$FFF0                  ; $80:93CD
                    bcc m2m_skip
m2m_s_emit:         sep #$20                    ; $80:93D2
.a8
                    pha                         ; x
                    txa
                    pha                         ; y
                    lda a:$6000,y
                    pha                         ; tile
                    lda a:$6001,y
                    and #$C1
                    eor z:$0E                   ; AttributeBase
                    pha                         ; attribute
                    xba
                    lsr a                       ; carry = x bit 8
                    lda z:$00
                    ror a
                    lsr a                       ; size 0
                    bcs m2m_s_store
m2m_s_keep:         sta z:$00                   ; $80:93EB
                    iny
                    iny
                    dec z:$FA
                    bne m2m_head
m2m_s_out:          jml $8090DC                 ; $80:93F3
m2m_s_store:        sta ($02)                   ; $80:93F7: a complete high-table byte
                    lda #$80
                    sta z:$00
                    inc z:$02
                    bne m2m_next
m2m_s_full:         rep #$20                    ; $80:9401: the image is full
.a16
                    lda z:$04
                    tcs
                    plb
m2m_s_rtl:          rtl                         ; $80:9407
.a8
m2m_start:          stx z:$FC                   ; $80:9408: CurrentRecord
                    ldy z:$00,x                 ; the record's metasprite
                    lda a:$0000,y
                    sta z:$FA                   ; PiecesLeft (8 bits)
m2m_head:           lda a:$0001,y               ; $80:9411: the piece's kind
                    bpl m2m_s_y
m2m_large:          bra m2m_l_y                 ; $80:9416
m2m_skip:           sep #$20                    ; $80:9418
m2m_next:           iny                         ; $80:941A
                    iny
                    dec z:$FA
                    bne m2m_head
m2m_out:            jml $8090DC                 ; $80:9420
m2m_l_y:            rep #$20                    ; $80:9424
.a16
                    lda z:$1E
                    clc
                    adc a:$4000,y               ; dy
                    cmp #$00E0
                    bcc m2m_l_y_ok
m2m_l_y_low:        cmp #$FFE0                  ; $80:9431
                    bcc m2m_skip
m2m_l_y_ok:         tax                         ; $80:9436: X = y
                    lda z:$1C
                    sec
                    sbc a:$2000,y               ; dx
                    cmp #$0100
                    bcc m2m_l_emit
m2m_l_x_low:        cmp #$FFE0                  ; $80:9442
                    bcc m2m_skip
m2m_l_emit:         sep #$20                    ; $80:9447
.a8
                    pha                         ; x
                    txa
                    pha                         ; y
                    lda a:$6000,y
                    pha                         ; tile
                    lda a:$6001,y
                    and #$C1
                    eor z:$0E                   ; AttributeBase
                    pha                         ; attribute
                    xba
                    lsr a                       ; carry = x bit 8
                    lda z:$00
                    ror a
                    sec
                    ror a                       ; size 1
                    bcs m2m_l_store
m2m_l_keep:         sta z:$00                   ; $80:9461
                    iny
                    iny
                    dec z:$FA
                    bne m2m_head
m2m_l_out:          jml $8090DC                 ; $80:9469
m2m_l_store:        sta ($02)                   ; $80:946D: a complete high-table byte
                    lda #$80
                    sta z:$00
                    inc z:$02
                    bne m2m_next
m2m_l_full:         rep #$20                    ; $80:9477: the image is full
.a16
                    lda z:$04
                    tcs
                    plb
m2m_l_rtl:          rtl                         ; $80:947D
.assert m2m_s_y = $8093AF, error
.assert m2m_s_y_low = $8093BC, error
.assert m2m_s_y_ok = $8093C1, error
.assert m2m_s_x_low = $8093CD, error
.assert m2m_s_emit = $8093D2, error
.assert m2m_s_keep = $8093EB, error
.assert m2m_s_out = $8093F3, error
.assert m2m_s_store = $8093F7, error
.assert m2m_s_full = $809401, error
.assert m2m_s_rtl = $809407, error
.assert m2m_start = $809408, error
.assert m2m_head = $809411, error
.assert m2m_large = $809416, error
.assert m2m_skip = $809418, error
.assert m2m_next = $80941A, error
.assert m2m_out = $809420, error
.assert m2m_l_y = $809424, error
.assert m2m_l_y_low = $809431, error
.assert m2m_l_y_ok = $809436, error
.assert m2m_l_x_low = $809442, error
.assert m2m_l_emit = $809447, error
.assert m2m_l_keep = $809461, error
.assert m2m_l_out = $809469, error
.assert m2m_l_store = $80946D, error
.assert m2m_l_full = $809477, error
.assert m2m_l_rtl = $80947D, error

; ---- $80:9539 walk 1: set-up of a record with a WRAM metasprite, the
; frame entry $80:957B and walk 1 over the display list ----
.segment "R809539"
.org $809539
.a16
.i16
w1_ram_setup:       rep #$20                    ; $80:9539
                    lda z:$08,x                 ; x
                    sec
                    sbc #$0004
                    sta z:$18                   ; SmallOriginX
                    sec
                    sbc #$0004
                    sta z:$1C                   ; LargeOriginX
                    lda z:$0C,x                 ; y
                    clc
                    adc z:$10,x                 ; + height
                    sec
                    sbc #$0004
                    sta z:$1A                   ; SmallOriginY
                    sec
                    sbc #$0004
                    sta z:$1E                   ; LargeOriginY
                    lda z:$02,x
                    sta z:$0E                   ; TileBase, AttributeBase
                    sep #$20
                    lda #$7E
                    pha
                    plb                         ; DB = $7E through the next free OAM byte
                    lda z:$05,x
                    bmi w1_ram_prio             ; own priority
w1_ram_default:     lda z:$7C                   ; $80:9568: DefaultPriority
w1_ram_prio:        and #$30                    ; $80:956A
                    ora z:$04,x
                    and #$F0
                    tsb z:$0F
                    asl a                       ; N = horizontal flip
                    bpl w1_ram_plain
w1_ram_flip:        jmp .loword(m1m_start)      ; $80:9575
w1_ram_plain:       jmp .loword(m1u_start)      ; $80:9578
.a16
frame_entry:        rep #$30                    ; $80:957B
                    lda z:$50                   ; ObjectLayoutMode
                    bne frame_match
frame_screen:       jsr $9A9E                       ; $80:9581
frame_screen_ret:   phb                         ; $80:9584
                    tsc
                    sta z:$04                   ; BuilderStackSave
                    lda #$03DF
                    tcs                         ; S = the OAM write pointer
                    lda #$0080
                    sta z:$00
                    lda #$03E0
                    sta z:$02
                    bra walk1_first
frame_match:        phb                         ; $80:9598
                    tsc
                    sta z:$04
                    lda z:$76                   ; frame counter
                    lsr a
                    bcs frame_odd
frame_even:         lsr a                       ; $80:95A1
                    bcs frame_walk
frame_list:         jsr $9B04                       ; $80:95A4
frame_list_ret:     bra frame_walk              ; $80:95A7
frame_odd:          ldy z:$E4                   ; $80:95A9: ReservedOamMode
                    cpy #$0000
                    beq frame_full_image
frame_markers:      jmp .loword(marker_copy)    ; $80:95B0
frame_preset:       stz a:$03E0                 ; $80:95B3
                    stz a:$03E2
                    lda #$8000
                    sta a:$03E4
                    lda #$802A
                    sta a:$03E6
frame_walk:         lda z:$E4                   ; $80:95C5
                    bne frame_reserved
frame_full_image:   lda #$03DF                  ; $80:95C9
                    tcs
                    lda #$03E0
                    bra frame_pointer
frame_reserved:     lda #$035F                  ; $80:95D2: entries 0-31 kept
                    tcs
                    lda #$03E8
frame_pointer:      sta z:$02                   ; $80:95D9: OamHighPointer
                    lda #$0080
                    sta z:$00                   ; OamHighBits
walk1_first:        ldy #$1D40                  ; $80:95E0
walk1_cell:         ldx z:$00,y                 ; $80:95E3: the record
                    beq walk1_end
walk1_record:       sty z:$FE                   ; $80:95E7: ListCursor
                    ldy z:$00,x                 ; the metasprite
                    beq walk1_skip
walk1_kind:         bmi w1_rom_setup            ; $80:95ED
walk1_ram:          jmp .loword(w1_ram_setup)   ; $80:95EF
w1_rom_setup:       lda z:$08,x                 ; $80:95F2
                    sec
                    sbc #$0004
                    sta z:$18
                    sec
                    sbc #$0004
                    sta z:$1C
                    lda z:$0C,x
                    clc
                    adc z:$10,x
                    sec
                    sbc #$0004
                    sta z:$1A
                    sec
                    sbc #$0004
                    sta z:$1E
                    lda z:$02,x
                    sta z:$0E
                    sep #$20
                    lda #$88
                    pha
                    plb
                    lda z:$05,x
                    bmi w1_rom_prio
w1_rom_default:     lda z:$7C                   ; $80:961F
w1_rom_prio:        and #$30                    ; $80:9621
                    ora z:$04,x
                    and #$F0
                    tsb z:$0F
                    asl a
                    rep #$20
                    bpl w1_rom_plain
w1_rom_flip:        jmp .loword(r1m_start)      ; $80:962E
w1_rom_plain:       jmp .loword(r1u_start)      ; $80:9631
walk1_skip:         rep #$20                    ; $80:9634
walk1_next:         ldy z:$FE                   ; $80:9636
                    iny
                    iny
                    bra walk1_cell
walk1_end:          lda z:$50                   ; $80:963C
                    beq walk1_to_screen
walk1_match:        lda z:$E4                   ; $80:9640
                    beq walk1_to_match
walk1_hide:         lda #$F0F0                  ; $80:9644
                    ldy z:$C0                   ; match situation
                    cpy #$000E
                    beq walk1_hide_last
walk1_hide_27:      sta a:$0372                 ; $80:964E: entries 27 and 28
                    sta a:$036E
walk1_hide_last:    sta a:$036A                 ; $80:9654: entries 29-31
                    sta a:$0366
                    sta a:$0362
walk1_to_match:     jmp .loword(walk2_match)    ; $80:965D
walk1_to_screen:    jmp .loword(walk2_screen)   ; $80:9660
.assert w1_ram_setup = $809539, error
.assert w1_ram_default = $809568, error
.assert w1_ram_prio = $80956A, error
.assert w1_ram_flip = $809575, error
.assert w1_ram_plain = $809578, error
.assert frame_entry = $80957B, error
.assert frame_screen = $809581, error
.assert frame_screen_ret = $809584, error
.assert frame_match = $809598, error
.assert frame_even = $8095A1, error
.assert frame_list = $8095A4, error
.assert frame_list_ret = $8095A7, error
.assert frame_odd = $8095A9, error
.assert frame_markers = $8095B0, error
.assert frame_preset = $8095B3, error
.assert frame_walk = $8095C5, error
.assert frame_full_image = $8095C9, error
.assert frame_reserved = $8095D2, error
.assert frame_pointer = $8095D9, error
.assert walk1_first = $8095E0, error
.assert walk1_cell = $8095E3, error
.assert walk1_record = $8095E7, error
.assert walk1_kind = $8095ED, error
.assert walk1_ram = $8095EF, error
.assert w1_rom_setup = $8095F2, error
.assert w1_rom_default = $80961F, error
.assert w1_rom_prio = $809621, error
.assert w1_rom_flip = $80962E, error
.assert w1_rom_plain = $809631, error
.assert walk1_skip = $809634, error
.assert walk1_next = $809636, error
.assert walk1_end = $80963C, error
.assert walk1_match = $809640, error
.assert walk1_hide = $809644, error
.assert walk1_hide_27 = $80964E, error
.assert walk1_hide_last = $809654, error
.assert walk1_to_match = $80965D, error
.assert walk1_to_screen = $809660, error

; Walk 1's piece loops: bank $88 unmirrored ($96DB) and mirrored ($97F3),
; bank $7E unmirrored ($9908) and mirrored ($9A09).
.a16
r1u_s_dy:           lda a:$0000,x               ; $80:9663: dy in the high byte
                    and #$FF00
                    bpl r1u_s_dy_pos
r1u_s_dy_neg:       ora #$00FF                  ; $80:966B
r1u_s_dy_pos:       xba                         ; $80:966E: dy sign-extended
                    clc
                    adc z:$1A
                    cmp #$00F0
                    bcc r1u_s_y_ok
r1u_s_y_low:        cmp #$FFF0                  ; $80:9677
                    bcc r1u_skip
r1u_s_y_ok:         tay                         ; $80:967C: Y = y
                    lda a:$0001,x               ; dx in the high byte
                    and #$FF00
                    bpl r1u_s_dx_pos
r1u_s_dx_neg:       ora #$00FF                  ; $80:9685
r1u_s_dx_pos:       xba                         ; $80:9688
                    clc
                    adc z:$18
                    cmp #$0100
                    bcc r1u_s_emit
r1u_s_x_low:        cmp #$FFF0                  ; $80:9691
                    bcc r1u_skip
r1u_s_emit:         sep #$20                    ; $80:9696
.a8
                    pha                         ; x
                    tya
                    pha                         ; y
                    lda a:$0003,x
                    clc
                    adc z:$0E                   ; TileBase
                    pha                         ; tile
                    lda a:$0004,x
                    bit #$20
                    beq r1u_s_attr_plain
r1u_s_attr_adj:     and #$C1                    ; $80:96A9: palette adjust
                    eor z:$0F
                    bit #$08
                    beq r1u_s_pal_low
r1u_s_pal_high:     ora #$02                    ; $80:96B1
                    bra r1u_s_attr_push
r1u_s_pal_low:      and #$F3                    ; $80:96B5
                    ora #$08
                    bra r1u_s_attr_push
r1u_s_attr_plain:   and #$C1                    ; $80:96BB
                    eor z:$0F
r1u_s_attr_push:    pha                         ; $80:96BF: attribute
                    xba
                    lsr a                       ; carry = x bit 8
                    ror z:$00
                    lsr z:$00                   ; size 0
                    bcc r1u_skip
r1u_s_store:        lda z:$00                   ; $80:96C8: a complete high-table byte
                    sta ($02)
                    lda #$80
                    sta z:$00
                    inc z:$02
                    bne r1u_skip
r1u_s_full:         rep #$20                    ; $80:96D4: the image is full
.a16
                    lda z:$04
                    tcs
                    plb
r1u_s_rtl:          rtl                         ; $80:96DA
r1u_start:          lda z:$00,x                 ; $80:96DB: the record's metasprite
                    tax
                    lda a:$0000,x
                    and #$00FF
                    sta z:$FA                   ; PiecesLeft
r1u_head:           lda a:$0004,x               ; $80:96E6
                    and #$0010
                    bne r1u_l_dy
r1u_small:          jmp .loword(r1u_s_dy)       ; $80:96EE
r1u_skip:           rep #$20                    ; $80:96F1
.a16
r1u_next:           inx                         ; $80:96F3
                    inx
                    inx
                    inx
                    dec z:$FA
                    bne r1u_head
r1u_done:           jmp .loword(walk1_next)     ; $80:96FB
r1u_l_dy:           lda a:$0000,x               ; $80:96FE: dy in the high byte
                    and #$FF00
                    bpl r1u_l_dy_pos
r1u_l_dy_neg:       ora #$00FF                  ; $80:9706
r1u_l_dy_pos:       xba                         ; $80:9709: dy sign-extended
                    clc
                    adc z:$1E
                    cmp #$00F0
                    bcc r1u_l_y_ok
r1u_l_y_low:        cmp #$FFF0                  ; $80:9712
                    bcc r1u_skip
r1u_l_y_ok:         tay                         ; $80:9717: Y = y
                    lda a:$0001,x               ; dx in the high byte
                    and #$FF00
                    bpl r1u_l_dx_pos
r1u_l_dx_neg:       ora #$00FF                  ; $80:9720
r1u_l_dx_pos:       xba                         ; $80:9723
                    clc
                    adc z:$1C
                    cmp #$0100
                    bcc r1u_l_emit
r1u_l_x_low:        cmp #$FFF0                  ; $80:972C
                    bcc r1u_skip
r1u_l_emit:         sep #$20                    ; $80:9731
.a8
                    pha                         ; x
                    tya
                    pha                         ; y
                    lda a:$0003,x
                    clc
                    adc z:$0E                   ; TileBase
                    pha                         ; tile
                    lda a:$0004,x
                    bit #$20
                    beq r1u_l_attr_plain
r1u_l_attr_adj:     and #$C1                    ; $80:9744: palette adjust
                    eor z:$0F
                    bit #$08
                    beq r1u_l_pal_low
r1u_l_pal_high:     ora #$02                    ; $80:974C
                    bra r1u_l_attr_push
r1u_l_pal_low:      and #$F3                    ; $80:9750
                    ora #$08
                    bra r1u_l_attr_push
r1u_l_attr_plain:   and #$C1                    ; $80:9756
                    eor z:$0F
r1u_l_attr_push:    pha                         ; $80:975A: attribute
                    xba
                    lsr a                       ; carry = x bit 8
                    ror z:$00
                    sec
                    ror z:$00                   ; size 1
                    bcc r1u_skip
r1u_l_store:        lda z:$00                   ; $80:9764: a complete high-table byte
                    sta ($02)
                    lda #$80
                    sta z:$00
                    inc z:$02
                    bne r1u_skip
r1u_l_full:         rep #$20                    ; $80:9770: the image is full
.a16
                    lda z:$04
                    tcs
                    plb
r1u_l_rtl:          rtl                         ; $80:9776
.assert r1u_s_dy = $809663, error
.assert r1u_s_dy_neg = $80966B, error
.assert r1u_s_dy_pos = $80966E, error
.assert r1u_s_y_low = $809677, error
.assert r1u_s_y_ok = $80967C, error
.assert r1u_s_dx_neg = $809685, error
.assert r1u_s_dx_pos = $809688, error
.assert r1u_s_x_low = $809691, error
.assert r1u_s_emit = $809696, error
.assert r1u_s_attr_adj = $8096A9, error
.assert r1u_s_pal_high = $8096B1, error
.assert r1u_s_pal_low = $8096B5, error
.assert r1u_s_attr_plain = $8096BB, error
.assert r1u_s_attr_push = $8096BF, error
.assert r1u_s_store = $8096C8, error
.assert r1u_s_full = $8096D4, error
.assert r1u_s_rtl = $8096DA, error
.assert r1u_start = $8096DB, error
.assert r1u_head = $8096E6, error
.assert r1u_small = $8096EE, error
.assert r1u_skip = $8096F1, error
.assert r1u_next = $8096F3, error
.assert r1u_done = $8096FB, error
.assert r1u_l_dy = $8096FE, error
.assert r1u_l_dy_neg = $809706, error
.assert r1u_l_dy_pos = $809709, error
.assert r1u_l_y_low = $809712, error
.assert r1u_l_y_ok = $809717, error
.assert r1u_l_dx_neg = $809720, error
.assert r1u_l_dx_pos = $809723, error
.assert r1u_l_x_low = $80972C, error
.assert r1u_l_emit = $809731, error
.assert r1u_l_attr_adj = $809744, error
.assert r1u_l_pal_high = $80974C, error
.assert r1u_l_pal_low = $809750, error
.assert r1u_l_attr_plain = $809756, error
.assert r1u_l_attr_push = $80975A, error
.assert r1u_l_store = $809764, error
.assert r1u_l_full = $809770, error
.assert r1u_l_rtl = $809776, error
r1m_s_dy:           lda a:$0000,x               ; $80:9777: dy in the high byte
                    and #$FF00
                    bpl r1m_s_dy_pos
r1m_s_dy_neg:       ora #$00FF                  ; $80:977F
r1m_s_dy_pos:       xba                         ; $80:9782: dy sign-extended
                    clc
                    adc z:$1A
                    cmp #$00F0
                    bcc r1m_s_y_ok
r1m_s_y_low:        cmp #$FFF0                  ; $80:978B
                    bcc r1m_skip
r1m_s_y_ok:         tay                         ; $80:9790: Y = y
                    lda a:$0001,x               ; dx in the high byte
                    and #$FF00
                    bpl r1m_s_dx_pos
r1m_s_dx_neg:       ora #$00FF                  ; $80:9799
r1m_s_dx_pos:       xba                         ; $80:979C
                    sta z:$08                   ; PieceOffsetX
                    lda z:$18
                    sec
                    sbc z:$08
                    cmp #$0100
                    bcc r1m_s_emit
r1m_s_x_low:        cmp #$FFF0                  ; $80:97A9
                    bcc r1m_skip
r1m_s_emit:         sep #$20                    ; $80:97AE
.a8
                    pha                         ; x
                    tya
                    pha                         ; y
                    lda a:$0003,x
                    clc
                    adc z:$0E                   ; TileBase
                    pha                         ; tile
                    lda a:$0004,x
                    bit #$20
                    beq r1m_s_attr_plain
r1m_s_attr_adj:     and #$C1                    ; $80:97C1: palette adjust
                    eor z:$0F
                    bit #$08
                    beq r1m_s_pal_low
r1m_s_pal_high:     ora #$02                    ; $80:97C9
                    bra r1m_s_attr_push
r1m_s_pal_low:      and #$F3                    ; $80:97CD
                    ora #$08
                    bra r1m_s_attr_push
r1m_s_attr_plain:   and #$C1                    ; $80:97D3
                    eor z:$0F
r1m_s_attr_push:    pha                         ; $80:97D7: attribute
                    xba
                    lsr a                       ; carry = x bit 8
                    ror z:$00
                    lsr z:$00                   ; size 0
                    bcc r1m_skip
r1m_s_store:        lda z:$00                   ; $80:97E0: a complete high-table byte
                    sta ($02)
                    lda #$80
                    sta z:$00
                    inc z:$02
                    bne r1m_skip
r1m_s_full:         rep #$20                    ; $80:97EC: the image is full
.a16
                    lda z:$04
                    tcs
                    plb
r1m_s_rtl:          rtl                         ; $80:97F2
r1m_start:          lda z:$00,x                 ; $80:97F3: the record's metasprite
                    tax
                    lda a:$0000,x
                    and #$00FF
                    sta z:$FA                   ; PiecesLeft
r1m_head:           lda a:$0004,x               ; $80:97FE
                    and #$0010
                    bne r1m_l_dy
r1m_small:          jmp .loword(r1m_s_dy)       ; $80:9806
r1m_skip:           rep #$20                    ; $80:9809
.a16
r1m_next:           inx                         ; $80:980B
                    inx
                    inx
                    inx
                    dec z:$FA
                    bne r1m_head
r1m_done:           jmp .loword(walk1_next)     ; $80:9813
r1m_l_dy:           lda a:$0000,x               ; $80:9816: dy in the high byte
                    and #$FF00
                    bpl r1m_l_dy_pos
r1m_l_dy_neg:       ora #$00FF                  ; $80:981E
r1m_l_dy_pos:       xba                         ; $80:9821: dy sign-extended
                    clc
                    adc z:$1E
                    cmp #$00F0
                    bcc r1m_l_y_ok
r1m_l_y_low:        cmp #$FFF0                  ; $80:982A
                    bcc r1m_skip
r1m_l_y_ok:         tay                         ; $80:982F: Y = y
                    lda a:$0001,x               ; dx in the high byte
                    and #$FF00
                    bpl r1m_l_dx_pos
r1m_l_dx_neg:       ora #$00FF                  ; $80:9838
r1m_l_dx_pos:       xba                         ; $80:983B
                    sta z:$08                   ; PieceOffsetX
                    lda z:$1C
                    sec
                    sbc z:$08
                    cmp #$0100
                    bcc r1m_l_emit
r1m_l_x_low:        cmp #$FFF0                  ; $80:9848
                    bcc r1m_skip
r1m_l_emit:         sep #$20                    ; $80:984D
.a8
                    pha                         ; x
                    tya
                    pha                         ; y
                    lda a:$0003,x
                    clc
                    adc z:$0E                   ; TileBase
                    pha                         ; tile
                    lda a:$0004,x
                    bit #$20
                    beq r1m_l_attr_plain
r1m_l_attr_adj:     and #$C1                    ; $80:9860: palette adjust
                    eor z:$0F
                    bit #$08
                    beq r1m_l_pal_low
r1m_l_pal_high:     ora #$02                    ; $80:9868
                    bra r1m_l_attr_push
r1m_l_pal_low:      and #$F3                    ; $80:986C
                    ora #$08
                    bra r1m_l_attr_push
r1m_l_attr_plain:   and #$C1                    ; $80:9872
                    eor z:$0F
r1m_l_attr_push:    pha                         ; $80:9876: attribute
                    xba
                    lsr a                       ; carry = x bit 8
                    ror z:$00
                    sec
                    ror z:$00                   ; size 1
                    bcc r1m_skip
r1m_l_store:        lda z:$00                   ; $80:9880: a complete high-table byte
                    sta ($02)
                    lda #$80
                    sta z:$00
                    inc z:$02
                    beq r1m_l_full
r1m_l_store_on:     jmp .loword(r1m_skip)       ; $80:988C
r1m_l_full:         rep #$20                    ; $80:988F: the image is full
.a16
                    lda z:$04
                    tcs
                    plb
r1m_l_rtl:          rtl                         ; $80:9895
.assert r1m_s_dy = $809777, error
.assert r1m_s_dy_neg = $80977F, error
.assert r1m_s_dy_pos = $809782, error
.assert r1m_s_y_low = $80978B, error
.assert r1m_s_y_ok = $809790, error
.assert r1m_s_dx_neg = $809799, error
.assert r1m_s_dx_pos = $80979C, error
.assert r1m_s_x_low = $8097A9, error
.assert r1m_s_emit = $8097AE, error
.assert r1m_s_attr_adj = $8097C1, error
.assert r1m_s_pal_high = $8097C9, error
.assert r1m_s_pal_low = $8097CD, error
.assert r1m_s_attr_plain = $8097D3, error
.assert r1m_s_attr_push = $8097D7, error
.assert r1m_s_store = $8097E0, error
.assert r1m_s_full = $8097EC, error
.assert r1m_s_rtl = $8097F2, error
.assert r1m_start = $8097F3, error
.assert r1m_head = $8097FE, error
.assert r1m_small = $809806, error
.assert r1m_skip = $809809, error
.assert r1m_next = $80980B, error
.assert r1m_done = $809813, error
.assert r1m_l_dy = $809816, error
.assert r1m_l_dy_neg = $80981E, error
.assert r1m_l_dy_pos = $809821, error
.assert r1m_l_y_low = $80982A, error
.assert r1m_l_y_ok = $80982F, error
.assert r1m_l_dx_neg = $809838, error
.assert r1m_l_dx_pos = $80983B, error
.assert r1m_l_x_low = $809848, error
.assert r1m_l_emit = $80984D, error
.assert r1m_l_attr_adj = $809860, error
.assert r1m_l_pal_high = $809868, error
.assert r1m_l_pal_low = $80986C, error
.assert r1m_l_attr_plain = $809872, error
.assert r1m_l_attr_push = $809876, error
.assert r1m_l_store = $809880, error
.assert r1m_l_store_on = $80988C, error
.assert r1m_l_full = $80988F, error
.assert r1m_l_rtl = $809895, error
m1u_s_y:            rep #$20                    ; $80:9896
.a16
                    lda z:$1A
                    clc
                    adc a:$4000,y               ; dy
                    cmp #$00F0
                    bcc m1u_s_y_ok
m1u_s_y_low:        cmp #$FFE8                  ; $80:98A3
                    bcc m1u_skip
m1u_s_y_ok:         tax                         ; $80:98A8: X = y
                    lda z:$18
                    clc
                    adc a:$2000,y               ; dx
                    cmp #$0100
                    bcc m1u_s_emit
m1u_s_x_low:        cmp #$FFF0                  ; $80:98B4
                    bcc m1u_skip
m1u_s_emit:         sep #$20                    ; $80:98B9
.a8
                    pha                         ; x
                    txa
                    pha                         ; y
                    lda a:$6000,y
                    clc
                    adc z:$0E                   ; TileBase
                    pha                         ; tile
                    lda a:$6001,y
                    bit #$20
                    beq m1u_s_attr_plain
m1u_s_attr_adj:     and #$C1                    ; $80:98CC: palette adjust
                    eor z:$0F
                    bit #$08
                    beq m1u_s_pal_low
m1u_s_pal_high:     ora #$02                    ; $80:98D4
                    bra m1u_s_attr_push
m1u_s_pal_low:      and #$F3                    ; $80:98D8
                    ora #$08
                    bra m1u_s_attr_push
m1u_s_attr_plain:   and #$C1                    ; $80:98DE
                    eor z:$0F
m1u_s_attr_push:    pha                         ; $80:98E2: attribute
                    xba
                    lsr a                       ; carry = x bit 8
                    lda z:$00
                    ror a
                    lsr a                       ; size 0
                    bcs m1u_s_store
m1u_s_keep:         sta z:$00                   ; $80:98EB
                    iny
                    iny
                    dec z:$FA
                    bne m1u_head
m1u_s_out:          jml $809634                 ; $80:98F3
m1u_s_store:        sta ($02)                   ; $80:98F7: a complete high-table byte
                    lda #$80
                    sta z:$00
                    inc z:$02
                    bne m1u_next
m1u_s_full:         rep #$20                    ; $80:9901: the image is full
.a16
                    lda z:$04
                    tcs
                    plb
m1u_s_rtl:          rtl                         ; $80:9907
.a8
m1u_start:          stx z:$FC                   ; $80:9908: CurrentRecord
                    ldy z:$00,x                 ; the record's metasprite
                    lda a:$0000,y
                    sta z:$FA                   ; PiecesLeft (8 bits)
m1u_head:           lda a:$0001,y               ; $80:9911: the piece's kind
                    bpl m1u_s_y
m1u_large:          bra m1u_l_y                 ; $80:9916
m1u_skip:           sep #$20                    ; $80:9918
m1u_next:           iny                         ; $80:991A
                    iny
                    dec z:$FA
                    bne m1u_head
m1u_out:            jml $809634                 ; $80:9920
m1u_l_y:            rep #$20                    ; $80:9924
.a16
                    lda z:$1E
                    clc
                    adc a:$4000,y               ; dy
                    cmp #$00E0
                    bcc m1u_l_y_ok
m1u_l_y_low:        cmp #$FFE0                  ; $80:9931
                    bcc m1u_skip
m1u_l_y_ok:         tax                         ; $80:9936: X = y
                    lda z:$1C
                    clc
                    adc a:$2000,y               ; dx
                    cmp #$0100
                    bcc m1u_l_emit
m1u_l_x_low:        cmp #$FFE0                  ; $80:9942
                    bcc m1u_skip
m1u_l_emit:         sep #$20                    ; $80:9947
.a8
                    pha                         ; x
                    txa
                    pha                         ; y
                    lda a:$6000,y
                    clc
                    adc z:$0E                   ; TileBase
                    pha                         ; tile
                    lda a:$6001,y
                    bit #$20
                    beq m1u_l_attr_plain
m1u_l_attr_adj:     and #$C1                    ; $80:995A: palette adjust
                    eor z:$0F
                    bit #$08
                    beq m1u_l_pal_low
m1u_l_pal_high:     ora #$02                    ; $80:9962
                    bra m1u_l_attr_push
m1u_l_pal_low:      and #$F3                    ; $80:9966
                    ora #$08
                    bra m1u_l_attr_push
m1u_l_attr_plain:   and #$C1                    ; $80:996C
                    eor z:$0F
m1u_l_attr_push:    pha                         ; $80:9970: attribute
                    xba
                    lsr a                       ; carry = x bit 8
                    lda z:$00
                    ror a
                    sec
                    ror a                       ; size 1
                    bcs m1u_l_store
m1u_l_keep:         sta z:$00                   ; $80:997A
                    iny
                    iny
                    dec z:$FA
                    bne m1u_head
m1u_l_out:          jml $809634                 ; $80:9982
m1u_l_store:        sta ($02)                   ; $80:9986: a complete high-table byte
                    lda #$80
                    sta z:$00
                    inc z:$02
                    bne m1u_next
m1u_l_full:         rep #$20                    ; $80:9990: the image is full
.a16
                    lda z:$04
                    tcs
                    plb
m1u_l_rtl:          rtl                         ; $80:9996
.assert m1u_s_y = $809896, error
.assert m1u_s_y_low = $8098A3, error
.assert m1u_s_y_ok = $8098A8, error
.assert m1u_s_x_low = $8098B4, error
.assert m1u_s_emit = $8098B9, error
.assert m1u_s_attr_adj = $8098CC, error
.assert m1u_s_pal_high = $8098D4, error
.assert m1u_s_pal_low = $8098D8, error
.assert m1u_s_attr_plain = $8098DE, error
.assert m1u_s_attr_push = $8098E2, error
.assert m1u_s_keep = $8098EB, error
.assert m1u_s_out = $8098F3, error
.assert m1u_s_store = $8098F7, error
.assert m1u_s_full = $809901, error
.assert m1u_s_rtl = $809907, error
.assert m1u_start = $809908, error
.assert m1u_head = $809911, error
.assert m1u_large = $809916, error
.assert m1u_skip = $809918, error
.assert m1u_next = $80991A, error
.assert m1u_out = $809920, error
.assert m1u_l_y = $809924, error
.assert m1u_l_y_low = $809931, error
.assert m1u_l_y_ok = $809936, error
.assert m1u_l_x_low = $809942, error
.assert m1u_l_emit = $809947, error
.assert m1u_l_attr_adj = $80995A, error
.assert m1u_l_pal_high = $809962, error
.assert m1u_l_pal_low = $809966, error
.assert m1u_l_attr_plain = $80996C, error
.assert m1u_l_attr_push = $809970, error
.assert m1u_l_keep = $80997A, error
.assert m1u_l_out = $809982, error
.assert m1u_l_store = $809986, error
.assert m1u_l_full = $809990, error
.assert m1u_l_rtl = $809996, error
m1m_s_y:            rep #$20                    ; $80:9997
.a16
                    lda z:$1A
                    clc
                    adc a:$4000,y               ; dy
                    cmp #$00F0
                    bcc m1m_s_y_ok
m1m_s_y_low:        cmp #$FFF0                  ; $80:99A4
                    bcc m1m_skip
m1m_s_y_ok:         tax                         ; $80:99A9: X = y
                    lda z:$18
                    sec
                    sbc a:$2000,y               ; dx
                    cmp #$0100
                    bcc m1m_s_emit
m1m_s_x_low:        cmp #$FFF0                  ; $80:99B5
                    bcc m1m_skip
m1m_s_emit:         sep #$20                    ; $80:99BA
.a8
                    pha                         ; x
                    txa
                    pha                         ; y
                    lda a:$6000,y
                    clc
                    adc z:$0E                   ; TileBase
                    pha                         ; tile
                    lda a:$6001,y
                    bit #$20
                    beq m1m_s_attr_plain
m1m_s_attr_adj:     and #$C1                    ; $80:99CD: palette adjust
                    eor z:$0F
                    bit #$08
                    beq m1m_s_pal_low
m1m_s_pal_high:     ora #$02                    ; $80:99D5
                    bra m1m_s_attr_push
m1m_s_pal_low:      and #$F3                    ; $80:99D9
                    ora #$08
                    bra m1m_s_attr_push
m1m_s_attr_plain:   and #$C1                    ; $80:99DF
                    eor z:$0F
m1m_s_attr_push:    pha                         ; $80:99E3: attribute
                    xba
                    lsr a                       ; carry = x bit 8
                    lda z:$00
                    ror a
                    lsr a                       ; size 0
                    bcs m1m_s_store
m1m_s_keep:         sta z:$00                   ; $80:99EC
                    iny
                    iny
                    dec z:$FA
                    bne m1m_head
m1m_s_out:          jml $809634                 ; $80:99F4
m1m_s_store:        sta ($02)                   ; $80:99F8: a complete high-table byte
                    lda #$80
                    sta z:$00
                    inc z:$02
                    bne m1m_next
m1m_s_full:         rep #$20                    ; $80:9A02: the image is full
.a16
                    lda z:$04
                    tcs
                    plb
m1m_s_rtl:          rtl                         ; $80:9A08
.a8
m1m_start:          stx z:$FC                   ; $80:9A09: CurrentRecord
                    ldy z:$00,x                 ; the record's metasprite
                    lda a:$0000,y
                    sta z:$FA                   ; PiecesLeft (8 bits)
m1m_head:           lda a:$0001,y               ; $80:9A12: the piece's kind
                    bpl m1m_s_y
m1m_large:          bra m1m_l_y                 ; $80:9A17
m1m_skip:           sep #$20                    ; $80:9A19
m1m_next:           iny                         ; $80:9A1B
                    iny
                    dec z:$FA
                    bne m1m_head
m1m_out:            jml $809634                 ; $80:9A21
m1m_l_y:            rep #$20                    ; $80:9A25
.a16
                    lda z:$1E
                    clc
                    adc a:$4000,y               ; dy
                    cmp #$00E0
                    bcc m1m_l_y_ok
m1m_l_y_low:        cmp #$FFE0                  ; $80:9A32
                    bcc m1m_skip
m1m_l_y_ok:         tax                         ; $80:9A37: X = y
                    lda z:$1C
                    sec
                    sbc a:$2000,y               ; dx
                    cmp #$0100
                    bcc m1m_l_emit
m1m_l_x_low:        cmp #$FFE0                  ; $80:9A43
                    bcc m1m_skip
m1m_l_emit:         sep #$20                    ; $80:9A48
.a8
                    pha                         ; x
                    txa
                    pha                         ; y
                    lda a:$6000,y
                    clc
                    adc z:$0E                   ; TileBase
                    pha                         ; tile
                    lda a:$6001,y
                    bit #$20
                    beq m1m_l_attr_plain
m1m_l_attr_adj:     and #$C1                    ; $80:9A5B: palette adjust
                    eor z:$0F
                    bit #$08
                    beq m1m_l_pal_low
m1m_l_pal_high:     ora #$02                    ; $80:9A63
                    bra m1m_l_attr_push
m1m_l_pal_low:      and #$F3                    ; $80:9A67
                    ora #$08
                    bra m1m_l_attr_push
m1m_l_attr_plain:   and #$C1                    ; $80:9A6D
                    eor z:$0F
m1m_l_attr_push:    pha                         ; $80:9A71: attribute
                    xba
                    lsr a                       ; carry = x bit 8
                    lda z:$00
                    ror a
                    sec
                    ror a                       ; size 1
                    bcs m1m_l_store
m1m_l_keep:         sta z:$00                   ; $80:9A7B
                    iny
                    iny
                    dec z:$FA
                    bne m1m_head
m1m_l_out:          jml $809634                 ; $80:9A83
m1m_l_store:        sta ($02)                   ; $80:9A87: a complete high-table byte
                    lda #$80
                    sta z:$00
                    inc z:$02
                    bne m1m_next
m1m_l_full:         rep #$20                    ; $80:9A91: the image is full
.a16
                    lda z:$04
                    tcs
                    plb
m1m_l_rtl:          rtl                         ; $80:9A97
.assert m1m_s_y = $809997, error
.assert m1m_s_y_low = $8099A4, error
.assert m1m_s_y_ok = $8099A9, error
.assert m1m_s_x_low = $8099B5, error
.assert m1m_s_emit = $8099BA, error
.assert m1m_s_attr_adj = $8099CD, error
.assert m1m_s_pal_high = $8099D5, error
.assert m1m_s_pal_low = $8099D9, error
.assert m1m_s_attr_plain = $8099DF, error
.assert m1m_s_attr_push = $8099E3, error
.assert m1m_s_keep = $8099EC, error
.assert m1m_s_out = $8099F4, error
.assert m1m_s_store = $8099F8, error
.assert m1m_s_full = $809A02, error
.assert m1m_s_rtl = $809A08, error
.assert m1m_start = $809A09, error
.assert m1m_head = $809A12, error
.assert m1m_large = $809A17, error
.assert m1m_skip = $809A19, error
.assert m1m_next = $809A1B, error
.assert m1m_out = $809A21, error
.assert m1m_l_y = $809A25, error
.assert m1m_l_y_low = $809A32, error
.assert m1m_l_y_ok = $809A37, error
.assert m1m_l_x_low = $809A43, error
.assert m1m_l_emit = $809A48, error
.assert m1m_l_attr_adj = $809A5B, error
.assert m1m_l_pal_high = $809A63, error
.assert m1m_l_pal_low = $809A67, error
.assert m1m_l_attr_plain = $809A6D, error
.assert m1m_l_attr_push = $809A71, error
.assert m1m_l_keep = $809A7B, error
.assert m1m_l_out = $809A83, error
.assert m1m_l_store = $809A87, error
.assert m1m_l_full = $809A91, error
.assert m1m_l_rtl = $809A97, error
.assert * = $809A98, error                      ; the fixed-slot list's long entry

; ---- $80:9C77 marker copy: the ball's and the players' pre-made entries
; 0-22 into the OAM image (D = $02E0, so dp $FE is $03DE) ----
.segment "R809C77"
.org $809C77
.a16
.i16
marker_copy:        lda #$02E0                  ; $80:9C77
                    tcd
                    lda a:$045E                 ; the ball: x, y
                    sta z:$FE
                    lda #$953F                  ; tile $95, attribute $3F
                    sta z:$FC
                    lda a:$055E
                    sta z:$FA
                    lda a:$055C
                    sta z:$F8
                    lda a:$065E
                    sta z:$F6
                    lda a:$065C
                    sta z:$F4
                    lda a:$075E
                    sta z:$F2
                    lda a:$075C
                    sta z:$F0
                    lda a:$085E
                    sta z:$EE
                    lda a:$085C
                    sta z:$EC
                    lda a:$095E
                    sta z:$EA
                    lda a:$095C
                    sta z:$E8
                    lda a:$0A5E
                    sta z:$E6
                    lda a:$0A5C
                    sta z:$E4
                    lda a:$0B5E
                    sta z:$E2
                    lda a:$0B5C
                    sta z:$E0
                    lda a:$0C5E
                    sta z:$DE
                    lda a:$0C5C
                    sta z:$DC
                    lda a:$0D5E
                    sta z:$DA
                    lda a:$0D5C
                    sta z:$D8
                    lda a:$0E5E
                    sta z:$D6
                    lda a:$0E5C
                    sta z:$D4
                    lda a:$0F5E
                    sta z:$D2
                    lda a:$0F5C
                    sta z:$D0
                    lda a:$105E
                    sta z:$CE
                    lda a:$105C
                    sta z:$CC
                    lda a:$115E
                    sta z:$CA
                    lda a:$115C
                    sta z:$C8
                    lda a:$125E
                    sta z:$C6
                    lda a:$125C
                    sta z:$C4
                    lda a:$135E
                    sta z:$C2
                    lda a:$135C
                    sta z:$C0
                    lda a:$145E
                    sta z:$BE
                    lda a:$145C
                    sta z:$BC
                    lda a:$155E
                    sta z:$BA
                    lda a:$155C
                    sta z:$B8
                    lda a:$165E
                    sta z:$B6
                    lda a:$165C
                    sta z:$B4
                    lda a:$175E
                    sta z:$B2
                    lda a:$175C
                    sta z:$B0
                    lda a:$185E
                    sta z:$AE
                    lda a:$185C
                    sta z:$AC
                    lda a:$195E
                    sta z:$AA
                    lda a:$195C
                    sta z:$A8
                    lda a:$1A5E
                    sta z:$A6
                    lda a:$1A5C
                    sta z:$A4
                    lda #$0000
                    tcd
                    jmp .loword(frame_preset)
.assert marker_copy = $809C77, error
