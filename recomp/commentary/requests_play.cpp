// The one-event commentary requests of play from $86:D84D to $86:D98B: the
// queue-checked shots and the ball-control line, the wall or the bar, the
// crowd or the post, the foul with a penalty, no foul, the foul, the
// cards, the free kick or the shoot-out, the free-kick cue, the offside
// and the plain free kick. The requests that exist only with 8-bit
// registers run to their stated hand-overs; a call whose return runs in
// the interpreter is followed by the accumulator's width guard where the
// next bytes read by its width.
#include "recomp/commentary/commentary.h"
#include "recomp/commentary/commentary_wram_e.h"
#include "recomp/common/kit_extra.h"
#include "runtime/core/kit.h"

using namespace commentary_e;

namespace {

// $86:D8C3 / $86:D8D6 body: the first word in Y, the second when bit 0 of
// the frame counter is clear, then the shared TYA; JSR $D4A9; RTL at
// $86:D8D1. With an 8-bit index LDY reads short and the interpreter goes
// on at the high byte.
uint32_t pick_in_y(CpuState *cpu, const char *name, bool crowd) {
  if (!crowd) {
    RK_ENTER_AS(name, 0x06D8C3, 3 + 4 + 3 + 2);
    rk_ldy(cpu, kWordWallIsSet);
    if (cpu->flag_x) RK_HAND_OVER(0x86D8C5);
    rk_lda_at(cpu, rk_ea_abs(cpu, kLogicFrameCounter));
    rk_and_imm(cpu, kChoiceBit);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x06D8CE, 3);
      rk_ldy(cpu, kWordOverTheBar);
    }
    RK_BLOCK(0x06D8D1, 2 + 6);
    rk_tya(cpu);
    RK_JSR_RET(0xD8D2, kCallee_86D4A9, 6);
    RK_RTL(0xD8D5);
  }
  RK_ENTER_AS(name, 0x06D8D6, 3 + 4 + 3 + 2);
  rk_ldy(cpu, kWordCrowdRoar);
  if (cpu->flag_x) RK_HAND_OVER(0x86D8D8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kLogicFrameCounter));
  rk_and_imm(cpu, kChoiceBit);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x06D8E1, 3 + 3);
    rk_ldy(cpu, kWordPastThePost);
    rk_branch_taken(cpu);  // BRA $D8D1
  }
  RK_BLOCK(0x06D8D1, 2 + 6);
  rk_tya(cpu);
  RK_JSR_RET(0xD8D2, kCallee_86D4A9, 6);
  RK_RTL(0xD8D5);
}

// $86:D8F1 body: "No Foul" when fewer than two words are queued (unsigned),
// $1E50 is zero and the frame is odd; every failed test returns through
// the RTL at $86:D90C. With an 8-bit accumulator CMP #$04 reads short.
uint32_t no_foul(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06D8F1, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCommentaryWriteOffset));
  if (cpu->flag_m) {
    rk_cmp_m(cpu, cpu->a, (uint8_t)kNoFoulQueueLimit);
    RK_HAND_OVER(0x86D8F6);
  }
  rk_cmp_m(cpu, cpu->a, kNoFoulQueueLimit);
  bool say = false;
  if (!cpu->flag_c) {
    RK_BLOCK(0x06D8F9, 4 + 2);
    rk_ldy_at(cpu, rk_ea_abs(cpu, kMatch1E50));
    if (cpu->flag_z) {
      RK_BLOCK(0x06D8FE, 4 + 3 + 2);
      rk_lda_at(cpu, rk_ea_abs(cpu, kLogicFrameCounter));
      rk_and_imm(cpu, kChoiceBit);
      say = !cpu->flag_z;
    }
  }
  if (say) {
    RK_BLOCK(0x06D906, 3 + 6);
    rk_lda(cpu, kWordNoFoul);
    RK_JSR_RET(0xD909, kCallee_86D4A9, 6);
    RK_RTL(0xD90C);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x06D90C, 6);
  RK_RTL(0xD90C);
}

