// The launch set-up shared by the entry handlers ($83:9604): the ground
// slow-down amounts, 1/512 of each ground-velocity component's magnitude
// ($83:960B through the magnitude routine $83:961E), then the probe set-up
// $83:9B3F.
#include "recomp/ball_states/ball_states.h"
#include "recomp/common/kit_extra.h"
#include "runtime/core/kit.h"

namespace {

// Ball page fields, X-indexed.
constexpr uint8_t kPageVelXFrac = 0x22;
constexpr uint8_t kPageVelX = 0x24;
constexpr uint8_t kPageVelYFrac = 0x26;
constexpr uint8_t kPageVelY = 0x28;
constexpr uint8_t kPageSlowX = 0x78;
constexpr uint8_t kPageSlowY = 0x7A;
// The magnitude's 32-bit scratch (D = 0): integer word, fraction word.
constexpr uint8_t kDpHigh = 0x00;
constexpr uint8_t kDpLow = 0x02;
constexpr uint16_t kShifts = 0x0009;

// $83:9604 body.
uint32_t launch_setup(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x039604, 6);
  RK_JSR_RET(0x9604, kCallee_83960B, 6);
  RK_JSR_RET(0x9607, kCallee_839B3F, 6);
  RK_RTL(0x960A);
}

// $83:960B body: +$78 and +$7A from the x and y velocity (the integer word
// loaded last, so N holds its sign for $83:961E).
uint32_t slow_down(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03960B, 4 + 4 + 6);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageVelXFrac));
  rk_ldy_at(cpu, rk_ea_dpx(cpu, kPageVelX));
  RK_JSR_RET(0x960F, kCallee_83961E, 5 + 4 + 4 + 6);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageSlowX));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageVelYFrac));
  rk_ldy_at(cpu, rk_ea_dpx(cpu, kPageVelY));
  RK_JSR_RET(0x9618, kCallee_83961E, 5 + 6);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageSlowY));
  RK_RTS(0x961D);
}

// $83:961E body: A = the fraction word, Y = the integer word, N its sign.
// With 8-bit registers the stores run as bytes, then SEC and LDA #$00 (the
// interpreter goes on at $83:9627) or LDY #$09 (at $83:9635).
uint32_t magnitude(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03961E, 4 + 4 + 2);
  const bool negative = cpu->flag_n;  // the caller's load, kept by STA and STY
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpLow));
  rk_sty_at(cpu, rk_ea_dp(cpu, kDpHigh));
  if (negative) {
    RK_BLOCK(0x039624, 2 + 3 + 4 + 4 + 3 + 4 + 4);
    rk_sec(cpu);
    rk_lda(cpu, 0x0000);
    if (cpu->flag_m) RK_HAND_OVER(0x839627);
    rk_sbc_at(cpu, rk_ea_dp(cpu, kDpLow));
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpLow));
    rk_lda(cpu, 0x0000);
    rk_sbc_at(cpu, rk_ea_dp(cpu, kDpHigh));
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpHigh));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x039633, 3);
  rk_ldy(cpu, kShifts);
  if (cpu->flag_x) RK_HAND_OVER(0x839635);
  do {
    RK_BLOCK(0x039636, 7 + 7 + 2 + 2);
    rk_lsr_at(cpu, rk_ea_dp(cpu, kDpHigh));
    rk_ror_at(cpu, rk_ea_dp(cpu, kDpLow));
    rk_dey(cpu);
    if (!cpu->flag_z) rk_branch_taken(cpu);
  } while (!cpu->flag_z);
  RK_BLOCK(0x03963D, 4 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpLow));
  RK_RTS(0x963F);
}

}  // namespace

// $83:9604: slow-down amounts, then the probe set-up; RTL.
RECOMP_ROUTINE(CODE_839604_M0X0) { return launch_setup(cpu, __func__); }
RECOMP_ROUTINE(CODE_839604_M1X1) { return launch_setup(cpu, __func__); }

// $83:960B: the x and y slow-down amounts +$78 and +$7A.
RECOMP_ROUTINE(bank_03_960B_M0X0) { return slow_down(cpu, __func__); }
RECOMP_ROUTINE(bank_03_960B_M1X1) { return slow_down(cpu, __func__); }

// $83:961E: |Y:A| shifted right by 9, in A and in $00:$02.
RECOMP_ROUTINE(bank_03_961E_M0X0) { return magnitude(cpu, __func__); }
RECOMP_ROUTINE(bank_03_961E_M1X1) { return magnitude(cpu, __func__); }
