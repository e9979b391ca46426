// The campaign screens' entries in bank $85 and the team table look-ups:
// each runs its first few instructions with 8-bit registers (the stores of
// its arguments into the direct page, a test of the campaign kind, a pushed
// D) and leaves the rest of the screen code to the interpreter, or forwards
// to another routine, or returns at once.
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

namespace {

// Direct-page cells the entries store their arguments in.
enum ScreenArgs : uint8_t {
  kArgX = 0x02,
  kArgY = 0x04,
  kArgA = 0x06,
  kArgClear = 0x10,
  kArgIndex = 0x18,
  kArgA1A = 0x1A,
  kArgTableB = 0x1C,
  kArgTableA = 0x1E,
  kScreenFlags = 0x30,
  kKindShift = 0x89,
  kKindBits = 0xD0,
};

// The team look-ups' direct-page cells.
enum TeamCells : uint8_t {
  kTeamByteLong = 0x00,
  kTeamByte = 0x02,
  kTeamClearA = 0x10,
  kTeamClearB = 0x12,
  kTeamHalfSource = 0x14,
  kTeamPointer = 0x20,
  kTeamIndex = 0x26,
  kTeamFlags = 0x6B,
  kTeamKindBits = 0xD0,
  kTeamListPointer = 0xC1,
};

// Low work RAM the entries write through the data bank.
constexpr uint16_t kScratchD = 0x0008;  // the low byte of D ($85:C77B)

// DP $06 := A, $02 := X, $04 := Y: the argument stores that the entries
// $85:BEA5, $85:BF05, $85:BF4C and $85:BF87 open with.
void store_args(CpuState *cpu) {
  rk_sta_at(cpu, rk_ea_dp(cpu, kArgA));
  rk_stx_at(cpu, rk_ea_dp(cpu, kArgX));
  rk_sty_at(cpu, rk_ea_dp(cpu, kArgY));
}

// $85:BF05, $85:BF4C, $85:BF87: the argument stores and A := 0.
uint32_t args_entry(CpuState *cpu, const char *name, uint32_t entry) {
  RK_ENTER_AS(name, entry & 0x7FFFFF, 3 + 3 + 3 + 2);
  store_args(cpu);
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(entry + 8);
}

// PHD; LDA #$00: the entries that push D before their screen code.
uint32_t push_d_entry(CpuState *cpu, const char *name, uint32_t entry) {
  RK_ENTER_AS(name, entry & 0x7FFFFF, 4 + 2);
  rk_phd(cpu);
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(entry + 3);
}

// LDA dp $30; BIT #mask: the flag tests $85:C549 and $85:C5EA.
uint32_t flag_test(CpuState *cpu, const char *name, uint32_t entry, uint8_t mask) {
  RK_ENTER_AS(name, entry & 0x7FFFFF, 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kScreenFlags));
  rk_bit_imm(cpu, mask);
  RK_HAND_OVER(entry + 4);
}

// $85:C230: a bare RTL.
uint32_t bare_rtl(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x05C230, 6);
  RK_RTL(0xC230);
}

// $85:C6DF with the carry set: the work block $00/$02 from the tables by Y,
// $10 and $12 cleared, A := 0, and the branch into the kind test of
// $85:C675 at $85:C678; the interpreter goes on after it.
uint32_t team_block(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x05C6DF, 5 + 3 + 2 + 5 + 3 + 3 + 3 + 2 + 2);
  rk_lda_at(cpu, rk_ea_absy(cpu, campaign::kTeamBlockTable));
  rk_sta_at(cpu, rk_ea_dp(cpu, kTeamByte));
  rk_ldx(cpu, cpu->y);
  rk_lda_at(cpu, rk_ea_longx(cpu, campaign::kTeamBlockTableLong));
  rk_sta_at(cpu, rk_ea_dp(cpu, kTeamByteLong));
  rk_stz_at(cpu, rk_ea_dp(cpu, kTeamClearB));
  rk_stz_at(cpu, rk_ea_dp(cpu, kTeamClearA));
  rk_lda(cpu, 0x00);
  // BCS $C678. The carry is clear only where a hook at the entry cleared
  // it: the interpreter then takes the self-call at $85:C6F3.
  if (!cpu->flag_c) RK_HAND_OVER(0x85C6F3);
  rk_branch_taken(cpu);
  RK_BLOCK(0x05C678, 2);
  rk_bit_imm(cpu, 0x02);
  RK_HAND_OVER(0x85C67A);
}

