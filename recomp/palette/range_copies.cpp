// Timed colour-range copies (operations 19 and 20): after a delay, a batch
// of colour ranges from anywhere in the cartridge into the colour buffer
// that $0084 names, through the block-move stub; operation 20 then sets
// colour 0 from $005E.
#include "recomp/common/kit_extra.h"
#include "recomp/palette/palette.h"
#include "recomp/palette/palette_ops.h"
#include "recomp/palette/palette_wram.h"

namespace {

constexpr uint8_t kRangesLeft = 0x00;            // direct page word: records still to copy
constexpr WramField kColourZeroSource = 0x005E;  // word: game state, read by operation 20

}  // namespace

// $80:A9B4: operations 19 and 20.
RECOMP_ROUTINE(bank_00_A9B4_M0X0) {
  RK_ENTER(0x00A9B4, 2 + 5 + 2);
  PALETTE_DELAY_PASS(0xA9B4, 5 + 5 + 3 + 4 + 3 + 4 + 3 + 4 + 5 + 3 + 4 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotState));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSlotCount));
  PALETTE_STUB_FIXED();
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
  rk_and_imm(cpu, 0x00FF);
  rk_sta_at(cpu, rk_ea_dp(cpu, kRangesLeft));
  rk_iny(cpu);
  do {
    RK_BLOCK(0x00A9E6, 3 + 4 + 4 + 5 + 3 + 2 + 2 + 4 + 4 + 3 + 5 + 3 + 3 + 5 + 5 + 3 + 2 + 2 + 2);
    PALETTE_STUB_RECORD(0x0004);
    rk_rep(cpu, 0x20);
    rk_ldx_at(cpu, rk_ea_absy(cpu, 0x0002));
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x0001));
    rk_and_imm(cpu, 0x00FF);
    rk_inc_a(cpu);
    rk_asl_a(cpu);
    rk_dec_a(cpu);
    run_palette_move_stub(cpu);  // JSR $0008
    RK_BLOCK(0x00AA0D, 5 + 5 + 4 + 2 + 2 + 3 + 2 + 7 + 2);
    rk_ply(cpu);
    rk_plx(cpu);
    rk_plb(cpu);
    rk_tya(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0005));
    rk_tay(cpu);
    rk_dec_at(cpu, rk_ea_dp(cpu, kRangesLeft));
    if (!cpu->flag_z) rk_branch_taken(cpu);
  } while (!cpu->flag_z);
  RK_BLOCK(0x00AA1A, 5 + 3 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotOp));
  rk_and_imm(cpu, 0x00FF);
  rk_cmp_m(cpu, cpu->a, 0x0014);
  if (cpu->flag_z) {
    RK_BLOCK(0x00AA24, 4 + 4 + 4 + 6 + 5);
    rk_phx(cpu);
    rk_ldx_at(cpu, rk_ea_dp(cpu, (uint8_t)kColourBase));
    rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kColourZeroSource));
    rk_sta_at(cpu, rk_ea_longx(cpu, 0x7E0000));
    rk_plx(cpu);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00AA2E, 5 + 3 + 3 + 2);
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
  rk_and_imm(cpu, 0x00FF);
  rk_cmp_m(cpu, cpu->a, 0x0013);
  if (cpu->flag_z) {
    RK_BLOCK(0x00AA39, 2 + 3);
    rk_iny(cpu);
    PALETTE_STORE_NEXT();
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x00AA3D, 3);
  goto palette_step;
  PALETTE_NEXT_OP_STEP();
}
