// The pitch boundary words the ball is tested against: the goal frame and
// goal mouth limits across the pitch from the stadium base layout's tables,
// the middle of the pitch and the far goal's back-net lines from the pitch
// size the stadium constructor has just laid out. Run once per kick-off.
#include "recomp/ball_update/ball_cycle.h"
#include "recomp/ball_update/ball_update_wram.h"
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kinematics_wram.h"  // kPitchLength, kPitchWidth
#include "recomp/script/script_wram.h"          // kBaseLayout
#include "runtime/core/kit.h"

namespace {

// The four tables of eight words, back to back in the data bank ($81).
constexpr uint16_t kGoalFrameLowTable = 0xA833;
constexpr uint16_t kGoalMouthLowTable = 0xA843;
constexpr uint16_t kGoalMouthHighTable = 0xA853;
constexpr uint16_t kGoalFrameHighTable = 0xA863;
constexpr uint16_t kInnerNetBeyondLength = 0x0038;
constexpr uint16_t kOuterNetBeyondInner = 0x0010;

uint32_t boundary_words(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0386BF, cpu->flag_m ? 4 + 2 + 2 + 4 * (4 + 4) + 4 + 2 + 4 + 2 + 4 + 2
                                          : 5 + 2 + 2 + 4 * (6 + 5) + 5 + 2 + 5 + 2 + 5 + 3);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBaseLayout));
  rk_asl_a(cpu);
  rk_tay(cpu);
  const uint16_t tables[4] = {kGoalFrameLowTable, kGoalMouthLowTable, kGoalMouthHighTable, kGoalFrameHighTable};
  const uint16_t words[4] = {kGoalFrameYLow, kGoalMouthYLow, kGoalMouthYHigh, kGoalFrameYHigh};
  for (int k = 0; k < 4; k++) {
    rk_lda_at(cpu, rk_ea_absy(cpu, tables[k]));
    rk_sta_at(cpu, rk_ea_abs(cpu, words[k]));
  }
  rk_lda_at(cpu, rk_ea_abs(cpu, kPitchWidth));
  rk_lsr_a(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPitchMidY));
  rk_clc(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPitchLength));
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kInnerNetBeyondLength));
  if (cpu->flag_m) RK_HAND_OVER(0x8386E9);  // the high byte of ADC #$0038
  rk_sta_at(cpu, rk_ea_abs(cpu, kBackNetInnerX));
  // The carry of the first sum goes into the second.
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kOuterNetBeyondInner));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBackNetOuterX));
  rk_cycles(cpu, 5 + 3 + 5 + 6);
  RK_RTL(0x86F3);
}

}  // namespace

// $83:86BF: the seven boundary words from the base layout and the pitch size.
RECOMP_ROUTINE(CODE_8386BF_M0X0) { return boundary_words(cpu, __func__); }
RECOMP_ROUTINE(CODE_8386BF_M1X1) { return boundary_words(cpu, __func__); }