// $86:D920 body: the card sound, then "Yellow Card!".
uint32_t yellow_card(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06D920, 3 + 8);
  rk_lda(cpu, kSoundCard);
  if (cpu->flag_m) RK_HAND_OVER(0x86D922);
  RK_JSL_RET(0xD923, kCallee_80BF05, 3 + 6);
  rk_lda(cpu, kWordYellowCard);
  RK_JSR_RET(0xD92A, kCallee_86D4A9, 6);
  RK_RTL(0xD92D);
}

// $86:D92E body: the card sound and sound $41, then "Red Card!" and
// "He's Off!", each submitted.
uint32_t red_card(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06D92E, 3 + 8);
  rk_lda(cpu, kSoundCard);
  if (cpu->flag_m) RK_HAND_OVER(0x86D930);
  RK_JSL_RET(0xD931, kCallee_80BF05, 3 + 8);
  rk_lda(cpu, kSoundSendingOff);
  RK_JSL_RET(0xD938, kCallee_80BF05, 3 + 6);
  rk_lda(cpu, kWordRedCard);
  RK_JSR_RET(0xD93F, kCallee_86D4A9, 3 + 6);
  rk_lda(cpu, kWordHesOff);
  RK_JSR_RET(0xD945, kCallee_86D4A9, 6);
  RK_RTL(0xD948);
}

// $86:D94E body: "Free Kick" for an even frame, "Penalty Shootout" for an
// odd one, through the submission at $86:D959.
uint32_t kick_or_shootout(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06D94E, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kLogicFrameCounter));
  if (cpu->flag_m) {
    rk_and_imm(cpu, (uint8_t)kChoiceBit);
    RK_HAND_OVER(0x86D953);
  }
  rk_and_imm(cpu, kChoiceBit);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x06D95D, 3 + 3);
    rk_lda(cpu, kWordPenaltyShootout);
    rk_branch_taken(cpu);  // BRA $D959
  } else {
    RK_BLOCK(0x06D956, 3);
    rk_lda(cpu, kWordFreeKick);
  }
  RK_BLOCK(0x06D959, 6);
  RK_JSR_RET(0xD959, kCallee_86D4A9, 6);
  RK_RTL(0xD95C);
}

// $86:D962 body: with $7E:D854 non-zero the jump into "Direct Free Kick!"
// ($86:DDCB), else the free-kick sound by JML to the sound queue, whose RTL
// returns to this request's caller. With an 8-bit accumulator LDA #$15
// reads short and the interpreter goes on at $86:D96D.
uint32_t free_kick_cue(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06D962, 5 + 2);
  rk_lda_at(cpu, rk_ea_long(kFreeKickWordLong));
  if (!cpu->flag_z) {
    RK_BLOCK(0x06D968, 3);
    RK_JMP_CALLEE(kCallee_86DDCB, 0x86DDCB);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x06D96B, 3 + 4);
  rk_lda(cpu, kSoundFreeKick);
  if (cpu->flag_m) RK_HAND_OVER(0x86D96D);
  RK_JML_CALLEE(0x80, kCallee_80BF05, 0x80BF05);
}

// $86:D972 body: the queue emptied, the free-kick cue, the whistle cues,
// then "Offside". With 8-bit registers the three calls, then LDA #$12
// reads short and the interpreter goes on at $86:D980.
uint32_t offside(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06D972, 8);
  RK_JSL_RET(0xD972, kCallee_86D46D, 8);
  RK_JSL_RET(0xD976, kCallee_86D962, 8);
  if (cpu->flag_m) {
    RK_JSL_RET_WIDTHS(0xD97A, kCallee_86DC8E, 1, cpu->flag_x & 1, 2);
    rk_lda(cpu, (uint8_t)kWordOffside);
    RK_HAND_OVER(0x86D980);
  }
  RK_JSL_RET(0xD97A, kCallee_86DC8E, 3 + 6);
  rk_lda(cpu, kWordOffside);
  RK_JSR_RET(0xD981, kCallee_86D4A9, 6);
  RK_RTL(0xD984);
}

