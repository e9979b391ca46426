// The countdown launch entry handlers, entered by the jump of the entry
// dispatcher $83:956E with X = the ball page (their RTL returns to the
// dispatcher's caller). Each gives the ball the vertical velocity, gravity
// and countdown +$54 of its launch row (Y = 2 x $0456, no row limit) from
// the launch tables of bank $81: $83:9694 the countdown of the row alone,
// $83:96AF, $83:96E7 and $83:9676 the row's word plus a level addend chosen
// by the low four bits of $12DC (at most 9, $83:96D8). $83:9694, $83:96AF
// and $83:96E7 close with the launch follow-up $83:9EC4 and the movement
// step $83:9B83 and clear $1B90 after them; $83:9676 clears it first and
// runs neither. $83:9702 and $83:9712 copy the row's vertical velocity;
// $83:9686, inside $83:9676 and called by $83:96E7, sets the gravity and
// the countdown.
#include "recomp/ball_states/ball_states.h"
#include "recomp/ball_states/ball_states_wram.h"
#include "recomp/common/kit_extra.h"
#include "recomp/object_aiming/object_aiming_wram.h"  // kMoveProbePage ($1B90)
#include "runtime/core/kit.h"

namespace {

using ball_states::kPageCountdown;
using ball_states::kPageGravity;
using ball_states::kPageLift;
using ball_states::kPageLiftFrac;

constexpr uint8_t kDpLevelAddend = 0x18;  // direct-page scratch (D = 0)
constexpr uint16_t kLevelBits = 0x000F;
constexpr uint16_t kTopLevel = 0x0009;
// Launch tables (bank $81, DB): a word per launch row (Y = 2 x row) or per
// level (Y = 2 x level).
constexpr uint16_t kHighLevelAddend = 0xA1BF;  // $83:96AF
constexpr uint16_t kHighCount = 0xA1D3;
constexpr uint16_t kHighGravity = 0xA1EB;
constexpr uint16_t kHighLift = 0xA203;
constexpr uint16_t kHighLiftFrac = 0xA21B;
constexpr uint16_t kSharedCount = 0xA233;  // $83:9686, for $83:9676 and $83:96E7
constexpr uint16_t kFollowLift = 0xA24B;   // $83:9702, for $83:96E7
constexpr uint16_t kFollowLiftFrac = 0xA263;
constexpr uint16_t kSharedGravity = 0xA27B;      // $83:9686
constexpr uint16_t kSharedLevelAddend = 0xA293;  // $83:9676, $83:96E7
constexpr uint16_t kQuietLift = 0xA2A7;          // $83:9712, for $83:9676
constexpr uint16_t kQuietLiftFrac = 0xA2BF;
constexpr uint16_t kRowCount = 0xA2D7;  // $83:9694
constexpr uint16_t kRowLift = 0xA2EF;
constexpr uint16_t kRowLiftFrac = 0xA307;
constexpr uint16_t kRowGravity = 0xA31F;

// LDA $0456; ASL A; TAY; LDA int,Y; STA $36,X; LDA frac,Y; STA $34,X.
void copy_row_velocity(CpuState *cpu, uint16_t lift, uint16_t lift_frac) {
  rk_lda_at(cpu, rk_ea_abs(cpu, kLaunchRowWord));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, lift));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageLift));
  rk_lda_at(cpu, rk_ea_absy(cpu, lift_frac));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageLiftFrac));
}

// ASL A; TAY; LDA table,Y; STA $18: the level's addend.
void take_level_addend(CpuState *cpu, uint16_t table) {
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, table));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpLevelAddend));
}

// CLC; LDA $18; ADC table,Y; STA $54,X: the countdown, the carry out dropped.
void add_countdown(CpuState *cpu, uint16_t table) {
  rk_clc(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpLevelAddend));
  rk_adc_at(cpu, rk_ea_absy(cpu, table));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageCountdown));
}

// From $83:9686: the shared gravity and countdown, RTL.
#define GRAVITY_COUNTDOWN_RTL()                                 \
  rk_lda_at(cpu, rk_ea_absy(cpu, kSharedGravity));              \
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageGravity));                 \
  add_countdown(cpu, kSharedCount);                             \
  RK_RTL(0x9693)

// The closing sequence from its block $83:96F8: the launch follow-up, the
// movement step, $1B90 cleared, RTL.
#define CLOSING_RTL()                             \
  RK_BLOCK(0x0396F8, 6);                          \
  RK_JSR_RET(0x96F8, kCallee_839EC4, 6);          \
  RK_JSR_RET(0x96FB, kCallee_839B83, 5 + 6);      \
  rk_stz_at(cpu, rk_ea_abs(cpu, kMoveProbePage)); \
  RK_RTL(0x9701)

// $83:96D8 body: A = $12DC AND $000F, 9 at most. With an 8-bit accumulator
// the interpreter goes on at the immediate's high byte $83:96DD.
uint32_t launch_level(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0396D8, 5 + 3 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kLaunchLevelWord));
  rk_and_imm(cpu, kLevelBits);
  if (cpu->flag_m) RK_HAND_OVER(0x8396DD);
  rk_cmp_m(cpu, cpu->a, kTopLevel);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0396E3, 3);
    rk_lda(cpu, kTopLevel);
  }
  RK_BLOCK(0x0396E6, 6);
  RK_RTS(0x96E6);
}

