// The small set-up steps that the set-up modes run once before play: the
// special match types hand the control bits $800B from team 1 to team 2,
// the match-play words are put into their starting state before the
// kick-off set-up, and the set-up's palette scripts start with the team
// colours and a colour upload.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/kickoff/kickoff_helpers.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/match_clock/match_clock_wram.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/object_aiming/object_aiming_wram.h"
#include "recomp/services/services_wram.h"
#include "recomp/team_panels/team_panels_wram.h"
#include "runtime/core/kit.h"

namespace {

using namespace kickoff_helpers;

// $A4:D991 body: LDA $E8; CMP #$0004; BCC to the RTL; the rest with a
// 16-bit accumulator (with an 8-bit one the comparison stops at $A4:D995).
uint32_t control_move(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24D991, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kMatchType));
  rk_cmp_m(cpu, cpu->a, kFirstSpecialType);
  if (cpu->flag_m) RK_HAND_OVER(0xA4D995);  // the 8-bit reading stops at the $00
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x24D9A8, 6);
    RK_RTL(0xD9A8);
  }
  RK_BLOCK(0x24D998, 3 + 6 + 3 + 8 + 8);
  rk_lda(cpu, 0x0000);
  rk_sta_at(cpu, rk_ea_long(kSpecialSoundOnceLong));
  rk_lda(cpu, kControlMoveBits);
  const RkEa team1 = rk_ea_abs(cpu, kTeam1Control);
  rk_wr16_rmw(cpu, team1, rk_trb16(cpu, cpu->a, rk_rd16(cpu, team1)));
  rk_tsb_at(cpu, rk_ea_abs(cpu, kTeam2Control));
  RK_BLOCK(0x24D9A8, 6);
  RK_RTL(0xD9A8);
}

// The stores of the play-word reset after its four ones, in order: a
// direct-page store (D = 0) or an absolute one.
struct PlayWordStore {
  bool direct;
  WramField word;
};
constexpr PlayWordStore kPlayWordZeros[] = {
    {true, kMatchCueWord},       {false, kBallFlags},      {true, kPendingPhasePage}, {true, kStoppageWord},
    {true, kPositionRefreshHold}, {true, kPlayWordAA},      {true, kPlayWordAC},       {true, kCandidatePage},
    {true, kEndPointX},          {true, kEndPointY},       {true, kPhaseSideHold},    {false, kPlayWord19D8},
    {true, kPlayWordB2},         {true, kRestartWordEC},      {true, kRestartWordEA},       {true, kRestartFlags},
    {false, kRestartPlacement},  {false, kBallWord96},     {false, kPlayWord12FA},    {false, kBookedPlayer},
    {false, kPlayWord19DC},      {false, kPlayWord19C2},   {false, kPlayWord19C0},    {false, kPlayWord19CA},
    {false, kRestartWord19CC},      {false, kLineCount1},     {false, kLineCount2},      {true, kPeriodEndCountdown},
    {false, kResumeToucher},
};
static_assert(sizeof(kPlayWordZeros) / sizeof(kPlayWordZeros[0]) == 29, "the reset clears 29 words");

}  // namespace

// $A4:D991: for the special match types, $7E:D714 := 0 and the control
// bits $800B moved from team 1's control word to team 2's.
RECOMP_ROUTINE(CODE_A4D991_M0X0) { return control_move(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4D991_M1X1) { return control_move(cpu, __func__); }

// $A4:DA3A (near call): the match-play words into their starting state:
// four words := 1, twenty-nine := 0; A = 1 on return.
RECOMP_ROUTINE(bank_24_DA3A_M0X0) {
  RK_ENTER(0x24DA3A, 3 + 4 * 4 + 15 * 4 + 14 * 5 + 6);
  rk_lda(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kSpriteListFlag));
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kCupWord));
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kMatchStateB6));
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kMatchStateB8));
  for (const PlayWordStore &s : kPlayWordZeros)
    rk_stz_at(cpu, s.direct ? rk_ea_dp(cpu, (uint8_t)s.word) : rk_ea_abs(cpu, s.word));
  RK_RTS(0xDA8D);
}

// $A4:DA8E body with 16-bit registers: the palette script $8B7F from slot 0,
// the team colours, the colour upload; for the special types $8FF8 from
// slot 1, and for type 5 with situation 0 also $9003 from slot 2.
RECOMP_ROUTINE(CODE_A4DA8E_M0X0) {
  RK_ENTER(0x24DA8E, 3 + 8);
  rk_ldy(cpu, kScriptSetup);
  RK_JSL(0xDA91, kCallee_80A31D);
  RK_BLOCK(0x24DA95, 8);
  RK_JSL(0xDA95, kCallee_8BCFAF);
  RK_BLOCK(0x24DA99, 8);
  RK_JSL(0xDA99, kCallee_80A310);
  RK_WIDTH_GUARD(0, 0, 0xA4DA9D);
  RK_BLOCK(0x24DA9D, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kMatchType));
  rk_cmp_m(cpu, cpu->a, kFirstSpecialType);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x24DABF, 6);
    RK_RTL(0xDABF);
  }
  RK_BLOCK(0x24DAA4, 3 + 8);
  rk_ldy(cpu, kScriptSpecial);
  RK_JSL(0xDAA7, kCallee_80A324);
  RK_WIDTH_GUARD(0, 0, 0xA4DAAB);
  RK_BLOCK(0x24DAAB, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kMatchType));
  rk_cmp_m(cpu, cpu->a, kFirstSpecialType);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x24DABF, 6);
    RK_RTL(0xDABF);
  }
  RK_BLOCK(0x24DAB2, 6 + 2);
  rk_lda_at(cpu, rk_ea_long(kSpecialSituationLong));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x24DABF, 6);
    RK_RTL(0xDABF);
  }
  RK_BLOCK(0x24DAB8, 3 + 8);
  rk_ldy(cpu, kScriptSpecialFive);
  RK_JSL_RET(0xDABB, kCallee_80A32B, 6);
  RK_RTL(0xDABF);
}

// $A4:DA8E with 8-bit registers: LDY #$7F, PHB (the high byte $8B), the
// three calls, LDA $E8 and CMP #$04; the interpreter goes on at the $00 of
// the 16-bit immediate.
RECOMP_ROUTINE(CODE_A4DA8E_M1X1) {
  RK_ENTER(0x24DA8E, 2 + 3 + 8);
  rk_ldy(cpu, kScriptSetup);
  rk_phb(cpu);
  RK_JSL(0xDA91, kCallee_80A31D);
  RK_BLOCK(0x24DA95, 8);
  RK_JSL(0xDA95, kCallee_8BCFAF);
  RK_BLOCK(0x24DA99, 8);
  RK_JSL(0xDA99, kCallee_80A310);
  if (!cpu->flag_m) RK_HAND_OVER(0xA4DA9D);  // the comparison reads a word immediate
  RK_BLOCK(0x24DA9D, 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kMatchType));
  rk_cmp_m(cpu, cpu->a, kFirstSpecialType);
  RK_HAND_OVER(0xA4DAA1);
}
