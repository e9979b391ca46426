// Object steps of bank $83: the 8-bit entries of the turn step towards
// another object's bearing ($83:F2AC, $83:F2B1, $83:F2B6).
#include "recomp/common/kit_extra.h"
#include "recomp/scene_sequencer/object_handlers.h"
#include "runtime/core/kit.h"

using namespace object_handlers;

// $83:F2AC, $83:F2B1, $83:F2B6 with 8-bit registers: the threshold loaded
// as one byte; its high byte follows.
RECOMP_ROUTINE(CODE_83F2AC_M1X1) {
  RK_ENTER(0x03F2AC, 2);
  rk_lda(cpu, 0x0020);
  RK_HAND_OVER(0x83F2AE);
}
RECOMP_ROUTINE(CODE_83F2B1_M1X1) {
  RK_ENTER(0x03F2B1, 2);
  rk_lda(cpu, 0x0008);
  RK_HAND_OVER(0x83F2B3);
}
RECOMP_ROUTINE(CODE_83F2B6_M1X1) {
  RK_ENTER(0x03F2B6, 2);
  rk_lda(cpu, 0x0004);
  RK_HAND_OVER(0x83F2B8);
}