// $86:D985 body: "Free Kick".
uint32_t free_kick(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06D985, 3 + 6);
  rk_lda(cpu, kWordFreeKick);
  if (cpu->flag_m) RK_HAND_OVER(0x86D987);
  RK_JSR_RET(0xD988, kCallee_86D4A9, 6);
  RK_RTL(0xD98B);
}

}  // namespace

// $86:D84D: with at most one word queued and no restart, the frame
// counter's bit 0 (the rest runs in the interpreter from $86:D857).
RECOMP_ROUTINE(CODE_86D84D_M1X1) {
  RK_ENTER(0x06D84D, 6);
  RK_JSR_RET_WIDTHS(0xD84D, kCallee_86D709, 1, cpu->flag_x & 1, 2);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x06D860, 6);
    RK_RTL(0xD860);
  }
  RK_BLOCK(0x06D852, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kLogicFrameCounter));
  rk_and_imm(cpu, (uint8_t)kChoiceBit);
  RK_HAND_OVER(0x86D857);
}

// $86:D866: "On The Volley!" after the queue check.
RECOMP_ROUTINE(CODE_86D866_M1X1) {
  RK_ENTER(0x06D866, 6);
  RK_JSR_RET_WIDTHS(0xD866, kCallee_86D709, 1, cpu->flag_x & 1, 2);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x06D860, 6);
    RK_RTL(0xD860);
  }
  RK_BLOCK(0x06D86B, 2);
  rk_lda(cpu, (uint8_t)kWordOnTheVolley);
  RK_HAND_OVER(0x86D86D);
}

// $86:D870: "Amazing Kick!" after the queue check.
RECOMP_ROUTINE(CODE_86D870_M1X1) {
  RK_ENTER(0x06D870, 6);
  RK_JSR_RET_WIDTHS(0xD870, kCallee_86D709, 1, cpu->flag_x & 1, 2);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x06D860, 6);
    RK_RTL(0xD860);
  }
  RK_BLOCK(0x06D875, 2);
  rk_lda(cpu, (uint8_t)kWordAmazingKick);
  RK_HAND_OVER(0x86D877);
}

// $86:D87A: "You Win" after the queue check, while the repeat guard's low
// byte is zero.
RECOMP_ROUTINE(CODE_86D87A_M1X1) {
  RK_ENTER(0x06D87A, 6);
  RK_JSR_RET_WIDTHS(0xD87A, kCallee_86D709, 1, cpu->flag_x & 1, 2);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x06D860, 6);
    RK_RTL(0xD860);
  }
  RK_BLOCK(0x06D87F, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kFoulCommentGuard));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x06D860, 6);
    RK_RTL(0xD860);
  }
  RK_BLOCK(0x06D884, 2);
  rk_lda(cpu, (uint8_t)kWordYouWin);
  RK_HAND_OVER(0x86D886);
}

// $86:D89E: after the queue check, the frame counter's bit 0 (the rest
// runs in the interpreter from $86:D8A8).
RECOMP_ROUTINE(CODE_86D89E_M1X1) {
  RK_ENTER(0x06D89E, 6);
  RK_JSR_RET_WIDTHS(0xD89E, kCallee_86D709, 1, cpu->flag_x & 1, 2);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x06D8C2, 6);
    RK_RTL(0xD8C2);
  }
  RK_BLOCK(0x06D8A3, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kLogicFrameCounter));
  rk_and_imm(cpu, (uint8_t)kChoiceBit);
  RK_HAND_OVER(0x86D8A8);
}

// $86:D8B7: "Incredible Control!" after the queue check.
RECOMP_ROUTINE(CODE_86D8B7_M1X1) {
  RK_ENTER(0x06D8B7, 6);
  RK_JSR_RET_WIDTHS(0xD8B7, kCallee_86D709, 1, cpu->flag_x & 1, 2);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x06D8C2, 6);
    RK_RTL(0xD8C2);
  }
  RK_BLOCK(0x06D8BC, 2);
  rk_lda(cpu, (uint8_t)kWordIncredibleControl);
  RK_HAND_OVER(0x86D8BE);
}

