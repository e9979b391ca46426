// The sprite builder: every frame turns the display list and the ten sprite
// slots into the OAM image, each record's metasprite piece by piece, pieces
// outside the screen bounds dropped, entries not built parked off-screen.
// The 65816 stack pointer is the low table's write pointer while the walks
// run, so every entry is four pushes; the two high-table bits of an entry
// are gathered behind a $80 marker in dp $00, and the byte completing the
// 128th entry ends the builder at once.
#include "recomp/common/kit_extra.h"
#include "recomp/sprites/sprites.h"
#include "recomp/sprites/sprites_wram.h"
#include "recomp/match_clock/match_clock_wram.h"

namespace {

// A bank-$88 piece loop's block sites, per size (small, large) and shared.
struct RomPath {
  uint16_t dy, dyneg, yadd, ylow, pos, dxneg, xadd, xlow, emit, adj, palhi, pallo, plain, hi, store, jmp, full, rtl;
  uint8_t oy, ox;
  bool large;
};
struct RomLoop {
  RomPath s, l;
  uint16_t start, head, other, skip, next, done;
  bool mirrored, walk2;
};
// A bank-$7E piece loop's block sites.
struct RamPath {
  uint16_t yadd, ylow, pos, xlow, emit, adj, palhi, pallo, plain, hi, keep, out, store, full, rtl;
  uint8_t oy, ox;
  uint16_t yhi, ylo, xlo;
  bool large;
};
struct RamLoop {
  RamPath s, l;
  uint16_t start, head, large, skip, next, out;
  bool mirrored, walk2;
};

constexpr uint8_t kSY = kBuilderDpSmallY, kSX = kBuilderDpSmallX, kLY = kBuilderDpLargeY, kLX = kBuilderDpLargeX;

// Walk 1, bank $88: unmirrored $96DB, mirrored $97F3.
const RomLoop kRom1 = {{0x9663, 0x966B, 0x966E, 0x9677, 0x967C, 0x9685, 0x9688, 0x9691, 0x9696, 0x96A9, 0x96B1,
                        0x96B5, 0x96BB, 0x96BF, 0x96C8, 0,      0x96D4, 0x96DA, kSY,    kSX,    false},
                       {0x96FE, 0x9706, 0x9709, 0x9712, 0x9717, 0x9720, 0x9723, 0x972C, 0x9731, 0x9744, 0x974C,
                        0x9750, 0x9756, 0x975A, 0x9764, 0,      0x9770, 0x9776, kLY,    kLX,    true},
                       0x96DB,
                       0x96E6,
                       0x96EE,
                       0x96F1,
                       0x96F3,
                       0x96FB,
                       false,
                       false};
const RomLoop kRom1Mirrored = {{0x9777, 0x977F, 0x9782, 0x978B, 0x9790, 0x9799, 0x979C, 0x97A9, 0x97AE, 0x97C1, 0x97C9,
                                0x97CD, 0x97D3, 0x97D7, 0x97E0, 0,      0x97EC, 0x97F2, kSY,    kSX,    false},
                               {0x9816, 0x981E, 0x9821, 0x982A, 0x982F, 0x9838, 0x983B, 0x9848, 0x984D, 0x9860, 0x9868,
                                0x986C, 0x9872, 0x9876, 0x9880, 0x988C, 0x988F, 0x9895, kLY,    kLX,    true},
                               0x97F3,
                               0x97FE,
                               0x9806,
                               0x9809,
                               0x980B,
                               0x9813,
                               true,
                               false};
// Walk 2, bank $88: unmirrored $9175, mirrored $925A (no palette blocks).
const RomLoop kRom2 = {{0x9116, 0x911E, 0x9121, 0x912A, 0x912F, 0x9138, 0x913B, 0x9144, 0x9149, 0,    0,
                        0,      0,      0,      0x9162, 0,      0x916E, 0x9174, kSY,    kSX,    false},
                       {0x9197, 0x919F, 0x91A2, 0x91AB, 0x91B0, 0x91B9, 0x91BC, 0x91C5, 0x91CA, 0,   0,
                        0,      0,      0,      0x91E4, 0,      0x91F0, 0x91F6, kLY,    kLX,    true},
                       0x9175,
                       0x9180,
                       0x9188,
                       0x918A,
                       0x918C,
                       0x9194,
                       false,
                       true};
const RomLoop kRom2Mirrored = {{0x91F7, 0x91FF, 0x9202, 0x920B, 0x9210, 0x9219, 0x921C, 0x9229, 0x922E, 0,    0,
                                0,      0,      0,      0x9247, 0,      0x9253, 0x9259, kSY,    kSX,    false},
                               {0x927C, 0x9284, 0x9287, 0x9290, 0x9295, 0x929E, 0x92A1, 0x92AE, 0x92B3, 0,   0,
                                0,      0,      0,      0x92CD, 0,      0x92D9, 0x92DF, kLY,    kLX,    true},
                               0x925A,
                               0x9265,
                               0x926D,
                               0x926F,
                               0x9271,
                               0x9279,
                               true,
                               true};
// Walk 1, bank $7E: unmirrored $9908, mirrored $9A09.
const RamLoop kRam1 = {{0x9896, 0x98A3, 0x98A8, 0x98B4, 0x98B9, 0x98CC, 0x98D4, 0x98D8, 0x98DE, 0x98E2, 0x98EB,
                        0x98F3, 0x98F7, 0x9901, 0x9907, kSY,    kSX,    0x00F0, 0xFFE8, 0xFFF0, false},
                       {0x9924, 0x9931, 0x9936, 0x9942, 0x9947, 0x995A, 0x9962, 0x9966, 0x996C, 0x9970, 0x997A,
                        0x9982, 0x9986, 0x9990, 0x9996, kLY,    kLX,    0x00E0, 0xFFE0, 0xFFE0, true},
                       0x9908,
                       0x9911,
                       0x9916,
                       0x9918,
                       0x991A,
                       0x9920,
                       false,
                       false};
const RamLoop kRam1Mirrored = {{0x9997, 0x99A4, 0x99A9, 0x99B5, 0x99BA, 0x99CD, 0x99D5, 0x99D9, 0x99DF, 0x99E3, 0x99EC,
                                0x99F4, 0x99F8, 0x9A02, 0x9A08, kSY,    kSX,    0x00F0, 0xFFF0, 0xFFF0, false},
                               {0x9A25, 0x9A32, 0x9A37, 0x9A43, 0x9A48, 0x9A5B, 0x9A63, 0x9A67, 0x9A6D, 0x9A71, 0x9A7B,
                                0x9A83, 0x9A87, 0x9A91, 0x9A97, kLY,    kLX,    0x00E0, 0xFFE0, 0xFFE0, true},
                               0x9A09,
                               0x9A12,
                               0x9A17,
                               0x9A19,
                               0x9A1B,
                               0x9A21,
                               true,
                               false};
// Walk 2, bank $7E: unmirrored $9339, mirrored $9408.
const RamLoop kRam2 = {{0x92E0, 0x92ED, 0x92F2, 0x92FE, 0x9303, 0,   0,      0,      0,      0,    0x931C,
                        0x9324, 0x9328, 0x9332, 0x9338, kSY,    kSX, 0x00F0, 0xFFE8, 0xFFF0, false},
                       {0x9355, 0x9362, 0x9367, 0x9373, 0x9378, 0,   0,      0,      0,      0,   0x9392,
                        0x939A, 0x939E, 0x93A8, 0x93AE, kLY,    kLX, 0x00E0, 0xFFE0, 0xFFE0, true},
                       0x9339,
                       0x9342,
                       0x9347,
                       0x9349,
                       0x934B,
                       0x9351,
                       false,
                       true};
const RamLoop kRam2Mirrored = {{0x93AF, 0x93BC, 0x93C1, 0x93CD, 0x93D2, 0,   0,      0,      0,      0,    0x93EB,
                                0x93F3, 0x93F7, 0x9401, 0x9407, kSY,    kSX, 0x00F0, 0xFFF0, 0xFFF0, false},
                               {0x9424, 0x9431, 0x9436, 0x9442, 0x9447, 0,   0,      0,      0,      0,   0x9461,
                                0x9469, 0x946D, 0x9477, 0x947D, kLY,    kLX, 0x00E0, 0xFFE0, 0xFFE0, true},
                               0x9408,
                               0x9411,
                               0x9416,
                               0x9418,
                               0x941A,
                               0x9420,
                               true,
                               true};

// EOR dp / SBC dp / SBC #imm at the widths now.
void eor_dp(CpuState *cpu, uint8_t off) {
  uint16_t v = rk_rd_m(cpu, rk_ea_dp(cpu, off));
  if (cpu->flag_m) rk_set_a8(cpu, (uint8_t)(cpu->a ^ v));
  else rk_set_a16(cpu, (uint16_t)(cpu->a ^ v));
}
void sbc_dp(CpuState *cpu, uint8_t off) { rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dp(cpu, off)))); }
void sbc_imm(CpuState *cpu, uint16_t v) { rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, v)); }
// LSR dp / TSB dp at the widths now.
void lsr_dp(CpuState *cpu, uint8_t off) {
  RkEa e = rk_ea_dp(cpu, off);
  if (cpu->flag_m) rk_wr8(cpu, e, rk_lsr8(cpu, rk_rd8(cpu, e)));
  else rk_wr16_rmw(cpu, e, rk_lsr16(cpu, rk_rd16(cpu, e)));
}
void tsb_dp(CpuState *cpu, uint8_t off) {
  RkEa e = rk_ea_dp(cpu, off);
  if (cpu->flag_m) rk_wr8(cpu, e, rk_tsb8(cpu, (uint8_t)cpu->a, rk_rd8(cpu, e)));
  else rk_wr16_rmw(cpu, e, rk_tsb16(cpu, cpu->a, rk_rd16(cpu, e)));
}

