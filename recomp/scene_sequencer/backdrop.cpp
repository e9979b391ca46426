// The scrolling backdrop of the cup winners' scene: the load step that
// sends the first 36 columns of the BG3 map, the pan to the right that
// streams each new column, the column builder that turns a column of the
// metatile map in bank $7F into 32 tile words, and the colour flash that
// cycles three four-colour sets from ROM.
#include "recomp/scene_sequencer/scene_sequencer.h"

using namespace scene_sequencer;
using namespace scene_sequencer_wram;

namespace {
constexpr uint16_t kPanEnd = 0x0400;       // the map's width in pixels
constexpr uint16_t kPanColumnAhead = 0x0023;
constexpr uint16_t kLoadColumns = 0x0024;
constexpr uint16_t kBg3MapLeft = 0x5000;
constexpr uint16_t kBg3MapRight = 0x5400;
}  // namespace

// Step 8 (one frame): forced blank, screen clear, the backdrop's resources,
// palette script $880D in slot 3, four layers on the main screen, the
// scroll block cleared, colour 5 white, columns 0-35 built and sent.
// $83:E564 with 16-bit registers.
RECOMP_ROUTINE(bank_03_E564_M0X0) {
  RK_ENTER(0x03E564, 8);
  RK_JSL_RET(0xE564, kCallee_808305, 8);
  RK_JSL_RET(0xE568, kCallee_809F33, 3 + 8);
  rk_ldx(cpu, 0x9BAA);
  RK_JSL_RET(0xE56F, kCallee_80B527, 3 + 8);
  rk_ldy(cpu, 0x880D);
  RK_JSL_RET(0xE576, kCallee_80A33B, 3 + 5 + 6);
  rk_lda(cpu, 0x0017);
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowTm));
  RK_JSR_RET(0xE580, kCallee_83E07E, 3 + 6 + 4);
  rk_lda(cpu, 0x7FFF);
  rk_sta_at(cpu, rk_ea_long(0x7E0000u | (kWorkingColours + 0x0A)));
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpColumn));
  for (;;) {
    RK_BLOCK(0x03E58C, 6);
    RK_JSR_RET(0xE58C, kCallee_83E5E3, 8);
    RK_JSL_RET(0xE58F, kCallee_808D5E, 7 + 4 + 3 + 2);
    rk_inc_at(cpu, rk_ea_dp(cpu, kDpColumn));
    rk_lda_at(cpu, rk_ea_dp(cpu, kDpColumn));
    rk_cmp_m(cpu, cpu->a, kLoadColumns);
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03E59C, 8 + 6);
  rk_inc_at(cpu, rk_ea_abs(cpu, kSceneStep));
  RK_RTL(0x03E59F);
}

// Step 9: BG3 pans right by 2 a frame, a new map column queued every 8
// pixels; at $0400 the pan ends: BG3 at (0, $0100), BG3 and objects on the
// main screen, the colours sent, the flash's count and set index.
// $83:E5A0 with 16-bit registers.
RECOMP_ROUTINE(bank_03_E5A0_M0X0) {
  RK_ENTER(0x03E5A0, 8 + 8 + 5 + 3 + 2);
  rk_inc_at(cpu, rk_ea_abs(cpu, kBg3H));
  rk_inc_at(cpu, rk_ea_abs(cpu, kBg3H));
  rk_lda_at(cpu, rk_ea_abs(cpu, kBg3H));
  rk_cmp_m(cpu, cpu->a, kPanEnd);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03E5CE, 3 + 2);
    rk_and_imm(cpu, 0x0007);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x03E5E2, 6);
      RK_RTL(0x03E5E2);
    }
    RK_BLOCK(0x03E5D3, 5 + 2 * 3 + 2 + 3 + 4 + 6);
    rk_lda_at(cpu, rk_ea_abs(cpu, kBg3H));
    rk_lsr_a(cpu);
    rk_lsr_a(cpu);
    rk_lsr_a(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kPanColumnAhead));
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpColumn));
    RK_JSR_RET(0xE5DF, kCallee_83E5E3, 6);
    RK_RTL(0x03E5E2);
  }
  RK_BLOCK(0x03E5AE, 5 + 3 + 5 + 3 + 5 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kBg3H));
  rk_lda(cpu, 0x0100);
  rk_sta_at(cpu, rk_ea_abs(cpu, kBg3V));
  rk_lda(cpu, 0x0014);
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowTm));
  RK_JSL_RET(0xE5BD, kCallee_80A310, 3 + 5 + 5 + 8 + 6);
  rk_lda(cpu, 0x003C);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSceneCount));
  rk_stz_at(cpu, rk_ea_abs(cpu, kScenePage));
  rk_inc_at(cpu, rk_ea_abs(cpu, kSceneStep));
  RK_RTL(0x03E5CD);
}

