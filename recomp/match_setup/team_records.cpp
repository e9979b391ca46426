// The team records before a kick-off or restart: both teams' parameters
// from the set tables of the data bank, the class extremes of each team's
// outfield players and the side that takes the kick-off.
#include "recomp/common/kit_extra.h"
#include "recomp/match_setup/match_setup_wram.h"
#include "recomp/match_setup/setup_teams.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/team_panels/team_panels_wram.h"

using namespace setup_teams;

namespace {

// One pass of $83:C2FF over the ten outfield pages: the block sites of the
// pass, the start value of the running words, the branch that skips a page
// (BPL in the first pass, BMI in the second) and the words and bit it sets.
struct ClassPass {
  uint32_t loop, cls, c1, c2, c3, mark, next;
  uint16_t start;
  bool take_when_negative;    // first pass: taken when v - running has bit 15 set
  uint8_t word3, word2, word1;  // the pages taken, by class
  bool invert;                // second pass: control bit 14 inverted, not set
};

}  // namespace

// $83:C2EE: the class extremes of team 1, then of team 2; D = 0 after.
// With 8-bit registers LDA #$0D00 reads as LDA #$00 and ORA $FF20, the JSR
// as REP #$A9, and the interpreter goes on at $83:C2F5.
RECOMP_ROUTINE(CODE_83C2EE_M0X0) {
  RK_ENTER(0x03C2EE, 3 + 6);
  rk_lda(cpu, kTeam1Page);
  RK_JSR_RET(0xC2F1, kCallee_83C2FF, 3 + 6);
  rk_lda(cpu, kTeam2Page);
  RK_JSR_RET(0xC2F7, kCallee_83C2FF, 3 + 2 + 6);
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  RK_RTL(0xC2FE);
}
RECOMP_ROUTINE(CODE_83C2EE_M1X1) {
  RK_ENTER(0x03C2EE, 2 + 4 + 3);
  rk_lda(cpu, 0x00);
  rk_ora_at(cpu, rk_ea_abs(cpu, 0xFF20));
  rk_rep(cpu, 0xA9);
  RK_HAND_OVER(0x83C2F5);
}

