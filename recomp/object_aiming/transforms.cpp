// The pitch-coordinate transforms of a point in the registers: $80:E189
// turns (X, Y) from object into pitch coordinates (keeping the pitch y in
// the page word +$40), $80:E19B turns them back (keeping the pitch y in the
// low-WRAM word $0000). Both wrap at the registers' width.
#include "recomp/common/kit_extra.h"
#include "recomp/object_aiming/aim_transform.h"
#include "recomp/object_aiming/object_aiming_wram.h"

namespace {

using namespace aim_transform;

// $80:E189 body: pitch y = y + [$009A]; pitch x = x + [$0098] - pitch y.
uint32_t to_pitch(CpuState *cpu, const char *name) {
  const uint32_t mw = cpu->flag_m ? 0 : 1, xw = cpu->flag_x ? 0 : 1;
  RK_ENTER_AS(name, 0x00E189, 2 + 2 + 4 + mw + 2 + 3 + xw + 2 + 2 + 4 + mw + 2 + 3 + mw + 2 + 6);
  rk_tya(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kViewOriginY));
  rk_tay(cpu);
  rk_sty_at(cpu, rk_ea_dp(cpu, kAimTargetX));
  rk_txa(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kViewOriginX));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dp(cpu, kAimTargetX))));
  rk_tax(cpu);
  RK_RTL(0xE19A);
}

// $80:E19B body: y = pitch y - [$009A]; x = pitch x + pitch y - [$0098].
uint32_t from_pitch(CpuState *cpu, const char *name) {
  const uint32_t mw = cpu->flag_m ? 0 : 1, xw = cpu->flag_x ? 0 : 1;
  RK_ENTER_AS(name, 0x00E19B, 4 + xw + 2 + 2 + 4 + mw + 2 + 2 + 2 + 4 + mw + 2 + 4 + mw + 2 + 6);
  rk_sty_at(cpu, rk_ea_abs(cpu, kTransformScratch));
  rk_tya(cpu);
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_abs(cpu, kViewOriginY))));
  rk_tay(cpu);
  rk_txa(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kTransformScratch));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_abs(cpu, kViewOriginX))));
  rk_tax(cpu);
  RK_RTL(0xE1AE);
}

}  // namespace

// $80:E189: a point from object to pitch coordinates.
RECOMP_ROUTINE(CODE_80E189_M0X0) { return to_pitch(cpu, __func__); }
RECOMP_ROUTINE(CODE_80E189_M1X1) { return to_pitch(cpu, __func__); }
// $80:E19B: a point from pitch to object coordinates.
RECOMP_ROUTINE(CODE_80E19B_M0X0) { return from_pitch(cpu, __func__); }
RECOMP_ROUTINE(CODE_80E19B_M1X1) { return from_pitch(cpu, __func__); }
