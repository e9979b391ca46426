// The player-change set-up: each team's live first eleven against the copy
// saved when the match loop closed, the first change kept in the team's
// change word, and the flags of $19D4 from the changed player's record.
#include "recomp/common/kit_extra.h"
#include "recomp/match_setup/match_setup_wram.h"
#include "recomp/match_setup/setup_pages.h"
#include "recomp/modes/modes_wram.h"

using namespace setup_pages;

namespace {

// PHB; PEA $7E00; PLB; PLB: the data bank $7E with the caller's on the stack.
void bank_7e(CpuState *cpu) {
  rk_phb(cpu);
  rk_push16(cpu, 0x7E00);
  rk_plb(cpu);
  rk_plb(cpu);
}

// $83:C71D body. With an 8-bit accumulator the compare takes a one-byte
// immediate and the interpreter goes on at $83:C722.
uint32_t change_setup(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03C71D, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchType));
  rk_cmp_m(cpu, cpu->a, 0x0004);
  if (cpu->flag_m) RK_HAND_OVER(0x83C722);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);  // BCS $C713: no change in the special types
    RK_BLOCK(0x03C713, 3 + 4 + 4 + 6);
    rk_lda(cpu, 0xFFFF);
    rk_sta_at(cpu, rk_ea_abs(cpu, kPlayerChange1));
    rk_sta_at(cpu, rk_ea_abs(cpu, kPlayerChange2));
    RK_RTL(0xC71C);
  }
  RK_BLOCK(0x03C725, 3 + 5 + 4 + 4 + 5 + 2);
  bank_7e(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPlayerChange1));
  if (!cpu->flag_n) {
    RK_BLOCK(0x03C730, 3 + 3 + 3 + 6);
    rk_lda(cpu, kPlayerChange1);
    rk_ldx(cpu, kSavedLineup);
    rk_ldy(cpu, kLineup);
    RK_JSR(0xC739, kCallee_83C74F);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03C73C, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPlayerChange2));
  if (!cpu->flag_n) {
    RK_BLOCK(0x03C741, 3 + 3 + 3 + 6);
    rk_lda(cpu, kPlayerChange2);
    rk_ldx(cpu, kSavedLineupTeam2);
    rk_ldy(cpu, kLineupTeam2);
    RK_JSR(0xC74A, kCallee_83C74F);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03C74D, 4 + 6);
  rk_plb(cpu);
  RK_RTL(0xC74E);
}

// PHA; LDA #$0B; STA $0A; PLA: the inner count of a search.
void inner_count(CpuState *cpu) {
  rk_pha(cpu);
  rk_lda(cpu, 0x0B);
  rk_sta_at(cpu, rk_ea_dp(cpu, kInnerCount));
  rk_pla(cpu);
}

// From `site` (8-bit accumulator, X = the entry): LDA $0000,X; BIT #$20;
// BNE step; LDY other; the inner count; then CMP $0000,Y over the eleven
// entries of the other table. `missing` ends true when an unflagged entry
// is not among them.
#define FIND_ENTRY(site, other, missing)                       \
  do {                                                         \
    RK_BLOCK((site), 4 + 2 + 2);                               \
    rk_lda_at(cpu, rk_ea_absx(cpu, 0x0000));                   \
    rk_bit_imm(cpu, 0x20);                                     \
    if (!cpu->flag_z) break;                                   \
    RK_BLOCK((site) + 7, 4 + 3 + 2 + 3 + 4);                   \
    rk_ldy_at(cpu, rk_ea_dp(cpu, (other)));                    \
    inner_count(cpu);                                          \
    for (;;) {                                                 \
      RK_BLOCK((site) + 15, 4 + 2);                            \
      rk_cmp_at(cpu, rk_ea_absy(cpu, 0x0000));                 \
      if (cpu->flag_z) break;                                  \
      RK_BLOCK((site) + 20, 2 + 5 + 2);                        \
      rk_iny(cpu);                                             \
      rk_dec_at(cpu, rk_ea_dp(cpu, kInnerCount));              \
      if (cpu->flag_z) {                                       \
        (missing) = true;                                      \
        break;                                                 \
      }                                                        \
      rk_branch_taken(cpu);                                    \
    }                                                          \
  } while (0)

}  // namespace

// $83:C71D: both teams' change words from their line-ups, or no change for
// the special match types.
RECOMP_ROUTINE(CODE_83C71D_M0X0) { return change_setup(cpu, __func__); }
RECOMP_ROUTINE(CODE_83C71D_M1X1) { return change_setup(cpu, __func__); }