// $83:C2FF: one team's smallest and largest formation word per class
// (A = the team record's page). Each pass walks the ten outfield pages
// from +$D4; a page without a player or without a class is skipped. The
// first pass takes a page when v - running word has bit 15 set and sets
// bit 14 of its control word; the second when bit 15 is clear, and inverts
// the bit.
RECOMP_ROUTINE(bank_03_C2FF_M0X0) {
  RK_ENTER(0x03C2FF, 2 + 6 * 5 + 3 + 3 * 5 + 3 + 5 + 5);
  rk_tcd(cpu);
  for (uint8_t w : {kClass3Min, kClass3Max, kClass2Min, kClass2Max, kClass1Min, kClass1Max})
    rk_stz_at(cpu, rk_ea_dp(cpu, w));
  static const ClassPass kPasses[2] = {
      {0x03C31C, 0x03C321, 0x03C33C, 0x03C349, 0x03C32F, 0x03C354, 0x03C35D, 0x7FFF, true, kClass3Min, kClass2Min,
       kClass1Min, false},
      {0x03C377, 0x03C37C, 0x03C397, 0x03C3A4, 0x03C38A, 0x03C3AF, 0x03C3B8, 0x8000, false, kClass3Max, kClass2Max,
       kClass1Max, true},
  };
  for (int p = 0; p < 2; p++) {
    const ClassPass &ps = kPasses[p];
    if (p == 1) RK_BLOCK(0x03C367, 3 + 3 * 5 + 3 + 5 + 5);
    rk_lda(cpu, ps.start);
    rk_sta_at(cpu, rk_ea_dp(cpu, kRun3));
    rk_sta_at(cpu, rk_ea_dp(cpu, kRun2));
    rk_sta_at(cpu, rk_ea_dp(cpu, kRun1));
    rk_lda(cpu, 0x000A);
    rk_sta_at(cpu, rk_ea_dp(cpu, kPagesLeft));
    rk_ldx_at(cpu, rk_ea_dp(cpu, kFirstOutfield));
    for (;;) {
      RK_BLOCK(ps.loop, 5 + 2);
      rk_lda_at(cpu, rk_ea_absx(cpu, kPageActive));
      bool skip = cpu->flag_z;
      if (!skip) {
        RK_BLOCK(ps.cls, 5 + 3 + 2);
        rk_lda_at(cpu, rk_ea_absx(cpu, kPageClass));
        rk_and_imm(cpu, 0x0003);
        skip = cpu->flag_z;
      }
      if (!skip) {
        // DEC A; BEQ c1; DEC A; BEQ c2; class 3 falls through.
        RK_BLOCK(ps.cls + 8, 2 + 2);
        rk_dec_a(cpu);
        uint8_t run, taken_word;
        uint32_t site;
        if (cpu->flag_z) {
          rk_branch_taken(cpu);
          site = ps.c1, run = kRun1, taken_word = ps.word1;
        } else {
          RK_BLOCK(ps.cls + 11, 2 + 2);
          rk_dec_a(cpu);
          if (cpu->flag_z) {
            rk_branch_taken(cpu);
            site = ps.c2, run = kRun2, taken_word = ps.word2;
          } else {
            site = ps.c3, run = kRun3, taken_word = ps.word3;
          }
        }
        RK_BLOCK(site, 5 + 4 + 2);
        rk_lda_at(cpu, rk_ea_absx(cpu, kPageFormationY));
        rk_cmp_at(cpu, rk_ea_dp(cpu, run));
        skip = ps.take_when_negative ? !cpu->flag_n : cpu->flag_n;
        if (!skip) {
          RK_BLOCK(site + 7, 4 + 4 + (site == ps.c2 ? 0 : 3));
          rk_sta_at(cpu, rk_ea_dp(cpu, run));
          rk_stx_at(cpu, rk_ea_dp(cpu, taken_word));
          if (site != ps.c2) rk_branch_taken(cpu);  // BRA to the mark
          RK_BLOCK(ps.mark, 5 + 3 + 6);
          rk_lda_at(cpu, rk_ea_absx(cpu, kPageControl));
          if (ps.invert) rk_set_am(cpu, rk_eor16(cpu, cpu->a, 0x4000));
          else rk_ora_imm(cpu, 0x4000);
          rk_sta_at(cpu, rk_ea_absx(cpu, kPageControl));
        }
      }
      if (skip) rk_branch_taken(cpu);
      RK_BLOCK(ps.next, 2 + 2 + 3 + 2 + 7 + 2);
      rk_txa(cpu);
      rk_clc(cpu);
      rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0100));
      rk_tax(cpu);
      rk_dec_at(cpu, rk_ea_dp(cpu, kPagesLeft));
      if (cpu->flag_z) break;
      rk_branch_taken(cpu);
    }
  }
  RK_BLOCK(0x03C3C2, 6);
  RK_RTS(0xC3C2);
}

