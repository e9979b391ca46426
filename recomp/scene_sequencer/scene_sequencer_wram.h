// Work RAM of the scene sequencer of bank $83 and its small object
// handlers. Words that other subsystems already name are taken from their
// headers; the names below are the ones no other subsystem gives.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"

namespace scene_sequencer_wram {

// ---- The small object handlers of bank $83 ----
// The ball page's word +$9E: bit 8 is the flag the handler $83:EBE0 clears
// and tests with 16-bit registers.
constexpr WramField kBallFlags9E = 0x049E;
// The player-change object of team 2 and the special match types' second
// object ($07A0): its sprite word +$02 and its x and y +$08 / +$0C.
constexpr WramField kPairSecondSprite = 0x07A2;
constexpr WramField kPairSecondX = 0x07A8;
constexpr WramField kPairSecondY = 0x07AC;
// The record at $08D0 that takes the position of the object at $04A0: its
// x, y and height words +$08, +$0C and +$10.
constexpr WramField kCopyRecordX = 0x08D8;
constexpr WramField kCopyRecordY = 0x08DC;
constexpr WramField kCopyRecordHeight = 0x08E0;

}  // namespace scene_sequencer_wram