// $83:C74F: one team's change word (at A) from its saved (X) and live (Y)
// line-ups: the first saved entry gone from the live eleven in the high
// byte, the first live slot holding an entry new to them in the low byte.
RECOMP_ROUTINE(bank_03_C74F_M0X0) {
  RK_ENTER(0x03C74F, 4 + 4 + 4 + 3 + 2 + 3);
  rk_stx_at(cpu, rk_ea_dp(cpu, kSavedLineupPtr));
  rk_sty_at(cpu, rk_ea_dp(cpu, kLiveLineup));
  rk_sta_at(cpu, rk_ea_dp(cpu, kChangeWordPtr));
  rk_sep(cpu, 0x20);
  rk_lda(cpu, 0x0B);
  rk_sta_at(cpu, rk_ea_dp(cpu, kOuterCount));
  for (;;) {
    bool gone = false;
    FIND_ENTRY(0x03C75B, kLiveLineup, gone);  // a saved entry among the live ones
    if (gone) {
      RK_BLOCK(0x03C774, 3);
      rk_branch_taken(cpu);  // BRA $C783
      break;
    }
    rk_branch_taken(cpu);
    RK_BLOCK(0x03C776, 2 + 5 + 2);
    rk_inx(cpu);
    rk_dec_at(cpu, rk_ea_dp(cpu, kOuterCount));
    if (cpu->flag_z) {
      // Every saved entry is still there.
      RK_BLOCK(0x03C77B, 3 + 3 + 6 + 6);
      rk_rep(cpu, 0x20);
      rk_lda(cpu, 0xFFFF);
      rk_sta_at(cpu, rk_ea_dpind(cpu, kChangeWordPtr));
      RK_RTS(0xC782);
    }
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03C783, 3 + 6 + 5 + 2);  // A = the entry that is gone
  rk_ldy(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_dpindy(cpu, kChangeWordPtr));
  rk_lda_at(cpu, rk_ea_dpindy(cpu, kChangeWordPtr));
  bool zero_slot = cpu->flag_z;
  if (!zero_slot) {
    RK_BLOCK(0x03C78C, 2 + 2);
    rk_cmp_m(cpu, cpu->a, 0x0B);
    zero_slot = cpu->flag_z;
  }
  if (zero_slot) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03C7C3, 2 + 5 + 3 + 6);
    rk_lda(cpu, 0x00);
    rk_sta_at(cpu, rk_ea_dpind(cpu, kChangeWordPtr));
    rk_rep(cpu, 0x20);
    RK_RTS(0xC7C9);
  }
  RK_BLOCK(0x03C790, 4 + 2 + 3);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kLiveLineup));
  rk_lda(cpu, 0x0B);
  rk_sta_at(cpu, rk_ea_dp(cpu, kOuterCount));
  for (;;) {
    bool fresh = false;
    FIND_ENTRY(0x03C796, kSavedLineupPtr, fresh);  // a live entry among the saved ones
    if (fresh) {
      // The slot of the new entry: X minus the live line-up's address.
      RK_BLOCK(0x03C7AF, 3 + 2 + 2 + 4 + 3 + 5 + 3 + 6);
      rk_rep(cpu, 0x20);
      rk_txa(cpu);
      rk_sec(cpu);
      rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dp(cpu, kLiveLineup))));
      rk_sep(cpu, 0x20);
      rk_sta_at(cpu, rk_ea_dpind(cpu, kChangeWordPtr));
      rk_rep(cpu, 0x20);
      RK_RTS(0xC7BB);
    }
    rk_branch_taken(cpu);
    RK_BLOCK(0x03C7BC, 2 + 5 + 2);
    rk_inx(cpu);
    rk_dec_at(cpu, rk_ea_dp(cpu, kOuterCount));
    if (cpu->flag_z) {
      RK_BLOCK(0x03C7C1, 3);
      rk_branch_taken(cpu);  // BRA $C77B: every live entry is known
      RK_BLOCK(0x03C77B, 3 + 3 + 6 + 6);
      rk_rep(cpu, 0x20);
      rk_lda(cpu, 0xFFFF);
      rk_sta_at(cpu, rk_ea_dpind(cpu, kChangeWordPtr));
      RK_RTS(0xC782);
    }
    rk_branch_taken(cpu);
  }
}

