// The banner close and the colour cycling of the cup winners' scene: one
// frame that blanks the screen, stops every HDMA channel and moves BG3 to
// 256/256 with a 75-frame count, then four colours changed every fourth
// frame through the three colour records of $81:B2A1 until the count ends.
#include "recomp/modes/modes_wram.h"
#include "recomp/scene_sequencer/scene_steps.h"

using namespace scene_sequencer_wram;
using namespace scene_steps;

namespace {

constexpr uint16_t kCycleFrames = 0x004B;  // 75
constexpr uint16_t kBg3Corner = 0x0100;

// $83:E951 body: banners off, one frame.
uint32_t banner_close(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03E951, 8);
  RK_JSL_RET(0xE951, kCallee_808305, 8);
  RK_JSL_RET_WIDTHS(0xE955, kCallee_808EAE, 0, 0, 3 + 5 + 3 + 5 + 5 + 8 + 6);
  rk_lda(cpu, kCycleFrames);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSceneCount));
  rk_lda(cpu, kBg3Corner);
  rk_sta_at(cpu, rk_ea_abs(cpu, kBg3H));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBg3V));
  rk_inc_at(cpu, rk_ea_abs(cpu, kSceneStep));
  RK_RTL(0x03E96B);
}

// $83:E96C body: at a count that is a multiple of 4, colours 0, 5, 6 and 7
// from the record at offset $19A2 and the offset on by 2 (back to 0 from
// 6); the count down by one, the scene on at 0.
uint32_t colour_cycle(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03E96C, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSceneCount));
  rk_and_imm(cpu, 0x0003);
  if (cpu->flag_z) {
    RK_BLOCK(0x03E974, 5 + 5 + 6);
    rk_ldy_at(cpu, rk_ea_abs(cpu, kScenePage));
    rk_ldx_at(cpu, rk_ea_absy(cpu, kCycleRecords));
    RK_JSR_RET_WIDTHS(0xE97A, kCallee_83E694, 0, 0, 5 + 2 + 2 + 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kScenePage));
    rk_inc_a(cpu);
    rk_inc_a(cpu);
    rk_sta_at(cpu, rk_ea_abs(cpu, kScenePage));
    rk_cmp_m(cpu, cpu->a, 0x0006);
    if (cpu->flag_c) {
      RK_BLOCK(0x03E98A, 5);
      rk_stz_at(cpu, rk_ea_abs(cpu, kScenePage));
    } else {
      rk_branch_taken(cpu);
    }
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03E98D, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kSceneCount));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03E995, 6);
    RK_RTL(0x03E995);
  }
  RK_BLOCK(0x03E992, 8 + 6);
  rk_inc_at(cpu, rk_ea_abs(cpu, kSceneStep));
  RK_RTL(0x03E995);
}

}  // namespace

// $83:E951: ends the banner picture and loads the 75-frame colour count.
RECOMP_ROUTINE(bank_03_E951_M0X0) { return banner_close(cpu, __func__); }
// $83:E96C: cycles colours 0, 5, 6 and 7 every fourth frame.
RECOMP_ROUTINE(bank_03_E96C_M0X0) { return colour_cycle(cpu, __func__); }
