// The game's pseudo-random numbers: the seed from the frame counter, the
// rotate-and-add step of the pair at $1FEA/$1FEC, the range routines that
// mask the step's result, and the two short routines before them that exist
// natively only as their first instructions.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/tasks/tasks.h"
#include "recomp/tasks/tasks_wram.h"

namespace {

// $85:83CF / $85:83DA with 8-bit registers: PHD; LDA #$00, then the
// immediate's high byte $00 is where the interpreter carries on.
uint32_t push_d_stub(CpuState *cpu, const char *name, uint32_t entry) {
  RK_ENTER_AS(name, entry & 0x7FFFFF, 4 + 2 + 8);
  rk_phd(cpu);
  rk_lda(cpu, 0x0000);
  RK_HAND_OVER(entry + 3);
}

// $85:83E5: seed the pair from the frame counter (the caller's carry enters
// the addition).
uint32_t seed(CpuState *cpu, const char *name) {
  const uint32_t w = cpu->flag_m ? 0 : 1;
  RK_ENTER_AS(name, 0x0583E5, 4 + w + 4 + w + 4 + w + 2 + 4 + w + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kLogicFrameCounter));
  rk_sta_at(cpu, rk_ea_abs(cpu, kRandomOlder));
  rk_adc_at(cpu, rk_ea_abs(cpu, kLogicFrameCounter));
  rk_lda(cpu, (uint16_t)(rk_am(cpu) + 1));  // INC A
  rk_sta_at(cpu, rk_ea_abs(cpu, kRandomNewer));
  RK_RTL(0x83F2);
}

// $85:83F3: one step: newer := (C:older) rotated right + newer + carry out
// of the rotation, older := the old newer; A = the new value.
uint32_t step(CpuState *cpu, const char *name) {
  const uint32_t w = cpu->flag_m ? 0 : 1, wx = cpu->flag_x ? 0 : 1;
  RK_ENTER_AS(name, 0x0583F3, 3 + wx + 4 + w + 2 + 4 + w + 4 + wx + 4 + w + 4 + wx + 4 + wx + 4 + w + 6);
  rk_phx(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kRandomOlder));
  rk_set_am(cpu, cpu->flag_m ? rk_ror8(cpu, (uint8_t)cpu->a) : rk_ror16(cpu, cpu->a));  // ROR A
  rk_adc_at(cpu, rk_ea_abs(cpu, kRandomNewer));
  rk_ldx_at(cpu, rk_ea_abs(cpu, kRandomNewer));
  rk_sta_at(cpu, rk_ea_abs(cpu, kRandomNewer));
  rk_stx_at(cpu, rk_ea_abs(cpu, kRandomOlder));
  rk_plx(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kRandomNewer));
  RK_RTL(0x8408);
}

// $85:8409 + 8n: JSL step; AND #mask; RTL. With an 8-bit accumulator the
// mask's high byte $00 (at the entry + 6) is where the interpreter goes on.
uint32_t ranged(CpuState *cpu, const char *name, uint16_t entry, uint16_t mask) {
  RK_ENTER_AS(name, 0x050000 | entry, 8);
  RK_JSL_RET(entry, kCallee_8583F3, 3);
  rk_lda(cpu, (uint16_t)(rk_am(cpu) & mask));  // AND #mask
  if (cpu->flag_m) RK_HAND_OVER(0x850000 | (uint16_t)(entry + 6));
  RK_RTL((uint16_t)(entry + 7));
}

}  // namespace

// $85:83CF: pushes D and clears A's low byte; the rest runs in the interpreter.
RECOMP_ROUTINE(CODE_8583CF_M1X1) { return push_d_stub(cpu, __func__, 0x8583CF); }
// $85:83DA: the same opening as $85:83CF.
RECOMP_ROUTINE(CODE_8583DA_M1X1) { return push_d_stub(cpu, __func__, 0x8583DA); }

// $85:83E5: seed the random pair from the frame counter.
RECOMP_ROUTINE(CODE_8583E5_M0X0) { return seed(cpu, __func__); }
RECOMP_ROUTINE(CODE_8583E5_M1X1) { return seed(cpu, __func__); }

// $85:83F3: the next random number.
RECOMP_ROUTINE(CODE_8583F3_M0X0) { return step(cpu, __func__); }
RECOMP_ROUTINE(CODE_8583F3_M0X1) { return step(cpu, __func__); }
RECOMP_ROUTINE(CODE_8583F3_M1X1) { return step(cpu, __func__); }

// $85:8409: a random number 0-1.
RECOMP_ROUTINE(CODE_858409_M1X1) { return ranged(cpu, __func__, 0x8409, 0x0001); }
// $85:8411: a random number 0-3.
RECOMP_ROUTINE(CODE_858411_M0X1) { return ranged(cpu, __func__, 0x8411, 0x0003); }
RECOMP_ROUTINE(CODE_858411_M1X1) { return ranged(cpu, __func__, 0x8411, 0x0003); }
// $85:8419: a random number 0-7.
RECOMP_ROUTINE(CODE_858419_M0X0) { return ranged(cpu, __func__, 0x8419, 0x0007); }
RECOMP_ROUTINE(CODE_858419_M0X1) { return ranged(cpu, __func__, 0x8419, 0x0007); }
RECOMP_ROUTINE(CODE_858419_M1X1) { return ranged(cpu, __func__, 0x8419, 0x0007); }
// $85:8421: a random number 0-15.
RECOMP_ROUTINE(CODE_858421_M1X1) { return ranged(cpu, __func__, 0x8421, 0x000F); }
