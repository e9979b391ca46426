// The 8-step facing of a 64-step direction: the low four bits of the byte
// the direction indexes in the ROM table DB:$963A.
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kin_ball.h"
#include "runtime/core/kit.h"

namespace {

constexpr uint16_t kFacingTable = 0x963A;

// The body of the three entries: `entry` $DE31 (the direction to the ball
// first), $DE35 (the direction in A) or $DE36 (in Y); `eight` for the 8-bit
// entries. With 8-bit A the bytes read AND #$0F and then the immediate's
// high byte, a BRK, where the interpreter goes on; the direction routine
// that $80:DE31 calls may come back with 16-bit A, and then the bytes read
// AND #$000F and RTL as in the 16-bit entries.
uint32_t facing_of(CpuState *cpu, const char *name, uint16_t entry, bool eight) {
  const uint32_t lookup = eight ? 4 + 2 + 8 : 5 + 3 + 6;
  const uint32_t first = entry == 0xDE31 ? 8 : entry == 0xDE35 ? 2 + lookup : lookup;
  RK_ENTER_AS(name, entry, first);
  if (entry == 0xDE31) {
    RK_JSL_RET(0xDE31, kCallee_80F46D, 2 + lookup);
  }
  if (entry != 0xDE36) rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kFacingTable));
  if (cpu->flag_m) {
    rk_and_imm(cpu, 0x0F);
    RK_HAND_OVER(0x80DE3B);
  }
  rk_and_imm(cpu, 0x000F);
  RK_RTL(0xDE3C);
}

}  // namespace

// $80:DE31: the facing of the direction from the object at D to the ball.
RECOMP_ROUTINE(CODE_80DE31_M1X1) { return facing_of(cpu, __func__, 0xDE31, true); }
// $80:DE35: the facing of the direction in A (Y = the direction).
RECOMP_ROUTINE(CODE_80DE35_M0X0) { return facing_of(cpu, __func__, 0xDE35, false); }
RECOMP_ROUTINE(CODE_80DE35_M1X1) { return facing_of(cpu, __func__, 0xDE35, true); }
// $80:DE36: the facing of the direction in Y.
RECOMP_ROUTINE(CODE_80DE36_M0X0) { return facing_of(cpu, __func__, 0xDE36, false); }
RECOMP_ROUTINE(CODE_80DE36_M1X1) { return facing_of(cpu, __func__, 0xDE36, true); }