// LDA x,X; SEC; SBC #4; STA SmallX; SEC; SBC #4; STA LargeX; LDA y,X;
// [CLC; ADC height,X;] SEC; SBC #4; STA SmallY; SEC; SBC #4; STA LargeY:
// the two origins of a record (walk 1 adds its height) or slot.
void piece_origins(CpuState *cpu, bool height) {
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSpriteDpX));
  rk_sec(cpu);
  sbc_imm(cpu, 4);
  rk_sta_at(cpu, rk_ea_dp(cpu, kBuilderDpSmallX));
  rk_sec(cpu);
  sbc_imm(cpu, 4);
  rk_sta_at(cpu, rk_ea_dp(cpu, kBuilderDpLargeX));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSpriteDpY));
  if (height) {
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_dpx(cpu, kSpriteDpHeight));
  }
  rk_sec(cpu);
  sbc_imm(cpu, 4);
  rk_sta_at(cpu, rk_ea_dp(cpu, kBuilderDpSmallY));
  rk_sec(cpu);
  sbc_imm(cpu, 4);
  rk_sta_at(cpu, rk_ea_dp(cpu, kBuilderDpLargeY));
}

// SEP #$20; LDA #bank; PHA; PLB: the metasprite's bank, passed through the
// next free byte of the OAM image.
void metasprite_bank(CpuState *cpu, uint8_t bank) {
  rk_sep(cpu, 0x20);
  rk_lda(cpu, bank);
  rk_pha(cpu);
  rk_plb(cpu);
}

