// The best-of cells of the competition table's rows, written after a
// competition match: the highest score, opposing score and count bytes of
// each team ($A4:B049), the highest byte of each team's player row
// ($A4:B13A), and the highest count of one index among a team's entries of
// the two match lists ($A4:B1E7-$A4:B34D, the second list also adding the
// team's entries to the row's total). A best-of cell goes through the
// running maximum; only a raised cell has its annotations rewritten. With
// 8-bit registers each writer runs its first bytes and the interpreter the
// rest.
#include "recomp/ball_line_and_screens/option_table_wram.h"
#include "recomp/commentary/commentary_wram_b.h"
#include "recomp/common/kit_extra.h"
#include "recomp/mode7/mode7.h"
#include "recomp/mode7/mode7_wram.h"
#include "recomp/team_panels/team_panels_wram.h"

using namespace mode7_wram;

namespace {

// Cells of a row written here.
constexpr uint16_t kColListTotal = 0x07;   // word: the team's entries of the second list
constexpr uint16_t kColPlayerBest = 0x15;  // then its index
constexpr uint16_t kColScoreBest = 0x17;   // then the opponent
constexpr uint16_t kColList1Best = 0x19;   // then its index and the opponent
constexpr uint16_t kColAgainstBest = 0x1C; // then the opponent
constexpr uint16_t kColList2Best = 0x1E;   // then its index and the opponent
constexpr uint16_t kColCountAEBest = 0x21; // then the opponent
constexpr uint16_t kColCountAFBest = 0x23; // then the opponent

constexpr uint16_t kIndexCount = 0x0014;  // indices 0-19
constexpr uint16_t kPlayerRowSize = 0x0014;
constexpr uint16_t kRemapNumbers = 0x0004;  // competition word: the list numbers remapped by $85:C113
constexpr uint16_t kTeam2Entry = 0x0080;  // a list entry of team 2; its index in bits 0-6

// LDA row; LDX #cell; JSL $A4:AE64 at b + 6; BCC b + 25; LDA row;
// LDX #cell + 1; LDY note; JSL $A4:AE4D at b + 21: a best-of cell (the
// value in Y) and one annotation; ends on the block b + 25 with `cycles`.
#define BEST_NOTE(b, row, cell, note, cycles)                        \
  rk_lda_at(cpu, rk_ea_abs(cpu, (row)));                             \
  rk_ldx(cpu, (cell));                                               \
  RK_JSL_RET((uint16_t)((b) + 6), kCallee_A4AE64, 2);                \
  if (cpu->flag_c) {                                                 \
    RK_BLOCK(0x240000 | (uint16_t)((b) + 12), 5 + 3 + 5 + 8);        \
    rk_lda_at(cpu, rk_ea_abs(cpu, (row)));                           \
    rk_ldx(cpu, (uint16_t)((cell) + 1));                             \
    rk_ldy_at(cpu, rk_ea_abs(cpu, (note)));                          \
    RK_JSL((uint16_t)((b) + 21), kCallee_A4AE4D);                    \
  } else {                                                           \
    rk_branch_taken(cpu);                                            \
  }                                                                  \
  RK_BLOCK(0x240000 | (uint16_t)((b) + 25), (cycles))

// One record update of $A4:B049: the value (a count byte masked, or a
// score word), the cell, the opponent's team word as the annotation.
struct MatchBest {
  uint16_t value;
  bool byte;
  uint16_t row;
  uint16_t cell;
  uint16_t opponent;
};
constexpr MatchBest kMatchBests[8] = {
    {kTeam1CountAE, true, kRowTeam1, kColCountAEBest, kTeam2Id},
    {kTeam1CountAF, true, kRowTeam1, kColCountAFBest, kTeam2Id},
    {kTeam1Score, false, kRowTeam1, kColScoreBest, kTeam2Id},
    {kTeam2Score, false, kRowTeam1, kColAgainstBest, kTeam2Id},
    {kTeam2CountAE, true, kRowTeam2, kColCountAEBest, kTeam1Id},
    {kTeam2CountAF, true, kRowTeam2, kColCountAFBest, kTeam1Id},
    {kTeam2Score, false, kRowTeam2, kColScoreBest, kTeam1Id},
    {kTeam1Score, false, kRowTeam2, kColAgainstBest, kTeam1Id},
};

// $A4:B049 body: eight record updates, each 32 bytes for a count byte
// (LDA; AND #$00FF; TAY) or 28 for a score word (LDY).
uint32_t match_bests(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24B049, 5 + 3 + 2 + 5 + 3 + 8);
  uint16_t at = 0xB049;
  for (const MatchBest &s : kMatchBests) {
    if (s.byte) {
      rk_lda_at(cpu, rk_ea_abs(cpu, s.value));
      rk_and_imm(cpu, 0x00FF);
      rk_tay(cpu);
      at = (uint16_t)(at + 7);
    } else {
      rk_ldy_at(cpu, rk_ea_abs(cpu, s.value));
      at = (uint16_t)(at + 3);
    }
    BEST_NOTE(at, s.row, s.cell, s.opponent, 5 + 3 + 2 + 5 + 3 + 8);
    at = (uint16_t)(at + 25);
  }
  RK_RTL(0xB139);
}

