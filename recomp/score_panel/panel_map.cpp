// The score panel's tile map at $7F:F000 (10 rows of 32 words): the
// composition of a kind's block list (4x4 blocks of tile words in bank
// $7F, laid at the offsets the list gives) before the team panel is drawn
// over it, the map's clear, and the copy of one block.
#include "recomp/common/kit_extra.h"
#include "recomp/score_panel/score_panel.h"
#include "recomp/score_panel/score_panel_wram.h"
#include "runtime/core/kit.h"

using namespace score_panel_wram;

namespace {

constexpr uint8_t kDpLayout = 0x00, kDpWordsLeft = 0x02, kDpRowsLeft = 0x04, kDpListOffset = 0x06;
constexpr uint16_t kListEnd = 0xFFFF;
constexpr uint32_t kPanelMap = 0x7FF000;
constexpr uint16_t kMapBytes = 0x0280;
constexpr uint16_t kBlockRows = 0x0004, kNextRow = 0x0038;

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
    rk_sta_at(cpu, rk_ea_longx(cpu, kPanelMap));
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
      rk_sta_at(cpu, rk_ea_longx(cpu, kPanelMap));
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

}  // namespace

// $0B:B6FB: the panel of a kind composed in its tile map.
RECOMP_ROUTINE(bank_0B_B6FB_M0X0) { return compose(cpu, __func__); }

// $0B:B733: the panel's tile map cleared.
RECOMP_ROUTINE(bank_0B_B733_M0X0) { return map_clear(cpu, __func__); }

// $0B:B743: one 4x4 block of tile words copied into the map.
RECOMP_ROUTINE(bank_0B_B743_M0X0) { return block_copy(cpu, __func__); }