namespace {

// $83:C3C3 body (16-bit accumulator; 8-bit index registers keep the low
// byte of 2 x the set index in Y). The per-team part $83:C431 is called for
// each team; its 8-bit-index variant hands over, so the widths after it are
// checked.
uint32_t team_params(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03C3C3, 5 + 2 + 2 + 3 + 2);
  const int x8 = cpu->flag_x & 1;
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSetIndex));
  rk_asl_a(cpu);
  rk_tay(cpu);
  struct Team {
    uint16_t page, first_outfield;
    uint16_t link_count, link_list, table_byte, status_word;
    uint16_t block, jsr, ret, after;
  };
  static const Team kTeams[2] = {
      {kTeam1Page, 0x0600, kSetLinkCount1, kSetLinkList1, kSetTableByte1, kSetStatusWord1, 0xC3C8, 0xC3ED, 0xC3F0, 0xC3FA},
      {kTeam2Page, 0x1100, kSetLinkCount2, kSetLinkList2, kSetTableByte2, kSetStatusWord2, 0xC3FA, 0xC41F, 0xC422, 0xC42C},
  };
  for (const Team &t : kTeams) {
    if (t.page == kTeam2Page) RK_BLOCK(0x030000 | t.block, 3 + 2);
    rk_lda(cpu, t.page);
    rk_tcd(cpu);
    rk_lda_at(cpu, rk_ea_absy(cpu, t.link_count));
    rk_and_imm(cpu, 0x00FF);
    rk_sta_at(cpu, rk_ea_dp(cpu, kLinkCount));
    rk_lda_at(cpu, rk_ea_absy(cpu, t.link_list));
    rk_sta_at(cpu, rk_ea_dp(cpu, kLinkList));
    rk_stz_at(cpu, rk_ea_dp(cpu, kTeamWordD2));
    rk_lda(cpu, t.first_outfield);
    rk_sta_at(cpu, rk_ea_dp(cpu, kFirstOutfield));
    rk_lda(cpu, 0x0002);
    rk_wr16_rmw(cpu, rk_ea_dp(cpu, kTeamControl), rk_trb16(cpu, cpu->a, rk_rd16(cpu, rk_ea_dp(cpu, kTeamControl))));
    rk_lda_at(cpu, rk_ea_absy(cpu, t.table_byte));
    rk_and_imm(cpu, 0x00FF);
    rk_tsb_at(cpu, rk_ea_dp(cpu, kTeamControl));
    RK_JSR_RET_WIDTHS(t.jsr, kCallee_83C431, 0, x8, 5 + 2);
    rk_lda_at(cpu, rk_ea_absy(cpu, t.status_word));
    if (!cpu->flag_n) {
      RK_BLOCK(0x030000 | (uint16_t)(t.ret + 5), 3 + 7);
      rk_lda(cpu, 0x2000);
      rk_tsb_at(cpu, rk_ea_dp(cpu, kTeamStatus));
    } else {
      rk_branch_taken(cpu);
    }
  }
  RK_BLOCK(0x03C42C, 3 + 2 + 6);
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  RK_RTL(0xC430);
}

}  // namespace

// $83:C3C3: both team records from the set tables (row 2 x $11E6), then the
// per-team part for each; returns with D = 0, A = 0, Y = 2 x the set index.
RECOMP_ROUTINE(CODE_83C3C3_M0X0) { return team_params(cpu, __func__); }
RECOMP_ROUTINE(CODE_83C3C3_M0X1) { return team_params(cpu, __func__); }
// With 8-bit registers the bytes read LDA $11E6, ASL A, TAY, LDA #$00 and
// ORA $B95B, then a WAI: the routine ends there with result 0 and leaves its
// return address on the stack; the caller goes on after its call.
// $83:C3C3 with 8-bit registers.
RECOMP_ROUTINE(CODE_83C3C3_M1X1) {
  RK_ENTER(0x03C3C3, 4 + 2 + 2 + 2 + 4);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSetIndex));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda(cpu, 0x00);
  rk_ora_at(cpu, rk_ea_abs(cpu, 0xB95B));
  RK_BLOCK(0x03C3CD, 3);  // WAI
  RK_YIELD_POINT(0x03C3CD);
  rk_leave(&rk_f_);
  return 0;
}

