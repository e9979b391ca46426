// The routine at $83:EB2D with 8-bit registers, the only widths it has a
// native variant for (it is reached only through computed calls): the
// ball against a box around an object, every step a byte operation with
// the processor's carry chained from one to the next; the carry comes back
// clear only when the ball lies inside the box on both axes.
#include "recomp/scene_sequencer/scene_sequencer.h"
#include "port/wram/kinematics.h"
#include "port/wram/object_aiming.h"

using namespace scene_sequencer_wram;

namespace {
constexpr uint32_t kBoxSlack = 0xB91D30;  // read by X: WRAM $1D30 through the low mirror
constexpr uint8_t kDpObjectX = 0x08;
constexpr uint8_t kDpObjectY = 0x0C;
constexpr uint8_t kDpMaskPointer = 0xC9;
constexpr uint16_t kBoxWidth = 0xC929;    // data bank, by Y
constexpr uint16_t kBoxTop = 0xC92B;
constexpr uint16_t kBoxHeight = 0xC92D;
}  // namespace

// The ball-in-box check with 8-bit registers: carry set at once when bit 7
// of the owner byte is set, else the x test, and the y test when the x
// test leaves the carry clear.
// $83:EB2D with 8-bit registers.
RECOMP_ROUTINE(CODE_83EB2D_M1X1) {
  RK_ENTER(0x03EB2D, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallFlags));
  if (cpu->flag_n) {
    RK_BLOCK(0x03EB32, 2 + 6);
    rk_sec(cpu);
    RK_RTL(0x03EB33);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x03EB34, 4 + 2 + 5 + 6 + 2 + 3 + 4 + 2 + 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallWholeHeight));
  rk_cmp_m(cpu, cpu->a, 0xF4);
  rk_sbc_at(cpu, rk_ea_longx(cpu, kBoxSlack));
  rk_and_at(cpu, rk_ea_dpindl(cpu, kDpMaskPointer));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kDpObjectX));
  rk_sbc_at(cpu, rk_ea_abs(cpu, kBallWholeX));
  rk_sec(cpu);
  rk_sbc_at(cpu, rk_ea_absy(cpu, kBoxWidth));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03EB58, 6);
    RK_RTL(0x03EB58);
  }
  RK_BLOCK(0x03EB4B, 4 + 2 + 3 + 4 + 2 + 4);
  rk_lda_at(cpu, rk_ea_absy(cpu, kBoxTop));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kDpObjectY));
  rk_sbc_at(cpu, rk_ea_abs(cpu, kBallWholeY));
  rk_sec(cpu);
  rk_sbc_at(cpu, rk_ea_absy(cpu, kBoxHeight));
  RK_BLOCK(0x03EB58, 6);
  RK_RTL(0x03EB58);
}
