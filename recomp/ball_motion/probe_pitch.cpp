// The probe pitch test $83:9A8C: the predicted landing point's pitch
// coordinates, then one mark in $17B4 for the kind of ball played, judged by
// where it lands against where the ball is, its direction and launch row,
// and the end of the pitch that bit 15 of the kicker's team control word
// chooses: a cross into the area in front of that end's goal ($0004, or
// $0008 within the 300-frame hold-off), a ball toward that end along a wing
// ($0400) or through the middle ($0010), a ball away from it ($0200), and a
// long ball across the width ($0020/$0040/$0080/$0100, the crossfield test
// $83:98F9). The entry's code lies after its cases ($83:9969-$83:9A25).
#include "recomp/ball_motion/ball_motion.h"
#include "recomp/ball_motion/ball_motion_wram.h"
#include "recomp/ball_states/ball_states_wram.h"      // kKickMarks, kLaunchRowWord
#include "recomp/ball_update/ball_update_wram.h"      // kPitchMidY ($1C88)
#include "recomp/common/kit_extra.h"
#include "recomp/kickoff/kickoff_wram.h"              // kKickoffFlags ($19D0)
#include "recomp/modes/modes_wram.h"                  // kBallToucherWord ($045C)
#include "recomp/object_aiming/object_aiming_wram.h"  // kBallHeadingWord, the pitch words
#include "runtime/core/kit.h"

namespace {

using namespace ball_motion;

// The page words of the end bit's chain, read abs,Y: the player page's team
// record page (+$9A), that record's control word (+$A4, bit 15).
constexpr uint16_t kPlayerTeamPage = 0x009A;
constexpr uint16_t kTeamControl = 0x00A4;
// Scratch of the far case (D = 0).
enum FarScratch : uint8_t {
  kDpHalfLength = 0x00,
  kDpQuarterLength = 0x02,
  kDpThreeQuarters = 0x04,
};

constexpr uint16_t kProbeSkip = 0x0040;      // bit 6 of $19D0
constexpr uint16_t kProbeSkipClear = 0xFFBF;
constexpr uint16_t kNearWidth = 0x0080;      // landing less than this across from the ball
constexpr uint16_t kEndFirst = 0x0007;       // directions below 7 ...
constexpr uint16_t kEndLast = 0x0030;        // ... or from 48 run toward the far end
constexpr uint16_t kOtherFirst = 0x000A;     // 10 ...
constexpr uint16_t kOtherEnd = 0x0028;       // ... to 39 toward the length-0 end
constexpr uint16_t kTowardRow = 0x000A;      // the least launch row toward the end
constexpr uint16_t kAwayRow = 0x0008;        // ... and away from it
constexpr uint16_t kWingBand = 0x0060;       // within this of a touch line: the wing
constexpr uint16_t kGoalLineBand = 0x0100;   // landing within this of the end's goal line
constexpr uint16_t kCrossBand = 0x0080;      // a cross lands within this of the centre line
constexpr uint16_t kHoldOffFrames = 0x012C;  // 300
constexpr uint16_t kCrossfieldBall = 0x00C0;  // the ball at least this from the centre line
constexpr uint16_t kCrossfieldWidth = 0x0120; // landing at least this across from it
constexpr uint16_t kCrossfieldNear = 0x0090;  // landing within this of the centre line
// The marks.
constexpr uint16_t kMarkCross = 0x0004;
constexpr uint16_t kMarkCrossHeld = 0x0008;
constexpr uint16_t kMarkMiddle = 0x0010;
constexpr uint16_t kMarkSide1Far = 0x0020;
constexpr uint16_t kMarkSide2Far = 0x0040;
constexpr uint16_t kMarkSide1Near = 0x0080;
constexpr uint16_t kMarkSide2Near = 0x0100;
constexpr uint16_t kMarkAway = 0x0200;
constexpr uint16_t kMarkWing = 0x0400;

// LDY $045C; LDA $009A,Y; TAY; LDA $00A4,Y: N := the end bit.
void end_bit(CpuState *cpu) {
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBallToucherWord));
  rk_lda_at(cpu, rk_ea_absy(cpu, kPlayerTeamPage));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kTeamControl));
}

// ORA $17B4; STA $17B4.
void add_mark(CpuState *cpu) {
  rk_ora_at(cpu, rk_ea_abs(cpu, kKickMarks));
  rk_sta_at(cpu, rk_ea_abs(cpu, kKickMarks));
}