// $83:C431: one team's part (D = its record, A = its table byte, Y = 2 x
// the set index): +$CC, the goalkeeper's control bit 15, the taker bytes
// +$FE/+$FF, the team-mate words, +$C4, the status bits and, at a set-up
// of kind 0, the per-match counters.
RECOMP_ROUTINE(bank_03_C431_M0X0) {
  RK_ENTER(0x03C431, 3 + 3 + 2);
  rk_ldx(cpu, 0x0002);
  rk_bit_imm(cpu, 0x0002);
  if (!cpu->flag_z) {
    RK_BLOCK(0x03C439, 5);
    rk_ldx_at(cpu, rk_ea_abs(cpu, kMatch1E54));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03C43C, 4 + 3 + 2);
  rk_stx_at(cpu, rk_ea_dp(cpu, kTeamWordCC));
  rk_bit_imm(cpu, 0x0002);
  bool keeper = false;
  if (cpu->flag_z) {
    RK_BLOCK(0x03C443, 4 + 3 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kTeamKeeperMode));
    rk_cmp_m(cpu, cpu->a, 0x0002);
    keeper = cpu->flag_z;
  }
  if (keeper) {
    RK_BLOCK(0x03C44A, 4 + 2 + 3 + 2 + 6 + 3 + 6);
    rk_lda_at(cpu, rk_ea_dp(cpu, kFirstOutfield));
    rk_sec(cpu);
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0100));
    rk_tax(cpu);
    rk_lda_at(cpu, rk_ea_absx(cpu, kPageControl));
    rk_ora_imm(cpu, 0x8000);
    rk_sta_at(cpu, rk_ea_absx(cpu, kPageControl));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03C45A, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kTeamControl));
  rk_bit_imm(cpu, 0x0002);
  if (!cpu->flag_z) {
    RK_BLOCK(0x03C461, 4 + 2 + 2 + 3 + 4 + 2 + 3 + 4 + 2 + 6);
    rk_lda_at(cpu, rk_ea_dp(cpu, kTeamNumber2));
    rk_lsr_a(cpu);
    rk_tax(cpu);
    rk_sep(cpu, 0x20);
    rk_lda_at(cpu, rk_ea_absy(cpu, kSetTakerByte));
    rk_and_imm(cpu, 0x0F);
    rk_sta_at(cpu, rk_ea_dp(cpu, kTaker5));
    rk_lda_at(cpu, rk_ea_absy(cpu, kSetTakerByte));
    rk_and_imm(cpu, 0xF0);
    RK_JSR_RET_WIDTHS(0xC473, kCallee_83CA74, 1, 0, 3 + 3);
    rk_sta_at(cpu, rk_ea_dp(cpu, kTaker2));
    rk_rep(cpu, 0x20);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03C47A, 3 + 4 * 3 + 4 + 4 + 2);
  rk_lda(cpu, 0xFFFF);
  rk_sta_at(cpu, rk_ea_dp(cpu, kMateWordC2));
  rk_sta_at(cpu, rk_ea_dp(cpu, kMateWordDA));
  rk_sta_at(cpu, rk_ea_dp(cpu, kMateWordEE));
  rk_stz_at(cpu, rk_ea_dp(cpu, kSideX));
  rk_lda_at(cpu, rk_ea_dp(cpu, kTeamControl));
  if (cpu->flag_n) {
    RK_BLOCK(0x03C489, 5 + 4);
    rk_lda_at(cpu, rk_ea_abs(cpu, kPitchLength));
    rk_sta_at(cpu, rk_ea_dp(cpu, kSideX));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03C48E, 3 + 7 + 5 + 2);
  rk_lda(cpu, 0x3883);
  rk_wr16_rmw(cpu, rk_ea_dp(cpu, kTeamStatus), rk_trb16(cpu, cpu->a, rk_rd16(cpu, rk_ea_dp(cpu, kTeamStatus))));
  rk_lda_at(cpu, rk_ea_abs(cpu, kPlayHoldWord));
  if (cpu->flag_z) {
    RK_BLOCK(0x03C498, 3 + 7 + 7 * 4);
    rk_lda(cpu, 0x4000);
    rk_wr16_rmw(cpu, rk_ea_dp(cpu, kTeamStatus), rk_trb16(cpu, cpu->a, rk_rd16(cpu, rk_ea_dp(cpu, kTeamStatus))));
    for (uint8_t off = kTeamCounters; off <= kTeamCounters + 6; off++) rk_stz_at(cpu, rk_ea_dp(cpu, off));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03C4AB, 6);
  RK_RTS(0xC4AB);
}
// With 8-bit index registers LDX #$0002 reads as LDX #$02 and the
// interpreter goes on at $83:C433.
// $83:C431 with 8-bit index registers.
RECOMP_ROUTINE(bank_03_C431_M0X1) {
  RK_ENTER(0x03C431, 2);
  rk_ldx(cpu, 0x02);
  RK_HAND_OVER(0x83C433);
}