// LDA list number, then ROW_BASE_MUL: LDY #$0014; JSL $80:8AD8 at `mul`;
// STA base: a team's row offset in the player rows. The remapped form
// calls $85:C113 at `remap` between the two.
#define ROW_BASE_MUL(mul, base)                                   \
  rk_ldy(cpu, kPlayerRowSize);                                    \
  RK_JSL_RET((mul), kCallee_808AD8, 5 + 6);                       \
  rk_sta_at(cpu, rk_ea_abs(cpu, (base)))
#define PLAYER_ROW_BASE(number, mul, base)                        \
  rk_lda_at(cpu, rk_ea_long((uint32_t)0x7E0000 | (number)));      \
  ROW_BASE_MUL(mul, base)
#define REMAPPED_ROW_BASE(number, remap, mul, base)               \
  rk_lda_at(cpu, rk_ea_long((uint32_t)0x7E0000 | (number)));      \
  RK_JSL_RET_WIDTHS((remap), kCallee_85C113, 0, 0, 3 + 8);        \
  ROW_BASE_MUL(mul, base)

// LDA $0010; CLC; ADC base; TAX; LDA $7E:E000,X; AND #$00FF; TAY: the
// byte i of a team's player row as the value.
void player_row_byte(CpuState *cpu, uint16_t base) {
  rk_lda_at(cpu, rk_ea_abs(cpu, kBestCount));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, base));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kPlayerRows));
  rk_and_imm(cpu, 0x00FF);
  rk_tay(cpu);
}

// $A4:B13A body: the two teams' row offsets (the list numbers remapped when
// bit 2 of the competition word is set), then for i = 0-19 the byte i of
// each team's row as a best-of cell annotated with i. With 8-bit
// registers: the scratch clear, which comes back with a 16-bit
// accumulator (the interpreter then goes on at its return point), else the
// competition word and BIT #$04, then BIT's $00.
uint32_t player_bests(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x24B13A, 8);
  RK_JSL_RET_WIDTHS(0xB13A, kCallee_A4AE8C, m, x, 6 + 3 + 2);
  rk_lda_at(cpu, rk_ea_long((uint32_t)0x7E0000 | kCompetitionWord));
  rk_bit_imm(cpu, kRemapNumbers);
  if (cpu->flag_m) RK_HAND_OVER(0xA4B144);
  if (!cpu->flag_z) {
    RK_BLOCK(0x24B147, 6 + 8);
    REMAPPED_ROW_BASE(kCompetitionNumber1, 0xB14B, 0xB152, kPlayerRowBase1);
    REMAPPED_ROW_BASE(kCompetitionNumber2, 0xB15D, 0xB164, kPlayerRowBase2);
    rk_branch_taken(cpu);  // BRA $B189
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x24B16D, 6 + 3 + 8);
    PLAYER_ROW_BASE(kCompetitionNumber1, 0xB174, kPlayerRowBase1);
    PLAYER_ROW_BASE(kCompetitionNumber2, 0xB182, kPlayerRowBase2);
  }
  for (;;) {
    RK_BLOCK(0x24B189, 5 + 2 + 5 + 2 + 6 + 3 + 2);
    player_row_byte(cpu, kPlayerRowBase1);
    BEST_NOTE(0xB199, kRowTeam1, kColPlayerBest, kBestCount, 5 + 2 + 5 + 2 + 6 + 3 + 2);
    player_row_byte(cpu, kPlayerRowBase2);
    BEST_NOTE(0xB1C2, kRowTeam2, kColPlayerBest, kBestCount, 7 + 5 + 3 + 2);
    rk_inc_at(cpu, rk_ea_abs(cpu, kBestCount));
    rk_lda_at(cpu, rk_ea_abs(cpu, kBestCount));
    rk_cmp_m(cpu, cpu->a, kIndexCount);
    if (!cpu->flag_c) {
      rk_branch_taken(cpu);
      continue;
    }
    break;
  }
  RK_BLOCK(0x24B1E6, 6);
  RK_RTL(0xB1E6);
}

