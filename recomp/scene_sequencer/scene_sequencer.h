// The scene sequencer of bank $83 (the cup winners' scene) and its small
// object handlers: the cartridge tables the steps read, and the blocks that
// two routines of the package share.
#pragma once
#include <cstdint>

#include "recomp/common/kit_extra.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/palette/palette_wram.h"
#include "recomp/scene_sequencer/scene_sequencer_wram.h"

namespace scene_sequencer {

// ---- Cartridge data (read through the bus at every use) --------------------------------------
constexpr uint32_t kStepTable = 0x83E0EC;        // 25 words: the bank-$83 handler of each step
constexpr uint16_t kSkipStep = 0x0018;           // the step a Start press skips to
constexpr uint16_t kStartButton = 0x1000;
constexpr uint16_t kObjectFrames = 0xB11F;       // data bank: 8 bytes a graphics frame (two parts)
constexpr uint16_t kObjectFrameScripts = 0xB167; // data bank: palette script of each graphics frame
constexpr uint16_t kObjectFrameCount = 0x0009;
constexpr uint16_t kPictureBlocks = 0xB17B;      // data bank: 4 bytes a picture: block list, colours
constexpr uint16_t kPictureColours = 0xB17D;
constexpr uint16_t kFlashSets = 0xB299;          // data bank: three colour-set words
constexpr uint16_t kSpawnList = 0xB257;          // data bank: {kind, x} bytes; $FE gap, $FF end
constexpr uint16_t kSpawnX = 0xB258;
constexpr uint16_t kKindDisplay = 0xB24D;        // data bank: display word of each kind
constexpr uint16_t kKindHeight = 0xB294;         // data bank: height byte of each kind

// The screen record's last byte to the sub-screen shadow, a 16-bit
// accumulator, the data bank pulled, RTS: the block $83:E0AE of the record
// loader $83:E095, where the 8-bit sequencer also goes on.
#define SCENE_RECORD_TAIL()                                       \
  RK_BLOCK(0x03E0AE, 5 + 5 + 3 + 4 + 6);                          \
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0003));                        \
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowTs));                      \
  rk_rep(cpu, 0x20);                                              \
  rk_plb(cpu);                                                    \
  RK_RTS(0x03E0B7)

// y += y velocity (32-bit), RTS: the code from $83:E31A, the second half
// of the x-and-y adder and the whole of the y adder.
#define SCENE_Y_ADD()                                                                      \
  rk_clc(cpu);                                                                             \
  rk_lda_at(cpu, rk_ea_dpx(cpu, scene_sequencer_wram::kSoYFrac));                         \
  rk_adc_at(cpu, rk_ea_dpx(cpu, scene_sequencer_wram::kSoVyFrac));                        \
  rk_sta_at(cpu, rk_ea_dpx(cpu, scene_sequencer_wram::kSoYFrac));                         \
  rk_lda_at(cpu, rk_ea_dpx(cpu, scene_sequencer_wram::kSoY));                             \
  rk_adc_at(cpu, rk_ea_dpx(cpu, scene_sequencer_wram::kSoVy));                            \
  rk_sta_at(cpu, rk_ea_dpx(cpu, scene_sequencer_wram::kSoY));                             \
  RK_RTS(0x03E327)

// The picture cycle from $83:E4A9 with A = the last picture and X = the
// frames a picture is shown: the count $19A4 runs down; at the end of a
// shown picture the layers go off for 2 frames (and after the last picture
// the step word advances); at the end of a gap the next picture is loaded
// in forced blank and shown. Its first address is a block for every
// routine that runs it.
#define SCENE_PICTURE_CYCLE()                                                     \
  RK_BLOCK(0x03E4A9, 4 + 4 + 8 + 2);                                              \
  rk_sta_at(cpu, rk_ea_dp(cpu, scene_sequencer_wram::kDpLastPage));            \
  rk_stx_at(cpu, rk_ea_dp(cpu, scene_sequencer_wram::kDpPageTime));          \
  rk_dec_at(cpu, rk_ea_abs(cpu, scene_sequencer_wram::kSceneCount));              \
  if (!cpu->flag_z) {                                                             \
    rk_branch_taken(cpu);                                                         \
    RK_BLOCK(0x03E4E9, 6);                                                        \
    RK_RTL(0x03E4E9);                                                             \
  }                                                                               \
  RK_BLOCK(0x03E4B2, 5 + 2);                                                      \
  rk_lda_at(cpu, rk_ea_abs(cpu, scene_sequencer_wram::kScenePhase));              \
  if (cpu->flag_z) {                                                              \
    RK_BLOCK(0x03E4B7, 5 + 3 + 5 + 3 + 5 + 5 + 4 + 2);                            \
    rk_stz_at(cpu, rk_ea_abs(cpu, kShadowTm));                                    \
    rk_lda(cpu, 0x0002);                                                          \
    rk_sta_at(cpu, rk_ea_abs(cpu, scene_sequencer_wram::kSceneCount));            \
    rk_lda(cpu, 0x0001);                                                          \
    rk_sta_at(cpu, rk_ea_abs(cpu, scene_sequencer_wram::kScenePhase));            \
    rk_lda_at(cpu, rk_ea_abs(cpu, scene_sequencer_wram::kScenePage));              \
    rk_cmp_at(cpu, rk_ea_dp(cpu, scene_sequencer_wram::kDpLastPage));          \
    if (cpu->flag_z) {                                                            \
      RK_BLOCK(0x03E4CD, 8);                                                      \
      rk_inc_at(cpu, rk_ea_abs(cpu, scene_sequencer_wram::kSceneStep));           \
    } else {                                                                      \
      rk_branch_taken(cpu);                                                       \
    }                                                                             \
    RK_BLOCK(0x03E4D0, 6);                                                        \
    RK_RTL(0x03E4D0);                                                             \
  }                                                                               \
  rk_branch_taken(cpu);                                                           \
  RK_BLOCK(0x03E4D1, 3 + 5 + 4 + 5 + 5 + 8 + 8);                                  \
  rk_lda(cpu, 0x0017);                                                            \
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowTm));                                      \
  rk_lda_at(cpu, rk_ea_dp(cpu, scene_sequencer_wram::kDpPageTime));          \
  rk_sta_at(cpu, rk_ea_abs(cpu, scene_sequencer_wram::kSceneCount));              \
  rk_stz_at(cpu, rk_ea_abs(cpu, scene_sequencer_wram::kScenePhase));              \
  rk_inc_at(cpu, rk_ea_abs(cpu, scene_sequencer_wram::kScenePage));                \
  RK_JSL_RET(0xE4E2, kCallee_808305, 6);                                          \
  RK_JSR_RET(0xE4E6, kCallee_83E4EA, 6);                                          \
  RK_RTL(0x03E4E9)

}  // namespace scene_sequencer
