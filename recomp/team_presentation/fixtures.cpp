// The campaign screens' fixture helpers: the offset of a round's block in the
// fixture table and the opponent of the selected side in that round (16-bit
// code; entered with an 8-bit accumulator the same bytes read as other
// instructions and soon hand over), the series reset, the check the wait
// steps poll, the score copy, the selected side's page and the short entry
// stretches that load a value and leave the rest to the interpreter.
#include "recomp/common/kit_extra.h"
#include "port/wram/match_setup.h"
#include "recomp/team_panels/team_panels_wram.h"
#include "recomp/team_presentation/team_presentation_wram.h"
#include "runtime/core/kit.h"

namespace {

constexpr uint32_t kWram7E = 0x7E0000;
constexpr uint16_t kFixtureBank = 0x8B00;        // PEA operand: data bank $8B
constexpr uint16_t kFixtureTable = 0xE944;       // bank $8B: blocks of 36 team-word bytes
constexpr uint16_t kFixtureBlockTable = 0xEE30;  // bank $8B: rows of 35 block numbers
constexpr uint16_t kPickTable = 0xF18F;          // data bank: byte table of the check pick
// Direct-page scratch of the fixture routines.
enum : uint8_t {
  kDpOwnTeam = 0x00,    // word: the selected side's team word
  kDpOtherPage = 0x02,  // word: the other side's TeamRecord page
  kDpRoundAdj = 0x1E,   // word: 0, or -1 for the previous round
};

// $0B:96AA body: the selected side's page, then the block of the previous
// round ($19C2 = 0) or of the current one, its low byte kept in $19A4; A :=
// 0 and the interpreter goes on. `x8`: the variant's index width.
uint32_t screen_block(CpuState *cpu, const char *name, int x8) {
  RK_ENTER_AS(name, 0x0B96AA, 3 + 6);
  rk_phb(cpu);
  RK_JSR_RET_WIDTHS(0x96AB, kCallee_8B9ABD, 1, x8, 4 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kModeWorkArea + kRoundCurrent));
  if (cpu->flag_z) {
    RK_BLOCK(0x0B96B3, 6);
    RK_JSR_RET_WIDTHS(0x96B3, kCallee_8B9679, 1, x8, 4 + 2);
    rk_sta_at(cpu, rk_ea_abs(cpu, kModeWorkArea + kRoundBlock));
    rk_lda(cpu, 0x00);
    RK_HAND_OVER(0x8B96BB);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x0B9701, 6);
  RK_JSR_RET_WIDTHS(0x9701, kCallee_8B967E, 1, x8, 4 + 2);
  rk_sta_at(cpu, rk_ea_abs(cpu, kModeWorkArea + kRoundBlock));
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0x8B9709);
}

// $0B:9679 with an 8-bit accumulator: LDA #$FF and the bytes after it read
// as SBC $A9:0380,X; the interpreter goes on at $0B:967F.
uint32_t previous_block8(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B9679, 2 + 5);
  rk_lda(cpu, 0xFF);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_longx(cpu, 0xA90380))));
  RK_HAND_OVER(0x8B967F);
}

// $0B:967E with an 8-bit accumulator: LDA #$00, then the interpreter.
uint32_t round_block8(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B967E, 2);
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0x8B9680);
}

// $0B:9ABD with 16-bit index registers: Y := side 1's page, the byte $0DA4
// with bit 1 tested; the interpreter picks side 2's page when it is set.
// With 8-bit ones the bytes read as LDY #$00, ORA $A4AD, ORA $0289.
uint32_t side_page(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B9ABD, cpu->flag_x ? 2 + 4 + 4 : 3 + 4 + 2);
  if (cpu->flag_x) {
    rk_ldy(cpu, 0x00);
    rk_ora_at(cpu, rk_ea_abs(cpu, 0xA4AD));
    rk_ora_at(cpu, rk_ea_abs(cpu, 0x0289));
  } else {
    rk_ldy(cpu, kTeam1Page);
    rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Control));
    rk_bit_imm(cpu, 0x02);
  }
  RK_HAND_OVER(0x8B9AC5);
}

}  // namespace

