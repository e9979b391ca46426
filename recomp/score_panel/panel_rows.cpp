// The score panel's row uploads: a step of the kind's panel-row list or of
// a status-row list queues the next two map rows for VRAM at the addresses
// the list gives, or reports the list's end; the row queue copies one row
// of 32 tile words into the VRAM transfer queue from the panel's tile map
// or the status map, which the word fetch picks by $7F:FA80.
#include "recomp/common/kit_extra.h"
#include "recomp/match_clock/match_clock_wram.h"
#include "recomp/score_panel/score_panel.h"
#include "recomp/score_panel/score_panel_wram.h"
#include "recomp/team_panels/team_panels_wram.h"
#include "runtime/core/kit.h"

using namespace score_panel_wram;

namespace {

constexpr uint8_t kDpListOffset = 0x18;  // the status-row list's offset, in and out
constexpr uint8_t kDpWordsLeft = 0x00;
constexpr uint8_t kDpQueueData = 0x4A;   // the VRAM transfer queue's data pointer
constexpr uint16_t kListEnd = 0xFFFF;
constexpr uint16_t kEntrySize = 0x0008;
constexpr uint16_t kRowWords = 0x0020;
constexpr uint32_t kRowSource = 0x7FFA80;  // word: 0 the panel's map, else the status map
constexpr uint16_t kPanelTilemap = 0xF000, kStatusMap = 0xF280;  // bank $7F

// PHB; PEA $8B00; PLB; PLB: the lists' bank, the caller's kept.
void lists_bank(CpuState *cpu) {
  rk_phb(cpu);
  rk_push16(cpu, 0x8B00);
  rk_plb(cpu);
  rk_plb(cpu);
}

// $0B:B5FE: one step of the status-row list A at offset Y: A = 1 after
// two rows were queued ($18 on by 8), A = 0 at the end mark.
uint32_t status_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BB5FE, 4 + 2 + 3 + 5 + 4 + 4 + 6 + 2 + 4 + 2 + 6 + 3 + 2);
  rk_sty_at(cpu, rk_ea_dp(cpu, kDpListOffset));
  rk_tay(cpu);
  lists_bank(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kStatusRowLists));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kDpListOffset));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, 0x0000));
  rk_cmp_m(cpu, cpu->a, kListEnd);
  if (cpu->flag_z) {
    RK_BLOCK(0x0BB616, 4 + 3 + 6);
    rk_plb(cpu);
    rk_lda(cpu, 0x0000);
    RK_RTS(0xB61A);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x0BB61B, 4 + 6 + 6);
  rk_phx(cpu);
  rk_ldy_at(cpu, rk_ea_absx(cpu, 0x0002));
  RK_JSR_RET(0xB61F, kCallee_8BB6AF, 5 + 6 + 6 + 6);
  rk_plx(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, 0x0004));
  rk_ldy_at(cpu, rk_ea_absx(cpu, 0x0006));
  RK_JSR_RET(0xB629, kCallee_8BB6AF, 4 + 2 + 3 + 4 + 4 + 3 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpListOffset));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kEntrySize));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpListOffset));
  rk_plb(cpu);
  rk_lda(cpu, 0x0001);
  RK_RTS(0xB638);
}

// $0B:B662: one step of the kind's panel-row list: two rows queued and
// the offset on by 8 (also into $15BC and $15DE), or bit 0 of $15B0 set
// at the end mark.
uint32_t panel_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BB662, 3 + 5 + 4 + 4 + 5 + 6 + 2 + 5 + 2 + 6 + 3 + 2);
  lists_bank(cpu);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kPanelSeqKind));
  rk_lda_at(cpu, rk_ea_absy(cpu, kPanelRowLists));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kPanelRowOffset));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, 0x0000));
  rk_cmp_m(cpu, cpu->a, kListEnd);
  if (cpu->flag_z) {
    RK_BLOCK(0x0BB67B, 4 + 5 + 3 + 5 + 6);
    rk_plb(cpu);
    rk_lda_at(cpu, rk_ea_abs(cpu, kListEnds));
    rk_ora_imm(cpu, 0x0001);
    rk_sta_at(cpu, rk_ea_abs(cpu, kListEnds));
    RK_RTS(0xB685);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x0BB686, 4 + 6 + 6);
  rk_phx(cpu);
  rk_ldy_at(cpu, rk_ea_absx(cpu, 0x0002));
  RK_JSR_RET(0xB68A, kCallee_8BB6B5, 5 + 6 + 6 + 6);
  rk_plx(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, 0x0004));
  rk_ldy_at(cpu, rk_ea_absx(cpu, 0x0006));
  RK_JSR_RET(0xB694, kCallee_8BB6B5, 5 + 2 + 3 + 5 + 5 + 5 + 4 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPanelRowOffset));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kEntrySize));
  rk_sta_at(cpu, rk_ea_abs(cpu, kPanelRowOffset));
  rk_sta_at(cpu, rk_ea_abs(cpu, kPanelRowLast));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBandHalfHeight));
  rk_plb(cpu);
  RK_RTS(0xB6A8);
}

