// The settings: the default option words written at a cold start, the
// match set-up that forces each option into range and copies it into the
// match word the play code reads, the control defaults, the kick-off
// control copy and the per-stadium pick of the scene option.
#include <initializer_list>

#include "recomp/common/kit_extra.h"
#include "port/wram/match_setup.h"
#include "recomp/script/script.h"
#include "recomp/script/script_wram.h"
#include "recomp/tasks/tasks_wram.h"
#include "port/wram/script.h"
#include "recomp/kickoff/kickoff_wram.h"
#include "recomp/presentation_sequence/presentation_sequence_wram.h"
#include "port/wram/campaign.h"

namespace {

// Match-state words cleared or set by the set-up (bank $7E and low WRAM).
constexpr uint32_t kCampaignDE13 = 0x7E0000u | kCloseOptionWord;
constexpr uint32_t kMatchD474 = 0x7ED474;
constexpr uint32_t kMatchD476 = 0x7ED476;
constexpr uint32_t kMatchE320 = 0x7EE320;
constexpr uint32_t kMatchE322 = 0x7E0000u | presentation_sequence_wram::kCompPickByte;
constexpr uint16_t kGateA = 0x0AFC;
constexpr uint16_t kGateB = 0x0402;
constexpr uint16_t kSetIndex = 0x11E6;
// TeamRecord fields.
constexpr uint16_t kTeamNumber = 0x00A0, kTeamControl = 0x00A4, kTeamDC = 0x00DC, kTeamDE = 0x00DE, kTeamE0 = 0x00E0;
constexpr uint32_t kPickTable = 0x8BFC60;  // eight entries per base layout
// The store of the masked stadium number, and the byte a cartridge with
// more stadiums puts three times in its place.
constexpr uint32_t kStadiumStoreAt = 0x85A507;
constexpr uint8_t kNop = 0xEA;

// LDA opt; AND #mask; STA match; STA opt.
void mask_copy(CpuState *cpu, uint16_t opt, uint16_t match, uint16_t mask) {
  rk_lda_at(cpu, rk_ea_abs(cpu, opt));
  rk_and_imm(cpu, mask);
  rk_sta_at(cpu, rk_ea_abs(cpu, match));
  rk_sta_at(cpu, rk_ea_abs(cpu, opt));
}

// STA abs for each address.
void store_all(CpuState *cpu, std::initializer_list<uint16_t> at) {
  for (uint16_t a : at) rk_sta_at(cpu, rk_ea_abs(cpu, a));
}

// $85:A67A: the four per-controller words into the control records, at
// the accumulator's width.
uint32_t control_copy(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x05A67A, 4 * 10);
  for (uint16_t k = 0; k < 4; k++) {
    rk_lda_at(cpu, rk_ea_abs(cpu, (uint16_t)(kOptPadWord0 + 2 * k)));
    rk_sta_at(cpu, rk_ea_abs(cpu, (uint16_t)(kControlRecordWord0 + 0x30 * k)));
  }
  RK_RTL(0xA692);
}

}  // namespace

// $85:A3B1: the default option words and both default teams.
RECOMP_ROUTINE(CODE_85A3B1_M0X0) {
  RK_ENTER(0x05A3B1, 120);
  rk_lda(cpu, 0x0001);
  store_all(cpu, {kOptClockTime, kOptStateBlocks});
  rk_lda(cpu, 0x0002);
  store_all(cpu, {kOptLevel});
  rk_lda(cpu, 0x0000);
  store_all(cpu, {kOptCommentary, kOptPlayer1F98, kOptPlayer1F9A, kOptEvent1F92, kOpt1FA6});
  rk_sta_at(cpu, rk_ea_long(kCampaignDE13));
  rk_lda(cpu, 0x0001);
  store_all(cpu, {kOptStadium, kOptScene, kOptGoal, kOptSound});
  rk_lda(cpu, 0x003C);
  store_all(cpu, {(uint16_t)(kTeam1Page + kTeamNumber), kOptHomeTeam});
  rk_lda(cpu, 0x0004);
  store_all(cpu, {(uint16_t)(kTeam2Page + kTeamNumber), kOptAwayTeam});
  RK_JSR_RET(0xA3F7, kCallee_85A6D3, 6);
  RK_RTL(0xA3FA);
}