// Map column $10 built and queued for BG3's map: VRAM word $5000 or $5400
// by bit 5 of the column, plus its low five bits.
// $83:E5E3 with 16-bit registers.
RECOMP_ROUTINE(bank_03_E5E3_M0X0) {
  RK_ENTER(0x03E5E3, 6);
  RK_JSR_RET(0xE5E3, kCallee_83E60E, 3 + 4 + 3 + 4 + 3 + 2);
  rk_lda(cpu, 0x007F);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpVector));
  rk_ldx(cpu, kBg3MapLeft);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpColumn));
  rk_and_imm(cpu, 0x0020);
  if (!cpu->flag_z) {
    RK_BLOCK(0x03E5F5, 3);
    rk_ldx(cpu, kBg3MapRight);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03E5F8, 4 + 4 + 3 + 2 + 4 + 2 + 3 + 3 + 8);
  rk_stx_at(cpu, rk_ea_dp(cpu, kDpColumnBase));
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpColumn));
  rk_and_imm(cpu, 0x001F);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kDpColumnBase));
  rk_tay(cpu);
  rk_lda(cpu, kColumnBuffer);
  rk_ldx(cpu, 0x0040);
  RK_JSL_RET(0xE609, kCallee_808E46, 6);
  RK_RTS(0x03E60D);
}

// All eight metatile rows of column $10, from map offset 0 to the start of
// the column buffer.
// $83:E60E with 16-bit registers.
RECOMP_ROUTINE(bank_03_E60E_M0X0) {
  RK_ENTER(0x03E60E, 3 + 3 + 3);
  rk_lda(cpu, 0x0008);
  rk_ldx(cpu, 0x0000);
  rk_ldy(cpu, 0x0000);
  RK_JMP_CALLEE(kCallee_83E617, 0x83E617);  // runs on into the builder
}

// A metatile rows of column $10 (map index from 8 x (column / 4) plus the
// map offset X) into the column buffer from byte Y: four tile words of the
// column's tile column of each metatile. A row count of 0 is not guarded:
// the count runs down from $FFFF.
// $83:E617 with 16-bit registers.
RECOMP_ROUTINE(bank_03_E617_M0X0) {
  RK_ENTER(0x03E617, 4 + 4 + 3 + 5 + 4 + 4 + 4 + 2 + 3 + 4);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpVector));
  rk_stx_at(cpu, rk_ea_dp(cpu, kDpWork02));
  rk_phb(cpu);
  rk_push16(cpu, 0x7F00);  // PEA $7F00; PLB; PLB: DB = $7F
  rk_plb(cpu);
  rk_plb(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpColumn));
  rk_asl_a(cpu);
  rk_and_imm(cpu, 0xFFF8);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpCount));
  for (;;) {
    RK_BLOCK(0x03E629, 4 + 2 + 4 + 2 + 5 + 3 + 2 * 4 + 4 + 4 + 3 + 2 + 4 + 2 + 2 + 3 + 4);
    rk_lda_at(cpu, rk_ea_dp(cpu, kDpCount));
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_dp(cpu, kDpWork02));
    rk_tax(cpu);
    rk_lda_at(cpu, rk_ea_absx(cpu, (uint16_t)kBg2WorldMap));
    rk_and_imm(cpu, 0x00FF);
    rk_asl_a(cpu);
    rk_asl_a(cpu);
    rk_asl_a(cpu);
    rk_asl_a(cpu);
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpWork04));
    rk_lda_at(cpu, rk_ea_dp(cpu, kDpColumn));
    rk_and_imm(cpu, 0x0003);
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_dp(cpu, kDpWork04));
    rk_asl_a(cpu);
    rk_tax(cpu);
    rk_lda(cpu, 0x0004);
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpWork04));
    for (;;) {
      RK_BLOCK(0x03E64A, 5 + 6 + 2 + 2 + 2 + 2 + 3 + 2 + 7 + 2);
      rk_lda_at(cpu, rk_ea_absx(cpu, (uint16_t)kMetatileSet));
      rk_sta_at(cpu, rk_ea_absy(cpu, kColumnBuffer));
      rk_iny(cpu);
      rk_iny(cpu);
      rk_txa(cpu);
      rk_clc(cpu);
      rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0008));
      rk_tax(cpu);
      rk_dec_at(cpu, rk_ea_dp(cpu, kDpWork04));
      if (cpu->flag_z) break;
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x03E65C, 7 + 7 + 2);
    rk_inc_at(cpu, rk_ea_dp(cpu, kDpCount));
    rk_dec_at(cpu, rk_ea_dp(cpu, kDpVector));
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03E662, 4 + 6);
  rk_plb(cpu);
  RK_RTS(0x03E663);
}

