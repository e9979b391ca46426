// The match event pass: once per match frame the state word $17AA picks a
// step from the cartridge's table $86:D260 and the pass jumps to it; the
// step's RTL returns to the pass's caller. The steps frame a period of
// play: the kick-off commentary and the waits before the clock runs, the
// main step of play (the countdown words, the goal sequence, the period-end
// and injury-time checks, the commentary idle timer), and the end of the
// period (its commentary, the mute, the wait for the queue to drain and a
// final hold).
#include "recomp/commentary/commentary.h"
#include "recomp/commentary/commentary_wram_c.h"
#include "recomp/common/kit_extra.h"
#include "runtime/core/kit.h"

namespace {

// The steps the game's table names; the jump enters the step's variant for
// the flags at the jump, any other entry (a patched table, a state past the
// table) runs in the interpreter.
const RkTarget kEventSteps[] = {
    kCallee_86D27A, kCallee_86D283, kCallee_86D28F, kCallee_86D29C, kCallee_86D2A9, kCallee_86D2B8,
    kCallee_86D2BF, kCallee_86D2D2, kCallee_86D2DF, kCallee_86D2E6, kCallee_86D2E8, kCallee_86D30C,
};
constexpr int kEventStepCount = (int)(sizeof kEventSteps / sizeof kEventSteps[0]);
constexpr uint32_t kSites86 = 0x060000;  // the bank of the sites (bit 23 clear)

// The words the main step counts down to zero, in its order ($86:D30C-$D32B
// and $86:D338-$D347): each LDA, BEQ over DEC, DEC.
struct Countdown {
  uint16_t site;
  WramField word;
};
constexpr Countdown kPlayCountdowns[] = {
    {0xD30C, kMatchEventHold}, {0xD314, kFoulCommentGuard}, {0xD31C, kRunCommentGuard}, {0xD324, kPassCommentGuard}};

// $86:D28B-$86:D28E: INC $17AA; RTL (the steps' advance).
#define STEP_ADVANCE_RTL()                                   \
  do {                                                       \
    RK_BLOCK(0x06D28B, 6 + 6);                               \
    rk_inc_at(cpu, rk_ea_abs(cpu, kEventPassState));         \
    RK_RTL(0xD28E);                                          \
  } while (0)

// $86:D2CE-$86:D2D1: the same advance of the later steps.
#define STEP_ADVANCE2_RTL()                                  \
  do {                                                       \
    RK_BLOCK(0x06D2CE, 6 + 6);                               \
    rk_inc_at(cpu, rk_ea_abs(cpu, kEventPassState));         \
    RK_RTL(0xD2D1);                                          \
  } while (0)

// $86:D297: STA $17AC; BRA $D28B.
#define STEP_TIMER_STORE_ADVANCE()                           \
  do {                                                       \
    RK_BLOCK(0x06D297, 5 + 3);                               \
    rk_sta_at(cpu, rk_ea_abs(cpu, kEventPassTimer));         \
    rk_branch_taken(cpu);                                    \
    STEP_ADVANCE_RTL();                                      \
  } while (0)

// $86:D2A1: $17AC := $0020, advance. With an 8-bit accumulator LDA #$20
// ends at $86:D2A3.
#define STEP_LOAD_20_ADVANCE()                               \
  do {                                                       \
    RK_BLOCK(0x06D2A1, 3 + 5 + 3);                           \
    rk_lda(cpu, 0x0020);                                     \
    if (cpu->flag_m) RK_HAND_OVER(0x86D2A3);                 \
    rk_sta_at(cpu, rk_ea_abs(cpu, kEventPassTimer));         \
    rk_branch_taken(cpu);                                    \
    STEP_ADVANCE_RTL();                                      \
  } while (0)

// A step's timer wait: DEC $17AC; BPL to the RTL at `ret` (16-bit site)
// while the timer is not negative.
#define STEP_TIMER_WAIT(ret)                                 \
  do {                                                       \
    rk_dec_at(cpu, rk_ea_abs(cpu, kEventPassTimer));         \
    if (!cpu->flag_n) {                                      \
      rk_branch_taken(cpu);                                  \
      RK_BLOCK(kSites86 | (ret), 6);                         \
      RK_RTL(ret);                                           \
    }                                                        \
  } while (0)

// $86:D250 body: the step of state $17AA through the table, X kept. With
// 8-bit registers the state and the entry are bytes, and the jump takes its
// high byte from whatever $0001 holds.
uint32_t event_pass(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06D250, 5 + 4 + 2 + 2 + 6 + 5 + 4 + 5);
  rk_lda_at(cpu, rk_ea_abs(cpu, kEventPassState));
  rk_table_entry(cpu, kEventStepTable, kEventDpVector);
  const uint16_t target = rk_rd16(cpu, rk_ea_bank0(kEventDpVector));  // JMP ($0000)
  RK_JMP_INDIRECT(((uint32_t)cpu->pb << 16) | target, 0x06D25D, kEventSteps, kEventStepCount);
}

