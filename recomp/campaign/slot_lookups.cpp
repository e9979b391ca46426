// The bracket slot lookups, entered with 8-bit registers: a register byte
// ($85:E50B), the slot byte of a round's list in the second family
// ($85:E512, whose 8-bit table and list reads stay in the first page of
// banks $8B and $7E), the offset sum whose RTS returns through the pushed
// word's high byte ($85:E53F, and $85:E58D around it), the slot test
// ($85:E56F), the routine $85:E592 with its later entries $85:E598 and
// $85:E59B, and the tie store ($85:E641). Most run a few instructions and
// leave the rest to the interpreter.
#include "recomp/campaign/campaign_wram.h"
#include "recomp/common/kit_extra.h"
#include "recomp/team_presentation/team_presentation_wram.h"

using namespace campaign_wram;

namespace {

constexpr uint16_t kScratch = 0x0000;              // byte: twice the round
constexpr uint32_t kSecondPointers = 0x8BF597;     // bytes, as the 8-bit reads see them
constexpr uint32_t kRoundTables = 0x8B0000;        // + X: the low work RAM byte $00xx
constexpr uint32_t kLists = 0x7E0000;              // + X
constexpr uint32_t kOffsetTable = 0x8BF5E2;        // bytes by X
constexpr uint16_t kByteMask = 0x00FF;             // the 16-bit code's mask, AND #$FF here

// The $85:E592 routine from `entry` (its start, its call of the slot test,
// or the instruction after that call).
uint32_t tie_slot(CpuState *cpu, const char *name, uint32_t entry) {
  RK_ENTER_AS(name, entry,
              entry == 0x05E592 ? 4 + 4 : entry == 0x05E598 ? 6 : 2 + 3 + 2 + 3 + 4 + 3 + 6);
  if (entry == 0x05E592) {
    rk_ldx_at(cpu, rk_ea_abs(cpu, kCampaignProgress));
    rk_lda_at(cpu, rk_ea_abs(cpu, kRoundCounter));
    RK_BLOCK(0x05E598, 6);
  }
  if (entry != 0x05E59B) {
    RK_JSR_RET(0xE598, kCallee_85E56F, 2 + 3 + 2 + 3 + 4 + 3 + 6);
  }
  rk_tyx(cpu);
  rk_phy(cpu);
  rk_tay(cpu);
  rk_pha(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCampaignProgress));
  rk_pha(cpu);
  RK_JSR_RET(0xE5A3, kCallee_85E512, 2);
  rk_cmp_m(cpu, cpu->a, 0x08);
  RK_HAND_OVER(0x85E5A8);
}

}  // namespace

// $85:E50B: the register byte of X; the interpreter goes on at $85:E510.
RECOMP_ROUTINE(CODE_85E50B_M1X1) {
  RK_ENTER(0x05E50B, 4 + 2);
  rk_lda_at(cpu, rk_ea_absx(cpu, kCampaignRegister));
  rk_and_imm(cpu, kByteMask);
  RK_HAND_OVER(0x85E510);
}

// $85:E512: slot Y of round A's list in the second family (table offset X),
// Y left pushed; the interpreter goes on at $85:E52E.
RECOMP_ROUTINE(bank_05_E512_M1X1) {
  RK_ENTER(0x05E512, 3 + 2 + 4 + 5 + 2 + 4 + 2 + 5 + 2 + 4 + 2 + 5 + 2);
  rk_phy(cpu);
  rk_asl_a(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kScratch));
  rk_lda_at(cpu, rk_ea_longx(cpu, kSecondPointers));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kScratch));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kRoundTables));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_sr(cpu, 1));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kLists));
  rk_and_imm(cpu, kByteMask);
  RK_HAND_OVER(0x85E52E);
}

// $85:E53F: Y plus A's table byte (A = 0: plus 0) as a word; X takes the
// sum's low byte and the RTS its high byte for the return's low byte, so
// the return goes elsewhere than the caller's.
RECOMP_ROUTINE(bank_05_E53F_M1X1) {
  RK_ENTER(0x05E53F, 3 + 2 + 2);
  rk_sep(cpu, 0x20);
  rk_cmp_m(cpu, cpu->a, 0x00);
  if (!cpu->flag_z) {
    RK_BLOCK(0x05E545, 5);
    rk_lda_at(cpu, rk_ea_longx(cpu, kOffsetTable));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x05E549, 3 + 4 + 2 + 2 + 5 + 4 + 6);
  rk_rep(cpu, 0x20);
  rk_pha(cpu);
  rk_tya(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_sr(cpu, 1));
  rk_plx(cpu);
  RK_RTS(0xE551);
}

// $85:E58D: the offset sum, halved if it ever comes back, and RTL.
RECOMP_ROUTINE(CODE_85E58D_M1X1) {
  RK_ENTER(0x05E58D, 6);
  RK_JSR_RET(0xE58D, kCallee_85E53F, 2 + 6);
  rk_lsr_a(cpu);
  RK_RTL(0xE591);
}

// $85:E56F: CPX #$00; the interpreter goes on at $85:E571.
RECOMP_ROUTINE(bank_05_E56F_M1X1) {
  RK_ENTER(0x05E56F, 2);
  rk_cmp_x(cpu, cpu->x, 0x00);
  RK_HAND_OVER(0x85E571);
}

// $85:E592: the round and its counter through the slot test, then the
// round's slot byte; CMP #$08 and the interpreter goes on at $85:E5A8.
RECOMP_ROUTINE(CODE_85E592_M1X1) { return tie_slot(cpu, __func__, 0x05E592); }
// $85:E598: the round's slot lookup of $85:E592 from its third instruction
// (8-bit registers).
RECOMP_ROUTINE(CODE_85E598_M1X1) { return tie_slot(cpu, __func__, 0x05E598); }
// $85:E59B: the round's slot lookup of $85:E592 from its fourth instruction
// (8-bit registers).
RECOMP_ROUTINE(CODE_85E59B_M1X1) { return tie_slot(cpu, __func__, 0x05E59B); }

// $85:E641: the slot test on the round, its Y and A kept as the table
// offset and the slot for the bracket advance, then $85:E59B; CMP #$02 and
// the interpreter goes on at $85:E653.
RECOMP_ROUTINE(CODE_85E641_M1X1) {
  RK_ENTER(0x05E641, 4 + 6);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kCampaignProgress));
  RK_JSR_RET(0xE644, kCallee_85E56F, 4 + 4 + 8);
  rk_sty_at(cpu, rk_ea_abs(cpu, kBracketTable));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBracketSlot));
  RK_JSL_RET(0xE64D, kCallee_85E59B, 2);
  rk_cmp_m(cpu, cpu->a, 0x02);
  RK_HAND_OVER(0x85E653);
}