// $0B:9564: the period bits ($0B:95B6), then the frame counter's low four
// bits; the interpreter goes on.
RECOMP_ROUTINE(CODE_8B9564_M1X1) {
  RK_ENTER(0x0B9564, 6);
  RK_JSR_RET_WIDTHS(0x9564, kCallee_8B95B6, 1, 1, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kLogicFrameCounter));
  rk_and_imm(cpu, 0x0F);
  RK_HAND_OVER(0x8B956C);
}

// $0B:95B6: the byte $0078's low three bits; the interpreter goes on.
RECOMP_ROUTINE(bank_0B_95B6_M1X1) {
  RK_ENTER(0x0B95B6, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kIdleSum));
  rk_and_imm(cpu, 0x07);
  RK_HAND_OVER(0x8B95BB);
}

// $0B:9590: A := 0; the interpreter goes on.
RECOMP_ROUTINE(CODE_8B9590_M1X1) {
  RK_ENTER(0x0B9590, 2);
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0x8B9592);
}

// $0B:95A7: the series reset: the series table cleared, the progress and
// $7E:DE11 zeroed.
RECOMP_ROUTINE(CODE_8B95A7_M1X1) {
  RK_ENTER(0x0B95A7, 8);
  RK_JSL_RET_WIDTHS(0x95A7, kCallee_8089E6, 0, 0, 3 + 5 + 6);
  rk_lda(cpu, 0x0000);
  rk_sta_at(cpu, rk_ea_abs(cpu, kCampaignProgress));
  rk_sta_at(cpu, rk_ea_long(kWram7E | kSeriesWordDE11));
  RK_RTL(0x95B5);
}

// $0B:95C5: a round's start: A := 0; the interpreter goes on (to the RTL
// at $0B:95DE).
RECOMP_ROUTINE(CODE_8B95C5_M1X1) {
  RK_ENTER(0x0B95C5, 2);
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0x8B95C7);
}

// $0B:95DF: the team at rank 0 into A and Y, X := 0; the interpreter goes on.
RECOMP_ROUTINE(CODE_8B95DF_M1X1) {
  RK_ENTER(0x0B95DF, 5 + 2 + 2);
  rk_lda_at(cpu, rk_ea_long(kRankingList));
  rk_tay(cpu);
  rk_ldx(cpu, 0x00);
  RK_HAND_OVER(0x8B95E6);
}