// AND #$30; ORA flags,X; AND #$F0; TSB base; ASL A: the flag nibble into
// the attribute base; N = the horizontal flip.
void flag_nibble(CpuState *cpu, uint8_t base) {
  rk_and_imm(cpu, 0x30);
  rk_ora_at(cpu, rk_ea_dpx(cpu, kSpriteDpFlags));
  rk_and_imm(cpu, 0xF0);
  tsb_dp(cpu, base);
  rk_asl_a(cpu);
}

// REP #$20; LDA $04; TCS; PLB: the caller's S and data bank back.
void builder_stack_back(CpuState *cpu) {
  rk_rep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_dp(cpu, kBuilderDpStackSave));
  rk_tcs(cpu);
  rk_plb(cpu);
}

// STA ($02); LDA #$80; STA $00; INC $02: a completed high-table byte out,
// a fresh marker, the pointer's low byte on (Z: the table is full).
void high_byte_out(CpuState *cpu) {
  rk_sta_at(cpu, rk_ea_dpind(cpu, kBuilderDpHighPointer));
  rk_lda(cpu, 0x80);
  rk_sta_at(cpu, rk_ea_dp(cpu, kBuilderDpHighBits));
  rk_inc_at(cpu, rk_ea_dp(cpu, kBuilderDpHighPointer));
}

// AND #$C1; EOR base: the piece's flips and name-table bit combined with
// the record's attribute base.
void attribute_combine(CpuState *cpu, uint8_t base) {
  rk_and_imm(cpu, 0xC1);
  eor_dp(cpu, base);
}

// Walk 1's attribute (A = the piece attribute): BIT #$20; BEQ plain; then
// AND #$C1; EOR base; BIT #$08; BEQ low; ORA #$02 (palettes 4-7 odd) or
// AND #$F3; ORA #$08 (palettes 0-3 to 4-5); the plain path AND #$C1;
// EOR base. `path` holds the blocks' sites; the push block follows.
#define WALK1_ATTRIBUTE(path, hi_cycles)          \
  do {                                            \
    rk_bit_imm(cpu, 0x20);                        \
    if (cpu->flag_z) {                            \
      rk_branch_taken(cpu);                       \
      RK_BLOCK((path)->plain, 5);                 \
      attribute_combine(cpu, kBuilderDpAttrBase); \
    } else {                                      \
      RK_BLOCK((path)->adj, 9);                   \
      attribute_combine(cpu, kBuilderDpAttrBase); \
      rk_bit_imm(cpu, 0x08);                      \
      if (cpu->flag_z) {                          \
        rk_branch_taken(cpu);                     \
        RK_BLOCK((path)->pallo, 7);               \
        rk_and_imm(cpu, 0xF3);                    \
        rk_ora_imm(cpu, 0x08);                    \
      } else {                                    \
        RK_BLOCK((path)->palhi, 5);               \
        rk_ora_imm(cpu, 0x02);                    \
      }                                           \
    }                                             \
    RK_BLOCK((path)->hi, (hi_cycles));            \
  } while (0)