// $85:C6F5 with the carry set: the work block for Y = dp $26 ($85:C6DF,
// which comes back from the interpreter's kind test), the half-index byte
// for A = dp $26, and the team comparison for X = dp $14 / 2.
uint32_t team_lookup(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x05C6F5, 3 + 8);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kTeamIndex));
  RK_JSL_RET_WIDTHS(0xC6F7, kCallee_85C6DF, 1, 1, 3 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kTeamIndex));
  RK_JSR_RET_WIDTHS(0xC6FD, kCallee_85C760, 1, 1, 3 + 2 + 2 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kTeamHalfSource));
  rk_lsr_a(cpu);
  rk_tax(cpu);
  RK_JSR_RET_WIDTHS(0xC704, kCallee_85C174, 1, 1, 2);
  rk_cmp_m(cpu, cpu->a, 0x00);
  RK_HAND_OVER(0x85C709);
}

}  // namespace

// $85:B27A: dp $18 := X, and for 2 x Y (8-bit) the bytes of $82:FB0B and
// $82:F817 into dp $1E and $1C; A := 6.
RECOMP_ROUTINE(CODE_85B27A_M1X1) {
  RK_ENTER(0x05B27A, 3 + 2 + 2 + 2 + 5 + 3 + 5 + 3 + 2);
  rk_stx_at(cpu, rk_ea_dp(cpu, kArgIndex));
  rk_tya(cpu);
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, campaign::kTeamByteTableA));
  rk_sta_at(cpu, rk_ea_dp(cpu, kArgTableA));
  rk_lda_at(cpu, rk_ea_longx(cpu, campaign::kTeamByteTableB));
  rk_sta_at(cpu, rk_ea_dp(cpu, kArgTableB));
  rk_lda(cpu, 0x06);
  RK_HAND_OVER(0x85B28D);
}

namespace {

// $85:B28E: dp $1A := A (a word with a 16-bit accumulator), Y := 8.
uint32_t store_1a(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x05B28E, 3 + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kArgA1A));
  rk_ldy(cpu, 0x08);
  RK_HAND_OVER(0x85B292);
}

}  // namespace

// $85:B28E: dp $1A := A (a word with a 16-bit accumulator), Y := 8.
RECOMP_ROUTINE(CODE_85B28E_M0X1) { return store_1a(cpu, __func__); }
RECOMP_ROUTINE(CODE_85B28E_M1X1) { return store_1a(cpu, __func__); }

// $85:B2C0: the object pool's entry $A4:D3C5, then D pushed and A := 0.
RECOMP_ROUTINE(CODE_85B2C0_M1X1) {
  RK_ENTER(0x05B2C0, 8);
  RK_JSL_RET_WIDTHS(0xB2C0, kCallee_A4D3C5, 1, 1, 4 + 2);
  rk_phd(cpu);
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0x85B2C7);
}

// $85:B2DE: the kind byte's bits set in dp $D0, dp $89 shifted left. The
// three instructions end at $85:B2E5, where the interpreter goes on.
RECOMP_ROUTINE(CODE_85B2DE_M1X1) {
  RK_ENTER(0x05B2DE, 4 + 5 + 5);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCompKind));
  rk_tsb_at(cpu, rk_ea_dp(cpu, kKindBits));
  rk_asl_at(cpu, rk_ea_dp(cpu, kKindShift));
  RK_HAND_OVER(0x85B2E5);
}

// $85:B375: a screen entry that saves the direct page before its screen code
// (8-bit registers).
RECOMP_ROUTINE(CODE_85B375_M1X1) { return push_d_entry(cpu, __func__, 0x85B375); }

// $85:B3A6: the long entry of the campaign step $85:D88E.
RECOMP_ROUTINE(CODE_85B3A6_M1X1) {
  RK_ENTER(0x05B3A6, 8);
  RK_JSL_RET(0xB3A6, kCallee_85D88E, 6);
  RK_RTL(0xB3AA);
}

// $85:B3AB: the campaign register filled ($85:DDB5), the settings entry
// $85:A693, the match set index cleared, D pushed and A := 0.
RECOMP_ROUTINE(CODE_85B3AB_M1X1) {
  RK_ENTER(0x05B3AB, 6);
  RK_JSR_RET_WIDTHS(0xB3AB, kCallee_85DDB5, 1, 1, 8);
  RK_JSL_RET_WIDTHS(0xB3AE, kCallee_85A693, 1, 1, 4 + 4 + 2);
  rk_stz_at(cpu, rk_ea_abs(cpu, kMatchSetIndex));
  rk_phd(cpu);
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0x85B3B8);
}

// $85:B918: the long entry of $85:B91C.
RECOMP_ROUTINE(CODE_85B918_M1X1) {
  RK_ENTER(0x05B918, 6);
  RK_JSR_RET(0xB918, kCallee_85B91C, 6);
  RK_RTL(0xB91B);
}

