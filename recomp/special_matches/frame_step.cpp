// The special-match frame step $0C:A9A1, first in every frame of the play
// loop: the end delay with its fade and game mode 9; for type 5 the start
// timers, the resume request and the first stoppage, which decides the
// attempt and fills the result record ($24:8BBB); for the other type the
// start timer, the quit by Select and the kind's stoppage handler.
#include "recomp/special_matches/bank0c_steps.h"

using namespace bank0c_steps;

namespace {

constexpr uint16_t kSelect = 0x2000;
constexpr uint16_t kFullBrightness = 15;
constexpr uint16_t kQuitSound = 0x00EB;
constexpr uint16_t kEndMode = 9;
constexpr uint16_t kObjectTimerMask = 0x001F;
constexpr uint16_t kSuccess = 0x8000;
constexpr uint16_t kFailure = 0x4000;
constexpr uint16_t kMissValue = 0xFFF6;      // -10
constexpr uint16_t kLeftEndValue = 0xFFE2;   // -30
constexpr uint16_t kDelayFailure = 0x00E0;   // 224 frames
constexpr uint16_t kDelaySuccess = 0x0120;   // 288 frames
constexpr uint16_t kDelayType4 = 0x0040;     // 64 frames

// $0C:A9A1 (16-bit registers): one frame of a special match. With an
// 8-bit accumulator the loads of 9 and of the compare with 5 read one byte
// and the interpreter goes on at the high byte of each.
uint32_t frame_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0CA9A1, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kPeriodEndCountdown));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto type;
  }
  RK_BLOCK(0x0CA9A5, 7 + 2);
  rk_dec_at(cpu, rk_ea_dp(cpu, (uint8_t)kPeriodEndCountdown));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto type;
  }
  // The end delay ran out: fade to black and game mode 9, then the rest.
  RK_BLOCK(0x0CA9A9, 8);
  RK_JSL_RET(0xA9A9, kCallee_80A294, 3 + 8);
  rk_lda(cpu, kEndMode);
  if (cpu->flag_m) RK_HAND_OVER(0x8CA9AF);
  RK_JSL(0xA9B0, kCallee_80B2F8);
type:
  RK_BLOCK(0x0CA9B4, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kMatchType));
  rk_cmp_m(cpu, cpu->a, kTimedType);
  if (cpu->flag_m) RK_HAND_OVER(0x8CA9B8);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto type5;
  }
  // The other types: the start timer.
  RK_BLOCK(0x0CA9BB, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kAttemptStartTimer));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto quit;
  }
  RK_BLOCK(0x0CA9C0, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kAttemptStartTimer));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto quit;
  }
  RK_BLOCK(0x0CA9C5, 4 + 4 + 4 + 3 + 5);
  rk_stz_at(cpu, rk_ea_dp(cpu, (uint8_t)kMatchStateB6));
  rk_stz_at(cpu, rk_ea_dp(cpu, (uint8_t)kRestartFlags));
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kIdleSum));
  rk_and_imm(cpu, kObjectTimerMask);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPlayWord19C0));
quit:
  // The quit by Select on pad 1, at full brightness only.
  RK_BLOCK(0x0CA9D1, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kShadowRegisters));  // INIDISP
  rk_cmp_m(cpu, cpu->a, kFullBrightness);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto kind;
  }
  RK_BLOCK(0x0CA9D9, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kPadPressed));
  rk_and_imm(cpu, kSelect);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto kind;
  }
  RK_BLOCK(0x0CA9E0, 8 + 3 + 8);
  rk_inc_at(cpu, rk_ea_abs(cpu, kSpecialLineupWord));
  rk_lda(cpu, kQuitSound);
  RK_JSL_RET(0xA9E6, kCallee_80BF05, 8);
  RK_JSL_RET(0xA9EA, kCallee_80A294, 3 + 8);
  rk_lda(cpu, kEndMode);
  RK_JSL(0xA9F1, kCallee_80B2F8);
kind:
  // The kind's stoppage handler, through the table after the handlers.
  RK_BLOCK(0x0CA9F5, 6 + 2 + 2 + 6);
  rk_lda_at(cpu, rk_ea_long(wram7e(kSpecialKind4)));
  rk_asl_a(cpu);
  rk_tax(cpu);
  {
    const uint16_t handler = rk_rd16(cpu, rk_ea_long(((uint32_t)cpu->pb << 16) | (uint16_t)(kStopHandlers + cpu->x)));
    static const RkTarget kHandlers[] = {kCallee_8CAADE, kCallee_8CAABC, kCallee_8CAAB7};
    RK_JMP_INDIRECT(((uint32_t)cpu->pb << 16) | handler, 0x0CA9FB, kHandlers, 3);
  }