// One of the list writers: the list, the row, the team (entries of team 2
// have bit 7 set), the best-of cell, the opponent, and whether the team's
// entries are also added to the row's total.
struct ListBests {
  uint32_t entry;
  uint16_t list;
  uint16_t row;
  bool team2;
  uint16_t cell;
  uint16_t opponent;
  bool total;
};
constexpr ListBests kList1Team1 = {0xA4B1E7, kScorerList, kRowTeam1, false, kColList1Best, kTeam2Id, false};
constexpr ListBests kList1Team2 = {0xA4B257, kScorerList, kRowTeam2, true, kColList1Best, kTeam1Id, false};
constexpr ListBests kList2Team1 = {0xA4B2CA, kSecondList, kRowTeam1, false, kColList2Best, kTeam2Id, true};
constexpr ListBests kList2Team2 = {0xA4B34D, kSecondList, kRowTeam2, true, kColList2Best, kTeam1Id, true};

// The list writers' body (addresses from the entry e): for each index i,
// the team's entries of index i counted over the list's n entries, then
// the count as a best-of cell annotated with i and the opponent. With
// 8-bit registers: the scratch clear (see $A4:B13A), STZ $0008, the list
// length and AND #$FF, then the mask's $00.
uint32_t list_bests(CpuState *cpu, const char *name, const ListBests &l) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  const uint16_t e = (uint16_t)l.entry;
  const uint32_t list = (uint32_t)0x7E0000 | l.list;
  const uint16_t t = l.total ? 3 : 0;        // STZ and INC of the total
  const uint16_t s2 = l.team2 ? 3 : 0;       // AND #$007F of a team-2 entry
  const uint16_t inner = (uint16_t)(e + 22 + t);
  const uint16_t next = (uint16_t)(inner + 23 + t + s2);
  const uint16_t after = (uint16_t)(next + 11);
  const uint16_t skip = (uint16_t)(after + 41);
  const uint16_t done = (uint16_t)(skip + 14 + (l.total ? 13 : 0));
  RK_ENTER_AS(name, l.entry & 0x7FFFFF, 8);
  RK_JSL_RET_WIDTHS(e, kCallee_A4AE8C, m, x, 4 + 6 + 3 + 2);
  rk_stz_at(cpu, rk_ea_abs(cpu, kBestIndex));
  rk_lda_at(cpu, rk_ea_long(list));
  rk_and_imm(cpu, 0x00FF);
  if (cpu->flag_m) RK_HAND_OVER(l.entry + 13);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x240000 | (uint16_t)(e + 16), 5);
    rk_sta_at(cpu, rk_ea_abs(cpu, kBestLength));
    for (;;) {  // over i
      RK_BLOCK(0x240000 | (uint16_t)(e + 19), 5 + (l.total ? 5 : 0));
      rk_stz_at(cpu, rk_ea_abs(cpu, kBestPosition));
      if (l.total) rk_stz_at(cpu, rk_ea_abs(cpu, kBestTotal));
      for (;;) {  // over j
        RK_BLOCK(0x240000 | inner, 5 + 6 + 3 + 3 + 2);
        rk_ldx_at(cpu, rk_ea_abs(cpu, kBestPosition));
        rk_lda_at(cpu, rk_ea_longx(cpu, list + 2));
        rk_and_imm(cpu, 0x00FF);
        rk_bit_imm(cpu, kTeam2Entry);
        const bool other = l.team2 ? cpu->flag_z : !cpu->flag_z;
        if (other) {
          rk_branch_taken(cpu);
        } else {
          RK_BLOCK(0x240000 | (uint16_t)(inner + 15), (l.total ? 7 : 0) + (l.team2 ? 3 : 0) + 5 + 2);
          if (l.total) rk_inc_at(cpu, rk_ea_abs(cpu, kBestTotal));
          if (l.team2) rk_and_imm(cpu, 0x007F);
          rk_cmp_at(cpu, rk_ea_abs(cpu, kBestIndex));
          if (!cpu->flag_z) {
            rk_branch_taken(cpu);
          } else {
            RK_BLOCK(0x240000 | (uint16_t)(inner + 20 + t + s2), 7);
            rk_inc_at(cpu, rk_ea_abs(cpu, kBestCount));
          }
        }
        RK_BLOCK(0x240000 | next, 7 + 5 + 5 + 2);
        rk_inc_at(cpu, rk_ea_abs(cpu, kBestPosition));
        rk_lda_at(cpu, rk_ea_abs(cpu, kBestPosition));
        rk_cmp_at(cpu, rk_ea_abs(cpu, kBestLength));
        if (!cpu->flag_n) break;
        rk_branch_taken(cpu);
      }
      RK_BLOCK(0x240000 | after, 5 + 5 + 3 + 8);
      rk_ldy_at(cpu, rk_ea_abs(cpu, kBestCount));
      rk_lda_at(cpu, rk_ea_abs(cpu, l.row));
      rk_ldx(cpu, l.cell);
      RK_JSL_RET((uint16_t)(after + 9), kCallee_A4AE64, 2);
      if (cpu->flag_c) {
        RK_BLOCK(0x240000 | (uint16_t)(after + 15), 5 + 3 + 5 + 8);
        rk_lda_at(cpu, rk_ea_abs(cpu, l.row));
        rk_ldx(cpu, (uint16_t)(l.cell + 1));
        rk_ldy_at(cpu, rk_ea_abs(cpu, kBestIndex));
        RK_JSL_RET((uint16_t)(after + 24), kCallee_A4AE4D, 5 + 3 + 5 + 8);
        rk_lda_at(cpu, rk_ea_abs(cpu, l.row));
        rk_ldx(cpu, (uint16_t)(l.cell + 2));
        rk_ldy_at(cpu, rk_ea_abs(cpu, l.opponent));
        RK_JSL((uint16_t)(after + 37), kCallee_A4AE4D);
      } else {
        rk_branch_taken(cpu);
      }
      RK_BLOCK(0x240000 | skip, 5 + 7 + 5 + 3 + 2);
      rk_stz_at(cpu, rk_ea_abs(cpu, kBestCount));
      rk_inc_at(cpu, rk_ea_abs(cpu, kBestIndex));
      rk_lda_at(cpu, rk_ea_abs(cpu, kBestIndex));
      rk_cmp_m(cpu, cpu->a, kIndexCount);
      if (!cpu->flag_n) break;
      rk_branch_taken(cpu);
    }
    if (l.total) {
      RK_BLOCK(0x240000 | (uint16_t)(skip + 14), 5 + 3 + 5 + 8);
      rk_lda_at(cpu, rk_ea_abs(cpu, l.row));
      rk_ldx(cpu, kColListTotal);
      rk_ldy_at(cpu, rk_ea_abs(cpu, kBestTotal));
      RK_JSL((uint16_t)(skip + 23), kCallee_A4AE16);
    }
  }
  RK_BLOCK(0x240000 | done, 6);
  RK_RTL(done);
}

}  // namespace