namespace {

// LDA #bit; TSB $19D4.
void set_flag(CpuState *cpu, uint16_t bit) {
  rk_lda(cpu, bit);
  rk_tsb_at(cpu, rk_ea_abs(cpu, kChangeFlags));
}

// $83:C7CB body. With 8-bit registers the index immediates are one byte
// long and the bytes after them read as ROL abs,X and AND long,X; the
// interpreter goes on at the high byte of AND #$00FF ($83:C7F1).
uint32_t change_flags(CpuState *cpu, const char *name) {
  const bool narrow = cpu->flag_m;
  RK_ENTER_AS(name, 0x03C7CB, 5 + 3 + 3 + 5 + 2);
  rk_stz_at(cpu, rk_ea_abs(cpu, kChangeFlags));
  if (narrow) {
    rk_ldx(cpu, 0x00);
    rk_rol_at(cpu, rk_ea_absx(cpu, 0x90A0));
    rk_and_at(cpu, rk_ea_longx(cpu, 0x1E6CAD));
  } else {
    rk_ldx(cpu, 0x3E00);
    rk_ldy(cpu, kLineup);
    rk_lda_at(cpu, rk_ea_abs(cpu, kPlayerChange1));
  }
  if (cpu->flag_n) {
    RK_BLOCK(0x03C7D9, 3 + 3 + 5 + 2);
    if (narrow) {
      rk_ldx(cpu, 0xC8);
      rk_rol_at(cpu, rk_ea_absx(cpu, 0xA4A0));
      rk_and_at(cpu, rk_ea_longx(cpu, 0x1E6EAD));
    } else {
      rk_ldx(cpu, 0x3EC8);
      rk_ldy(cpu, kLineupTeam2);
      rk_lda_at(cpu, rk_ea_abs(cpu, kPlayerChange2));
    }
    if (cpu->flag_n) {
      RK_BLOCK(0x03C7E4, 6);  // neither team has a change
      RK_RTL(0xC7E4);
    }
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x03C7E5, 3 + 5 + 4 + 4 + 4 + 4 + 3);
  bank_7e(cpu);
  rk_stx_at(cpu, rk_ea_dp(cpu, kRecordBase));
  rk_sty_at(cpu, rk_ea_dp(cpu, kFlagsLineup));
  rk_and_imm(cpu, 0x00FF);
  if (narrow) RK_HAND_OVER(0x83C7F1);
  rk_tay(cpu);  // the changed slot
  rk_lda_at(cpu, rk_ea_dpindy(cpu, kFlagsLineup));
  rk_and_imm(cpu, 0x00FF);
  rk_tax(cpu);
  RK_JSR_RET(0xC7F9, kCallee_83CA79, 6 + 3 + 3 + 2);  // X = the record after the line-up byte's
  rk_lda_at(cpu, rk_ea_absx(cpu, kSquadByte0));
  rk_and_imm(cpu, 0x000F);
  rk_cmp_m(cpu, cpu->a, 0x0007);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x03C807, 3 + 8);
    set_flag(cpu, 0x8000);
  }
  RK_BLOCK(0x03C80D, 6 + 3 + 3 + 2);
  rk_lda_at(cpu, rk_ea_absx(cpu, kSquadByte4));
  rk_and_imm(cpu, 0x000F);
  rk_cmp_m(cpu, cpu->a, 0x0007);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x03C818, 3 + 8);
    set_flag(cpu, 0x4000);
  }
  RK_BLOCK(0x03C81E, 5 + 3 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kFixedWord));
  rk_and_imm(cpu, 0x00F0);
  RK_JSR_RET(0xC824, kCallee_83CA74, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 0x0007);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x03C82C, 3 + 8);
    set_flag(cpu, 0x2000);
  }
  RK_BLOCK(0x03C832, 4 + 3);
  rk_stz_at(cpu, rk_ea_dp(cpu, 0x00));
  rk_ldy(cpu, 0x0004);
  for (;;) {
    RK_BLOCK(0x03C837, 6 + 3 + 2 + 4 + 4 + 6 + 3 + 6);  // one byte's two nibbles
    rk_lda_at(cpu, rk_ea_absx(cpu, 0x0000));
    rk_and_imm(cpu, 0x000F);
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_dp(cpu, 0x00));
    rk_sta_at(cpu, rk_ea_dp(cpu, 0x00));
    rk_lda_at(cpu, rk_ea_absx(cpu, 0x0000));
    rk_and_imm(cpu, 0x00F0);
    RK_JSR_RET(0xC848, kCallee_83CA74, 2 + 4 + 4 + 2 + 2 + 2);
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_dp(cpu, 0x00));
    rk_sta_at(cpu, rk_ea_dp(cpu, 0x00));
    rk_inx(cpu);
    rk_dey(cpu);
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03C854, 6 + 3 + 2 + 4 + 3 + 2);  // plus byte 4's low nibble
  rk_lda_at(cpu, rk_ea_absx(cpu, 0x0000));
  rk_and_imm(cpu, 0x000F);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, 0x00));
  rk_cmp_m(cpu, cpu->a, 0x003F);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x03C862, 3 + 8);
    set_flag(cpu, 0x1000);
  }
  RK_BLOCK(0x03C868, 4 + 6);
  rk_plb(cpu);
  RK_RTL(0xC869);
}

}  // namespace

// $83:C7CB: the flags of $19D4 from the squad record that goes with the
// first team's changed slot (the record after the line-up byte's).
RECOMP_ROUTINE(CODE_83C7CB_M0X0) { return change_flags(cpu, __func__); }
RECOMP_ROUTINE(CODE_83C7CB_M1X1) { return change_flags(cpu, __func__); }
