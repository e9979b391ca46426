// The restart-player checks, entered with 8-bit registers and the object
// page in D: the same-side check ($85:ED3A: carry set when the restart byte
// $00A6 is set and the object's team byte equals the byte at $009A plus
// it), the four routines that run it first, the one on $00A6 alone, and
// the two that run only the +$90 step. Whenever one does not return with
// its verdict, it runs the +$90 step (Y := n; the low byte of A against a
// cartridge byte of bank $FA; A's low byte to +$90) and leaves the rest to
// the interpreter.
#include "recomp/campaign/campaign_wram.h"
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kinematics_wram.h"

using namespace campaign_wram;

namespace {

constexpr uint16_t kTeamBytes = 0x009A;    // + Y, through the data bank
constexpr uint16_t kMaskBytes = 0x206B, kSubtrahend = 0x09B0;
constexpr uint8_t kObjTeam = 0x9A, kObjMark = 0x90, kObjPointer = 0x6B;
constexpr uint32_t kMarkFirst = 0xFAEA22, kMarkSecond = 0xFAE522, kMarkThird = 0xFAF122;

// LDY #n; CMP long; STA +$90.
void mark_step(CpuState *cpu, uint8_t n, uint32_t against) {
  rk_ldy(cpu, n);
  rk_cmp_at(cpu, rk_ea_long(against));
  rk_sta_at(cpu, rk_ea_dp(cpu, kObjMark));
}
constexpr int kMarkCycles = 2 + 5 + 3;

// SEC; RTL at `rtl` (the block at `rtl` - 1).
#define VERDICT_SET(rtl)                                 \
  RK_BLOCK(0x050000 | (uint16_t)((rtl) - 1), 2 + 6);     \
  rk_sec(cpu);                                           \
  RK_RTL(rtl)

}  // namespace

// $85:ED3A: the same-side check.
RECOMP_ROUTINE(bank_05_ED3A_M1X1) {
  RK_ENTER(0x05ED3A, 4 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kRestartPlayer));
  if (!cpu->flag_z) {
    RK_BLOCK(0x05ED3F, 3 + 4 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kObjTeam));
    rk_cmp_at(cpu, rk_ea_absy(cpu, kTeamBytes));
    if (cpu->flag_z) {
      RK_BLOCK(0x05ED46, 2 + 6);
      rk_sec(cpu);
      RK_RTS(0xED47);
    }
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x05ED48, 2 + 6);
  rk_clc(cpu);
  RK_RTS(0xED49);
}

// $85:EBB2: same side: SEC and RTL; else the +$90 step ($83, $FA:EA22).
RECOMP_ROUTINE(CODE_85EBB2_M1X1) {
  RK_ENTER(0x05EBB2, 6);
  RK_JSR_RET(0xEBB2, kCallee_85ED3A, 2);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    VERDICT_SET(0xEBC1);
  }
  RK_BLOCK(0x05EBB7, kMarkCycles);
  mark_step(cpu, 0x83, kMarkFirst);
  RK_HAND_OVER(0x85EBBF);
}

// $85:EC06: same side: the RTL inside the next instructions (carry stays
// set); else the +$90 step, the byte masked by $206B + Y, less one, minus
// $09B0 with the step's carry, and the +$90 step again ($85:EC15's).
RECOMP_ROUTINE(CODE_85EC06_M1X1) {
  RK_ENTER(0x05EC06, 6);
  RK_JSR_RET(0xEC06, kCallee_85ED3A, 2);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x05EC14, 6);
    RK_RTL(0xEC14);
  }
  RK_BLOCK(0x05EC0B, kMarkCycles + 4 + 2 + 4);
  mark_step(cpu, 0x83, kMarkFirst);
  rk_and_at(cpu, rk_ea_absy(cpu, kMaskBytes));
  rk_dec_a(cpu);
  rk_sbc_at(cpu, rk_ea_abs(cpu, kSubtrahend));
  RK_BLOCK(0x05EC1A, kMarkCycles);
  mark_step(cpu, 0x83, kMarkFirst);
  RK_HAND_OVER(0x85EC22);
}

// $85:EC15: same side: SEC and RTL; else the +$90 step ($83, $FA:EA22).
RECOMP_ROUTINE(CODE_85EC15_M1X1) {
  RK_ENTER(0x05EC15, 6);
  RK_JSR_RET(0xEC15, kCallee_85ED3A, 2);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    VERDICT_SET(0xEC24);
  }
  RK_BLOCK(0x05EC1A, kMarkCycles);
  mark_step(cpu, 0x83, kMarkFirst);
  RK_HAND_OVER(0x85EC22);
}

// $85:ED4A: same side, or the object's page low byte equal to the restart
// byte: SEC and RTL; else the +$90 step ($5F, $FA:F122).
RECOMP_ROUTINE(CODE_85ED4A_M1X1) {
  RK_ENTER(0x05ED4A, 6);
  RK_JSR_RET(0xED4A, kCallee_85ED3A, 2);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    VERDICT_SET(0xED5F);
  }
  RK_BLOCK(0x05ED4F, 2 + 4 + 2);
  rk_tdc(cpu);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kRestartPlayer));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    VERDICT_SET(0xED5F);
  }
  RK_BLOCK(0x05ED55, kMarkCycles);
  mark_step(cpu, 0x5F, kMarkThird);
  RK_HAND_OVER(0x85ED5D);
}

// $85:EE57: a restart byte set: SEC and RTL; else the +$90 step ($5F,
// $FA:F122).
RECOMP_ROUTINE(CODE_85EE57_M1X1) {
  RK_ENTER(0x05EE57, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kRestartPlayer));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    VERDICT_SET(0xEE66);
  }
  RK_BLOCK(0x05EE5C, kMarkCycles);
  mark_step(cpu, 0x5F, kMarkThird);
  RK_HAND_OVER(0x85EE64);
}

// $85:EDB7: the +$90 step ($8F, $FA:EA22), ORA through the pointer at
// D + X + $6B, X := 9.
RECOMP_ROUTINE(CODE_85EDB7_M1X1) {
  RK_ENTER(0x05EDB7, kMarkCycles + 6 + 2);
  mark_step(cpu, 0x8F, kMarkFirst);
  rk_ora_at(cpu, rk_ea_dpxind(cpu, kObjPointer));
  rk_ldx(cpu, 0x09);
  RK_HAND_OVER(0x85EDC3);
}

// $85:EDC6: the +$90 step ($8F, $FA:E522).
RECOMP_ROUTINE(CODE_85EDC6_M1X1) {
  RK_ENTER(0x05EDC6, kMarkCycles);
  mark_step(cpu, 0x8F, kMarkSecond);
  RK_HAND_OVER(0x85EDCE);
}
