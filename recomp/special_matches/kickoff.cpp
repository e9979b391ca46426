// The special-match kick-off steps that the kick-off initialisation calls
// for match types 4 and 5: the setting word $1E54 ($0C:AB9F), the line-up
// flags of both teams ($0C:AE2C with its mask step $0C:AE76), the kind flag
// ($0C:AE94) and last the kick-off set-up $0C:ABBE, which resets the
// attempt, loads its start timers and jumps to the kind's situation.
#include "recomp/special_matches/bank0c_steps.h"

using namespace bank0c_steps;

namespace {

constexpr uint16_t kSelectTypeSetting = 2;
constexpr uint16_t kTeam2Reach = 0x7FFF;
constexpr uint16_t kTeam1Parameter = 0x0909;
constexpr uint8_t kStartingSlots = 11;
constexpr uint8_t kLeftOut = 0x20;  // bit 5 of a line-up byte

// $0C:AB9F (16-bit registers): $1E54 := 2 for type 4, else the kind's
// setting byte.
uint32_t setting_word(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0CAB9F, 3);
  rk_lda(cpu, kSelectTypeSetting);
  if (cpu->flag_m) RK_HAND_OVER(0x8CABA1);
  RK_BLOCK(0x0CABA2, 4 + 3 + 2);
  rk_ldx_at(cpu, rk_ea_dp(cpu, (uint8_t)kMatchType));
  rk_cmp_x(cpu, cpu->x, kSelectType);
  if (!cpu->flag_z) {
    RK_BLOCK(0x0CABA9, 6 + 2 + 2 + 6 + 2 + 5 + 3);
    rk_lda_at(cpu, rk_ea_long(wram7e(kSpecialKind5)));
    rk_asl_a(cpu);
    rk_asl_a(cpu);
    rk_adc_at(cpu, rk_ea_long(wram7e(kSpecialVariant)));  // the carry of the shifts is 0
    rk_tax(cpu);
    rk_lda_at(cpu, rk_ea_absx(cpu, kSettings5));
    rk_and_imm(cpu, 0x00FF);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0CABBA, 5 + 6);
  rk_sta_at(cpu, rk_ea_abs(cpu, kMatch1E54));
  RK_RTL(0xABBD);
}

// $0C:ABBE (16-bit registers): the kick-off set-up of a special match,
// ending in the jump to the kind's situation, whose RTL returns to the
// caller. With an 8-bit accumulator LDA #$01 reads one byte and the
// interpreter goes on at its high byte.
uint32_t kickoff_setup(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0CABBE, 3);
  rk_lda(cpu, 1);
  if (cpu->flag_m) RK_HAND_OVER(0x8CABC0);
  RK_BLOCK(0x0CABC1, 5 + 5 + 4 + 4 + 4 + 6 + 4 + 4 + 3 + 6 + 6 + 3 + 5 + 6 + 4 + 3 + 2);
  rk_sta_at(cpu, rk_ea_abs(cpu, kMatch1E4A));
  rk_sta_at(cpu, rk_ea_abs(cpu, kMatch1E50));
  rk_stz_at(cpu, rk_ea_dp(cpu, (uint8_t)kCarrierPage));
  rk_stz_at(cpu, rk_ea_dp(cpu, (uint8_t)kRestartPlayer));
  rk_stz_at(cpu, rk_ea_dp(cpu, (uint8_t)kPendingPhasePage));
  rk_stz_at(cpu, rk_ea_abs(cpu, kSpecialLineupWord));
  rk_stz_at(cpu, rk_ea_dp(cpu, (uint8_t)kStoppageWord));
  rk_stz_at(cpu, rk_ea_dp(cpu, (uint8_t)kRestartKind));
  rk_lda(cpu, 0);
  rk_sta_at(cpu, rk_ea_long(wram7e(kStartSignal)));
  rk_sta_at(cpu, rk_ea_long(wram7e(kResumeRequest)));
  rk_lda(cpu, kTeam2Reach);
  rk_sta_at(cpu, rk_ea_abs(cpu, kTeam2SearchX));
  rk_stz_at(cpu, rk_ea_abs(cpu, kTeam2WordE2));
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kMatchType));
  rk_cmp_m(cpu, cpu->a, kTimedType);
  if (!cpu->flag_z) {
    // The other type: its start timer and situation by $7E:D70E.
    RK_BLOCK(0x0CABEF, 6 + 2 + 2 + 5 + 5 + 6);
    rk_lda_at(cpu, rk_ea_long(wram7e(kSpecialKind4)));
    rk_asl_a(cpu);
    rk_tax(cpu);
    rk_lda_at(cpu, rk_ea_absx(cpu, kStartTimers4));
    rk_sta_at(cpu, rk_ea_abs(cpu, kAttemptStartTimer));
    const uint16_t setup = rk_rd16(cpu, rk_ea_long(((uint32_t)cpu->pb << 16) | (uint16_t)(kSetups4 + cpu->x)));
    static const RkTarget kSetups[] = {kCallee_8CAC87, kCallee_8CAD1C, kCallee_8CADB3, kCallee_8CAC38};
    RK_JMP_INDIRECT(((uint32_t)cpu->pb << 16) | setup, 0x0CABFB, kSetups, 4);
  }
  // Type 5: the result word and the attempt value cleared, both timers
  // and the situation by $7E:D708.
  rk_branch_taken(cpu);
  RK_BLOCK(0x0CAC06, 3 + 5 + 3 + 6 + 6 + 6 + 2 + 2 + 5 + 5 + 5 + 5 + 6);
  rk_lda(cpu, kTeam1Parameter);
  rk_sta_at(cpu, rk_ea_abs(cpu, kTeam1WordFE));
  rk_lda(cpu, 0);
  rk_sta_at(cpu, rk_ea_long(wram7e(kSpecialResult)));
  rk_sta_at(cpu, rk_ea_long(wram7e(kAttemptValue)));
  rk_lda_at(cpu, rk_ea_long(wram7e(kSpecialKind5)));
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kStartTimers5));
  rk_sta_at(cpu, rk_ea_abs(cpu, kAttemptStartTimer));
  rk_lda_at(cpu, rk_ea_absx(cpu, kSecondTimers5));
  rk_sta_at(cpu, rk_ea_abs(cpu, kAttemptSecondTimer));
  const uint16_t setup = rk_rd16(cpu, rk_ea_long(((uint32_t)cpu->pb << 16) | (uint16_t)(kSetups5 + cpu->x)));
  static const RkTarget kSetups[] = {kCallee_8CAC5F, kCallee_8CAC99, kCallee_8CACE0,
                                     kCallee_8CAD68, kCallee_8CAD85, kCallee_8CADC7};
  RK_JMP_INDIRECT(((uint32_t)cpu->pb << 16) | setup, 0x0CAC29, kSetups, 6);
}

