// The end-line exit step: the ball has left over an end line beside or over
// the goal. Play stops (stop word 1), the restart side is recorded, the
// panel sequence starts with kind 20, and then: the restart call alone when
// the ball left 112 or more from the middle in y or outside the ball states
// 4 and 5; the wide call and sound $41 outside the goal frame's y span;
// else the stadium sound, sound $41, and the restart call when it was
// launched from an end zone or the over-the-bar call when not.
#include "recomp/ball_update/ball_height.h"
#include "recomp/ball_update/ball_update_wram.h"
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kinematics_wram.h"    // kBallPitchY, kPitchLength
#include "recomp/modes/modes_wram.h"              // kStoppageWord, kRestartKind, kMatchType
#include "recomp/team_panels/team_panels_wram.h"  // kMatchCounterB ($00F4)
#include "runtime/core/kit.h"

using namespace ball_height;

namespace {
constexpr uint16_t kEndLineStop = 0x0001;     // the stop word of an end-line exit
constexpr uint16_t kEndLinePanel = 0x0014;    // panel sequence kind 20
constexpr uint16_t kNearMiddle = 0x0070;      // 112: nearer than this to the middle in y
constexpr uint16_t kShotStateLow = 0x0004;    // ball states 4 and 5
constexpr uint16_t kShotStateEnd = 0x0006;
constexpr uint16_t kSpecialTypes = 0x0004;    // match types 4 and up: no sound $41
constexpr uint16_t kOutSound = 0x0041;
constexpr uint16_t kSameSideWait = 0x7000;
}  // namespace

// $83:8DDC: the step, once per stoppage.
RECOMP_ROUTINE(bank_03_8DDC_M0X0) {
  RK_ENTER(0x038DDC, 5 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kStoppageWord));
  rk_ora_at(cpu, rk_ea_abs(cpu, kRestartKind));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x038E25, 6);
    RK_RTS(0x8E25);
  }
  RK_BLOCK(0x038DE4, 3 + 6);
  rk_lda(cpu, kEndLineStop);
  RK_JSR_RET(0x8DE7, kCallee_838F04, 6);
  RK_JSR_RET(0x8DEA, kCallee_83A056, 3 + 8);
  rk_lda(cpu, kEndLinePanel);
  RK_JSL_RET(0x8DF0, kCallee_8BB0C4, 6);
  RK_JSR_RET(0x8DF4, kCallee_838EA0, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kNearMiddle);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto restart;
  }
  RK_BLOCK(0x038DFC, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallStateWord));
  rk_cmp_m(cpu, cpu->a, kShotStateLow);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto restart;
  }
  RK_BLOCK(0x038E04, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kShotStateEnd);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto restart;
  }
  RK_BLOCK(0x038E09, 5 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchY));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kGoalFrameYLow));
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto wide;
  }
  RK_BLOCK(0x038E11, 5 + 2);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kGoalFrameYHigh));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto wide;
  }
  // Within the goal frame's span: over the bar, or a restart when it was
  // launched from an end zone.
  RK_BLOCK(0x038E16, 6);
  RK_JSR_RET(0x8E16, kCallee_838EE4, 6);
  RK_JSR_RET(0x8E19, kCallee_838E67, 6);
  RK_JSR_RET(0x8E1C, kCallee_838EB5, 2);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto restart;
  }
  RK_BLOCK(0x038E21, 8);
  RK_JSL_RET(0x8E21, kCallee_86D8C3, 6);
  RK_RTS(0x8E25);

wide:
  RK_BLOCK(0x038E26, 8);
  RK_JSL_RET(0x8E26, kCallee_86D8D6, 6);
  RK_JSR_RET(0x8E2A, kCallee_838E67, 6);
  RK_RTS(0x8E2D);

restart:
  RK_BLOCK(0x038E2E, 3);
  RK_JMP_CALLEE(kCallee_838E81, 0x838E81);
}