// After CMP #upper (carry clear: below it, in bounds): BCC on; then the
// block `site` CMP #lower; BCC skip (between the two: off-screen).
#define CLIP_LOW(site, lower, skip) \
  do {                              \
    if (!cpu->flag_c) {             \
      rk_branch_taken(cpu);         \
      break;                        \
    }                               \
    RK_BLOCK((site), 5);            \
    rk_cmp_m(cpu, cpu->a, (lower)); \
    if (!cpu->flag_c) {             \
      rk_branch_taken(cpu);         \
      goto skip;                    \
    }                               \
  } while (0)

// One more CPU cycle for an absolute indexed read whose base's low byte
// plus the index leaves the page.
void page_cross(CpuState *cpu, uint16_t base, uint16_t index) {
  if ((uint16_t)((base & 0xFF) + index) >= 0x100) {
    cpu->cpu_cycles += 1;
    cpu->master_cycles += 8;
  }
}

// The builder from one of its three entries: $957B (the frame entry),
// $9634 (walk 1's next cell after a bank-$7E record) and $90DC (walk 2's
// next slot after a bank-$7E slot).
uint32_t builder(CpuState *cpu, const char *name, uint16_t entry) {
  const RomLoop *R = nullptr;
  const RamLoop *M = nullptr;
  const RomPath *P = nullptr;
  const RamPath *Q = nullptr;
  RK_ENTER_AS(name, entry, entry == 0x957B ? 3 + 4 + 2 : 3);
  if (entry == 0x9634) goto walk1_skip_body;
  if (entry == 0x90DC) goto walk2_resume_body;

  // ---- $957B frame entry ----
  rk_rep(cpu, 0x30);
  rk_lda_at(cpu, rk_ea_dp(cpu, kBuilderDpLayoutMode));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto frame_match;
  }
  RK_BLOCK(0x009581, 6);
  RK_JSR_RET(0x9581, kCallee_809A9E, 31);
  rk_phb(cpu);
  rk_tsc(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kBuilderDpStackSave));
  rk_lda(cpu, 0x03DF);
  rk_tcs(cpu);
  rk_lda(cpu, 0x0080);
  rk_sta_at(cpu, rk_ea_dp(cpu, kBuilderDpHighBits));
  rk_lda(cpu, 0x03E0);
  rk_sta_at(cpu, rk_ea_dp(cpu, kBuilderDpHighPointer));
  goto walk1_first;

frame_match:
  RK_BLOCK(0x009598, 17);
  rk_phb(cpu);
  rk_tsc(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kBuilderDpStackSave));
  rk_lda_at(cpu, rk_ea_dp(cpu, kBuilderDpFrameCounter));
  rk_lsr_a(cpu);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto frame_odd;
  }
  RK_BLOCK(0x0095A1, 4);
  rk_lsr_a(cpu);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto frame_walk;
  }
  RK_BLOCK(0x0095A4, 6);
  RK_JSR_RET(0x95A4, kCallee_809B04, 3);
  goto frame_walk;  // BRA

frame_odd:
  RK_BLOCK(0x0095A9, 9);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kBuilderDpReserved));
  rk_cmp_x(cpu, cpu->y, 0x0000);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto frame_full_image;
  }
  RK_BLOCK(0x0095B0, 3);
  // $9C77: the marker entries 0-22 (D = $02E0, every store one cycle more).
  RK_BLOCK(0x009C77, 425);
  rk_lda(cpu, kMarkerCopyDp);
  rk_tcd(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, 0x045E));
  rk_sta_at(cpu, rk_ea_dp(cpu, 0xFE));
  rk_lda(cpu, 0x953F);
  rk_sta_at(cpu, rk_ea_dp(cpu, 0xFC));
  for (int n = 0; n < 22; n++) {
    rk_lda_at(cpu, rk_ea_abs(cpu, (uint16_t)(0x055E + 0x100 * n)));
    rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)(0xFA - 4 * n)));
    rk_lda_at(cpu, rk_ea_abs(cpu, (uint16_t)(0x055C + 0x100 * n)));
    rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)(0xF8 - 4 * n)));
  }
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  RK_BLOCK(0x0095B3, 26);
  rk_stz_at(cpu, rk_ea_abs(cpu, 0x03E0));
  rk_stz_at(cpu, rk_ea_abs(cpu, 0x03E2));
  rk_lda(cpu, 0x8000);
  rk_sta_at(cpu, rk_ea_abs(cpu, 0x03E4));
  rk_lda(cpu, 0x802A);
  rk_sta_at(cpu, rk_ea_abs(cpu, kTeamSpriteOamHigh));

frame_walk:
  RK_BLOCK(0x0095C5, 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kBuilderDpReserved));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0095D2, 8);
    rk_lda(cpu, 0x035F);
    rk_tcs(cpu);
    rk_lda(cpu, 0x03E8);
    goto frame_pointer;
  }
frame_full_image:
  RK_BLOCK(0x0095C9, 11);
  rk_lda(cpu, 0x03DF);
  rk_tcs(cpu);
  rk_lda(cpu, 0x03E0);
