// A direction 0-7 turned at the pitch edges: reversed near the end line
// that the player's side bit names when that end's table marks it, or
// replaced by 6 or 2 near the side line it runs into. The tables are data
// of the cartridge, read through the data bank. With 8-bit registers each
// routine runs as far as its first 16-bit immediate, whose high byte $00
// reads as a BRK, and the interpreter takes over there.
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/services/services_wram.h"

namespace {

// $80:D16E body: A = the direction, D = the player's page.
uint32_t end_turn(CpuState *cpu, const char *name) {
  const uint32_t w = cpu->flag_m ? 0 : 1;
  RK_ENTER_AS(name, 0x00D16E, 2 + 3 + w + 2 + 2);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kObjFlags));
  rk_lsr_a(cpu);
  if (!cpu->flag_c) {
    // Bit 0 clear: the end line at pitch x = 0.
    RK_BLOCK(0x00D174, cpu->flag_m ? 3 + 2 + 8 : 4 + 3 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kObjPitchX));
    rk_cmp_m(cpu, cpu->a, kEndNear);
    if (cpu->flag_m) RK_HAND_OVER(0x80D178);
    if (!cpu->flag_n) {
      rk_branch_taken(cpu);
      goto keep;
    }
    RK_BLOCK(0x00D17B, 5 + 2);
    rk_lda_at(cpu, rk_ea_absy(cpu, kEndTurnTable0));
    if (!cpu->flag_n) {
      rk_branch_taken(cpu);
      goto keep;
    }
  } else {
    // Bit 0 set: the end line at pitch x = length.
    rk_branch_taken(cpu);
    RK_BLOCK(0x00D185, cpu->flag_m ? 4 + 2 + 2 + 8 : 5 + 2 + 3 + 4 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kPitchLength));
    rk_sec(cpu);
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, kEndNear));
    if (cpu->flag_m) RK_HAND_OVER(0x80D18B);
    rk_cmp_at(cpu, rk_ea_dp(cpu, kObjPitchX));
    if (!cpu->flag_n) {
      rk_branch_taken(cpu);
      goto keep;
    }
    RK_BLOCK(0x00D190, 5 + 2);
    rk_lda_at(cpu, rk_ea_absy(cpu, kEndTurnTable1));
    if (!cpu->flag_n) goto keep;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00D180, 2 + 3 + 6);
  rk_tya(cpu);
  if (cpu->flag_m) rk_set_a8(cpu, rk_eor8(cpu, (uint8_t)cpu->a, 0x04));
  else rk_set_a16(cpu, rk_eor16(cpu, cpu->a, 0x0004));
  RK_RTL(0xD184);
keep:
  RK_BLOCK(0x00D195, 2 + 6);
  rk_tya(cpu);
  RK_RTL(0xD196);
}

// $80:D197 body: A = the direction, D = the player's page.
uint32_t side_turn(CpuState *cpu, const char *name) {
  const uint32_t w = cpu->flag_m ? 0 : 1;
  RK_ENTER_AS(name, 0x00D197, cpu->flag_m ? 2 + 4 + 2 + 8 : 2 + 5 + 3 + 2 + 2);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kSideClassTable));
  rk_and_imm(cpu, 0x00FF);
  if (cpu->flag_m) RK_HAND_OVER(0x80D19D);
  rk_dec_a(cpu);
  if (cpu->flag_z) {
    // Class 1: near the side line at pitch y = width, direction 6.
    rk_branch_taken(cpu);
    RK_BLOCK(0x00D1A7, 3 + w + 2 + 3 + 4 + w + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kObjPitchY));
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kSideNear));
    rk_cmp_at(cpu, rk_ea_abs(cpu, kPitchWidth));
    if (cpu->flag_n) {
      rk_branch_taken(cpu);
      goto keep;
    }
    RK_BLOCK(0x00D1B2, 3 + 2 + 6);
    rk_lda(cpu, 0x0006);
    rk_sec(cpu);
    RK_RTL(0xD1B6);
  }
  RK_BLOCK(0x00D1A1, 2 + 2);
  rk_dec_a(cpu);
  if (cpu->flag_z) {
    // Class 2: near the side line at pitch y = 0, direction 2.
    rk_branch_taken(cpu);
    RK_BLOCK(0x00D1B7, 3 + w + 3 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kObjPitchY));
    rk_cmp_m(cpu, cpu->a, kSideNear);
    if (!cpu->flag_n) {
      rk_branch_taken(cpu);
      goto keep;
    }
    RK_BLOCK(0x00D1BE, 3 + 2 + 6);
    rk_lda(cpu, 0x0002);
    rk_sec(cpu);
    RK_RTL(0xD1C2);
  }
keep:
  RK_BLOCK(0x00D1A4, 2 + 2 + 6);
  rk_tya(cpu);
  rk_clc(cpu);
  RK_RTL(0xD1A6);
}

}  // namespace

// $80:D16E: reverse a direction marked for the end line the player is near.
RECOMP_ROUTINE(CODE_80D16E_M0X0) { return end_turn(cpu, __func__); }
RECOMP_ROUTINE(CODE_80D16E_M1X1) { return end_turn(cpu, __func__); }
// $80:D197: turn a direction away from the side line the player is near.
RECOMP_ROUTINE(CODE_80D197_M0X0) { return side_turn(cpu, __func__); }
RECOMP_ROUTINE(CODE_80D197_M1X1) { return side_turn(cpu, __func__); }
