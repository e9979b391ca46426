// The per-frame match handlers. $00:B165 plays a frame of the ordinary
// match types: the replay start countdown, a restart set up once per
// stoppage, the resume test, the end of a period (once commentary has
// finished: fade-out, next mode, end-of-period sound), then the common
// chain of the play engine. $00:B249 plays a frame of the special types
// with a chain of their own. $00:B28F is the closing frame: it plays on
// with one of the two chains while the fade runs, then hands over to the
// closing step. Each chain ends with a long jump to the end-of-frame step,
// whose RTL returns to the dispatcher's caller.
#include "recomp/common/kit_extra.h"
#include "recomp/modes/modes.h"
#include "recomp/modes/modes_wram.h"

namespace {

// The common chain $00:B1ED-$00:B241: one long call every four bytes.
const RkCallee kCommonChain[] = {
    kCallee_A4A2C0, kCallee_848000, kCallee_838737, kCallee_86D250, kCallee_86D4B9, kCallee_8B8051,
    kCallee_A49AC6, kCallee_A49A7A, kCallee_A49B1F, kCallee_A49456, kCallee_A49281, kCallee_83AA4C,
    kCallee_8BB0FB, kCallee_80CAF6, kCallee_A4B92E, kCallee_83D50D, kCallee_A490C0, kCallee_83CFBD,
    kCallee_98FB34, kCallee_83D664, kCallee_83D5DB, kCallee_8BAA1B,
};
// The special chain $00:B24F-$00:B287.
const RkCallee kSpecialChain[] = {
    kCallee_A4A2C0, kCallee_848000, kCallee_838737, kCallee_8CAB1B, kCallee_8B8051,
    kCallee_A49AC6, kCallee_A49A7A, kCallee_A49B1F, kCallee_80CA8E, kCallee_83AA4C,
    kCallee_A48898, kCallee_83D508, kCallee_A490C0, kCallee_83CFBD, kCallee_98FB34,
};
constexpr int kCommonCount = (int)(sizeof kCommonChain / sizeof kCommonChain[0]);
constexpr int kSpecialCount = (int)(sizeof kSpecialChain / sizeof kSpecialChain[0]);

// A chain from its block `at`: the long calls, then JML $83:80E0.
#define MATCH_CHAIN(at, chain, count)                                                                     \
  do {                                                                                                    \
    RK_BLOCK((at), 8);                                                                                    \
    for (int rk_i_ = 0; rk_i_ < (count); rk_i_++) {                                                       \
      RK_JSL_RET_WIDTHS((uint16_t)((at) + 4 * rk_i_), (chain)[rk_i_], m, x, rk_i_ + 1 < (count) ? 8 : 4); \
    }                                                                                                     \
    RK_JML_CALLEE(0x83, kCallee_8380E0, 0x8380E0);                                                        \
  } while (0)

// $00:B165. With 8-bit registers every word test takes the low byte; the
// end-of-period sound choice reads CMP #$05 short and the interpreter goes
// on at $00:B1BA.
uint32_t ordinary_frame(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x00B165, 4 + 4 + 2);
  rk_stz_at(cpu, rk_ea_dp(cpu, kAttractCount));  // change pending := 0
  // Replay start: a running timer counts down; recording starts at 0.
  rk_lda_at(cpu, rk_ea_dp(cpu, kModeTimer));
  if (!cpu->flag_z) {
    RK_BLOCK(0x00B16B, 7 + 2);
    rk_dec_at(cpu, rk_ea_dp(cpu, kModeTimer));
    if (cpu->flag_z) {
      RK_BLOCK(0x00B16F, 8);
      RK_JSL_RET_WIDTHS(0xB16F, kCallee_8BA966, m, x, 4 + 2);
    } else {
      rk_branch_taken(cpu);
      RK_BLOCK(0x00B173, 4 + 2);
    }
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00B173, 4 + 2);
  }
  // Restart set-up, once per stoppage.
  rk_lda_at(cpu, rk_ea_dp(cpu, kRestartKind));
  if (cpu->flag_z) {
    RK_BLOCK(0x00B177, 4 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kStoppageWord));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      goto end_of_period;
    }
    RK_BLOCK(0x00B17B, 4 + 8);
    rk_sta_at(cpu, rk_ea_dp(cpu, kRestartKind));
    RK_JSL_RET_WIDTHS(0xB17D, kCallee_A4DB90, m, x, 4 + 2);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00B181, 4 + 2);
  }
  // Resume test while play is not held.
  rk_lda_at(cpu, rk_ea_dp(cpu, kPlayHoldWord));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto end_of_period;
  }
  RK_BLOCK(0x00B185, 8);
  RK_JSL_RET_WIDTHS(0xB185, kCallee_83D4B6, m, x, 2);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto end_of_period;
  }
  RK_BLOCK(0x00B18B, 5 + 5 + 4 + 4);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallToucherWord));
  rk_sta_at(cpu, rk_ea_abs(cpu, kResumeToucher));
  rk_stz_at(cpu, rk_ea_dp(cpu, kStoppageWord));
  rk_stz_at(cpu, rk_ea_dp(cpu, kRestartKind));
