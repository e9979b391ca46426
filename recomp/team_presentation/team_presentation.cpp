// The series table page: the two sides of the coming match, then one
// ranking row per call (the club's placing and series values printed, its
// colours copied, its two display objects placed), and the side team bytes.
#include "recomp/common/kit_extra.h"
#include "recomp/team_presentation/team_presentation_wram.h"
#include "runtime/core/kit.h"

namespace {

// Cartridge tables of the page (long unless noted).
constexpr uint32_t kObjectAddressTable = 0x81EBC5;  // words by 2 x slot; also read through the data bank
constexpr uint16_t kObjectAddressTableDb = 0xEBC5;
constexpr uint32_t kObjectDefinitions = 0x82F486;   // words by 2 x slot
constexpr uint32_t kTeamDefinitions = 0x82F59A;     // words by team word
constexpr uint32_t kTeamPaletteTable = 0x81E7D8;    // words by team word: the colour block
constexpr uint32_t kPageStarts = 0x81F0E3;          // words by 2 x page
constexpr uint16_t kRowCopyNumbers = 0xF0D3;        // data bank, by row offset
constexpr uint32_t kRowAttributes = 0x81F11F;       // by row offset
constexpr uint32_t kRowY = 0x81F12B;                // by row offset
constexpr uint16_t kRowPlacingAt = 0xF0EF;          // data bank, by row offset: tilemap positions
constexpr uint16_t kRowHighAt = 0xF0FB;
constexpr uint16_t kRowLowAt = 0xF107;
constexpr uint16_t kNumberStyle = 0xD983;           // A for the number printer
constexpr uint16_t kLastMatchDay = 0x0023;

// Display-object record fields the page writes (Y-relative).
enum ObjectField : uint16_t { kObjDefinition = 0x00, kObjAttribute = 0x02, kObjX = 0x08, kObjY = 0x0C };

// One side of the coming match: its object (slot `addr_slot` / 2, sprite
// `def_slot` / 2) at y 200, x `x`, attribute `attr`, then its colours as
// copy `copy`; `jsl` is the palette copy's address. Calls with other widths
// than 16-bit come back at the return point in the interpreter.
#define SIDE_OBJECT(addr_slot, def_slot, x, attr, team, copy, jsl, next_cycles) \
  do {                                                                       \
    rk_ldx(cpu, (addr_slot));                                                \
    rk_lda_at(cpu, rk_ea_longx(cpu, kObjectAddressTable));                   \
    rk_tay(cpu);                                                             \
    rk_ldx(cpu, (def_slot));                                                 \
    rk_lda_at(cpu, rk_ea_longx(cpu, kObjectDefinitions));                    \
    rk_sta_at(cpu, rk_ea_absy(cpu, kObjDefinition));                         \
    rk_lda(cpu, 200);                                                        \
    rk_sta_at(cpu, rk_ea_absy(cpu, kObjY));                                  \
    rk_lda(cpu, (x));                                                        \
    rk_sta_at(cpu, rk_ea_absy(cpu, kObjX));                                  \
    rk_lda(cpu, (attr));                                                     \
    rk_sta_at(cpu, rk_ea_absy(cpu, kObjAttribute));                          \
    rk_ldx_at(cpu, rk_ea_abs(cpu, (team)));                                  \
    rk_lda_at(cpu, rk_ea_longx(cpu, kTeamPaletteTable));                     \
    rk_tay(cpu);                                                             \
    rk_lda(cpu, (copy));                                                     \
    RK_JSL_RET_WIDTHS((jsl), kCallee_8B8DC1, 0, 0, (next_cycles));           \
  } while (0)

// $0B:9DB7 (`page`: page set-up, runs on into the row) / $0B:9E34 body.
// The row runs at the widths it finds: with 8-bit index registers its
// closing compare is CPX #$0C and the interpreter goes on after it. The
// palette copy comes back with a 16-bit accumulator; with other widths
// than the row's (`row_x`) the interpreter takes over at its return point.
uint32_t page_and_row(CpuState *cpu, const char *name, bool page) {
  RK_ENTER_AS(name, page ? 0x0B9DB7 : 0x0B9E34, page ? 5 + 3 + 2 : 2 + 5 + 5 + 2 + 6 + 2 + 5 + 4);
  const int row_x = cpu->flag_x & 1;
  if (page) {
    rk_lda_at(cpu, rk_ea_abs(cpu, kCampaignProgress));
    rk_cmp_m(cpu, cpu->a, kLastMatchDay);
    if (cpu->flag_m) RK_HAND_OVER(0x8B9DBC);  // CMP #$23 ends there
    if (!cpu->flag_z) {
      RK_BLOCK(0x0B9DBF, 3 + 6 + 2 + 3 + 6 + 6 + 3 + 6 + 3 + 6 + 3 + 6 + 5 + 6 + 2 + 3 + 8);
      SIDE_OBJECT(0x0018, 0x000C, 120, 0x0C00, kTeam1Id, 0x0048, 0x9DEE,
                  3 + 6 + 2 + 3 + 6 + 6 + 3 + 6 + 3 + 6 + 3 + 6 + 5 + 6 + 2 + 3 + 8);
      SIDE_OBJECT(0x001A, 0x000E, 160, 0x0E00, kTeam2Id, 0x004A, 0x9E21, 5 + 2 + 2 + 6 + 5 + 4);
    } else {
      rk_branch_taken(cpu);
      RK_BLOCK(0x0B9E25, 5 + 2 + 2 + 6 + 5 + 4);
    }
    rk_lda_at(cpu, rk_ea_abs(cpu, kSeriesPage));
    rk_asl_a(cpu);
    rk_tax(cpu);
    rk_lda_at(cpu, rk_ea_longx(cpu, kPageStarts));
    rk_sta_at(cpu, rk_ea_abs(cpu, kSeriesPageStart));
    rk_stz_at(cpu, rk_ea_abs(cpu, kSeriesRow));
    RK_BLOCK(0x0B9E34, 2 + 5 + 5 + 2 + 6 + 2 + 5 + 4);  // runs on into the row's entry
  }
  // The club at this rank: its placing and values printed.
  rk_clc(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSeriesRow));
  rk_adc_at(cpu, rk_ea_abs(cpu, kSeriesPageStart));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kRankingList));
  rk_tax(cpu);
  rk_stx_at(cpu, rk_ea_abs(cpu, kSeriesRowTeam));
  rk_phx(cpu);
  RK_JSR_RET(0x9E45, kCallee_8B9ED7, 6);
  RK_JSR_RET(0x9E48, kCallee_8B9EF0, 5 + 6 + 4 + 5 + 5 + 5 + 8);
  // Its colours: the team's colour block as the row's copy number.
  rk_plx(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kTeamPaletteTable));
  rk_pha(cpu);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kSeriesRow));
  rk_lda_at(cpu, rk_ea_absy(cpu, kRowCopyNumbers));
  rk_ply(cpu);
  RK_JSL_RET_WIDTHS(0x9E58, kCallee_8B8DC1, 0, row_x, 5 + 2 + 2 + 3 + 3 + 2 + 5 + 4);
  // Its team byte for the row, stored with an 8-bit accumulator.
  rk_lda_at(cpu, rk_ea_abs(cpu, kSeriesRow));
  rk_lsr_a(cpu);
  rk_tay(cpu);
  rk_php(cpu);
  rk_sep(cpu, 0x20);
  rk_txa(cpu);
  rk_sta_at(cpu, rk_ea_absy(cpu, kPanelRowUpper));
  rk_plp(cpu);
  // Its first object: the row's sprite at x 32.
  rk_ldx_at(cpu, rk_ea_abs(cpu, kSeriesRow));
  rk_ldy_at(cpu, rk_ea_absx(cpu, kObjectAddressTableDb));
  rk_lda_at(cpu, rk_ea_longx(cpu, kObjectDefinitions));
  rk_sta_at(cpu, rk_ea_absy(cpu, kObjDefinition));
  rk_lda(cpu, 32);
  rk_sta_at(cpu, rk_ea_absy(cpu, kObjX));
  rk_lda_at(cpu, rk_ea_longx(cpu, kRowY));
  rk_sta_at(cpu, rk_ea_absy(cpu, kObjY));
  rk_lda_at(cpu, rk_ea_longx(cpu, kRowAttributes));
  rk_sta_at(cpu, rk_ea_absy(cpu, kObjAttribute));
  // Its second object (slot row + 6): the team's own sprite at x 56.
  rk_lda_at(cpu, rk_ea_abs(cpu, kSeriesRowTeam));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kTeamDefinitions));
  rk_pha(cpu);
  rk_clc(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSeriesRow));
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x000C));
  rk_tax(cpu);
  rk_ldy_at(cpu, rk_ea_absx(cpu, kObjectAddressTableDb));
  rk_pla(cpu);
  rk_sta_at(cpu, rk_ea_absy(cpu, kObjDefinition));
  rk_lda_at(cpu, rk_ea_abs(cpu, kSeriesRow));
  rk_tax(cpu);
  rk_lda(cpu, 56);
  rk_sta_at(cpu, rk_ea_absy(cpu, kObjX));
  rk_lda_at(cpu, rk_ea_longx(cpu, kRowY));
  rk_sta_at(cpu, rk_ea_absy(cpu, kObjY));
  rk_lda(cpu, 0x0A00);
  rk_sta_at(cpu, rk_ea_absy(cpu, kObjAttribute));
  // The next row; carry and zero set once the sixth is done.
  rk_lda_at(cpu, rk_ea_abs(cpu, kSeriesRow));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0002));
  rk_sta_at(cpu, rk_ea_abs(cpu, kSeriesRow));
  rk_tax(cpu);
  rk_cmp_x(cpu, cpu->x, 0x000C);
  if (cpu->flag_x) RK_HAND_OVER(0x8B9EC6);  // CPX #$0C ends there
  RK_RTS(0x9EC7);
}

