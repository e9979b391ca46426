// The table-driven entry handlers of the ball states ($83:9765-$83:98D5):
// each takes the launch row through the row index $83:9640 and copies that
// row's vertical velocity (integer and fraction) and gravity from the
// launch tables of bank $81 (read through DB, 24 bytes apart), then
// finishes with nothing more, the launch set-up $83:9604 (by JMP, so its
// RTL returns to the dispatcher's caller), the launch follow-up $83:9EC4
// and/or the movement step $83:9B83. The tables are read at every launch.
#include "recomp/ball_states/ball_states.h"
#include "recomp/ball_states/ball_states_wram.h"
#include "recomp/common/kit_extra.h"
#include "recomp/object_aiming/object_aiming_wram.h"  // kMoveProbePage ($1B90)
#include "runtime/core/kit.h"

namespace {

using namespace ball_states;

constexpr uint16_t kPageRowAbs = 0x0056;  // the launch row as abs,X
constexpr uint16_t kRowLimit = 0x000C;
constexpr uint16_t kLastRow = 0x000B;
constexpr uint16_t kHangFrames = 0x0010;  // the countdown of the hanging launches
constexpr uint16_t kGravity = 0x2000;

// LDA table,Y; STA field,X: one launch-table word of the row into the ball.
void copy_row_word(CpuState *cpu, uint16_t table, uint8_t field) {
  rk_lda_at(cpu, rk_ea_absy(cpu, table));
  rk_sta_at(cpu, rk_ea_dpx(cpu, field));
}

// The three copies of a table handler: velocity integer, fraction, gravity.
void copy_row(CpuState *cpu, uint16_t lift, uint16_t lift_frac, uint16_t gravity) {
  copy_row_word(cpu, lift, kPageLift);
  copy_row_word(cpu, lift_frac, kPageLiftFrac);
  copy_row_word(cpu, gravity, kPageGravity);
}

constexpr int kCopyCycles = 3 * (5 + 5);

// $83:9640 body: Y = A = 2 x min(+$56, 11). With 8-bit registers the
// interpreter goes on after the compare, at the immediate's high byte.
uint32_t row_index(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x039640, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_absx(cpu, kPageRowAbs));
  rk_cmp_m(cpu, cpu->a, kRowLimit);
  if (cpu->flag_m) RK_HAND_OVER(0x839645);
  if (cpu->flag_c) {
    RK_BLOCK(0x039648, 3);  // 12 or more, any negative word among them
    rk_lda(cpu, kLastRow);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03964B, 2 + 2 + 6);
  rk_asl_a(cpu);
  rk_tay(cpu);
  RK_RTS(0x964D);
}

// $83:9765 body: gravity $2000, the fraction stored first. With an 8-bit
// accumulator LDA #$00 is followed by the immediate's high byte read as
// JSR $5895, into the register area: the interpreter makes that call.
uint32_t glide(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x039765, 5 + 3 + 5 + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kMoveProbePage));  // the move probe off
  rk_lda(cpu, kGravity);
  if (cpu->flag_m) RK_HAND_OVER(0x83976A);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageGravity));
  RK_JSR_RET(0x976D, kCallee_839640, 2 * (5 + 5) + 6);
  copy_row_word(cpu, 0x9F67, kPageLiftFrac);
  copy_row_word(cpu, 0x9F4F, kPageLift);
  RK_RTL(0x977A);
}

// $83:97C6 body: on into the launch set-up.
uint32_t high_setup(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0397C6, 6);
  RK_JSR_RET(0x97C6, kCallee_839640, kCopyCycles + 3);
  copy_row(cpu, 0xA00F, 0xA027, 0xA03F);
  RK_JMP_CALLEE(kCallee_839604, 0x839604);
}

// $83:97DB body: on into the launch set-up.
uint32_t mid_setup(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0397DB, 6);
  RK_JSR_RET(0x97DB, kCallee_839640, kCopyCycles + 3);
  copy_row(cpu, 0x9FC7, 0x9FDF, 0x9FF7);
  RK_JMP_CALLEE(kCallee_839604, 0x839604);
}

// $83:97F0 body: countdown 16. With an 8-bit accumulator the interpreter
// goes on after LDA #$10, at the immediate's high byte.
uint32_t hang(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0397F0, 6);
  RK_JSR_RET(0x97F0, kCallee_839640, kCopyCycles + 3 + 5 + 6);
  copy_row(cpu, 0x9F7F, 0x9F97, 0x9FAF);
  rk_lda(cpu, kHangFrames);
  if (cpu->flag_m) RK_HAND_OVER(0x839804);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageCountdown));
  RK_RTL(0x9807);
}

// $83:9808 body: countdown 16 and the launch follow-up. With an 8-bit
// accumulator the interpreter goes on after LDA #$10 ($83:981C).
uint32_t hang_steer(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x039808, 6);
  RK_JSR_RET(0x9808, kCallee_839640, kCopyCycles + 3 + 5);
  copy_row(cpu, 0x9F07, 0x9F1F, 0x9F37);
  rk_lda(cpu, kHangFrames);
  if (cpu->flag_m) RK_HAND_OVER(0x83981C);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageCountdown));
  RK_JSR_RET(0x981F, kCallee_839EC4, 6);
  RK_RTL(0x9822);
}

// $83:9826 body: one movement step.
uint32_t drive(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x039826, 6);
  RK_JSR_RET(0x9826, kCallee_839640, kCopyCycles);
  copy_row(cpu, 0xA057, 0xA06F, 0xA087);
  RK_JSR_RET(0x9838, kCallee_839B83, 6);
  RK_RTL(0x983B);
}

