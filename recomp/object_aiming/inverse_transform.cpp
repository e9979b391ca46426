// The object's position from its pitch coordinates ($80:E1AF), the inverse
// of the pitch transform: y = pitch y - [$009A], x = pitch x + pitch y -
// [$0098]. Only the whole-unit words +$08 and +$0C change.
#include "recomp/common/kit_extra.h"
#include "recomp/object_aiming/aim_transform.h"
#include "recomp/object_aiming/object_aiming_wram.h"

namespace {

using namespace aim_transform;

uint32_t page_from_pitch(CpuState *cpu, const char *name) {
  const uint32_t mw = cpu->flag_m ? 0 : 1;
  RK_ENTER_AS(name, 0x00E1AF, 3 + mw + 2 + 4 + mw + 3 + mw + 3 + mw + 2 + 3 + mw + 2 + 4 + mw + 3 + mw + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kAimPagePitchY));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_abs(cpu, kViewOriginY))));
  rk_sta_at(cpu, rk_ea_dp(cpu, kAimY));
  rk_lda_at(cpu, rk_ea_dp(cpu, kAimPagePitchX));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kAimPagePitchY));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_abs(cpu, kViewOriginX))));
  rk_sta_at(cpu, rk_ea_dp(cpu, kAimX));
  RK_RTL(0xE1C2);
}

}  // namespace

// $80:E1AF: the object's position words from its pitch coordinates.
RECOMP_ROUTINE(CODE_80E1AF_M0X0) { return page_from_pitch(cpu, __func__); }
RECOMP_ROUTINE(CODE_80E1AF_M1X1) { return page_from_pitch(cpu, __func__); }
