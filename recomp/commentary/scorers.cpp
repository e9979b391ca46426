// The scorer list's append (the scorer's code kept, the hook run, the code
// appended and its entries counted for the hat-trick) and the scorer hook
// it runs: the roster index and the scorer's team (0 for team 1, 1 for any
// other team page) go to $85:C230, which returns at once.
#include "recomp/commentary/commentary_wram_b.h"
#include "recomp/common/kit_extra.h"

using namespace commentary_b;

// $86:DDA9 body: A = the scorer byte, Y = the scorer's page. With 8-bit
// registers AND #$1F reads short and the interpreter goes on at $86:DDAB.
static uint32_t scorer_hook(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06DDA9, 3 + 4 + 3 + 6 + 3 + 2);
  rk_and_imm(cpu, 0x001F);
  if (cpu->flag_m) RK_HAND_OVER(0x86DDAB);
  rk_pha(cpu);
  rk_lda(cpu, 0x0000);
  rk_ldx_at(cpu, rk_ea_absy(cpu, kPlayerTeamPage));
  rk_cmp_x(cpu, cpu->x, kTeam1Page);
  if (!cpu->flag_z) {
    RK_BLOCK(0x06DDB8, 3);
    rk_lda(cpu, 0x0001);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x06DDBB, 5 + 8);
  rk_ply(cpu);
  RK_JSL_RET(0xDDBC, kCallee_85C230, 6);
  RK_RTS(0x06DDC0);
}
// $86:DDA9: A = the scorer byte, Y = the scorer's page.
RECOMP_ROUTINE(bank_06_DDA9_M0X0) { return scorer_hook(cpu, __func__); }
RECOMP_ROUTINE(bank_06_DDA9_M1X1) { return scorer_hook(cpu, __func__); }

// $86:DD3F body: Y = the scorer's page. The special-goal count cleared, the
// scorer's code kept in $14FC and given to the scorer hook; unless the list
// holds 46 entries (then A = 1, Z clear), the code's byte is appended and
// the entries equal to it counted: A = that count, after CMP #3. With
// 8-bit registers the steps run byte-wide up to CPX #$2E, and the
// interpreter goes on at $86:DD52.
static uint32_t append_scorer(CpuState *cpu, const char *name, int m, int x) {
  RK_ENTER_AS(name, 0x06DD3F, 5 + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kSpecialGoalCount));
  RK_JSR_RET_WIDTHS(0xDD42, kCallee_86DD8E, m, x, 5 + 4 + 6);
  rk_sta_at(cpu, rk_ea_abs(cpu, kGoalSquadIndex));
  rk_pha(cpu);
  RK_JSR_RET_WIDTHS(0xDD49, kCallee_86DDA9, m, x, 5 + 5 + 3 + 2);
  rk_pla(cpu);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kScorerCount));
  rk_cmp_x(cpu, cpu->x, kScorerCapacity);
  if (cpu->flag_x) RK_HAND_OVER(0x86DD52);
  if (cpu->flag_c) {
    RK_BLOCK(0x06DD55, 3 + 6);  // the list is full
    rk_lda(cpu, 0x0001);
    RK_RTS(0x06DD58);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x06DD59, 3 + 5 + 3 + 2 + 5 + 3 + 4 + 4 + 2 + 6 + 3 + 3);
  rk_sep(cpu, 0x20);
  rk_sta_at(cpu, rk_ea_longx(cpu, 0x7E0000u | kScorerBytes));
  rk_rep(cpu, 0x20);
  rk_inx(cpu);
  rk_stx_at(cpu, rk_ea_abs(cpu, kScorerCount));
  rk_and_imm(cpu, 0x00FF);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpAppendByte));
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpAppendCount));
  rk_txa(cpu);
  rk_sta_at(cpu, rk_ea_long(0x7E0000u | kScorerList));
  rk_sep(cpu, 0x20);
  rk_ldx(cpu, 0x0000);
  for (;;) {
    RK_BLOCK(0x06DD76, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_longx(cpu, 0x7E0000u | kScorerBytes));
    rk_cmp_at(cpu, rk_ea_dp(cpu, kDpAppendByte));
    if (cpu->flag_z) {
      RK_BLOCK(0x06DD7E, 5);
      rk_inc_at(cpu, rk_ea_dp(cpu, kDpAppendCount));
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x06DD80, 2 + 5 + 2);
    rk_inx(cpu);
    rk_cmp_x(cpu, cpu->x, rk_rd_x(cpu, rk_ea_abs(cpu, kScorerCount)));
    if (cpu->flag_c) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x06DD86, 3 + 4 + 3 + 6);
  rk_rep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpAppendCount));
  rk_cmp_m(cpu, cpu->a, kHatTrick);
  RK_RTS(0x06DD8D);
}
// $86:DD3F: Y = the scorer's page.
RECOMP_ROUTINE(bank_06_DD3F_M0X0) { return append_scorer(cpu, __func__, 0, 0); }
RECOMP_ROUTINE(bank_06_DD3F_M1X1) { return append_scorer(cpu, __func__, 1, 1); }
