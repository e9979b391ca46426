// The match clock: the clock start and its redraw entry, the start time by
// match duration and period, the per-frame step of the on-screen clock, the
// game-clock tick and the BCD count-down and count-up of one second.
#include "recomp/common/kit_extra.h"
#include "recomp/match_clock/clock_count.h"
#include "runtime/core/kit.h"

using namespace clock_count;

namespace {

// $A4:9243 onwards (after the block's opening): clears the redraw flag,
// draws the clock and the elapsed-time gauge (display pass, then full
// redraw) and returns.
#define CLOCK_REDRAW_TAIL()                           \
  do {                                                \
    rk_stz_at(cpu, rk_ea_abs(cpu, kClockRedrawFlag)); \
    RK_JSL_RET(0x9246, kCallee_A492CF, 8);            \
    RK_JSL_RET(0x924A, kCallee_A49498, 8);            \
    RK_JSL_RET(0x924E, kCallee_A49434, 6);            \
    RK_RTL(0x249252);                                 \
  } while (0)

// $A4:9231: starts both clocks at the start time, elapsed time at 0:00,
// then draws them.
uint32_t clock_start(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x249231, 6);
  RK_JSR_RET(0x9231, kCallee_A4926F, cpu->flag_m ? 4 * 3 + 4 * 2 : 5 * 3 + 5 * 2);
  rk_sta_at(cpu, rk_ea_abs(cpu, kDisplayClock));
  rk_sta_at(cpu, rk_ea_abs(cpu, kGameClock));
  rk_sta_at(cpu, rk_ea_abs(cpu, kClockStartTime));
  rk_stz_at(cpu, rk_ea_abs(cpu, kElapsedTime));
  rk_stz_at(cpu, rk_ea_abs(cpu, kDisplayFrameCount));
  RK_BLOCK(0x249243, cpu->flag_m ? 4 : 5);
  CLOCK_REDRAW_TAIL();
}

// $A4:9243: draws the clock and the gauge without touching the clock words.
uint32_t clock_redraw(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x249243, cpu->flag_m ? 4 : 5);
  CLOCK_REDRAW_TAIL();
}

// $A4:926F: the start time of the match duration $1E5A, from the first
// period's table while the period counter is 0, else from the later one's.
uint32_t start_time(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24926F, (cpu->flag_m ? 4 : 5) + 2 + 2 + (cpu->flag_m ? 4 : 5) + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchClockTime));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchWordA8));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);  // BNE $927D
    RK_BLOCK(0x24927D, (cpu->flag_m ? 4 : 5) + 6);
    rk_lda_at(cpu, rk_ea_absy(cpu, kLaterPeriodStartTimes));
    RK_RTS(0x249280);
  }
  RK_BLOCK(0x249279, (cpu->flag_m ? 4 : 5) + 6);
  rk_lda_at(cpu, rk_ea_absy(cpu, kPeriodStartTimes));
  RK_RTS(0x24927C);
}

// $A4:9281 from $A4:92C1: the redraw waits while 3 or more sprite uploads
// are queued; a pending redraw runs on into the drawing $A4:92CF, whose RTL
// returns to the match loop.
#define CLOCK_REDRAW_CHECK()                            \
  do {                                                  \
    RK_BLOCK(0x2492C1, 5 + 3 + 2);                      \
    rk_lda_at(cpu, rk_ea_abs(cpu, kSpriteUploadCount)); \
    rk_cmp_m(cpu, cpu->a, 0x0003);                      \
    if (!cpu->flag_c) {                                 \
      RK_BLOCK(0x2492C9, 5 + 2);                        \
      rk_lda_at(cpu, rk_ea_abs(cpu, kClockRedrawFlag)); \
      if (!cpu->flag_z) {                               \
        rk_branch_taken(cpu); /* BNE $92CF */           \
        RK_JMP_CALLEE(kCallee_A492CF, 0xA492CF);        \
      }                                                 \
    } else {                                            \
      rk_branch_taken(cpu); /* BCS $92CE */             \
    }                                                   \
    RK_BLOCK(0x2492CE, 6);                              \
    RK_RTL(0x2492CE);                                   \
  } while (0)

}  // namespace

