// The picture steps of the cup winners' scene: the first picture with the
// filled middle columns of the tile map, the cycle that shows the pictures
// one after another with a short blank gap, and the picture loader, which
// copies a picture's four colours and sends its 4 x 4-tile blocks from the
// block store in bank $7F to the tile map at once.
#include "recomp/scene_sequencer/scene_sequencer.h"
#include "recomp/scene_sequencer/scene_steps.h"

using namespace scene_sequencer;
using namespace scene_sequencer_wram;

namespace {
constexpr uint16_t kFillEntry = 0x206B;
}  // namespace

// Step 6 (one frame): screen off and cleared, the scroll block cleared,
// picture 0 shown for 16 frames, the middle columns filled, the screen
// record $81:B2A9.
// $83:E44A with 16-bit registers.
RECOMP_ROUTINE(bank_03_E44A_M0X0) {
  RK_ENTER(0x03E44A, 8);
  RK_JSL_RET(0xE44A, kCallee_808305, 8);
  RK_JSL_RET(0xE44E, kCallee_809F33, 6);
  RK_JSR_RET(0xE452, kCallee_83E07E, 3 + 5 + 5 + 5 + 3 + 5 + 8 + 6);
  rk_lda(cpu, 0x0017);
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowTm));
  rk_stz_at(cpu, rk_ea_abs(cpu, kScenePage));
  rk_stz_at(cpu, rk_ea_abs(cpu, kScenePhase));
  rk_lda(cpu, 0x0010);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSceneCount));
  rk_inc_at(cpu, rk_ea_abs(cpu, kSceneStep));
  RK_JSR_RET(0xE46A, kCallee_83E4EA, 6);
  RK_JSR_RET(0xE46D, kCallee_83E474, 6);
  RK_JSR_RET(0xE470, kCallee_83E092, 6);
  RK_RTL(0x03E473);
}

// The tile-map columns 8-23 of rows 0-27 at VRAM word 0 set to $206B: 32
// words of the entry at $7F:3000, queued sixteen times as a column.
// $83:E474 with 16-bit registers.
RECOMP_ROUTINE(bank_03_E474_M0X0) {
  RK_ENTER(0x03E474, 3);
  rk_ldx(cpu, 0x0000);
  for (;;) {
    RK_BLOCK(0x03E477, 3 + 6 + 2 + 2 + 3 + 2);
    rk_lda(cpu, kFillEntry);
    rk_sta_at(cpu, rk_ea_longx(cpu, kColumnFill));
    rk_inx(cpu);
    rk_inx(cpu);
    rk_cmp_x(cpu, cpu->x, 0x0040);
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03E485, 3 + 4 + 3 + 3);
  rk_lda(cpu, 0x007F);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpVector));
  rk_ldx(cpu, 0x0010);
  rk_ldy(cpu, 0x0008);
  for (;;) {
    RK_BLOCK(0x03E490, 4 + 3 + 3 + 4 + 8);
    rk_phx(cpu);
    rk_lda(cpu, (uint16_t)kColumnFill);
    rk_ldx(cpu, 0x0038);
    rk_phy(cpu);
    RK_JSL_RET(0xE498, kCallee_808E46, 5 + 2 + 5 + 2 + 2);
    rk_ply(cpu);
    rk_iny(cpu);
    rk_plx(cpu);
    rk_dex(cpu);
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03E4A2, 6);
  RK_RTS(0x03E4A2);
}

// Step 7: pictures up to 5, 16 frames each, two blank frames between them.
// $83:E4A3 with 16-bit registers.
RECOMP_ROUTINE(bank_03_E4A3_M0X0) {
  RK_ENTER(0x03E4A3, 3 + 3);
  rk_lda(cpu, 0x0005);
  rk_ldx(cpu, 0x0010);
  SLIDESHOW_TAIL_FROM_E4A9();
}

// Picture $19A2: its four colours from bank $89 into colours 4-7 of the
// working buffer with the upload requested, then its block list from bank
// $82, each block's four rows of four tile words from $7F:(32b + $C000)
// queued and all queued transfers sent at once; the blank delay ends.
// $83:E4EA with 16-bit registers.
RECOMP_ROUTINE(bank_03_E4EA_M0X0) {
  RK_ENTER(0x03E4EA, 5 + 2 + 2 + 2 + 5 + 4 + 3 + 5 + 4 + 4 + 6 + 5 * 4 + 5 * 4);
  rk_lda_at(cpu, rk_ea_abs(cpu, kScenePage));
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_ldx_at(cpu, rk_ea_absy(cpu, kPictureColours));
  rk_phy(cpu);
  rk_phb(cpu);
  rk_push16(cpu, 0x7E00);  // PEA $7E00; PLB; PLB: DB = $7E
  rk_plb(cpu);
  rk_plb(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, 0x890000));
  rk_sta_at(cpu, rk_ea_abs(cpu, kWorkingColours + 0x08));
  rk_lda_at(cpu, rk_ea_longx(cpu, 0x890002));
  rk_sta_at(cpu, rk_ea_abs(cpu, kWorkingColours + 0x0A));
  rk_lda_at(cpu, rk_ea_longx(cpu, 0x890004));
  rk_sta_at(cpu, rk_ea_abs(cpu, kWorkingColours + 0x0C));
  rk_lda_at(cpu, rk_ea_longx(cpu, 0x890006));
  rk_sta_at(cpu, rk_ea_abs(cpu, kWorkingColours + 0x0E));
  rk_plb(cpu);
  RK_JSL_RET(0xE517, kCallee_80A310, 5 + 3 + 4 + 5);
  rk_ply(cpu);
  rk_lda(cpu, 0x007F);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpVector));
  rk_ldx_at(cpu, rk_ea_absy(cpu, kPictureBlocks));
  for (;;) {
    RK_BLOCK(0x03E524, 6 + 2);
    rk_lda_at(cpu, rk_ea_longx(cpu, 0x820000));
    if (cpu->flag_z) break;
    RK_BLOCK(0x03E52A, 2 + 3 + 4 + 6 + 2 * 5 + 2 + 3 + 4);
    rk_tay(cpu);
    rk_lda(cpu, 0x0004);
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpCount));
    rk_lda_at(cpu, rk_ea_longx(cpu, 0x820002));
    rk_asl_a(cpu);
    rk_asl_a(cpu);
    rk_asl_a(cpu);
    rk_asl_a(cpu);
    rk_asl_a(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, (uint16_t)kMetatileSet));
    rk_phx(cpu);
    for (;;) {
      RK_BLOCK(0x03E53E, 4 + 4 + 3 + 8);
      rk_pha(cpu);
      rk_phy(cpu);
      rk_ldx(cpu, 0x0008);
      RK_JSL_RET(0xE543, kCallee_808E37, 5 + 2 + 3 + 2 + 5 + 2 + 3 + 7 + 2);
      rk_pla(cpu);  // the saved Y
      rk_clc(cpu);
      rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0020));
      rk_tay(cpu);
      rk_pla(cpu);  // the saved source address
      rk_clc(cpu);
      rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0008));
      rk_dec_at(cpu, rk_ea_dp(cpu, kDpCount));
      if (cpu->flag_z) break;
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x03E556, 5 + 2 * 4 + 3);
    rk_plx(cpu);
    rk_inx(cpu);
    rk_inx(cpu);
    rk_inx(cpu);
    rk_inx(cpu);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x03E55D, 8);
  RK_JSL_RET(0xE55D, kCallee_808D5E, 4 + 6);
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpBlankDelay));
  RK_RTS(0x03E563);
}