// $0B:9EC8 body: the opponent look-up, then both sides' team bytes in one
// store (one byte with an 8-bit accumulator).
uint32_t side_bytes(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B9EC8, 8);
  RK_JSL_RET(0x9EC8, kCallee_8B9612, 5 + 3 + 5 + 5 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam2Id));
  rk_xba(cpu);
  rk_ora_at(cpu, rk_ea_abs(cpu, kTeam1Id));
  rk_sta_at(cpu, rk_ea_abs(cpu, kSeriesSideTeams));
  RK_RTS(0x9ED6);
}

// The shared call of the number entry at $0B:9EE6 and the RTS after it.
#define PRINT_AND_RETURN()                    \
  do {                                        \
    RK_BLOCK(0x0B9EE6, 6);                    \
    RK_JSR_RET(0x9EE6, kCallee_8B9DB2, 6);    \
    RK_RTS(0x9EE9);                           \
  } while (0)

// The values' opening from $0B:9EF0: the row's series word kept in $19B0,
// its bytes swapped and the high value masked.
#define VALUES_OPENING()                                     \
  do {                                                       \
    rk_ldx_at(cpu, rk_ea_abs(cpu, kSeriesRowTeam));          \
    rk_lda_at(cpu, rk_ea_longx(cpu, kSeriesTable));          \
    rk_sta_at(cpu, rk_ea_abs(cpu, kSeriesRowWord));          \
    rk_xba(cpu);                                             \
    rk_and_imm(cpu, 0x00FF);                                 \
  } while (0)

