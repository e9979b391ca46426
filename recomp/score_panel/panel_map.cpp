// The score panel's tile map at $7F:F000 (10 rows of 32 words): the
// composition of a kind's block list (4x4 blocks of tile words in bank
// $7F, laid at the offsets the list gives) before the team panel is drawn
// over it, the map's clear, the copy of one block, and the score line of
// large digits that kind 34 shows in place of the blocks.
#include "recomp/common/kit_extra.h"
#include "port/wram/match_setup.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"
#include "recomp/score_panel/score_panel.h"
#include "recomp/score_panel/score_panel_wram.h"
#include "runtime/core/kit.h"
#include "recomp/team_panels/team_panels_wram.h"

using namespace score_panel_wram;

namespace {

constexpr uint8_t kDpLayout = 0x00, kDpWordsLeft = 0x02, kDpRowsLeft = 0x04, kDpListOffset = 0x06;
constexpr uint16_t kListEnd = 0xFFFF;
constexpr uint16_t kMapBytes = 0x0280;
constexpr uint16_t kBlockRows = 0x0004, kNextRow = 0x0038;
// The score line: the team pages and their score field, the packed
// decimal digits, the digit tables of the data bank (left and right
// cells), the separator's block in bank $7F and the cells' map offsets.
constexpr uint16_t kTeamScore = 0x00A2;
constexpr uint16_t kTensDigit = 0x00F0, kUnitsDigit = 0x000F;
constexpr uint16_t kRightCells = 0xAD0F, kLeftCells = 0xAD23;
constexpr uint16_t kSeparatorBlock = 0xC9C0;
constexpr uint16_t kFirstTens = 0x008C, kFirstUnits = 0x0094, kSeparatorCell = 0x009C;
constexpr uint16_t kSecondTens = 0x00A4, kSecondUnits = 0x00AC;

// $0B:B6FB: the map cleared, the blocks of layout Y laid, the team panel
// drawn over them.
uint32_t compose(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BB6FB, 5 + 6);
  rk_sty_at(cpu, rk_ea_dp(cpu, kDpLayout));
  RK_JSR_RET(0xB6FD, kCallee_8BB733, 5 + 3);
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpListOffset));
  rk_phb(cpu);
  for (;;) {
    RK_BLOCK(0x0BB703, 5 + 4 + 4 + 5 + 6 + 2 + 5 + 2 + 6 + 3 + 2);
    rk_push16(cpu, 0x8B00);
    rk_plb(cpu);
    rk_plb(cpu);
    rk_ldy_at(cpu, rk_ea_dp(cpu, kDpLayout));
    rk_lda_at(cpu, rk_ea_absy(cpu, kBlockLayouts));
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_dp(cpu, kDpListOffset));
    rk_tax(cpu);
    rk_lda_at(cpu, rk_ea_absx(cpu, 0x0000));
    rk_cmp_m(cpu, cpu->a, kListEnd);
    if (cpu->flag_z) break;
    RK_BLOCK(0x0BB719, 6 + 2 + 6);
    rk_ldy_at(cpu, rk_ea_absx(cpu, 0x0002));
    rk_tax(cpu);
    RK_JSR_RET(0xB71D, kCallee_8BB743, 4 + 2 + 3 + 4 + 3);
    rk_lda_at(cpu, rk_ea_dp(cpu, kDpListOffset));
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0004));
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpListOffset));
    rk_branch_taken(cpu);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x0BB72A, 8);
  RK_JSL_RET(0xB72A, kCallee_80C932, 4 + 6);
  rk_plb(cpu);
  RK_RTS(0xB72F);
}

// $0B:B733: the panel map's $280 bytes cleared.
uint32_t map_clear(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BB733, 3 + 2);
  rk_ldx(cpu, 0x0000);
  rk_txa(cpu);
  do {
    RK_BLOCK(0x0BB737, 6 + 2 + 2 + 3 + 2);
    rk_sta_at(cpu, rk_ea_longx(cpu, kPanelTilemap));
    rk_inx(cpu);
    rk_inx(cpu);
    rk_cmp_x(cpu, cpu->x, kMapBytes);
    if (!cpu->flag_c) rk_branch_taken(cpu);
  } while (!cpu->flag_c);
  RK_BLOCK(0x0BB742, 6);
  RK_RTS(0xB742);
}

// $0B:B743: the 4x4 block of tile words at $7F:Y copied to map offset X,
// a map row (64 bytes) per block row; DB left at $81.
uint32_t block_copy(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BB743, 3 + 4 + 5 + 4 + 4);
  rk_lda(cpu, kBlockRows);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpRowsLeft));
  rk_push16(cpu, 0x7F00);
  rk_plb(cpu);
  rk_plb(cpu);
  do {
    RK_BLOCK(0x0BB74D, 3 + 4);
    rk_lda(cpu, 0x0004);
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpWordsLeft));
    do {
      RK_BLOCK(0x0BB752, 6 + 6 + 2 + 2 + 2 + 2 + 7 + 2);
      rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
      rk_sta_at(cpu, rk_ea_longx(cpu, kPanelTilemap));
      rk_inx(cpu);
      rk_inx(cpu);
      rk_iny(cpu);
      rk_iny(cpu);
      rk_dec_at(cpu, rk_ea_dp(cpu, kDpWordsLeft));
      if (!cpu->flag_z) rk_branch_taken(cpu);
    } while (!cpu->flag_z);
    RK_BLOCK(0x0BB761, 2 + 2 + 3 + 2 + 7 + 2);
    rk_txa(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kNextRow));
    rk_tax(cpu);
    rk_dec_at(cpu, rk_ea_dp(cpu, kDpRowsLeft));
    if (!cpu->flag_z) rk_branch_taken(cpu);
  } while (!cpu->flag_z);
  RK_BLOCK(0x0BB76B, 5 + 4 + 4 + 6);
  rk_push16(cpu, 0x8100);
  rk_plb(cpu);
  rk_plb(cpu);
  RK_RTS(0xB770);
}