// The low byte of $00E8 against 5, as the 8-bit entries of the line-up
// flags and the kind flag read it before the interpreter goes on at the
// compare's high byte.
#define TYPE_CMP_8BIT(entry, resume)                           \
  RK_ENTER(entry, 3 + 2);                                      \
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kMatchType));          \
  rk_cmp_m(cpu, cpu->a, kTimedType);                           \
  RK_HAND_OVER(resume)

}  // namespace

// $8C:AB9F: 16-bit registers: $1E54 := 2 for type 4, else the kind's setting
// byte.
RECOMP_ROUTINE(CODE_8CAB9F_M0X0) { return setting_word(cpu, __func__); }
RECOMP_ROUTINE(CODE_8CAB9F_M1X1) { return setting_word(cpu, __func__); }
// $8C:ABBE: 16-bit registers: the kick-off set-up of a special match, ending in
// the jump to the kind's situation, whose RTL returns to the caller.
RECOMP_ROUTINE(CODE_8CABBE_M0X0) { return kickoff_setup(cpu, __func__); }
RECOMP_ROUTINE(CODE_8CABBE_M1X1) { return kickoff_setup(cpu, __func__); }

// $0C:AE2C (16-bit registers): the line-up flags of both teams from the
// kind's two masks; type 5 resets the line-up tables first.
RECOMP_ROUTINE(CODE_8CAE2C_M0X0) {
  RK_ENTER(0x0CAE2C, 3 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kMatchType));
  rk_cmp_m(cpu, cpu->a, kTimedType);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0CAE54, 6 + 2 + 2 + 2 + 5 + 4 + 5);
    rk_lda_at(cpu, rk_ea_long(wram7e(kSpecialKind4)));
    rk_asl_a(cpu);
    rk_asl_a(cpu);
    rk_tay(cpu);
    rk_lda_at(cpu, rk_ea_absy(cpu, (uint16_t)(kLineupMasks4 + 2)));
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpMask2));
    rk_lda_at(cpu, rk_ea_absy(cpu, kLineupMasks4));
  } else {
    RK_BLOCK(0x0CAE33, 8);
    RK_JSL_RET(0xAE33, kCallee_83C6E6, 6 + 8 + 4 + 6 + 4 + 4 + 2 + 5 + 4 + 5 + 3);
    rk_lda_at(cpu, rk_ea_long(wram7e(kSpecialKind5)));
    for (int i = 0; i < 4; i++) rk_asl_a(cpu);
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpMask));
    rk_lda_at(cpu, rk_ea_long(wram7e(kSpecialVariant)));
    rk_asl_a(cpu);
    rk_asl_a(cpu);
    rk_adc_at(cpu, rk_ea_dp(cpu, kDpMask));  // the carry of the shifts is 0
    rk_tay(cpu);
    rk_lda_at(cpu, rk_ea_absy(cpu, (uint16_t)(kLineupMasks5 + 2)));
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpMask2));
    rk_lda_at(cpu, rk_ea_absy(cpu, kLineupMasks5));
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0CAE63, 4 + 3 + 6);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpMask));
  rk_ldx(cpu, kLineup);
  RK_JSR_RET(0xAE68, kCallee_8CAE76, 4 + 4 + 3 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpMask2));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpMask));
  rk_ldx(cpu, kLineupTeam2);
  RK_JSR_RET(0xAE72, kCallee_8CAE76, 6);
  RK_RTL(0xAE75);
}