// $0B:9ED7 body (X = team word): the team's placing at the row's position.
// With 8-bit registers the bytes from $0B:9EE3 read as LDA #$83, CMP
// $B220,Y, STA $A860,X, LDA #$83, CMP $F680,Y and run on into the values'
// opening; the interpreter goes on at $0B:9EFD.
uint32_t row_placing(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B9ED7, 6 + 2 + 5 + 5 + 2 + 3);
  rk_lda_at(cpu, rk_ea_longx(cpu, kPlacingTable));
  rk_tax(cpu);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kSeriesRow));
  rk_lda_at(cpu, rk_ea_absy(cpu, kRowPlacingAt));
  rk_tay(cpu);
  rk_lda(cpu, kNumberStyle);
  if (cpu->flag_m) {
    rk_cmp_at(cpu, rk_ea_absy(cpu, 0xB220));
    rk_sta_at(cpu, rk_ea_absx(cpu, 0xA860));
    rk_lda(cpu, kNumberStyle);
    rk_cmp_at(cpu, rk_ea_absy(cpu, 0xF680));
    RK_BLOCK(0x0B9EF0, 4 + 5 + 4 + 2 + 2);  // runs on into the values' entry
    VALUES_OPENING();
    RK_HAND_OVER(0x8B9EFD);
  }
  PRINT_AND_RETURN();
}