// SEC; SBC b (or LDA a; SBC b); BCS; EOR #$FFFF; INC A: the distance's
// negation where the subtraction borrowed, from the block after the BCS at
// `fall` to the RTS at `ret`.
#define ABS_DISTANCE_RTS(fall, ret)                  \
  if (!cpu->flag_c) {                                \
    RK_BLOCK((fall), 3 + 2);                         \
    rk_set_am(cpu, rk_eor16(cpu, cpu->a, 0xFFFF));   \
    rk_inc_a(cpu);                                   \
  } else {                                           \
    rk_branch_taken(cpu);                            \
  }                                                  \
  RK_BLOCK((ret), 6);                                \
  RK_RTS((ret)&0xFFFF)

// $83:9A8C body. With 8-bit registers the interpreter goes on after AND #$40.
uint32_t probe_test(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x039A8C, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kKickoffFlags));
  rk_and_imm(cpu, kProbeSkip);
  if (cpu->flag_m) RK_HAND_OVER(0x839A91);
  if (!cpu->flag_z) {
    // The skip bit: cleared, the landing point's pitch coordinates, no mark.
    RK_BLOCK(0x039A94, 5 + 3 + 6 + 3);
    rk_lda_at(cpu, rk_ea_abs(cpu, kKickoffFlags));
    rk_and_imm(cpu, kProbeSkipClear);
    rk_sta_at(cpu, rk_ea_abs(cpu, kKickoffFlags));
    rk_lda(cpu, kMoveProbePage);  // the block $83:881D works on
    RK_JSR_RET(0x9AA0, kCallee_83881D, 6);
    RK_RTS(0x9AA3);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x039AA4, 3);
  rk_lda(cpu, kMoveProbePage);
  RK_JSR_RET(0x9AA7, kCallee_83881D, 5 + 2);
  // A landing point off the pitch sets nothing.
  rk_lda_at(cpu, rk_ea_abs(cpu, kProbePitchY));
  if (cpu->flag_n) goto off;
  RK_BLOCK(0x039AAF, 5 + 2);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kPitchWidth));
  if (cpu->flag_c) goto off;
  RK_BLOCK(0x039AB4, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kProbePitchX));
  if (cpu->flag_n) goto off;
  RK_BLOCK(0x039AB9, 5 + 2);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kPitchLength));
  if (cpu->flag_c) goto off;
  RK_BLOCK(0x039ABE, 6);
  RK_JSR_RET(0x9ABE, kCallee_839AFB, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kNearWidth);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x039AC6, 3);
    goto far;  // JMP $99BF
  }
  // $83:9AC9: the near case.
  RK_BLOCK(0x039AC9, 5 + 5 + 2 + 5 + 2);
  end_bit(cpu);
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x039AEF, 3);
    goto near_set;  // JMP $9969
  }
  // End bit clear: 48 to 63 and 0 to 6 toward the far end, 10 to 39 away.
  RK_BLOCK(0x039AD5, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallHeadingWord));
  rk_cmp_m(cpu, cpu->a, kEndFirst);
  if (!cpu->flag_c) goto toward_jmp;
  RK_BLOCK(0x039ADD, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kEndLast);
  if (cpu->flag_c) goto toward_jmp;
  RK_BLOCK(0x039AE2, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kOtherFirst);
  if (!cpu->flag_c) goto off;
  RK_BLOCK(0x039AE7, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kOtherEnd);
  if (cpu->flag_c) goto off;
  RK_BLOCK(0x039AEC, 3);
  goto away;  // JMP $99B1
toward_jmp:
  rk_branch_taken(cpu);
  RK_BLOCK(0x039AF2, 3);
  goto toward;  // JMP $9981
off:
  rk_branch_taken(cpu);
  RK_BLOCK(0x039AF5, 6);
  RK_RTS(0x9AF5);

near_set:
  // $83:9969: end bit set: 10 to 39 toward the length-0 end, 48 to 63 and
  // 0 to 6 away from it.
  RK_BLOCK(0x039969, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallHeadingWord));
  rk_cmp_m(cpu, cpu->a, kEndFirst);
  if (!cpu->flag_c) goto away_taken;
  RK_BLOCK(0x039971, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kEndLast);
  if (cpu->flag_c) goto away_taken;
  RK_BLOCK(0x039976, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kOtherFirst);
  if (!cpu->flag_c) goto near_set_off;
  RK_BLOCK(0x03997B, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kOtherEnd);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto toward;
  }
  RK_BLOCK(0x039980, 6);
  RK_RTS(0x9980);