// $85:A3FB: resets the match-state words, runs the team and campaign
// set-ups, then takes the options over as the campaign kind allows.
RECOMP_ROUTINE(CODE_85A3FB_M0X0) {
  RK_ENTER(0x05A3FB, 90);
  rk_lda(cpu, 0x0000);
  rk_sta_at(cpu, rk_ea_long(kCampaignDE13));
  store_all(cpu, {kModeSelector, kSetIndex, kMatch1E5E, kBg2DriftSwitch});
  rk_lda(cpu, 0x0005);
  rk_sta_at(cpu, rk_ea_long(kMatchD474));
  rk_sta_at(cpu, rk_ea_long(kMatchD476));
  rk_lda(cpu, 0x0000);
  rk_sta_at(cpu, rk_ea_long(kMatchE320));
  rk_sta_at(cpu, rk_ea_long(kMatchE322));
  rk_phd(cpu);
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  RK_JSL_RET(0xA429, kCallee_8AA2B9, 60);
  rk_pld(cpu);
  rk_lda(cpu, 0x8002);
  store_all(cpu, {(uint16_t)(kTeam1Page + kTeamE0), (uint16_t)(kTeam2Page + kTeamE0)});
  for (uint16_t a : {kTeam1Page + kTeamDC, kTeam1Page + kTeamDE, kTeam2Page + kTeamDC, kTeam2Page + kTeamDE})
    rk_stz_at(cpu, rk_ea_abs(cpu, a));
  rk_phd(cpu);
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  RK_JSL_RET(0xA448, kCallee_83C3C3, 5 + 5 + 3 + 5);
  rk_pld(cpu);
  rk_stz_at(cpu, rk_ea_abs(cpu, kTeam1Page + kTeamControl));
  rk_lda(cpu, 0x8003);
  rk_sta_at(cpu, rk_ea_abs(cpu, kTeam2Page + kTeamControl));
  RK_BLOCK(0x05A456, 3 + 5 + 6 + 8);  // the entry $85:A456
  rk_lda(cpu, 0x0000);
  rk_sta_at(cpu, rk_ea_abs(cpu, kCampaign14AA));
  rk_sta_at(cpu, rk_ea_long(campaign_wram::kTieBreakHome));
  RK_JSL_RET(0xA460, kCallee_85B947, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kOptLevel));
  rk_cmp_m(cpu, cpu->a, 0x0005);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x05A46C, 3);
    rk_lda(cpu, 0x0002);
  }
  RK_BLOCK(0x05A46F, 10 + 3 * 18 + 5 + 3 + 2);
  store_all(cpu, {kMatch1E54, kOptLevel});
  mask_copy(cpu, kOptCommentary, kMatchCommentary, 0x0001);
  mask_copy(cpu, kOptSound, kWarmBootSound, 0x0001);
  mask_copy(cpu, kOptGoal, kMatchGoal, 0x0001);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCompKind));
  rk_and_imm(cpu, kGateA);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x05A4A1, 4 * 18 + 5 + 3 + 2);
  mask_copy(cpu, kOptClockTime, kMatchClockTime, 0x0003);
  mask_copy(cpu, kOptPlayer1F98, kMatch1E50, 0x0001);
  mask_copy(cpu, kOptPlayer1F9A, kMatch1E52, 0x0001);
  mask_copy(cpu, kOptEvent1F92, kMatch1E4A, 0x0001);
  rk_lda_at(cpu, rk_ea_abs(cpu, kOptDisplay1FA4));
  rk_cmp_m(cpu, cpu->a, 0x0003);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x05A4D9, 3);
    rk_lda(cpu, 0x0000);
  }
  RK_BLOCK(0x05A4DC, 10 + 5 + 3 + 2);
  store_all(cpu, {kMatch1E5C, kOptDisplay1FA4});
  rk_lda_at(cpu, rk_ea_abs(cpu, kCompKind));
  rk_and_imm(cpu, kGateB);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x05A4EA, 5 + 3 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kOptStateBlocks));
  rk_and_imm(cpu, 0x0003);
  rk_cmp_m(cpu, cpu->a, 0x0003);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x05A4F5, 3);
    rk_lda(cpu, 0x0000);
  }
  RK_BLOCK(0x05A4F8, 10 + 18);
  store_all(cpu, {kMatchSetting, kOptStateBlocks});
  rk_lda_at(cpu, rk_ea_abs(cpu, kOptStadium));
  rk_and_imm(cpu, 0x0007);
  rk_sta_at(cpu, rk_ea_abs(cpu, kBaseLayout));
  // A cartridge with more than eight stadiums holds three NOPs in place of
  // the STA $1FA2 at $85:A507, so that the stadium number keeps values of 8
  // and above while the base layout gets 0-7: where those bytes stand, the
  // interpreter runs the cartridge's code from there.
  if (rk_rd8(cpu, rk_ea_long(kStadiumStoreAt)) == kNop &&
      rk_rd16(cpu, rk_ea_long(kStadiumStoreAt + 1)) == kNop * 0x0101)
    RK_HAND_OVER(0x85A507);
  rk_sta_at(cpu, rk_ea_abs(cpu, kOptStadium));
  // $85:A50A: the stadium scene's hook sees the base layout just stored.
  RK_BLOCK(0x05A50A, 5 + 3 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kOptScene));
  rk_and_imm(cpu, 0x0003);
  rk_cmp_m(cpu, cpu->a, 0x0003);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x05A515, 8);
    RK_JSL(0xA515, kCallee_85A69D);  // returns into the block $85:A519
  }
  RK_BLOCK(0x05A519, 10);
  store_all(cpu, {kMatchScene, kOptScene});
