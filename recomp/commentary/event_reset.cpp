// The match event-state reset at a match situation's set-up (it runs on into
// the director reset and the queue emptying), the kick-off commentary and
// the end of a period: its commentary word from the period and the scores,
// whether the match is over, and the path that follows.
#include "recomp/commentary/commentary.h"
#include "recomp/commentary/commentary_wram.h"
#include "recomp/commentary/queue_reset.h"
#include "recomp/common/kit_extra.h"
#include "runtime/core/kit.h"

namespace {

// The 24 words the reset clears, in the order of its stores.
constexpr WramField kResetZeros[] = {
    kFoulCommentGuard, kMatchEventHold,  kRunCommentGuard, kPassCommentGuard, kEventWord1CAE,    kEventCountdown,
    kKickMarks,        kEventWord17B2,   kEventWord17B0,   kPeriodEndSeen,    kEventWord17A0,    kEventBits,
    kEventWord17C2,    kCommentaryMute,  kEventPassState,  kGoalCountdown,    kEventWord16B8,    kEventCount2Min,
    kGoalTimer14DA,    kGoalEventCount,  kMatchSoundSide,  kEventSceneKind,   kLayoutBounceCount, kSpecialGoalCount,
};
static_assert(sizeof(kResetZeros) / sizeof(kResetZeros[0]) == 24, "the reset clears 24 words");

constexpr uint32_t kCompetitionLong = (uint32_t)0x7E0000 | kCompetitionWord;
constexpr uint16_t kEventKickoff = 0x0075;
constexpr uint16_t kEventHalfTime = 0x0018;
constexpr uint16_t kEventExtraTime = 0x009F;
constexpr uint16_t kSoundFinalWhistle = 0x004C;

// $86:D407 body. With a 16-bit accumulator the clears, the option test and
// the director reset are word-wide; an 8-bit index ends the queue emptying's
// LDX #$00 at $86:D472, where the interpreter goes on.
uint32_t event_reset(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06D407, 24 * 5 + 6 + 3 + 2);
  for (WramField w : kResetZeros) rk_stz_at(cpu, rk_ea_abs(cpu, w));
  rk_lda_at(cpu, rk_ea_long(kCompetitionLong));
  if (cpu->flag_m) {
    // The 8-bit reading: BIT #$00 keeps the N of the byte load, and BPL $D447
    // runs the bytes of the clears out of step (INX, TRB $9C, INY,
    // ORA [$9C],Y, STX $AF1C, ORA [$DE], ROR $0089,X) while the carry that
    // ROR rotates in is clear; then ASL $A9, ORA $00,S, STA $17AA, LDA #$FE,
    // SBC $17:B88D,X, STZ $17A6 and LDA #$00 up to $86:D469.
    rk_bit_imm(cpu, 0x00);
    while (!cpu->flag_n) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x06D447, 2 + 5 + 2 + 7 + 4 + 6 + 7 + 3);
      rk_inx(cpu);
      rk_trb_at(cpu, rk_ea_dp(cpu, 0x9C));
      rk_iny(cpu);
      rk_ora_at(cpu, rk_ea_dpindly(cpu, 0x9C));
      rk_stx_at(cpu, rk_ea_abs(cpu, 0xAF1C));
      rk_ora_at(cpu, rk_ea_dpindl(cpu, 0xDE));
      rk_ror_at(cpu, rk_ea_absx(cpu, 0x0089));
    }
    RK_BLOCK(0x06D457, 5 + 4 + 4 + 2 + 5);
    rk_asl_at(cpu, rk_ea_dp(cpu, 0xA9));
    rk_ora_at(cpu, rk_ea_sr(cpu, 0x00));
    rk_sta_at(cpu, rk_ea_abs(cpu, kEventPassState));
    rk_lda(cpu, 0xFE);
    rk_sbc_at(cpu, rk_ea_longx(cpu, 0x17B88D));
    RK_BLOCK(0x06D464, 4 + 2);
    rk_stz_at(cpu, rk_ea_abs(cpu, kCommentaryWait));
    rk_lda(cpu, 0x00);
    RK_HAND_OVER(0x86D469);
  }
  rk_bit_imm(cpu, kMatchOptionBitEvents);
  if (!cpu->flag_z) {
    RK_BLOCK(0x06D458, 3 + 5);
    rk_lda(cpu, 0x0003);
    rk_sta_at(cpu, rk_ea_abs(cpu, kEventPassState));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x06D45E, 3 + 5);
  rk_lda(cpu, 0xFFFE);
  rk_sta_at(cpu, rk_ea_abs(cpu, kMainStepCount));
  COMMENTARY_DIRECTOR_RESET_BLOCK();
  if (cpu->flag_x) {
    RK_BLOCK(0x06D46D, 5 + 2);
    rk_stz_at(cpu, rk_ea_abs(cpu, kCommentaryWriteOffset));
    rk_ldx(cpu, 0x00);
    RK_HAND_OVER(0x86D472);
  }
  COMMENTARY_QUEUE_EMPTY_RTL();
}

// $86:D527 body: A = $0075; JSR $D4A9; RTL. With an 8-bit accumulator
// LDA #$75 and the interpreter goes on at $86:D529.
uint32_t kickoff_words(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06D527, 3 + 6);
  if (cpu->flag_m) {
    rk_lda(cpu, (uint8_t)kEventKickoff);
    RK_HAND_OVER(0x86D529);
  }
  rk_lda(cpu, kEventKickoff);
  RK_JSR_RET(0xD52A, kCallee_86D4A9, 6);
  RK_RTL(0xD52D);
}