// $86:D8C3: "Wall Is Set" on an odd frame, "Over The Bar!" on an even one.
RECOMP_ROUTINE(CODE_86D8C3_M0X0) { return pick_in_y(cpu, __func__, false); }
RECOMP_ROUTINE(CODE_86D8C3_M1X1) { return pick_in_y(cpu, __func__, false); }

// $86:D8D6: "Stadium Crowd Roar" on an odd frame, "Past The Post!" on an
// even one.
RECOMP_ROUTINE(CODE_86D8D6_M0X0) { return pick_in_y(cpu, __func__, true); }
RECOMP_ROUTINE(CODE_86D8D6_M1X1) { return pick_in_y(cpu, __func__, true); }

// $86:D8E6: the foul, then "Penalty Kick" (the rest runs in the
// interpreter from $86:D8EC).
RECOMP_ROUTINE(CODE_86D8E6_M1X1) {
  RK_ENTER(0x06D8E6, 8);
  RK_JSL_RET_WIDTHS(0xD8E6, kCallee_86D90D, 1, cpu->flag_x & 1, 2);
  rk_lda(cpu, (uint8_t)kWordPenaltyKick);
  RK_HAND_OVER(0x86D8EC);
}

// $86:D8F1: "No Foul".
RECOMP_ROUTINE(CODE_86D8F1_M0X0) { return no_foul(cpu, __func__); }
RECOMP_ROUTINE(CODE_86D8F1_M1X1) { return no_foul(cpu, __func__); }

// $86:D90D: the foul: the booking list, the foul sound and the queue
// emptied, then "Foul!" (the rest runs in the interpreter from $86:D91B).
RECOMP_ROUTINE(CODE_86D90D_M1X1) {
  RK_ENTER(0x06D90D, 8);
  RK_JSL_RET(0xD90D, kCallee_86DD03, 8);
  RK_JSL_RET(0xD911, kCallee_86DC5B, 8);
  RK_JSL_RET_WIDTHS(0xD915, kCallee_86D46D, 1, cpu->flag_x & 1, 2);
  rk_lda(cpu, (uint8_t)kWordFoul);
  RK_HAND_OVER(0x86D91B);
}

// $86:D920: the yellow card.
RECOMP_ROUTINE(CODE_86D920_M0X0) { return yellow_card(cpu, __func__); }
RECOMP_ROUTINE(CODE_86D920_M1X1) { return yellow_card(cpu, __func__); }

// $86:D92E: the red card.
RECOMP_ROUTINE(CODE_86D92E_M0X0) { return red_card(cpu, __func__); }
RECOMP_ROUTINE(CODE_86D92E_M1X1) { return red_card(cpu, __func__); }

// $86:D94E: the free kick or the penalty shoot-out.
RECOMP_ROUTINE(CODE_86D94E_M0X0) { return kick_or_shootout(cpu, __func__); }
RECOMP_ROUTINE(CODE_86D94E_M1X1) { return kick_or_shootout(cpu, __func__); }

// $86:D962: the free-kick word or the free-kick sound.
RECOMP_ROUTINE(CODE_86D962_M0X0) { return free_kick_cue(cpu, __func__); }
RECOMP_ROUTINE(CODE_86D962_M1X1) { return free_kick_cue(cpu, __func__); }

// $86:D972: the offside.
RECOMP_ROUTINE(CODE_86D972_M0X0) { return offside(cpu, __func__); }
RECOMP_ROUTINE(CODE_86D972_M1X1) { return offside(cpu, __func__); }

// $86:D985: the free kick.
RECOMP_ROUTINE(CODE_86D985_M0X0) { return free_kick(cpu, __func__); }
RECOMP_ROUTINE(CODE_86D985_M1X1) { return free_kick(cpu, __func__); }