// $85:B91C: A := 0.
RECOMP_ROUTINE(bank_05_B91C_M1X1) {
  RK_ENTER(0x05B91C, 2);
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0x85B91E);
}

// $85:B95D: a screen entry that saves the direct page before its screen code
// (8-bit registers).
RECOMP_ROUTINE(CODE_85B95D_M1X1) { return push_d_entry(cpu, __func__, 0x85B95D); }

// $85:BE7C and $85:BF5C: screen code that runs whole in the interpreter,
// inside this frame.
RECOMP_ROUTINE(CODE_85BE7C_M1X1) {
  static RecompAuditRef rk_audit_;
  RkFrame rk_f_;
  uint32_t rk_code_ = 0;
  if (rk_prologue(cpu, &rk_f_, __func__, 0x05BE7C, &rk_code_, &rk_audit_)) return rk_code_;
  rk_leave(&rk_f_);
  return bridge_scoped(cpu, 0x85BE7C, 0x85BE7C, rk_f_.entry_s, rk_f_.entry_kind == 3 ? 3 : 2);
}
RECOMP_ROUTINE(CODE_85BF5C_M1X1) {
  static RecompAuditRef rk_audit_;
  RkFrame rk_f_;
  uint32_t rk_code_ = 0;
  if (rk_prologue(cpu, &rk_f_, __func__, 0x05BF5C, &rk_code_, &rk_audit_)) return rk_code_;
  rk_leave(&rk_f_);
  return bridge_scoped(cpu, 0x85BF5C, 0x85BF5C, rk_f_.entry_s, rk_f_.entry_kind == 3 ? 3 : 2);
}

// $85:BEA5: the argument stores, dp $10 cleared, A := 0.
RECOMP_ROUTINE(CODE_85BEA5_M1X1) {
  RK_ENTER(0x05BEA5, 3 + 3 + 3 + 3 + 2);
  store_args(cpu);
  rk_stz_at(cpu, rk_ea_dp(cpu, kArgClear));
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0x85BEAF);
}

// $85:BF05: the argument stores and A := 0 (8-bit registers).
RECOMP_ROUTINE(CODE_85BF05_M1X1) { return args_entry(cpu, __func__, 0x85BF05); }
// $85:BF4C: the argument stores and A := 0 (8-bit registers).
RECOMP_ROUTINE(CODE_85BF4C_M1X1) { return args_entry(cpu, __func__, 0x85BF4C); }
// $85:BF87: the argument stores and A := 0 (8-bit registers).
RECOMP_ROUTINE(CODE_85BF87_M1X1) { return args_entry(cpu, __func__, 0x85BF87); }

// $85:C001: A compared with 3.
RECOMP_ROUTINE(CODE_85C001_M1X1) {
  RK_ENTER(0x05C001, 2);
  rk_cmp_m(cpu, cpu->a, 0x03);
  RK_HAND_OVER(0x85C003);
}

// $85:C037: X := $1658; step 0 loads A := 1, any other step is compared
// with 2.
RECOMP_ROUTINE(CODE_85C037_M1X1) {
  RK_ENTER(0x05C037, 4 + 4 + 2);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kCampaignScreenX));
  rk_lda_at(cpu, rk_ea_abs(cpu, kCampaignSelector));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x05C044, 2);
    rk_cmp_m(cpu, cpu->a, 0x02);
    RK_HAND_OVER(0x85C046);
  }
  RK_BLOCK(0x05C03F, 2);
  rk_lda(cpu, 0x01);
  RK_HAND_OVER(0x85C041);
}

// $85:C058: A := the kind byte; SEP #$02 sets Z.
RECOMP_ROUTINE(CODE_85C058_M1X1) {
  RK_ENTER(0x05C058, 4 + 3);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCompKind));
  rk_sep(cpu, 0x02);
  RK_HAND_OVER(0x85C05D);
}

// $85:C0F0: the match type cleared, A := 0.
RECOMP_ROUTINE(CODE_85C0F0_M1X1) {
  RK_ENTER(0x05C0F0, 4 + 2);
  rk_stz_at(cpu, rk_ea_abs(cpu, kMatchType));
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0x85C0F5);
}