// $86:D53E body. With 8-bit registers the queue emptying, the byte clear
// of $14DE, the byte load of $00A8 and CMP #$03, then $86:D54A.
uint32_t period_end(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06D53E, 8);
  RK_JSL_RET(0xD53E, kCallee_86D46D, 5 + 5 + 3 + 2);
  rk_stz_at(cpu, rk_ea_abs(cpu, kGoalEventCount));
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchWordA8));
  if (cpu->flag_m) {
    rk_cmp_m(cpu, cpu->a, 0x03);
    RK_HAND_OVER(0x86D54A);
  }
  rk_cmp_m(cpu, cpu->a, 0x0003);
  bool over;  // the path to INC $14DE, else to the submission
  if (cpu->flag_z) {
    RK_BLOCK(0x06D54D, 5 + 5 + 2);
    rk_ldy_at(cpu, rk_ea_abs(cpu, kTeam1Score));
    rk_cmp_x(cpu, cpu->y, rk_rd_x(cpu, rk_ea_abs(cpu, kTeam2Score)));
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x06D584, 8);
      rk_inc_at(cpu, rk_ea_abs(cpu, kGoalEventCount));
    } else {
      RK_BLOCK(0x06D555, 3);
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x06D587, 3);
    rk_ldy(cpu, kEventExtraTime);
    over = false;
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x06D557, 3 + 2);
    rk_and_imm(cpu, 0x0001);
    if (cpu->flag_z) {
      RK_BLOCK(0x06D55C, 3 + 3);
      rk_ldy(cpu, kEventHalfTime);
      rk_branch_taken(cpu);
      over = false;
    } else {
      rk_branch_taken(cpu);
      RK_BLOCK(0x06D561, 3 + 5 + 5 + 2);
      rk_ldy(cpu, kEventExtraTime);
      rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Score));
      rk_cmp_at(cpu, rk_ea_abs(cpu, kTeam2Score));
      over = true;
      if (!cpu->flag_z) {
        rk_branch_taken(cpu);
      } else {
        // The scores are level: the competition word decides.
        RK_BLOCK(0x06D56C, 6 + 3 + 2);
        rk_lda_at(cpu, rk_ea_long(kCompetitionLong));
        rk_bit_imm(cpu, kMatchOptionBitEvents);
        over = false;
        if (cpu->flag_z) {
          RK_BLOCK(0x06D575, 3 + 2);
          rk_bit_imm(cpu, 0x0002);
          if (!cpu->flag_z) {
            rk_branch_taken(cpu);
            over = true;
          } else {
            RK_BLOCK(0x06D57A, 3 + 2);
            rk_bit_imm(cpu, 0x0004);
            if (!cpu->flag_z) {
              RK_BLOCK(0x06D57F, 3 + 2);
              rk_bit_imm(cpu, 0x0018);
              if (!cpu->flag_z) rk_branch_taken(cpu);
              else over = true;
            } else {
              rk_branch_taken(cpu);
            }
          }
        } else {
          rk_branch_taken(cpu);
        }
      }
    }
    if (over) {
      RK_BLOCK(0x06D584, 8);
      rk_inc_at(cpu, rk_ea_abs(cpu, kGoalEventCount));
      RK_BLOCK(0x06D587, 3);
      rk_ldy(cpu, kEventExtraTime);
    }
  }
  RK_BLOCK(0x06D58A, 2 + 6);
  rk_tya(cpu);
  RK_JSR_RET(0xD58B, kCallee_86D4A9, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGoalEventCount));
  if (cpu->flag_z) {
    RK_BLOCK(0x06D593, 8);
    RK_JSL_RET(0xD593, kCallee_86DC46, 6);
    RK_RTL(0xD597);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x06D598, 3 + 8);
  rk_lda(cpu, kSoundFinalWhistle);
  RK_JSL_RET(0xD59B, kCallee_80BF05, 6);
  RK_JSR_RET(0xD59F, kCallee_86D5A8, 8);
  RK_JSL_RET(0xD5A2, kCallee_86D5D4, 6);
  RK_RTL(0xD5A6);
}

}  // namespace

// $86:D407: the match event words cleared, the pass started in state 0 or 3,
// the main-step count parked, the director reset and the queue emptied.
RECOMP_ROUTINE(CODE_86D407_M0X0) { return event_reset(cpu, __func__); }
RECOMP_ROUTINE(CODE_86D407_M0X1) { return event_reset(cpu, __func__); }
RECOMP_ROUTINE(CODE_86D407_M1X1) { return event_reset(cpu, __func__); }

// $86:D527: the kick-off commentary word.
RECOMP_ROUTINE(CODE_86D527_M0X0) { return kickoff_words(cpu, __func__); }
RECOMP_ROUTINE(CODE_86D527_M1X1) { return kickoff_words(cpu, __func__); }

// $86:D53E: the end of a period.
RECOMP_ROUTINE(CODE_86D53E_M0X0) { return period_end(cpu, __func__); }
RECOMP_ROUTINE(CODE_86D53E_M1X1) { return period_end(cpu, __func__); }
