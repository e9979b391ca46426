// The player pages of both teams from their line-ups: each of the eleven
// pages of a team takes its slot, team pages, sprite tile word and control
// bit and, when its line-up byte names a squad record in play, the ratings,
// looks and position code of that record. The condition step then lowers
// `speed` and raises `inverse` of a player whose condition byte doubled
// minus 4 is negative (0 and 1 in the squad data), clamped to 0 and 9.
#include "recomp/common/kit_extra.h"
#include "recomp/match_setup/match_setup_wram.h"
#include "recomp/match_setup/setup_pages.h"
#include "recomp/team_panels/team_panels_wram.h"
#include "recomp/campaign/campaign_wram.h"

using namespace setup_pages;

namespace {

// $83:C94F body. With 8-bit registers LDA #$0E00 reads as LDA #$00 and the
// bytes after it as ASL, ORA, PEI and TRB on other cells, up to the high
// byte of LDA #$0000 at $83:C96E; with 8-bit index registers LDX #$3DF6
// reads as LDX #$F6 and the bytes after it as AND $C520,X, CMP #$00A9 and
// ORA $128D, up to the high byte of STA $0012 at $83:C986. The interpreter
// goes on there.
uint32_t player_pages(CpuState *cpu, const char *name) {
  const bool narrow = cpu->flag_m;
  RK_ENTER_AS(name, 0x03C94F,
              3 + 5 + 4 + 4 + (narrow ? 2 + 6 + 2 + 4 + 2 + 6 + 5 + 6 + 4 + 6 : 3 * (3 + 4) + 4 + 5 + 2 + 7 + 3 + 4 + 3 + 2 + 5 + 3 + 3 + 6));
  rk_phb(cpu);
  rk_push16(cpu, 0x7E00);  // PEA $7E00; PLB; PLB: the data bank $7E
  rk_plb(cpu);
  rk_plb(cpu);
  if (narrow) {
    rk_lda(cpu, kTeam2Page);
    {
      const RkEa e = rk_ea_abs(cpu, campaign_wram::kSwapCountdown);  // ASL $1285
      rk_wr8(cpu, e, rk_asl8(cpu, rk_rd8(cpu, e)));
    }
    rk_lda(cpu, kTeam1Page);
    rk_ora_at(cpu, rk_ea_abs(cpu, 0x0C85));
    rk_lda(cpu, 0xD40F);
    rk_push16(cpu, rk_rd16(cpu, rk_ea_dp(cpu, 0x85)));  // PEI ($85)
    {
      const RkEa e = rk_ea_dp(cpu, 0x64);  // TRB $64
      rk_wr8(cpu, e, rk_trb8(cpu, (uint8_t)cpu->a, rk_rd8(cpu, e)));
    }
    {
      const RkEa e = rk_ea_abs(cpu, 0xA4AD);  // ASL $A4AD
      rk_wr8(cpu, e, rk_asl8(cpu, rk_rd8(cpu, e)));
    }
    rk_ora_at(cpu, rk_ea_abs(cpu, 0x260A));
    {
      const RkEa e = rk_ea_abs(cpu, 0x00A9);  // ASL $00A9
      rk_wr8(cpu, e, rk_asl8(cpu, rk_rd8(cpu, e)));
    }
    RK_HAND_OVER(0x83C96E);
  }
  // Team 1, its words through the direct page.
  rk_lda(cpu, kTeam2Page);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPagesOtherTeam));
  rk_lda(cpu, kTeam1Page);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPagesOwnTeam));
  rk_lda(cpu, 0xD40F);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPagesSlotBytes));
  rk_stz_at(cpu, rk_ea_dp(cpu, kPagesControlBit));
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Control));
  rk_asl_a(cpu);
  rk_rol_at(cpu, rk_ea_dp(cpu, kPagesControlBit));
  rk_lda(cpu, 0x0000);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPagesTile));
  rk_lda(cpu, 0x0500);
  rk_tcd(cpu);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kTeam1Id));
  rk_lda(cpu, kLineup);
  rk_ldx(cpu, 0x3DF6);  // the squad records minus 10
  if (cpu->flag_x) {
    rk_and_at(cpu, rk_ea_absx(cpu, 0xC520));
    rk_cmp_m(cpu, cpu->a, 0x00A9);
    rk_ora_at(cpu, rk_ea_abs(cpu, 0x128D));
    RK_HAND_OVER(0x83C986);
  }
  RK_JSR_RET(0xC97E, kCallee_83C9C5, 3 * (3 + 5) + 5 + 5 + 2 + 8 + 3 + 5 + 3 + 2 + 5 + 3 + 3 + 6);
  // Team 2, its words absolute.
  rk_lda(cpu, kTeam1Page);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPagesOtherTeam));
  rk_lda(cpu, 0xD423);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPagesSlotBytes));
  rk_lda(cpu, kTeam2Page);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPagesOwnTeam));
  rk_stz_at(cpu, rk_ea_abs(cpu, kPagesControlBit));
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam2Control));
  rk_asl_a(cpu);
  rk_rol_at(cpu, rk_ea_abs(cpu, kPagesControlBit));
  rk_lda(cpu, 0x0208);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPagesTile));
  rk_lda(cpu, 0x1000);
  rk_tcd(cpu);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kTeam2Id));
  rk_ldx(cpu, 0x3EBE);
  rk_lda(cpu, kLineupTeam2);
  RK_JSR_RET(0xC9B0, kCallee_83C9C5, 2 * (3 + 5) + 3 + 2 + 4 + 6);
  // The goalkeepers' tile words replace what the passes wrote.
  rk_lda(cpu, 0x0800);
  rk_sta_at(cpu, rk_ea_abs(cpu, kKeeper1TileWord));
  rk_lda(cpu, 0x0A08);
  rk_sta_at(cpu, rk_ea_abs(cpu, kKeeper2TileWord));
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  rk_plb(cpu);
  RK_RTL(0xC9C4);
}