// $85:C230: a bare RTL.
RECOMP_ROUTINE(CODE_85C230_M0X0) { return bare_rtl(cpu, __func__); }
RECOMP_ROUTINE(CODE_85C230_M1X1) { return bare_rtl(cpu, __func__); }
// $85:C249: a screen entry that saves the direct page before its screen code
// (8-bit registers).
RECOMP_ROUTINE(CODE_85C249_M1X1) { return push_d_entry(cpu, __func__, 0x85C249); }
// $85:C549: tests bit 1 of the direct-page byte $30 (8-bit registers).
RECOMP_ROUTINE(CODE_85C549_M1X1) { return flag_test(cpu, __func__, 0x85C549, 0x02); }
// $85:C5EA: tests bit 2 of the direct-page byte $30 (8-bit registers).
RECOMP_ROUTINE(CODE_85C5EA_M1X1) { return flag_test(cpu, __func__, 0x85C5EA, 0x04); }

// $85:C675: the kind byte tested for bit 1 (the block at $85:C678 is also
// where $85:C6DF branches).
RECOMP_ROUTINE(CODE_85C675_M1X1) {
  RK_ENTER(0x05C675, 4);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCompKind));
  RK_BLOCK(0x05C678, 2);
  rk_bit_imm(cpu, 0x02);
  RK_HAND_OVER(0x85C67A);
}

// $85:C6DF and $85:C6F5 with the carry clear reach the long call at
// $85:C6F7 with the carry still clear and the same Y, so they call
// themselves without end: those entries hand over at once, and the
// interpreter's recursion on the emulated stack stays under the watchdog
// (a native self-call would nest host frames instead).
RECOMP_ROUTINE(CODE_85C6DF_M1X1) {
  if (!cpu->flag_c) {
    RK_ENTER_HAND_OVER(0x85C6DF);
  }
  return team_block(cpu, __func__);
}
RECOMP_ROUTINE(CODE_85C6F5_M1X1) {
  if (!cpu->flag_c) {
    RK_ENTER_HAND_OVER(0x85C6F5);
  }
  return team_lookup(cpu, __func__);
}

// $85:C760: the byte of $8B:F7AB for A / 2 (the carry takes bit 0).
RECOMP_ROUTINE(bank_05_C760_M1X1) {
  RK_ENTER(0x05C760, 2 + 2 + 5 + 2);
  rk_lsr_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, campaign::kHalfIndexTable));
  rk_and_imm(cpu, 0xFF);
  RK_HAND_OVER(0x85C768);
}

// $85:C174: X pushed; the kind byte's bits set in dp $D0; the byte the two
// pointers give is compared with the home team's number: A := 1 when they
// are equal, 0 when not.
RECOMP_ROUTINE(bank_05_C174_M1X1) {
  RK_ENTER(0x05C174, 3 + 4 + 2 + 5 + 5 + 5 + 4 + 2);
  rk_phx(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCompKind));
  rk_bit_imm(cpu, 0x02);
  rk_tsb_at(cpu, rk_ea_dp(cpu, kTeamKindBits));
  rk_ora_at(cpu, rk_ea_dpind(cpu, kTeamPointer));
  const uint8_t listed = rk_rd8(cpu, rk_ea_dpindy(cpu, kTeamListPointer));
  rk_set_am(cpu, rk_eor8(cpu, (uint8_t)cpu->a, listed));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kTeam1Id));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x05C18A, 2);
    rk_lda(cpu, 0x01);
    RK_HAND_OVER(0x85C18C);
  }
  RK_BLOCK(0x05C185, 2);
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0x85C187);
}

// $85:C77B: X pushed, $85:C79B, then the low byte of D into $0008, D
// pushed and A := 0.
RECOMP_ROUTINE(CODE_85C77B_M1X1) {
  RK_ENTER(0x05C77B, 3 + 8);
  rk_phx(cpu);
  RK_JSL_RET_WIDTHS(0xC77C, kCallee_85C79B, 1, 1, 2 + 4 + 4 + 2);
  rk_tdc(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kScratchD));
  rk_phd(cpu);
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0x85C787);
}

// $85:C79B: X and D pushed, A := 0.
RECOMP_ROUTINE(CODE_85C79B_M1X1) {
  RK_ENTER(0x05C79B, 3 + 4 + 2);
  rk_phx(cpu);
  rk_phd(cpu);
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0x85C79F);
}

// $85:C7E4: A and dp $0C stored at $0000 + X and $000C + X; A := dp $08 +
// $18.
RECOMP_ROUTINE(CODE_85C7E4_M1X1) {
  RK_ENTER(0x05C7E4, 5 + 3 + 5 + 3 + 2 + 2);
  rk_sta_at(cpu, rk_ea_absx(cpu, 0x0000));
  rk_lda_at(cpu, rk_ea_dp(cpu, 0x0C));
  rk_sta_at(cpu, rk_ea_absx(cpu, 0x000C));
  rk_lda_at(cpu, rk_ea_dp(cpu, 0x08));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x18));
  RK_HAND_OVER(0x85C7F1);
}
