// The position update from velocity on the object page at D, in its 8-bit
// form (the 16-bit form runs in the interpreter): each 16.16 pair is two
// byte sums with the carry of the fraction byte passed into the whole byte.
// $80:CF70 then renews the pitch coordinates and returns, or runs on into
// the aim-word presets $80:E086 while $00D0 is zero; $80:D2B3 loads the
// restart placement byte, tests its bit 2 and leaves the rest to the
// interpreter.
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/services/services_wram.h"

namespace {

// CLC; LDA $06; ADC $22; STA $06; LDA $08; ADC $24; STA $08; then the same
// for y ($0A, $26, $0C, $28).
void add_velocity(CpuState *cpu) {
  rk_clc(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kObjXFrac));
  rk_adc_at(cpu, rk_ea_dp(cpu, kObjVelXFrac));
  rk_sta_at(cpu, rk_ea_dp(cpu, kObjXFrac));
  rk_lda_at(cpu, rk_ea_dp(cpu, kObjX));
  rk_adc_at(cpu, rk_ea_dp(cpu, kObjVelX));
  rk_sta_at(cpu, rk_ea_dp(cpu, kObjX));
  rk_clc(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kObjYFrac));
  rk_adc_at(cpu, rk_ea_dp(cpu, kObjVelYFrac));
  rk_sta_at(cpu, rk_ea_dp(cpu, kObjYFrac));
  rk_lda_at(cpu, rk_ea_dp(cpu, kObjY));
  rk_adc_at(cpu, rk_ea_dp(cpu, kObjVelY));
  rk_sta_at(cpu, rk_ea_dp(cpu, kObjY));
}
constexpr uint32_t kAddVelocityCycles = 2 * (2 + 3 + 3 + 3 + 3 + 3 + 3);

}  // namespace

// $80:CF70: move the object by its velocity, renew its pitch coordinates,
// then return, or go on into the aim-word presets while $00D0 is zero.
RECOMP_ROUTINE(CODE_80CF70_M1X1) {
  RK_ENTER(0x00CF70, kAddVelocityCycles + (2 + 4 + 3 + 3) + (2 + 4 + 3 + 2 + 3 + 3) + (4 + 2));
  add_velocity(cpu);
  rk_clc(cpu);  // pitch y = view origin y + y
  rk_lda_at(cpu, rk_ea_abs(cpu, kViewOriginY));
  rk_adc_at(cpu, rk_ea_dp(cpu, kObjY));
  rk_sta_at(cpu, rk_ea_dp(cpu, kObjPitchY));
  rk_clc(cpu);  // pitch x = view origin x + x - pitch y
  rk_lda_at(cpu, rk_ea_abs(cpu, kViewOriginX));
  rk_adc_at(cpu, rk_ea_dp(cpu, kObjX));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dp(cpu, kObjPitchY))));
  rk_sta_at(cpu, rk_ea_dp(cpu, kObjPitchX));
  rk_lda_at(cpu, rk_ea_abs(cpu, kPositionRefreshHold));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00CFA6, 6);
    RK_RTL(0xCFA6);
  }
  RK_BLOCK(0x00CFA2, 4);
  RK_JML_CALLEE(0x80, kCallee_80E086, 0x80E086);
}

// $80:D2B3: move the object by its velocity and test bit 2 of the restart
// placement byte; the interpreter decides from there. The high byte $00 of
// the 16-bit BIT #$0004 at $80:D2D2 reads as a BRK.
RECOMP_ROUTINE(CODE_80D2B3_M1X1) {
  RK_ENTER(0x00D2B3, kAddVelocityCycles + 4 + 2 + 8);
  add_velocity(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kRestartPlacement));
  rk_bit_imm(cpu, 0x0004);
  RK_HAND_OVER(0x80D2D2);
}
