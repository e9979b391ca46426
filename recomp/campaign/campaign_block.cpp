// The campaign block's power-on copy and the scratch in front of it, the
// cup's slot conversion with its divide by 6, and the two-step table
// look-up of the campaign steps.
#include "recomp/campaign/campaign.h"
#include "recomp/campaign/campaign_wram.h"
#include "recomp/kernel/kernel_wram.h"                    // kCupWord ($0050)
#include "recomp/modes/modes_wram.h"                      // kCompetitionWord ($7E:DE07)
#include "recomp/script/script_wram.h"                    // kCompKind ($1648), kCampaign14AA, kCompLimit ($167C)
#include "recomp/team_panels/team_panels_wram.h"          // kTeam1Id ($0DA0)
#include "recomp/team_presentation/team_presentation_wram.h"  // kCampaignProgress ($1652)
#include "recomp/common/kit_extra.h"
#include "runtime/core/kit.h"

using namespace campaign_wram;

// $85:B947 (16-bit): the campaign block $1640-$169F to $7E:DDFF-$7E:DE5E by
// a block move, then $14AA to $7E:D444.
RECOMP_ROUTINE(CODE_85B947_M0X0) {
  RK_ENTER(0x05B947, 3 + 3 + 3 + 3);
  rk_phb(cpu);
  rk_lda(cpu, kCampaignBlockBytes - 1);
  rk_ldx(cpu, kCampaignBlock);
  rk_ldy(cpu, kCampaignCopy);
  RK_MVN(0x05B951, 0x7E, 0x00);
  rk_plb(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCampaign14AA));
  rk_sta_at(cpu, rk_ea_long(0x7E0000 | kCampaign14AACopy));
  RK_RTL(0xB95C);
}

// $85:B947 with 8-bit registers: DB pushed and A := $5F; the interpreter
// goes on at the high byte of the 16-bit count.
RECOMP_ROUTINE(CODE_85B947_M1X1) {
  RK_ENTER(0x05B947, 3 + 2);
  rk_phb(cpu);
  rk_lda(cpu, 0x5F);
  RK_HAND_OVER(0x85B94A);
}

// $85:B931 with 8-bit registers: the same two instructions before another
// copy; the interpreter goes on at $85:B934.
RECOMP_ROUTINE(CODE_85B931_M1X1) {
  RK_ENTER(0x05B931, 3 + 2);
  rk_phb(cpu);
  rk_lda(cpu, 0x5F);
  RK_HAND_OVER(0x85B934);
}

// $85:B38F: the twelve bytes $7E:DDF3-$7E:DDFE cleared by the game's fill
// block; returns with 16-bit registers.
RECOMP_ROUTINE(CODE_85B38F_M1X1) {
  RK_ENTER(0x05B38F, kRkFillCycles + 3 + 6);
  RK_FILL_BLOCK(0x05B38F, true, 0x7E, kCampaignScratch, kCampaignScratchBytes, 0x0000);
  RK_RTL(0xB3A5);
}

// $85:B38B: $7E:E000-$7E:E2CF cleared first, then the scratch as $85:B38F.
RECOMP_ROUTINE(CODE_85B38B_M1X1) {
  RK_ENTER(0x05B38B, 8);
  RK_JSL_RET(0xB38B, kCallee_8089CF, kRkFillCycles + 3 + 6);
  RK_FILL_BLOCK(0x05B38F, true, 0x7E, kCampaignScratch, kCampaignScratchBytes, 0x0000);
  RK_RTL(0xB3A5);
}

namespace {

// $85:C117: the cup's slot conversion of n = A. The kind is read from $1648,
// or from its power-on copy $7E:DE07 while $0050 is non-zero; with bit 2
// (the cup) n becomes (n div 6) x 4 + n mod 6, else it stays.
uint32_t slot_body(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x05C117, 2 + 3 + 4 + 4 + 2);
  rk_tay(cpu);
  rk_phx(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCompKind));
  rk_ldx_at(cpu, rk_ea_abs(cpu, kCupWord));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x05C121, 5);
    rk_lda_at(cpu, rk_ea_long(0x7E0000 | kCompetitionWord));
  }
  RK_BLOCK(0x05C125, 4 + 3 + 2);
  rk_plx(cpu);
  rk_bit_imm(cpu, 0x0004);
  if (cpu->flag_m) RK_HAND_OVER(0x85C128);  // BIT #$04: the high byte $00 follows
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x05C137, 2 + 6);
    rk_tya(cpu);
    RK_RTS(0xC138);
  }
  RK_BLOCK(0x05C12B, 2 + 6);
  rk_tya(cpu);
  RK_JSR_RET(0xC12C, kCallee_85C162, 4 + 2 + 2 + 2 + 5 + 5 + 6);
  rk_phy(cpu);
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_sr(cpu, 0x01));
  rk_ply(cpu);
  RK_RTS(0xC136);
}

// $85:C113: the long entry of the conversion.
uint32_t slot_long(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x05C113, 6);
  RK_JSR_RET(0xC113, kCallee_85C117, 6);
  RK_RTL(0xC116);
}

}  // namespace

// $85:C113: the long entry of the conversion.
RECOMP_ROUTINE(CODE_85C113_M0X0) { return slot_long(cpu, __func__); }
RECOMP_ROUTINE(CODE_85C113_M1X1) { return slot_long(cpu, __func__); }
// $85:C117: the cup's slot conversion of n = A.
RECOMP_ROUTINE(bank_05_C117_M0X0) { return slot_body(cpu, __func__); }
RECOMP_ROUTINE(bank_05_C117_M1X1) { return slot_body(cpu, __func__); }

// $85:C162: A div 6 and A mod 6 on the hardware divider.
RECOMP_ROUTINE(bank_05_C162_M0X0) {
  RK_ENTER(0x05C162, 3 + 8);
  rk_ldy(cpu, 0x0006);
  RK_JSL_RET(0xC165, kCallee_808B4C, 6);
  RK_RTS(0xC169);
}

// $85:C162 with 8-bit registers: Y := 6; the interpreter goes on at the
// immediate's high byte.
RECOMP_ROUTINE(bank_05_C162_M1X1) {
  RK_ENTER(0x05C162, 2);
  rk_ldy(cpu, 0x06);
  RK_HAND_OVER(0x85C164);
}

// $85:C231: the byte at $F7D4 + 2 x $1662 (data bank) plus twice $1652
// names a byte of the data bank's low page, which names the byte returned.
RECOMP_ROUTINE(bank_05_C231_M1X1) {
  RK_ENTER(0x05C231, 4 + 2 + 2 + 4 + 2 + 4 + 2 + 4 + 2 + 4 + 4 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCampaignSelector));
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, campaign::kStepTable));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kCampaignProgress));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kCampaignProgress));
  rk_tax(cpu);
  rk_ldy_at(cpu, rk_ea_absx(cpu, 0x0000));
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
  RK_RTS(0xC248);
}
