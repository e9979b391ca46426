// The sound command event: the command in Y is queued for the sound driver
// with the direct page at 0 for the queue writer, and the caller's own
// direct page comes back.
#include "recomp/common/kit_extra.h"

namespace {

// $80:D5D3 body. With an 8-bit accumulator LDA #$0000 reads as LDA #$00 and
// a BRK at its high byte, where the interpreter goes on (the pushed D still
// on the stack).
uint32_t sound_event(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00D5D3, cpu->flag_m ? 4 + 2 + 8 : 4 + 3 + 2 + 2 + 8);
  rk_phd(cpu);
  rk_lda(cpu, 0x0000);
  if (cpu->flag_m) RK_HAND_OVER(0x80D5D6);
  rk_tcd(cpu);
  rk_tya(cpu);
  RK_JSL_RET(0xD5D9, kCallee_80BF05, 5 + 6);
  rk_pld(cpu);
  RK_RTL(0xD5DE);
}

}  // namespace

// $80:D5D3: queues the sound command in Y.
RECOMP_ROUTINE(CODE_80D5D3_M0X0) { return sound_event(cpu, __func__); }
RECOMP_ROUTINE(CODE_80D5D3_M1X1) { return sound_event(cpu, __func__); }
