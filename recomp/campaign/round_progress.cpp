// The round progress, entered with 8-bit registers: the round's base value
// plus its match counter ($85:E68A), the team list read that follows it
// ($85:EA94), the counter step against the round's count ($85:EAD0, which
// runs on into $85:EAE1 while matches remain), the selector test
// ($85:E17F), the register byte against the limit ($85:E0EE) and two
// prefixes ($85:E007, $85:E8E1). The round tables of bank $8B are indexed
// by twice the round; the rest of each routine is the interpreter's.
#include "recomp/campaign/campaign_wram.h"
#include "recomp/common/kit_extra.h"
#include "recomp/script/script_wram.h"
#include "recomp/team_presentation/team_presentation_wram.h"

using namespace campaign_wram;

namespace {

constexpr uint32_t kRoundBase = 0x8BF777;   // bytes by 2r
constexpr uint32_t kRoundCount = 0x8BF5EA;  // bytes by 2r
constexpr uint32_t kCupTeamList = 0x7EDDC0;
constexpr uint32_t kLowBytes = 0x00008D;    // + X, read by $85:E0EE
constexpr uint8_t kDpFirst = 0x00, kDpSecond = 0x02;
constexpr uint16_t kScratchFirst = 0x0000, kScratchSecond = 0x0002, kPageLow = 0x0008;
constexpr uint16_t kByteMask = 0x00FF;

// JSL $85:E592; CMP #$03: the tie's slot byte against 3, and the
// interpreter goes on at $85:EAE7.
#define TIE_AGAINST_THREE()                     \
  RK_JSL_RET(0xEAE1, kCallee_85E592, 2);        \
  rk_cmp_m(cpu, cpu->a, 0x03);                  \
  RK_HAND_OVER(0x85EAE7)

}  // namespace

// $85:E68A: the round's base value plus the counter $1680; RTL.
RECOMP_ROUTINE(CODE_85E68A_M1X1) {
  RK_ENTER(0x05E68A, 4 + 2 + 2 + 5 + 2 + 4 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCampaignProgress));
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kRoundBase));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kRoundCounter));
  RK_RTL(0xE697);
}

// $85:EA94: twice that sum; zero returns at once, else the team list byte
// of ((sum - 1) AND $FC) / 4 with the scratch set, and the interpreter goes
// on at $85:EAAC.
RECOMP_ROUTINE(CODE_85EA94_M1X1) {
  RK_ENTER(0x05EA94, 8);
  RK_JSL_RET(0xEA94, kCallee_85E68A, 2 + 2);
  rk_asl_a(cpu);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x05EACF, 6);
    RK_RTL(0xEACF);
  }
  RK_BLOCK(0x05EA9B, 2 + 3 + 3 + 3 + 2 + 2 + 2 + 2 + 5 + 2);
  rk_dec_a(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpSecond));
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpFirst));
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpFirst));
  rk_tay(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kCupTeamList));
  rk_and_imm(cpu, kByteMask);
  RK_HAND_OVER(0x85EAAC);
}

// $85:EAD0: the round's match counter counted up; once it reaches the
// round's count, carry set and RTL, else on into $85:EAE1.
RECOMP_ROUTINE(CODE_85EAD0_M1X1) {
  RK_ENTER(0x05EAD0, 4 + 2 + 2 + 6 + 4 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCampaignProgress));
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_inc_at(cpu, rk_ea_abs(cpu, kRoundCounter));
  rk_lda_at(cpu, rk_ea_abs(cpu, kRoundCounter));
  rk_cmp_at(cpu, rk_ea_longx(cpu, kRoundCount));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x05EB1B, 2 + 6);
    rk_sec(cpu);
    RK_RTL(0xEB1C);
  }
  RK_BLOCK(0x05EAE1, 8);
  TIE_AGAINST_THREE();
}

// $85:EAE1: the tie's slot byte against 3.
RECOMP_ROUTINE(CODE_85EAE1_M1X1) {
  RK_ENTER(0x05EAE1, 8);
  TIE_AGAINST_THREE();
}

// $85:E17F: a selector $1662 set returns with carry set; else bit 2 of
// $1530 into Z and the interpreter goes on at $85:E189.
RECOMP_ROUTINE(CODE_85E17F_M1X1) {
  RK_ENTER(0x05E17F, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCampaignSelector));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x05E18E, 2 + 6);
    rk_sec(cpu);
    RK_RTL(0xE18F);
  }
  RK_BLOCK(0x05E184, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCampaignOptions));
  rk_bit_imm(cpu, 0x04);
  RK_HAND_OVER(0x85E189);
}

// $85:E0EE: $FF minus the low byte of X (with the entry's carry), a zero
// word pushed, the variant byte $168C against the limit $167C: not lower,
// A := 0 and the interpreter at $85:E105; lower, the byte plus one kept at
// $0002 with the pushed zero at $0000, and the interpreter at $85:E11B with
// the word still pushed.
RECOMP_ROUTINE(CODE_85E0EE_M1X1) {
  RK_ENTER(0x05E0EE, 2 + 5 + 5 + 4 + 2 + 8);
  rk_lda(cpu, 0xFF);
  rk_sbc_at(cpu, rk_ea_longx(cpu, kLowBytes));
  rk_push16(cpu, 0x0000);  // PEA $0000
  rk_lda_at(cpu, rk_ea_sr(cpu, 1));
  rk_tax(cpu);
  RK_JSL_RET(0xE0FA, kCallee_85DFB3, 4 + 2);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kCompLimit));
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x05E108, 2 + 4 + 4 + 4 + 4 + 2 + 4 + 2 + 2 + 2);
    rk_inc_a(cpu);
    rk_sta_at(cpu, rk_ea_abs(cpu, kScratchSecond));
    rk_lda_at(cpu, rk_ea_sr(cpu, 1));
    rk_sta_at(cpu, rk_ea_abs(cpu, kScratchFirst));
    rk_lda_at(cpu, rk_ea_abs(cpu, kScratchSecond));
    rk_tay(cpu);
    rk_lda_at(cpu, rk_ea_sr(cpu, 1));
    rk_tax(cpu);
    rk_tya(cpu);
    rk_ldy(cpu, 0x00);
    RK_HAND_OVER(0x85E11B);
  }
  RK_BLOCK(0x05E103, 2);
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0x85E105);
}

// $85:E007: A := 4; the interpreter goes on at $85:E009.
RECOMP_ROUTINE(CODE_85E007_M1X1) {
  RK_ENTER(0x05E007, 2);
  rk_lda(cpu, 0x04);
  RK_HAND_OVER(0x85E009);
}

// $85:E8E1: the low byte of D kept at $0008, D pushed, A := D's high byte
// with a zero low byte; the interpreter goes on at $85:E8E8.
RECOMP_ROUTINE(CODE_85E8E1_M1X1) {
  RK_ENTER(0x05E8E1, 2 + 4 + 4 + 2);
  rk_tdc(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPageLow));
  rk_phd(cpu);
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0x85E8E8);
}