near_set_off:
  rk_branch_taken(cpu);
  RK_BLOCK(0x039980, 6);
  RK_RTS(0x9980);
away_taken:
  rk_branch_taken(cpu);
  goto away;

toward:
  // $83:9981: toward the chosen end from row 10 on: the wing within $60 of a
  // touch line, else the middle.
  RK_BLOCK(0x039981, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kLaunchRowWord));
  rk_cmp_m(cpu, cpu->a, kTowardRow);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0399B0, 6);
    RK_RTS(0x99B0);
  }
  RK_BLOCK(0x039989, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchY));
  rk_cmp_m(cpu, cpu->a, kWingBand);
  if (!cpu->flag_c) goto wing;
  RK_BLOCK(0x039991, 5 + 2);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kPitchWidth));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto middle;
  }
  RK_BLOCK(0x039996, 5 + 2 + 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPitchWidth));
  rk_sec(cpu);
  rk_sbc_at(cpu, rk_ea_abs(cpu, kBallPitchY));
  rk_cmp_m(cpu, cpu->a, kWingBand);
  if (!cpu->flag_c) goto wing;
middle:
  RK_BLOCK(0x0399A2, 3 + 3);
  rk_lda(cpu, kMarkMiddle);
  rk_branch_taken(cpu);
  goto mark;
wing:
  rk_branch_taken(cpu);
  RK_BLOCK(0x0399A7, 3);
  rk_lda(cpu, kMarkWing);
mark:
  RK_BLOCK(0x0399AA, 5 + 5);
  add_mark(cpu);
  RK_BLOCK(0x0399B0, 6);
  RK_RTS(0x99B0);

away:
  // $83:99B1: away from the chosen end from row 8 on.
  RK_BLOCK(0x0399B1, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kLaunchRowWord));
  rk_cmp_m(cpu, cpu->a, kAwayRow);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0399BE, 6);
    RK_RTS(0x99BE);
  }
  RK_BLOCK(0x0399B9, 3 + 3);
  rk_lda(cpu, kMarkAway);
  rk_branch_taken(cpu);
  goto mark;

far:
  // $83:99BF: the far case: the ball in the chosen end's quarter, landing
  // within $100 of that end's goal line.
  RK_BLOCK(0x0399BF, 5 + 2 + 4 + 2 + 4 + 2 + 4 + 4 + 5 + 5 + 2 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPitchLength));
  rk_lsr_a(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpHalfLength));
  rk_lsr_a(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpQuarterLength));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kDpHalfLength));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpThreeQuarters));
  end_bit(cpu);
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto far_clear;
  }
  RK_BLOCK(0x0399D9, 5 + 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  rk_cmp_at(cpu, rk_ea_dp(cpu, kDpQuarterLength));
  if (cpu->flag_c) goto far_other;
  RK_BLOCK(0x0399E0, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kProbePitchX));
  rk_cmp_m(cpu, cpu->a, kGoalLineBand);
  if (cpu->flag_c) goto far_other;
  RK_BLOCK(0x0399E8, 3);
  rk_branch_taken(cpu);
  goto cross;
far_clear:
  RK_BLOCK(0x0399EA, 5 + 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  rk_cmp_at(cpu, rk_ea_dp(cpu, kDpThreeQuarters));
  if (!cpu->flag_c) goto far_other;
  RK_BLOCK(0x0399F1, 5 + 2 + 3 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPitchLength));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, kGoalLineBand));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kProbePitchX));
  if (cpu->flag_c) goto far_other;
cross:
  // $83:99FD: a cross when it lands within $80 of the centre line.
  RK_BLOCK(0x0399FD, 5 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kProbePitchY));
  RK_JSR_RET(0x9A00, kCallee_8398EE, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kCrossBand);
  if (cpu->flag_c) goto far_other;
  RK_BLOCK(0x039A08, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCrossHoldOff));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x039A12, 3);
    rk_lda(cpu, kMarkCrossHeld);
  } else {
    RK_BLOCK(0x039A0D, 3 + 3);
    rk_lda(cpu, kMarkCross);
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x039A15, 5 + 5 + 3 + 5 + 6);
  add_mark(cpu);
  rk_lda(cpu, kHoldOffFrames);
  rk_sta_at(cpu, rk_ea_abs(cpu, kCrossHoldOff));
  RK_RTS(0x9A21);
far_other:
  rk_branch_taken(cpu);
  RK_BLOCK(0x039A22, 6);
  RK_JSR_RET(0x9A22, kCallee_8398F9, 6);
  RK_RTS(0x9A25);
}