// $A4:9231: clock start (match start and period start).
RECOMP_ROUTINE(CODE_A49231_M0X0) { return clock_start(cpu, __func__); }
RECOMP_ROUTINE(CODE_A49231_M1X1) { return clock_start(cpu, __func__); }

// $A4:9243: clock redraw.
RECOMP_ROUTINE(CODE_A49243_M0X0) { return clock_redraw(cpu, __func__); }
RECOMP_ROUTINE(CODE_A49243_M0X1) { return clock_redraw(cpu, __func__); }
RECOMP_ROUTINE(CODE_A49243_M1X1) { return clock_redraw(cpu, __func__); }

// $A4:926F: start time.
RECOMP_ROUTINE(bank_24_926F_M0X0) { return start_time(cpu, __func__); }
RECOMP_ROUTINE(bank_24_926F_M1X1) { return start_time(cpu, __func__); }

// $A4:9281: per-frame clock step: the game clock's tick, one frame of the
// on-screen clock, its second (count-down, elapsed time up, redraw flag) and
// the redraw check.
RECOMP_ROUTINE(CODE_A49281_M0X0) {
  RK_ENTER(0x249281, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPanelHold));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);  // BNE $92CE
    RK_BLOCK(0x2492CE, 6);
    RK_RTL(0x2492CE);
  }
  RK_BLOCK(0x249286, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kStoppageWord));
  rk_cmp_m(cpu, cpu->a, 0x0005);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);  // BCS $92CE
    RK_BLOCK(0x2492CE, 6);
    RK_RTL(0x2492CE);
  }
  RK_BLOCK(0x24928E, 6);
  RK_JSR_RET(0x928E, kCallee_A49401, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kDisplayClock));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);  // BEQ $92C1
    CLOCK_REDRAW_CHECK();
  }
  RK_BLOCK(0x249296, 8 + 5 + 3 + 2);
  rk_inc_at(cpu, rk_ea_abs(cpu, kDisplayFrameCount));
  rk_lda_at(cpu, rk_ea_abs(cpu, kDisplayFrameCount));
  rk_cmp_m(cpu, cpu->a, kFramesPerSecond);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);  // BCC $92C1
    CLOCK_REDRAW_CHECK();
  }
  RK_BLOCK(0x2492A1, 8 + 5 + 2 + 5 + 6);
  rk_inc_at(cpu, rk_ea_abs(cpu, kClockRedrawFlag));
  rk_stz_at(cpu, rk_ea_abs(cpu, kDisplayFrameCount));
  cpu->flag_d = 1;  // SED: the second is counted in BCD
  rk_lda_at(cpu, rk_ea_abs(cpu, kDisplayClock));
  RK_JSR_RET(0x92AB, kCallee_A493CC, 5 + 6);
  rk_sta_at(cpu, rk_ea_abs(cpu, kDisplayClock));
  RK_JSR_RET(0x92B1, kCallee_A493E2, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kElapsedTime));
  rk_cmp_m(cpu, cpu->a, kTwoMinutes);
  if (cpu->flag_z) {
    RK_BLOCK(0x2492BC, 8);
    rk_inc_at(cpu, rk_ea_abs(cpu, kEventCount2Min));
  } else {
    rk_branch_taken(cpu);  // BNE $92BF
  }
  RK_BLOCK(0x2492BF, 2 + 6);
  rk_cld(cpu);
  RK_RTL(0x2492C0);
}

// The 8-bit form tests the panel word and the play word as bytes; from the
// high byte of CMP #$0005 on the bytes read differently, and the
// interpreter goes on there.
// $A4:9281 with 8-bit registers.
RECOMP_ROUTINE(CODE_A49281_M1X1) {
  RK_ENTER(0x249281, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPanelHold));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);  // BNE $92CE
    RK_BLOCK(0x2492CE, 6);
    RK_RTL(0x2492CE);
  }
  RK_BLOCK(0x249286, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kStoppageWord));
  rk_cmp_m(cpu, cpu->a, 0x05);
  RK_HAND_OVER(0xA4928B);
}