// $0B:9612: the opponent of the selected side in the current round: its
// team word is searched in the round's fixture block (the search has no
// bound of its own) and the other team of that pair becomes the other
// side's team word; $1678 and $167A get both team numbers. Nothing while
// $7E:DE07 has bit 7 or 8 set.
RECOMP_ROUTINE(CODE_8B9612_M0X0) {
  RK_ENTER(0x0B9612, 6 + 3 + 2);
  rk_lda_at(cpu, rk_ea_long(kWram7E | kCompetitionWord));
  rk_bit_imm(cpu, 0x0180);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0B95DE, 6);
    RK_RTL(0x95DE);
  }
  RK_BLOCK(0x0B961B, 3 + 5 + 3 + 2);
  rk_ldy(cpu, kTeam1Page);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Control));
  rk_bit_imm(cpu, 0x0002);
  if (!cpu->flag_z) {
    RK_BLOCK(0x0B9626, 3);
    rk_ldy(cpu, kTeam2Page);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0B9629, 5 + 4 + 2 + 5 + 3 + 3 + 2);
  rk_lda_at(cpu, rk_ea_absy(cpu, kTeamRecordTeam));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpOwnTeam));
  rk_lsr_a(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kCompSide0));
  rk_lda(cpu, kTeam2Page);
  rk_cmp_x(cpu, cpu->y, kTeam1Page);
  if (!cpu->flag_z) {
    RK_BLOCK(0x0B963A, 3);
    rk_lda(cpu, kTeam1Page);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0B963D, 4 + 3 + 6);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpOtherPage));
  rk_phb(cpu);
  RK_JSR_RET_WIDTHS(0x9640, kCallee_8B967E, 0, 0, 2 + 5 + 4 + 4);
  rk_tay(cpu);
  rk_push16(cpu, kFixtureBank);
  rk_plb(cpu);
  rk_plb(cpu);
  for (;;) {
    RK_BLOCK(0x0B9649, 6 + 3 + 4 + 2);
    rk_lda_at(cpu, rk_ea_absy(cpu, kFixtureTable));
    rk_and_imm(cpu, 0x00FF);
    rk_cmp_at(cpu, rk_ea_dp(cpu, kDpOwnTeam));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      break;
    }
    RK_BLOCK(0x0B9653, 2 + 3);
    rk_iny(cpu);
    rk_branch_taken(cpu);
  }
  // The partner: Y + 1, or Y - 1 when the found offset is odd.
  RK_BLOCK(0x0B9656, 2 + 2 + 2 + 2);
  rk_tya(cpu);
  rk_lsr_a(cpu);
  rk_iny(cpu);
  if (cpu->flag_c) {
    RK_BLOCK(0x0B965B, 2 + 2);
    rk_dey(cpu);
    rk_dey(cpu);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0B965D, 6 + 3 + 3 + 7 + 2 + 5 + 4 + 6);
  rk_lda_at(cpu, rk_ea_absy(cpu, kFixtureTable));
  rk_and_imm(cpu, 0x00FF);
  rk_ldy(cpu, kTeamRecordTeam);
  rk_sta_at(cpu, rk_ea_dpindy(cpu, kDpOtherPage));
  rk_lsr_a(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kCompSide1));
  rk_plb(cpu);
  RK_RTL(0x966D);
}

// $0B:9612 with 8-bit registers: the bytes read as LDA $7E:DE07, BIT #$80,
// ORA ($D0,X), CMP $A0,S; the interpreter goes on at $0B:961C.
RECOMP_ROUTINE(CODE_8B9612_M1X1) {
  RK_ENTER(0x0B9612, 5 + 2 + 6 + 4);
  rk_lda_at(cpu, rk_ea_long(kWram7E | kCompetitionWord));
  rk_bit_imm(cpu, 0x80);
  rk_ora_at(cpu, rk_ea_dpxind(cpu, 0xD0));
  rk_cmp_at(cpu, rk_ea_sr(cpu, 0xA0));
  RK_HAND_OVER(0x8B961C);
}