frame_pointer:
  RK_BLOCK(0x0095D9, 11);
  rk_sta_at(cpu, rk_ea_dp(cpu, kBuilderDpHighPointer));
  rk_lda(cpu, 0x0080);
  rk_sta_at(cpu, rk_ea_dp(cpu, kBuilderDpHighBits));

  // ---- walk 1 over the display list ----
walk1_first:
  RK_BLOCK(0x0095E0, 3);
  rk_ldy(cpu, kDisplayList);
walk1_cell:
  RK_BLOCK(0x0095E3, 7);
  rk_ldx_at(cpu, rk_ea_dpy(cpu, 0x00));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto walk1_end;
  }
  RK_BLOCK(0x0095E7, 11);
  rk_sty_at(cpu, rk_ea_dp(cpu, kBuilderDpCursor));
  rk_ldy_at(cpu, rk_ea_dpx(cpu, kSpriteDpMetasprite));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    if (entry == 0x957B) RK_JMP(bank_00_9634_M0X0);  // $9634 is another routine's entry
    goto walk1_skip;
  }
  RK_BLOCK(0x0095ED, 2);
  if (!cpu->flag_n) {
    RK_BLOCK(0x0095EF, 3);
    // $9539: set-up of a bank-$7E record.
    RK_BLOCK(0x009539, 83);
    rk_rep(cpu, 0x20);
    piece_origins(cpu, true);
    rk_lda_at(cpu, rk_ea_dpx(cpu, kSpriteDpBases));
    rk_sta_at(cpu, rk_ea_dp(cpu, kBuilderDpTileBase));
    metasprite_bank(cpu, 0x7E);
    rk_lda_at(cpu, rk_ea_dpx(cpu, kSpriteDpOwnPriority));
    if (cpu->flag_n) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x009568, 3);
      rk_lda_at(cpu, rk_ea_dp(cpu, kBuilderDpPriority));
    }
    RK_BLOCK(0x00956A, 17);
    flag_nibble(cpu, kBuilderDpAttrBase);
    if (!cpu->flag_n) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x009578, 3);
      M = &kRam1;
    } else {
      RK_BLOCK(0x009575, 3);
      M = &kRam1Mirrored;
    }
    goto ram_start;
  }
  rk_branch_taken(cpu);
  // $95F2: set-up of a bank-$88 record.
  RK_BLOCK(0x0095F2, 80);
  piece_origins(cpu, true);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSpriteDpBases));
  rk_sta_at(cpu, rk_ea_dp(cpu, kBuilderDpTileBase));
  metasprite_bank(cpu, 0x88);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSpriteDpOwnPriority));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x00961F, 3);
    rk_lda_at(cpu, rk_ea_dp(cpu, kBuilderDpPriority));
  }
  RK_BLOCK(0x009621, 20);
  flag_nibble(cpu, kBuilderDpAttrBase);
  rk_rep(cpu, 0x20);
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x009631, 3);
    R = &kRom1;
  } else {
    RK_BLOCK(0x00962E, 3);
    R = &kRom1Mirrored;
  }
  goto rom_start;

walk1_skip:
  RK_BLOCK(0x009634, 3);
walk1_skip_body:
  rk_rep(cpu, 0x20);
walk1_next:
  RK_BLOCK(0x009636, 11);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kBuilderDpCursor));
  rk_iny(cpu);
  rk_iny(cpu);
  goto walk1_cell;  // BRA

walk1_end:
  RK_BLOCK(0x00963C, 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kBuilderDpLayoutMode));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x009660, 3);
    goto walk2_screen;
  }
  RK_BLOCK(0x009640, 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kBuilderDpReserved));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    // Entries 27-31 (27-28 unless the situation is 14) parked at y $F0.
    RK_BLOCK(0x009644, 12);
    rk_lda(cpu, 0xF0F0);
    rk_ldy_at(cpu, rk_ea_dp(cpu, kBuilderDpSituation));
    rk_cmp_x(cpu, cpu->y, 0x000E);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x00964E, 10);
      rk_sta_at(cpu, rk_ea_abs(cpu, 0x0372));
      rk_sta_at(cpu, rk_ea_abs(cpu, 0x036E));
    }
    RK_BLOCK(0x009654, 15);
    rk_sta_at(cpu, rk_ea_abs(cpu, 0x036A));
    rk_sta_at(cpu, rk_ea_abs(cpu, 0x0366));
    rk_sta_at(cpu, rk_ea_abs(cpu, 0x0362));
  }
  RK_BLOCK(0x00965D, 3);
  goto walk2_match;

  // ---- a bank-$88 piece loop (R) ----
rom_start:
  RK_BLOCK(R->start, 19);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSpriteDpMetasprite));
  rk_tax(cpu);
  page_cross(cpu, 0x0000, cpu->x);
  rk_lda_at(cpu, rk_ea_absx(cpu, 0x0000));
  rk_and_imm(cpu, 0x00FF);
  rk_sta_at(cpu, rk_ea_dp(cpu, kBuilderDpPiecesLeft));