// $83:983C body: the push counter restarted, the follow-up, one movement step.
uint32_t cross(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03983C, 5 + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kBallPushCount));
  RK_JSR_RET(0x983F, kCallee_839640, kCopyCycles);
  copy_row(cpu, 0xA0E7, 0xA0FF, 0xA117);
  RK_JSR_RET(0x9851, kCallee_839EC4, 6);
  RK_JSR_RET(0x9854, kCallee_839B83, 6);
  RK_RTL(0x9857);
}

// $83:9858 body: the follow-up with the count the ball has, one movement step.
uint32_t loft(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x039858, 6);
  RK_JSR_RET(0x9858, kCallee_839640, kCopyCycles);
  copy_row(cpu, 0xA09F, 0xA0B7, 0xA0CF);
  RK_JSR_RET(0x986A, kCallee_839EC4, 6);
  RK_JSR_RET(0x986D, kCallee_839B83, 6);
  RK_RTL(0x9870);
}

// $83:9886 body: on into the launch set-up.
uint32_t low_setup(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x039886, 6);
  RK_JSR_RET(0x9886, kCallee_839640, kCopyCycles + 3);
  copy_row(cpu, 0xA12F, 0xA147, 0xA15F);
  RK_JMP_CALLEE(kCallee_839604, 0x839604);
}

// $83:989B body: one movement step.
uint32_t chip(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03989B, 6);
  RK_JSR_RET(0x989B, kCallee_839640, kCopyCycles);
  copy_row(cpu, 0xA177, 0xA18F, 0xA1A7);
  RK_JSR_RET(0x98AD, kCallee_839B83, 6);
  RK_RTL(0x98B0);
}

// $83:98D5 body: gravity $2000, one movement step, then the probe's first
// word cleared. With an 8-bit accumulator LDA #$00 is followed by JSR $5895
// (the high byte of #$2000 and the STA), as in $83:9765.
uint32_t skim(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0398D5, 6);
  RK_JSR_RET(0x98D5, kCallee_839640, 2 * (5 + 5) + 3 + 5);
  copy_row_word(cpu, 0xA337, kPageLift);
  copy_row_word(cpu, 0xA34F, kPageLiftFrac);
  rk_lda(cpu, kGravity);
  if (cpu->flag_m) RK_HAND_OVER(0x8398E4);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageGravity));
  RK_JSR_RET(0x98E7, kCallee_839B83, 5 + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kMoveProbePage));  // the move probe off
  RK_RTL(0x98ED);
}

}  // namespace

// $83:9640: Y = A = the doubled launch row, limited to row 11.
RECOMP_ROUTINE(bank_03_9640_M0X0) { return row_index(cpu, __func__); }
RECOMP_ROUTINE(bank_03_9640_M1X1) { return row_index(cpu, __func__); }

// $83:9765: the row's velocity, gravity $2000, the probe's first word cleared.
RECOMP_ROUTINE(bank_03_9765_M0X0) { return glide(cpu, __func__); }
RECOMP_ROUTINE(bank_03_9765_M1X1) { return glide(cpu, __func__); }

// $83:97C6: the row's launch, then the launch set-up.
RECOMP_ROUTINE(bank_03_97C6_M0X0) { return high_setup(cpu, __func__); }
RECOMP_ROUTINE(bank_03_97C6_M1X1) { return high_setup(cpu, __func__); }

// $83:97DB: the row's launch, then the launch set-up.
RECOMP_ROUTINE(bank_03_97DB_M0X0) { return mid_setup(cpu, __func__); }
RECOMP_ROUTINE(bank_03_97DB_M1X1) { return mid_setup(cpu, __func__); }

// $83:97F0: the row's launch, countdown 16.
RECOMP_ROUTINE(bank_03_97F0_M0X0) { return hang(cpu, __func__); }
RECOMP_ROUTINE(bank_03_97F0_M1X1) { return hang(cpu, __func__); }

// $83:9808: the row's launch, countdown 16, the launch follow-up.
RECOMP_ROUTINE(bank_03_9808_M0X0) { return hang_steer(cpu, __func__); }
RECOMP_ROUTINE(bank_03_9808_M1X1) { return hang_steer(cpu, __func__); }

// $83:9826: the row's launch, one movement step.
RECOMP_ROUTINE(bank_03_9826_M0X0) { return drive(cpu, __func__); }
RECOMP_ROUTINE(bank_03_9826_M1X1) { return drive(cpu, __func__); }

// $83:983C: the row's launch, the follow-up from push count 0, one movement step.
RECOMP_ROUTINE(bank_03_983C_M0X0) { return cross(cpu, __func__); }
RECOMP_ROUTINE(bank_03_983C_M1X1) { return cross(cpu, __func__); }

// $83:9858: the row's launch, the follow-up, one movement step.
RECOMP_ROUTINE(bank_03_9858_M0X0) { return loft(cpu, __func__); }
RECOMP_ROUTINE(bank_03_9858_M1X1) { return loft(cpu, __func__); }

// $83:9886: the row's launch, then the launch set-up.
RECOMP_ROUTINE(bank_03_9886_M0X0) { return low_setup(cpu, __func__); }
RECOMP_ROUTINE(bank_03_9886_M1X1) { return low_setup(cpu, __func__); }

// $83:989B: the row's launch, one movement step.
RECOMP_ROUTINE(bank_03_989B_M0X0) { return chip(cpu, __func__); }
RECOMP_ROUTINE(bank_03_989B_M1X1) { return chip(cpu, __func__); }

// $83:98D5: the row's velocity, gravity $2000, one movement step, the
// probe's first word cleared after it.
RECOMP_ROUTINE(bank_03_98D5_M0X0) { return skim(cpu, __func__); }
RECOMP_ROUTINE(bank_03_98D5_M1X1) { return skim(cpu, __func__); }