// $8C:AE2C with 8-bit registers.
RECOMP_ROUTINE(CODE_8CAE2C_M1X1) { TYPE_CMP_8BIT(0x0CAE2C, 0x8CAE30); }

// $0C:AE76: one team's eleven starting slots from the mask in $00/$01 (bit
// 15 first): a 0 bit sets bit 5 of the slot's byte in bank $7E at X.
RECOMP_ROUTINE(bank_0C_AE76_M0X0) {
  RK_ENTER(0x0CAE76, 3 + 2 + 3);
  rk_sep(cpu, 0x20);
  rk_lda(cpu, kStartingSlots);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpSlots));
slot:
  RK_BLOCK(0x0CAE7C, 5 + 5 + 5 + 2);
  rk_asl_at(cpu, rk_ea_dp(cpu, kDpMask));
  rk_rol_at(cpu, rk_ea_dp(cpu, kDpMaskHi));
  rk_lda_at(cpu, rk_ea_longx(cpu, kBank7E));
  if (!cpu->flag_c) {
    RK_BLOCK(0x0CAE86, 2);
    rk_ora_imm(cpu, kLeftOut);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0CAE88, 5 + 2 + 5 + 2);
  rk_sta_at(cpu, rk_ea_longx(cpu, kBank7E));
  rk_inx(cpu);
  rk_dec_at(cpu, rk_ea_dp(cpu, kDpSlots));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto slot;
  }
  RK_BLOCK(0x0CAE91, 3 + 6);
  rk_rep(cpu, 0x20);
  RK_RTS(0xAE93);
}

// $0C:AE94 (16-bit registers): the kind's flag (bit 7 of its byte) clears
// $1AFC and $1AD0.
RECOMP_ROUTINE(CODE_8CAE94_M0X0) {
  RK_ENTER(0x0CAE94, 3 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kMatchType));
  rk_cmp_m(cpu, cpu->a, kTimedType);
  if (cpu->flag_z) {
    RK_BLOCK(0x0CAE9B, 6 + 2 + 2 + 6 + 2 + 5 + 3);
    rk_lda_at(cpu, rk_ea_long(wram7e(kSpecialKind5)));
    rk_asl_a(cpu);
    rk_asl_a(cpu);
    rk_adc_at(cpu, rk_ea_long(wram7e(kSpecialVariant)));  // the carry of the shifts is 0
    rk_tax(cpu);
    rk_lda_at(cpu, rk_ea_absx(cpu, kKindFlags5));
    rk_branch_taken(cpu);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0CAEAB, 6 + 2 + 5);
    rk_lda_at(cpu, rk_ea_long(wram7e(kSpecialKind4)));
    rk_tax(cpu);
    rk_lda_at(cpu, rk_ea_absx(cpu, kKindFlags4));
  }
  RK_BLOCK(0x0CAEB3, 2);
  if (cpu->flag_n) {
    RK_BLOCK(0x0CAEB5, 5 + 5);
    rk_stz_at(cpu, rk_ea_abs(cpu, kKindFlagWord2));
    rk_stz_at(cpu, rk_ea_abs(cpu, kKindFlagWord1));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0CAEBB, 6);
  RK_RTL(0xAEBB);
}

// $8C:AE94 with 8-bit registers.
RECOMP_ROUTINE(CODE_8CAE94_M1X1) { TYPE_CMP_8BIT(0x0CAE94, 0x8CAE98); }