rom_head:
  RK_BLOCK(R->head, 10);
  page_cross(cpu, 0x0004, cpu->x);
  rk_lda_at(cpu, rk_ea_absx(cpu, 0x0004));
  rk_and_imm(cpu, 0x0010);
  if (!R->walk2) {  // BNE large; JMP small
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      P = &R->l;
    } else {
      RK_BLOCK(R->other, 3);
      P = &R->s;
    }
  } else {  // BEQ small; BRA large
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      P = &R->s;
    } else {
      RK_BLOCK(R->other, 3);
      P = &R->l;
    }
  }
  RK_BLOCK(P->dy, 10);
  page_cross(cpu, 0x0000, cpu->x);
  rk_lda_at(cpu, rk_ea_absx(cpu, 0x0000));
  rk_and_imm(cpu, 0xFF00);
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(P->dyneg, 3);
    rk_ora_imm(cpu, 0x00FF);
  }
  RK_BLOCK(P->yadd, 14);
  rk_xba(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, P->oy));
  rk_cmp_m(cpu, cpu->a, 0x00F0);
  CLIP_LOW(P->ylow, 0xFFF0, rom_skip);
  RK_BLOCK(P->pos, 12);
  rk_tay(cpu);
  page_cross(cpu, 0x0001, cpu->x);
  rk_lda_at(cpu, rk_ea_absx(cpu, 0x0001));
  rk_and_imm(cpu, 0xFF00);
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(P->dxneg, 3);
    rk_ora_imm(cpu, 0x00FF);
  }
  RK_BLOCK(P->xadd, R->mirrored ? 22 : 14);
  rk_xba(cpu);
  if (R->mirrored) {
    rk_sta_at(cpu, rk_ea_dp(cpu, kBuilderDpPieceOffsetX));
    rk_lda_at(cpu, rk_ea_dp(cpu, P->ox));
    rk_sec(cpu);
    sbc_dp(cpu, kBuilderDpPieceOffsetX);
  } else {
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_dp(cpu, P->ox));
  }
  rk_cmp_m(cpu, cpu->a, 0x0100);
  CLIP_LOW(P->xlow, 0xFFF0, rom_skip);
  // The entry: x, y, tile, attribute pushed; the two high-table bits.
  RK_BLOCK(P->emit, R->walk2 ? (P->large ? 49 : 47) : 31);
  rk_sep(cpu, 0x20);
  rk_pha(cpu);
  rk_tya(cpu);
  rk_pha(cpu);
  page_cross(cpu, 0x0003, cpu->x);
  rk_lda_at(cpu, rk_ea_absx(cpu, 0x0003));
  if (!R->walk2) {
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_dp(cpu, kBuilderDpTileBase));
  }
  rk_pha(cpu);
  page_cross(cpu, 0x0004, cpu->x);
  rk_lda_at(cpu, rk_ea_absx(cpu, 0x0004));
  if (!R->walk2) {
    WALK1_ATTRIBUTE(P, P->large ? 22 : 20);
  } else {
    attribute_combine(cpu, kBuilderDpTileBase);
  }
  rk_pha(cpu);
  rk_xba(cpu);
  rk_lsr_a(cpu);
  rk_ror_at(cpu, rk_ea_dp(cpu, kBuilderDpHighBits));
  if (P->large) {
    rk_sec(cpu);
    rk_ror_at(cpu, rk_ea_dp(cpu, kBuilderDpHighBits));
  } else {
    lsr_dp(cpu, kBuilderDpHighBits);
  }
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto rom_skip;
  }
  RK_BLOCK(P->store, 20);
  rk_lda_at(cpu, rk_ea_dp(cpu, kBuilderDpHighBits));
  high_byte_out(cpu);
  if (P->jmp) {  // BEQ full; JMP skip
    if (!cpu->flag_z) {
      RK_BLOCK(P->jmp, 3);
      goto rom_skip;
    }
    rk_branch_taken(cpu);
  } else if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto rom_skip;
  }
  RK_BLOCK(P->full, 19);
  builder_stack_back(cpu);
  RK_RTL(P->rtl);
rom_skip:
  RK_BLOCK(R->skip, 3);
  rk_rep(cpu, 0x20);
  RK_BLOCK(R->next, 17);
  rk_inx(cpu);
  rk_inx(cpu);
  rk_inx(cpu);
  rk_inx(cpu);
  rk_dec_at(cpu, rk_ea_dp(cpu, kBuilderDpPiecesLeft));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto rom_head;
  }
  RK_BLOCK(R->done, 3);
  if (R->walk2) goto walk2_next;
  goto walk1_next;

  // ---- a bank-$7E piece loop (M) ----
