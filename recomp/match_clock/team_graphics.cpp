// Team graphics and colour loads: before a match screen, one compressed
// block per team ordered by the display slots (with the tile-map rows that
// show them), two more blocks per team, and each team's colour block from
// bank $89 through the three-push entry into the colour-block copy.
#include "recomp/common/kit_extra.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"  // kTeam1Control
#include "recomp/match_clock/clock_loads.h"
#include "recomp/match_clock/match_clock_wram.h"
#include "recomp/team_panels/team_panels_wram.h"  // kTeam1Id, kTeam2Id
#include "runtime/core/kit.h"

namespace {

using namespace clock_loads;

// LDA $00A0,X; AND #$00FF; TAX; LDA $81:E6C1,X: a team's slot-block source.
void slot_source(CpuState *cpu) {
  rk_lda_at(cpu, rk_ea_absx(cpu, kTeamWordInPage));
  rk_and_imm(cpu, 0x00FF);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kSlotSources));
}

// LDA $81:E730,X; STA first; INX; INX; LDA $81:E730,X; STA second: a team's
// two pair-block sources.
void pair_sources(CpuState *cpu, uint16_t first, uint16_t second) {
  rk_lda_at(cpu, rk_ea_longx(cpu, kPairSources));
  rk_sta_at(cpu, rk_ea_abs(cpu, first));
  rk_inx(cpu);
  rk_inx(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kPairSources));
  rk_sta_at(cpu, rk_ea_abs(cpu, second));
}

// LDY #vram; JSL $80:8DE8 (at `site`); then four times LDA #tile + k;
// JSL $80:8E17: one tile-map row of four words in a transfer queue entry.
#define QUEUE_TILE_ROW(site, vram, tile)                       \
  do {                                                         \
    rk_ldy(cpu, (vram));                                       \
    RK_JSL_RET((site), kCallee_808DE8, 3 + 8);                 \
    for (uint16_t rk_k_ = 0; rk_k_ < 4; rk_k_++) {             \
      rk_lda(cpu, (uint16_t)((tile) + rk_k_));                 \
      RK_JSL_RET((site) + 7 + 7 * rk_k_, kCallee_808E17, 3 + 8); \
    }                                                          \
  } while (0)

// $A4:91CB body: the pair load (with 8-bit registers only PHB and the
// template count).
uint32_t pair_load(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x2491CB, 3 + 3);
  rk_phb(cpu);
  rk_lda(cpu, kPairTemplateCount);
  if (cpu->flag_m) RK_HAND_OVER(0xA491CE);  // the 8-bit reading stops here
  rk_ldx(cpu, (uint16_t)kPairTemplate);
  rk_ldy(cpu, kPairBlockList);
  RK_MVN(0x2491D5, kListBank, kTemplateBank);
  rk_cycles(cpu, 3 + 4 + 4 + 2 + 2 + 6 + 4 + 2 + 2 + 6 + 4);
  rk_plb(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Id));
  rk_asl_a(cpu);
  rk_tax(cpu);
  pair_sources(cpu, kPairSource1A, kPairSource1B);
  rk_cycles(cpu, 5 + 2 + 2 + 6 + 4 + 2 + 2 + 6 + 4 + 3);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam2Id));
  rk_asl_a(cpu);
  rk_tax(cpu);
  pair_sources(cpu, kPairSource2A, kPairSource2B);
  rk_ldx(cpu, kPairBlockList);
  RK_JSL_RET(0x9206, kCallee_80B527, 6);
  RK_RTL(0x920A);
}

