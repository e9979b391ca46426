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

}  // namespace scene_sequencer
