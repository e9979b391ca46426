// The goal log in bank $7E: emptied at every match start, one five-byte
// entry appended per goal (player byte, away and home score, time word)
// until 48 entries exist.
#include "recomp/action_replay/action_replay_wram.h"
#include "recomp/common/kit_extra.h"
#include "recomp/match_clock/match_clock_wram.h"              // kElapsedTime
#include "recomp/team_panels/team_panels_wram.h"              // kGoalRecords
#include "recomp/team_presentation/team_presentation_wram.h"  // kTeam1Score, kTeam2Score, kMatchWordA8
#include "runtime/core/kit.h"

namespace {

constexpr uint32_t kLogOffset = 0x7E0000 | kGoalLogOffset;
constexpr uint32_t kLogCount = 0x7E0000 | kGoalLogCount;
constexpr uint16_t kLogBytes = 0x00F0;  // 48 entries of 5 bytes
constexpr uint16_t kEntryBytes = 5;

}  // namespace

// The goal log emptied: offset, count and the 48 entries zeroed.
// $8B:A6B2 with 16-bit registers.
RECOMP_ROUTINE(CODE_8BA6B2_M0X0) {
  RK_ENTER(0x0BA6B2, 3 + 6 + 6 + 2);
  rk_lda(cpu, 0x0000);
  rk_sta_at(cpu, rk_ea_long(kLogOffset));
  rk_sta_at(cpu, rk_ea_long(kLogCount));
  rk_tax(cpu);
  for (;;) {
    RK_BLOCK(0x0BA6BE, 6 + 2 + 2 + 3 + 2);
    rk_sta_at(cpu, rk_ea_longx(cpu, kGoalRecords));
    rk_inx(cpu);
    rk_inx(cpu);
    rk_cmp_x(cpu, cpu->x, kLogBytes);
    if (!cpu->flag_c) {
      rk_branch_taken(cpu);
      continue;
    }
    break;
  }
  RK_BLOCK(0x0BA6C9, 6);
  RK_RTL(0xA6C9);
}
// The same with an 8-bit accumulator: LDA #$00, then the immediate's high
// byte, where the interpreter goes on.
// $8B:A6B2 with 8-bit registers.
RECOMP_ROUTINE(CODE_8BA6B2_M1X1) {
  RK_ENTER(0x0BA6B2, 2);
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0x8BA6B4);
}

// One goal appended unless the log is full.
// $8B:A6CA with 16-bit registers.
RECOMP_ROUTINE(CODE_8BA6CA_M0X0) {
  RK_ENTER(0x0BA6CA, 6 + 3 + 2);
  rk_lda_at(cpu, rk_ea_long(kLogOffset));
  rk_cmp_m(cpu, cpu->a, kLogBytes);
  if (!cpu->flag_c) {
    RK_BLOCK(0x0BA6D3, 4 + 8);
    rk_pha(cpu);
    RK_JSL_RET(0xA6D4, kCallee_86DCDB, 5 + 6 + 5 + 3 + 5 + 6 + 4 + 3 + 2 * 4 + 5 + 6 + 6 + 2 + 3 + 6 + 6 + 2 + 3 + 6);
    rk_plx(cpu);
    rk_sta_at(cpu, rk_ea_longx(cpu, kGoalRecords));
    rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Score));
    rk_xba(cpu);
    rk_ora_at(cpu, rk_ea_abs(cpu, kTeam2Score));
    rk_sta_at(cpu, rk_ea_longx(cpu, kGoalRecords + 1));
    rk_lda_at(cpu, rk_ea_abs(cpu, kMatchWordA8));
    rk_xba(cpu);
    rk_asl_a(cpu);
    rk_asl_a(cpu);
    rk_asl_a(cpu);
    rk_asl_a(cpu);
    rk_ora_at(cpu, rk_ea_abs(cpu, kElapsedTime));
    rk_sta_at(cpu, rk_ea_longx(cpu, kGoalRecords + 3));
    rk_lda_at(cpu, rk_ea_long(kLogOffset));
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kEntryBytes));
    rk_sta_at(cpu, rk_ea_long(kLogOffset));
    rk_lda_at(cpu, rk_ea_long(kLogCount));
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0001));
    rk_sta_at(cpu, rk_ea_long(kLogCount));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0BA70F, 6);
  RK_RTL(0xA70F);
}
// The same with an 8-bit accumulator: the offset's low byte compared with
// $F0; the interpreter goes on at the immediate's high byte.
// $8B:A6CA with 8-bit registers.
RECOMP_ROUTINE(CODE_8BA6CA_M1X1) {
  RK_ENTER(0x0BA6CA, 5 + 2);
  rk_lda_at(cpu, rk_ea_long(kLogOffset));
  rk_cmp_m(cpu, cpu->a, kLogBytes);
  RK_HAND_OVER(0x8BA6D0);
}
