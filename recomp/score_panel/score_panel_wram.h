// Work RAM of the score panel sequence: the words of its state record
// from $15A0 (others of them are named by the team panels, the Mode 7
// tasks and the match clock, which share them).
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"

namespace score_panel_wram {

constexpr WramField kPanelState = 0x15A0;      // word: state 0-8, an index into the state table
constexpr WramField kPanelCountdown = 0x15AA;  // word: the start delay, then the colour cycle's countdown
constexpr WramField kPanelFrames = 0x15B6;     // word: frames to the reveal, hold and closing steps
constexpr WramField kPanelPass = 0x15B8;       // word: 0 on the first panel, 1 on the second

// The ROM tables the sequence reads: the state and submode tables in its
// own bank, the per-kind start delays in the data bank ($81 in the match).
constexpr uint32_t kStateTable = 0x8BB10B;
constexpr uint32_t kFadeSubmodeTable = 0x8BB042;
constexpr uint16_t kKindDelays = 0xACBF;

}  // namespace score_panel_wram