// From $83:CA92 (8-bit accumulator, A = the condition, D = the page).
#define CONDITION_FROM_A()                                     \
  do {                                                         \
    rk_asl_a(cpu);                                             \
    rk_sec(cpu);                                               \
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x04));               \
    if (!cpu->flag_n) {                                        \
      rk_branch_taken(cpu); /* BPL $CAB0: no step */           \
      RK_BLOCK(0x03CAB0, 6);                                   \
      RK_RTL(0xCAB0);                                          \
    }                                                          \
    RK_BLOCK(0x03CA98, 3 + 2 + 3 + 2);                         \
    rk_sta_at(cpu, rk_ea_dp(cpu, kConditionStep));             \
    rk_clc(cpu);                                               \
    rk_adc_at(cpu, rk_ea_dp(cpu, kSpeed));                     \
    if (cpu->flag_n) {                                         \
      RK_BLOCK(0x03CA9F, 2);                                   \
      rk_lda(cpu, 0x00);                                       \
    } else {                                                   \
      rk_branch_taken(cpu);                                    \
    }                                                          \
    RK_BLOCK(0x03CAA1, 3 + 3 + 2 + 3 + 2 + 2);                 \
    rk_sta_at(cpu, rk_ea_dp(cpu, kSpeed));                     \
    rk_lda_at(cpu, rk_ea_dp(cpu, kInverse));                   \
    rk_sec(cpu);                                               \
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dp(cpu, kConditionStep)))); \
    rk_cmp_m(cpu, cpu->a, 0x09);                               \
    if (!cpu->flag_c) {                                        \
      rk_branch_taken(cpu);                                    \
    } else {                                                   \
      RK_BLOCK(0x03CAAC, 2);                                   \
      rk_lda(cpu, 0x09);                                       \
    }                                                          \
    RK_BLOCK(0x03CAAE, 3);                                     \
    rk_sta_at(cpu, rk_ea_dp(cpu, kInverse));                   \
    RK_BLOCK(0x03CAB0, 6); /* the branch's target as well */   \
    RK_RTL(0xCAB0);                                            \
  } while (0)

