// The goalkeeper's ball tests: the ball's side of the team's line, the step
// limits by distance band ($84:DF93 near the limit, $84:DF97 within it,
// $84:DFD8 by ball state), the steep-ball test and the ball counter's limit
// by team level. Each answers in the carry (set = yes).
#include "recomp/ball_states/ball_states_wram.h"
#include "recomp/ball_update/ball_update_wram.h"
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/object_aiming/object_aiming_wram.h"
#include "recomp/player_behaviour/player_behaviour_wram.h"
#include "runtime/core/kit.h"

using namespace player_behaviour;

namespace {

// ROL A; EOR $6E; LSR A: the carry of the comparison before, turned by the
// side bit of `flags`.
#define SIDE_TURN()                                                               \
  do {                                                                            \
    rk_set_a16(cpu, rk_rol16(cpu, cpu->a));                                       \
    rk_set_a16(cpu, rk_eor16(cpu, cpu->a, rk_rd16(cpu, rk_ea_dp(cpu, kFlags))));  \
    rk_lsr_a(cpu);                                                                \
  } while (0)

// EOR #$FFFF; INC A.
#define NEGATE_A()                                   \
  do {                                               \
    rk_set_a16(cpu, rk_eor16(cpu, cpu->a, 0xFFFF));  \
    rk_inc_a(cpu);                                   \
  } while (0)

// $84:DF93 / $84:DF97 from $84:DF9D: |A| by eights into a band of 0-11, the
// limit of table A (four more on the player's wide side), compared with
// `work_76`.
#define STEP_LIMIT_FROM_DF9D() \
  do { \
    if (cpu->flag_n) { \
      RK_BLOCK(0x04DF9F, 3 + 2); \
      NEGATE_A(); \
    } else { \
      rk_branch_taken(cpu); \
    } \
    RK_BLOCK(0x04DFA3, 2 + 2 + 2 + 3 + 2); \
    rk_lsr_a(cpu); \
    rk_lsr_a(cpu); \
    rk_lsr_a(cpu); \
    rk_cmp16(cpu, cpu->a, 0x000C); \
    if (cpu->flag_c) { \
      RK_BLOCK(0x04DFAB, 3); \
      rk_lda(cpu, 0x000B); \
    } else { \
      rk_branch_taken(cpu); \
    } \
    RK_BLOCK(0x04DFAE, 2 + 5 + 3 + 2); \
    rk_tax(cpu); \
    rk_lda_at(cpu, rk_ea_absx(cpu, kStepLimitTableA)); \
    rk_and_imm(cpu, 0x00FF); \
    rk_tay(cpu); \
    RK_BLOCK(0x04DFB6, 5 + 4 + 2 + 4 + 2 + 2); \
    rk_lda_at(cpu, rk_ea_abs(cpu, kBallWholeY)); \
    rk_cmp_at(cpu, rk_ea_dp(cpu, kY)); \
    SIDE_TURN(); \
    if (!cpu->flag_c) { \
      RK_BLOCK(0x04DFC1, 2 + 2 + 2 + 2); \
      rk_iny(cpu); \
      rk_iny(cpu); \
      rk_iny(cpu); \
      rk_iny(cpu); \
    } else { \
      rk_branch_taken(cpu); \
    } \
    RK_BLOCK(0x04DFC5, 2 + 2 + 4 + 2); \
    rk_tya(cpu); \
    rk_sec(cpu); \
    rk_sbc_at(cpu, rk_ea_dp(cpu, kWork76)); \
    if (!cpu->flag_c) { \
      rk_branch_taken(cpu); /* BCC $DFD7 */ \
      RK_BLOCK(0x04DFD7, 6); \
      RK_RTS(0x04DFD7); \
    } \
    RK_BLOCK(0x04DFCB, 7 + 2); \
    rk_lsr_at(cpu, rk_ea_dp(cpu, kWork44)); \
    if (cpu->flag_c) { \
      rk_branch_taken(cpu); /* BCS $DFD5 */ \
      RK_BLOCK(0x04DFD5, 6); \
      RK_RTS(0x04DFD5); \
    } \
    RK_BLOCK(0x04DFCF, 3 + 2); \
    rk_cmp16(cpu, cpu->a, 0x0003); \
    if (cpu->flag_c) { \
      rk_branch_taken(cpu); /* BCS $DFD6 */ \
      RK_BLOCK(0x04DFD6, 2 + 6); \
      rk_clc(cpu); \
      RK_RTS(0x04DFD7); \
    } \
    RK_BLOCK(0x04DFD4, 2 + 6); \
    rk_sec(cpu); \
    RK_RTS(0x04DFD5); \
  } while (0)

// $84:DFF1 / $84:DFFA: the limit of one table for the band in X, compared
// with `work_76`; RTS.
#define SHOT_LIMIT_RTS(site, table, rts_site)       \
  do {                                              \
    RK_BLOCK((site), 5 + 3 + 4 + 6);                \
    rk_lda_at(cpu, rk_ea_absx(cpu, (table)));       \
    rk_and_imm(cpu, 0x00FF);                        \
    rk_cmp_at(cpu, rk_ea_dp(cpu, kWork76));         \
    RK_RTS(rts_site);                               \
  } while (0)

}  // namespace

