// The scorer hook that every append to the scorer list runs: the roster
// index and the scorer's team (0 for team 1, 1 for any other team page) go
// to $85:C230, which returns at once.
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
RECOMP_ROUTINE(bank_06_DDA9_M0X0) { return scorer_hook(cpu, __func__); }
RECOMP_ROUTINE(bank_06_DDA9_M1X1) { return scorer_hook(cpu, __func__); }