// $83:98F9 body: the long ball across the width.
uint32_t crossfield(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0398F9, 5 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchY));
  RK_JSR_RET(0x98FC, kCallee_8398EE, 3 + 2);
  bool side1;
  rk_cmp_m(cpu, cpu->a, kCrossfieldBall);
  if (!cpu->flag_c) goto done;
  RK_BLOCK(0x039904, 6);
  RK_JSR_RET(0x9904, kCallee_839AFB, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kCrossfieldWidth);
  if (!cpu->flag_c) goto done;
  RK_BLOCK(0x03990C, 5 + 5 + 2 + 5 + 2);
  end_bit(cpu);
  if (!cpu->flag_n) {
    // End bit clear: below the centre line is side 2.
    rk_branch_taken(cpu);
    RK_BLOCK(0x039922, 5 + 5 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchY));
    rk_cmp_at(cpu, rk_ea_abs(cpu, kPitchMidY));
    side1 = cpu->flag_c;
    if (!side1) rk_branch_taken(cpu);
  } else {
    // End bit set: below the centre line is side 1.
    RK_BLOCK(0x039918, 5 + 5 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchY));
    rk_cmp_at(cpu, rk_ea_abs(cpu, kPitchMidY));
    side1 = !cpu->flag_c;
    if (side1) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x039920, 3);
      rk_branch_taken(cpu);
    }
  }
  if (side1) {
    RK_BLOCK(0x03992A, 5 + 6);
    rk_lda_at(cpu, rk_ea_abs(cpu, kProbePitchY));
    RK_JSR_RET(0x992D, kCallee_8398EE, 3 + 2);
    rk_cmp_m(cpu, cpu->a, kCrossfieldNear);
    if (!cpu->flag_c) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x03993A, 3 + 3);
      rk_lda(cpu, kMarkSide1Near);
    } else {
      RK_BLOCK(0x039935, 3 + 3);
      rk_lda(cpu, kMarkSide1Far);
    }
  } else {
    RK_BLOCK(0x03993F, 5 + 6);
    rk_lda_at(cpu, rk_ea_abs(cpu, kProbePitchY));
    RK_JSR_RET(0x9942, kCallee_8398EE, 3 + 2);
    rk_cmp_m(cpu, cpu->a, kCrossfieldNear);
    if (!cpu->flag_c) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x03994F, 3);
      rk_lda(cpu, kMarkSide2Near);
      goto mark;
    }
    RK_BLOCK(0x03994A, 3 + 3);
    rk_lda(cpu, kMarkSide2Far);
  }
  rk_branch_taken(cpu);  // BRA $9952
mark:
  RK_BLOCK(0x039952, 5 + 5);
  add_mark(cpu);
  RK_BLOCK(0x039958, 6);
  RK_RTS(0x9958);
done:
  rk_branch_taken(cpu);
  RK_BLOCK(0x039958, 6);
  RK_RTS(0x9958);
}

// $83:98EE body: A := |A - $1C88|.
uint32_t centre_gap(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0398EE, 2 + 5 + 2);
  rk_sec(cpu);
  rk_sbc_at(cpu, rk_ea_abs(cpu, kPitchMidY));
  ABS_DISTANCE_RTS(0x0398F4, 0x0398F8);
}

// $83:9AFB body: A := |$1BBC - $042C|.
uint32_t width_gap(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x039AFB, 2 + 5 + 5 + 2);
  rk_sec(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kProbePitchY));
  rk_sbc_at(cpu, rk_ea_abs(cpu, kBallPitchY));
  ABS_DISTANCE_RTS(0x039B04, 0x039B08);
}

}  // namespace

// $83:98EE: the distance of the coordinate in A from the centre line $1C88.
RECOMP_ROUTINE(bank_03_98EE_M0X0) { return centre_gap(cpu, __func__); }

// $83:98F9: the crossfield marks of a long ball across the width.
RECOMP_ROUTINE(bank_03_98F9_M0X0) { return crossfield(cpu, __func__); }

// $83:9A8C: the commentary marks of a predicted landing point.
RECOMP_ROUTINE(bank_03_9A8C_M0X0) { return probe_test(cpu, __func__); }
RECOMP_ROUTINE(bank_03_9A8C_M1X1) { return probe_test(cpu, __func__); }

// $83:9AFB: the landing point's distance across the width from the ball.
RECOMP_ROUTINE(bank_03_9AFB_M0X0) { return width_gap(cpu, __func__); }
