// Relative-angle lookups: the accumulator's angle less the object's
// direction to the ball, taken to the nearest of 16 sectors, and a
// direction less the object's facing, each looked up in a bank-$81 table
// and kept in the page's +$86. The 8-bit variants run up to the AND and
// hand over on the immediate's high byte.
#include "recomp/common/kit_extra.h"
#include "recomp/object_aiming/aim_select.h"
#include "recomp/services/services_wram.h"
#include "runtime/core/kit.h"

using namespace aim_select;

namespace {

// SEC; SBC dp: A less an object word (decimal when D is set).
#define SBC_PAGE(field)                                                         \
  do {                                                                          \
    rk_sec(cpu);                                                                \
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dp(cpu, (field))))); \
  } while (0)

// $80:E46B: the sector of A - +$7E, ((difference + 2) mod 64) / 4.
uint32_t sector(CpuState *cpu, const char *name) {
  const bool m8 = cpu->flag_m;
  RK_ENTER_AS(name, 0x00E46B, m8 ? 2 + 3 + 8 + 2 : 2 + 4 + 8 + 3 + 2 + 5 + 3 + 4 + 6);
  SBC_PAGE(kPageBallDirection);
  rk_inc_a(cpu);
  rk_inc_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_and_imm(cpu, 0x000F);
  if (cpu->flag_m) RK_HAND_OVER(0x80E474);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kSectorTable));
  rk_and_imm(cpu, 0x00FF);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPageRelativeEntry));
  RK_RTL(0xE47E);
}

// $80:E48D: the word of A - facing, mod 8, from the table of 8 words.
uint32_t facing_relative(CpuState *cpu, const char *name) {
  const bool m8 = cpu->flag_m;
  RK_ENTER_AS(name, 0x00E48D, m8 ? 2 + 3 + 2 : 2 + 4 + 3 + 2 + 2 + 5 + 4 + 6);
  SBC_PAGE(kObjFacing);
  rk_and_imm(cpu, 0x0007);
  if (cpu->flag_m) RK_HAND_OVER(0x80E492);
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kFacingRelTable));
  rk_sta_at(cpu, rk_ea_dp(cpu, kPageRelativeEntry));
  RK_RTL(0xE49A);
}

}  // namespace

// $80:E46B: the sector of A - +$7E, ((difference + 2) mod 64) / 4.
RECOMP_ROUTINE(CODE_80E46B_M0X0) { return sector(cpu, __func__); }
RECOMP_ROUTINE(CODE_80E46B_M1X1) { return sector(cpu, __func__); }
// $80:E48D: the word of A - facing, mod 8, from the table of 8 words.
RECOMP_ROUTINE(CODE_80E48D_M0X0) { return facing_relative(cpu, __func__); }
RECOMP_ROUTINE(CODE_80E48D_M1X1) { return facing_relative(cpu, __func__); }

// $80:E49B with 8-bit registers: the same head as $80:E48D (SEC; SBC $2E;
// AND #$07); the interpreter runs the rest.
RECOMP_ROUTINE(CODE_80E49B_M1X1) {
  RK_ENTER(0x00E49B, 2 + 3 + 2);
  SBC_PAGE(kObjFacing);
  rk_and_imm(cpu, 0x07);
  RK_HAND_OVER(0x80E4A0);
}