// $86:D27A body (state 0): the kick-off commentary, $17AC := $0078,
// advance. With an 8-bit accumulator LDA #$78 ends at $86:D280.
uint32_t step_kickoff(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06D27A, 8);
  RK_JSL_RET(0xD27A, kCallee_86D527, 3 + 3);
  rk_lda(cpu, 0x0078);
  if (cpu->flag_m) RK_HAND_OVER(0x86D280);
  rk_branch_taken(cpu);  // BRA $D297
  STEP_TIMER_STORE_ADVANCE();
}

// $86:D283 body (state 1): wait, then the clock-stop word $00B6 cleared.
uint32_t step_start(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06D283, 8 + 2);
  STEP_TIMER_WAIT(0xD28E);
  RK_BLOCK(0x06D288, 5);
  rk_stz_at(cpu, rk_ea_abs(cpu, kMatchStateB6));
  STEP_ADVANCE_RTL();
}

// $86:D28F body (state 2): wait, then $17AC := $0100. With an 8-bit
// accumulator LDA #$00, and the immediate's high byte on: ORA ($8D,X),
// LDY $8017, SBC $17:ACCE, then the next step's BPL and LDA #$20 up to
// $86:D2A3.
uint32_t step_wait(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06D28F, 8 + 2);
  STEP_TIMER_WAIT(0xD28E);
  RK_BLOCK(0x06D294, 3);
  if (cpu->flag_m) {
    rk_lda(cpu, 0x00);
    rk_ora_at(cpu, rk_ea_dpxind(cpu, 0x8D));
    rk_ldy_at(cpu, rk_ea_abs(cpu, 0x8017));
    rk_sbc_at(cpu, rk_ea_long(0x17ACCE));
    if (!cpu->flag_n) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x06D28E, 6);
      RK_RTL(0xD28E);
    }
    RK_BLOCK(0x06D2A1, 2);
    rk_lda(cpu, 0x20);
    RK_HAND_OVER(0x86D2A3);
  }
  rk_lda(cpu, 0x0100);
  STEP_TIMER_STORE_ADVANCE();
}

// $86:D29C body (state 4): wait, then $17AC := $0020.
uint32_t step_pause(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06D29C, 8 + 2);
  STEP_TIMER_WAIT(0xD28E);
  STEP_LOAD_20_ADVANCE();
}

// $86:D2A9 body (state 5): wait, then $00B6 cleared and back to state 3.
// With an 8-bit accumulator LDA #$03 ends at $86:D2B3.
uint32_t step_resume(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06D2A9, 8 + 2);
  STEP_TIMER_WAIT(0xD2B7);
  RK_BLOCK(0x06D2AE, 5 + 3 + 5);
  rk_stz_at(cpu, rk_ea_abs(cpu, kMatchStateB6));
  rk_lda(cpu, 0x0003);
  if (cpu->flag_m) RK_HAND_OVER(0x86D2B3);
  rk_sta_at(cpu, rk_ea_abs(cpu, kEventPassState));
  RK_BLOCK(0x06D2B7, 6);
  RK_RTL(0xD2B7);
}