// $0B:9EEA body (X = number, A = position): joins the placing's call.
uint32_t print_at(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B9EEA, 2 + 3 + 3);
  rk_tay(cpu);
  rk_lda(cpu, kNumberStyle);
  rk_branch_taken(cpu);
  PRINT_AND_RETURN();
}

// $0B:9EF0 body: the high and the low byte of the row's series word at
// their positions; with an 8-bit accumulator AND #$FF ends at $0B:9EFD.
uint32_t row_values(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B9EF0, 4 + 5 + 4 + 2 + 3 + 2 + 5 + 5 + 6);
  VALUES_OPENING();
  if (cpu->flag_m) RK_HAND_OVER(0x8B9EFD);
  rk_tax(cpu);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kSeriesRow));
  rk_lda_at(cpu, rk_ea_absy(cpu, kRowHighAt));
  RK_JSR_RET(0x9F05, kCallee_8B9EEA, 5 + 3 + 2 + 5 + 5 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSeriesRowWord));
  rk_and_imm(cpu, 0x00FF);
  rk_tax(cpu);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kSeriesRow));
  rk_lda_at(cpu, rk_ea_absy(cpu, kRowLowAt));
  RK_JSR_RET(0x9F15, kCallee_8B9EEA, 6);
  RK_RTS(0x9F18);
}

}  // namespace

// $0B:9DB7: start a ranking page (the coming match's sides unless the
// series is over) and build its first row.
RECOMP_ROUTINE(bank_0B_9DB7_M0X0) { return page_and_row(cpu, __func__, true); }
RECOMP_ROUTINE(bank_0B_9DB7_M1X1) { return page_and_row(cpu, __func__, true); }
// $0B:9E34: build the next row of the page; carry set after the sixth.
RECOMP_ROUTINE(bank_0B_9E34_M1X1) { return page_and_row(cpu, __func__, false); }
// $0B:9EC8: the opponent look-up and the side team bytes.
RECOMP_ROUTINE(bank_0B_9EC8_M0X0) { return side_bytes(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_9EC8_M1X1) { return side_bytes(cpu, __func__); }
// $0B:9ED7: print a team's placing at the row's position.
RECOMP_ROUTINE(bank_0B_9ED7_M0X0) { return row_placing(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_9ED7_M1X1) { return row_placing(cpu, __func__); }
// $0B:9EEA: print the number in X at the position in A.
RECOMP_ROUTINE(bank_0B_9EEA_M0X0) { return print_at(cpu, __func__); }
// $0B:9EF0: print the two values of the row's series word.
RECOMP_ROUTINE(bank_0B_9EF0_M0X0) { return row_values(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_9EF0_M1X1) { return row_values(cpu, __func__); }