// $A4:B049: the highest count bytes and scores of both teams' rows.
RECOMP_ROUTINE(CODE_A4B049_M0X0) { return match_bests(cpu, __func__); }
// With 8-bit registers: LDA $0DAE; AND #$FF, then the mask's $00.
// $A4:B049 with 8-bit registers.
RECOMP_ROUTINE(CODE_A4B049_M1X1) {
  RK_ENTER(0x24B049, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1CountAE));
  rk_and_imm(cpu, 0x00FF);
  RK_HAND_OVER(0xA4B04E);
}
// $A4:B13A: the highest byte of both teams' player rows.
RECOMP_ROUTINE(CODE_A4B13A_M0X0) { return player_bests(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4B13A_M1X1) { return player_bests(cpu, __func__); }
// $A4:B1E7 / $A4:B257: team 1's / team 2's best index of the first match
// list.
RECOMP_ROUTINE(CODE_A4B1E7_M0X0) { return list_bests(cpu, __func__, kList1Team1); }
RECOMP_ROUTINE(CODE_A4B1E7_M1X1) { return list_bests(cpu, __func__, kList1Team1); }
RECOMP_ROUTINE(CODE_A4B257_M0X0) { return list_bests(cpu, __func__, kList1Team2); }
RECOMP_ROUTINE(CODE_A4B257_M1X1) { return list_bests(cpu, __func__, kList1Team2); }
// $A4:B2CA / $A4:B34D: the same for the second match list, and the team's
// entries added to the row's total.
RECOMP_ROUTINE(CODE_A4B2CA_M0X0) { return list_bests(cpu, __func__, kList2Team1); }
RECOMP_ROUTINE(CODE_A4B2CA_M1X1) { return list_bests(cpu, __func__, kList2Team1); }
RECOMP_ROUTINE(CODE_A4B34D_M0X0) { return list_bests(cpu, __func__, kList2Team2); }
RECOMP_ROUTINE(CODE_A4B34D_M1X1) { return list_bests(cpu, __func__, kList2Team2); }