// $0B:B6B9 on, the queue of one row A to VRAM address Y: the map chosen
// (A is the selector here), an entry opened, 32 words copied from the map
// at row A to the queue's data, the entry closed.
#define ROW_QUEUE()                                                            \
  do {                                                                         \
    rk_sta_at(cpu, rk_ea_long(kRowSource));                                    \
    RK_JSL_RET(0xB6BD, kCallee_808DE8, 5 + 3 + 12 + 2 + 4 + 3 + 4 + 5 + 4 + 4); \
    rk_pla(cpu);                                                               \
    rk_phb(cpu);                                                               \
    for (int k = 0; k < 6; k++) rk_asl_a(cpu);                                 \
    rk_tay(cpu);                                                               \
    rk_ldx_at(cpu, rk_ea_dp(cpu, kDpQueueData));                               \
    rk_lda(cpu, kRowWords);                                                    \
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpWordsLeft));                               \
    rk_push16(cpu, 0x7F00);                                                    \
    rk_plb(cpu);                                                               \
    rk_plb(cpu);                                                               \
    do {                                                                       \
      RK_BLOCK(0x0BB6D6, 6);                                                   \
      RK_JSR_RET(0xB6D6, kCallee_8BB6ED, 6 + 2 + 2 + 2 + 2 + 7 + 2);           \
      rk_sta_at(cpu, rk_ea_longx(cpu, 0x7E0000));                              \
      rk_inx(cpu);                                                             \
      rk_inx(cpu);                                                             \
      rk_iny(cpu);                                                             \
      rk_iny(cpu);                                                             \
      rk_dec_at(cpu, rk_ea_dp(cpu, kDpWordsLeft));                             \
      if (cpu->flag_z) break;                                                  \
      rk_branch_taken(cpu);                                                    \
    } while (true);                                                            \
    RK_BLOCK(0x0BB6E5, 4 + 4 + 8);                                             \
    rk_stx_at(cpu, rk_ea_dp(cpu, kDpQueueData));                               \
    rk_plb(cpu);                                                               \
    RK_JSL_RET(0xB6E8, kCallee_808E22, 6);                                     \
    RK_RTS(0xB6EC);                                                            \
  } while (0)

// $0B:B6AF: a row of the status map (PHA; LDA #1; BRA into the store).
uint32_t status_row(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BB6AF, 4 + 3 + 3);
  rk_pha(cpu);
  rk_lda(cpu, 0x0001);
  rk_branch_taken(cpu);
  RK_BLOCK(0x0BB6B9, 6 + 8);
  ROW_QUEUE();
}

// $0B:B6B5: a row of the panel's map.
uint32_t panel_row(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BB6B5, 4 + 3);
  rk_pha(cpu);
  rk_lda(cpu, 0x0000);
  RK_BLOCK(0x0BB6B9, 6 + 8);
  ROW_QUEUE();
}

// $0B:B6ED: the map word at Y (DB = $7F) of the map $7F:FA80 picks.
uint32_t map_word(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BB6ED, 6 + 2);
  rk_lda_at(cpu, rk_ea_long(kRowSource));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BB6F7, 6 + 6);
    rk_lda_at(cpu, rk_ea_absy(cpu, kStatusMap));
    RK_RTS(0xB6FA);
  }
  RK_BLOCK(0x0BB6F3, 6 + 6);
  rk_lda_at(cpu, rk_ea_absy(cpu, kPanelTilemap));
  RK_RTS(0xB6F6);
}

}  // namespace

// $0B:B5FE: a step of a status-row list. With 8-bit registers the list
// pointers and offsets would be cut to bytes: no caller enters so, and the
// interpreter runs those.
RECOMP_ROUTINE(bank_0B_B5FE_M0X0) { return status_step(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_B5FE_M0X1) { RK_ENTER_HAND_OVER(0x8BB5FE); }
RECOMP_ROUTINE(bank_0B_B5FE_M1X1) { RK_ENTER_HAND_OVER(0x8BB5FE); }

// $0B:B662: a step of the kind's panel-row list.
RECOMP_ROUTINE(bank_0B_B662_M0X0) { return panel_step(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_B662_M0X1) { RK_ENTER_HAND_OVER(0x8BB662); }
RECOMP_ROUTINE(bank_0B_B662_M1X1) { RK_ENTER_HAND_OVER(0x8BB662); }

// $0B:B6AF: one status-map row queued for VRAM.
RECOMP_ROUTINE(bank_0B_B6AF_M0X0) { return status_row(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_B6AF_M0X1) { RK_ENTER_HAND_OVER(0x8BB6AF); }
RECOMP_ROUTINE(bank_0B_B6AF_M1X1) { RK_ENTER_HAND_OVER(0x8BB6AF); }

// $0B:B6B5: one panel-map row queued for VRAM.
RECOMP_ROUTINE(bank_0B_B6B5_M0X0) { return panel_row(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_B6B5_M0X1) { RK_ENTER_HAND_OVER(0x8BB6B5); }
RECOMP_ROUTINE(bank_0B_B6B5_M1X1) { RK_ENTER_HAND_OVER(0x8BB6B5); }

// $0B:B6ED: one word of the map the row queue copies.
RECOMP_ROUTINE(bank_0B_B6ED_M0X0) { return map_word(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_B6ED_M0X1) { RK_ENTER_HAND_OVER(0x8BB6ED); }