// $86:D2B8 body (state 11): wait, then on at $86:D2A1.
uint32_t step_pause2(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06D2B8, 8 + 2);
  STEP_TIMER_WAIT(0xD2B7);
  RK_BLOCK(0x06D2BD, 3);
  rk_branch_taken(cpu);  // BRA $D2A1
  STEP_LOAD_20_ADVANCE();
}

// $86:D2BF body (state 6): wait, then the end of the period and the mute.
// With an 8-bit accumulator (as $86:D53E leaves it) LDA #$01 ends at
// $86:D2CA.
uint32_t step_period(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06D2BF, 8 + 2);
  STEP_TIMER_WAIT(0xD2D1);
  RK_BLOCK(0x06D2C4, 8);
  RK_JSL_RET(0xD2C4, kCallee_86D53E, 3 + 5);
  rk_lda(cpu, 0x0001);
  if (cpu->flag_m) RK_HAND_OVER(0x86D2CA);
  rk_sta_at(cpu, rk_ea_abs(cpu, kCommentaryMute));
  STEP_ADVANCE2_RTL();
}

// $86:D2D2 body (state 7): nothing while a word is queued; then
// $17AC := $003C, advance. With an 8-bit accumulator LDA #$3C ends at
// $86:D2D9.
uint32_t step_drain(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06D2D2, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCommentaryQueueHead));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x06D2D1, 6);
    RK_RTL(0xD2D1);
  }
  RK_BLOCK(0x06D2D7, 3 + 5 + 3);
  rk_lda(cpu, 0x003C);
  if (cpu->flag_m) RK_HAND_OVER(0x86D2D9);
  rk_sta_at(cpu, rk_ea_abs(cpu, kEventPassTimer));
  rk_branch_taken(cpu);
  STEP_ADVANCE2_RTL();
}

// $86:D2DF body (state 8): wait, then advance.
uint32_t step_hold(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06D2DF, 8 + 2);
  STEP_TIMER_WAIT(0xD2D1);
  RK_BLOCK(0x06D2E4, 3);
  rk_branch_taken(cpu);
  STEP_ADVANCE2_RTL();
}

// $86:D2E6 body (state 9): advance at once.
uint32_t step_next(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06D2E6, 3);
  rk_branch_taken(cpu);
  STEP_ADVANCE2_RTL();
}

// $86:D2E8 body (state 10, where the pass stays): $19CE counted down.
uint32_t step_final(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06D2E8, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchEventHold));
  if (!cpu->flag_z) {
    RK_BLOCK(0x06D2ED, 8);
    rk_dec_at(cpu, rk_ea_abs(cpu, kMatchEventHold));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x06D2F0, 6);
  RK_RTL(0xD2F0);
}