// $A4:9401: game-clock tick: stands still while play is stopped (bit 7 of
// the ball word, the restart kind, the match-state words, the play word);
// after 60 running frames counts game_clock down one second unless it is 0.
RECOMP_ROUTINE(bank_24_9401_M0X0) {
  RK_ENTER(0x249401, 5 + 3 + 5 * 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallFlags));
  rk_and_imm(cpu, 0x0080);
  rk_ora_at(cpu, rk_ea_abs(cpu, kPlayHoldWord));
  rk_ora_at(cpu, rk_ea_abs(cpu, kMatchStateB8));
  rk_ora_at(cpu, rk_ea_abs(cpu, kMatchStateB6));
  rk_ora_at(cpu, rk_ea_abs(cpu, kStoppageWord));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);  // BNE $9433
    RK_BLOCK(0x249433, 6);
    RK_RTS(0x249433);
  }
  RK_BLOCK(0x249415, 8 + 5 + 3 + 2);
  rk_inc_at(cpu, rk_ea_abs(cpu, kGameFrameCount));
  rk_lda_at(cpu, rk_ea_abs(cpu, kGameFrameCount));
  rk_cmp_m(cpu, cpu->a, kFramesPerSecond);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);  // BCC $9433
    RK_BLOCK(0x249433, 6);
    RK_RTS(0x249433);
  }
  RK_BLOCK(0x249420, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGameClock));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);  // BEQ $9433
    RK_BLOCK(0x249433, 6);
    RK_RTS(0x249433);
  }
  RK_BLOCK(0x249425, 2 + 5 + 6);
  cpu->flag_d = 1;  // SED
  rk_lda_at(cpu, rk_ea_abs(cpu, kGameClock));
  RK_JSR_RET(0x9429, kCallee_A493CC, 5 + 2 + 5);
  rk_sta_at(cpu, rk_ea_abs(cpu, kGameClock));
  rk_cld(cpu);
  rk_stz_at(cpu, rk_ea_abs(cpu, kGameFrameCount));
  RK_BLOCK(0x249433, 6);
  RK_RTS(0x249433);
}

// $A4:93CC: one second off the BCD word in A (decimal flag set by the
// caller): X keeps the old word; seconds :00 take a minute and give :59.
RECOMP_ROUTINE(bank_24_93CC_M0X0) {
  RK_ENTER(0x2493CC, 2 + 3 + 2 + 3 + 2);
  rk_tax(cpu);
  rk_and_imm(cpu, 0x00FF);
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0001));
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);  // BCC $93DC
    RK_BLOCK(0x2493DC, 2 + 2 + 3 + 6);
    rk_txa(cpu);
    rk_sec(cpu);
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0041));
    RK_RTS(0x2493E1);
  }
  RK_BLOCK(0x2493D6, 2 + 2 + 3 + 6);
  rk_txa(cpu);
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0001));
  RK_RTS(0x2493DB);
}

// $A4:93E2: one second onto elapsed_time (decimal flag set by the caller);
// :59 gives :00 of the next minute.
RECOMP_ROUTINE(bank_24_93E2_M0X0) {
  RK_ENTER(0x2493E2, 5 + 2 + 2 + 3 + 3 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kElapsedTime));
  rk_tax(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0001));
  rk_and_imm(cpu, 0x00FF);
  rk_cmp_m(cpu, cpu->a, 0x0060);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);  // BCS $93F8
    RK_BLOCK(0x2493F8, 2 + 2 + 3);
    rk_txa(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0041));
  } else {
    RK_BLOCK(0x2493F2, 2 + 3 + 3);
    rk_txa(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0001));  // the carry is clear after BCS
    rk_branch_taken(cpu);                           // BRA $93FD
  }
  RK_BLOCK(0x2493FD, 5 + 6);
  rk_sta_at(cpu, rk_ea_abs(cpu, kElapsedTime));
  RK_RTS(0x249400);
}