// $83:CA8F body: X = the squad record (below 256 with 8-bit index registers).
uint32_t condition_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03CA8F, 4 + 2 + 2 + 2 + 2);
  rk_lda_at(cpu, rk_ea_absx(cpu, kSquadCondition));
  CONDITION_FROM_A();
}

}  // namespace

// $83:C94F: both teams' player pages from their line-ups and squad records.
RECOMP_ROUTINE(CODE_83C94F_M0X0) { return player_pages(cpu, __func__); }
RECOMP_ROUTINE(CODE_83C94F_M0X1) { return player_pages(cpu, __func__); }
RECOMP_ROUTINE(CODE_83C94F_M1X1) { return player_pages(cpu, __func__); }

// $83:C9C5: one team's eleven pages (D = the first page; A = the line-up,
// X = the squad records minus 10, Y = the team number word).
RECOMP_ROUTINE(bank_03_C9C5_M0X0) {
  RK_ENTER(0x03C9C5, 6 * 5 + 3);
  rk_stz_at(cpu, rk_ea_abs(cpu, kPageSlot));
  rk_sty_at(cpu, rk_ea_abs(cpu, kTeamNumber));
  rk_sta_at(cpu, rk_ea_abs(cpu, kPagesLineup));
  rk_stx_at(cpu, rk_ea_abs(cpu, kRecordsBase));
  rk_lda(cpu, 0x000B);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPagesLeft));
  for (;;) {
    RK_BLOCK(0x03C9D7, 5 + 4 + 5 + 4 + 5 + 6 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kPagesTile));
    rk_sta_at(cpu, rk_ea_dp(cpu, kTileWord));
    rk_lda_at(cpu, rk_ea_abs(cpu, kPageSlot));
    rk_sta_at(cpu, rk_ea_dp(cpu, kSlot));
    rk_ldy_at(cpu, rk_ea_abs(cpu, kPagesLineup));
    rk_lda_at(cpu, rk_ea_dpindy(cpu, kSlot));  // the slot's line-up byte
    rk_bit_imm(cpu, 0x0020);
    if (cpu->flag_z) {
      RK_BLOCK(0x03C9EB, 3 + 2 + 6);
      rk_and_imm(cpu, 0x001F);  // the roster index
      rk_tax(cpu);
      RK_JSR_RET(0xC9EF, kCallee_83CA79, 3 + 4 + 2 + 2);
      rk_sep(cpu, 0x20);
      rk_lda_at(cpu, rk_ea_absx(cpu, kSquadByte7));
      rk_and_imm(cpu, 0x88);
      if (cpu->flag_z) {
        RK_BLOCK(0x03C9FB, 4 + 2 + 3 + 4 + 6);
        rk_lda_at(cpu, rk_ea_absx(cpu, kSquadByte0));
        rk_and_imm(cpu, 0x0F);
        rk_sta_at(cpu, rk_ea_dp(cpu, kSpeed));
        rk_lda_at(cpu, rk_ea_absx(cpu, kSquadByte0));
        RK_JSR_RET(0xCA05, kCallee_83CA74, 2 + 2 + 2 + 3 + 8);
        rk_set_am(cpu, rk_eor8(cpu, (uint8_t)cpu->a, 0xFF));  // 9 - the acceleration rating
        rk_sec(cpu);
        rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x09));
        rk_sta_at(cpu, rk_ea_dp(cpu, kInverse));
        RK_JSL_RET(0xCA0F, kCallee_83CA8F, 4 + 6);
        rk_lda_at(cpu, rk_ea_absx(cpu, kSquadByte2));
        RK_JSR_RET(0xCA16, kCallee_83CA74, 3 + 4 + 2 + 3 + 4 + 3 + 4 + 6);
        rk_sta_at(cpu, rk_ea_dp(cpu, kSkill));
        rk_lda_at(cpu, rk_ea_absx(cpu, kSquadByte5));
        rk_asl_a(cpu);
        rk_sta_at(cpu, rk_ea_dp(cpu, kLooks56));
        rk_lda_at(cpu, rk_ea_abs(cpu, kTeamNumber));
        rk_sta_at(cpu, rk_ea_dp(cpu, kTeamByte));
        rk_lda_at(cpu, rk_ea_absx(cpu, kSquadByte4));
        RK_JSR_RET(0xCA29, kCallee_83CA74, 3 + 4 + 2 + 2 + 2 + 2 + 3 + 3 + 3 + 2);
        rk_sta_at(cpu, rk_ea_dp(cpu, kPosition));
        rk_lda_at(cpu, rk_ea_absx(cpu, kSquadByte6));  // four times the skin tone
        rk_lsr_a(cpu);
        rk_and_imm(cpu, 0x78);
        rk_lsr_a(cpu);
        rk_clc(cpu);
        rk_adc_at(cpu, rk_ea_dp(cpu, kTileHigh));
        rk_sta_at(cpu, rk_ea_dp(cpu, kTileHigh));
        rk_lda_at(cpu, rk_ea_dp(cpu, kSlot));
        if (!cpu->flag_z) {
          RK_BLOCK(0x03CA3E, 5 + 5 + 3 + 3);
          rk_ldy_at(cpu, rk_ea_abs(cpu, kPagesSlotBytes));
          rk_lda_at(cpu, rk_ea_dpindy(cpu, kSlot));  // the slot's byte
          rk_ora_at(cpu, rk_ea_dp(cpu, kSlotMerge));
          rk_sta_at(cpu, rk_ea_dp(cpu, kSlotMerge));
        } else {
          rk_branch_taken(cpu);  // the goalkeeper's slot
        }
      } else {
        rk_branch_taken(cpu);  // a record out of play
      }
      RK_BLOCK(0x03CA47, 3);
      rk_rep(cpu, 0x20);
    } else {
      rk_branch_taken(cpu);  // no squad record for the slot
    }
    RK_BLOCK(0x03CA49, 5 + 4 + 5 + 4 + 5 + 7 + 8 + 5 + 2 + 3 + 5 + 2 + 2 + 3 + 2 + 8 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kPagesOwnTeam));
    rk_sta_at(cpu, rk_ea_dp(cpu, kOwnTeamPage));
    rk_lda_at(cpu, rk_ea_abs(cpu, kPagesOtherTeam));
    rk_sta_at(cpu, rk_ea_dp(cpu, kOtherTeamPage));
    rk_lda_at(cpu, rk_ea_abs(cpu, kPagesControlBit));
    rk_tsb_at(cpu, rk_ea_dp(cpu, kPageFlags));
    rk_inc_at(cpu, rk_ea_abs(cpu, kPageSlot));
    rk_lda_at(cpu, rk_ea_abs(cpu, kPagesTile));
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0020));
    rk_sta_at(cpu, rk_ea_abs(cpu, kPagesTile));
    rk_tdc(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0100));
    rk_tcd(cpu);
    rk_dec_at(cpu, rk_ea_abs(cpu, kPagesLeft));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      break;
    }
    RK_BLOCK(0x03CA70, 3);  // JMP $C9D7
  }
  RK_BLOCK(0x03CA73, 6);
  RK_RTS(0xCA73);
}

// $83:CA8F: the condition step from byte 8 of the squad record at X.
RECOMP_ROUTINE(CODE_83CA8F_M1X0) { return condition_step(cpu, __func__); }
RECOMP_ROUTINE(CODE_83CA8F_M1X1) { return condition_step(cpu, __func__); }

// $83:CA92: the condition step with the condition byte already in A.
RECOMP_ROUTINE(CODE_83CA92_M1X1) {
  RK_ENTER(0x03CA92, 2 + 2 + 2 + 2);
  CONDITION_FROM_A();
}