ram_start:
  RK_BLOCK(M->start, 16);
  rk_stx_at(cpu, rk_ea_dp(cpu, kBuilderDpRecord));
  rk_ldy_at(cpu, rk_ea_dpx(cpu, kSpriteDpMetasprite));
  page_cross(cpu, 0x0000, cpu->y);
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
  rk_sta_at(cpu, rk_ea_dp(cpu, kBuilderDpPiecesLeft));
ram_head:
  RK_BLOCK(M->head, 6);
  page_cross(cpu, 0x0001, cpu->y);
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0001));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    Q = &M->s;
  } else {
    RK_BLOCK(M->large, 3);
    Q = &M->l;
  }
  RK_BLOCK(Q->yadd, 19);
  rk_rep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_dp(cpu, Q->oy));
  rk_clc(cpu);
  page_cross(cpu, 0x4000, cpu->y);
  rk_adc_at(cpu, rk_ea_absy(cpu, 0x4000));
  rk_cmp_m(cpu, cpu->a, Q->yhi);
  CLIP_LOW(Q->ylow, Q->ylo, ram_skip);
  RK_BLOCK(Q->pos, 18);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, Q->ox));
  page_cross(cpu, 0x2000, cpu->y);
  if (M->mirrored) {
    rk_sec(cpu);
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_absy(cpu, 0x2000))));
  } else {
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_absy(cpu, 0x2000));
  }
  rk_cmp_m(cpu, cpu->a, 0x0100);
  CLIP_LOW(Q->xlow, Q->xlo, ram_skip);
  RK_BLOCK(Q->emit, M->walk2 ? (Q->large ? 46 : 44) : 31);
  rk_sep(cpu, 0x20);
  rk_pha(cpu);
  rk_txa(cpu);
  rk_pha(cpu);
  page_cross(cpu, 0x6000, cpu->y);
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x6000));
  if (!M->walk2) {
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_dp(cpu, kBuilderDpTileBase));
  }
  rk_pha(cpu);
  page_cross(cpu, 0x6001, cpu->y);
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x6001));
  if (!M->walk2) {
    WALK1_ATTRIBUTE(Q, Q->large ? 19 : 17);
  } else {
    attribute_combine(cpu, kBuilderDpTileBase);
  }
  rk_pha(cpu);
  rk_xba(cpu);
  rk_lsr_a(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kBuilderDpHighBits));
  rk_set_a8(cpu, rk_ror8(cpu, (uint8_t)cpu->a));
  if (Q->large) {
    rk_sec(cpu);
    rk_set_a8(cpu, rk_ror8(cpu, (uint8_t)cpu->a));
  } else {
    rk_lsr_a(cpu);
  }
  if (!cpu->flag_c) {
    RK_BLOCK(Q->keep, 14);
    rk_sta_at(cpu, rk_ea_dp(cpu, kBuilderDpHighBits));
    rk_iny(cpu);
    rk_iny(cpu);
    rk_dec_at(cpu, rk_ea_dp(cpu, kBuilderDpPiecesLeft));
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      goto ram_head;
    }
    RK_BLOCK(Q->out, 4);
    goto ram_out;
  }
  rk_branch_taken(cpu);
  RK_BLOCK(Q->store, 17);
  high_byte_out(cpu);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto ram_next;
  }
  RK_BLOCK(Q->full, 19);
  builder_stack_back(cpu);
  RK_RTL(Q->rtl);
ram_skip:
  RK_BLOCK(M->skip, 3);
  rk_sep(cpu, 0x20);
ram_next:
  RK_BLOCK(M->next, 11);
  rk_iny(cpu);
  rk_iny(cpu);
  rk_dec_at(cpu, rk_ea_dp(cpu, kBuilderDpPiecesLeft));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto ram_head;
  }
  RK_BLOCK(M->out, 4);
ram_out:
  // JML $80:9634 / $80:90DC: the next record or slot in another routine.
  if (M->walk2) RK_JML(0x80, bank_00_90DC_M1X0);
  RK_JML(0x80, bank_00_9634_M1X0);

  // ---- walk 2 over the slot table ----
walk2_screen:
  RK_BLOCK(0x009077, 20);
  rk_ldx(cpu, 0x1200);
  rk_lda(cpu, 0x0020);
  rk_sta_at(cpu, rk_ea_dp(cpu, kBuilderDpStride));
  rk_lda(cpu, 0x1340);
  rk_sta_at(cpu, rk_ea_dp(cpu, kBuilderDpEnd));
  goto walk2_slot;  // BRA
walk2_match:
  RK_BLOCK(0x009086, 17);
  rk_ldx(cpu, 0x1AA0);
  rk_lda(cpu, 0x0030);
  rk_sta_at(cpu, rk_ea_dp(cpu, kBuilderDpStride));
  rk_lda(cpu, 0x1C80);
  rk_sta_at(cpu, rk_ea_dp(cpu, kBuilderDpEnd));
