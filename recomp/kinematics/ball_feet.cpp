// The ball put at a player's feet: the ball's position words become the
// player's position plus the offset record of his 8-step facing.
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kin_ball.h"
#include "runtime/core/kit.h"
#include "recomp/object_aiming/object_aiming_wram.h"

namespace {

constexpr uint8_t kFacing = 0x2E;  // page word: the 8-step facing
constexpr uint8_t kPosX = 0x08;    // page word: x position
constexpr uint8_t kPosY = 0x0C;    // page word: y position
constexpr uint16_t kFeetOffsets = 0x97C2;   // 8 records: x offset, y offset
constexpr uint16_t kFeetOffsets2 = 0x97E2;  // the same layout, for $80:DE55

// `entry`: $DE3D (the facing from +$2E), $DE3F (the facing in A) or $DE55
// (+$2E, second table). Every access at the widths now: with 8-bit
// registers only the low bytes take part and the carry out of them is lost.
uint32_t ball_at_feet(CpuState *cpu, const char *name, uint16_t entry) {
  const bool wide = !cpu->flag_m;
  const uint32_t add = wide ? 4 + 2 + 6 + 5 : 3 + 2 + 5 + 4;  // LDA dp; CLC; ADC abs,Y; STA abs
  const uint32_t shift = 2 + 2 + 2;                            // ASL; ASL; TAY
  const uint32_t load = entry == 0xDE3F ? 0 : (wide ? 4 : 3);
  RK_ENTER_AS(name, entry, load + shift + add + add + (wide ? 6 : 6));
  const uint16_t table = entry == 0xDE55 ? kFeetOffsets2 : kFeetOffsets;
  if (entry != 0xDE3F) rk_lda_at(cpu, rk_ea_dp(cpu, kFacing));
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPosX));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_absy(cpu, table));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallWholeX));
  rk_lda_at(cpu, rk_ea_dp(cpu, kPosY));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_absy(cpu, (uint16_t)(table + 2)));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallWholeY));
  RK_RTL(entry == 0xDE55 ? 0xDE6C : 0xDE54);
}

}  // namespace

// $80:DE3D: the ball at the feet of the player at D, by his facing +$2E.
RECOMP_ROUTINE(CODE_80DE3D_M0X0) { return ball_at_feet(cpu, __func__, 0xDE3D); }
RECOMP_ROUTINE(CODE_80DE3D_M1X1) { return ball_at_feet(cpu, __func__, 0xDE3D); }
// $80:DE3F: the same with the facing in A.
RECOMP_ROUTINE(CODE_80DE3F_M1X1) { return ball_at_feet(cpu, __func__, 0xDE3F); }
// $80:DE55: the same by +$2E with the second offset table.
RECOMP_ROUTINE(CODE_80DE55_M1X1) { return ball_at_feet(cpu, __func__, 0xDE55); }