done:
  RK_BLOCK(0x05A51F, 3 + 8 + 6);
  rk_lda(cpu, 0x0400);
  {
    const RkEa flags = rk_ea_abs(cpu, kScreenFlags);
    rk_wr16_rmw(cpu, flags, rk_trb16(cpu, cpu->a, rk_rd16(cpu, flags)));
  }
  RK_RTL(0xA525);
}

// $85:A67A: the kick-off control copy (16-bit words or, with 8-bit
// registers, their low bytes).
RECOMP_ROUTINE(CODE_85A67A_M0X0) { return control_copy(cpu, __func__); }
RECOMP_ROUTINE(CODE_85A67A_M1X1) { return control_copy(cpu, __func__); }

// $85:A69D: the scene option picked at random among the eight entries of
// the stadium's base layout; A = $1E58 = the pick (0-3).
RECOMP_ROUTINE(CODE_85A69D_M0X0) {
  RK_ENTER(0x05A69D, 5 + 6 + 5 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBaseLayout));
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, 0x0000));
  RK_JSL_RET(0xA6A6, kCallee_858419, 2 + 5 + 2 + 6 + 3 + 5 + 6);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, 0x0000));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kPickTable));
  rk_and_imm(cpu, 0x0003);
  rk_sta_at(cpu, rk_ea_abs(cpu, kMatchScene));
  RK_RTL(0xA6B9);
}

// $85:A6D3: the control defaults: the six joypad masks of each controller
// and $8000 in each per-controller word.
RECOMP_ROUTINE(bank_05_A6D3_M0X0) {
  RK_ENTER(0x05A6D3, 7 * 23 + 6);
  static const uint16_t kMasks[6] = {0x0080, 0x8000, 0x0040, 0x4000, 0x0020, 0x0010};
  for (uint16_t k = 0; k < 6; k++) {
    rk_lda(cpu, kMasks[k]);
    for (uint16_t g = 0; g < 4; g++) rk_sta_at(cpu, rk_ea_abs(cpu, (uint16_t)(kOptPadMasks + 12 * g + 2 * k)));
  }
  rk_lda(cpu, 0x8000);
  for (uint16_t g = 0; g < 4; g++) rk_sta_at(cpu, rk_ea_abs(cpu, (uint16_t)(kOptPadWord0 + 2 * g)));
  RK_RTS(0xA73C);
}
