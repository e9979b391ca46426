// Work-RAM and register names of the presentation mode. The words it shares
// with other subsystems keep their owners' names (the mode words, the
// background shadows and scroll words, the team records, the countdown
// $19B4 and the option word passed on to the next mode).
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"  // kTeam1Control
#include "recomp/kernel/kernel_wram.h"  // kShadowBg1sc ... kShadowCgadsub, kBgScrollBlock, kBg2H, kBg2V
#include "recomp/kickoff/kickoff_wram.h"  // kRestartWord19B4, kPoolKeptWord, kCloseOptionWord
#include "recomp/modes/modes_wram.h"      // kSubmode, kScratchVector, kBg3H, kBg3V
#include "recomp/scene/scene_wram.h"      // kBg1V
#include "recomp/team_panels/team_panels_wram.h"  // kTeam2Control

// ---- Mode handler -----------------------------------------------------------------------
constexpr uint32_t kPresentStepTable = 0x8AD49A;  // 16-bit step offsets in bank $8A, by 2 x submode
constexpr uint16_t kPresentNextMode = 0x000B;     // the mode the closing step requests

// ---- Set-up step -----------------------------------------------------------------------
constexpr uint16_t kPresentRegBg34Nba = 0x210C;  // BG3/BG4 character base, written directly
constexpr uint8_t kPresentBg34Chars = 0x44;      // BG3 and BG4 characters at VRAM word $4000
constexpr uint16_t kPresentBg1Map = 0x0001;      // BG1SC: $0000, 64 x 32
constexpr uint16_t kPresentBg2Map = 0x0010;      // BG2SC: $1000, 32 x 32
constexpr uint16_t kPresentBg3Map = 0x0052;      // BG3SC: $5000, 32 x 64
constexpr uint16_t kPresentMainLayers = 0x0017;  // TM: BG1, BG2, BG3 and sprites
constexpr uint8_t kPresentDpWord50 = 0x50;       // direct page: set to 1 by the set-up
constexpr uint8_t kPresentDpWord7C = 0x7C;       // direct page: set to $20 by the set-up
constexpr uint16_t kPresentMusic = 0x000C;
constexpr uint16_t kPresentSoundFirst = 0x0005;  // the three sound commands queued after the music
constexpr uint16_t kPresentSoundSecond = 0x0048;
constexpr uint16_t kPresentSoundThird = 0x000B;

// ---- Screen and video-memory clearing ----------------------------------------------------
constexpr uint16_t kPresentBg3MapStart = 0x5000;  // VRAM words $5000-$57FF zeroed
constexpr uint16_t kPresentBg3MapWords = 0x0800;
