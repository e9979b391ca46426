// The half-of-pitch test: is the object in the half of the pitch that lies
// towards the end its side bit names? The answer goes to the carry and to
// bit $0800 of `flags`. The test is the sign of the 16-bit (or, with an 8-bit
// accumulator, 8-bit) difference pitch x - half length, not an ordered
// comparison.
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/object_aiming/aim_point.h"

using namespace aim_point;

namespace {

// LDA #$0800 and TRB/TSB $6E. With an 8-bit accumulator the immediate reads
// as LDA #$00 and its high byte as PHP, so no bit changes and a status byte
// stays on the stack.
#define HALF_FLAG_BIT(set)                                                        \
  do {                                                                            \
    rk_lda(cpu, 0x0800);                                                          \
    if (cpu->flag_m) rk_php(cpu);                                                 \
    const RkEa flags_ea = rk_ea_dp(cpu, kFlags);                                  \
    if (cpu->flag_m) {                                                            \
      const uint8_t m8 = rk_rd8(cpu, flags_ea);                                   \
      rk_wr8(cpu, flags_ea, (set) ? rk_tsb8(cpu, (uint8_t)cpu->a, m8)             \
                                  : rk_trb8(cpu, (uint8_t)cpu->a, m8));           \
    } else {                                                                      \
      const uint16_t m16 = rk_rd16(cpu, flags_ea);                                \
      rk_wr16_rmw(cpu, flags_ea, (set) ? rk_tsb16(cpu, cpu->a, m16)               \
                                       : rk_trb16(cpu, cpu->a, m16));             \
    }                                                                             \
  } while (0)

// $80:E770 at the entry widths (both variants run the same bytes).
uint32_t half_test(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00E770, cpu->flag_m ? 2 + 3 + 5 + 3 + 2 + 3 + 2 : 3 + 7 + 4 + 2 + 4 + 2);
  HALF_FLAG_BIT(false);
  rk_lda_at(cpu, rk_ea_dp(cpu, kFlags));
  rk_lsr_a(cpu);  // C = the side bit
  rk_lda_at(cpu, rk_ea_dp(cpu, kPitchX));
  bool yes;
  if (cpu->flag_c) {
    // Side bit set: the half of smaller pitch x.
    rk_branch_taken(cpu);  // BCS $E783
    RK_BLOCK(0x00E783, (cpu->flag_m ? 4 : 5) + 2);
    rk_cmp_at(cpu, rk_ea_abs(cpu, kPitchHalfLength));
    yes = cpu->flag_n != 0;
    if (!yes) rk_branch_taken(cpu);  // BPL $E781
  } else {
    RK_BLOCK(0x00E77C, (cpu->flag_m ? 4 : 5) + 2);
    rk_cmp_at(cpu, rk_ea_abs(cpu, kPitchHalfLength));
    yes = cpu->flag_n == 0;
    if (yes) rk_branch_taken(cpu);  // BPL $E788
  }
  if (!yes) {
    RK_BLOCK(0x00E781, 2 + 6);
    rk_clc(cpu);
    RK_RTS(0x00E782);
  }
  RK_BLOCK(0x00E788, cpu->flag_m ? 2 + 3 + 5 + 2 + 6 : 3 + 7 + 2 + 6);
  HALF_FLAG_BIT(true);
  rk_sec(cpu);
  RK_RTS(0x00E78E);
}

}  // namespace

// $80:E770: carry set when the object is in the half of the pitch its flags
// pick.
RECOMP_ROUTINE(CODE_80E770_M0X0) { return half_test(cpu, __func__); }
RECOMP_ROUTINE(CODE_80E770_M1X1) { return half_test(cpu, __func__); }