type5:
  // Type 5: both start timers count down every frame, from 0 on to $FFFF.
  RK_BLOCK(0x0CA9FE, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kAttemptSecondTimer));
  if (cpu->flag_z) {
    RK_BLOCK(0x0CAA03, 4);
    rk_stz_at(cpu, rk_ea_dp(cpu, (uint8_t)kRestartFlags));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0CAA05, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kAttemptStartTimer));
  if (cpu->flag_z) {
    RK_BLOCK(0x0CAA0A, 3 + 6);
    rk_lda(cpu, 1);
    rk_sta_at(cpu, rk_ea_long(wram7e(kStartSignal)));  // the sequence may start
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0CAA11, 6 + 2);
  rk_lda_at(cpu, rk_ea_long(wram7e(kResumeRequest)));
  if (!cpu->flag_z) {
    RK_BLOCK(0x0CAA17, 3 + 6 + 4 + 4 + 3 + 5);
    rk_lda(cpu, 0);
    rk_sta_at(cpu, rk_ea_long(wram7e(kResumeRequest)));
    rk_stz_at(cpu, rk_ea_dp(cpu, (uint8_t)kMatchStateB6));
    rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kIdleSum));
    rk_and_imm(cpu, kObjectTimerMask);
    rk_sta_at(cpu, rk_ea_abs(cpu, kPlayWord19C0));
  } else {
    rk_branch_taken(cpu);
  }
  // The first frame of a stoppage ends the attempt.
  RK_BLOCK(0x0CAA28, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kRestartKind));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x0CAA2C, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kStoppageWord));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto first;
  }
done:
  RK_BLOCK(0x0CAA30, 6);
  RK_RTL(0xAA30);
first:
  RK_BLOCK(0x0CAA31, 7 + 7 + 4 + 3 + 2);
  rk_inc_at(cpu, rk_ea_dp(cpu, (uint8_t)kMatchStateB6));
  rk_inc_at(cpu, rk_ea_dp(cpu, (uint8_t)kPositionRefreshHold));
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kRestartKind));
  rk_cmp_m(cpu, cpu->a, kGoalStop);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto plain;
  }
  RK_BLOCK(0x0CAA3C, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto left;
  }
  // A goal from the pitch: kinds 2, 4 and 5 aim at the target.
  RK_BLOCK(0x0CAA41, 6 + 3 + 2);
  rk_lda_at(cpu, rk_ea_long(wram7e(kSpecialKind5)));
  rk_cmp_m(cpu, cpu->a, 2);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto target;
  }
  RK_BLOCK(0x0CAA4A, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 4);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto target;
  }
  RK_BLOCK(0x0CAA4F, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 5);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto plain;
  }
target:
  RK_BLOCK(0x0CAA54, 8);
  RK_JSL_RET(0xAA54, kCallee_83F2EB, 3);
  rk_branch_taken(cpu);
  goto success;
left:
  // A goal beyond the left end: kind 3 fails it harder.
  RK_BLOCK(0x0CAA5A, 6 + 3 + 2);
  rk_lda_at(cpu, rk_ea_long(wram7e(kSpecialKind5)));
  rk_cmp_m(cpu, cpu->a, 3);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto plain;
  }
  RK_BLOCK(0x0CAA63, 6 + 2);
  rk_lda_at(cpu, rk_ea_long(wram7e(kSpecialResult)));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto success;
  }
  RK_BLOCK(0x0CAA69, 3 + 3);
  rk_lda(cpu, kLeftEndValue);
  rk_branch_taken(cpu);
  goto fail;
plain:
  // Otherwise the per-kind step's mark decides.
  RK_BLOCK(0x0CAA6E, 6 + 2);
  rk_lda_at(cpu, rk_ea_long(wram7e(kSpecialResult)));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto success;
  }
  RK_BLOCK(0x0CAA74, 3);
  rk_lda(cpu, kMissValue);
fail:
  RK_BLOCK(0x0CAA77, 6 + 3 + 3);
  rk_sta_at(cpu, rk_ea_long(wram7e(kAttemptValue)));
  rk_lda(cpu, kFailure);
  rk_branch_taken(cpu);
  goto store;
