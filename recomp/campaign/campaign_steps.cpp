// Two campaign steps of bank $85, both with 8-bit registers only: the step
// dispatch on $1662 through the three words at $85:C8E0, and one pass of the
// counter step over $1680, whose call branches on bit 7 of the home team
// word and through the three words at $85:CA40. Each entry runs its prefix
// and the interpreter goes on with the cartridge's code.
#include "recomp/campaign/campaign_wram.h"
#include "recomp/common/kit_extra.h"
#include "recomp/object_aiming/object_aiming_wram.h"
#include "recomp/team_presentation/team_presentation_wram.h"

using namespace campaign_wram;

namespace {

constexpr uint16_t kStepTable = 0xC8E0;    // 3 words, program bank
constexpr uint16_t kBranchTable = 0xCA40;  // 3 words, program bank
constexpr uint16_t kStepVector = 0xA900;   // the jump word of step 0, bank $00
constexpr uint16_t kScratch2 = 0x0002;     // low work RAM, through DB
constexpr uint8_t kHomeFlags = 0x89;       // direct page byte cleared by A's bits
constexpr uint8_t kRoundOfThree = 0x03;

}  // namespace

// $85:C8D8: the campaign step by the byte $1662: JMP ($C8E0,X) with X twice
// the selector.
RECOMP_ROUTINE(CODE_85C8D8_M1X1) {
  RK_ENTER(0x05C8D8, 4 + 2 + 2 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCampaignSelector));
  rk_asl_a(cpu);
  rk_tax(cpu);
  // The entry word is read from the program bank at each dispatch; a
  // selector past the three words takes the bytes after the table.
  static const RkTarget kSteps[] = {kCallee_85C8E6, kCallee_85C90A, kCallee_85C90B};
  const uint32_t bank = (uint32_t)cpu->pb << 16;
  const uint16_t step = rk_rd16(cpu, rk_ea_long(bank | (uint16_t)(kStepTable + cpu->x)));
  RK_JMP_INDIRECT(bank | step, 0x05C8DD, kSteps, 3);
}

// $85:C8E6, step 0: a run of 8-bit operations on A, X and Y, a store of Y
// into direct page $85 + X, A := 4 x $1652 + $DF, then JMP ($A900).
RECOMP_ROUTINE(bank_05_C8E6_M1X1) {
  RK_ENTER(0x05C8E6, 2 + 4 + 5 + 2 + 2 + 2 + 4 + 4 + 4 + 2 + 2 + 2 + 2 + 4 + 5);
  rk_ldy(cpu, 0x0C);
  rk_ora_at(cpu, rk_ea_sr(cpu, 0xAD));
  rk_set_a8(cpu, rk_eor8(cpu, (uint8_t)cpu->a, rk_rd8(cpu, rk_ea_dpind(cpu, 0x16))));
  rk_inc_a(cpu);
  rk_tax(cpu);
  rk_lda(cpu, 0x83);
  // CMP $7D22,Y: with DB $81 no device answers there, and the open bus
  // gives the operand's high byte, fetched just before.
  rk_rd8(cpu, rk_ea_long(((uint32_t)cpu->pb << 16) | 0xC8F2));
  rk_cmp_at(cpu, rk_ea_absy(cpu, 0x7D22));
  rk_sty_at(cpu, rk_ea_dpx(cpu, 0x85));
  rk_lda_at(cpu, rk_ea_abs(cpu, kCampaignProgress));
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_clc(cpu);
  rk_set_a8(cpu, rk_adc8(cpu, (uint8_t)cpu->a, 0xDF));
  rk_cmp_at(cpu, rk_ea_absy(cpu, 0xA2A8));
  static const RkTarget kVectors[] = {kCallee_8581E7};
  const uint16_t vector = rk_ptr16_bank0(cpu, kStepVector);
  RK_JMP_INDIRECT(((uint32_t)cpu->pb << 16) | vector, 0x05C900, kVectors, 1);
}

// $85:C90A, step 1: nothing to do.
RECOMP_ROUTINE(bank_05_C90A_M1X1) {
  RK_ENTER(0x05C90A, 6);
  RK_RTL(0xC90A);
}

// $85:C90B, step 2: X := twice $1682, D pushed; the interpreter goes on at
// $85:C913.
RECOMP_ROUTINE(bank_05_C90B_M1X1) {
  RK_ENTER(0x05C90B, 4 + 2 + 2 + 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kStepIndex));
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_phd(cpu);
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0x85C913);
}

// $85:CA23: one pass of the round's counter: the branch $85:CA63 with Y =
// twice $1680, then $1680 counted up and compared with 3; the interpreter
// takes the loop decision at $85:CA34.
RECOMP_ROUTINE(CODE_85CA23_M1X1) {
  RK_ENTER(0x05CA23, 4 + 2 + 2 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kRoundCounter));
  rk_asl_a(cpu);
  rk_tay(cpu);
  RK_JSL_RET_WIDTHS(0xCA28, kCallee_85CA63, 1, 1, 6 + 4 + 2);
  rk_inc_at(cpu, rk_ea_abs(cpu, kRoundCounter));
  rk_lda_at(cpu, rk_ea_abs(cpu, kRoundCounter));
  rk_cmp8(cpu, (uint8_t)cpu->a, kRoundOfThree);
  RK_HAND_OVER(0x85CA34);
}

// $85:CA63: $0002 cleared; a home team word with bit 7 clear jumps through
// the words at $85:CA40 by X, one with bit 7 set clears A's bits in direct
// page $89 and goes on in the interpreter at $85:CA6F.
RECOMP_ROUTINE(CODE_85CA63_M1X1) {
  RK_ENTER(0x05CA63, 4 + 4 + 2 + 2);
  rk_stz_at(cpu, rk_ea_abs(cpu, kScratch2));
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Status));
  rk_bit_imm(cpu, 0x00);
  if (!cpu->flag_n) {
    // BPL back to the JMP ($CA40,X) before the table.
    rk_branch_taken(cpu);
    RK_BLOCK(0x05CA3D, 6);
    static const RkTarget kBranches[] = {kCallee_85CA62, kCallee_85CA46};
    const uint32_t bank = (uint32_t)cpu->pb << 16;
    const uint16_t branch = rk_rd16(cpu, rk_ea_long(bank | (uint16_t)(kBranchTable + cpu->x)));
    RK_JMP_INDIRECT(bank | branch, 0x05CA3D, kBranches, 2);
  }
  RK_BLOCK(0x05CA6D, 5);
  rk_trb_at(cpu, rk_ea_dp(cpu, kHomeFlags));
  RK_HAND_OVER(0x85CA6F);
}

// $85:CA62: table entries 0 and 1, a plain long return.
RECOMP_ROUTINE(bank_05_CA62_M1X1) {
  RK_ENTER(0x05CA62, 6);
  RK_RTL(0xCA62);
}

// $85:CA46: table entry 2: Y := twice $1680, X := 0; the interpreter goes on
// at $85:CA4D.
RECOMP_ROUTINE(bank_05_CA46_M1X1) {
  RK_ENTER(0x05CA46, 4 + 2 + 2 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kRoundCounter));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_ldx(cpu, 0x00);
  RK_HAND_OVER(0x85CA4D);
}