// $86:D30C body (state 3, the main step of play), at the widths live at
// each instruction. With 8-bit registers CMP #$FE at $86:D330 reads short
// and the bytes up to $86:D34B run out of step (among them two PEAs, so
// the stack holds four bytes more from there); from the BEQ at $86:D34B
// the bytes keep step, each $00 high byte of an immediate passing as BRK,
// up to LDA #$2C, which ends at $86:D39C.
uint32_t main_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06D30C, 5 + 2);
  for (const Countdown &c : kPlayCountdowns) {
    if (c.site != 0xD30C) RK_BLOCK(kSites86 | c.site, 5 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, c.word));
    if (!cpu->flag_z) {
      RK_BLOCK(kSites86 | (uint16_t)(c.site + 5), 8);
      rk_dec_at(cpu, rk_ea_abs(cpu, c.word));
    } else {
      rk_branch_taken(cpu);
    }
  }
  RK_BLOCK(0x06D32C, 5 + 2 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMainStepCount));
  rk_inc_a(cpu);
  if (cpu->flag_m) {
    rk_cmp_m(cpu, cpu->a, 0xFE);
    rk_sbc_at(cpu, rk_ea_longx(cpu, 0x8D03B0));
    cpu->flag_v = 0;  // CLV
    rk_ora_at(cpu, rk_ea_dpindly(cpu, 0xAD));
    rk_sty_at(cpu, rk_ea_abs(cpu, 0xF004));
    rk_ora_at(cpu, rk_ea_sr(cpu, 0xCE));
    rk_sty_at(cpu, rk_ea_abs(cpu, 0xAD04));
    rk_push16(cpu, 0xF000);  // PEA $F000
    rk_ora_at(cpu, rk_ea_sr(cpu, 0xCE));
    rk_push16(cpu, 0xAD00);  // PEA $AD00
    rk_dec_at(cpu, rk_ea_dpx(cpu, 0x14));
  } else {
    rk_cmp_m(cpu, cpu->a, kStepCountCeiling);
    if (!cpu->flag_c) {
      RK_BLOCK(0x06D335, 5);
      rk_sta_at(cpu, rk_ea_abs(cpu, kMainStepCount));
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x06D338, 5 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kEventCountdown));
    if (!cpu->flag_z) {
      RK_BLOCK(0x06D33D, 8);
      rk_dec_at(cpu, rk_ea_abs(cpu, kEventCountdown));
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x06D340, 5 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kMatchCounterB));
    if (!cpu->flag_z) {
      RK_BLOCK(0x06D345, 8);
      rk_dec_at(cpu, rk_ea_abs(cpu, kMatchCounterB));
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x06D348, 5);
    rk_lda_at(cpu, rk_ea_abs(cpu, kGoalCountdown));
  }
  RK_BLOCK(0x06D34B, 2);
  if (!cpu->flag_z) {
    // The goal sequence: count it down; the replay recorder at 1, the goal
    // follow-up at 13.
    RK_BLOCK(0x06D34D, 8 + 5 + 3 + 2);
    rk_dec_at(cpu, rk_ea_abs(cpu, kGoalCountdown));
    rk_lda_at(cpu, rk_ea_abs(cpu, kGoalCountdown));
    rk_cmp_m(cpu, cpu->a, kGoalReplayMark);  // 8 bits: CMP #$01, BRK
    if (cpu->flag_z) {
      RK_BLOCK(0x06D358, 8);
      RK_JSL_RET(0xD358, kCallee_8BA96F, 6);
      RK_RTL(0xD35C);
    }
    rk_branch_taken(cpu);
    RK_BLOCK(0x06D35D, 3 + 2);
    rk_cmp_m(cpu, cpu->a, kGoalFollowMark);  // 8 bits: CMP #$0D, BRK
    if (cpu->flag_z) {
      RK_BLOCK(0x06D362, 8);
      RK_JSL(0xD362, kCallee_86DA83);
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x06D366, 6);
    RK_RTL(0xD366);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x06D367, 6);
  RK_JSR_RET(0xD367, kCallee_86DBC0, 6);
  RK_JSR_RET(0xD36A, kCallee_86D7AB, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kStoppageWord));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto reload;
  }
  RK_BLOCK(0x06D372, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kCommentaryIdleTimer));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto ret;
  }
  RK_BLOCK(0x06D377, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPlayHoldWord));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto ret;
  }
  RK_BLOCK(0x06D37C, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchWordA8));
  if (!cpu->flag_z) {
    // A later period: reload while the clock shows ten seconds or more.
    RK_BLOCK(0x06D381, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kGameClock));
    rk_cmp_m(cpu, cpu->a, kLateClock);  // 8 bits: CMP #$10, BRK
    if (cpu->flag_c) {
      rk_branch_taken(cpu);
      goto reload;
    }
    RK_BLOCK(0x06D389, 6);
    RK_RTL(0xD389);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x06D38A, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kEventCountdown));
  if (!cpu->flag_z) {
    RK_BLOCK(0x06D38F, 8);
    rk_dec_at(cpu, rk_ea_abs(cpu, kEventCountdown));
  } else {
    rk_branch_taken(cpu);
  }
  // The first period: reload once the elapsed time's minutes byte is set.
  RK_BLOCK(0x06D392, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, (uint16_t)(kElapsedTime + 1)));
  rk_and_imm(cpu, 0x00FF);  // 8 bits: AND #$FF, BRK
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto ret;
  }