// Step 10: 60 frames of the flash; every fourth frame the next of the three
// colour sets of $81:B299. Its last store of 0 goes to $2C00 of the data
// bank ($81, a register address), not to the colour buffer.
// $83:E664 with 16-bit registers.
RECOMP_ROUTINE(bank_03_E664_M0X0) {
  RK_ENTER(0x03E664, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSceneCount));
  rk_and_imm(cpu, 0x0003);
  if (cpu->flag_z) {
    RK_BLOCK(0x03E66C, 5 + 5 + 2 + 6);
    rk_ldx_at(cpu, rk_ea_abs(cpu, kScenePage));
    rk_lda_at(cpu, rk_ea_absx(cpu, kFlashSets));
    rk_tax(cpu);
    RK_JSR_RET(0xE673, kCallee_83E694, 5 + 2 + 3 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kScenePage));
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0002));
    rk_cmp_m(cpu, cpu->a, 0x0006);
    if (cpu->flag_c) {
      RK_BLOCK(0x03E682, 3);
      rk_lda(cpu, 0x0000);
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x03E685, 5);
    rk_sta_at(cpu, rk_ea_abs(cpu, kScenePage));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03E688, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kSceneCount));
  if (cpu->flag_z) {
    RK_BLOCK(0x03E68D, 8 + 5);
    rk_inc_at(cpu, rk_ea_abs(cpu, kSceneStep));
    rk_stz_at(cpu, rk_ea_abs(cpu, kWorkingColours));  // through the data bank
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03E693, 6);
  RK_RTL(0x03E693);
}

// The colour set at $89:X into colours 0, 5, 6 and 7 of the working
// buffer, sent at the next vertical blank.
// $83:E694 with 16-bit registers.
RECOMP_ROUTINE(bank_03_E694_M0X0) {
  RK_ENTER(0x03E694, 3 + 5 + 4 + 4 + (6 + 5) * 4 + 4 + 8);
  rk_phb(cpu);
  rk_push16(cpu, 0x7E00);  // PEA $7E00; PLB; PLB: DB = $7E
  rk_plb(cpu);
  rk_plb(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, 0x890000));
  rk_sta_at(cpu, rk_ea_abs(cpu, kWorkingColours));
  rk_lda_at(cpu, rk_ea_longx(cpu, 0x890002));
  rk_sta_at(cpu, rk_ea_abs(cpu, kWorkingColours + 0x0A));
  rk_lda_at(cpu, rk_ea_longx(cpu, 0x890004));
  rk_sta_at(cpu, rk_ea_abs(cpu, kWorkingColours + 0x0C));
  rk_lda_at(cpu, rk_ea_longx(cpu, 0x890006));
  rk_sta_at(cpu, rk_ea_abs(cpu, kWorkingColours + 0x0E));
  rk_plb(cpu);
  RK_JSL_RET(0xE6B7, kCallee_80A310, 6);
  RK_RTS(0x03E6BB);
}
