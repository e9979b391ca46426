// The presentation mode's handler: each frame the commentary director, then
// the step of the current submode through the cartridge's step table. Beside
// it the two one-instruction routines of the mode and its closing step,
// which hands the game on to mode $0B.
#include "recomp/common/kit_extra.h"
#include "recomp/presentation/presentation_wram.h"
#include "runtime/core/kit.h"

namespace {

// The steps the table can name. A word outside this list runs in the
// interpreter as the step.
const RkTarget kSteps[] = {
    kCallee_8AD4FE, kCallee_8AD579, kCallee_8AD605, kCallee_8AD628, kCallee_8AD672, kCallee_8AD6D6,
    kCallee_8AD6E6, kCallee_8AD6F7, kCallee_8AD73F, kCallee_8AD7AA, kCallee_8AD7C0, kCallee_8AD7EF,
    kCallee_8AD7FE, kCallee_8AD859, kCallee_8AD8AA, kCallee_8AD8E2, kCallee_8AD8EF, kCallee_8AD91B,
    kCallee_8AD92E, kCallee_8AD94F, kCallee_8AD971, kCallee_8AD992, kCallee_8AD9B4, kCallee_8AD9D5,
    kCallee_8AD9F7, kCallee_8ADA18, kCallee_8ADA3A, kCallee_8ADA5B, kCallee_8ADA84, kCallee_8ADAA5,
    kCallee_8ADACE, kCallee_8ADAEF, kCallee_8ADB02, kCallee_8ADB23, kCallee_8ADB45, kCallee_8ADB66,
    kCallee_8ADB81, kCallee_8ADBAE, kCallee_8ADBD3, kCallee_8ADBF8, kCallee_8ADC1E, kCallee_8ADC5B,
    kCallee_8ADCA6, kCallee_8ADCBA, kCallee_8ADCBB, kCallee_8ADCD4, kCallee_8AE022, kCallee_8A8082,
};
constexpr int kStepCount = (int)(sizeof kSteps / sizeof kSteps[0]);
static_assert(kStepCount == 48, "the step table names 48 steps");

// $0A:D47C body, at the widths of the flags: the jump over four bytes, the
// empty call, the director, and the jump through the table. With 8-bit
// registers only the table word's low byte reaches $0000.
uint32_t mode_handler(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0AD47C, 3);  // JMP $D483
  RK_BLOCK(0x0AD483, 6);
  RK_JSR_RET(0xD483, kCallee_8ADEEA, 8);
  RK_JSL_RET(0xD486, kCallee_86D4B9, 5 + 4 + 2 + 2 + 6 + 5 + 4 + 5);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSubmode));
  rk_table_entry(cpu, kPresentStepTable, kScratchVector);
  const uint16_t offset = rk_ptr16_bank0(cpu, 0x0000);
  RK_JMP_INDIRECT(((uint32_t)cpu->pb << 16) | offset, 0x0AD497, kSteps, kStepCount);
}

// $0A:DCA6 body: count the frames down; once the count goes negative, keep
// the option word for the next mode and request mode $0B. With 8-bit
// registers the bytes part at the load of the mode number.
uint32_t closing_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0ADCA6, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0ADCB9, 6);
    RK_RTL(0xDCB9);
  }
  RK_BLOCK(0x0ADCAB, 6 + 5 + 3 + 8);
  rk_lda_at(cpu, rk_ea_long((uint32_t)0x7E << 16 | kCloseOptionWord));
  rk_sta_at(cpu, rk_ea_abs(cpu, kPoolKeptWord));
  rk_lda(cpu, kPresentNextMode);
  if (cpu->flag_m) RK_HAND_OVER((uint32_t)cpu->pb << 16 | 0xDCB4);
  RK_JSL_RET(0xDCB5, kCallee_80B2F8, 6);
  RK_RTL(0xDCB9);
}

// $0A:DEEA / $0A:DCBA bodies: a lone RTS, a lone RTL.
uint32_t lone_rts(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0ADEEA, 6);
  RK_RTS(0xDEEA);
}

uint32_t lone_rtl(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0ADCBA, 6);
  RK_RTL(0xDCBA);
}

}  // namespace

// The presentation mode's handler: director, then the submode's step.
// $8A:D47C.
RECOMP_ROUTINE(bank_0A_D47C_M0X0) { return mode_handler(cpu, __func__); }
RECOMP_ROUTINE(bank_0A_D47C_M1X1) { return mode_handler(cpu, __func__); }

// The closing step: wait out $19B4, then request mode $0B.
// $8A:DCA6.
RECOMP_ROUTINE(bank_0A_DCA6_M0X0) { return closing_step(cpu, __func__); }
RECOMP_ROUTINE(bank_0A_DCA6_M1X1) { return closing_step(cpu, __func__); }

// The idle step: returns, leaving the submode as it is.
// $8A:DCBA.
RECOMP_ROUTINE(bank_0A_DCBA_M0X0) { return lone_rtl(cpu, __func__); }
RECOMP_ROUTINE(bank_0A_DCBA_M1X1) { return lone_rtl(cpu, __func__); }

// The handler's empty call.
// $8A:DEEA.
RECOMP_ROUTINE(bank_0A_DEEA_M0X0) { return lone_rts(cpu, __func__); }
RECOMP_ROUTINE(bank_0A_DEEA_M1X1) { return lone_rts(cpu, __func__); }