// $83:8E67: sound $41, unless a special match type is on.
RECOMP_ROUTINE(bank_03_8E67_M0X0) {
  RK_ENTER(0x038E67, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchType));
  rk_cmp_m(cpu, cpu->a, kSpecialTypes);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x038E6F, 3 + 8);
    rk_lda(cpu, kOutSound);
    RK_JSL(0x8E72, kCallee_80BF05);
  }
  RK_BLOCK(0x038E76, 6);
  RK_RTS(0x8E76);
}

// $83:8E81: the restart call: goal kick when the toucher's side differs from
// the exit end; else a corner, or the golden-goal call while the match-event
// countdown runs.
RECOMP_ROUTINE(bank_03_8E81_M0X0) {
  RK_ENTER(0x038E81, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kRestartSide));
  if (!cpu->flag_z) {
    RK_BLOCK(0x038E86, 8);
    RK_JSL_RET(0x8E86, kCallee_86D76E, 6);
    RK_RTS(0x8E8A);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x038E8B, 3 + 5 + 5 + 2);
  rk_lda(cpu, kSameSideWait);
  rk_sta_at(cpu, rk_ea_abs(cpu, kMatchCounterB));
  rk_lda_at(cpu, rk_ea_abs(cpu, kEventCountdown));
  if (cpu->flag_z) {
    RK_BLOCK(0x038E96, 8);
    RK_JSL_RET(0x8E96, kCallee_86D767, 6);
    RK_RTS(0x8E9A);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x038E9B, 8);
  RK_JSL_RET(0x8E9B, kCallee_86D762, 6);
  RK_RTS(0x8E9F);
}

// $83:8EA0: A = |pitch y - half the width|; the carry is the subtraction's.
RECOMP_ROUTINE(bank_03_8EA0_M0X0) {
  RK_ENTER(0x038EA0, 2 + 5 + 5 + 2);
  rk_sec(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchY));
  rk_sbc_at(cpu, rk_ea_abs(cpu, kPitchMidY));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x038EA9, 3 + 2);
    rk_set_am(cpu, rk_eor16(cpu, cpu->a, 0xFFFF));
    rk_inc_a(cpu);
  }
  RK_BLOCK(0x038EAD, 6);
  RK_RTS(0x8EAD);
}

// $83:8EB5: carry set when the launch point lies in an end zone: x in
// [$12A2 - W1, $12A2) or [0, W2), y in [W3, W4); the operand words are read
// from the cartridge each time.
RECOMP_ROUTINE(bank_03_8EB5_M0X0) {
  RK_ENTER(0x038EB5, 2 + 5 + 3 + 4);
  rk_sec(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPitchLength));
  rk_sbc_at(cpu, rk_ea_long(kZoneFarDepthAt));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpHigh));
  rk_lda_at(cpu, rk_ea_abs(cpu, kLaunchPointX));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto outside;
  }
  RK_BLOCK(0x038EC3, 5 + 2);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kPitchLength));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto outside;
  }
  RK_BLOCK(0x038EC8, 4 + 2);
  rk_cmp_at(cpu, rk_ea_dp(cpu, kDpHigh));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto in_y;
  }
  RK_BLOCK(0x038ECC, 3 + 2);
  rk_cmp_at(cpu, rk_ea_long(kZoneNearDepthAt));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto outside;
  }
in_y:
  RK_BLOCK(0x038ED1, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kLaunchPointY));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto outside;
  }
  RK_BLOCK(0x038ED6, 3 + 2);
  rk_cmp_at(cpu, rk_ea_long(kZoneYLowAt));
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto outside;
  }
  RK_BLOCK(0x038EDB, 3 + 2);
  rk_cmp_at(cpu, rk_ea_long(kZoneYHighAt));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto outside;
  }
  RK_BLOCK(0x038EE0, 2 + 6);
  rk_sec(cpu);
  RK_RTS(0x8EE1);
outside:
  RK_BLOCK(0x038EE2, 2 + 6);
  rk_clc(cpu);
  RK_RTS(0x8EE3);
}

// $83:8EE4: the stadium's sound word ($80:B2E8).
RECOMP_ROUTINE(bank_03_8EE4_M0X0) {
  RK_ENTER(0x038EE4, 8);
  RK_JSL_RET(0x8EE4, kCallee_80B2E8, 6);
  RK_RTS(0x8EE8);
}
