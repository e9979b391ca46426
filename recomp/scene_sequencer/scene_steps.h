// The later steps of the cup winners' scene (page slideshow, scrolling
// banners, colour cycling, the finale and the two closing steps) and the
// staged scene of match objects: the cartridge tables they read and the
// slideshow tail that two page steps share.
#pragma once
#include <cstdint>

#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/scene_sequencer/scene_sequencer_wram.h"

namespace scene_steps {

// Tables of bank $81, read through the data bank.
constexpr uint16_t kHdmaTemplate = 0xB243;   // 10 bytes: the band table's template
constexpr uint16_t kCycleRecords = 0xB2A1;   // 3 words: 4-colour records in bank $89
constexpr uint16_t kFrameList = 0xB1CF;      // 6-byte records: frame word, graphics, size, duration
constexpr uint16_t kPanSpeeds = 0xB2C5;      // words by frame index - 13: the low byte is the speed
// Tables of bank $86 (long reads).
constexpr uint32_t kStageWords = 0x86FA56;   // word by stage
constexpr uint32_t kStageLists = 0x86FA6C;   // word by stage: its placement list in bank $86
constexpr uint32_t kStageBank = 0x860000;

// The two halves of the band table in bank $7E.
constexpr uint16_t kBandHalfA = 0xEF10, kBandHalfB = 0xEF30;

}  // namespace scene_steps

// The slideshow tail $83:E4A9: A = last page, X = frames a page shows. Each
// frame counts the phase down; a page that has had its time gives way to a
// 2-frame gap with the main screen empty (the last page ends the step
// there), and a gap that has run out draws the next page under a blanked
// screen. Opens the block $83:E4A9 itself and ends in one of its RTLs.
#define SLIDESHOW_TAIL_FROM_E4A9()                                                          \
  RK_BLOCK(0x03E4A9, 4 + 4 + 8 + 2);                                                        \
  rk_sta_at(cpu, rk_ea_dp(cpu, scene_sequencer_wram::kDpLastPage));                         \
  rk_stx_at(cpu, rk_ea_dp(cpu, scene_sequencer_wram::kDpPageTime));                         \
  rk_dec_at(cpu, rk_ea_abs(cpu, scene_sequencer_wram::kSceneCount));                        \
  if (!cpu->flag_z) {                                                                       \
    rk_branch_taken(cpu);                                                                   \
    RK_BLOCK(0x03E4E9, 6);                                                                  \
    RK_RTL(0x03E4E9);                                                                       \
  }                                                                                         \
  RK_BLOCK(0x03E4B2, 5 + 2);                                                                \
  rk_lda_at(cpu, rk_ea_abs(cpu, scene_sequencer_wram::kScenePhase));                        \
  if (cpu->flag_z) {                                                                        \
    rk_branch_taken(cpu);                                                                   \
    RK_BLOCK(0x03E4D0, 3 + 5 + 3 + 5 + 8 + 5 + 4 + 2);                                      \
    rk_lda(cpu, 0x0000);                                                                    \
    rk_sta_at(cpu, rk_ea_abs(cpu, kShadowTm));                                              \
    rk_lda(cpu, 0x0002);                                                                    \
    rk_sta_at(cpu, rk_ea_abs(cpu, scene_sequencer_wram::kSceneCount));                      \
    rk_inc_at(cpu, rk_ea_abs(cpu, scene_sequencer_wram::kScenePhase));                      \
    rk_lda_at(cpu, rk_ea_abs(cpu, scene_sequencer_wram::kScenePage));                       \
    rk_cmp_at(cpu, rk_ea_dp(cpu, scene_sequencer_wram::kDpLastPage));                       \
    if (!cpu->flag_z) {                                                                     \
      rk_branch_taken(cpu);                                                                 \
      RK_BLOCK(0x03E4E9, 6);                                                                \
      RK_RTL(0x03E4E9);                                                                     \
    }                                                                                       \
    RK_BLOCK(0x03E4E6, 8 + 6);                                                              \
    rk_inc_at(cpu, rk_ea_abs(cpu, scene_sequencer_wram::kSceneStep));                       \
    RK_RTL(0x03E4E9);                                                                       \
  }                                                                                         \
  RK_BLOCK(0x03E4B7, 3 + 5 + 4 + 5 + 5 + 8 + 8);                                            \
  rk_lda(cpu, 0x0017);                                                                      \
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowTm));                                                \
  rk_lda_at(cpu, rk_ea_dp(cpu, scene_sequencer_wram::kDpPageTime));                         \
  rk_sta_at(cpu, rk_ea_abs(cpu, scene_sequencer_wram::kSceneCount));                        \
  rk_stz_at(cpu, rk_ea_abs(cpu, scene_sequencer_wram::kScenePhase));                        \
  rk_inc_at(cpu, rk_ea_abs(cpu, scene_sequencer_wram::kScenePage));                         \
  RK_JSL_RET_WIDTHS(0xE4C8, kCallee_808305, 0, 0, 6);                                       \
  RK_JSR_RET_WIDTHS(0xE4CC, kCallee_83E4EA, 0, 0, 6);                                       \
  RK_RTL(0x03E4CF)
