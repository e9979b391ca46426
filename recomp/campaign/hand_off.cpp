// The result hand-off ($85:EB1F, entered with 8-bit registers): the code
// byte $0002 cleared, the result check (carry clear: the home side won),
// the code 2 for a home win, and the bracket advance with the code, the
// tie's table offset and its slot. The bytes after the result check are
// laid out for a 16-bit accumulator and 8-bit index registers; with both
// 8-bit the home win's LDA #$02 ends where the interpreter goes on. With
// 16-bit index registers the loads after it read other bytes: the
// interpreter goes on at the return point.
#include "recomp/campaign/campaign_wram.h"
#include "recomp/common/kit_extra.h"

using namespace campaign_wram;

namespace {

constexpr uint16_t kCode = 0x0002;  // 2: the slot advances, 0: its partner
constexpr uint16_t kHomeWon = 0x0002;

}  // namespace

// $85:EB1F: the result hand-off: the code byte cleared, the result check, then
// the bracket advance (8-bit registers).
RECOMP_ROUTINE(CODE_85EB1F_M1X1) {
  RK_ENTER(0x05EB1F, 4 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kCode));
  RK_JSL(0xEB22, kCallee_85DAD6);
  if (!(cpu->flag_x & 1)) RK_HAND_OVER(0x85EB26);
  const int m16 = cpu->flag_m & 1 ? 0 : 1;
  RK_BLOCK(0x05EB26, 2);
  if (!cpu->flag_c) {
    RK_BLOCK(0x05EB28, m16 ? 3 + 5 : 2);
    rk_lda(cpu, kHomeWon);
    if (!m16) RK_HAND_OVER(0x85EB2A);
    rk_sta_at(cpu, rk_ea_abs(cpu, kCode));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x05EB2E, 4 + 4 + 4 + m16 + 6);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBracketTable));
  rk_ldx_at(cpu, rk_ea_abs(cpu, kBracketSlot));
  rk_lda_at(cpu, rk_ea_abs(cpu, kCode));
  RK_JSR_RET(0xEB37, kCallee_85DB4D, 6);
  RK_RTL(0xEB3A);
}