walk2_slot:
  RK_BLOCK(0x009093, 7);
  rk_ldy_at(cpu, rk_ea_dpx(cpu, kSpriteDpMetasprite));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto walk2_step;
  }
  RK_BLOCK(0x009097, 6);
  rk_stx_at(cpu, rk_ea_dp(cpu, kBuilderDpRecord));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    // $9024: set-up of a bank-$7E slot.
    RK_BLOCK(0x009024, 76);
    rk_rep(cpu, 0x20);
    piece_origins(cpu, false);
    metasprite_bank(cpu, 0x7E);
    rk_lda_at(cpu, rk_ea_dpx(cpu, kSpriteDpPalette));
    rk_and_imm(cpu, 0x0E);
    rk_sta_at(cpu, rk_ea_dp(cpu, kBuilderDpTileBase));
    rk_lda_at(cpu, rk_ea_dpx(cpu, kSpriteDpOwnPriority));
    if (cpu->flag_n) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x009052, 3);
      rk_lda_at(cpu, rk_ea_dp(cpu, kBuilderDpPriority));
    }
    RK_BLOCK(0x009054, 17);
    flag_nibble(cpu, kBuilderDpTileBase);
    if (!cpu->flag_n) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x009062, 3);
      M = &kRam2;
    } else {
      RK_BLOCK(0x00905F, 3);
      M = &kRam2Mirrored;
    }
    goto ram_start;
  }
  // $909B: set-up of a bank-$88 slot.
  RK_BLOCK(0x00909B, 73);
  piece_origins(cpu, false);
  metasprite_bank(cpu, 0x88);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSpriteDpPalette));
  rk_and_imm(cpu, 0x0E);
  rk_sta_at(cpu, rk_ea_dp(cpu, kBuilderDpTileBase));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSpriteDpOwnPriority));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0090C7, 3);
    rk_lda_at(cpu, rk_ea_dp(cpu, kBuilderDpPriority));
  }
  RK_BLOCK(0x0090C9, 20);
  flag_nibble(cpu, kBuilderDpTileBase);
  rk_rep(cpu, 0x20);
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0090D9, 3);
    R = &kRom2;
  } else {
    RK_BLOCK(0x0090D6, 3);
    R = &kRom2Mirrored;
  }
  goto rom_start;

walk2_resume_body:
  rk_rep(cpu, 0x20);
walk2_next:
  RK_BLOCK(0x0090DE, 4);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kBuilderDpRecord));
walk2_step:
  RK_BLOCK(0x0090E0, 16);
  rk_txa(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kBuilderDpStride));
  rk_tax(cpu);
  rk_cmp_at(cpu, rk_ea_dp(cpu, kBuilderDpEnd));
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto walk2_slot;
  }
  // The end: every entry not built parked at x -16, y $F0, and the high
  // table completed up to $03FF.
  RK_BLOCK(0x0090E9, 13);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kBuilderDpHighPointer));
  rk_ldy(cpu, 0xF0F0);
  rk_sep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_dp(cpu, kBuilderDpHighBits));
  for (;;) {
    RK_BLOCK(0x0090F2, 16);
    rk_phy(cpu);
    rk_phy(cpu);
    rk_sec(cpu);
    rk_set_a8(cpu, rk_ror8(cpu, (uint8_t)cpu->a));
    rk_lsr_a(cpu);
    if (cpu->flag_c) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0090F9, 6);
  rk_sta_at(cpu, rk_ea_dpx(cpu, 0x00));
  rk_lda(cpu, 0x55);
  for (;;) {
    RK_BLOCK(0x0090FD, 7);
    rk_inx(cpu);
    rk_cmp_x(cpu, cpu->x, 0x0400);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      break;
    }
    RK_BLOCK(0x009103, 39);
    rk_sta_at(cpu, rk_ea_dpx(cpu, 0x00));
    for (int i = 0; i < 8; i++) rk_phy(cpu);
  }
  RK_BLOCK(0x00910F, 19);
  rk_rep(cpu, 0x30);
  rk_lda_at(cpu, rk_ea_dp(cpu, kBuilderDpStackSave));
  rk_tcs(cpu);
  rk_plb(cpu);
  RK_RTL(0x9115);
}

}  // namespace

// The frame's sprite build: list set-up, reserved entries, walk 1, walk 2.
// $80:957B.
RECOMP_ROUTINE(CODE_80957B_M0X0) { return builder(cpu, __func__, 0x957B); }
RECOMP_ROUTINE(CODE_80957B_M1X1) { return builder(cpu, __func__, 0x957B); }
// Walk 1 from its next cell, after a record with a WRAM metasprite.
// $80:9634.
RECOMP_ROUTINE(bank_00_9634_M0X0) { return builder(cpu, __func__, 0x9634); }
RECOMP_ROUTINE(bank_00_9634_M1X0) { return builder(cpu, __func__, 0x9634); }
// Walk 2 from its next slot, after a slot with a WRAM metasprite.
// $80:90DC with an 8-bit accumulator.
RECOMP_ROUTINE(bank_00_90DC_M1X0) { return builder(cpu, __func__, 0x90DC); }