end_of_period:
  RK_BLOCK(0x00B195, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPeriodEndCountdown));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto chain;
  }
  RK_BLOCK(0x00B199, 7 + 2);
  rk_dec_at(cpu, rk_ea_dp(cpu, kPeriodEndCountdown));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto chain;
  }
  // At 0: wait while commentary is queued or playing.
  RK_BLOCK(0x00B19D, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchEventHold));
  if (!cpu->flag_z) goto wait;
  RK_BLOCK(0x00B1A2, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCommentaryQueueHead));
  if (!cpu->flag_z) goto wait;
  RK_BLOCK(0x00B1A7, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCommentaryWait));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x00B1AC, 2);
    if (!cpu->flag_n) goto wait;
  }
  // The switch: fade-out, next mode, at most one sound.
  RK_BLOCK(0x00B1AE, 8);
  RK_JSL_RET_WIDTHS(0xB1AE, kCallee_80A294, m, x, 8);
  RK_JSL_RET_WIDTHS(0xB1B2, kCallee_80B2F5, m, x, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kStoppageWord));
  rk_cmp_m(cpu, cpu->a, 0x0005);
  if (cpu->flag_m) RK_HAND_OVER(0x80B1BA);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto chain;
  }
  RK_BLOCK(0x00B1BD, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPlayHoldWord));
  rk_cmp_m(cpu, cpu->a, 0x0009);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto chain;
  }
  RK_BLOCK(0x00B1C4, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 0x000A);
  if (cpu->flag_z) {
    RK_BLOCK(0x00B1C9, 6 + 3 + 2);
    rk_lda_at(cpu, rk_ea_long((uint32_t)0x7E << 16 | kCompetitionWord));
    rk_and_imm(cpu, 0x1000);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      goto chain;
    }
    RK_BLOCK(0x00B1D2, 3 + 8);
    rk_lda(cpu, 0x00EC);
    RK_JSL_RET_WIDTHS(0xB1D5, kCallee_80BF05, m, x, 3);
    rk_branch_taken(cpu);
    goto chain;
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x00B1DB, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPlayEndWord));
  rk_cmp_m(cpu, cpu->a, 0x0006);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto chain;
  }
  RK_BLOCK(0x00B1E2, 3 + 8);
  rk_lda(cpu, 0x000E);
  RK_JSL_RET_WIDTHS(0xB1E5, kCallee_80BF05, m, x, 3);
  rk_branch_taken(cpu);
  goto chain;
wait:
  rk_branch_taken(cpu);
  RK_BLOCK(0x00B1EB, 7);  // tried again next frame
  rk_inc_at(cpu, rk_ea_dp(cpu, kPeriodEndCountdown));
chain:
  MATCH_CHAIN(0xB1ED, kCommonChain, kCommonCount);
}

// $00:B249: the special types' own step, then their chain.
uint32_t special_frame(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x00B249, 4 + 8);
  rk_stz_at(cpu, rk_ea_dp(cpu, kAttractCount));  // change pending := 0
  RK_JSL(0xB24B, kCallee_8CA9A1);
  RK_WIDTH_GUARD(m, x, ((uint32_t)cpu->pb << 16) | 0xB24F);
  MATCH_CHAIN(0xB24F, kSpecialChain, kSpecialCount);
}

// $00:B28F: the closing step once the fade in palette slot 0 has ended,
// else a frame of the chain of the match type (MatchType 4 or more,
// unsigned: the special chain). With 8-bit registers CMP #$04 reads short
// and the interpreter goes on at $00:B298.
uint32_t closing_frame(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x00B28F, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPaletteSlot0Level));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00B29E, 4);
    RK_JML_CALLEE(0xA4, kCallee_A4DAC0, 0xA4DAC0);
  }
  RK_BLOCK(0x00B294, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kMatchType));
  rk_cmp_m(cpu, cpu->a, 0x0004);
  if (cpu->flag_m) RK_HAND_OVER(0x80B298);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    MATCH_CHAIN(0xB24F, kSpecialChain, kSpecialCount);
  }
  RK_BLOCK(0x00B29B, 3);  // JMP $B1ED
  MATCH_CHAIN(0xB1ED, kCommonChain, kCommonCount);
}

}  // namespace

// Play frame of the ordinary match types.
// $80:B165.
RECOMP_ROUTINE(bank_00_B165_M0X0) { return ordinary_frame(cpu, __func__); }
RECOMP_ROUTINE(bank_00_B165_M1X1) { return ordinary_frame(cpu, __func__); }
// Play frame of the special match types.
// $80:B249.
RECOMP_ROUTINE(bank_00_B249_M0X0) { return special_frame(cpu, __func__); }
RECOMP_ROUTINE(bank_00_B249_M1X1) { return special_frame(cpu, __func__); }
// Closing frame after the end of a period.
// $80:B28F.
RECOMP_ROUTINE(bank_00_B28F_M0X0) { return closing_frame(cpu, __func__); }
RECOMP_ROUTINE(bank_00_B28F_M1X1) { return closing_frame(cpu, __func__); }