// $A4:9130 body: the slot load, then on into the pair load.
uint32_t slot_load(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x249130, 3 + 3);
  rk_phb(cpu);
  rk_lda(cpu, kSlotTemplateCount);
  if (cpu->flag_m) RK_HAND_OVER(0xA49133);  // the 8-bit reading stops here
  rk_ldx(cpu, (uint16_t)kSlotTemplate);
  rk_ldy(cpu, kSlotBlockList);
  RK_MVN(0x24913A, kListBank, kTemplateBank);
  rk_cycles(cpu, 3 + 4 + 3 + 5 + 3 + 2);
  // Slot 0: team 1, or team 2 when team 1's control word has bit 15.
  rk_plb(cpu);
  rk_ldx(cpu, kTeam1Page);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Control));
  rk_and_imm(cpu, kSlotBit);
  if (!cpu->flag_z) {
    RK_BLOCK(0x249149, 3);
    rk_ldx(cpu, kTeam2Page);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24914C, 5 + 3 + 2 + 6 + 5 + 3 + 5 + 3 + 2);
  slot_source(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSlotSource0));
  // Slot 1: the other team.
  rk_ldx(cpu, kTeam1Page);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Control));
  rk_and_imm(cpu, kSlotBit);
  if (cpu->flag_z) {
    RK_BLOCK(0x249165, 3);
    rk_ldx(cpu, kTeam2Page);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x249168, 5 + 3 + 2 + 6 + 5 + 3 + 8);
  slot_source(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSlotSource1));
  rk_ldx(cpu, kSlotBlockList);
  RK_JSL_RET(0x9179, kCallee_80B527, 3 + 8);
  // The two tile-map rows, four words each, through the transfer queue.
  QUEUE_TILE_ROW(0x9180, kRowLeftVram, kRowLeftTile);
  RK_JSL_RET(0x91A0, kCallee_808E22, 3 + 8);
  QUEUE_TILE_ROW(0x91A7, kRowRightVram, kRowRightTile);
  // The return point is the pair load's entry, which reports it itself.
  RK_JSL(0x91C7, kCallee_808E22);
  RK_JMP_CALLEE(kCallee_A491CB, 0xA491CB);
}

// $A4:920B body: team 1's colour block (selector $44), then team 2's ($46);
// with an 8-bit accumulator only team 1's look-ups and the selector load.
uint32_t team_colours(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24920B, 5 + 6 + 2 + 3);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kTeam1Id));
  rk_lda_at(cpu, rk_ea_longx(cpu, kColourSources));
  rk_tay(cpu);
  rk_lda(cpu, kColourSelector1);
  if (cpu->flag_m) RK_HAND_OVER(0xA49215);  // the 8-bit reading stops here
  RK_JSL_RET(0x9216, kCallee_A4922A, 5 + 6 + 2 + 3);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kTeam2Id));
  rk_lda_at(cpu, rk_ea_longx(cpu, kColourSources));
  rk_tay(cpu);
  rk_lda(cpu, kColourSelector2);
  RK_JSL_RET(0x9225, kCallee_A4922A, 6);
  RK_RTL(0x9229);
}

// $A4:922A body: PHB; PHX; PHY (one byte each for X and Y with an 8-bit
// index), then the colour-block copy, whose RTL pulls them back and returns
// to this entry's caller.
uint32_t colour_entry(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24922A, 3 + 4 + 4 + 4);
  rk_phb(cpu);
  rk_phx(cpu);
  rk_phy(cpu);
  RK_JML_CALLEE(0x80, kCallee_80A4EF, 0x80A4EF);
}

}  // namespace

// $A4:9130: load each team's slot block (slot order from team 1's control
// word) and queue the tile-map rows under them, then the pair blocks.
RECOMP_ROUTINE(CODE_A49130_M0X0) { return slot_load(cpu, __func__); }
RECOMP_ROUTINE(CODE_A49130_M1X1) { return slot_load(cpu, __func__); }
// $A4:91CB: load both teams' two pair blocks (team 1 first).
RECOMP_ROUTINE(CODE_A491CB_M0X0) { return pair_load(cpu, __func__); }
RECOMP_ROUTINE(CODE_A491CB_M1X1) { return pair_load(cpu, __func__); }
// $A4:920B: copy both teams' colour blocks into work RAM.
RECOMP_ROUTINE(CODE_A4920B_M0X0) { return team_colours(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4920B_M1X0) { return team_colours(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4920B_M1X1) { return team_colours(cpu, __func__); }
// $A4:922A: the long entry into the colour-block copy (A = selector,
// Y = block address in bank $89).
RECOMP_ROUTINE(CODE_A4922A_M0X0) { return colour_entry(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4922A_M0X1) { return colour_entry(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4922A_M1X1) { return colour_entry(cpu, __func__); }