// $83:9702 body.
uint32_t follow_velocity(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x039702, 5 + 2 + 2 + 2 * (5 + 5) + 6);
  copy_row_velocity(cpu, kFollowLift, kFollowLiftFrac);
  RK_RTS(0x9711);
}

// $83:9712 body.
uint32_t quiet_velocity(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x039712, 5 + 2 + 2 + 2 * (5 + 5) + 6);
  copy_row_velocity(cpu, kQuietLift, kQuietLiftFrac);
  RK_RTS(0x9721);
}

// $83:9686 body: Y = 2 x row, the level addend in $18.
uint32_t gravity_countdown(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x039686, 5 + 5 + 2 + 4 + 5 + 5 + 6);
  GRAVITY_COUNTDOWN_RTL();
}

// $83:9676 body: $1B90 cleared, the level's addend, the quiet row velocity,
// then on into $83:9686.
uint32_t quiet_countdown(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x039676, 5 + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kMoveProbePage));  // the move probe off
  RK_JSR_RET(0x9679, kCallee_8396D8, 2 + 2 + 5 + 4 + 6);
  take_level_addend(cpu, kSharedLevelAddend);
  RK_JSR_RET(0x9683, kCallee_839712, 5 + 5 + 2 + 4 + 5 + 5 + 6);
  GRAVITY_COUNTDOWN_RTL();
}

// $83:9694 body: the row's words alone, then the closing sequence.
uint32_t row_countdown(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x039694, 5 + 2 + 2 + 4 * (5 + 5) + 3);
  copy_row_velocity(cpu, kRowLift, kRowLiftFrac);
  rk_lda_at(cpu, rk_ea_absy(cpu, kRowGravity));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageGravity));
  rk_lda_at(cpu, rk_ea_absy(cpu, kRowCount));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageCountdown));
  rk_branch_taken(cpu);  // BRA $96F8
  CLOSING_RTL();
}

// $83:96AF body: the level's addend from its own table, the row's words,
// then the closing sequence.
uint32_t high_countdown(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0396AF, 6);
  RK_JSR_RET(0x96AF, kCallee_8396D8, 2 + 2 + 5 + 4 + 5 + 2 + 2 + 3 * (5 + 5) + 2 + 4 + 5 + 5 + 3);
  take_level_addend(cpu, kHighLevelAddend);
  copy_row_velocity(cpu, kHighLift, kHighLiftFrac);
  rk_lda_at(cpu, rk_ea_absy(cpu, kHighGravity));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageGravity));
  add_countdown(cpu, kHighCount);
  CLOSING_RTL();  // JMP $96F8
}

// $83:96E7 body: the level's addend, the follow row velocity, $83:9686 by
// JSL, then on into the closing sequence.
uint32_t follow_countdown(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0396E7, 6);
  RK_JSR_RET(0x96E7, kCallee_8396D8, 2 + 2 + 5 + 4 + 6);
  take_level_addend(cpu, kSharedLevelAddend);
  RK_JSR_RET(0x96F1, kCallee_839702, 8);
  RK_JSL(0x96F4, kCallee_839686);
  CLOSING_RTL();
}

}  // namespace

// $83:96D8: the launch level, 0 to 9.
RECOMP_ROUTINE(bank_03_96D8_M0X0) { return launch_level(cpu, __func__); }
RECOMP_ROUTINE(bank_03_96D8_M1X1) { return launch_level(cpu, __func__); }

// $83:9702: the row's vertical velocity for $83:96E7.
RECOMP_ROUTINE(bank_03_9702_M0X0) { return follow_velocity(cpu, __func__); }
RECOMP_ROUTINE(bank_03_9702_M1X1) { return follow_velocity(cpu, __func__); }

// $83:9712: the row's vertical velocity for $83:9676.
RECOMP_ROUTINE(bank_03_9712_M0X0) { return quiet_velocity(cpu, __func__); }
RECOMP_ROUTINE(bank_03_9712_M1X1) { return quiet_velocity(cpu, __func__); }

// $83:9686: the gravity and the countdown, the level addend plus the row's word.
RECOMP_ROUTINE(CODE_839686_M0X0) { return gravity_countdown(cpu, __func__); }
RECOMP_ROUTINE(CODE_839686_M1X1) { return gravity_countdown(cpu, __func__); }

// $83:9676: a countdown launch with no follow-up.
RECOMP_ROUTINE(bank_03_9676_M0X0) { return quiet_countdown(cpu, __func__); }
RECOMP_ROUTINE(bank_03_9676_M1X1) { return quiet_countdown(cpu, __func__); }

// $83:9694: a countdown launch by the row alone.
RECOMP_ROUTINE(bank_03_9694_M0X0) { return row_countdown(cpu, __func__); }
RECOMP_ROUTINE(bank_03_9694_M1X1) { return row_countdown(cpu, __func__); }

// $83:96AF: a countdown launch with its own level addends.
RECOMP_ROUTINE(bank_03_96AF_M0X0) { return high_countdown(cpu, __func__); }
RECOMP_ROUTINE(bank_03_96AF_M1X1) { return high_countdown(cpu, __func__); }

// $83:96E7: a countdown launch with the shared gravity and countdown.
RECOMP_ROUTINE(bank_03_96E7_M0X0) { return follow_countdown(cpu, __func__); }
RECOMP_ROUTINE(bank_03_96E7_M1X1) { return follow_countdown(cpu, __func__); }