success:
  RK_BLOCK(0x0CAA80, 3);
  rk_lda(cpu, kSuccess);
store:
  RK_BLOCK(0x0CAA83, 6 + 8);
  rk_sta_at(cpu, rk_ea_long(wram7e(kSpecialResult)));
  RK_JSL_RET(0xAA87, kCallee_A48BBB, 6 + 3 + 2);
  rk_lda_at(cpu, rk_ea_long(wram7e(kSpecialResult)));
  rk_and_imm(cpu, kFailure);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0CAA99, 3);
    rk_lda(cpu, kDelaySuccess);
  } else {
    RK_BLOCK(0x0CAA94, 3 + 3);
    rk_lda(cpu, kDelayFailure);
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0CAA9C, 4 + 6);
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kPeriodEndCountdown));
  RK_RTL(0xAA9E);
}

// The tail of the type-4 kinds 1 to 3: the first handled stoppage ends the
// match 64 frames later.
#define KINDS_TAIL()                                                   \
  RK_BLOCK(0x0CAACA, 4 + 2);                                           \
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kRestartKind));                \
  if (!cpu->flag_z) {                                                  \
    rk_branch_taken(cpu);                                              \
    goto kinds_done;                                                   \
  }                                                                    \
  RK_BLOCK(0x0CAACE, 4 + 2);                                           \
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kStoppageWord));               \
  if (cpu->flag_z) {                                                   \
    rk_branch_taken(cpu);                                              \
    goto kinds_done;                                                   \
  }                                                                    \
  RK_BLOCK(0x0CAAD2, 4 + 7 + 3 + 4);                                   \
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kRestartKind));                \
  rk_inc_at(cpu, rk_ea_dp(cpu, (uint8_t)kMatchStateB6));              \
  rk_lda(cpu, kDelayType4);                                            \
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kPeriodEndCountdown));         \
  kinds_done:                                                          \
  RK_BLOCK(0x0CAADB, 6);                                               \
  RK_RTL(0xAADB)

// $0C:AABC (kinds 1 and 3): a restart for team 1 counts as a stoppage.
uint32_t kinds13(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0CAABC, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kRestartPlayer));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto tail;
  }
  RK_BLOCK(0x0CAAC0, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kTeam2FirstPage);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto tail;
  }
  RK_BLOCK(0x0CAAC5, 3 + 4);
  rk_lda(cpu, 1);
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kStoppageWord));
tail:
  KINDS_TAIL();
}

// $0C:AAB7 (kind 2): a restart for team 2 counts as a stoppage.
uint32_t kind2(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0CAAB7, 6);
  RK_JSR_RET(0xAAB7, kCallee_8CAF65, 3);
  rk_branch_taken(cpu);
  KINDS_TAIL();
}

// $0C:AADE (kind 0): stoppages restart play as in a normal match.
uint32_t kind0(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0CAADE, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kRestartKind));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto resume;
  }
  RK_BLOCK(0x0CAAE2, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kStoppageWord));
  if (cpu->flag_z) {
    RK_BLOCK(0x0CAAE6, 6);
    RK_RTL(0xAAE6);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x0CAAE7, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kGoalStop);
  if (cpu->flag_z) {
    RK_BLOCK(0x0CAAEC, 8);
    RK_JSL_RET(0xAAEC, kCallee_8386A1, 3);
    rk_lda(cpu, 1);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0CAAF3, 4 + 3 + 4 + 8);
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kRestartKind));
  rk_lda(cpu, kTeam2FirstPage);
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kCarrierPage));
  RK_JSL(0xAAFA, kCallee_A4DB90);  // the restart placement
resume:
  RK_BLOCK(0x0CAAFE, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kPlayHoldWord));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto k0_done;
  }
  RK_BLOCK(0x0CAB02, 8);
  RK_JSL_RET(0xAB02, kCallee_83D4B6, 2);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto k0_done;
  }
  RK_BLOCK(0x0CAB08, 5 + 5 + 3 + 8 + 4 + 4 + 4);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallToucherWord));
  rk_sta_at(cpu, rk_ea_abs(cpu, kResumeToucher));
  rk_lda(cpu, 0x8000);
  rk_trb_at(cpu, rk_ea_abs(cpu, kBallFlags));
  rk_stz_at(cpu, rk_ea_dp(cpu, (uint8_t)kStoppageWord));
  rk_stz_at(cpu, rk_ea_dp(cpu, (uint8_t)kRestartKind));
  rk_stz_at(cpu, rk_ea_dp(cpu, (uint8_t)kMatchCounterA));
