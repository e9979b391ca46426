// The pitch scale factors of the screen projection: the length factor
// $12A6 = ($5000 / bits 4-11 of the pitch length) >> 4 and the width factor
// $12A8 = ($3800 / bits 4-11 of the pitch width) >> 4, through the CPU
// divider. A divisor byte of 0 gives the divider's $FFFF, so $0FFF.
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/match_setup/setup_squads.h"

using namespace setup_squads;

// $83:CB5B: the pitch length and width scale factors of the screen projection.
RECOMP_ROUTINE(CODE_83CB5B_M0X0) {
  RK_ENTER(0x03CB5B, 5 + 4 * 2 + 2 + 3 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPitchLength));
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_tay(cpu);
  rk_lda(cpu, kLengthUnits);
  RK_JSL_RET(0xCB66, kCallee_808B4C, 4 * 2 + 5 + 5 + 4 * 2 + 2 + 3 + 8);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kMapScaleX));
  rk_lda_at(cpu, rk_ea_abs(cpu, kPitchWidth));
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_tay(cpu);
  rk_lda(cpu, kWidthUnits);
  RK_JSL_RET(0xCB7C, kCallee_808B4C, 4 * 2 + 5 + 6);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kMapScaleY));
  RK_RTL(0xCB87);
}

// With 8-bit registers LDA #$5000 reads as LDA #$00 and the $50 after it as
// BVC into bytes of other routines; the interpreter takes that branch.
// $83:CB5B with 8-bit registers.
RECOMP_ROUTINE(CODE_83CB5B_M1X1) {
  RK_ENTER(0x03CB5B, 4 + 4 * 2 + 2 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPitchLength));
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_tay(cpu);
  rk_lda(cpu, 0x0000);
  RK_HAND_OVER(0x83CB65);
}
