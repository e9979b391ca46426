// The byte of the 64-entry bank-$81 table for A less the object's movement
// direction +$58, mod 64. The 8-bit variant runs up to the AND and hands
// over on the immediate's high byte.
#include "recomp/common/kit_extra.h"
#include "recomp/object_aiming/aim_select.h"
#include "recomp/services/services_wram.h"
#include "runtime/core/kit.h"

using namespace aim_select;

namespace {

// $80:E47F body.
uint32_t relative_direction(CpuState *cpu, const char *name) {
  const bool m8 = cpu->flag_m;
  RK_ENTER_AS(name, 0x00E47F, m8 ? 2 + 3 + 2 : 2 + 4 + 3 + 2 + 5 + 3 + 6);
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dp(cpu, kPageMoveDirection))));
  rk_and_imm(cpu, 0x003F);
  if (cpu->flag_m) RK_HAND_OVER(0x80E484);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kRelDirTable));
  rk_and_imm(cpu, 0x00FF);
  RK_RTL(0xE48C);
}

}  // namespace

// $80:E47F: the direction of the angle in A relative to the object's facing.
RECOMP_ROUTINE(CODE_80E47F_M0X0) { return relative_direction(cpu, __func__); }
RECOMP_ROUTINE(CODE_80E47F_M1X1) { return relative_direction(cpu, __func__); }