k0_done:
  RK_BLOCK(0x0CAB1A, 6);
  RK_RTL(0xAB1A);
}

// ---- The result record ----------------------------------------------------------------

// One clock as $08 (fraction) and $0A (min_sec) for the conversion.
#define CLOCK_TO_SCRATCH(fraction, min_sec)                 \
  rk_lda_at(cpu, rk_ea_abs(cpu, (fraction)));               \
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpFraction));               \
  rk_lda_at(cpu, rk_ea_abs(cpu, (min_sec)));                \
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpMinSec))

// $24:8BBB (16-bit registers): the result fields of a type-5 attempt.
uint32_t result_record(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x248BBB, 6 + 3 + 2);
  rk_lda_at(cpu, rk_ea_long(wram7e(kSpecialResult)));
  rk_bit_imm(cpu, kFailure);
  if (!cpu->flag_z) {
    // A failure: 0:30.00 used and no values.
    RK_BLOCK(0x248BC4, 3);
    rk_ldx(cpu, 0x000A);
  clear:
    RK_BLOCK(0x248BC7, 6 + 2 + 2 + 2);
    rk_stz_at(cpu, rk_ea_absx(cpu, kResultUsed));
    rk_dex(cpu);
    rk_dex(cpu);
    if (!cpu->flag_n) {
      rk_branch_taken(cpu);
      goto clear;
    }
    RK_BLOCK(0x248BCE, 3 + 5 + 6);
    rk_lda(cpu, 0x3000);
    rk_sta_at(cpu, rk_ea_abs(cpu, kResultUsed));
    RK_RTL(0x8BD4);
  }
  rk_branch_taken(cpu);
  // The time used: 0:30.00 minus clock 1, in decimal.
  RK_BLOCK(0x248BD5, 2 + 5 + 3 + 4 + 2 + 3 + 4 + 5 + 3 + 5 + 5 + 2);
  cpu->flag_d = 1;  // SED
  rk_lda_at(cpu, rk_ea_abs(cpu, (uint16_t)(kClock1Fraction + 1)));
  rk_and_imm(cpu, 0x00FF);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpHundredths));
  rk_sec(cpu);
  rk_lda(cpu, 0x0000);
  rk_sbc_at(cpu, rk_ea_dp(cpu, kDpHundredths));
  rk_sta_at(cpu, rk_ea_abs(cpu, kResultUsed));
  rk_lda(cpu, 0x0030);
  rk_sbc_at(cpu, rk_ea_abs(cpu, kClock1MinSec));
  rk_sta_at(cpu, rk_ea_abs(cpu, kResultUsedTime));
  rk_cld(cpu);
  // Clock 2 as it stands: its hundredths as a byte, its min_sec.
  rk_sep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_abs(cpu, (uint16_t)(kClock2Fraction + 1)));
  rk_sta_at(cpu, rk_ea_abs(cpu, kResultClock2Hund));
  rk_rep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_abs(cpu, kClock2MinSec));
  rk_sta_at(cpu, rk_ea_abs(cpu, kResultClock2Time));
  // Clock 1 in tenths, plus the bonus.
  CLOCK_TO_SCRATCH(kClock1Fraction, kClock1MinSec);
  RK_JSR_RET(0x8C0B, kCallee_A48C54, 2 + 5 + 5 + 4 + 3 + 5 + 2);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kResultBonus));
  rk_sta_at(cpu, rk_ea_abs(cpu, kResultClock1));
  // Clock 2 only after a goal without the goal mark ...
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kStoppageWord));
  rk_set_am(cpu, cpu->flag_m ? rk_eor8(cpu, (uint8_t)cpu->a, kGoalStop) : rk_eor16(cpu, cpu->a, kGoalStop));
  rk_ora_at(cpu, rk_ea_abs(cpu, kOwnGoal));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto none;
  }
  // ... and in kinds 2, 4 and 5 only when the goal hit the target.
  RK_BLOCK(0x248C1F, 6 + 2 + 2 + 2);
  rk_lda_at(cpu, rk_ea_long(wram7e(kSpecialKind5)));
  rk_dec_a(cpu);
  rk_dec_a(cpu);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto target;
  }
  RK_BLOCK(0x248C27, 2 + 2 + 2);
  rk_dec_a(cpu);
  rk_dec_a(cpu);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto target;
  }
  RK_BLOCK(0x248C2B, 2 + 2);
  rk_dec_a(cpu);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto clock2;
  }