// The digit's block: TAY; LDA table,Y; TAY (Y := the block's address in
// bank $7F from the digit table of the data bank).
void digit_block(CpuState *cpu, uint16_t table) {
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, table));
  rk_tay(cpu);
}

// The tens digit's block of a left cell: PHA; AND #$00F0; LSR A three
// times (the digit times 2), then its block.
void tens_block(CpuState *cpu) {
  rk_pha(cpu);
  rk_and_imm(cpu, kTensDigit);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  digit_block(cpu, kLeftCells);
}

// $0B:B771: the map cleared, then the score line of kind 34: the first
// team's score (team 2's when bit 15 of team 1's control word is set) in
// the cells at $8C and $94, right-aligned, the separator at $9C, the other
// team's score from $A4 on, left-aligned; a tens digit only where the
// packed decimal score has one.
uint32_t score_line(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BB771, 6);
  RK_JSR_RET(0xB771, kCallee_8BB733, 3 + 5 + 2);
  rk_ldx(cpu, kTeam1Page);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Control));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BB77C, 3);
    rk_ldx(cpu, kTeam2Page);
  }
  RK_BLOCK(0x0BB77F, 6 + 8);
  rk_lda_at(cpu, rk_ea_absx(cpu, kTeamScore));
  RK_JSL_RET(0xB782, kCallee_858885, 3 + 2);
  rk_bit_imm(cpu, kTensDigit);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BB78B, 4 + 3 + 6 + 2 + 6 + 2 + 3 + 6);
    tens_block(cpu);
    rk_ldx(cpu, kFirstTens);
    RK_JSR_RET(0xB79A, kCallee_8BB743, 5);
    rk_pla(cpu);
  }
  RK_BLOCK(0x0BB79E, 3 + 2 + 2 + 6 + 2 + 3 + 6);
  rk_and_imm(cpu, kUnitsDigit);
  rk_asl_a(cpu);
  digit_block(cpu, kRightCells);
  rk_ldx(cpu, kFirstUnits);
  RK_JSR_RET(0xB7AA, kCallee_8BB743, 3 + 3 + 6);
  rk_ldx(cpu, kSeparatorCell);
  rk_ldy(cpu, kSeparatorBlock);
  RK_JSR_RET(0xB7B3, kCallee_8BB743, 3 + 5 + 2);
  rk_ldx(cpu, kTeam1Page);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Control));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BB7BE, 3);
    rk_ldx(cpu, kTeam2Page);
  }
  RK_BLOCK(0x0BB7C1, 6 + 8);
  rk_lda_at(cpu, rk_ea_absx(cpu, kTeamScore));
  RK_JSL_RET(0xB7C4, kCallee_858885, 3 + 2);
  rk_bit_imm(cpu, kTensDigit);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BB7F0, 3 + 2 + 2 + 6 + 2 + 3 + 6);
    rk_and_imm(cpu, kUnitsDigit);
    rk_asl_a(cpu);
    digit_block(cpu, kLeftCells);
    rk_ldx(cpu, kSecondTens);
    RK_JSR_RET(0xB7FC, kCallee_8BB743, 6);
    RK_RTS(0xB7FF);
  }
  RK_BLOCK(0x0BB7CD, 4 + 3 + 6 + 2 + 6 + 2 + 3 + 6);
  tens_block(cpu);
  rk_ldx(cpu, kSecondTens);
  RK_JSR_RET(0xB7DC, kCallee_8BB743, 5 + 3 + 2 + 2 + 6 + 2 + 3 + 6);
  rk_pla(cpu);
  rk_and_imm(cpu, kUnitsDigit);
  rk_asl_a(cpu);
  digit_block(cpu, kRightCells);
  rk_ldx(cpu, kSecondUnits);
  RK_JSR_RET(0xB7EC, kCallee_8BB743, 6);
  RK_RTS(0xB7EF);
}

}  // namespace

// $0B:B6FB: the panel of a kind composed in its tile map.
RECOMP_ROUTINE(bank_0B_B6FB_M0X0) { return compose(cpu, __func__); }

// $0B:B771: the score line drawn into the panel's tile map.
RECOMP_ROUTINE(bank_0B_B771_M0X0) { return score_line(cpu, __func__); }

// $0B:B733: the panel's tile map cleared.
RECOMP_ROUTINE(bank_0B_B733_M0X0) { return map_clear(cpu, __func__); }

// $0B:B743: one 4x4 block of tile words copied into the map.
RECOMP_ROUTINE(bank_0B_B743_M0X0) { return block_copy(cpu, __func__); }
