// The plain per-frame handlers of the ball states: the vertical
// acceleration step $83:941F and the common per-frame step $83:882A (the
// kicked-ball ones add the steering step $83:9ED7), the hang-frame handlers
// that leave the acceleration out while +$54 counts down, and the idle
// handler $83:92CE. Entered by the dispatcher's jump; each RTL returns to
// the dispatcher's caller.
#include "recomp/ball_states/ball_states.h"
#include "recomp/common/kit_extra.h"

using namespace ball_states;

namespace {

// JSR $941F; JSR $882A; RTL from `entry` (the same bytes at both widths).
uint32_t plain(CpuState *cpu, const char *name, uint32_t entry) {
  RK_ENTER_AS(name, entry, 6);
  const uint16_t at = (uint16_t)entry;
  RK_JSR_RET(at, kCallee_83941F, 6);
  RK_JSR_RET((uint16_t)(at + 3), kCallee_83882A, 6);
  RK_RTL((uint16_t)(at + 6));
}

// $83:92C8: the two steps, then on into the RTL that is the idle handler.
uint32_t plain_92C8(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0392C8, 6);
  RK_JSR_RET(0x92C8, kCallee_83941F, 6);
  RK_JSR(0x92CB, kCallee_83882A);
  RK_JMP_CALLEE(kCallee_8392CE, 0x8392CE);
}

// $83:92CE: a single RTL.
uint32_t idle(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0392CE, 6);
  RK_RTL(0x92CE);
}

// $83:92CF: the two steps and the steering step.
uint32_t kicked_plain(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0392CF, 6);
  RK_JSR_RET(0x92CF, kCallee_83941F, 6);
  RK_JSR_RET(0x92D2, kCallee_83882A, 6);
  RK_JSR_RET(0x92D5, kCallee_839ED7, 6);
  RK_RTL(0x92D8);
}

// $83:92D9: the height first, the acceleration for the next frame after it.
uint32_t swapped(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0392D9, 6);
  RK_JSR_RET(0x92D9, kCallee_83882A, 6);
  RK_JSR_RET(0x92DC, kCallee_83941F, 6);
  RK_RTL(0x92DF);
}

// $83:9216 (steer) and $83:9224: DEC +$54; the acceleration only when the
// count has gone negative; the common step (and the steering step). With
// 8-bit registers the byte at +$54 + X counts.
uint32_t hang(CpuState *cpu, const char *name, uint32_t entry, bool steer) {
  RK_ENTER_AS(name, entry, 8 + 2);
  const uint16_t at = (uint16_t)entry;
  rk_dec_at(cpu, rk_ea_dpx(cpu, kPageCountdown));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(entry + 4, 6);
    RK_JSR(at + 4, kCallee_83941F);
  }
  RK_BLOCK(entry + 7, 6);
  RK_JSR_RET((uint16_t)(at + 7), kCallee_83882A, 6);
  if (steer) {
    RK_JSR_RET((uint16_t)(at + 10), kCallee_839ED7, 6);
    RK_RTL((uint16_t)(at + 13));
  }
  RK_RTL((uint16_t)(at + 10));
}

}  // namespace

// The plain per-frame handlers.
// $83:9137.
RECOMP_ROUTINE(bank_03_9137_M0X0) { return plain(cpu, __func__, 0x039137); }
RECOMP_ROUTINE(bank_03_9137_M1X1) { return plain(cpu, __func__, 0x039137); }
// $83:913E: a plain per-frame ball handler: the gravity step, then the common
// step.
RECOMP_ROUTINE(bank_03_913E_M0X0) { return plain(cpu, __func__, 0x03913E); }
RECOMP_ROUTINE(bank_03_913E_M1X1) { return plain(cpu, __func__, 0x03913E); }
// $83:9286: a plain per-frame ball handler: the gravity step, then the common
// step.
RECOMP_ROUTINE(bank_03_9286_M0X0) { return plain(cpu, __func__, 0x039286); }
RECOMP_ROUTINE(bank_03_9286_M1X1) { return plain(cpu, __func__, 0x039286); }
// $83:92E0: a plain per-frame ball handler: the gravity step, then the common
// step.
RECOMP_ROUTINE(bank_03_92E0_M0X0) { return plain(cpu, __func__, 0x0392E0); }
RECOMP_ROUTINE(bank_03_92E0_M1X1) { return plain(cpu, __func__, 0x0392E0); }
// $83:92C8: the two steps, then on into the RTL that is the idle handler.
RECOMP_ROUTINE(bank_03_92C8_M0X0) { return plain_92C8(cpu, __func__); }
RECOMP_ROUTINE(bank_03_92C8_M1X1) { return plain_92C8(cpu, __func__); }
// The idle handler: the ball's words stay as they are.
// $83:92CE.
RECOMP_ROUTINE(bank_03_92CE_M0X0) { return idle(cpu, __func__); }
RECOMP_ROUTINE(bank_03_92CE_M1X1) { return idle(cpu, __func__); }
// The plain kicked-ball handler.
// $83:92CF.
RECOMP_ROUTINE(bank_03_92CF_M0X0) { return kicked_plain(cpu, __func__); }
RECOMP_ROUTINE(bank_03_92CF_M1X1) { return kicked_plain(cpu, __func__); }
// The handler with the steps swapped.
// $83:92D9.
RECOMP_ROUTINE(bank_03_92D9_M0X0) { return swapped(cpu, __func__); }
RECOMP_ROUTINE(bank_03_92D9_M1X1) { return swapped(cpu, __func__); }
// The hang-frame handlers, with and without the steering step.
// $83:9216.
RECOMP_ROUTINE(bank_03_9216_M0X0) { return hang(cpu, __func__, 0x039216, true); }
RECOMP_ROUTINE(bank_03_9216_M1X1) { return hang(cpu, __func__, 0x039216, true); }
// $83:9224: a hang-frame ball handler without the steering step.
RECOMP_ROUTINE(bank_03_9224_M0X0) { return hang(cpu, __func__, 0x039224, false); }
RECOMP_ROUTINE(bank_03_9224_M1X1) { return hang(cpu, __func__, 0x039224, false); }
