// The step index an object's next animation starts from: its own step when
// its mode word +$30 is 1, else the step a ROM word table lists for it.
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kin_ball.h"
#include "runtime/core/kit.h"

namespace {

constexpr uint8_t kMode = 0x30;      // page word compared with 1
constexpr uint8_t kAnimStep = 0x1A;  // current step index (a byte offset)
constexpr uint16_t kStepTableA = 0x99F2;
constexpr uint16_t kStepTableB = 0x9A06;

// $80:DFD9 / $80:DFEA body with 16-bit registers: `entry` the routine's
// address, `table` its step table.
uint32_t start_step(CpuState *cpu, const char *name, uint16_t entry, uint16_t table) {
  RK_ENTER_AS(name, entry, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kMode));
  rk_cmp_m(cpu, cpu->a, 0x0001);
  if (cpu->flag_z) {
    RK_BLOCK((uint16_t)(entry + 7), 5 + 6);
    rk_ldx_at(cpu, rk_ea_dp(cpu, kAnimStep));
    RK_RTL((uint16_t)(entry + 9));
  }
  rk_branch_taken(cpu);
  RK_BLOCK((uint16_t)(entry + 10), 5 + 6 + 2 + 6);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kAnimStep));
  rk_lda_at(cpu, rk_ea_absy(cpu, table));
  rk_tax(cpu);
  RK_RTL((uint16_t)(entry + 16));
}

// The 8-bit entries: LDA $30 and CMP #$01, then the immediate's high byte
// (a BRK in this decoding) where the interpreter goes on.
uint32_t start_step_8(CpuState *cpu, const char *name, uint16_t entry) {
  RK_ENTER_AS(name, entry, 3 + 2 + 8);
  rk_lda_at(cpu, rk_ea_dp(cpu, kMode));
  rk_cmp_m(cpu, cpu->a, 0x01);
  RK_HAND_OVER(0x800000u | (uint16_t)(entry + 4));
}

}  // namespace

// $80:DFD9: the start step of an object's animation from step table A.
RECOMP_ROUTINE(CODE_80DFD9_M0X0) { return start_step(cpu, __func__, 0xDFD9, kStepTableA); }
RECOMP_ROUTINE(CODE_80DFD9_M1X1) { return start_step_8(cpu, __func__, 0xDFD9); }
// $80:DFEA: the start step of an object's animation from step table B.
RECOMP_ROUTINE(CODE_80DFEA_M0X0) { return start_step(cpu, __func__, 0xDFEA, kStepTableB); }
RECOMP_ROUTINE(CODE_80DFEA_M1X1) { return start_step_8(cpu, __func__, 0xDFEA); }
