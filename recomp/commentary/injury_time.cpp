// The injury-time line of the event pass's main step: once per match, when
// the clock on the screen has reached 0 while the game clock still runs,
// no restart is under way and the camera lies inside its stadium layout's
// window, "Injury Time" is submitted.
#include "recomp/commentary/commentary_wram_d.h"
#include "recomp/common/kit_extra.h"
#include "runtime/core/kit.h"

using namespace commentary_d;

// The common exit of $86:D7AB: RTS at $86:D7D6.
#define INJURY_DONE_RTS()    \
  RK_BLOCK(0x06D7D6, 6);     \
  RK_RTS(0xD7D6)

namespace {

// $86:D7AB body. With 8-bit registers the clock, play-state and event-bit
// loads are byte-wide and AND #$00 is the last native step.
uint32_t injury_time(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06D7AB, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kDisplayClock));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    INJURY_DONE_RTS();
  }
  RK_BLOCK(0x06D7B0, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGameClock));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    INJURY_DONE_RTS();
  }
  RK_BLOCK(0x06D7B5, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kRestartKind));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    INJURY_DONE_RTS();
  }
  RK_BLOCK(0x06D7BA, 5 + 3);
  rk_lda_at(cpu, rk_ea_abs(cpu, kEventBits));
  if (cpu->flag_m) {
    rk_and_imm(cpu, 0x00);
    RK_HAND_OVER(0x86D7BF);
  }
  rk_and_imm(cpu, kInjuryTimeSaid);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    INJURY_DONE_RTS();
  }
  RK_BLOCK(0x06D7C2, 6);
  RK_JSR_RET(0xD7C2, kCallee_86D795, 2);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    INJURY_DONE_RTS();
  }
  RK_BLOCK(0x06D7C7, 3 + 6);
  rk_lda(cpu, kWordInjuryTime);
  RK_JSR_RET(0xD7CA, kCallee_86D4A9, 5 + 3 + 5);
  rk_lda_at(cpu, rk_ea_abs(cpu, kEventBits));
  rk_ora_imm(cpu, kInjuryTimeSaid);
  rk_sta_at(cpu, rk_ea_abs(cpu, kEventBits));
  INJURY_DONE_RTS();
}

}  // namespace

// $86:D795 (entered by JSR): Y = 2 x the base layout, A = the camera word;
// carry set when A lies from the layout's lower bound up to below its upper
// bound (unsigned), clear otherwise.
RECOMP_ROUTINE(bank_06_D795_M0X0) {
  RK_ENTER(0x06D795, 5 + 2 + 2 + 5 + 6 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBaseLayout));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBg2H));
  rk_cmp_at(cpu, rk_ea_absy(cpu, kWindowLow));
  if (cpu->flag_c) {
    RK_BLOCK(0x06D7A2, 6 + 2);
    rk_cmp_at(cpu, rk_ea_absy(cpu, kWindowHigh));
    if (!cpu->flag_c) {
      RK_BLOCK(0x06D7A7, 2 + 6);
      rk_sec(cpu);
      RK_RTS(0xD7A8);
    }
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x06D7A9, 2 + 6);
  rk_clc(cpu);
  RK_RTS(0xD7AA);
}

// $86:D7AB: the injury-time line, once per match.
RECOMP_ROUTINE(bank_06_D7AB_M0X0) { return injury_time(cpu, __func__); }
RECOMP_ROUTINE(bank_06_D7AB_M1X1) { return injury_time(cpu, __func__); }