// $83:C4AC: the side that takes the kick-off. Bit 2 of both control words
// is cleared and set again in the record the set-up kind picks: kind 7 the
// side without the phase player ($00C8), kind 8 his side, kind 9 the other
// side than the chosen team page, which it swaps; any other kind the chosen
// team page. Returns with X = the marked page, A = its new control word.
RECOMP_ROUTINE(CODE_83C4AC_M0X0) {
  RK_ENTER(0x03C4AC, 3 + 8 + 8 + 5 + 4 + 3 + 2);
  rk_lda(cpu, 0x0004);
  rk_wr16_rmw(cpu, rk_ea_abs(cpu, kTeam1Control), rk_trb16(cpu, cpu->a, rk_rd16(cpu, rk_ea_abs(cpu, kTeam1Control))));
  rk_wr16_rmw(cpu, rk_ea_abs(cpu, kTeam2Control), rk_trb16(cpu, cpu->a, rk_rd16(cpu, rk_ea_abs(cpu, kTeam2Control))));
  rk_ldx_at(cpu, rk_ea_abs(cpu, kTeamPage));
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kPlayHoldWord));
  rk_cmp_m(cpu, cpu->a, 0x0007);
  // Kinds 7 and 8: one side by default, the other when the phase player is
  // a team-2 page ($1000 or more).
  struct Kind {
    uint16_t block, cmp_block, first, second;
  };
  static const Kind kKinds[2] = {{0xC4BF, 0xC4C9, kTeam2Page, kTeam1Page}, {0xC4D3, 0xC4DD, kTeam1Page, kTeam2Page}};
  for (int k = 0; k < 2; k++) {
    if (k == 1) {
      RK_BLOCK(0x03C4CE, 3 + 2);
      rk_cmp_m(cpu, cpu->a, 0x0008);
    }
    if (cpu->flag_z) {
      const Kind &kd = kKinds[k];
      RK_BLOCK(0x030000 | kd.block, 3 + 4 + 3 + 2);
      rk_ldx(cpu, kd.first);
      rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kCarrierPage));
      rk_cmp_m(cpu, cpu->a, 0x1000);
      if (cpu->flag_c) {
        RK_BLOCK(0x030000 | kd.cmp_block, 3 + 3);
        rk_ldx(cpu, kd.second);
      }
      rk_branch_taken(cpu);  // BCC or BRA to the mark
      goto mark;
    }
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03C4E2, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 0x0009);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto mark;
  }
  RK_BLOCK(0x03C4E7, 3 + 5 + 3 + 2);
  rk_ldx(cpu, kTeam2Page);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeamPage));
  rk_cmp_m(cpu, cpu->a, kTeam1Page);
  if (!cpu->flag_z) {
    RK_BLOCK(0x03C4F2, 3);
    rk_ldx(cpu, kTeam1Page);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03C4F5, 5);
  rk_stx_at(cpu, rk_ea_abs(cpu, kTeamPage));
mark:
  RK_BLOCK(0x03C4F8, 5 + 3 + 5 + 6);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kTeamControl));
  rk_ora_imm(cpu, 0x0004);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kTeamControl));
  RK_RTL(0xC4FF);
}
// With 8-bit registers LDA #$0004 reads as LDA #$04 and the interpreter goes
// on at $83:C4AE.
// $83:C4AC with 8-bit registers.
RECOMP_ROUTINE(CODE_83C4AC_M1X1) {
  RK_ENTER(0x03C4AC, 2);
  rk_lda(cpu, 0x04);
  RK_HAND_OVER(0x83C4AE);
}