reload:
  RK_BLOCK(0x06D39A, 3 + 5);
  rk_lda(cpu, kIdleReload);
  if (cpu->flag_m) RK_HAND_OVER(0x86D39C);
  rk_sta_at(cpu, rk_ea_abs(cpu, kCommentaryIdleTimer));
ret:
  RK_BLOCK(0x06D3A0, 6);
  RK_RTL(0xD3A0);
}

}  // namespace

// $86:D250: the match event pass, once per match frame.
RECOMP_ROUTINE(CODE_86D250_M0X0) { return event_pass(cpu, __func__); }
RECOMP_ROUTINE(CODE_86D250_M1X1) { return event_pass(cpu, __func__); }

// The steps of the pass (each returns to the pass's caller).
// $86:D27A.
RECOMP_ROUTINE(bank_06_D27A_M0X0) { return step_kickoff(cpu, __func__); }
RECOMP_ROUTINE(bank_06_D27A_M1X1) { return step_kickoff(cpu, __func__); }
// $86:D283: state 1: wait, then the clock-stop word $00B6 cleared.
RECOMP_ROUTINE(bank_06_D283_M0X0) { return step_start(cpu, __func__); }
RECOMP_ROUTINE(bank_06_D283_M1X1) { return step_start(cpu, __func__); }
// $86:D28F: state 2: wait, then $17AC := $0100.
RECOMP_ROUTINE(bank_06_D28F_M0X0) { return step_wait(cpu, __func__); }
RECOMP_ROUTINE(bank_06_D28F_M1X1) { return step_wait(cpu, __func__); }
// $86:D29C: state 4: wait, then $17AC := $0020.
RECOMP_ROUTINE(bank_06_D29C_M0X0) { return step_pause(cpu, __func__); }
RECOMP_ROUTINE(bank_06_D29C_M1X1) { return step_pause(cpu, __func__); }
// $86:D2A9: state 5: wait, then $00B6 cleared and back to state 3.
RECOMP_ROUTINE(bank_06_D2A9_M0X0) { return step_resume(cpu, __func__); }
RECOMP_ROUTINE(bank_06_D2A9_M1X1) { return step_resume(cpu, __func__); }
// $86:D2B8: state 11: wait, then on at $86:D2A1.
RECOMP_ROUTINE(bank_06_D2B8_M0X0) { return step_pause2(cpu, __func__); }
RECOMP_ROUTINE(bank_06_D2B8_M1X1) { return step_pause2(cpu, __func__); }
// $86:D2BF: state 6: wait, then the end of the period and the mute.
RECOMP_ROUTINE(bank_06_D2BF_M0X0) { return step_period(cpu, __func__); }
RECOMP_ROUTINE(bank_06_D2BF_M1X1) { return step_period(cpu, __func__); }
// $86:D2D2: state 7: nothing while a word is queued.
RECOMP_ROUTINE(bank_06_D2D2_M0X0) { return step_drain(cpu, __func__); }
RECOMP_ROUTINE(bank_06_D2D2_M1X1) { return step_drain(cpu, __func__); }
// $86:D2DF: state 8: wait, then advance.
RECOMP_ROUTINE(bank_06_D2DF_M0X0) { return step_hold(cpu, __func__); }
RECOMP_ROUTINE(bank_06_D2DF_M1X1) { return step_hold(cpu, __func__); }
// $86:D2E6: state 9: advance at once.
RECOMP_ROUTINE(bank_06_D2E6_M0X0) { return step_next(cpu, __func__); }
RECOMP_ROUTINE(bank_06_D2E6_M1X1) { return step_next(cpu, __func__); }
// $86:D2E8: state 10, where the pass stays: $19CE counted down.
RECOMP_ROUTINE(bank_06_D2E8_M0X0) { return step_final(cpu, __func__); }
RECOMP_ROUTINE(bank_06_D2E8_M1X1) { return step_final(cpu, __func__); }
// $86:D30C: the event pass's state 3, the main step of play.
RECOMP_ROUTINE(bank_06_D30C_M0X0) { return main_step(cpu, __func__); }
RECOMP_ROUTINE(bank_06_D30C_M1X1) { return main_step(cpu, __func__); }
