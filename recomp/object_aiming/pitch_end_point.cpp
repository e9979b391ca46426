// Two 8-bit entries after the end reference point: the low three bits of
// the running sum, and A = 1; the interpreter runs the rest of each.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/object_aiming/aim_point.h"

// $80:E83F: the low three bits of the running sum's low byte.
RECOMP_ROUTINE(CODE_80E83F_M1X1) {
  RK_ENTER(0x00E83F, 4 + 2 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kIdleSum));
  rk_and_imm(cpu, 0x07);
  RK_HAND_OVER(0x80E844);
}

// $80:E86A: A = 1.
RECOMP_ROUTINE(CODE_80E86A_M1X1) {
  RK_ENTER(0x00E86A, 2);
  rk_lda(cpu, 0x01);
  RK_HAND_OVER(0x80E86C);
}
