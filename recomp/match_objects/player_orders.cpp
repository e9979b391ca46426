// The player update orders $84:8288, $84:82D5, $84:8322 and $84:836F (one
// team's keeper, then its ten outfield players upwards or downwards, each
// with D and A on the player's page) and the pending-step dispatch $84:83BC.
#include "recomp/common/kit_extra.h"
#include "recomp/match_objects/match_objects.h"
#include "runtime/core/kit.h"

namespace {

constexpr uint32_t kStepTable = 0x8483BF;  // the pending steps' handlers, a word each, bank $84

// One team's order from `entry` (bit 23 clear): the keeper's step, then the
// player step for the ten pages from `first` in steps of `step`, the last
// by a jump, so that its return is the order's.
uint32_t player_order(CpuState *cpu, const char *name, uint32_t entry, uint16_t keeper, uint16_t first, int step) {
  RK_ENTER_AS(name, entry, 3 + 2 + 6);
  rk_lda(cpu, keeper);
  rk_tcd(cpu);
  uint16_t site = (uint16_t)(entry + 4);
  RK_JSR_RET(site, kCallee_84BC6F, 3 + 2 + 6);
  for (int i = 0; i < 9; i++) {
    rk_lda(cpu, (uint16_t)(first + i * step));
    rk_tcd(cpu);
    site = (uint16_t)(site + 7);
    RK_JSR_RET(site, kCallee_84BC91, 3 + 2 + 6);
  }
  rk_lda(cpu, (uint16_t)(first + 9 * step));
  rk_tcd(cpu);
  RK_JMP_CALLEE(kCallee_84BC91, 0x84BC91);
}

}  // namespace

// $84:8288: team 1, keeper then $0600 up to $0F00.
RECOMP_ROUTINE(bank_04_8288_M0X0) { return player_order(cpu, __func__, 0x048288, 0x0500, 0x0600, 0x100); }
// $84:82D5: team 2, keeper then $1100 up to $1A00.
RECOMP_ROUTINE(bank_04_82D5_M0X0) { return player_order(cpu, __func__, 0x0482D5, 0x1000, 0x1100, 0x100); }
// $84:8322: team 1, keeper then $0F00 down to $0600.
RECOMP_ROUTINE(bank_04_8322_M0X0) { return player_order(cpu, __func__, 0x048322, 0x0500, 0x0F00, -0x100); }
// $84:836F: team 2, keeper then $1A00 down to $1100.
RECOMP_ROUTINE(bank_04_836F_M0X0) { return player_order(cpu, __func__, 0x04836F, 0x1000, 0x1A00, -0x100); }

// $84:83BC: the pending step A through the table $84:83BF (read at each
// dispatch); every handler is cartridge code that runs in the interpreter.
RECOMP_ROUTINE(bank_04_83BC_M0X0) {
  RK_ENTER(0x0483BC, 2 + 2 + 6);
  rk_asl_a(cpu);
  rk_tax(cpu);
  const uint16_t handler = rk_rd16(cpu, rk_ea_long((kStepTable & 0xFF0000) | (uint16_t)(kStepTable + cpu->x)));
  RK_JMP_INDIRECT(0x840000u | handler, 0x0483BE, nullptr, 0);
}