// $0B:967E: the offset of the current round's block in the fixture table:
// 36 x the block number at row x 35 + progress (+ the adjustment -1 that
// $0B:9679 stores) of the block table.
RECOMP_ROUTINE(bank_0B_967E_M0X0) {
  RK_ENTER(0x0B967E, 3);
  rk_lda(cpu, 0x0000);
  RK_BLOCK(0x0B9681, 4 + 6 + 3 + 8);  // the store that $0B:9679 branches to
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpRoundAdj));
  rk_lda_at(cpu, rk_ea_long(kWram7E | kFixtureRow));
  rk_ldy(cpu, 0x0023);
  RK_JSL_RET_WIDTHS(0x968A, kCallee_808AD8, 0, 0, 2 + 5 + 4 + 2 + 3 + 5 + 4 + 4 + 5 + 3 + 4 + 3 + 8);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kCampaignProgress));
  rk_adc_at(cpu, rk_ea_dp(cpu, kDpRoundAdj));
  rk_tay(cpu);
  rk_phb(cpu);
  rk_push16(cpu, kFixtureBank);
  rk_plb(cpu);
  rk_plb(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kFixtureBlockTable));
  rk_and_imm(cpu, 0x00FF);
  rk_plb(cpu);
  rk_ldy(cpu, 0x0024);
  RK_JSL_RET_WIDTHS(0x96A5, kCallee_808AD8, 0, 0, 6);
  RK_RTS(0x96A9);
}
RECOMP_ROUTINE(bank_0B_967E_M1X0) { return round_block8(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_967E_M1X1) { return round_block8(cpu, __func__); }

// $0B:9679: the previous round's block offset; entered with an 8-bit
// accumulator its bytes read as other instructions and soon hand over.
RECOMP_ROUTINE(bank_0B_9679_M1X0) { return previous_block8(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_9679_M1X1) { return previous_block8(cpu, __func__); }

// $0B:96AA: the fixture block offset for the round screen into $19A4.
RECOMP_ROUTINE(bank_0B_96AA_M1X0) { return screen_block(cpu, __func__, 0); }
RECOMP_ROUTINE(bank_0B_96AA_M1X1) { return screen_block(cpu, __func__, 1); }

// $0B:9ABD: the TeamRecord page of the selected side into Y.
RECOMP_ROUTINE(bank_0B_9ABD_M1X0) { return side_page(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_9ABD_M1X1) { return side_page(cpu, __func__); }

// $0B:9745: the round check the wait steps poll: the two counters summed
// and compared with 36 (carry set: 36 or more); the interpreter goes on.
RECOMP_ROUTINE(bank_0B_9745_M1X1) {
  RK_ENTER(0x0B9745, 3 + 6);
  rk_phb(cpu);
  RK_JSR_RET_WIDTHS(0x9746, kCallee_8B984D, 1, 1, 2 + 4 + 4 + 2);
  rk_clc(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kModeWorkArea + kRoundCountB));
  rk_adc_at(cpu, rk_ea_abs(cpu, kModeWorkArea + kRoundCountA));
  rk_cmp_m(cpu, cpu->a, 0x24);
  RK_HAND_OVER(0x8B9752);
}

// $0B:984D: nothing while $19C2 is set; else the pick table's byte for the
// counter $19B2 into X, Y := $B7 and A compared with $0A60; the
// interpreter goes on.
RECOMP_ROUTINE(bank_0B_984D_M1X1) {
  RK_ENTER(0x0B984D, 4 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kModeWorkArea + kRoundCurrent));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0B9862, 6);
    RK_RTS(0x9862);
  }
  RK_BLOCK(0x0B9852, 4 + 4 + 2 + 4);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kModeWorkArea + kRoundCountA));
  rk_ldx_at(cpu, rk_ea_absy(cpu, kPickTable));
  rk_ldy(cpu, 0xB7);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kCheckByte));
  RK_HAND_OVER(0x8B985D);
}

// $0B:9984: the period byte and both scores copied for the screen, the
// round's block offset into $19A4; the interpreter goes on.
RECOMP_ROUTINE(CODE_8B9984_M1X1) {
  RK_ENTER(0x0B9984, 3 + 4 + 4 + 4 + 4 + 4 + 4 + 6);
  rk_phb(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kIdleSum));
  rk_sta_at(cpu, rk_ea_abs(cpu, kModeWorkArea + kRoundPeriod));
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Score));
  rk_sta_at(cpu, rk_ea_abs(cpu, kModeWorkArea + kRoundScore1));
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam2Score));
  rk_sta_at(cpu, rk_ea_abs(cpu, kModeWorkArea + kRoundScore2));
  RK_JSR_RET_WIDTHS(0x9997, kCallee_8B9ABD, 1, 1, 6);
  RK_JSR_RET_WIDTHS(0x999A, kCallee_8B967E, 1, 1, 4 + 2);
  rk_sta_at(cpu, rk_ea_abs(cpu, kModeWorkArea + kRoundBlock));
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0x8B99A2);
}