target:
  RK_BLOCK(0x248C2E, 6 + 2);
  rk_lda_at(cpu, rk_ea_long(wram7e(kAttemptValue)));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto none;
  }
  RK_BLOCK(0x248C34, 2);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto none;
  }
clock2:
  RK_BLOCK(0x248C36, 5 + 4 + 5 + 4 + 6);
  CLOCK_TO_SCRATCH(kClock2Fraction, kClock2MinSec);
  RK_JSR_RET(0x8C40, kCallee_A48C54, 3);
  rk_branch_taken(cpu);
  goto store;
none:
  RK_BLOCK(0x248C45, 2);
  rk_tdc(cpu);  // D is $0000: the zero value
store:
  // The total, or 0 when the sum has bit 15.
  RK_BLOCK(0x248C46, 5 + 2 + 5 + 2);
  rk_sta_at(cpu, rk_ea_abs(cpu, kResultClock2));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kResultClock1));
  if (cpu->flag_n) {
    RK_BLOCK(0x248C4F, 2);
    rk_tdc(cpu);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x248C50, 5 + 6);
  rk_sta_at(cpu, rk_ea_abs(cpu, kResultTotal));
  RK_RTL(0x8C53);
}

}  // namespace

// $8C:A9A1: 16-bit registers: one frame of a special match.
RECOMP_ROUTINE(CODE_8CA9A1_M0X0) { return frame_step(cpu, __func__); }
RECOMP_ROUTINE(CODE_8CA9A1_M1X1) { return frame_step(cpu, __func__); }
// $8C:AAB7: kind 2: a restart for team 2 counts as a stoppage (16-bit
// registers).
RECOMP_ROUTINE(bank_0C_AAB7_M0X0) { return kind2(cpu, __func__); }
// $8C:AABC: kinds 1 and 3: a restart for team 1 counts as a stoppage (16-bit
// registers).
RECOMP_ROUTINE(bank_0C_AABC_M0X0) { return kinds13(cpu, __func__); }
// $8C:AADE: kind 0: stoppages restart play as in a normal match (16-bit
// registers).
RECOMP_ROUTINE(bank_0C_AADE_M0X0) { return kind0(cpu, __func__); }
// $A4:8BBB: 16-bit registers: the result fields of a type-5 attempt.
RECOMP_ROUTINE(CODE_A48BBB_M0X0) { return result_record(cpu, __func__); }

// $24:8BBB with an 8-bit accumulator: the low byte of the result word, BIT
// #$00, and the operand's $40 as an RTI, which pulls a status and an
// address from the caller's return bytes; the interpreter runs that RTI.
RECOMP_ROUTINE(CODE_A48BBB_M1X1) {
  RK_ENTER(0x248BBB, 5 + 2);
  rk_lda_at(cpu, rk_ea_long(wram7e(kSpecialResult)));
  rk_bit_imm(cpu, 0x00);
  RK_HAND_OVER(0xA48BC1);
}

// $24:8C54 (16-bit registers): a clock ($08 fraction, $0A min_sec) in
// tenths of a second: the tenths digit, plus 10 for every step of min_sec
// read as a four-digit decimal number.
RECOMP_ROUTINE(bank_24_8C54_M0X0) {
  RK_ENTER(0x248C54, 4 + 4 + 3 + 2);
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpTenths));
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpFracHi));
  rk_and_imm(cpu, 0x00FF);
  cpu->flag_d = 1;  // SED
tens:
  // The tens digit of the byte, counted by decimal subtractions of $10.
  RK_BLOCK(0x248C5C, 2 + 3 + 2);
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0010));
  if (cpu->flag_c) {
    RK_BLOCK(0x248C62, 7 + 3);
    rk_inc_at(cpu, rk_ea_dp(cpu, kDpTenths));
    rk_branch_taken(cpu);
    goto tens;
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x248C66, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpMinSec));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto out;
  }
  RK_BLOCK(0x248C6A, 4);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpSteps));
steps:
  RK_BLOCK(0x248C6C, 2 + 4 + 2 + 3 + 4 + 2 + 4 + 2 + 3 + 4 + 2);
  rk_cld(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpTenths));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 10));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpTenths));
  cpu->flag_d = 1;  // SED
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpSteps));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 1));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpSteps));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto steps;
  }
out:
  RK_BLOCK(0x248C80, 4 + 2 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpTenths));
  rk_cld(cpu);
  RK_RTS(0x8C83);
}
