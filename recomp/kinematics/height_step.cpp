// Entries of the height-step block that run natively only with 8-bit
// registers: the pointer read through the other side's record ($80:DBCE),
// the height step ($80:DC7B), the vertical-velocity byte entries ($80:DC89,
// $80:DC99), the down-counter ($80:DD9F) and the offset entry ($80:DDB6).
// Each runs the bytes as they decode at these widths, up to its return or to
// the first byte that the 16-bit code uses as an immediate's high byte.
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kin_motion.h"
#include "recomp/kinematics/kinematics_wram.h"

namespace {

using namespace kin_motion;

constexpr uint32_t kBrkCycles = 8;  // an immediate's high byte, run as BRK

// LDA $34; CLC; ADC #$00; and the BRK of the immediate's high byte: the
// opening of $80:DC89 and $80:DC99.
void lift_opening(CpuState *cpu) {
  rk_lda_at(cpu, rk_ea_dp(cpu, kPageLiftFrac));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x00));
}

}  // namespace

// $80:DBCE: X = the low byte of D; +$40 and +$42 from the bytes at $00CA + Y
// and $00C8 + Y (Y = the low byte of the other side's record page); +$44 and
// Y cleared; A = the byte at DB:(+$42),Y; then the interpreter at $80:DBE4.
RECOMP_ROUTINE(CODE_80DBCE_M1X1) {
  RK_ENTER(0x00DBCE, 2 + 2 + 3 + 4 + 3 + 4 + 3 + 3 + 3 + 5 + 2 + kBrkCycles);
  rk_tdc(cpu);
  rk_tax(cpu);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kPageOtherRecord));
  rk_lda_at(cpu, rk_ea_absy(cpu, kPointerValueTable));
  rk_sta_at(cpu, rk_ea_dp(cpu, kPageWork0));
  rk_lda_at(cpu, rk_ea_absy(cpu, kCarrierPage));
  rk_sta_at(cpu, rk_ea_dp(cpu, kPageWork1));
  rk_stz_at(cpu, rk_ea_dp(cpu, kPageWork2));
  rk_ldy_at(cpu, rk_ea_dp(cpu, kPageWork2));
  rk_lda_at(cpu, rk_ea_dpindy(cpu, kPageWork1));
  rk_and_imm(cpu, 0x00FF);
  RK_HAND_OVER(0x80DBE4);
}

// $80:DC7B: the height step, byte-wise: +$0E += +$34, then +$10 += +$36
// with the carry.
RECOMP_ROUTINE(CODE_80DC7B_M1X1) {
  RK_ENTER(0x00DC7B, 3 + 2 + 3 + 3 + 3 + 3 + 3 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPageHeightFrac));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kPageLiftFrac));
  rk_sta_at(cpu, rk_ea_dp(cpu, kPageHeightFrac));
  rk_lda_at(cpu, rk_ea_dp(cpu, kPageHeight));
  rk_adc_at(cpu, rk_ea_dp(cpu, kPageLift));
  rk_sta_at(cpu, rk_ea_dp(cpu, kPageHeight));
  RK_RTL(0xDC88);
}

// $80:DC89: A = the byte +$34 plus 0 with a clear carry; the jump to
// $80:DC15 that follows is the interpreter's.
RECOMP_ROUTINE(CODE_80DC89_M1X1) {
  RK_ENTER(0x00DC89, 3 + 2 + 2 + kBrkCycles);
  lift_opening(cpu);
  RK_HAND_OVER(0x80DC8F);
}

// $80:DC99: the same addition, then RTI: P from the stack, and the two or
// three bytes above it dropped unread.
RECOMP_ROUTINE(CODE_80DC99_M1X1) {
  RK_ENTER(0x00DC99, 3 + 2 + 2 + kBrkCycles + 7);
  lift_opening(cpu);
  RK_RTI();
}

// $80:DD9F: count +$72 down; at $00-$7F, or with +$64 at or above +$62,
// C = 1 and back through $80:DD9D; otherwise A = +$66 and the interpreter at
// $80:DDAD.
RECOMP_ROUTINE(CODE_80DD9F_M1X1) {
  RK_ENTER(0x00DD9F, 5 + 2);
  rk_dec_at(cpu, rk_ea_dp(cpu, kPageCountdown));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x00DDA3, 3 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPageValue));
  rk_cmp_at(cpu, rk_ea_dp(cpu, kPageLimit));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x00DDA9, 3 + 2 + kBrkCycles);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPageValue2));
  rk_and_imm(cpu, 0x00FF);
  RK_HAND_OVER(0x80DDAD);
done:
  RK_BLOCK(0x00DD9D, 2 + 6);
  rk_sec(cpu);
  RK_RTL(0xDD9E);
}

// $80:DDB6: A = the byte +$64 + $2B; then the interpreter at $80:DDBB.
RECOMP_ROUTINE(CODE_80DDB6_M1X1) {
  RK_ENTER(0x00DDB6, 3 + 2 + 2 + kBrkCycles);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPageValue));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x2B));
  RK_HAND_OVER(0x80DDBB);
}
