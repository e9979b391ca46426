// The step position of a screen object of the panel code ($86:DE25): the
// object's step number picks one of three base points by the thresholds of
// a row of $82:8114 and indexes a table of signed offsets added to it; the
// carry tells the caller whether the object moved. The game runs these
// with a 16-bit accumulator and 8-bit index registers.
#include "recomp/commentary/commentary.h"
#include "recomp/commentary/commentary_wram.h"
#include "recomp/common/kit_extra.h"
#include "runtime/core/kit.h"

namespace {

// AND #$00FF; CMP #$0080: the first half of the sign extension of an
// offset byte (BCC over ORA #$FF00 follows).
void sign_extend_byte(CpuState *cpu) {
  rk_and_imm(cpu, 0x00FF);
  rk_cmp_m(cpu, cpu->a, 0x0080);
}

// $86:DE25: JSR $DE29; RTL. The carry the body leaves is the result.
uint32_t step_entry(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06DE25, 6);
  RK_JSR_RET(0xDE25, kCallee_86DE29, 6);
  RK_RTL(0xDE28);
}

// $86:DE29 body. With an 8-bit accumulator the steps run byte-wide up to
// the first AND #$FF and the interpreter goes on at $86:DE3B.
uint32_t step_body(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06DE29, 4 + 8);
  rk_lda_at(cpu, rk_ea_dp(cpu, kObjStep));
  RK_JSL_RET(0xDE2B, kCallee_86DED8, 6);
  RK_JSR_RET(0xDE2F, kCallee_86DF02, 4 + 2 + 2 + 5 + 3);
  rk_lda_at(cpu, rk_ea_dp(cpu, kObjStep));
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kStepOffsets));
  if (cpu->flag_m) {
    rk_and_imm(cpu, 0xFF);
    RK_HAND_OVER(0x86DE3B);
  }
  sign_extend_byte(cpu);
  if (cpu->flag_c) {
    RK_BLOCK(0x06DE41, 3);
    rk_ora_imm(cpu, 0xFF00);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x06DE44, 2 + 5 + 5 + 5);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kPointFirst));
  rk_sta_at(cpu, rk_ea_abs(cpu, kPointFirst));
  rk_lda_at(cpu, rk_ea_absx(cpu, (uint16_t)(kStepOffsets + 1)));
  sign_extend_byte(cpu);
  if (cpu->flag_c) {
    RK_BLOCK(0x06DE56, 3);
    rk_ora_imm(cpu, 0xFF00);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x06DE59, 2 + 5 + 4 + 2);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kPointSecond));
  rk_cmp_at(cpu, rk_ea_dp(cpu, kObjSecond));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x06DE6A, 4 + 5);
    rk_sta_at(cpu, rk_ea_dp(cpu, kObjSecond));
    rk_lda_at(cpu, rk_ea_abs(cpu, kPointFirst));
  } else {
    RK_BLOCK(0x06DE61, 5 + 4 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kPointFirst));
    rk_cmp_at(cpu, rk_ea_dp(cpu, kObjFirst));
    if (cpu->flag_z) {
      RK_BLOCK(0x06DE68, 2 + 6);
      rk_clc(cpu);
      RK_RTS(0xDE69);
    }
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x06DE6F, 4 + 2 + 6);
  rk_sta_at(cpu, rk_ea_dp(cpu, kObjFirst));
  rk_sec(cpu);
  RK_RTS(0xDE72);
}

// $86:DED8: A = the threshold; counts the leading bytes of row $1564 of
// $82:8114 that lie below it, at most 2, into $152A and A. With an 8-bit
// accumulator it hands over after the first AND #$FF, at $86:DEED.
uint32_t step_class(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06DED8, 5 + 5);
  rk_sta_at(cpu, rk_ea_abs(cpu, kStepThreshold));
  rk_stz_at(cpu, rk_ea_abs(cpu, kStepClass));
  for (;;) {
    RK_BLOCK(0x06DEDE, 5 + 2 + 2 + 5 + 2 + 6 + 3 + 5 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kSideRecordIndex));
    rk_asl_a(cpu);
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_abs(cpu, kStepClass));
    rk_tax(cpu);
    rk_lda_at(cpu, rk_ea_longx(cpu, kThresholdRows));
    if (cpu->flag_m) {
      rk_and_imm(cpu, 0xFF);
      RK_HAND_OVER(0x86DEED);
    }
    rk_and_imm(cpu, 0x00FF);
    rk_cmp_at(cpu, rk_ea_abs(cpu, kStepThreshold));
    if (cpu->flag_c) {
      rk_branch_taken(cpu);
      break;
    }
    RK_BLOCK(0x06DEF3, 8 + 5 + 3 + 2);
    rk_inc_at(cpu, rk_ea_abs(cpu, kStepClass));
    rk_lda_at(cpu, rk_ea_abs(cpu, kStepClass));
    rk_cmp_m(cpu, cpu->a, 0x0002);
    if (!cpu->flag_c) {
      rk_branch_taken(cpu);
      continue;
    }
    break;
  }
  RK_BLOCK(0x06DEFE, 5 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kStepClass));
  RK_RTL(0xDF01);
}

// $86:DF02: A = a class; $0008/$000A = the words of $1500 at the two byte
// offsets $87:9E00 holds for it. With an 8-bit accumulator it hands over
// after the first AND #$FF, at $86:DF0A.
uint32_t base_point(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06DF02, 2 + 2 + 6 + 3);
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kBasePointOffsets));
  if (cpu->flag_m) {
    rk_and_imm(cpu, 0xFF);
    RK_HAND_OVER(0x86DF0A);
  }
  rk_and_imm(cpu, 0x00FF);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kScreenObjectPage));  // the base-point words
  rk_sta_at(cpu, rk_ea_abs(cpu, kPointFirst));
  rk_lda_at(cpu, rk_ea_longx(cpu, kBasePointOffsets + 1));
  rk_and_imm(cpu, 0x00FF);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kScreenObjectPage));
  rk_sta_at(cpu, rk_ea_abs(cpu, kPointSecond));
  RK_RTS(0xDF20);
}

}  // namespace

// $86:DE25: the object's step position; C = 1 when it moved.
RECOMP_ROUTINE(CODE_86DE25_M0X1) { return step_entry(cpu, __func__); }
RECOMP_ROUTINE(CODE_86DE25_M1X1) { return step_entry(cpu, __func__); }

// $86:DE29: the body of the step position.
RECOMP_ROUTINE(bank_06_DE29_M0X1) { return step_body(cpu, __func__); }
RECOMP_ROUTINE(bank_06_DE29_M1X1) { return step_body(cpu, __func__); }

// $86:DED8: the base-point number of a step number.
RECOMP_ROUTINE(CODE_86DED8_M0X1) { return step_class(cpu, __func__); }
RECOMP_ROUTINE(CODE_86DED8_M1X1) { return step_class(cpu, __func__); }

// $86:DF02: the base point's two coordinates.
RECOMP_ROUTINE(bank_06_DF02_M0X1) { return base_point(cpu, __func__); }
RECOMP_ROUTINE(bank_06_DF02_M1X1) { return base_point(cpu, __func__); }