// $84:DF7F: is the ball's view x on the player's side of its team's line?
RECOMP_ROUTINE(bank_04_DF7F_M0X0) {
  RK_ENTER(0x04DF7F, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPlayHoldWord));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);  // BNE $DF91
    RK_BLOCK(0x04DF91, 2 + 6);
    rk_clc(cpu);
    RK_RTS(0x04DF92);
  }
  RK_BLOCK(0x04DF84, 4 + 5 + 5 + 2 + 4 + 2 + 6);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kTeam));
  rk_lda_at(cpu, rk_ea_absy(cpu, kTeamLineX));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  SIDE_TURN();
  RK_RTS(0x04DF90);
}

// $84:DF93: is `work_76` within two below the step limit of the distance in
// A (its sign in the caller's N flag)?
RECOMP_ROUTINE(bank_04_DF93_M0X0) {
  RK_ENTER(0x04DF93, 4 + 3);
  rk_stz_at(cpu, rk_ea_dp(cpu, kWork44));
  rk_branch_taken(cpu);  // BRA $DF9D
  RK_BLOCK(0x04DF9D, 2);
  STEP_LIMIT_FROM_DF9D();
}

// $84:DF97: is `work_76` at most the step limit of the distance in A?
RECOMP_ROUTINE(bank_04_DF97_M0X0) {
  RK_ENTER(0x04DF97, 2 + 4 + 7 + 2);
  rk_tay(cpu);
  rk_stz_at(cpu, rk_ea_dp(cpu, kWork44));
  rk_inc_at(cpu, rk_ea_dp(cpu, kWork44));
  rk_tya(cpu);
  RK_BLOCK(0x04DF9D, 2);
  STEP_LIMIT_FROM_DF9D();
}

// $84:DFD8: is `work_76` at most the step limit of the distance band and the
// ball state? A returns the limit.
RECOMP_ROUTINE(bank_04_DFD8_M0X0) {
  RK_ENTER(0x04DFD8, 2);
  if (cpu->flag_n) {
    RK_BLOCK(0x04DFDA, 3 + 2);
    NEGATE_A();
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x04DFDE, 2 + 2 + 3 + 2);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_cmp16(cpu, cpu->a, 0x000C);
  if (cpu->flag_c) {
    RK_BLOCK(0x04DFE5, 3);
    rk_lda(cpu, 0x000B);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x04DFE8, 2 + 5 + 3 + 2);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallStateWord));
  rk_cmp16(cpu, cpu->a, 0x0002);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);  // BCC $DFFA
    SHOT_LIMIT_RTS(0x04DFFA, kStepLimitTableB, 0x04E002);
  }
  SHOT_LIMIT_RTS(0x04DFF1, kStepLimitTableA, 0x04DFF9);
}

// $84:E003: is the ball at least twice as far away vertically as
// horizontally (its view y itself while it is below $60)?
RECOMP_ROUTINE(bank_04_E003_M0X0) {
  RK_ENTER(0x04E003, 5 + 2 + 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  rk_sec(cpu);
  rk_sbc_at(cpu, rk_ea_dp(cpu, kViewX));
  if (cpu->flag_n) {
    RK_BLOCK(0x04E00B, 3 + 2);
    NEGATE_A();
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x04E00F, 2 + 4);
  rk_asl_a(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kAimX));
  RK_BLOCK(0x04E012, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchY));
  rk_cmp16(cpu, cpu->a, 0x0060);
  if (cpu->flag_c) {
    RK_BLOCK(0x04E01A, 2 + 4 + 2);
    rk_sec(cpu);
    rk_sbc_at(cpu, rk_ea_dp(cpu, kViewY));
    if (cpu->flag_n) {
      RK_BLOCK(0x04E01F, 3 + 2);
      NEGATE_A();
    } else {
      rk_branch_taken(cpu);
    }
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x04E023, 4 + 6);
  rk_cmp_at(cpu, rk_ea_dp(cpu, kAimX));
  RK_RTS(0x04E025);
}

// $84:E026: has the ball counter reached the limit of the team's level?
RECOMP_ROUTINE(bank_04_E026_M0X0) {
  RK_ENTER(0x04E026, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kWork76));
  rk_cmp16(cpu, cpu->a, 0x0005);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);  // BCC $E040
    RK_BLOCK(0x04E040, 6);
    RK_RTS(0x04E040);
  }
  RK_BLOCK(0x04E02D, 4 + 5 + 3 + 2);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kTeam));
  rk_lda_at(cpu, rk_ea_absy(cpu, kTeamLevel));
  rk_cmp16(cpu, cpu->a, 0x0004);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);  // BEQ $E040
    RK_BLOCK(0x04E040, 6);
    RK_RTS(0x04E040);
  }
  RK_BLOCK(0x04E037, 2 + 2 + 5 + 5 + 6);
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallFrameCount));
  rk_cmp_at(cpu, rk_ea_absy(cpu, kCounterLimitTable));
  RK_RTS(0x04E03F);
}
